// SPDX-License-Identifier: GPL-3.0-or-later
#include "LightSource.h"

#include <cmath>
#include <sstream>

extern const char kTexteRaiesSim[];

namespace pylexsim {

namespace {

double gauss(double x, double centre, double sigma) {
  const double u = (x - centre) / sigma;
  return std::exp(-0.5 * u * u);
}

// The brightest point of an outside source, so that a reading at the blank's exposure
// keeps its peak below saturation.
constexpr double kPeak = 0.8;

struct Named {
  LightSource source;
  const char* name;
  const char* element;
};
constexpr Named kNames[] = {
    {LightSource::OwnLamp, "lampe", ""},        {LightSource::Mercury, "mercure", "Hg"},
    {LightSource::Sodium, "sodium", "Na"},      {LightSource::Hydrogen, "hydrogene", "H"},
    {LightSource::Helium, "helium", "He"},      {LightSource::Neon, "neon", "Ne"},
    {LightSource::WhiteLed, "led-blanche", ""}, {LightSource::Incandescent, "incandescente", ""},
};

// Planck's law at temperature t (K), relative to its value at 800 nm.
double planck(double lambdaNm, double t) {
  constexpr double c2 = 1.4388e7; // h c / k in nm K
  auto b = [&](double l) { return 1.0 / (std::pow(l, 5) * (std::exp(c2 / (l * t)) - 1.0)); };
  return b(lambdaNm) / b(800.0);
}

} // namespace

const std::vector<EmissionLine>& emissionLines() {
  static const std::vector<EmissionLine> lines = [] {
    std::vector<EmissionLine> out;
    std::istringstream in(kTexteRaiesSim);
    for (std::string row; std::getline(in, row);) {
      if (row.empty() || row[0] == '#') continue;
      std::istringstream fields(row);
      EmissionLine l;
      if (fields >> l.element >> l.lambdaNm >> l.strength) out.push_back(l);
    }
    return out;
  }();
  return lines;
}

std::optional<LightSource> parseLightSource(std::string_view text) {
  for (const Named& n : kNames)
    if (text == n.name) return n.source;
  if (text == "hydrogène") return LightSource::Hydrogen;
  if (text == "hélium") return LightSource::Helium;
  if (text == "néon") return LightSource::Neon;
  return std::nullopt;
}

const char* lightSourceName(LightSource source) {
  for (const Named& n : kNames)
    if (n.source == source) return n.name;
  return "?";
}

std::string_view lampElement(LightSource source) {
  for (const Named& n : kNames)
    if (n.source == source) return n.element;
  return {};
}

double sourceEmission(LightSource source, double lambdaNm) {
  switch (source) {
  case LightSource::OwnLamp:
    return 0.0;
  case LightSource::WhiteLed: // the blue die and the broad yellow of its phosphor
    return kPeak * (gauss(lambdaNm, 450.0, 10.0) + 0.55 * gauss(lambdaNm, 560.0, 45.0));
  case LightSource::Incandescent: // a filament near 2800 K, rising towards the red
    return kPeak * planck(lambdaNm, 2800.0);
  default:
    break;
  }
  const std::string_view element = lampElement(source);
  const double sigma = lineWidthNm / (2.0 * std::sqrt(2.0 * std::log(2.0)));
  double sum = 0.0;
  for (const EmissionLine& l : emissionLines())
    if (l.element == element) sum += l.strength * gauss(lambdaNm, l.lambdaNm, sigma);
  return kPeak * sum;
}

} // namespace pylexsim
