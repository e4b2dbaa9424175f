// SPDX-License-Identifier: GPL-3.0-or-later
// The last commands the interface received, as text, for tests that check what was sent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pylexsim {

struct LogEntry {
  std::uint64_t number; // 1 for the first command since start (or since the log was cleared)
  std::string text;
};

class CommandLog {
public:
  explicit CommandLog(std::size_t capacity = 500) : capacity_(capacity) {}

  void add(std::string text);
  std::vector<LogEntry> last(std::size_t count) const;
  std::uint64_t total() const { return total_; }
  void clear();

  // A text command as received without its CR; bytes outside 32..126 become \xHH.
  static std::string renderText(std::string_view line);
  // A binary command: "hex:" and the bytes in upper-case hexadecimal, space separated.
  static std::string renderBinary(std::span<const std::uint8_t> bytes);

private:
  std::size_t capacity_;
  std::deque<LogEntry> entries_;
  std::uint64_t total_ = 0;
};

} // namespace pylexsim
