// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace vilmaro {

// The platform's event loop seen from the core. Every wait of the system lets
// events run through laisserPasser, so handlers run nested inside waits.
class IPompeEvenements {
public:
  virtual ~IPompeEvenements() = default;
  // Milliseconds since start divided by 55 (one tick is 55 ms).
  virtual std::uint32_t ticks() = 0;
  // Milliseconds since start, for the instants of a run.
  virtual std::uint64_t millisecondes() = 0;
  // Runs pending events once; blocks until the next event or a few milliseconds,
  // so that a wait never spins a core.
  virtual void laisserPasser() = 0;
  // Waits without handling events.
  virtual void attendreMs(int ms) = 0;
};

} // namespace vilmaro
