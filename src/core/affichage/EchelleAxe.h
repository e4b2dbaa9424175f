// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "modele/ValeurU.h"

namespace vilmaro {

// How one plot axis maps its channel: the range it shows (the channel's, in order and
// usable), value to pixel, the tick step and first tick, and how its labels read. The
// graph lays one out per axis at each drawing; the channel is only read.
class TEchelle {
public:
  // Takes channel c's range in order (Maxi := Mini + 1 when equal; a range that is not a
  // number, infinite, or too narrow for a double to tell its ends apart becomes 0..1)
  // and computes axeDateTime, deltaAxe, pointDebut, exposant and NbreChiffre.
  // grandAxe: room for finer ticks.
  void setDelta(const Tvoie& c, bool grandAxe);
  // The same over the range mini..maxi in place of the channel's (the axis fitted to the
  // data); the channel gives its unit.
  void setDelta(const Tvoie& c, bool grandAxe, double mini, double maxi);
  // The labels read in the channel's own unit, without an engineering prefix: a typed
  // quantity reads on the axis as it was typed and as the grid shows it.
  void sansPrefixe();
  // Tick label of x: a duration on a time axis, else x / exposant with NbreChiffre
  // significant digits.
  std::string FormatAxe(double x) const;
  // Title of channel c on this axis: "t/s", "ˆ/nm", "c(mmol/L)".
  std::string NomAxe(const Tunite& c) const;
  // Pixel of r, -1 when r is missing or not a number; kept within +-2^30 so that the
  // renderer's pixel arithmetic cannot overflow.
  std::int32_t XWindow(double r) const;
  // Value at pixel xi.
  double XMonde(std::int32_t xi) const;

  // The range shown.
  double Mini() const { return mini_; }
  double Maxi() const { return maxi_; }

  double a = 1;        // pixels per unit value (negative on a vertical axis)
  double b = 0;        // pixel of the value 0
  double exposant = 1; // tick labels show value / exposant
  std::int32_t NbreChiffre = 3;
  bool axeDateTime = false;
  double deltaAxe = 1;
  double pointDebut = 0;
  std::int32_t courbeBottom = 0;
  std::int32_t courbeTop = 0;

private:
  double mini_ = 0;
  double maxi_ = 1;
};

} // namespace vilmaro
