// SPDX-License-Identifier: GPL-3.0-or-later
// The interface's output line: bytes leave in order, each at its due time.
#pragma once

#include "Cuvette.h"
#include "Outgoing.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace pylexsim {

class Transmitter {
public:
  // 0 sends as fast as the reader takes the bytes; otherwise bytes per second.
  void setRate(double bytesPerSecond) { rate_ = bytesPerSecond; }
  double rate() const { return rate_; }

  void enqueue(const Outgoing& out, Clock::time_point now);

  // The bytes due at now, from the front, up to a line break.
  std::vector<std::uint8_t> due(Clock::time_point now, std::size_t max = 4096) const;
  void consume(std::size_t count);
  // The front is a line break whose time has come: the caller closes the line.
  bool breakDue(Clock::time_point now) const;
  void dropBreak();
  std::optional<Clock::time_point> nextDue() const;
  bool empty() const { return items_.empty(); }
  std::size_t pending() const { return items_.size(); }
  void clear();

private:
  struct Item {
    std::uint8_t byte;
    Clock::time_point due;
    bool lineBreak;
  };
  std::deque<Item> items_;
  double rate_ = 0.0;
  Clock::time_point lineFree_{};
};

} // namespace pylexsim
