#include "VueAcqCli.h"

#include <iostream>
#include <utility>

#include "acquisition/ModeAcqDlg.h"

void VueAcqCli::setPanneau(int panneau, const std::string& texte) {
  if (panneau < 0 || panneau > 1) return;
  if (panneaux[static_cast<std::size_t>(panneau)] == texte) return;
  panneaux[static_cast<std::size_t>(panneau)] = texte;
  if (!texte.empty()) std::cerr << "panneau " << panneau << " : " << texte << std::endl;
}

std::string VueAcqCli::celluleClavier(int colonne, int ligne) const {
  if (colonne < 0 || colonne > 1 || ligne < 0 || ligne >= vilmaro::TAcquisition::LignesClavier)
    return {};
  return clavier_[static_cast<std::size_t>(colonne)][static_cast<std::size_t>(ligne)];
}

void VueAcqCli::setCelluleClavier(int colonne, int ligne, const std::string& texte) {
  if (colonne < 0 || colonne > 1 || ligne < 0 || ligne >= vilmaro::TAcquisition::LignesClavier)
    return;
  clavier_[static_cast<std::size_t>(colonne)][static_cast<std::size_t>(ligne)] = texte;
}

bool VueAcqCli::DemandeTexte(const std::string&, const std::string&, std::string& texte) {
  if (!texteRepere) return false;
  texte = *std::exchange(texteRepere, std::nullopt);
  return true;
}

bool VueAcqCli::ExecuteOptions(vilmaro::TmodeAcqDlg& dialogue) {
  vilmaro::TchoixOptions choix = dialogue.FormActivate();
  if (!modeDemande) return false;
  choix.mode = *std::exchange(modeDemande, std::nullopt);
  dialogue.OKBtnClick(choix);
  return true;
}
