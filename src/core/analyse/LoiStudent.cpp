// SPDX-License-Identifier: GPL-3.0-or-later
#include "analyse/LoiStudent.h"

#include <cmath>
#include <limits>

#include "modele/ValeurManquante.h"

namespace vilmaro {

namespace {

// The continued fraction of I_x(a, b), by the modified Lentz method; it converges
// fast for x < (a + 1) / (a + b + 2).
double fractionBeta(double x, double a, double b) {
  constexpr double minuscule = 1e-300;
  constexpr double precision = 1e-15;
  constexpr int iterationsMaxi = 1000;
  const double qab = a + b;
  const double qap = a + 1;
  const double qam = a - 1;
  double c = 1;
  double d = 1 - qab * x / qap;
  if (std::fabs(d) < minuscule) d = minuscule;
  d = 1 / d;
  double h = d;
  for (int m = 1; m <= iterationsMaxi; ++m) {
    const double m2 = 2.0 * m;
    // Even step.
    double aa = m * (b - m) * x / ((qam + m2) * (a + m2));
    d = 1 + aa * d;
    if (std::fabs(d) < minuscule) d = minuscule;
    c = 1 + aa / c;
    if (std::fabs(c) < minuscule) c = minuscule;
    d = 1 / d;
    h *= d * c;
    // Odd step.
    aa = -(a + m) * (qab + m) * x / ((a + m2) * (qap + m2));
    d = 1 + aa * d;
    if (std::fabs(d) < minuscule) d = minuscule;
    c = 1 + aa / c;
    if (std::fabs(c) < minuscule) c = minuscule;
    d = 1 / d;
    const double delta = d * c;
    h *= delta;
    if (std::fabs(delta - 1) < precision) break;
  }
  return h;
}

} // namespace

double BetaIncompleteReguliere(double x, double a, double b) {
  if (!(x > 0)) return 0;
  if (!(x < 1)) return 1;
  const double lnFacteur =
      std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) + a * std::log(x) + b * std::log1p(-x);
  const double facteur = std::exp(lnFacteur);
  // The fraction on the side where it converges; the symmetry I_x(a,b) = 1 - I_{1-x}(b,a)
  // on the other.
  if (x < (a + 1) / (a + b + 2)) return facteur * fractionBeta(x, a, b) / a;
  return 1 - facteur * fractionBeta(1 - x, b, a) / b;
}

double RepartitionStudent(double t, int ddl) {
  const double nu = ddl;
  // P(|T| > |t|) = I_{nu / (nu + t^2)}(nu / 2, 1 / 2).
  const double queues = BetaIncompleteReguliere(nu / (nu + t * t), nu / 2, 0.5);
  return t >= 0 ? 1 - queues / 2 : queues / 2;
}

double QuantileStudent(double p, int ddl) {
  if (ddl < 1 || !(p > 0) || !(p < 1)) return ValeurManquante;
  if (p == 0.5) return 0;
  if (p < 0.5) return -QuantileStudent(1 - p, ddl);
  // The distribution function rises with t: bisection between bounds that hold it,
  // the upper one doubled until it does.
  double bas = 0;
  double haut = 1;
  while (RepartitionStudent(haut, ddl) < p && haut < 1e300) haut *= 2;
  for (int i = 0; i < 200 && haut - bas > 4 * std::numeric_limits<double>::epsilon() * haut; ++i) {
    const double milieu = bas + (haut - bas) / 2;
    (RepartitionStudent(milieu, ddl) < p ? bas : haut) = milieu;
  }
  return bas + (haut - bas) / 2;
}

} // namespace vilmaro
