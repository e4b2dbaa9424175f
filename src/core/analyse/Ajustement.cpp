// SPDX-License-Identifier: GPL-3.0-or-later
#include "analyse/Ajustement.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "analyse/LoiStudent.h"
#include "capteur/ConstantesCapteur.h"
#include "modele/ValeurManquante.h"

namespace vilmaro {

namespace {

// Both the ValeurManquante marker and a NaN or infinite value count as missing. Every analysis
// below uses this one test to skip a value.
bool valeurPresente(double v) {
  return v != ValeurManquante && std::isfinite(v);
}

// A spread of the values this small against their size is rounding: every value is
// the same and R^2 has no meaning (1 - SSE / SST would be any number).
constexpr double ToleranceDispersion = 1e-10;

// The test is true when the RMS spread is at most 1e-10 of the largest |value|. For example, n = 4
// and largest |y| = 2 give a threshold of 4·(2e-10)² = 1.6e-19. It is written as !(>) so that a
// NaN sum also counts as no spread. When every value is 0, the threshold is 0 and the sum is 0, so
// the test is true.
bool dispersionNulle(double sommeCarres, double echelle, std::size_t n) {
  const double seuil = ToleranceDispersion * echelle;
  return !(sommeCarres > static_cast<double>(n) * seuil * seuil);
}

} // namespace

// A reading equal to the ceiling is already out of range.
bool HorsGamme(double absorbance) {
  return absorbance >= PlafondAbsorbanceBeer;
}

// With spans of different lengths, only the first n pairs are used. Values are not checked for
// missing, so callers filter them first.
std::optional<Tdroite> MoindresCarres(std::span<const double> x, std::span<const double> y) {
  const std::size_t n = std::min(x.size(), y.size());
  // The residual deviation divides by n - 2, so fewer than 3 pairs leave it undefined.
  if (n < static_cast<std::size_t>(PointsMiniAjustement)) return std::nullopt;
  // Two passes about the means: sums of squares without cancellation.
  double mx = 0;
  double my = 0;
  for (std::size_t i = 0; i < n; ++i) {
    mx += x[i];
    my += y[i];
  }
  mx /= static_cast<double>(n);
  my /= static_cast<double>(n);
  double Sxx = 0;
  double Sxy = 0;
  double Syy = 0;
  double echelleY = 0;
  // echelleY collects the largest |y| for the zero-spread test on Syy.
  for (std::size_t i = 0; i < n; ++i) {
    echelleY = std::max(echelleY, std::fabs(y[i]));
    const double dx = x[i] - mx;
    const double dy = y[i] - my;
    Sxx += dx * dx;
    Sxy += dx * dy;
    Syy += dy * dy;
  }
  // All x equal (Sxx = 0), or a NaN sum, leaves the slope undefined.
  if (!(Sxx > 0)) return std::nullopt;
  Tdroite d;
  d.n = static_cast<int>(n);
  d.pente = Sxy / Sxx;
  // The fitted line always passes through the point of means.
  d.ordonnee = my - d.pente * mx;
  double SSE = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double r = y[i] - (d.pente * x[i] + d.ordonnee);
    SSE += r * r;
  }
  d.r2 = dispersionNulle(Syy, echelleY, n) ? ValeurManquante : 1 - SSE / Syy;
  // Three points lying exactly on a line give SSE = 0, so every standard error below is 0.
  d.ecartResidus = std::sqrt(SSE / static_cast<double>(n - 2));
  d.ecartPente = d.ecartResidus / std::sqrt(Sxx);
  d.ecartOrdonnee = d.ecartResidus * std::sqrt(1 / static_cast<double>(n) + mx * mx / Sxx);
  d.moyenneX = mx;
  d.moyenneY = my;
  // The means and Sxx are kept so that AnalyseBeer and ConcentrationDroite can build prediction
  // intervals without the data.
  d.Sxx = Sxx;
  return d;
}

// --- Beer-Lambert

TetatPointBeer EtatPointBeer(double concentration, double absorbance) {
  // Missing values are tested before the thresholds and the ceiling. A missing concentration with
  // an absorbance at the ceiling is therefore ignored, not flagged.
  if (!valeurPresente(concentration) || !valeurPresente(absorbance))
    return TetatPointBeer::epIgnore;
  if (!(concentration > SeuilConcentrationBeer) || !(absorbance > SeuilAbsorbanceBeer))
    return TetatPointBeer::epIgnore;
  if (HorsGamme(absorbance)) return TetatPointBeer::epHorsGamme;
  return TetatPointBeer::epRetenu;
}

