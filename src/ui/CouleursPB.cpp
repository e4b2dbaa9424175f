// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CouleursPB.h"

#include <QPainter>

#include <cmath>

#include "capteur/couleurLambda.h"

TCouleursPB::TCouleursPB(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CouleursPB"));
  setFixedHeight(kHauteur);
}

void TCouleursPB::dessine(QPainter& peintre, int largeur, int hauteur, int gauche, int droite) {
  // Before the graph has laid out its plotting area there is no scale: the strip stays blank.
  if (droite <= gauche) return;
  const double echelle = 400.0 / (droite - gauche);
  for (int i = 0; i < largeur; ++i) {
    const int lambda = static_cast<int>(std::nearbyint(echelle * (i - gauche) + 400));
    const vilmaro::CouleurRGB c = vilmaro::couleurLambda(lambda);
    // A line from row 0 to row hauteur - 1 stops short of its end pixel.
    peintre.fillRect(i, 0, 1, hauteur - 1,
                     QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)));
  }
}

void TCouleursPB::paintEvent(QPaintEvent*) {
  if (limite_ == nullptr) return;
  QPainter peintre(this);
  dessine(peintre, width(), height(), limite_->left, limite_->right);
}
