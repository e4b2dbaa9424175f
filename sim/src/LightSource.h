// SPDX-License-Identifier: GPL-3.0-or-later
// The light that enters the spectrometer: its own lamp through the cuvette, or a lamp held
// before the slit (a discharge lamp's lines, a white LED, a filament).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pylexsim {

enum class LightSource {
  OwnLamp, // the spectrometer's lamp through the cuvette
  Mercury,
  Sodium,
  Hydrogen,
  Helium,
  Neon,
  WhiteLed,
  Incandescent,
};

// One emission line of the reference table (data/raies.tsv): element, wavelength in air,
// strength relative to the lamp's strongest line.
struct EmissionLine {
  std::string element;
  double lambdaNm = 0;
  double strength = 0;
};

// The table, read once from the data file compiled in.
const std::vector<EmissionLine>& emissionLines();

std::optional<LightSource> parseLightSource(std::string_view text);
const char* lightSourceName(LightSource source);
// The element whose lines a discharge lamp shows ("Hg"...); empty for the others.
std::string_view lampElement(LightSource source);

// Full width at half maximum of a line as this small CCD spectrometer shows it (its slit and
// its pixels), in nm.
inline constexpr double lineWidthNm = 1.8;

// Spectral intensity of a source held before the slit, at most about 0.8 (1 is the
// spectrometer's own lamp at its brightest through a clear cuvette).
double sourceEmission(LightSource source, double lambdaNm);

} // namespace pylexsim
