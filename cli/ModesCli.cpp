// SPDX-License-Identifier: GPL-3.0-or-later
// "modes": the acquisition modes from the core's table, each with the name "mode" takes.
#include "CliVilmaro.h"
#include "Json.h"
#include "langue/Messages.h"
#include "modele/ProfilMode.h"

using namespace vilmaro;

std::string NomModeCli(TModeAcq mode) {
  return profilMode(mode).nom;
}

std::string CliVilmaro::cmdModes(const std::string&) {
  std::string liste;
  for (const TprofilMode& p : profilsModes()) {
    liste += liste.empty() ? "[" : ",";
    liste += "{\"nom\":" + LigneJson::texte(p.nom) +
             ",\"texte\":" + LigneJson::texte(Texte(p.choix)) +
             ",\"spectre\":" + (p.spectre() ? "true" : "false") +
             ",\"serie\":" + (p.serie() ? "true" : "false") + "}";
  }
  return LigneJson(true).brut("modes", liste + "]").str();
}
