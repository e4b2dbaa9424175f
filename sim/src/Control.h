// SPDX-License-Identifier: GPL-3.0-or-later
// The control language: one command per line, answered by zero or more data lines and one
// final line that starts with "ok" or "erreur".
#pragma once

#include "Simulator.h"

#include <string>
#include <vector>

namespace pylexsim {

struct ControlAnswer {
  std::vector<std::string> lines; // the last one starts with "ok" or "erreur"
  bool quit = false;
  bool lineReset = false; // the I/O side drops the USB connection (unplugged)
};

// The help of the control commands, as printed by "aide" and --help.
const char* controlHelp();

ControlAnswer executeControl(Simulator& sim, const std::string& line, Clock::time_point now);

} // namespace pylexsim
