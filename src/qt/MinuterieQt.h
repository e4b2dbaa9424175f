// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTimer>

#include <functional>

#include "acquisition/Minuterie.h"

// The acquisition timer over a QTimer: its ticks call the given handler on the
// event loop (also while a handler lets events run).
class TMinuterieQt : public vilmaro::IMinuterie {
public:
  explicit TMinuterieQt(std::function<void()> tick);
  void setActive(bool active) override;
  bool estActive() const override { return timer_.isActive(); }
  void setPeriode(int ms) override;
  int periode() const override { return timer_.interval(); }

private:
  QTimer timer_;
  std::function<void()> tick_;
};
