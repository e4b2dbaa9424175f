#pragma once

#include <cstdint>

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
};

// maintenant: ms of the same clock as the references' instants.
Tsante EvalueSante(const Tspectro& s, std::uint64_t maintenant);

} // namespace vilmaro
