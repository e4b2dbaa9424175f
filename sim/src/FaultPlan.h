// SPDX-License-Identifier: GPL-3.0-or-later
// Faults on demand: each armed fault spoils the next reply (or the next frame) once.
#pragma once

#include "Outgoing.h"
#include "Reply.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace pylexsim {

class FaultPlan {
public:
  // Arms a fault from its words ("muet 2", "perte 501", ...); returns an error text.
  std::optional<std::string> arm(const std::vector<std::string>& words);
  void clear() { *this = FaultPlan{}; }
  std::string describe() const; // "aucune" or the pending faults

  // Applies and consumes the faults that concern this reply; nullopt when it is not sent.
  std::optional<Outgoing> apply(const Reply& reply, std::mt19937_64& rng);

private:
  int mute_ = 0;
  std::optional<std::size_t> cut_;                          // 0 = half of the reply
  std::optional<std::size_t> lose_;                         // frames only
  std::optional<std::pair<std::size_t, std::uint8_t>> add_; // frames only
  std::optional<std::size_t> garbage_;
  std::optional<long> slowMs_;
  long slowGapMs_ = 0;                 // with slowMs_: between two bytes of that reply
  std::optional<std::size_t> rupture_; // frames only
};

} // namespace pylexsim
