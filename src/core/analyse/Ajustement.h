// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "langue/Messages.h"
#include "modele/Repere.h"

namespace vilmaro {

// The analyses of a run, as pure functions over its recorded values: the least-squares
// line, the Beer-Lambert calibration, the three kinetics linearisations and the
// absorption maximum of a spectrum. Each gives a plain result that the window and the
// CLI show as they like; an analysis that lacks data says why in French (erreur) and
// gives nothing else.

// A calibration point takes part in the fits only above both thresholds.
inline constexpr double SeuilConcentrationBeer = 1e-9;
inline constexpr double SeuilAbsorbanceBeer = 0.001;
// Fewest points for a line with a residual deviation.
inline constexpr int PointsMiniAjustement = 3;
// Fewest kept points for the leave-one-out test of the calibration.
inline constexpr int PointsMiniHorsLigne = 4;
// A point is off the line of the others beyond their 99 % prediction interval (the
// two-sided level's upper quantile of Student's t) and beyond this absorbance: ten
// times the readings' noise, so that a clean standard is never flagged.
inline constexpr double NiveauPredictionHorsLigne = 0.995;
inline constexpr double EcartMiniHorsLigne = 0.02;

inline constexpr TMessage MessagePointsInsuffisants = TMessage::AjustementPointsInsuffisants;
inline constexpr TMessage MessageAbscissesEgales = TMessage::AjustementAbscissesEgales;

// A reading held at the Beer reading's ceiling is no measurement: it only says
// "at least this much".
bool HorsGamme(double absorbance);

// Ordinary least squares y = pente * x + ordonnee.
struct Tdroite {
  int n = 0;
  double pente = 0;
  double ordonnee = 0;
  // 1 - SSE / SST; missing (ValeurManquante) when every y is the same (to rounding).
  double r2 = 0;
  double ecartPente = 0;    // standard error of the slope
  double ecartOrdonnee = 0; // standard error of the intercept
  double ecartResidus = 0;  // residual standard deviation, sqrt(SSE / (n - 2))
  double moyenneX = 0;
  double moyenneY = 0;
  double Sxx = 0; // sum of (x - mean x)^2
};

// The line through the pairs (x[i], y[i]); nullopt with fewer than 3 pairs or when
// every x is the same.
std::optional<Tdroite> MoindresCarres(std::span<const double> x, std::span<const double> y);

// --- Beer-Lambert ("Clavier")

enum class TetatPointBeer {
  epRetenu,    // kept by the fits
  epHorsGamme, // held at the ceiling: drawn, flagged, kept out
  epIgnore     // missing or below a threshold (a zero concentration, the blank)
};

TetatPointBeer EtatPointBeer(double concentration, double absorbance);

struct TanalyseBeer {
  std::string erreur;                // empty when the fit was made
  std::vector<TetatPointBeer> etats; // per recorded point
  // The line through the origin: sum of absorbances over sum of concentrations of
  // the kept points, and its R^2 = 1 - sum (A - pente c)^2 / sum (A - mean A)^2
  // (missing when every A is the same).
  double penteOrigine = 0;
  double r2Origine = 0;
  Tdroite droite;
  // Point numbers from 1, in order: the kept points off the line of the others
  // (from PointsMiniHorsLigne kept points on).
  std::vector<int> horsLigne;
  std::vector<int> horsGamme;
};

// The calibration over the recorded points (concentrations, absorbances); from 3
// kept points on.
TanalyseBeer AnalyseBeer(std::span<const double> concentrations,
                         std::span<const double> absorbances);

struct TconcentrationDroite {
  double concentration = 0;
  double incertitude = 0; // standard uncertainty
};

// The concentration of an absorbance by the least-squares line, with
// u = (s/|a|) sqrt(1 + 1/n + (A - mean A)^2 / (a^2 Sxx)); missing values with a
// missing absorbance or a zero slope.
TconcentrationDroite ConcentrationDroite(const Tdroite& d, double absorbance);

// --- Kinetics ("Cinétique")

enum class TordreCinetique { oc0 = 0, oc1 = 1, oc2 = 2 };
inline constexpr std::array<TordreCinetique, 3> OrdresCinetique{
    TordreCinetique::oc0, TordreCinetique::oc1, TordreCinetique::oc2};

inline int numero(TordreCinetique o) {
  return static_cast<int>(o);
}

struct TajustementOrdre {
  TordreCinetique ordre = TordreCinetique::oc0;
  bool fait = false; // at least 3 usable points and distinct times
  int points = 0;    // usable points (A > 0 for orders 1 and 2)
  // Order 0: absorbance/s; 1: 1/s; 2: 1/(absorbance s).
  double k = 0;
  double ecartK = 0;
  // Missing when k <= 0 or the fitted start value makes no sense.
  double demiVie = 0;
  double r2 = 0;
  double debut = 0; // first and last time used
  double fin = 0;
  double a0 = 0; // fitted absorbance at debut
  // The line of the linearised quantity (A, ln A or 1/A) against t.
  Tdroite droite;
};

struct TanalyseCinetique {
  std::string erreur;
  std::array<TajustementOrdre, 3> ordres{};
  TordreCinetique choisi = TordreCinetique::oc0;
  // The range the markers set, when two are placed.
  std::optional<std::array<double, 2>> plage;
  std::vector<int> horsGamme; // point numbers from 1
  const TajustementOrdre& resultat() const { return ordres[static_cast<std::size_t>(choisi)]; }
};

// The three linearisations over the points (t, A) between the last two markers (all
// points with fewer than two); the order given, else the one of highest R^2.
TanalyseCinetique AnalyseCinetique(std::span<const double> temps,
                                   std::span<const double> absorbances,
                                   std::span<const Trepere> reperes,
                                   std::optional<TordreCinetique> ordre = std::nullopt);

// The fitted absorbance of an order at time t, for drawing; missing where the model
// has none.
double AbsorbanceModele(const TajustementOrdre& a, double t);

// --- Spectra

struct Tpic {
  std::string erreur;
  double lambdaMax = 0;
  double aMax = 0;
  std::size_t indice = 0; // of the highest point
  bool affine = false;    // refined by the parabola
};

// The highest value of a spectrum (missing values skipped), refined by the parabola
// through it and its two neighbours unless it is an end or a neighbour is missing.
Tpic PicParabole(std::span<const double> lambdas, std::span<const double> valeurs);

// One stored spectrum of a series: its time or typed value and its maximum.
struct TpicSerie {
  double abscisse = 0;
  Tpic pic;
};

} // namespace vilmaro
