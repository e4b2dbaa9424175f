// SPDX-License-Identifier: GPL-3.0-or-later
// The colour of the light through the cuvette, from its absorbance spectrum: what a
// pupil sees of the solution under daylight (illuminant D65, CIE 1931 2° observer, sRGB).
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>

#include "analyse/Ajustement.h"

namespace vilmaro {

struct TcieXYZ {
  double X = 0;
  double Y = 0;
  double Z = 0;
};

struct TcouleurSpectre {
  std::string erreur; // no colour, and why
  TcieXYZ XYZ;        // the illuminant itself (T = 1 everywhere) has Y = 100
  double x = 0;       // chromaticity
  double y = 0;
  std::array<int, 3> rgb{}; // sRGB, 0..255
  // Where the line from the white through the colour meets the spectral locus; none for
  // a purple (it meets the purple line: complementaire is then the wavelength the line
  // meets on the other side) or for a white or a grey (within EcartBlanc of the white).
  std::optional<double> lambdaDominante;
  std::optional<double> complementaire;
  // λmax, the colour absorbed, by the program's rule for maxima; pic.erreur when it has
  // none. The absorbed band: around it, where A stays above half of A(λmax).
  Tpic pic;
  double bandeMin = 0;
  double bandeMax = 0;
};

// A chromaticity this close to the white's has no dominant wavelength.
inline constexpr double EcartBlanc = 0.002;

// The colour of the spectrum A(λ) given at increasing wavelengths. T = 10^−A at the
// points between 400 and 800 nm, T = 1 outside them; a missing point takes the value
// interpolated between its nearest present neighbours (the nearest one at an end), so
// that the points a dense band leaves too dark still absorb. An error without any
// present point.
TcouleurSpectre CouleurSpectre(std::span<const double> lambdas,
                               std::span<const double> absorbances);

// The illuminant's white, Y = 100, from the same tables.
TcieXYZ BlancD65();

// sRGB of a colour (Y = 100 for white): the standard matrix and transfer curve, each
// channel clipped to 0..255.
std::array<int, 3> SRGB(const TcieXYZ& c);

// The dominant wavelength of chromaticity (x, y) against the D65 white; pourpre tells a
// purple (then the wavelength returned is its complementary one). None for a white.
std::optional<double> LongueurOndeDominante(double x, double y, bool& pourpre);

// The hue (0..360°, red 0, green 120, blue 240) of an sRGB colour, and its saturation
// (0..1) as HSV counts it.
double Teinte(const std::array<int, 3>& rgb);
double Saturation(const std::array<int, 3>& rgb);

// The hue of the monochromatic light of this wavelength (the spectral colour brought
// into sRGB by dropping its negative channels), for the chromatic circle.
double TeinteLambda(double lambda);

} // namespace vilmaro
