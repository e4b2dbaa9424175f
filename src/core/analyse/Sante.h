// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace vilmaro {

class Tspectro;

// Whether the last measurement can be trusted, cheap enough for every refresh.
struct Tsante {
  // A raw count of the last measurement inside its useful window (400..800 nm, or
  // the 7 points of a Beer reading) reached the saturation level of the automatic
  // exposure.
  bool saturation = false;
  // Points of the last spectrum whose absorbance is missing for too little light
  // (1 for a Beer reading).
  int lumiereFaible = 0;
  // Seconds since the blank and the dark were taken; ValeurManquante before.
  double blancAge = 0;
  double noirAge = 0;
  // Relative change (%) of the last blank's light (its sum per unit of exposure)
  // from the previous one's; ValeurManquante without two blanks to compare.
  double deriveLampe = 0;
  // The last spectrum is a source's light (emission): saturation says the source is
  // too bright even at the shortest exposure, too little light that its highest point
  // stays below LumiereEmissionMini; the blank is no reference of it.
  bool emission = false;
};

// maintenant: ms of the same clock as the references' instants.
Tsante EvalueSante(const Tspectro& s, std::uint64_t maintenant);

// A blank or dark older than this is worth taking again: over a lesson the lamp and
// the detector warm up and drift, and after half an hour that drift is of the order
// of the fits' residuals (a few thousandths of absorbance).
inline constexpr double AgeMaxiReference = 30 * 60; // s
// A change of the blank's light from the previous blank's above this is told: 1 % of
// light is 0.004 of absorbance, twice the readings' noise.
inline constexpr double SeuilDeriveLampe = 1.0; // %

// The health strip's text: what is wrong and what to do, in French, the states joined
// by " · " ("Saturation : refaire la référence", "Trop peu de lumière : vérifier la
// cuve", "Référence ancienne de 35 min : la refaire", "Lampe : dérive de 2,4 % depuis
// le dernier blanc"); empty when all is well.
std::string TexteSante(const Tsante& sante);

} // namespace vilmaro
