// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

#include "qt/CanevasQt.h"

// A paint box of the dialogs: at every paint the drawing function draws the whole
// area on a canvas of its size; mouse moves and releases are told with the x pixel.
class TZoneTrace : public QWidget {
  Q_OBJECT
public:
  explicit TZoneTrace(QWidget* parent = nullptr);
  ~TZoneTrace() override;

  std::function<void(vilmaro::ICanevas&, int largeur, int hauteur)> dessin;
  // What the area shows now, drawn afresh.
  QImage image();

signals:
  void sourisBouge(int x);
  void sourisRelachee(int x);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void dessine();
  QImage image_;
  TCanevasQt canevas_;
};
