// SPDX-License-Identifier: GPL-3.0-or-later
#include "liaison/BlancBeerReferences.h"

#include "capteur/ModeleCapteur.h"
#include "langue/Messages.h"
#include "liaison/LiaisonPylex.h"

namespace vilmaro {

TBlancBeer::TBlancBeer(TLiaisonPylex& liaison, VueBlancBeer& vue) : liaison_(liaison), vue_(vue) {}

void TBlancBeer::ouverture() {
  sortieBeer = false;
}

void TBlancBeer::affichage(bool timerActif) {
  sauveTimer = timerActif;
}

void TBlancBeer::BlancBtnClick(FnFinLecture fin) {
  compteur = 0;
  liaison_.spectro().blancBeerFait = false;
  vue_.boutons(false);
  liaison_.LanceSpectre(TLectureSpectro::lsBlancBeer, std::move(fin));
}

void TBlancBeer::MaJ() {
  Tspectro& s = liaison_.spectro();
  ++compteur;
  // The ZVT is not relaunched: after each evaluation the user may ask again.
  const bool uneFois = s.profil().poseUnique && !liaison_.lectureEnCours();
  vue_.boutons(s.blancBeerFait || uneFois);
  if (!s.blancBeerFait && compteur > kRafraichissementsMax) {
    compteur = 0;
    vue_.message(Texte(TMessage::BlancImpossible));
    // Beer absorbances then use the ordinary blank with the ordinary exposure.
    s.setPoseBeer(s.pose());
    s.blancBeerFait = true;
    s.blancBeer = 0;
    vue_.boutons(true);
  }
}

void TBlancBeer::FermerClick() {
  liaison_.ArretLecture();
}

bool TBlancBeer::fermeture() {
  sortieBeer = true;
  return sauveTimer;
}

} // namespace vilmaro
