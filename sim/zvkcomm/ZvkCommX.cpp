// SPDX-License-Identifier: GPL-3.0-or-later
// Stand-in for the ZVK2's USB driver: the same entry points, talking to pylex-sim over a
// local socket instead of to the device.
#include "ZvkCommX.h"

#include "../common/UsbChannel.h"
#include "../src/Fd.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

using pylexsim::Fd;
using usbchannel::MessageType;

// Implements the driver's C entry points over one process-wide Driver that connects to the
// simulator's Unix socket and speaks usbchannel messages. Opening sends an Open message with the
// device name and waits for the reply. Control calls and sent bytes become further messages. A
// reception thread started by _LanceTHREAD queues incoming Data payloads, which _GetLenH8 and
// _GetH8 drain. One mutex guards the socket, the reader and the queue. The thread stops on a
// wake-pipe byte, or by itself when the line closes or turns corrupt.
constexpr std::size_t maxReceived = 1 << 20; // what the driver keeps before dropping input
constexpr int openAnswerMs = 2000;

class Driver {
public:
  ~Driver() { close(); }

  std::uint32_t open(const std::uint16_t* name) {
    std::lock_guard lock(mutex_);
    // 0 is the failure value, so a second open while a device is held returns 0 rather than a new
    // handle.
    if (handle_ != 0 || name == nullptr) return 0; // one device at a time
    std::string device;
    // Narrows the UTF-16 name to ASCII, at most 64 units, with '?' for anything above 127.
    for (int i = 0; name[i] != 0 && i < 64; ++i) device += name[i] < 128 ? char(name[i]) : '?';

    const std::string path = usbchannel::defaultSocketPath();
    // A nonzero result from checkSocketFolder refuses the open.
    if (usbchannel::checkSocketFolder(path)) return 0;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path plus its terminating zero must fit in sun_path, hence the >=.
    if (path.size() >= sizeof address.sun_path) return 0;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    Fd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd || ::connect(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
      return 0;
    const auto hello = usbchannel::encode(
        MessageType::Open, reinterpret_cast<const std::uint8_t*>(device.data()), device.size());
    if (!sendAll(fd.get(), hello)) return 0;

    // A fresh reader, so that leftovers from an earlier connection cannot be taken as this one's
    // answer.
    reader_ = usbchannel::MessageReader{};
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(openAnswerMs);
    while (true) {
      if (auto message = reader_.next()) {
        // Other message types that come before the answer are dropped; an answer that is empty, or
        // whose first byte is not 1, is a refusal.
        if (message->type != MessageType::Open) continue;
        if (message->payload.empty() || message->payload[0] != 1) return 0;
        break;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            deadline - std::chrono::steady_clock::now())
                            .count();
      pollfd p{fd.get(), POLLIN, 0};
      // The remaining time shrinks on each pass, so several partial receives share the one
      // openAnswerMs deadline; a timeout or a poll error fails the open.
      if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) return 0;
      std::uint8_t buffer[512];
      const ssize_t n = ::recv(fd.get(), buffer, sizeof buffer, 0);
      if (n <= 0) return 0;
      reader_.feed(buffer, static_cast<std::size_t>(n));
      if (reader_.corrupt()) return 0;
    }
    // Messages that arrived with the answer stay in reader_ and are taken by the reception thread
    // on its first pass.
    socket_ = std::move(fd);
    received_.clear();
    handle_ = nextHandle_++;
    // Handles wrap past the 32-bit maximum but skip 0, which callers read as failure.
    if (nextHandle_ == 0) nextHandle_ = 1;
    return handle_;
  }

  bool control(std::uint32_t handle, MessageType type, std::uint8_t value, bool withValue) {
    std::lock_guard lock(mutex_);
    // Handle 0 means the current device, which _StopAcquiLENTE relies on; any other handle must
    // match the open one.
    if (handle_ == 0 || (handle != 0 && handle != handle_)) return false;
    // withValue chooses between a one-byte payload and an empty one.
    return sendAll(socket_.get(), usbchannel::encode(type, &value, withValue ? 1 : 0));
  }

  bool startThread(std::uint32_t handle) {
    std::lock_guard lock(mutex_);
    if (handle_ == 0 || handle != handle_ || running_) return false;
    // A thread that ended by itself is still joinable and is joined before a new one starts.
    if (thread_.joinable()) thread_.join();
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return false;
    wakeRead_.reset(pipeFds[0]);
    wakeWrite_.reset(pipeFds[1]);
    running_ = true;
    // The thread gets plain descriptors. They stay valid because close stops the thread before
    // resetting socket_, and stopThread resets the pipe only after the join.
    thread_ = std::thread([this, fd = socket_.get(), wake = pipeFds[0]] { receive(fd, wake); });
    return true;
  }

  bool running() const { return running_; }

  void stopThread() {
    std::thread finished;
    {
      std::lock_guard lock(mutex_);
      if (!thread_.joinable()) return;
      const char byte = 1;
      // One byte on the pipe wakes the thread's poll; the result of the write is not checked.
      [[maybe_unused]] const auto n = ::write(wakeWrite_.get(), &byte, 1);
      finished = std::move(thread_);
    }
    finished.join(); // outside the lock: the thread takes it to store bytes
    std::lock_guard lock(mutex_);
    // running_ may already be false if the thread ended on its own.
    running_ = false;
    wakeRead_.reset();
    wakeWrite_.reset();
  }

  bool close(std::uint32_t handle = 0) {
    {
      std::lock_guard lock(mutex_);
      if (handle_ == 0 || (handle != 0 && handle != handle_)) return false;
    }
    // The lock is released before this call, because stopThread takes the same non-recursive
    // mutex.
    stopThread();
    std::lock_guard lock(mutex_);
    socket_.reset();
    handle_ = 0;
    // Bytes of this connection that were never taken are dropped.
    received_.clear();
    return true;
  }

