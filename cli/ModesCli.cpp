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
  Json liste = Json::array();
  for (const TprofilMode& p : profilsModes())
    liste.push_back({{"nom", p.nom},
                     {"texte", Texte(p.choix)},
                     {"spectre", p.spectre()},
                     {"serie", p.serie()}});
  return LigneJson(true).champ("modes", std::move(liste)).str();
}
