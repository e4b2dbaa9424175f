// SPDX-License-Identifier: GPL-3.0-or-later
#include "affichage/EchelleAxe.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "modele/FormatNombre.h"
#include "modele/ValeurManquante.h"
#include "modele/ZVTUTIL.h"

namespace vilmaro {

// Uses the channel's own range; the overload below does all the work.
void TEchelle::setDelta(const Tvoie& c, bool grandAxe) {
  setDelta(c, grandAxe, c.Mini(), c.Maxi());
}

void TEchelle::setDelta(const Tvoie& c, bool grandAxe, double mini, double maxi) {
  mini_ = mini;
  maxi_ = maxi;
  OrdonneReels(mini_, maxi_);
  // Example: mini = maxi = 5 gives 5..6, so the step and digit count below never work on a zero
  // width.
  if (mini_ == maxi_) maxi_ = mini_ + 1;
  // For ends near 1e17, mini_ + 1 rounds back to mini_, so the second test catches the equal ends
  // the line above leaves.
  if (!std::isfinite(maxi_ - mini_) || !(maxi_ > mini_)) {
    mini_ = 0;
    maxi_ = 1;
  }
  const double etendue = maxi_ - mini_;
  const double d = std::fmax(std::fabs(mini_), std::fabs(maxi_));
  // A seconds channel reaching past 900 s in magnitude is labelled as durations.
  axeDateTime = c.nomUnite() == "s" && d > 900;

  if (axeDateTime) {
    NbreChiffre = 4;
    // About six intervals, rounded up to whole days, to 1, 2, 3, 4, 6, 8, 12 or 24 hours, to
    // quarter hours or to minutes. Example: 7200 s gives 1200, above 900, so 1800; 36000 s gives
    // 6000, that is 2 hours, so 7200.
    double s = etendue / 6;
    if (s > 86400) {
      s = std::ceil(s / 86400) * 86400;
    } else if (s > 3600) {
      double h = std::nearbyint(s / 3600);
      if (h == 5) {
        h = 6;
      } else if (h == 7) {
        h = 8;
      } else if (h >= 9 && h <= 17) {
        h = 12;
      } else if (h >= 18) {
        h = 24;
      }
      s = h * 3600;
    } else if (s > 900) {
      s = std::ceil(s / 900) * 900;
    } else {
      s = std::ceil(s / 60) * 60;
    }
    deltaAxe = s;
    pointDebut = 0;
    exposant = 1;
    return;
  }

  static constexpr double pas[] = {0.1, 0.2, 0.5, 1, 2, 5};
  // Example: a range of 37 gives e = 1 and f = 3.7; with limite 5 the loop passes 0.1, 0.2 and 0.5
  // (37, 18.5 and 7.4 steps) and stops at 1, a step of 10; a grand axis stops at 0.5, a step of 5.
  const int e = static_cast<int>(std::floor(std::log10(etendue)));
  const double f = etendue * Puissance10(-e);
  const double limite = grandAxe ? 10 : 5;
  std::size_t i = 0;
  while (i + 1 < std::size(pas) && !(f / pas[i] < limite)) ++i;
  deltaAxe = pas[i] * Puissance10(e);
  NbreChiffre =
      static_cast<std::int32_t>(std::ceil(std::log10(d)) - std::floor(std::log10(deltaAxe)));
  // A quotient a rounding error puts just above a whole number still starts on it.
  pointDebut = std::ceil(mini_ / deltaAxe - 1e-9) * deltaAxe;
  // The range's decade rounded down to a power of three: e = 4 gives 1000, e = -2 gives 0.001.
  exposant = Puissance10(3 * static_cast<int>(std::floor(e / 3.0)));
  const int r = static_cast<int>(std::ceil(std::log10(d / exposant)));
  if (NbreChiffre < r) NbreChiffre = r;
  NbreChiffre = std::clamp(NbreChiffre, 3, 4);
}

void TEchelle::sansPrefixe() {
  if (axeDateTime || exposant == 1) return;
  exposant = 1;
  const double d = std::fmax(std::fabs(mini_), std::fabs(maxi_));
  // Enough digits for the tick step below the largest value.
  NbreChiffre = std::clamp(
      static_cast<std::int32_t>(std::ceil(std::log10(d)) - std::floor(std::log10(deltaAxe))), 3, 4);
}

std::string TEchelle::FormatAxe(double x) const {
  if (axeDateTime) return FormatTemps(x);
  // Fixed from 0.00001 on; the exponent of the scientific fallback takes the digits
  // it needs.
  return FormatGeneral(x / exposant, NbreChiffre, 1, SeparateurDecimal(), -4);
}

std::string TEchelle::NomAxe(const Tunite& c) const {
  if (axeDateTime) return c.nom;
  // A copy: naming a unit not given by name rewrites its stored name.
  Tunite unite = c;
  // exposant 1000 asks for the unit's name at exponent 3.
  const std::string u = unite.NomAff(static_cast<int>(std::lround(std::log10(exposant))));
  if (u.empty()) return c.nom;
  if (u.find('/') != std::string::npos) return c.nom + "(" + u + ")";
  return c.nom + "/" + u;
}

std::int32_t TEchelle::XWindow(double r) const {
  if (r == ValeurManquante || std::isnan(r)) return -1;
  constexpr double limite = 1 << 30;
  const double x = std::nearbyint(r * a + b);
  if (std::isnan(x)) return -1;
  return static_cast<std::int32_t>(std::clamp(x, -limite, limite));
}

double TEchelle::XMonde(std::int32_t xi) const {
  return (xi - b) / a;
}

} // namespace vilmaro