  std::int32_t send(const std::uint8_t* data, std::int32_t count) {
    std::lock_guard lock(mutex_);
    if (handle_ == 0 || data == nullptr || count <= 0) return 0;
    for (std::int32_t sent = 0; sent < count;) {
      // Splits the data into messages of at most usbchannel::maxPayload bytes; on a failure it
      // returns the bytes of the whole messages sent before it.
      const auto part = static_cast<std::size_t>(
          std::min<std::int32_t>(count - sent, static_cast<std::int32_t>(usbchannel::maxPayload)));
      if (!sendAll(socket_.get(), usbchannel::encode(MessageType::Data, data + sent, part)))
        return sent;
      sent += static_cast<std::int32_t>(part);
    }
    return count;
  }

  std::int32_t waiting() {
    std::lock_guard lock(mutex_);
    return static_cast<std::int32_t>(received_.size());
  }

  std::int32_t take(std::uint8_t* buffer, std::int32_t count) {
    std::lock_guard lock(mutex_);
    if (buffer == nullptr || count <= 0) return 0;
    // Takes the oldest bytes first; asking for more than is waiting returns only what waits, and 0
    // when the queue is empty.
    const auto n = std::min(received_.size(), static_cast<std::size_t>(count));
    std::copy_n(received_.begin(), n, buffer);
    received_.erase(received_.begin(), received_.begin() + static_cast<long>(n));
    return static_cast<std::int32_t>(n);
  }

private:
  static bool sendAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
      // MSG_NOSIGNAL turns a closed peer into an error return instead of SIGPIPE; EINTR retries,
      // and 0 bytes sent counts as failure.
      const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
    return true;
  }

  // The driver's reception thread: stores the bytes of the line until stopped or cut off.
  void receive(int fd, int wake) {
    std::uint8_t buffer[4096];
    while (true) {
      {
        std::lock_guard lock(mutex_);
        // Drains complete messages, including any left by open, before waiting again. Only Data is
        // kept, and at maxReceived whole messages are dropped, though one message can take the
        // queue past the limit.
        while (auto message = reader_.next())
          if (message->type == MessageType::Data && received_.size() < maxReceived)
            received_.insert(received_.end(), message->payload.begin(), message->payload.end());
      }
      pollfd p[2] = {{fd, POLLIN, 0}, {wake, POLLIN, 0}};
      // Waits with no timeout until the socket or the wake pipe is readable; an interrupted poll
      // loops.
      if (::poll(p, 2, -1) < 0) {
        if (errno == EINTR) continue;
        break;
      }
      // A wake byte ends the thread even when socket data is pending.
      if (p[1].revents) break;
      if (!p[0].revents) continue;
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break; // the simulator closed the line
      std::lock_guard lock(mutex_);
      reader_.feed(buffer, static_cast<std::size_t>(n));
      // A corrupt stream ends reception, and the bytes already queued stay for the caller.
      if (reader_.corrupt()) break;
    }
    // Set without the lock because running_ is atomic; _IsRunTHREAD reads it.
    running_ = false;
  }

  std::mutex mutex_;
  // wakeRead_ and wakeWrite_ are the two ends of the pipe and exist only while a thread has been
  // started.
  Fd socket_, wakeRead_, wakeWrite_;
  usbchannel::MessageReader reader_;
  std::deque<std::uint8_t> received_;
  std::thread thread_;
  std::atomic<bool> running_{false};
  std::uint32_t handle_ = 0;
  // Handles count up from 1, so open never returns 0 as a success.
  std::uint32_t nextHandle_ = 1;
};

// A driver library is one device for the whole process.
Driver& driver() {
  // Built on the first call; its destructor closes any open device at process exit.
  static Driver instance;
  return instance;
}

} // namespace

extern "C" {

uint32_t _SetPortOpen(const uint16_t* deviceName) {
  return driver().open(deviceName);
}

int32_t _ChangeVitesse(uint32_t handle, int32_t speed) {
  // The speed is truncated to one byte before it is sent; the bool result becomes 1 or 0.
  return driver().control(handle, MessageType::Speed, static_cast<std::uint8_t>(speed), true);
}

int32_t _LanceTHREAD(uint32_t handle) {
  return driver().startThread(handle) ? 1 : 0;
}

int32_t _IsRunTHREAD(void) {
  return driver().running() ? 1 : 0;
}

int32_t _StopTHREAD(void) {
  // Reports 1 whether or not a thread was running.
  driver().stopThread();
  return 1;
}

int32_t _SetPortClose(uint32_t handle) {
  return driver().close(handle) ? 1 : 0;
}

int32_t _SendH8(const uint8_t* buffer, int32_t count) {
  return driver().send(buffer, count);
}

int32_t _EmptyBuffer(void) {
  return 0;
} // sending completes inside _SendH8

int32_t _GetLenH8(void) {
  return driver().waiting();
}

int32_t _GetH8(uint8_t* buffer, int32_t count, int32_t) {
  return driver().take(buffer, count);
}

int32_t _StopAcquiLENTE(void) {
  // Handle 0 addresses whichever device is open, and the message carries no payload.
  return driver().control(0, MessageType::StopSlow, 0, false) ? 1 : 0;
}

int32_t _GetVersion(void) {
  // A fixed version value.
  return 0x0100;
}

// An entry point only: it always returns 0 and does nothing else, as does _StopGenerateur.
int32_t _LanceGenerateur(uint32_t, int32_t) {
  return 0;
}

int32_t _StopGenerateur(uint32_t) {
  return 0;
}

} // extern "C"
