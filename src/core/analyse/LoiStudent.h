// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vilmaro {

// Student's distribution, for the calibration's prediction intervals: exact to about
// 1e-12, with no library beyond <cmath>.

// The regularised incomplete beta function I_x(a, b), a, b > 0, 0 <= x <= 1.
double BetaIncompleteReguliere(double x, double a, double b);

// P(T <= t) for T of Student's law with ddl degrees of freedom (ddl >= 1).
double RepartitionStudent(double t, int ddl);

// The quantile t such that P(T <= t) = p, 0 < p < 1; missing (ValeurManquante) for
// ddl < 1 or p outside (0, 1).
double QuantileStudent(double p, int ddl);

} // namespace vilmaro
