// SPDX-License-Identifier: GPL-3.0-or-later
// The three calibration references of the spectrometer: dark, green filter and blank
// (automatic, manual and at the Beer exposure).
#include <algorithm>
#include <cstdint>

#include "capteur/Arrondi.h"
#include "capteur/ModeleCapteur.h"

namespace vilmaro {

double AgeInstant(std::uint64_t instant, std::uint64_t maintenant) {
  // The difference modulo 2^64, read as signed: an instant kept before the clock's start.
  const auto ecart = static_cast<std::int64_t>(maintenant - instant);
  return ecart > 0 ? static_cast<double>(ecart) / 1000 : 0.0;
}

void Tspectro::affecteNoir() {
  const RangeeSpectre& noir = rangee(TcodeSpectre::csNoir);

  if (poseUnique()) {
    // The ZVT dark also finds the useful part of the CCD: the points lit above 90 %
    // of the brightest dark point.
    const std::int64_t m = *std::max_element(noir.begin(), noir.end());
    const std::int64_t c = arrondiPair(0.9 * static_cast<double>(m));
    int debut = 4;
    while (!(noir[debut] > c || debut > 32)) ++debut;
    int fin = 492;
    while (!(noir[fin] > c || fin < 300)) --fin;
    debutSpectreZVT = debut;
    finSpectreZVT = fin;
    std::int64_t plusPetit = 256;
    std::int64_t plusGrand = 0;
    for (int j = debut; j <= fin; ++j) {
      if (noir[j] > c) {
        plusPetit = std::min<std::int64_t>(plusPetit, noir[j]);
        plusGrand = std::max<std::int64_t>(plusGrand, noir[j]);
      }
    }
    zeroSpectro = sature32((plusPetit + plusGrand) / 2);
    return;
  }

  const TzoneNoir& zone = profil().zoneNoir;
  std::int64_t mini = zone.miniDepart;
  std::int64_t maxi = 0;
  std::int64_t somme = 0;
  for (int j = zone.debut; j <= zone.fin; ++j) {
    mini = std::min<std::int64_t>(mini, noir[j]);
    maxi = std::max<std::int64_t>(maxi, noir[j]);
    somme += noir[j];
  }
  zeroSpectro = sature32((mini + maxi) / 2);

  if (couleurSpectro == TcouleurSpectro::csAuto && deltatCCD > 32) {
    // With the older timing the newer CCD gives a dark with deep dips.
    const std::int64_t moyenne = somme / zone.diviseur;
    zeroSpectro = sature32(moyenne);
    const std::int64_t c = arrondiPair(0.94 * static_cast<double>(moyenne));
    for (int j = zone.debutTest; j <= zone.finTest; ++j) {
      if (noir[j] < c) {
        deltatCCD = 32;
        zeroSpectro = 0; // to be taken again at the new timing
        break;
      }
    }
  }
}

namespace {

// Green-filter transmission at point j; false when the blank minus the dark is 0 there.
bool rapportVert(const RangeeSpectre& brut, const RangeeSpectre& blanc, int z, int j, double& r) {
  const double denominateur = static_cast<double>(blanc[j]) - z;
  if (denominateur == 0) return false;
  r = (static_cast<double>(brut[j]) - z) / denominateur;
  return true;
}

} // namespace

void Tspectro::affecteVert() {
  FechelleLampe.reset(); // a new green reference is the scale again
  if (poseUnique()) {
    affecteVertZVT();
    return;
  }
  const RangeeSpectre& brut = rangee(TcodeSpectre::csBrut);
  const RangeeSpectre& blanc = rangee(TcodeSpectre::csBlanc);
  double meilleur = 0;
  for (int j = 100; j <= 350; ++j) {
    double r;
    if (rapportVert(brut, blanc, zeroSpectro, j, r) && r > meilleur) {
      meilleur = r;
      indiceVert = static_cast<indiceSpectre>(j);
    }
  }
}

void Tspectro::affecteVertZVT() {
  const RangeeSpectre& brut = rangee(TcodeSpectre::csBrut);
  const RangeeSpectre& blanc = rangee(TcodeSpectre::csBlanc);
  const int milieu = finSpectreZVT - (finSpectreZVT - debutSpectreZVT) / 2;
  const int s = debutSpectreZVT + 16;
  double meilleur = 0;
  for (int j = s; j <= milieu; ++j) {
    double r;
    if (rapportVert(brut, blanc, zeroSpectro, j, r) && r > meilleur) meilleur = r;
  }
  // The passband's centre: midway between its edges at 98 % of the peak.
  const double seuil = 0.98 * meilleur;
  auto auDessus = [&](int j) {
    double r;
    return rapportVert(brut, blanc, zeroSpectro, j, r) && r > seuil;
  };
  int gauche = s + 1;
  while (gauche <= milieu && !auDessus(gauche)) ++gauche;
  int droite = milieu - 1;
  while (droite >= s && !auDessus(droite)) --droite;
  // An edge that is not found keeps the previous green reference.
  if (gauche > milieu || droite < s) return;
  indiceVert = static_cast<indiceSpectre>((gauche + droite) / 2);
}

void Tspectro::debutBlanc() {
  // The automatic blank chooses the exposure again.
  poseFixe = false;
  suivi.blancEnCours = true;
  compteurBlanc = 0;
  FabandonBlanc = false;
  minBlancDicho = 2;
  maxBlancDicho = 96;
  blancFait = false;
  minBlancZVT = 4;
  maxBlancZVT = 256;
}

void Tspectro::affecteBlanc() {
  // The calibration dialog sets the real extent when it closes.
  setMaxi(0);
  setMini(1);
  ++compteurBlanc;
  blancFait = true;
  switch (profil().reglageBlanc) {
  case TreglageBlanc::ambulant:
    etapeBlancAmbulant();
    break;
  case TreglageBlanc::uneFois:
    etapeBlancZVT();
    break;
  case TreglageBlanc::progressif:
    if (compteurBlanc <= 2)
      etapeBlancProgressive();
    else if (compteurBlanc == 3)
      debutDichotomie();
    else
      etapeDichotomie();
    break;
  }
  if (!poseUnique()) reconnaitGenerationBlanc();
  oublieBlancBeer();
  FabandonBlanc = !blancFait && compteurBlanc > 32;
}

void Tspectro::reconnaitGenerationBlanc() {
  auto aReconnaitre = [this] {
    return couleurSpectro == TcouleurSpectro::csAuto && deltatCCD > 32;
  };
  if (!aReconnaitre()) return;
  const RangeeSpectre& blanc = rangee(TcodeSpectre::csBlanc);
  // The newer CCD read with the older timing shows a sudden fall mid-spectrum ...
  for (int j = 200; j <= 300; ++j) {
    if (blanc[j + 1] < blanc[j] / 2) {
      deltatCCD = 32;
      blancFait = false;
      break;
    }
  }
  if (!aReconnaitre()) return;
  // ... or a red end below the dark level.
  for (int j = 350; j <= 499; ++j) {
    if (blanc[j] < zeroSpectro) {
      deltatCCD = 32;
      blancFait = false;
      break;
    }
  }
}

void Tspectro::raffineZoneZVT() {
  // Each refinement moves both ends inwards by at least one point, but never past 33
  // and 299: repeated blanks must not walk the ends off the CCD.
  const RangeeSpectre& blanc = rangee(TcodeSpectre::csBlanc);
  if (debutSpectreZVT <= 32) ++debutSpectreZVT;
  while (blanc[debutSpectreZVT] <= zeroSpectro && debutSpectreZVT <= 32) ++debutSpectreZVT;
  if (finSpectreZVT >= 300) --finSpectreZVT;
  while (blanc[finSpectreZVT] <= zeroSpectro && finSpectreZVT >= 300) --finSpectreZVT;
}

void Tspectro::noteNoir(std::uint64_t instant) {
  suivi.instantNoir = instant;
}

void Tspectro::noteBlanc(std::uint64_t instant, bool nouveau) {
  TsuiviMesures& r = suivi;
  if (nouveau || r.blancEnCours) {
    // The blank that stood before this one is the one the lamp is compared with;
    // the readings of one blank's search refine it, not each other.
    r.sommeBlancAvant = r.sommeBlanc;
    r.poseBlancAvant = r.poseBlanc;
    r.nbrePoseBlancAvant = r.nbrePoseBlanc;
    r.blancEnCours = false;
  }
  // Every point read, whatever the wavelength scale (the green reference moves it):
  // the unlit cells add nothing.
  const RangeeSpectre& blanc = rangee(TcodeSpectre::csBlanc);
  double somme = 0;
  for (int j = 0; j < NbrePointsLus; ++j)
    somme += std::max(0.0, static_cast<double>(blanc[j]) - zeroSpectro);
  r.instantBlanc = instant;
  r.sommeBlanc = somme;
  r.poseBlanc = Fpose;
  r.nbrePoseBlanc = FnbrePose;
  r.deriveLampe.reset();
  if (!(r.sommeBlancAvant > 0 && somme > 0 && r.poseBlancAvant > 0 && Fpose > 0)) return;
  if (poseUnique()) {
    // Its exposure fields are bytes of one value: only equal exposures compare.
    if (r.poseBlancAvant == Fpose && r.nbrePoseBlancAvant == FnbrePose)
      r.deriveLampe = 100 * (somme - r.sommeBlancAvant) / r.sommeBlancAvant;
    return;
  }
  // Counts grow with the exposure, as the exposure search assumes (MinMax): the
  // lamp's light is the sum per unit of exposure. The averaged count does not change
  // the level.
  const double avant = r.sommeBlancAvant / r.poseBlancAvant;
  r.deriveLampe = 100 * (somme / Fpose - avant) / avant;
}

void Tspectro::affecteBlancManuel() {
  poseFixe = true;
  blancFait = true;
  setMaxi(0);
  setMini(1);
  if (poseUnique()) raffineZoneZVT();
  oublieBlancBeer();
}

bool Tspectro::poseBeerExiste() const {
  // On the ZVT the Beer exposure is 16 bits wide: 256 is a real exposure whose low
  // byte happens to be 0.
  if (poseUnique()) return FposeBeer != 0 || FnbrePoseBeer != 0;
  return FposeBeer != 0;
}

void Tspectro::oublieBlancBeer() {
  blancBeer = 0;
  FposeBeer = 0;
  FnbrePoseBeer = 0;
  blancBeerFait = false;
}

void Tspectro::affecteBlancBeer() {
  if (!poseBeerExiste()) {
    FposeBeer = Fpose;
    FnbrePoseBeer = FnbrePose;
  }
  blancBeerFait = true;
  etapeBlancBeer();
  blancBeer = 0;
  if (blancBeerFait) {
    const RangeeSpectre& brut = rangee(TcodeSpectre::csBrut);
    std::int64_t somme = 0;
    for (int j = FindiceBeer - 3; j <= FindiceBeer + 3; ++j)
      somme += brut[j] - std::int64_t{zeroSpectro};
    blancBeer = sature32(somme);
  }
}

} // namespace vilmaro
