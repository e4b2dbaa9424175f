// SPDX-License-Identifier: GPL-3.0-or-later
// Exposure control: the steps that move the exposure after each blank reading until
// the blank is bright but not saturated, and the same for the Beer blank.
#include <algorithm>
#include <cstdint>

#include "capteur/ModeleCapteur.h"

namespace vilmaro {

namespace {

struct ExamenBlanc {
  std::int64_t maxi = 0; // largest value before the first too-low one
  bool tropBas = false;  // a value below the low limit was found
};

// Scans the blank in order and stops at the first value below bas: a dark point means
// the CCD is overexposed or the lamp is off, whatever follows.
ExamenBlanc examineBlanc(const RangeeSpectre& blanc, std::int64_t bas) {
  ExamenBlanc e;
  for (int j = 0; j < NbrePointsLus; ++j) {
    if (blanc[j] < bas) {
      e.tropBas = true;
      break;
    }
    e.maxi = std::max<std::int64_t>(e.maxi, blanc[j]);
  }
  return e;
}

// The blank row examined against its low limit: three quarters of the dark level
// once the dark is taken, else 16.
ExamenBlanc examineBlanc(const Tspectro& s) {
  const std::int64_t bas = s.getNoirFait() ? (3 * std::int64_t{s.zeroSpectro}) / 4 : 16;
  return examineBlanc(s.rangee(TcodeSpectre::csBlanc), bas);
}

} // namespace

void Tspectro::etapeBlancAmbulant() {
  const RangeeSpectre& blanc = rangee(TcodeSpectre::csBlanc);
  const std::int64_t z = zeroSpectro;
  const std::int64_t bas = getNoirFait() ? z / 2 : 16;
  const std::int64_t maxi = *std::max_element(blanc.begin(), blanc.begin() + NbrePointsLus);
  const auto k = std::count_if(blanc.begin(), blanc.begin() + NbrePointsLus,
                               [bas](std::int32_t v) { return v < bas; });
  blancFait = (k == 0);
  if (maxi > 966 || k > 0) {
    setPose(Fpose - 1);
    if (k > 0) setPose(Fpose - static_cast<int>(k / 32));
    blancFait = false;
  }
  // May follow the step above on the same reading.
  if (maxi < 932 && Fpose < 40) {
    setPose(maxi - z < 100 ? 2 * Fpose : Fpose + 1);
    blancFait = false;
  }
}

void Tspectro::etapeBlancProgressive() {
  const ExamenBlanc e = examineBlanc(*this);
  const int p = Fpose;
  if (e.maxi > saturation(Fpylex) || e.tropBas) {
    blancFait = false;
    setPose(e.tropBas ? p / 2 : p - 1);
  } else if (e.maxi < MinMax(p, p + 1)) {
    setPose(p + 1);
    blancFait = false;
  }
}

void Tspectro::debutDichotomie() {
  // The probe at 50 lies above the interval, so the first step goes to 28 or 45.
  minBlancDicho = 6;
  maxBlancDicho = 40;
  setPose(50);
  blancFait = false;
}

void Tspectro::etapeDichotomie() {
  const ExamenBlanc e = examineBlanc(*this);
  const int p = Fpose;
  if (e.maxi > saturation(Fpylex) || e.tropBas) {
    maxBlancDicho = p;
    setPose((p + minBlancDicho) / 2);
    blancFait = maxBlancDicho == minBlancDicho || maxBlancDicho == Fpose;
  } else if (e.maxi < MinMax(p, (maxBlancDicho + minBlancDicho) / 2)) {
    minBlancDicho = p;
    setPose((maxBlancDicho + p) / 2);
    blancFait = minBlancDicho == maxBlancDicho || minBlancDicho == Fpose;
  }
}

void Tspectro::etapeBlancZVT() {
  RangeeSpectre& blanc = rangee(TcodeSpectre::csBlanc);
  std::int64_t maxi = 0;
  for (int j = debutSpectreZVT; j <= finSpectreZVT; ++j) {
    if (blanc[j] < zeroSpectro) blanc[j] = 0;
    maxi = std::max<std::int64_t>(maxi, blanc[j]);
  }
  // Bisection between minBlancZVT and maxBlancZVT (4 and 256 from debutBlanc), so the
  // exposure stays within 4..255 without the setter.
  const int p = Fpose;
  if (maxi > 235) {
    maxBlancZVT = p;
    Fpose = (p + minBlancZVT) / 2;
    blancFait = maxBlancZVT == minBlancZVT;
  }
  if (maxi < 215) {
    minBlancZVT = p;
    Fpose = (p + maxBlancZVT) / 2;
    blancFait = maxBlancZVT == minBlancZVT;
  }
  if (blancFait) raffineZoneZVT();
}

void Tspectro::etapeBlancBeer() {
  const std::int32_t v = rangee(TcodeSpectre::csBrut)[FindiceBeer];
  blancBeer = v;
  const int pb = FposeBeer;
  switch (profil().reglageBlanc) {
  case TreglageBlanc::ambulant:
    if (v > 950) {
      setPoseBeer(pb - 1);
      blancBeerFait = false;
    }
    if (v < 750 && FposeBeer < 98) {
      setPoseBeer(FposeBeer + 1);
      blancBeerFait = false;
    }
    break;
  case TreglageBlanc::uneFois: {
    // A 16-bit exposure: low byte in FposeBeer, high byte in FnbrePoseBeer.
    std::int64_t E = FposeBeer + 256 * std::int64_t{FnbrePoseBeer};
    const std::int64_t avant = E;
    if (v > 235) {
      blancBeerFait = false;
      E /= 2;
    } else if (v < 215) {
      E = std::min<std::int64_t>(E + 2, 0xFFFF);
      blancBeerFait = false;
    }
    if (E != avant) {
      FposeBeer = static_cast<int>(E % 256);
      FnbrePoseBeer = static_cast<int>(E / 256);
    }
    break;
  }
  case TreglageBlanc::progressif:
    if (v > saturation(Fpylex) || v < 0) {
      blancBeerFait = false;
      setPoseBeer(pb - 1);
    } else if (v < MinMax(pb, pb + 1) && pb < 98) {
      setPoseBeer(pb + 1);
      blancBeerFait = false;
    }
    break;
  }
}

} // namespace vilmaro
