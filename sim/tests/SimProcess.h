// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a real pylex-sim for the tests that go through its pty, its sockets or the driver.
#pragma once

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace simtest {

// A private folder for one test's links and sockets.
class TempFolder {
public:
  // mkdtemp replaces the XXXXXX in place and creates the folder. Failure throws, so an object
  // never exists without a folder.
  TempFolder() {
    char pattern[] = "/tmp/pylex-sim-test-XXXXXX";
    if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp");
    path_ = pattern;
  }
  ~TempFolder() {
    // Removes the folder and everything left in it through the shell. The single quotes keep the
    // shell from interpreting the path, and the exit status is ignored.
    const std::string command = "rm -rf '" + path_ + "'";
    [[maybe_unused]] const int rc = std::system(command.c_str());
  }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
  std::string path_;
};

// Reads until predicate(buffer) holds or the time runs out.
template <class Pred>
std::string readUntil(int fd, Pred done, std::chrono::milliseconds timeout, bool* eof = nullptr) {
  std::string buffer;
  // The poll timeout is recomputed on each pass from one fixed deadline, so the whole call never
  // waits longer than timeout. Bytes read past the point where the predicate became true stay in
  // the returned buffer and are not kept for the next call.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done(buffer)) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0) break;
    pollfd p{fd, POLLIN, 0};
    // A timeout or a poll error loops back, and the deadline check ends the loop.
    if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    char chunk[4096];
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    // A read of zero bytes, or an error other than EAGAIN or EINTR, is taken as end of input. It
    // is reported through eof when a flag is given.
    if (n <= 0) {
      if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
      if (eof) *eof = true;
      break;
    }
    buffer.append(chunk, static_cast<std::size_t>(n));
  }
  return buffer;
}

class SimProcess {
public:
  // Forks a child whose stdin is the read end of one pipe and whose stdout is the write end of
  // another, then runs the simulator binary named by PYLEX_SIM_PATH. If exec fails, the child
  // exits with 127 and the constructor times out waiting for "pret".
  explicit SimProcess(const std::vector<std::string>& args) {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      ::close(in[1]);
      ::close(out[0]);
      std::vector<char*> argv;
      std::string exe = PYLEX_SIM_PATH;
      argv.push_back(exe.data());
      // execv needs mutable char pointers, and args is const, so the strings are copied first.
      std::vector<std::string> copy = args;
      for (auto& a : copy) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(exe.c_str(), argv.data());
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    stdin_ = in[1];
    stdout_ = out[0];
    // Keeps every announcement line up to "pret" so announced() can look up paths later. The
    // constructor throws if "pret" does not arrive within 5 s.
    startup_ = readUntil(
        stdout_, [](const std::string& b) { return b.find("pret\n") != std::string::npos; },
        std::chrono::seconds(5));
    if (startup_.find("pret\n") == std::string::npos)
      throw std::runtime_error("pylex-sim did not start: " + startup_);
  }
  ~SimProcess() {
    // Sends SIGTERM, then waits so the child is reaped before the pipes are closed.
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
    ::close(stdin_);
    ::close(stdout_);
  }
  // Copies are deleted because two owners would kill and close the same process and descriptors
  // twice.
  SimProcess(const SimProcess&) = delete;
  SimProcess& operator=(const SimProcess&) = delete;

