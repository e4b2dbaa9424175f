// SPDX-License-Identifier: GPL-3.0-or-later
#include "capteur/couleurLambda.h"

#include <cmath>

namespace vilmaro {

namespace {

struct Composantes {
  double r = 0, g = 0, b = 0;
};

// Hue by band, lower bound included, upper bound excluded.
Composantes composantes(double l) {
  if (l < 380) return {};
  if (l < 440) return {(440 - l) / 60, 0, 1};
  if (l < 490) return {0, (l - 440) / 50, 1};
  if (l < 510) return {0, 1, (510 - l) / 20};
  if (l < 580) return {(l - 510) / 70, 1, 0};
  if (l < 645) return {1, (645 - l) / 65, 0};
  if (l < 781) return {1, 0, 0};
  return {};
}

// Dims both ends of the visible range, where the eye is less sensitive.
double intensite(double l) {
  if (l >= 380 && l < 420) return (l - 380) * 0.8 / 40 + 0.2;
  if (l >= 420 && l < 701) return 1;
  if (l >= 701 && l < 781) return (780 - l) * 0.9 / 80 + 0.1;
  return 0;
}

CouleurRGB canal(double composante, double f) {
  if (composante == 0) return 0;
  // Halves go to the even neighbour (default rounding mode).
  return static_cast<CouleurRGB>(std::nearbyint(255 * std::pow(composante * f, 0.8)));
}

} // namespace

CouleurRGB couleurLambda(int lambda) {
  const double l = lambda;
  const Composantes c = composantes(l);
  const double f = intensite(l);
  return canal(c.r, f) + 256 * canal(c.g, f) + 65536 * canal(c.b, f);
}

} // namespace vilmaro
