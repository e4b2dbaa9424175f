// SPDX-License-Identifier: GPL-3.0-or-later
#include "modele/VoiesNonEA.h"

#include <cmath>

namespace vilmaro {

TvoieNonEA::TvoieNonEA(const std::string& Anom, const std::string& Aunite,
                       const std::string& Asignif)
    : TCourbe(Anom, Aunite, Asignif) {}

void TvoieNonEA::setMinMax() {
  if (!(Fmaxi > Fmini)) {
    // Beyond 2^53 "+ 1" is lost in the rounding: the step grows with Mini, enough to
    // survive the settings' 15 digits, so that the range saved reads back as it was.
    const double pas = std::fmax(1, std::fabs(Fmini) * 1e-14);
    Fmaxi = Fmini + pas;
    if (!std::isfinite(Fmaxi)) { // at the top of the doubles: the range goes down
      Fmaxi = Fmini;
      Fmini -= pas;
    }
  }
  calculeEchelleAffichage();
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
  Fmaxi = fichier.ReadFloat(Avoie, "Durée", 1);
}

void TbaseDeTemps::store(const std::string& Avoie, IFichierReglages& fichier) const {
  TvoieNonEA::store(Avoie, fichier);
  fichier.WriteFloat(Avoie, "Durée", Fmaxi);
}

} // namespace vilmaro
