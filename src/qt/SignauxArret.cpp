// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/SignauxArret.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The pipe between the signal handler and the event loop: the one place a handler
// may write to.
int tube_[2] = {-1, -1};

extern "C" void surSignal(int) {
  const char c = 1;
  [[maybe_unused]] const ssize_t n = ::write(tube_[1], &c, 1);
}

} // namespace

TSignauxArret::TSignauxArret(QObject* parent) : QObject(parent) {
  if (tube_[0] < 0 && ::pipe2(tube_, O_CLOEXEC | O_NONBLOCK) != 0) return;
  notificateur_ = new QSocketNotifier(tube_[0], QSocketNotifier::Read, this);
  connect(notificateur_, &QSocketNotifier::activated, this, [this] {
    char c[16];
    while (::read(tube_[0], c, sizeof c) > 0) {
    }
    emit arret();
  });
  struct sigaction action {};
  action.sa_handler = surSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
}

TSignauxArret::~TSignauxArret() {
  ::signal(SIGTERM, SIG_DFL);
  ::signal(SIGINT, SIG_DFL);
}
