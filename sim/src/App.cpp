// SPDX-License-Identifier: GPL-3.0-or-later
#include "App.h"

#include "Control.h"
#include "LocalSocket.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>

namespace pylexsim {

namespace {

// The one value a signal handler may reach: where it writes to wake the poll loop.
volatile std::sig_atomic_t signalPipe = -1;

// Only write() is called here, and its result is ignored: the pipe is non-blocking, so if it is
// full the write fails, but the pipe is then already readable. Any readable byte on the read end
// makes run() end the loop.
void onSignal(int) {
  if (signalPipe >= 0) {
    const char byte = 1;
    [[maybe_unused]] const auto n = ::write(signalPipe, &byte, 1);
  }
}

// Bytes for the driver go out as Data messages of at most this many payload bytes. For example,
// 150 due bytes become three messages carrying 64, 64 and 22 bytes.
constexpr std::size_t usbPacket = 64;

} // namespace

// sim_ is built from options_.simulator after options_ has been moved in, which relies on options_
// being declared before sim_ in App.h. setLampFactor also ends any lamp alternation, so the
// simulator starts with a steady lamp.
App::App(AppOptions options) : options_(std::move(options)), sim_(options_.simulator) {
  sim_.spectrometer().setNoiseFactor(options_.noise);
  sim_.spectrometer().setLampFactor(options_.lamp);
}

// signalPipe is cleared first, so that a signal arriving during destruction no longer writes to a
// descriptor that is being released. Only paths this App itself created or bound are unlinked.
App::~App() {
  signalPipe = -1;
  if (createdLink_) ::unlink(options_.link.c_str());
  if (controlListener_) ::unlink(options_.control.c_str());
  if (usbListener_) ::unlink(options_.usbSocket.c_str());
}

// Each line is flushed at once, so a script reading stdout through a pipe sees every announcement
// as soon as it is made.
void App::say(const std::string& text) {
  std::fputs((text + "\n").c_str(), stdout);
  std::fflush(stdout);
}

// The prompt is shown only to a person at a terminal, so that piped input and output carry nothing
// but commands and answers.
void App::showPrompt() {
  if (stdinOpen_ && stdinTty_ && options_.prompt) {
    std::fputs("pylex> ", stdout);
    std::fflush(stdout);
  }
}

// Returns false with the message on stderr if either the pseudo-terminal or the link fails. When
// the link fails, the new pair is already in pty_.
bool App::openLine() {
  std::string error;
  // The new pair opens before the old one closes, so that it gets another name.
  auto fresh = PseudoTerminal::open(error);
  if (!fresh) {
    std::fprintf(stderr, "pylex-sim : %s\n", error.c_str());
    return false;
  }
  pty_ = std::move(fresh);
  // Both the blocked flag and the pending hang-up described the previous pair, so they start
  // afresh.
  lineBlocked_ = false;
  breakWaitingSince_.reset();
  // The link moves before the new name is announced, so that a reader of the
  // announcement finds the link already there.
  if (!options_.link.empty()) {
    if (!pointLink(options_.link, pty_->slavePath(), error)) {
      std::fprintf(stderr, "pylex-sim : %s\n", error.c_str());
      return false;
    }
    // Remembered so that the destructor removes the link.
    createdLink_ = true;
  }
  say("pty " + pty_->slavePath());
  if (!options_.link.empty()) say("lien " + options_.link);
  return true;
}

// A self-pipe turns SIGINT and SIGTERM into a readable descriptor that run() polls at index 0. Any
// failure here, or when opening the line or sockets, prints a message and makes run() return 1.
bool App::start() {
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  signalRead_.reset(pipeFds[0]);
  signalWrite_.reset(pipeFds[1]);
  // Set before the handlers are installed, so the very first signal already finds the pipe.
  signalPipe = pipeFds[1];
  struct sigaction action {};
  // SIGPIPE is ignored because the pty write in flushLine uses plain write(), so a write to a
  // closed peer returns an error instead of ending the process.
  action.sa_handler = onSignal;
  ::sigemptyset(&action.sa_mask);
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGTERM, &action, nullptr);
  ::signal(SIGPIPE, SIG_IGN);

