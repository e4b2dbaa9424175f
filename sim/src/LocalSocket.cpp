// SPDX-License-Identifier: GPL-3.0-or-later
#include "LocalSocket.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

namespace pylexsim {

namespace {

// Rejects a path that leaves no room for the terminating NUL in sun_path. The memcpy below copies
// size + 1 bytes, so the terminator comes along.
bool fillAddress(const std::string& path, sockaddr_un& address, std::string& error) {
  address = {};
  address.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof address.sun_path) {
    error = "chemin de socket trop long ou vide : " + path;
    return false;
  }
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

} // namespace

std::optional<Fd> listenAt(const std::string& path, std::string& error) {
  sockaddr_un address;
  if (!fillAddress(path, address, error)) return std::nullopt;
  struct stat st {};
  // lstat, not stat, so a symbolic link at path is seen as a link and refused rather than
  // followed.
  if (::lstat(path.c_str(), &st) == 0) {
    if (!S_ISSOCK(st.st_mode)) {
      error = path + " existe et n'est pas une socket";
      return std::nullopt;
    }
    // A probe connection tells a live listener from a stale file. Success means another process
    // accepts there. Failure means the file can be unlinked, so that bind can create it again.
    Fd probe(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (probe &&
        ::connect(probe.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
      error = path + " : un autre simulateur écoute déjà";
      return std::nullopt;
    }
    ::unlink(path.c_str());
  }
  // The listening socket is non-blocking, so acceptFrom returns at once when no client waits.
  Fd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!fd || ::bind(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(fd.get(), 8) != 0) {
    error = "socket " + path + " : " + std::strerror(errno);
    return std::nullopt;
  }
  ::chmod(path.c_str(), 0600);
  return fd;
}

Fd acceptFrom(int listener) {
  return Fd(::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
}

} // namespace pylexsim
