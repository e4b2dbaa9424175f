// SPDX-License-Identifier: GPL-3.0-or-later
// The CIE tables the colour is computed with, built into the program from colord's
// files when it is compiled (cmake/TablesCIE.cmake).
#pragma once

#include <cstddef>
#include <span>

namespace vilmaro::cie {

// Values at regular wavelengths from debut to fin (nm), both included.
struct TtableSpectrale {
  double debut = 0;
  double fin = 0;
  std::span<const double> valeurs;

  double pas() const {
    return valeurs.size() > 1 ? (fin - debut) / static_cast<double>(valeurs.size() - 1) : 1.0;
  }
  // Linear between the table's wavelengths, 0 outside them.
  double valeur(double lambda) const {
    if (valeurs.empty() || !(lambda >= debut) || !(lambda <= fin)) return 0;
    const double u = (lambda - debut) / pas();
    const auto i = static_cast<std::size_t>(u);
    if (i + 1 >= valeurs.size()) return valeurs.back();
    const double f = u - static_cast<double>(i);
    return valeurs[i] + f * (valeurs[i + 1] - valeurs[i]);
  }
};

// The CIE 1931 2° standard observer and the D65 illuminant.
extern const TtableSpectrale observateurX;
extern const TtableSpectrale observateurY;
extern const TtableSpectrale observateurZ;
extern const TtableSpectrale illuminantD65;

} // namespace vilmaro::cie