  std::string error;
  say(std::string("pylex-sim : interface ") + traits(sim_.model()).name);
  // The ZVK2 model talks through the USB channel socket and gets no pseudo-terminal. Every other
  // model gets a pty, optionally with a link to it.
  if (sim_.model() == Model::ZVK2) {
    if (options_.usbSocket.empty()) options_.usbSocket = usbchannel::defaultSocketPath();
    // A returned message means the socket's folder cannot be used; nullopt means the folder is
    // fine.
    if (const auto problem = usbchannel::prepareSocketFolder(options_.usbSocket)) {
      std::fprintf(stderr, "pylex-sim : %s\n", problem->c_str());
      return false;
    }
    auto listener = listenAt(options_.usbSocket, error);
    if (!listener) {
      std::fprintf(stderr, "pylex-sim : %s\n", error.c_str());
      return false;
    }
    usbListener_ = std::move(*listener);
    say("usb " + options_.usbSocket);
  } else if (!openLine()) {
    return false;
  }
  if (!options_.control.empty()) {
    auto listener = listenAt(options_.control, error);
    if (!listener) {
      std::fprintf(stderr, "pylex-sim : %s\n", error.c_str());
      return false;
    }
    controlListener_ = std::move(*listener);
    say("controle " + options_.control);
  }
  stdinTty_ = ::isatty(STDIN_FILENO) == 1;
  // Printed after every other announcement, so a script can wait for this line and know the line
  // and the sockets are ready.
  say("pret");
  if (stdinTty_ && options_.prompt) say("Tapez aide pour la liste des commandes.");
  showPrompt();
  return true;
}

// Called both for a planned break fault and when poll reports a hang-up on the master. If no new
// pty can be opened, quit_ makes run() stop.
void App::breakLine() {
  if (options_.verbose) std::fprintf(stderr, "-- ligne coupée\n");
  if (sim_.model() == Model::ZVK2) {
    dropUsb();
    return;
  }
  // The program's port sees the hang-up; a fresh pty takes the link's name.
  if (!openLine()) quit_ = true;
}

// Forgets the driver's connection together with its unsent bytes and reader state. The transmitter
// is emptied so that queued replies never reach the next driver.
void App::dropUsb() {
  usb_.reset();
  sim_.transmitter().clear();
}

// The log total and the transmitter's pending count are sampled before the call, so verbose output
// shows only what this call added. For example, a total going from 10 to 12 prints last(2), the
// two new commands.
void App::bytesFromProgram(std::span<const std::uint8_t> bytes, Clock::time_point now) {
  const std::uint64_t before = sim_.interface().log().total();
  const std::size_t pendingBefore = sim_.transmitter().pending();
  sim_.onBytes(bytes, now);
  if (!options_.verbose) return;
  const std::uint64_t added = sim_.interface().log().total() - before;
  for (const LogEntry& e : sim_.interface().log().last(static_cast<std::size_t>(added)))
    std::fprintf(stderr, "<- %s\n", e.text.c_str());
  if (sim_.transmitter().pending() > pendingBefore)
    std::fprintf(stderr, "-> %zu octets en file\n", sim_.transmitter().pending() - pendingBefore);
}

// Sends due bytes until the transmitter is empty, nothing is due yet, or the pty refuses more. A
// due break waits, rechecking every 10 ms through timeoutMs, until the slave has no unread bytes,
// but never longer than 2 s.
void App::flushLine(Clock::time_point now) {
  Transmitter& tx = sim_.transmitter();
  while (!tx.empty()) {
    if (tx.breakDue(now)) {
      if (pty_) {
        // Hanging up would discard what the program has not read yet. Written bytes reach
        // the slave's buffer a moment later, so the count is trusted only after 20 ms.
        if (!breakWaitingSince_) breakWaitingSince_ = now;
        const auto waited = now - *breakWaitingSince_;
        if (waited < std::chrono::milliseconds(20) ||
            (pty_->unread() > 0 && waited < std::chrono::seconds(2)))
          return;
      }
      // The break is taken off and the rest of the queue dropped before breakLine, so nothing
      // queued for the old line reaches the new one.
      tx.dropBreak();
      tx.clear();
      breakLine();
      return;
    }
    const std::vector<std::uint8_t> bytes = tx.due(now);
    // With pacing, bytes are not due yet; timeoutMs then sleeps until nextDue.
    if (bytes.empty()) return;
    if (sim_.model() == Model::ZVK2) {
      if (!usb_ || !usb_->opened) { // nobody listens: the bytes are lost, as on a cable
        tx.consume(bytes.size());
        continue;
      }
      for (std::size_t i = 0; i < bytes.size(); i += usbPacket) {
        const auto part = usbchannel::encode(usbchannel::MessageType::Data, bytes.data() + i,
                                             std::min(usbPacket, bytes.size() - i));
        usb_->out.insert(usb_->out.end(), part.begin(), part.end());
      }
      // The bytes are consumed at once because they now sit in usb_->out. writeUsb sends what the
      // socket accepts, and POLLOUT in run() sends the rest.
      tx.consume(bytes.size());
      writeUsb();
      continue;
    }
    if (!pty_) return;
    const ssize_t n = ::write(pty_->master(), bytes.data(), bytes.size());
    if (n > 0) tx.consume(static_cast<std::size_t>(n));
    // On a partial write or EAGAIN/EINTR, lineBlocked_ makes run() poll for POLLOUT and timeoutMs
    // wait without limit. Any other error drops the queue.
    if (n < static_cast<ssize_t>(bytes.size())) {
      lineBlocked_ = n < 0 ? (errno == EAGAIN || errno == EINTR) : true;
      if (n < 0 && !lineBlocked_) tx.clear(); // the line is gone: nothing can be sent
      return;
    }
  }
}

