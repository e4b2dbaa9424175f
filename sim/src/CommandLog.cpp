// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLog.h"

#include <cstdio>

namespace pylexsim {

// Numbers keep rising after the oldest entries are dropped, so at most capacity_ entries are held
// while total_ counts all of them.
void CommandLog::add(std::string text) {
  entries_.push_back({++total_, std::move(text)});
  while (entries_.size() > capacity_) entries_.pop_front();
}

// Returns the newest count entries, oldest first; a count above the size returns every entry.
std::vector<LogEntry> CommandLog::last(std::size_t count) const {
  const std::size_t n = std::min(count, entries_.size());
  return {entries_.end() - static_cast<long>(n), entries_.end()};
}

// The numbering restarts, so the next entry is numbered 1.
void CommandLog::clear() {
  entries_.clear();
  total_ = 0;
}

// The backslash is escaped too, so an escape sequence stays unambiguous: "a\b" becomes "a\x5Cb".
std::string CommandLog::renderText(std::string_view line) {
  std::string out;
  for (const char ch : line) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte >= 32 && byte < 127 && byte != '\\') {
      out += ch;
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      out += escaped;
    }
  }
  return out;
}

// For example, bytes 0x02 and 0xAF give "hex:02 AF".
std::string CommandLog::renderBinary(std::span<const std::uint8_t> bytes) {
  std::string out = "hex:";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X", bytes[i]);
    if (i > 0) out += ' ';
    out += hex;
  }
  return out;
}

} // namespace pylexsim
