#pragma once

#include <QTimer>

#include <functional>

#include "acquisition/Minuterie.h"

// The acquisition timer of the CLI over a QTimer: its ticks call the handler on the
// event loop, also while a command lets events run.
class MinuterieCli : public vilmaro::IMinuterie {
public:
  explicit MinuterieCli(std::function<void()> tick);
  void setActive(bool active) override;
  bool estActive() const override { return timer_.isActive(); }
  void setPeriode(int ms) override { timer_.setInterval(ms); }
  int periode() const override { return timer_.interval(); }

private:
  QTimer timer_;
};
