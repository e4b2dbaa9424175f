// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModelesCli.h"

#include "Json.h"
#include "capteur/ProfilModele.h"

using namespace vilmaro;

std::string ReponseModeles() {
  std::string liste = "[";
  for (std::size_t i = 0; i < NbreModelesPylex; ++i) {
    const TprofilModele& p = profilModele(static_cast<Tpylex>(i));
    liste += std::string(i ? "," : "") + "{\"nom\":" + LigneJson::texte(p.nomCourt) +
             ",\"texte\":" + LigneJson::texte(p.nom) +
             ",\"liaison\":" + LigneJson::texte(p.voie == TvoiePylex::usb ? "usb" : "serie") +
             ",\"vitesse\":" + std::to_string(p.vitesse) + "}";
  }
  return LigneJson(true).brut("modeles", liste + "]").str();
}