// etats gets one entry per pair, in order. Only epRetenu pairs reach the fits, and numeros maps
// each kept index back to its point number from 1.
TanalyseBeer AnalyseBeer(std::span<const double> concentrations,
                         std::span<const double> absorbances) {
  TanalyseBeer r;
  const std::size_t n = std::min(concentrations.size(), absorbances.size());
  std::vector<double> c;
  std::vector<double> A;
  std::vector<int> numeros;
  r.etats.reserve(n);
  for (std::size_t j = 0; j < n; ++j) {
    const TetatPointBeer e = EtatPointBeer(concentrations[j], absorbances[j]);
    r.etats.push_back(e);
    if (e == TetatPointBeer::epHorsGamme) r.horsGamme.push_back(static_cast<int>(j) + 1);
    if (e != TetatPointBeer::epRetenu) continue;
    c.push_back(concentrations[j]);
    A.push_back(absorbances[j]);
    numeros.push_back(static_cast<int>(j) + 1);
  }
  const auto droite = MoindresCarres(c, A);
  if (!droite) {
    // The fit failed: with fewer than 3 kept points for lack of points, otherwise because every
    // kept concentration is the same.
    r.erreur =
        Texte(c.size() < static_cast<std::size_t>(PointsMiniAjustement) ? MessagePointsInsuffisants
                                                                        : MessageAbscissesEgales);
    return r;
  }
  r.droite = *droite;

  // Every kept concentration is above SeuilConcentrationBeer, so Sc > 0. Example: c = 1, 2, 3 and
  // A = 0.1, 0.2, 0.33 give a slope of 0.63 / 6 = 0.105.
  double Sc = 0;
  double SA = 0;
  for (std::size_t i = 0; i < c.size(); ++i) {
    Sc += c[i];
    SA += A[i];
  }
  r.penteOrigine = SA / Sc;
  double SSE = 0;
  double SST = 0;
  double echelle = 0;
  for (std::size_t i = 0; i < c.size(); ++i) {
    const double e = A[i] - r.penteOrigine * c[i];
    // SST is taken about the free line's mean of A. r2Origine can fall below 0 when the line
    // through the origin fits worse than that mean.
    const double d = A[i] - droite->moyenneY;
    SSE += e * e;
    SST += d * d;
    echelle = std::max(echelle, std::fabs(A[i]));
  }
  r.r2Origine = dispersionNulle(SST, echelle, c.size()) ? ValeurManquante : 1 - SSE / SST;

  // Leave-one-out: point j against the 99 % prediction interval of the line of the
  // others, and far enough from it to be more than the readings' noise.
  if (c.size() >= static_cast<std::size_t>(PointsMiniHorsLigne)) {
    // The line of the others has m - 1 points and two parameters, so it has m - 3 degrees of
    // freedom; 4 kept points give 1. The quantile is the same for every j, so it is computed once.
    const int ddl = static_cast<int>(c.size()) - 3;
    const double t = QuantileStudent(NiveauPredictionHorsLigne, ddl);
    std::vector<double> cj;
    std::vector<double> Aj;
    for (std::size_t j = 0; j < c.size(); ++j) {
      cj.clear();
      Aj.clear();
      for (std::size_t i = 0; i < c.size(); ++i) {
        if (i == j) continue;
        cj.push_back(c[i]);
        Aj.push_back(A[i]);
      }
      const auto autres = MoindresCarres(cj, Aj);
      if (!autres) continue; // the others share one concentration: no line to be off
      const double distance = std::fabs(A[j] - (autres->pente * c[j] + autres->ordonnee));
      const double ecartC = c[j] - autres->moyenneX;
      // This is the prediction half-width for a new reading at c[j]: t·s·sqrt(1 + 1/n + (c - mean
      // c)²/Sxx). It widens for a point far from the others' mean.
      const double demiLargeur =
          t * autres->ecartResidus *
          std::sqrt(1 + 1 / static_cast<double>(autres->n) + ecartC * ecartC / autres->Sxx);
      // A point is flagged only when it is beyond both the statistical interval and the fixed
      // absorbance margin.
      if (distance > demiLargeur && distance > EcartMiniHorsLigne)
        r.horsLigne.push_back(numeros[j]);
    }
  }
  return r;
}