// With strictSpeed, the speed the program set on its port must equal the model's baud. For
// example, if the model expects 9600, a port set to 4800 makes 5 incoming bytes produce only the
// log entry "vitesse:4800 au lieu de 9600, 5 octets perdus".
void App::readLine(Clock::time_point now) {
  std::uint8_t buffer[4096];
  const ssize_t n = ::read(pty_->master(), buffer, sizeof buffer);
  // Nothing read, or a read error: a hang-up is noticed through poll's flags in run().
  if (n <= 0) return;
  const int wanted = traits(sim_.model()).baud;
  const int set = pty_->portBaud();
  if (options_.strictSpeed && set != wanted) {
    // On a real line these bytes would arrive as garbage: the interface ignores them.
    sim_.interface().log().add("vitesse:" + std::to_string(set) + " au lieu de " +
                               std::to_string(wanted) + ", " + std::to_string(n) +
                               " octets perdus");
    return;
  }
  bytesFromProgram({buffer, static_cast<std::size_t>(n)}, now);
}

// MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE. The sent prefix is erased and the rest
// waits for POLLOUT. A hard error drops the connection.
void App::writeUsb() {
  if (!usb_ || usb_->out.empty()) return;
  const ssize_t n = ::send(usb_->fd.get(), usb_->out.data(), usb_->out.size(), MSG_NOSIGNAL);
  if (n > 0)
    usb_->out.erase(usb_->out.begin(), usb_->out.begin() + n);
  else if (n < 0 && errno != EAGAIN && errno != EINTR)
    dropUsb();
}

// A zero-length read or a hard error means the driver closed the connection. Otherwise the bytes
// are fed to the reader, and every complete message is handled in order.
void App::readUsb(Clock::time_point now) {
  std::uint8_t buffer[4096];
  const ssize_t n = ::recv(usb_->fd.get(), buffer, sizeof buffer, 0);
  if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
    if (options_.verbose) std::fprintf(stderr, "-- USB : connexion fermée par le pilote\n");
    dropUsb();
    return;
  }
  if (n < 0) return;
  usb_->reader.feed(buffer, static_cast<std::size_t>(n));
  while (usb_) {
    auto message = usb_->reader.next();
    if (!message) break;
    using usbchannel::MessageType;
    switch (message->type) {
    case MessageType::Open: {
      const std::string name(message->payload.begin(), message->payload.end());
      // An Open succeeds only while the interface is plugged and the name matches the configured
      // device number; with usbDevice 0, only "PylexZVK2-0" is accepted. A refusal also resets
      // opened, so later Data messages are ignored.
      const bool accepted =
          sim_.plugged() && name == "PylexZVK2-" + std::to_string(options_.usbDevice);
      sim_.interface().log().add("usb:SetPortOpen " + CommandLog::renderText(name) +
                                 (accepted ? " ok" : " refuse"));
      usb_->opened = accepted;
      const std::uint8_t answer = accepted ? 1 : 0;
      const auto part = usbchannel::encode(MessageType::Open, &answer, 1);
      usb_->out.insert(usb_->out.end(), part.begin(), part.end());
      break;
    }
    case MessageType::Data:
      // Data before an accepted Open is dropped, just as flushLine drops replies when nothing is
      // opened.
      if (usb_->opened) bytesFromProgram(message->payload, now);
      break;
    case MessageType::Speed:
      // The speed is only logged; an empty payload is logged as 0.
      sim_.interface().log().add("usb:ChangeVitesse " + std::to_string(message->payload.empty()
                                                                           ? 0
                                                                           : message->payload[0]));
      break;
    case MessageType::StopSlow:
      sim_.interface().log().add("usb:StopAcquiLENTE");
      // Stopping discards every reply still queued, including any part of a frame not yet sent.
      sim_.transmitter().clear();
      break;
    }
  }
  // Checked after the loop, so messages decoded before the unknown type are still handled.
  // writeUsb then sends any Open answers queued above.
  if (usb_ && usb_->reader.corrupt()) dropUsb();
  writeUsb();
}

