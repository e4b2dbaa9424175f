// SPDX-License-Identifier: GPL-3.0-or-later
#include "Cuvette.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pylexsim {

namespace {

double gauss(double x, double centre, double sigma) {
  const double u = (x - centre) / sigma;
  return std::exp(-0.5 * u * u);
}

} // namespace

// Each dye is a sum of unnormalised Gaussian bands times a peak scale. For example, blue at 610 nm
// gives 50 × (1 + 0.25 × 0.076) ≈ 50.9 L per mmol per cm, because the 560 nm shoulder still adds a
// little 50 nm away.
double dyeAbsorptivity(Dye dye, double lambdaNm) {
  switch (dye) {
  case Dye::Blue: // band at 610 nm with a shoulder at 560 nm, like a food blue
    return 50.0 * (gauss(lambdaNm, 610.0, 30.0) + 0.25 * gauss(lambdaNm, 560.0, 22.0));
  case Dye::Red: // red-purple band at 525 nm, like permanganate
    return 2.4 * gauss(lambdaNm, 525.0, 35.0);
  }
  // Reached only when dye holds a value outside the two enumerators.
  return 0.0;
}

double productAbsorptivity(double lambdaNm) {
  return 40.0 * gauss(lambdaNm, 450.0, 28.0);
}

// At a = 3 the excess is 1, so 2 + 1/2 = 2.5 is returned. The result never reaches 3, and its
// slope at 2 is 1, which matches the straight part.
double effectiveAbsorbance(double a) {
  if (a <= 2.0) return a;
  const double excess = a - 2.0;
  return 2.0 + excess / (1.0 + excess);
}

// The 0.02 floor is what leaks far from the band. The peak is 0.60 at 534 + shiftNm.
double greenFilterTransmittance(double lambdaNm, double shiftNm) {
  return 0.02 + 0.58 * gauss(lambdaNm, 534.0 + shiftNm, 12.0);
}

std::optional<Dye> parseDye(std::string_view text) {
  if (text == "bleu" || text == "blue") return Dye::Blue;
  if (text == "rouge" || text == "red" || text == "violet") return Dye::Red;
  return std::nullopt;
}

const char* dyeName(Dye dye) {
  return dye == Dye::Blue ? "bleu" : "rouge";
}

void Cuvette::setSolution(Dye dye, double mmolPerL) {
  content_ = Content::Solution;
  dye_ = dye;
  concentration_ = mmolPerL;
  rate_ = 0.0;
}

// The blue concentration reuses concentration_, and dye_ is left unchanged. transmittance ignores
// dye_ for a Mixture, and concentrationAt returns 0 for it.
void Cuvette::setMixture(double blueMmolPerL, double redMmolPerL) {
  content_ = Content::Mixture;
  concentration_ = blueMmolPerL;
  redConcentration_ = redMmolPerL;
  rate_ = 0.0;
}

void Cuvette::setReaction(Dye dye, double c0, double ratePerSecond, Clock::time_point start) {
  content_ = Content::Reaction;
  dye_ = dye;
  concentration_ = c0;
  rate_ = ratePerSecond;
  start_ = start;
}

void Cuvette::setReaction2(double c0, double ratePerSecond, Clock::time_point start) {
  content_ = Content::Reaction2;
  dye_ = Dye::Blue;
  concentration_ = c0;
  rate_ = ratePerSecond;
  start_ = start;
}

// Times before start_ are clamped to 0 s, so a reaction reads c0 until it begins. For example, c0
// = 0.02 and k = 0.01 /s at 100 s give 0.02 × e⁻¹ ≈ 0.00736.
double Cuvette::concentrationAt(Clock::time_point t) const {
  switch (content_) {
  case Content::Solution:
    return concentration_;
  case Content::Reaction:
  case Content::Reaction2: {
    const double seconds = std::chrono::duration<double>(t - start_).count();
    return concentration_ * std::exp(-rate_ * std::max(0.0, seconds));
  }
  default:
    return 0.0;
  }
}

// This is Beer-Lambert over a 1 cm path, T = 10^-A, with A bent above 2 by effectiveAbsorbance.
// For example, blue at 0.02 mmol/L at 610 nm gives A ≈ 1.02 and T ≈ 0.096.
double Cuvette::transmittance(double lambdaNm, Clock::time_point t) const {
  switch (content_) {
  case Content::Empty:
  case Content::Solvent:
    return 1.0;
  case Content::BlackSlide:
    return 0.0;
  case Content::GreenFilter:
    return greenFilterTransmittance(lambdaNm, greenShift_);
  case Content::Mixture:
    return std::pow(10.0,
                    -effectiveAbsorbance(dyeAbsorptivity(Dye::Blue, lambdaNm) * concentration_ +
                                         dyeAbsorptivity(Dye::Red, lambdaNm) * redConcentration_));
  case Content::Solution:
  case Content::Reaction:
    return std::pow(10.0,
                    -effectiveAbsorbance(dyeAbsorptivity(dye_, lambdaNm) * concentrationAt(t)));
  case Content::Reaction2: {
    // The blue reactant's share; b is the product formed from it, so a + b stays at c0.
    const double a = concentrationAt(t);
    const double b = concentration_ - a;
    return std::pow(10.0, -effectiveAbsorbance(dyeAbsorptivity(Dye::Blue, lambdaNm) * a +
                                               productAbsorptivity(lambdaNm) * b));
  }
  }
  // Reached only for a content value outside the enumerators.
  return 1.0;
}

std::string Cuvette::describe(Clock::time_point t) const {
  // snprintf truncates anything past 159 characters rather than overflowing.
  char text[160];
  switch (content_) {
  case Content::Empty:
    return "vide";
  case Content::Solvent:
    return "solvant";
  case Content::BlackSlide:
    return "noir";
  case Content::GreenFilter:
    // An exact zero shift prints the bare name, so the line reads back like a plain filter.
    if (greenShift_ == 0.0) return "vert";
    std::snprintf(text, sizeof text, "vert %+g", greenShift_);
    return text;
  case Content::Solution:
    std::snprintf(text, sizeof text, "solution %s %g", dyeName(dye_), concentration_);
    return text;
  case Content::Mixture:
    std::snprintf(text, sizeof text, "solution melange %g %g", concentration_, redConcentration_);
    return text;
  case Content::Reaction:
    std::snprintf(text, sizeof text, "reaction %s %g %g (c=%.6g)", dyeName(dye_), concentration_,
                  rate_, concentrationAt(t));
    return text;
  case Content::Reaction2:
    std::snprintf(text, sizeof text, "reaction2 %g %g (cA=%.6g, cB=%.6g)", concentration_, rate_,
                  concentrationAt(t), concentration_ - concentrationAt(t));
    return text;
  }
  return "?";
}

} // namespace pylexsim
