// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "affichage/Canevas.h"

// The strip of spectrum colours under the plot: column L of the graph's
// plotting area is 400 nm, column R is 800 nm, and the columns outside go on
// with the same scale.
class TCouleursPB : public QWidget {
  Q_OBJECT
public:
  static constexpr int kHauteur = 60;

  explicit TCouleursPB(QWidget* parent = nullptr);
  // The graph's plotting area, read at every paint; the graph outlives the strip.
  void setLimiteCourbe(const vilmaro::TRect* limite) { limite_ = limite; }

  // Paints the strip on `peintre` for a strip of the given size and plotting edges.
  static void dessine(QPainter& peintre, int largeur, int hauteur, int gauche, int droite);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  const vilmaro::TRect* limite_ = nullptr;
};
