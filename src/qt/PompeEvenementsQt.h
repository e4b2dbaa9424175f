// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>

#include "plateforme/PompeEvenements.h"

// The Qt event loop seen from the core. laisserPasser blocks until the next
// event or a few milliseconds, so that no wait of the core spins a processor.
class PompeEvenementsQt : public vilmaro::IPompeEvenements {
public:
  // Longest block of one laisserPasser when no event comes.
  static constexpr int kAttenteMaxMs = 5;

  PompeEvenementsQt();
  std::uint32_t ticks() override;
  std::uint64_t millisecondes() override;
  void laisserPasser() override;
  void attendreMs(int ms) override;

private:
  QElapsedTimer horloge_;
};
