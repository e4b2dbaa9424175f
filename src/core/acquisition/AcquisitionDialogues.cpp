// SPDX-License-Identifier: GPL-3.0-or-later
// The acquisition around the dialogs: suspended while one is open, resumed after it.
#include "acquisition/Acquisition.h"

#include "acquisition/Minuterie.h"
#include "acquisition/SourceLecture.h"
#include "acquisition/VueAcquisition.h"
#include "affichage/Graphe.h"

namespace vilmaro {

using C = TControleAcq;

void TAcquisition::OuvreEtalonnage() {
  vue_.OuvreEtalonnage();
  // Once the dialog is gone: "Acquisition" in "Spectre" waits for it no more.
  MajBoutons();
}

void TAcquisition::SuspendAcq() {
  ++suspensions_;
  activeSpins(false);
  minuterie_.setActive(false);
  source_.ArretLecture();
}

void TAcquisition::ReprendAcq(TrepriseAcq raison) {
  appliqueTimer();
  activeSpins(true);
  limiteMesure();
  if (present_ && profil().cadres.calculBeer) {
    vue_.setVisible(C::beerCalcGrid, graphe_.avecBeer);
    vue_.setVisible(C::EnregistreBtn, graphe_.avecBeer && donnees_.Nbre > 3);
  }
  vue_.Redessine();
  if (!present_) return;
  // A run goes on under a dialog that did not need the interface.
  if (modeTemps() && etatAcq == TetatAcq::eaAttenteResul && raison == TrepriseAcq::raConservation) {
    MajBoutons();
    if (tempsFixeEnCours())
      programmeTick();
    else
      minuterie_.setActive(true);
    return;
  }
  if (!vue_.estVisible(C::ResetBtn))
    InitModeAcq();
  else if (raison == TrepriseAcq::raEffacement)
    RemetAZero(false);
  else
    reprendSansEffacer();
}

void TAcquisition::reprendSansEffacer() {
  // A finished run stays finished, with its data: only the toolbar and the panels
  // are brought up to date.
  if (modeTemps() && etatAcq == TetatAcq::eaTerminee) {
    MajBoutons();
    activeSpins(true);
    vue_.setPanneau(1, "");
    vue_.Redessine();
  } else {
    InitModeAcq();
  }
}

} // namespace vilmaro
