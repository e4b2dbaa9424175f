// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModelesCli.h"

#include "Json.h"
#include "capteur/ProfilModele.h"

using namespace vilmaro;

// One entry per interface model, taken by casting each index 0..NbreModelesPylex-1 to Tpylex. Any
// voie other than usb is reported as "serie".
std::string ReponseModeles() {
  Json liste = Json::array();
  for (std::size_t i = 0; i < NbreModelesPylex; ++i) {
    const TprofilModele& p = profilModele(static_cast<Tpylex>(i));
    liste.push_back({{"nom", p.nomCourt},
                     {"texte", p.nom},
                     {"liaison", p.voie == TvoiePylex::usb ? "usb" : "serie"},
                     {"vitesse", p.vitesse}});
  }
  return LigneJson(true).champ("modeles", std::move(liste)).str();
}
