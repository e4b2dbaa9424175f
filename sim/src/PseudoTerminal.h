// SPDX-License-Identifier: GPL-3.0-or-later
// The serial line: a pseudo-terminal whose slave the program opens like a serial port.
#pragma once

#include "Fd.h"

#include <optional>
#include <string>

namespace pylexsim {

class PseudoTerminal {
public:
  // A new pair in raw mode. The simulator keeps the slave open too, so that the master
  // never reports a hang-up while the program has the port closed.
  static std::optional<PseudoTerminal> open(std::string& error);

  int master() const { return master_.get(); }
  // Bytes sent to the program that it has not read yet.
  int unread() const;
  // The speed the program set on its port (a pty carries bytes at any speed); 0 if unknown.
  int portBaud() const;
  const std::string& slavePath() const { return path_; }

private:
  Fd master_, slave_;
  std::string path_;
};

// Points link at target, replacing an older link atomically; refuses to replace a file
// that is not a symbolic link.
bool pointLink(const std::string& link, const std::string& target, std::string& error);

} // namespace pylexsim
