// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/BoutonsFleches.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Auto-repeat makes a held arrow emit clicked again and again. NoFocus leaves the keyboard in the
// edit beside it. The size is fixed so two buttons stack to a small spin column.
QToolButton* fleche(QWidget* parent, Qt::ArrowType sens, const QString& nom) {
  auto* b = new QToolButton(parent);
  b->setObjectName(nom);
  b->setArrowType(sens);
  b->setAutoRepeat(true);
  b->setFocusPolicy(Qt::NoFocus);
  b->setFixedSize(16, 11);
  return b;
}

} // namespace

TBoutonsFleches::TBoutonsFleches(QWidget* parent)
    : QWidget(parent), haut_(fleche(this, Qt::UpArrow, tr("haut"))),
      bas_(fleche(this, Qt::DownArrow, tr("bas"))) {
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(0);
  l->addWidget(haut_);
  l->addWidget(bas_);
  connect(haut_, &QToolButton::clicked, this, &TBoutonsFleches::haut);
  connect(bas_, &QToolButton::clicked, this, &TBoutonsFleches::bas);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // Starts with the bare names "plus" and "moins" until a caller names what the arrows change.
  setNomAccessible(QString());
}

void TBoutonsFleches::setNomAccessible(const QString& quoi) {
  // For example, quoi "Durée" gives "Durée : plus" and "Durée : moins"; an empty quoi gives no
  // prefix.
  const QString prefixe = quoi.isEmpty() ? QString() : quoi + QStringLiteral(" : ");
  haut_->setAccessibleName(prefixe + tr("plus"));
  bas_->setAccessibleName(prefixe + tr("moins"));
}
