// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QWidget>

#include "affichage/VueGraphe.h"
#include "qt/CanevasQt.h"

class QLabel;

// The plot area: the graph draws into an image of the area's size, and the
// widget shows that image. A full redraw (the paint handler) runs after a resize
// or an explicit Refresh; what the acquisition draws in between (points, markers,
// the reticle) lands on the same image and is shown at the next paint.
class TOscillo : public QWidget {
  Q_OBJECT
public:
  explicit TOscillo(vilmaro::TgrapheZVT& graphe, QWidget* parent = nullptr);
  ~TOscillo() override;

  vilmaro::TvueGraphe& vue() { return vue_; }
  vilmaro::TgrapheZVT& graphe() { return vue_.graphe(); }

  // Lets go of the graph, which is about to go: nothing is drawn or read after it.
  void detache();

  // Full redraw at the next paint.
  void Refresh();
  void AfficheReticule() { vue_.AfficheReticule(); }
  void EffaceReticule() { vue_.EffaceReticule(); }

  // The large readout that AfficheReticule writes.
  void setAfficheur(QLabel* afficheur);
  // The cursor labels (children of the panel that holds this area).
  void setEtiquettes(QLabel* labelX, QLabel* labelY);
  // The cursor readout is enabled (settings "Reticule"/"Actif").
  void setAvecReticule(bool actif);
  bool avecReticule() const { return avecReticule_; }

  // What the area shows, brought up to date (full redraw first if one is due).
  const QImage& image();

signals:
  // After every full redraw, with the plotting area's left and right edges.
  void graphRedessine(int gauche, int droite);
  // A click on the absorption maximum's mark.
  void picClique();

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  void redessine();
  void metAJour();
  // The accessible description: what the plot shows now.
  void decrit();

  vilmaro::TvueGraphe vue_;
  QImage image_;
  TCanevasQt canevas_;
  bool aRedessiner_ = true;
  bool enPeinture_ = false;
  bool avecReticule_ = true;
  bool detache_ = false;
  QLabel* labelX_ = nullptr;
  QLabel* labelY_ = nullptr;
};
