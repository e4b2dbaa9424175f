// SPDX-License-Identifier: GPL-3.0-or-later
#include "VueAcqCli.h"

#include <iostream>
#include <utility>

#include "acquisition/ModeAcqDlg.h"

// Only panels 0 and 1 exist. A text equal to the stored one is dropped, so repeated updates print
// once. An empty text is stored but not printed.
void VueAcqCli::setPanneau(int panneau, const std::string& texte) {
  if (panneau < 0 || panneau > 1) return;
  if (panneaux_[panneau] == texte) return;
  panneaux_[panneau] = texte;
  if (!texte.empty()) std::cerr << "panneau " << panneau << " : " << texte << std::endl;
}

// A prepared marker text serves once: std::exchange empties texteRepere, so the next request is
// cancelled unless a command prepares another.
bool VueAcqCli::DemandeTexte(const std::string&, const std::string&, std::string& texte) {
  if (!texteRepere) return false;
  texte = *std::exchange(texteRepere, std::nullopt);
  return true;
}

// FormActivate runs even with no mode prepared. The dialogue is then left without OKBtnClick, and
// false reports it cancelled.
bool VueAcqCli::ExecuteOptions(vilmaro::TmodeAcqDlg& dialogue) {
  vilmaro::TchoixOptions choix = dialogue.FormActivate();
  if (!modeDemande) return false;
  choix.mode = *std::exchange(modeDemande, std::nullopt);
  dialogue.OKBtnClick(choix);
  return true;
}
