// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a test's actions inside a modal dialog that the step is about to open.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace test {

// When the step's flag is set: as soon as the dialog shows, or once every action ran.
enum class Marque { affiche, fini };

// Runs `actions` once `d` shows (and, with `active`, once it is the active window:
// keyboard tests), then closes it, even after a failed check.
inline void dansDialogue(QDialog* d, std::function<void()> actions, bool& marque, Marque quand,
                         bool active = false) {
  QTimer::singleShot(0, d, [d, actions, &marque, quand, active] {
    struct Ferme {
      QDialog* d;
      ~Ferme() {
        if (d->isVisible()) d->reject();
      }
    } ferme{d};
    if (!QTest::qWaitFor([d] { return d->isVisible(); }, 3000)) return;
    if (active) {
      QApplication::setActiveWindow(d);
      if (!QTest::qWaitForWindowActive(d, 3000)) return;
    }
    if (quand == Marque::affiche) marque = true;
    actions();
    if (quand == Marque::fini) marque = true;
  });
}

} // namespace test
