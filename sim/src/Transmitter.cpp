// SPDX-License-Identifier: GPL-3.0-or-later
#include "Transmitter.h"

#include <algorithm>

namespace pylexsim {

void Transmitter::enqueue(const Outgoing& out, Clock::time_point now) {
  // A reply starts no earlier than its delay and not before the previous reply's last byte, so
  // replies never overlap.
  Clock::time_point t = std::max(now + out.delay, lineFree_);
  // At 960 bytes per second a byte takes about 1.04 ms, and a larger gap wins. With rate 0 and no
  // gap, all the bytes share one due time.
  const auto byteTime = std::max<Clock::duration>(
      rate_ > 0
          ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate_))
          : Clock::duration::zero(),
      out.gap);
  // breakAfter truncates the reply: the bytes past it are never queued, and a break marker follows
  // the last byte sent.
  const std::size_t count =
      out.breakAfter ? std::min(*out.breakAfter, out.bytes.size()) : out.bytes.size();
  for (std::size_t i = 0; i < count; ++i) {
    items_.push_back({out.bytes[i], t, false});
    t += byteTime;
  }
  if (out.breakAfter) items_.push_back({0, t, true});
  lineFree_ = t;
}

std::vector<std::uint8_t> Transmitter::due(Clock::time_point now, std::size_t max) const {
  std::vector<std::uint8_t> bytes;
  for (const Item& item : items_) {
    // Stops at a break, at the first byte not yet due, or at max. Nothing is removed, so the
    // caller consumes only what it actually wrote.
    if (item.lineBreak || item.due > now || bytes.size() >= max) break;
    bytes.push_back(item.byte);
  }
  return bytes;
}

void Transmitter::consume(std::size_t count) {
  items_.erase(items_.begin(), items_.begin() + static_cast<long>(std::min(count, items_.size())));
}

bool Transmitter::breakDue(Clock::time_point now) const {
  return !items_.empty() && items_.front().lineBreak && items_.front().due <= now;
}

void Transmitter::dropBreak() {
  // The rest of that reply goes nowhere: the line is closed.
  if (!items_.empty() && items_.front().lineBreak) items_.pop_front();
}

std::optional<Clock::time_point> Transmitter::nextDue() const {
  if (items_.empty()) return std::nullopt;
  return items_.front().due;
}

void Transmitter::clear() {
  items_.clear();
  // Resetting lineFree_ lets the next reply start at now plus its delay.
  lineFree_ = Clock::time_point{};
}

} // namespace pylexsim