// Shared by stdin and the control sockets. For the status line, the speed the program set on the
// pty is appended. A line reset matters only for USB here; on a pty, unplugging takes effect
// inside the simulator.
std::vector<std::string> App::execute(const std::string& line) {
  ControlAnswer answer = executeControl(sim_, line, Clock::now());
  if (pty_ && !answer.lines.empty() && answer.lines.back().rfind("ok modele=", 0) == 0)
    answer.lines.back() += " vitesse_port=" + std::to_string(pty_->portBaud());
  if (answer.quit) quit_ = true;
  if (answer.lineReset && sim_.model() == Model::ZVK2) dropUsb();
  return answer.lines;
}

// Input is split at '\n' with a trailing CR removed. An incomplete last line waits for the next
// read, but is dropped once it exceeds 65536 bytes. End of input, or a hard error, closes stdin,
// and quits only with quitOnEof.
void App::handleStdin() {
  char buffer[4096];
  const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
  if (n <= 0) {
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
    stdinOpen_ = false;
    if (options_.quitOnEof) quit_ = true;
    return;
  }
  stdinBuffer_.append(buffer, static_cast<std::size_t>(n));
  std::size_t newline;
  bool answered = false;
  while ((newline = stdinBuffer_.find('\n')) != std::string::npos) {
    std::string line = stdinBuffer_.substr(0, newline);
    stdinBuffer_.erase(0, newline + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    for (const std::string& out : execute(line)) say(out);
    answered = true;
  }
  if (stdinBuffer_.size() > 65536) stdinBuffer_.clear();
  // No prompt after a quit command, so the last output line is the answer.
  if (answered && !quit_) showPrompt();
}

// Lines are handled as on stdin, but answers are queued in client.out. A partial line longer than
// 65536 bytes closes this client instead of being discarded.
void App::readClient(Client& client, Clock::time_point) {
  char buffer[4096];
  const ssize_t n = ::recv(client.fd.get(), buffer, sizeof buffer, 0);
  if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
    client.closing = true;
    return;
  }
  if (n < 0) return;
  client.in.append(buffer, static_cast<std::size_t>(n));
  std::size_t newline;
  while ((newline = client.in.find('\n')) != std::string::npos) {
    std::string line = client.in.substr(0, newline);
    client.in.erase(0, newline + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    for (const std::string& out : execute(line)) client.out += out + "\n";
  }
  if (client.in.size() > 65536) client.closing = true;
  writeClient(client);
}

// After a hard error the pending answers are dropped and the client marked closing, so run()
// removes it in its next round.
void App::writeClient(Client& client) {
  if (client.out.empty()) return;
  const ssize_t n = ::send(client.fd.get(), client.out.data(), client.out.size(), MSG_NOSIGNAL);
  if (n > 0)
    client.out.erase(0, static_cast<std::size_t>(n));
  else if (n < 0 && errno != EAGAIN && errno != EINTR)
    client.out.clear(), client.closing = true;
}

// Returns poll's timeout in ms, where -1 means no limit. For example, a byte due in 12.3 ms gives
// ceil = 13; waits are capped at 60000 ms.
int App::timeoutMs(Clock::time_point now) const {
  if (breakWaitingSince_) return 10; // look again whether the program has read the bytes
  if (lineBlocked_) return -1;       // POLLOUT on the line wakes us
  const auto next = sim_.transmitter().nextDue();
  if (!next) return -1;
  if (*next <= now) return 0;
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*next - now).count();
  return static_cast<int>(std::min<long long>(wait, 60000));
}

