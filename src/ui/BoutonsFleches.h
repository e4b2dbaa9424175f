// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QToolButton;

// Two small arrow buttons stacked, the spin button beside an edit: each click (and
// each repeat while held) says up or down.
class TBoutonsFleches : public QWidget {
  Q_OBJECT
public:
  explicit TBoutonsFleches(QWidget* parent = nullptr);
  QToolButton* boutonHaut() const { return haut_; }
  QToolButton* boutonBas() const { return bas_; }
  // What the arrows change, for a screen reader ("Durée : plus", "Durée : moins").
  void setNomAccessible(const QString& quoi);

signals:
  void haut();
  void bas();

private:
  QToolButton* haut_;
  QToolButton* bas_;
};
