// SPDX-License-Identifier: GPL-3.0-or-later
#include "acquisition/ModeAcqDlg.h"

#include <algorithm>

#include "affichage/Graphe.h"
#include "modele/ProfilMode.h"

namespace vilmaro {

TchoixOptions TmodeAcqDlg::FormActivate() {
  // Both flags are cleared on each activation, so they only report the "&OK" that follows.
  modifAcq = false;
  langueChangee = false;
  const Tspectro& s = donnees_.spectro();
  return {donnees_.ModeAcq, graphe_.quadrillage, graphe_.DimPoint,
          graphe_.avecBeer, s.couleurSpectro,    langue};
}

std::string TmodeAcqDlg::generation() const {
  return donnees_.spectro().getNomSpectro();
}

bool TmodeAcqDlg::generationVisible() const {
  const Tspectro& s = donnees_.spectro();
  // The name shows only when the generation is chosen automatically, the white, black and green
  // references are all done, and the profile has a clock command.
  return s.couleurSpectro == TcouleurSpectro::csAuto && s.blancFait && s.getNoirFait() &&
         s.getVertFait() && s.profil().commandeHorloge != nullptr;
}

bool TmodeAcqDlg::OKBtnClick(const TchoixOptions& choix) {
  // The change is measured before the mode is overwritten, and the same holds for the language
  // below.
  modifAcq = choix.mode != donnees_.ModeAcq;
  donnees_.ModeAcq = choix.mode;
  graphe_.quadrillage = choix.grille;
  // Example: a size of 7 is stored as 5, and -1 as 0.
  graphe_.DimPoint = std::clamp(choix.dimPoint, DimPointMini, DimPointMaxi);
  graphe_.avecBeer = choix.beer;
  donnees_.spectro().choisitGeneration(choix.couleur);
  langueChangee = choix.langue != langue;
  langue = choix.langue;
  const TprofilMode& p = profilMode(choix.mode);
  // True only when the mode actually changed and the new mode's profile is a keyboard one that is
  // not a spectrum one.
  return modifAcq && p.clavier() && !p.spectre();
}

} // namespace vilmaro
