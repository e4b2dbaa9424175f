// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <vector>

#include <QDialog>

class QSpinBox;

// "Longueurs d'onde supplémentaires": up to two wavelengths a kinetics reads beside the
// working one, each a spin box whose lowest step is "aucune".
class TLambdasCinetiqueDlg : public QDialog {
  Q_OBJECT
public:
  // mini, maxi: the working wavelength's limits; actuelles: the further ones chosen now.
  TLambdasCinetiqueDlg(double mini, double maxi, const std::vector<double>& actuelles,
                       QWidget* parent = nullptr);

  // The wavelengths chosen, in the boxes' order, without the empty ones.
  std::vector<double> lambdas() const;
  QSpinBox* spin(std::size_t k) const { return spins_.at(k); }

private:
  std::array<QSpinBox*, 2> spins_{};
};
