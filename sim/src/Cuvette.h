// SPDX-License-Identifier: GPL-3.0-or-later
// What sits in the spectrometer's cuvette holder, and how much light it lets through.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace pylexsim {

using Clock = std::chrono::steady_clock;

enum class Content {
  Empty,
  Solvent,
  BlackSlide,
  GreenFilter,
  Solution,
  Mixture,
  Reaction,
  Reaction2
};
enum class Dye { Blue, Red };

// Molar absorption of a dye, in L per mmol per cm (the cuvette is 1 cm).
double dyeAbsorptivity(Dye dye, double lambdaNm);

// Molar absorption of the product of the two-species reaction (a yellow band at 450 nm),
// in L per mmol per cm.
double productAbsorptivity(double lambdaNm);

// Absorbance really seen for a Beer-Lambert absorbance a: a itself up to 2, above that it
// bends towards 3 (stray light), with a continuous slope at 2.
double effectiveAbsorbance(double a);

// Transmittance of the green filter: a passband centred on 534 nm, or shifted by shiftNm
// (a filter whose stated wavelength is wrong).
double greenFilterTransmittance(double lambdaNm, double shiftNm = 0.0);

std::optional<Dye> parseDye(std::string_view text);
const char* dyeName(Dye dye);

class Cuvette {
public:
  void setEmpty() { content_ = Content::Empty; }
  void setSolvent() { content_ = Content::Solvent; }
  void setBlackSlide() { content_ = Content::BlackSlide; }
  void setGreenFilter(double shiftNm = 0.0) {
    content_ = Content::GreenFilter;
    greenShift_ = shiftNm;
  }
  void setSolution(Dye dye, double mmolPerL);
  // Both dyes at once: their absorbances add.
  void setMixture(double blueMmolPerL, double redMmolPerL);
  // c(t) = c0 exp(-k (t - start)), k in 1/s.
  void setReaction(Dye dye, double c0, double ratePerSecond, Clock::time_point start);
  // A -> B, first order: the blue dye A fades, c_A = c0 exp(-k t), while the product B,
  // yellow, appears, c_B = c0 - c_A.
  void setReaction2(double c0, double ratePerSecond, Clock::time_point start);

  Content content() const { return content_; }
  Dye dye() const { return dye_; }
  double concentrationAt(Clock::time_point t) const;
  double transmittance(double lambdaNm, Clock::time_point t) const;
  std::string describe(Clock::time_point t) const;

private:
  Content content_ = Content::Solvent;
  Dye dye_ = Dye::Blue;
  double concentration_ = 0.0;
  double redConcentration_ = 0.0; // the red dye of a mixture
  double rate_ = 0.0;
  double greenShift_ = 0.0;
  Clock::time_point start_{};
};

} // namespace pylexsim
