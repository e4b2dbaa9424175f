/*
 * Channels not read from the converter, built on TCourbe: the typed concentration, the wavelength
 * and the time base, each giving its starting range in its constructor. setMinMax turns a range
 * into a display scale, and the time base keeps its scan duration as its range and saves it under
 * the key "Durée".
 */
#include "model/VoiesNonEA.h"

#include <algorithm>
#include <cmath>

#include "model/FormatNombre.h"

namespace vilmaro {

TvoieNonEA::TvoieNonEA(const std::string& Anom, const std::string& Aunite,
                       const std::string& Asignif)
    : TCourbe(Anom, Aunite, Asignif) {}

// Example: 400 to 800 gives m = 800, k = 2, exposantAff = 10^0 = 1 and nbreAvantVirgule = 2 + 2 =
// 4; an empty or reversed range is first widened to one unit.
void TvoieNonEA::setMinMax() {
  if (!(Fmaxi > Fmini)) Fmaxi = Fmini + 1;
  double m = std::fmax(std::fabs(Fmaxi), std::fabs(Fmini));
  if (!(m > 0) || !std::isfinite(m)) m = 1; // an unreadable range shows unscaled
  const int k = static_cast<int>(std::floor(std::log10(m)));
  exposantAff = Puissance10(3 * static_cast<int>(std::floor(k / 3.0)));
  nbreAvantVirgule = static_cast<std::int32_t>(std::floor(std::log10(m / exposantAff))) + 2;
}

TentreeClavier::TentreeClavier() : TvoieNonEA("c", "mol/L", "concentration") {
  Fmini = 0;
  Fmaxi = 0.1;
}

Tlongueur_onde::Tlongueur_onde() : TvoieNonEA("\u02C6", "nm", "Longueur d'onde") {
  Fmini = 400;
  Fmaxi = 800;
}

TbaseDeTemps::TbaseDeTemps() : TvoieNonEA("t", "s", "durée") {
  Fmini = 0;
  Fmaxi = 1;
}

void TbaseDeTemps::setDureeBalayage(double duree) {
  // std::clamp would pass a NaN through; a NaN duration becomes the shortest.
  if (!(duree >= DureeMini)) duree = DureeMini;
  if (duree > DureeMaxi) duree = DureeMaxi;
  FDureeBalayage = duree;
  Fmini = 0;
  Fmaxi = duree;
}

void TbaseDeTemps::load(const std::string& Avoie, const IFichierReglages& fichier) {
  TvoieNonEA::load(Avoie, fichier);
  // Read after the base load, so this key sets the top of the range last.
  Fmaxi = fichier.ReadFloat(Avoie, "Durée", 1);
}

void TbaseDeTemps::store(const std::string& Avoie, IFichierReglages& fichier) const {
  TvoieNonEA::store(Avoie, fichier);
  fichier.WriteFloat(Avoie, "Durée", Fmaxi);
}

} // namespace vilmaro