// The result inverts the line. Example: slope 0.5, intercept 0.01 and A = 0.51 give c = 1.0. A
// Tdroite from MoindresCarres always has n ≥ 3, so the n test only turns away a default one.
TconcentrationDroite ConcentrationDroite(const Tdroite& d, double absorbance) {
  if (!valeurPresente(absorbance) || d.pente == 0 || d.n < PointsMiniAjustement)
    return {ValeurManquante, ValeurManquante};
  const double a = d.pente;
  const double ecart = absorbance - d.moyenneY;
  TconcentrationDroite r;
  r.concentration = (absorbance - d.ordonnee) / a;
  r.incertitude = d.ecartResidus / std::fabs(a) *
                  std::sqrt(1 + 1 / static_cast<double>(d.n) + ecart * ecart / (a * a * d.Sxx));
  return r;
}

// --- Kinetics

namespace {

// The linearised quantity is A for order 0, ln A for order 1 and 1/A for order 2. Orders 1 and 2
// drop A ≤ 0, where these are undefined. points counts what was kept even when the fit fails, so
// the caller can choose its message.
TajustementOrdre ajusteOrdre(TordreCinetique ordre, std::span<const double> t,
                             std::span<const double> A) {
  TajustementOrdre r;
  r.ordre = ordre;
  std::vector<double> x;
  std::vector<double> y;
  for (std::size_t i = 0; i < t.size(); ++i) {
    switch (ordre) {
    case TordreCinetique::oc0:
      y.push_back(A[i]);
      break;
    case TordreCinetique::oc1:
      if (!(A[i] > 0)) continue;
      y.push_back(std::log(A[i]));
      break;
    case TordreCinetique::oc2:
      if (!(A[i] > 0)) continue;
      y.push_back(1 / A[i]);
      break;
    }
    x.push_back(t[i]);
  }
  r.points = static_cast<int>(x.size());
  const auto d = MoindresCarres(x, y);
  // A failed fit leaves fait false and k, a0 and demiVie at 0.
  if (!d) return r;
  r.fait = true;
  r.droite = *d;
  r.r2 = d->r2;
  r.ecartK = d->ecartPente;
  // x is not empty here, because the fit needed at least 3 points.
  r.debut = *std::min_element(x.begin(), x.end());
  r.fin = *std::max_element(x.begin(), x.end());
  const double y0 = d->pente * r.debut + d->ordonnee;
  r.demiVie = ValeurManquante;
  switch (ordre) {
  case TordreCinetique::oc0:
    r.k = -d->pente;
    r.a0 = y0;
    // Order 0 gives A = a0 - k t, which halves at a0/(2k). For example, a0 = 1 and k = 0.01 give
    // 50 s.
    if (r.k > 0 && r.a0 > 0) r.demiVie = r.a0 / (2 * r.k);
    break;
  case TordreCinetique::oc1:
    r.k = -d->pente;
    r.a0 = std::exp(y0);
    // For order 1, the half-life is ln 2 / k and does not depend on a0.
    if (r.k > 0) r.demiVie = std::numbers::ln2 / r.k;
    break;
  case TordreCinetique::oc2:
    // Order 2 fits 1/A = 1/a0 + k t, so k is the slope itself. The half-life is 1/(k a0). a0 is
    // missing when the fitted 1/A at debut is not positive.
    r.k = d->pente;
    r.a0 = y0 > 0 ? 1 / y0 : ValeurManquante;
    if (r.k > 0 && y0 > 0) r.demiVie = 1 / (r.k * r.a0);
    break;
  }
  return r;
}

} // namespace

TanalyseCinetique AnalyseCinetique(std::span<const double> temps,
                                   std::span<const double> absorbances,
                                   std::span<const Trepere> reperes,
                                   std::optional<TordreCinetique> ordre) {
  TanalyseCinetique r;
  // The range comes from the last two markers in list order, put in increasing order.
  if (reperes.size() >= 2) {
    const double a = reperes[reperes.size() - 2].Valeur;
    const double b = reperes[reperes.size() - 1].Valeur;
    r.plage = std::array<double, 2>{std::min(a, b), std::max(a, b)};
  }
  const std::size_t n = std::min(temps.size(), absorbances.size());
  std::vector<double> t;
  std::vector<double> A;
  for (std::size_t i = 0; i < n; ++i) {
    if (!valeurPresente(temps[i]) || !valeurPresente(absorbances[i])) continue;
    // Points outside the range are skipped before the ceiling test, so a ceiling reading outside
    // the range is not listed in horsGamme.
    if (r.plage && (temps[i] < (*r.plage)[0] || temps[i] > (*r.plage)[1])) continue;
    if (HorsGamme(absorbances[i])) {
      r.horsGamme.push_back(static_cast<int>(i) + 1);
      continue;
    }
    t.push_back(temps[i]);
    A.push_back(absorbances[i]);
  }
  // All three orders are always fitted, even when one is imposed, so they can be compared.
  for (const TordreCinetique o : OrdresCinetique)
    r.ordres[static_cast<std::size_t>(numero(o))] = ajusteOrdre(o, t, A);

  if (ordre) {
    r.choisi = *ordre;
  } else {
    // The highest R^2; an order without one (constant values) is never proposed.
    double meilleur = -std::numeric_limits<double>::infinity();
    bool trouve = false;
    for (const TajustementOrdre& a : r.ordres) {
      // When no order has an R², choisi keeps its default, order 0.
      if (!a.fait || a.r2 == ValeurManquante) continue;
      if (!trouve || a.r2 > meilleur) {
        meilleur = a.r2;
        r.choisi = a.ordre;
        trouve = true;
      }
    }
  }
  const TajustementOrdre& choisi = r.resultat();
  // An imposed order whose fit failed still becomes the result; the message then follows that
  // order's point count.
  if (!choisi.fait)
    r.erreur = Texte(choisi.points < PointsMiniAjustement ? MessagePointsInsuffisants
                                                          : MessageAbscissesEgales);
  return r;
}

