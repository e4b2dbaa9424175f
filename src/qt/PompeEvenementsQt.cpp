// SPDX-License-Identifier: GPL-3.0-or-later
#include "PompeEvenementsQt.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

PompeEvenementsQt::PompeEvenementsQt() {
  horloge_.start();
}

std::uint32_t PompeEvenementsQt::ticks() {
  return static_cast<std::uint32_t>(horloge_.elapsed() / 55);
}

std::uint64_t PompeEvenementsQt::millisecondes() {
  return static_cast<std::uint64_t>(horloge_.elapsed());
}

void PompeEvenementsQt::laisserPasser() {
  // The wake-up timer bounds the block when nothing else happens. One per call,
  // since waits nest inside the handlers that this call runs.
  QTimer reveil;
  reveil.setSingleShot(true);
  reveil.setTimerType(Qt::PreciseTimer);
  reveil.start(kAttenteMaxMs);
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void PompeEvenementsQt::attendreMs(int ms) {
  if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
}