// Each round first sends what is due and flushes clients, then rebuilds the poll set. Absent
// descriptors get index -1, and the signal pipe is always at index 0.
int App::run() {
  if (!start()) return 1;
  std::vector<pollfd> fds;
  while (!quit_) {
    flushLine(Clock::now());
    if (quit_) break;
    for (auto& c : clients_) writeClient(c);
    // A closing client stays until its answers are sent, so "quitter" from a socket still receives
    // "ok fin".
    clients_.remove_if([](const Client& c) { return c.closing && c.out.empty(); });

    fds.clear();
    fds.push_back({signalRead_.get(), POLLIN, 0});
    const int stdinIndex = stdinOpen_ ? static_cast<int>(fds.size()) : -1;
    if (stdinOpen_) fds.push_back({STDIN_FILENO, POLLIN, 0});
    const int lineIndex = pty_ ? static_cast<int>(fds.size()) : -1;
    if (pty_)
      fds.push_back({pty_->master(), static_cast<short>(POLLIN | (lineBlocked_ ? POLLOUT : 0)), 0});
    const int controlIndex = controlListener_ ? static_cast<int>(fds.size()) : -1;
    if (controlListener_) fds.push_back({controlListener_.get(), POLLIN, 0});
    const int usbListenIndex = usbListener_ ? static_cast<int>(fds.size()) : -1;
    if (usbListener_) fds.push_back({usbListener_.get(), POLLIN, 0});
    const int usbIndex = usb_ ? static_cast<int>(fds.size()) : -1;
    if (usb_)
      fds.push_back(
          {usb_->fd.get(), static_cast<short>(POLLIN | (usb_->out.empty() ? 0 : POLLOUT)), 0});
    const std::size_t clientStart = fds.size();
    for (const auto& c : clients_)
      fds.push_back({c.fd.get(),
                     static_cast<short>((c.closing ? 0 : POLLIN) | (c.out.empty() ? 0 : POLLOUT)),
                     0});

    // On EINTR the round restarts; a signal has written to the pipe, so the next poll sees fds[0]
    // ready.
    const int ready = ::poll(fds.data(), fds.size(), timeoutMs(Clock::now()));
    if (ready < 0) {
      if (errno == EINTR) continue;
      std::perror("pylex-sim : poll");
      return 1;
    }
    const auto now = Clock::now();
    if (fds[0].revents) {
      quit_ = true;
      break;
    }
    if (stdinIndex >= 0 && fds[static_cast<std::size_t>(stdinIndex)].revents) handleStdin();
    if (lineIndex >= 0 && pty_) {
      const short ev = fds[static_cast<std::size_t>(lineIndex)].revents;
      // Unblocking here lets flushLine, at the top of the next round, write again.
      if (ev & POLLOUT) lineBlocked_ = false;
      if (ev & POLLIN)
        readLine(now);
      else if (ev & (POLLHUP | POLLERR))
        breakLine(); // never with our own slave open
    }
    if (controlIndex >= 0 && fds[static_cast<std::size_t>(controlIndex)].revents) {
      // Every pending connection is accepted, until acceptFrom yields none.
      while (true) {
        Fd fd = acceptFrom(controlListener_.get());
        if (!fd) break;
        clients_.push_back(Client{std::move(fd), {}, {}, false});
      }
    }
    // The current connection's events are handled before the listener is checked. This way its
    // revents are never applied to a connection accepted in this same round.
    if (usbIndex >= 0 && usb_) {
      const short ev = fds[static_cast<std::size_t>(usbIndex)].revents;
      if (ev & (POLLIN | POLLHUP | POLLERR)) readUsb(now);
      if (usb_ && (ev & POLLOUT)) writeUsb();
    }
    if (usbListenIndex >= 0 && fds[static_cast<std::size_t>(usbListenIndex)].revents) {
      Fd fd = acceptFrom(usbListener_.get());
      if (fd) { // one driver at a time: a new connection replaces the old one
        dropUsb();
        usb_.emplace();
        usb_->fd = std::move(fd);
      }
    }
    std::size_t i = clientStart;
    for (auto& c : clients_) {
      if (i >= fds.size()) break; // clients accepted during this round are polled next round
      const short ev = fds[i++].revents;
      // A closing client no longer asks for POLLIN, so this is a hang-up or an error. Dropping its
      // output lets the next round remove it.
      if (ev & (POLLIN | POLLHUP | POLLERR)) {
        if (c.closing)
          c.out.clear();
        else
          readClient(c, now);
      }
      if (ev & POLLOUT) writeClient(c);
    }
  }
  return 0;
}

} // namespace pylexsim
