/*
 * Runs the given handler on each QTimer timeout, every 2000 ms until setPeriode changes it.
 */
#include "MinuterieCli.h"

MinuterieCli::MinuterieCli(std::function<void()> tick) {
  timer_.setInterval(2000);
  QObject::connect(&timer_, &QTimer::timeout, std::move(tick));
}

void MinuterieCli::setActive(bool active) {
  // QTimer::start on a running timer restarts its countdown; the early return keeps a repeated
  // setActive(true) from pushing the next tick back.
  if (active == timer_.isActive()) return;
  if (active)
    timer_.start();
  else
    timer_.stop();
}