  pid_t pid() const { return pid_; }
  const std::string& startup() const { return startup_; }
  // The value of a "key value" line of the start-up output.
  std::string announced(const std::string& key) const {
    // Finds the first "key " anywhere in the start-up text and returns the rest of that line. For
    // example, "pty /dev/pts/3\n" with key "pty" gives "/dev/pts/3". An absent key gives an empty
    // string.
    const auto at = startup_.find(key + " ");
    if (at == std::string::npos) return "";
    const auto end = startup_.find('\n', at);
    return startup_.substr(at + key.size() + 1, end - at - key.size() - 1);
  }
  // One command on stdin; the answer up to its "ok"/"erreur" line.
  std::string command(const std::string& line) {
    const std::string text = line + "\n";
    if (::write(stdin_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
      throw std::runtime_error("write");
    // Waits up to 5 s for a complete line beginning with "ok" or "erreur". Output after that line
    // may already be in the returned string.
    return readUntil(stdout_, answerComplete, std::chrono::seconds(5));
  }
  // Further stdout output, for the lines written after a line break.
  std::string readStdout(const std::string& until, std::chrono::milliseconds timeout) {
    return readUntil(
        stdout_, [&](const std::string& b) { return b.find(until) != std::string::npos; }, timeout);
  }
  // Cumulated processor time of the simulator, in clock ticks.
  long cpuTicks() const {
    const std::string path = "/proc/" + std::to_string(pid_) + "/stat";
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return -1;
    char buffer[1024] = {};
    const std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
    std::fclose(f);
    std::string s(buffer, n);
    // The command name in /proc/PID/stat sits in parentheses and may contain spaces, so splitting
    // starts after the last ')'. Counting from the state field as index 0, indexes 11 and 12 are
    // the utime and stime fields. The method returns -1 if the file cannot be opened.
    const auto close = s.rfind(')');
    std::vector<std::string> fields;
    std::size_t pos = close + 2;
    while (pos < s.size()) {
      const auto space = s.find(' ', pos);
      fields.push_back(s.substr(pos, space - pos));
      if (space == std::string::npos) break;
      pos = space + 1;
    }
    return std::stol(fields[11]) + std::stol(fields[12]); // utime, stime
  }

  // Only lines ended by '\n' count, and the match is a prefix test. For example, "1 A\nok 1\n" is
  // complete, while a final "ok" with no newline is not.
  static bool answerComplete(const std::string& b) {
    std::size_t start = 0;
    while (start < b.size()) {
      const auto end = b.find('\n', start);
      if (end == std::string::npos) return false;
      const std::string line = b.substr(start, end - start);
      if (line.rfind("ok", 0) == 0 || line.rfind("erreur", 0) == 0) return true;
      start = end + 1;
    }
    return false;
  }

private:
  pid_t pid_ = -1;
  int stdin_ = -1, stdout_ = -1;
  std::string startup_;
};

// A connection to the control socket.
class ControlClient {
public:
  explicit ControlClient(const std::string& path) {
    fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    // A path longer than sun_path is cut to fit, and the last byte stays zero.
    std::strncpy(a.sun_path, path.c_str(), sizeof a.sun_path - 1);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
      throw std::runtime_error("connect " + path);
  }
  ~ControlClient() { ::close(fd_); }
  std::string command(const std::string& line) {
    const std::string text = line + "\n";
    // MSG_NOSIGNAL turns a closed peer into a send error instead of a SIGPIPE that would kill the
    // test binary.
    if (::send(fd_, text.data(), text.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(text.size()))
      throw std::runtime_error("send");
    return readUntil(fd_, SimProcess::answerComplete, std::chrono::seconds(5));
  }

private:
  int fd_ = -1;
};

// The program's side of the serial line: the pty slave opened in raw mode.
class SerialSide {
public:
  explicit SerialSide(const std::string& path) {
    // O_NOCTTY keeps the pty from becoming the test's controlling terminal. O_NONBLOCK makes reads
    // return EAGAIN, which readUntil retries.
    fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd_ < 0) throw std::runtime_error("open " + path);
    termios t{};
    ::tcgetattr(fd_, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(fd_, TCSANOW, &t);
  }
  ~SerialSide() { ::close(fd_); }
  void setSpeed(speed_t speed) {
    // Sets the same speed in both directions, as a program would before talking to the interface.
    termios t{};
    ::tcgetattr(fd_, &t);
    ::cfsetispeed(&t, speed);
    ::cfsetospeed(&t, speed);
    ::tcsetattr(fd_, TCSANOW, &t);
  }
  void send(const std::string& bytes) {
    if (::write(fd_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
      throw std::runtime_error("write serial");
  }
  // Returns once at least count bytes have arrived, or when the timeout runs out. More bytes than
  // count may come back.
  std::string receive(std::size_t count, std::chrono::milliseconds timeout, bool* eof = nullptr) {
    return readUntil(
        fd_, [&](const std::string& b) { return b.size() >= count; }, timeout, eof);
  }
  int fd() const { return fd_; }

private:
  int fd_ = -1;
};

} // namespace simtest
