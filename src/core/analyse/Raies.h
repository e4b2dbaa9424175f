// SPDX-License-Identifier: GPL-3.0-or-later
// The lines of an emission spectrum and the elements they name, and a wavelength scale
// fitted on a mercury lamp's lines.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vilmaro {

// One reference line: its element's symbol, its wavelength in air (nm) and its strength
// relative to the strongest line of a lamp of that element.
struct TraieReference {
  std::string element;
  double lambda = 0;
  double intensite = 0;
};

// The reference table, from the data file compiled into the program (data/raies.tsv).
const std::vector<TraieReference>& RaiesReference();
// A table's text: one line "element<TAB>lambda<TAB>strength", "#" starts a comment.
std::vector<TraieReference> LitRaiesReference(std::string_view texte);

// A reference line is matched to a found line this close (nm).
inline constexpr double EcartRaieMaxi = 3.0;
// A local maximum lower than this part of the highest is no line.
inline constexpr double FractionRaieMini = 0.05;
// A line this part of the highest or more is a strong one: it names the element.
inline constexpr double FractionRaieForte = 0.2;
// A maximum wider than this at half its height (nm) is a band (an LED's, a filament's), no
// atomic line: it names nothing.
inline constexpr double LargeurRaieMaxi = 8.0;

struct TraieTrouvee {
  std::size_t indice = 0; // the spectrum's point of the local maximum
  double position = 0;    // that point refined by the parabola (a fraction of a point)
  double lambda = 0;      // its wavelength refined by the parabola (nm)
  double intensite = 0;   // the parabola's top
  double largeur = 0;     // full width at half its height (nm), through the points
  // The nearest reference line within EcartRaieMaxi; none when none is that near, or for a
  // band wider than LargeurRaieMaxi.
  std::optional<TraieReference> reference;
};

struct Traies {
  std::vector<TraieTrouvee> raies; // by wavelength
  std::string element; // the element that explains most of the strong lines; empty: none
};

// Every local maximum of the spectrum above FractionRaieMini of its highest point that
// stands out of the noise, refined by the parabola through it and its neighbours, and the
// reference line nearest to each. Missing values are skipped.
Traies TrouveRaies(std::span<const double> lambdas, std::span<const double> intensites,
                   std::span<const TraieReference> references);
Traies TrouveRaies(std::span<const double> lambdas, std::span<const double> intensites);

// --- the scale of a mercury lamp

// The lines the scale is fitted on (nm, air); the yellow pair reads as one line at
// LambdaJauneHg when the spectrometer does not separate it.
inline constexpr double LambdasEtalonHg[] = {404.66, 435.83, 546.07};
inline constexpr double JauneHgBas = 576.96;
inline constexpr double JauneHgHaut = 579.07;
inline constexpr double LambdaJauneHg = 578.0;
// A scale is refused when a line lies farther than this from it (nm).
inline constexpr double ResiduEtalonMaxi = 1.5;

struct TraieEtalon {
  double position = 0;        // the point (refined) where the line was found
  double lambdaMesure = 0;    // its wavelength on the scale in use
  double lambdaReference = 0; // the mercury line it is
};

struct TetalonnageLampe {
  std::string erreur;               // why no scale; empty when fitted
  std::vector<TraieEtalon> raies;   // the lines found, by wavelength
  std::vector<double> coefficients; // a, b (, c): lambda = a + b i (+ c i^2)
  double residuMax = 0;             // the largest distance of a line to the scale (nm)
};

// The mercury lines among the found lines and the scale fitted on them: a + b i with three
// lines, a + b i + c i^2 with four or more. The scale in use may be off by several nm:
// the lines are found from the strongest, 546.07 nm, within 15 nm of where it should be.
TetalonnageLampe EtalonneLampe(const Traies& raies);

// The wavelength at a point of a scale a + b i (+ c i^2).
double LambdaEchelle(std::span<const double> coefficients, double position);

} // namespace vilmaro
