// SPDX-License-Identifier: GPL-3.0-or-later
// Bytes ready for the line, after faults, with their start delay.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace pylexsim {

struct Outgoing {
  std::vector<std::uint8_t> bytes;
  std::chrono::microseconds delay{0};    // before the first byte
  std::chrono::microseconds gap{0};      // at least this between two bytes (a trickling line)
  std::optional<std::size_t> breakAfter; // the line closes after this many bytes
};

} // namespace pylexsim
