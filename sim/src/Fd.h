// SPDX-License-Identifier: GPL-3.0-or-later
// Owns one file descriptor.
#pragma once

#include <unistd.h>
#include <utility>

namespace pylexsim {

// Move-only sole owner of a descriptor, where -1 means none. The held descriptor is closed on
// destruction and on reset.
class Fd {
public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() { reset(); }
  Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  // Self-assignment leaves the held descriptor unchanged.
  Fd& operator=(Fd&& other) noexcept {
    if (this != &other) reset(std::exchange(other.fd_, -1));
    return *this;
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  // The current descriptor is closed before the new one is adopted.
  void reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

private:
  int fd_;
};

} // namespace pylexsim
