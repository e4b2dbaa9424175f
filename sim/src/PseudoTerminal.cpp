// SPDX-License-Identifier: GPL-3.0-or-later
#include "PseudoTerminal.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>

namespace pylexsim {

// openpty writes the slave's path into name, which is kept as slavePath for the program to open
// and for pointLink.
std::optional<PseudoTerminal> PseudoTerminal::open(std::string& error) {
  int master = -1, slave = -1;
  char name[256] = {};
  if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) {
    error = std::string("openpty : ") + std::strerror(errno);
    return std::nullopt;
  }
  PseudoTerminal pty;
  pty.master_.reset(master);
  pty.slave_.reset(slave);
  pty.path_ = name;
  termios t{};
  // If tcgetattr fails, the pair keeps its default settings and open still succeeds.
  if (::tcgetattr(slave, &t) == 0) {
    ::cfmakeraw(&t);
    // CLOCAL ignores the modem-control lines and CREAD enables the receiver. 9600 is only a
    // starting speed, which the program may change.
    t.c_cflag |= CLOCAL | CREAD;
    ::cfsetispeed(&t, B9600);
    ::cfsetospeed(&t, B9600);
    ::tcsetattr(slave, TCSANOW, &t);
  }
  ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
  ::fcntl(master, F_SETFD, FD_CLOEXEC);
  ::fcntl(slave, F_SETFD, FD_CLOEXEC);
  // Only the master is non-blocking, so the simulator's reads and writes on it never wait. Both
  // ends are close-on-exec.
  return pty;
}

int PseudoTerminal::unread() const {
  int count = 0;
  // A failing ioctl reads as 0 unread bytes.
  return ::ioctl(slave_.get(), FIONREAD, &count) == 0 ? count : 0;
}

int PseudoTerminal::portBaud() const {
  termios t{};
  if (::tcgetattr(slave_.get(), &t) != 0) return 0;
  // Only the listed speeds map to numbers; any other speed constant reports 0.
  switch (::cfgetospeed(&t)) {
  case B1200:
    return 1200;
  case B2400:
    return 2400;
  case B4800:
    return 4800;
  case B9600:
    return 9600;
  case B19200:
    return 19200;
  case B38400:
    return 38400;
  case B57600:
    return 57600;
  case B115200:
    return 115200;
  case B230400:
    return 230400;
  default:
    return 0;
  }
}

bool pointLink(const std::string& link, const std::string& target, std::string& error) {
  struct stat st {};
  // A missing path or an existing symbolic link may be replaced; anything else is refused.
  if (::lstat(link.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)) {
    error = link + " existe et n'est pas un lien symbolique";
    return false;
  }
  // The pid makes the temporary name differ per process. A leftover temporary from an earlier run
  // is unlinked first, so symlink can create it, and rename then puts it over link in one step.
  const std::string temporary = link + ".tmp" + std::to_string(::getpid());
  ::unlink(temporary.c_str());
  if (::symlink(target.c_str(), temporary.c_str()) != 0 ||
      ::rename(temporary.c_str(), link.c_str()) != 0) {
    // error is built before the unlink, so strerror still reports the failing symlink or rename.
    error = "lien " + link + " : " + std::strerror(errno);
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

} // namespace pylexsim
