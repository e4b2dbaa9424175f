// SPDX-License-Identifier: GPL-3.0-or-later
// What the interface sends back for one command.
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

namespace pylexsim {

struct Reply {
  std::vector<std::uint8_t> bytes;
  std::chrono::microseconds exposure{0}; // time spent exposing before the first byte (paced runs)
  bool frame = false;                    // a reading, as opposed to a text reply
};

} // namespace pylexsim
