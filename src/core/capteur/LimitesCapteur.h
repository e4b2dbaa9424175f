// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cmath>

namespace vilmaro {

class Tspectro;

// A range of values a face may offer or accept, both ends included.
struct TLimite {
  double mini = 0;
  double maxi = 0;

  bool contient(double v) const { return v >= mini && v <= maxi; }
  double borne(double v) const { return std::clamp(v, mini, maxi); }
  // The ends of a range of whole numbers (a spin box's).
  int entierMini() const { return static_cast<int>(std::ceil(mini)); }
  int entierMaxi() const { return static_cast<int>(std::floor(maxi)); }
  bool operator==(const TLimite&) const = default;
};

// What the spectrometer of the current model lets a face set: the working wavelength
// (nm, the main window's edit and the wavelength dialog), the manual exposure (the
// calibration dialog's spin box) and the green filter's wavelength (nm).
struct TLimitesCapteur {
  TLimite lambdaTravail;
  TLimite pose;
  TLimite filtreVert;
};

TLimitesCapteur LimitesCapteur(const Tspectro& spectro);

} // namespace vilmaro
