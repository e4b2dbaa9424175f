// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>

#include "affichage/Graphe.h"

class QLabel;
class TCouleursPB;
class TOscillo;

// The plot panel of the main window ("Panel1"): the plot area above, the spectrum
// colour bar along the bottom, and the two floating cursor labels over the plot.
// The acquisition's mode setup shows and hides the colour bar.
class TPanneauGraphe : public QFrame {
  Q_OBJECT
public:
  explicit TPanneauGraphe(vilmaro::TgrapheZVT& graphe, QWidget* parent = nullptr);

  TOscillo* Oscillo() const { return oscillo_; }
  TCouleursPB* CouleursPB() const { return couleurs_; }
  QLabel* LabelX() const { return labelX_; }
  QLabel* LabelY() const { return labelY_; }

private:
  TOscillo* oscillo_;
  TCouleursPB* couleurs_;
  QLabel* labelX_;
  QLabel* labelY_;
};
