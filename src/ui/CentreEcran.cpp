// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CentreEcran.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void centreSurEcran(QWidget* fenetre) {
  const QWidget* parent = fenetre->parentWidget();
  const QScreen* ecran = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
  // Without any screen the window is left where it is.
  if (ecran == nullptr) return;
  const QRect zone = ecran->availableGeometry();
  const QSize taille = fenetre->frameGeometry().size();
  // Uses the frame size, decorations included. A 400×300 frame on an available area of 1920×1080
  // at 0,0, whose centre is (959,539), moves to (759,389).
  fenetre->move(zone.center() - QPoint(taille.width() / 2, taille.height() / 2));
}
