// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AfficheurMesure.h"

#include "qt/CanevasQt.h"

TSpectroLabel::TSpectroLabel(QWidget* parent) : QLabel(QStringLiteral("0"), parent) {
  setObjectName(QStringLiteral("SpectroLabel"));
  QFont fonte = TCanevasQt::fonteDeHauteur(QStringLiteral("DejaVu Sans Mono"), 32, true);
  fonte.setStyleHint(QFont::Monospace);
  setFont(fonte);
  QPalette couleurs = palette();
  couleurs.setColor(QPalette::WindowText, Qt::black);
  setPalette(couleurs);
  // The readout keeps its leading blanks: the decimal point stays in place.
  setTextFormat(Qt::PlainText);
}
