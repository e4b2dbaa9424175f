// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/LambdasCinetiqueDlg.h"

#include <cmath>

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

TLambdasCinetiqueDlg::TLambdasCinetiqueDlg(double mini, double maxi,
                                           const std::vector<double>& actuelles, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("LambdasCinetiqueDlg"));
  setWindowTitle(tr("Longueurs d'onde supplémentaires"));
  setModal(true);
  auto* tout = new QVBoxLayout(this);
  auto* note = new QLabel(tr("La cinétique lit aussi l'absorbance à ces longueurs d'onde, "
                             "dans le même spectre que la longueur d'onde de travail."),
                          this);
  note->setWordWrap(true);
  tout->addWidget(note);
  auto* champs = new QFormLayout;
  // The limits are rounded inward. For example, mini 190.5 and maxi 1100.7 give a range of 191 to
  // 1100 nm.
  const int bas = static_cast<int>(std::ceil(mini));
  const int haut = static_cast<int>(std::floor(maxi));
  for (std::size_t k = 0; k < spins_.size(); ++k) {
    auto* s = new QSpinBox(this);
    s->setObjectName(QStringLiteral("Lambda%1Spin").arg(k + 2));
    // One step below the range is no wavelength.
    s->setRange(bas - 1, haut);
    // The special text replaces the number only at the minimum, bas − 1.
    s->setSpecialValueText(tr("aucune"));
    s->setSuffix(QStringLiteral(" nm"));
    // Stored wavelengths are rounded to whole nanometres, and QSpinBox clamps any outside the
    // range. A missing one starts at "aucune".
    s->setValue(k < actuelles.size() ? static_cast<int>(std::lround(actuelles[k])) : bas - 1);
    spins_[k] = s;
    champs->addRow(tr("Longueur d'onde %1").arg(k + 2), s);
  }
  tout->addLayout(champs);
  auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  tout->addWidget(boutons);
}

// Boxes left at their minimum are dropped. For example, "aucune" then 540 gives {540}, so the
// result holds 0 to 2 values.
std::vector<double> TLambdasCinetiqueDlg::lambdas() const {
  std::vector<double> r;
  for (const QSpinBox* s : spins_)
    if (s->value() != s->minimum()) r.push_back(s->value());
  return r;
}
