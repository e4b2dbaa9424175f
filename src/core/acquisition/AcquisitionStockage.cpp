// SPDX-License-Identifier: GPL-3.0-or-later
// The acquisition's storing: a point or a spectrum added to the run, within its capacity.
#include "acquisition/Acquisition.h"

#include <algorithm>

#include "acquisition/VueAcquisition.h"
#include "affichage/Graphe.h"
#include "langue/Messages.h"
#include "modele/ValeurManquante.h"

namespace vilmaro {

void TAcquisition::finCapacite() {
  // The channels' vectors are full: the run ends as "Stop" ends it.
  Arrete();
}

bool TAcquisition::AjoutePoint() {
  if (spectro().ValeurCourante == ValeurManquante) {
    // A reading without enough light has no absorbance: no point, and why.
    const bool sombre = spectro().suivi.derniereMesure == TLectureSpectro::lsBeer &&
                        spectro().lumiereInsuffisanteBeer();
    vue_.setPanneau(1, Texte(sombre ? TMessage::SanteLumiereFaible : MessageValeurIncorrecte));
    return false;
  }
  if (donnees_.Nbre < 0 || donnees_.Nbre >= static_cast<int>(TailleVecteur)) return false;
  vue_.setPanneau(1, "");
  vue_.EffaceReticule();
  const auto n = static_cast<std::size_t>(donnees_.Nbre);
  for (indiceVoie i = 0; i < static_cast<indiceVoie>(NbreVoies); ++i) {
    TCourbe& v = donnees_.voie(i);
    if (!v.active) continue;
    v.vecteurAff[n] = v.ValeurCourante;
    v.valeurAff = v.ValeurCourante;
    if (i != donnees_.voieAbscisse) vue_.TraceUnPoint(i);
  }
  // The series beside the spectrum channel (the first, stored above with the channels).
  for (std::size_t s = 1; s < donnees_.series().size(); ++s) {
    TCourbe& v = donnees_.series()[s].voie();
    v.vecteurAff[n] = v.ValeurCourante;
    v.valeurAff = v.ValeurCourante;
  }
  ++donnees_.Nbre;
  enregistre_ = false;
  if (profil().cinetique()) vue_.setJaugePosition(donnees_.Nbre);
  if (colonneAbsorbance()) {
    donnees_.Nbre = std::min(donnees_.Nbre, static_cast<int>(profil().nbreMaxi));
    recalculePente();
    vue_.Redessine();
  }
  vue_.AfficheReticule();
  MajBoutons();
  return true;
}

void TAcquisition::AjouteSpectre() {
  AjouteSpectre(SecondesDepuis(DebutAcquisition));
}

void TAcquisition::AjouteSpectre(double temps) {
  Tspectro& s = spectro();
  const auto n = static_cast<std::size_t>(std::clamp(donnees_.Nbre, 0, NbreMaxiSpectres));
  donnees_.spectres().range(n, s.vecteurAff.data(), s.suivi.pointsSombres);
  // The live spectrum is this run's again.
  s.suivi.directMasque = false;
  const TprofilMode& p = profil();
  if (p.serie() && p.temps())
    donnees_.voieParametre().vecteurAff[n] = temps;
  else if (p.serie() && p.clavier())
    donnees_.voieParametre().vecteurAff[n] = donnees_.entreeClavier().ValeurCourante;
  if (donnees_.Nbre < NbreMaxiSpectres) ++donnees_.Nbre;
  enregistre_ = false;
  vue_.setJaugePosition(donnees_.Nbre);
  if (p.serie() && p.temps() &&
      (donnees_.Nbre >= graphe_.NbreInter() || donnees_.Nbre >= NbreMaxiSpectres))
    etatAcq = TetatAcq::eaTerminee;
}

} // namespace vilmaro
