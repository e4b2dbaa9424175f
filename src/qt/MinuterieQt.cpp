// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/MinuterieQt.h"

TMinuterieQt::TMinuterieQt(std::function<void()> tick) : tick_(std::move(tick)) {
  // A run's points come at their times: a coarse timer may fire 5 % early or late.
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    if (tick_) tick_();
  });
}

void TMinuterieQt::setActive(bool active) {
  if (active == timer_.isActive()) return; // a running timer keeps its phase
  if (active)
    timer_.start();
  else
    timer_.stop();
}

void TMinuterieQt::setPeriode(int ms) {
  if (ms > 0 && ms != timer_.interval()) timer_.setInterval(ms);
}