double AbsorbanceModele(const TajustementOrdre& a, double t) {
  if (!a.fait) return ValeurManquante;
  const double y = a.droite.pente * t + a.droite.ordonnee;
  switch (a.ordre) {
  case TordreCinetique::oc0:
    return y;
  case TordreCinetique::oc1:
    return std::exp(y);
  case TordreCinetique::oc2:
    // For order 2, a fitted 1/A of zero or below has no positive absorbance.
    return y > 0 ? 1 / y : ValeurManquante;
  }
  // This line is reached only by a value outside the three orders.
  return ValeurManquante;
}

// --- Spectra

Tpic PicParabole(std::span<const double> lambdas, std::span<const double> valeurs) {
  Tpic p;
  const std::size_t n = std::min(lambdas.size(), valeurs.size());
  bool trouve = false;
  // The comparison is strict, so a tie keeps the first highest point. p.indice serves as the
  // running index of the maximum.
  for (std::size_t i = 0; i < n; ++i) {
    if (!valeurPresente(valeurs[i]) || !valeurPresente(lambdas[i])) continue;
    if (!trouve || valeurs[i] > valeurs[p.indice]) {
      p.indice = i;
      trouve = true;
    }
  }
  if (!trouve) {
    p.erreur = Texte(TMessage::PicSpectreVide);
    return p;
  }
  const std::size_t i = p.indice;
  p.lambdaMax = lambdas[i];
  p.aMax = valeurs[i];
  // At either end there is no neighbour on one side: the raw point is returned with affine false.
  if (i == 0 || i + 1 >= n) return p;
  // These are offsets from the top point. With increasing lambdas, x0 < 0 < x2.
  const double x0 = lambdas[i - 1] - lambdas[i];
  const double x2 = lambdas[i + 1] - lambdas[i];
  // x0 == x2 would make the denominator of a zero, and a zero offset would divide by zero.
  if (!valeurPresente(valeurs[i - 1]) || !valeurPresente(valeurs[i + 1]) ||
      !valeurPresente(lambdas[i - 1]) || !valeurPresente(lambdas[i + 1]) || x0 == x2 || x0 == 0 ||
      x2 == 0)
    return p;
  // y = y1 + b u + a u^2 through the three points, u = lambda - lambda_i.
  const double d0 = valeurs[i - 1] - valeurs[i];
  const double d2 = valeurs[i + 1] - valeurs[i];
  // From d0 = b x0 + a x0² and d2 = b x2 + a x2², d0/x0 - d2/x2 = a(x0 - x2). Example: offsets -1
  // and 1 with values 0.8, 1.0, 0.9 give a = -0.15 and b = 0.05.
  const double a = (d0 / x0 - d2 / x2) / (x0 - x2);
  const double b = d0 / x0 - a * x0;
  if (!(a < 0)) return p; // a flat top: no vertex to refine to
  const double u = -b / (2 * a);
  // The vertex of a concave parabola through a highest point lies between its
  // neighbours; outside them the lambdas are not in order.
  if (u < std::min(x0, x2) || u > std::max(x0, x2)) return p;
  // The vertex is at u = -b/(2a) with value y1 - b²/(4a). The example above gives u ≈ 0.167 and a
  // maximum of about 1.0042.
  p.lambdaMax = lambdas[i] + u;
  p.aMax = valeurs[i] - b * b / (4 * a);
  p.affine = true;
  return p;
}

} // namespace vilmaro
