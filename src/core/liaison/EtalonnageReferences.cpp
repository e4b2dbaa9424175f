// SPDX-License-Identifier: GPL-3.0-or-later
#include "liaison/EtalonnageReferences.h"

#include <algorithm>
#include <utility>

#include "capteur/ConstantesCapteur.h"
#include "capteur/LimitesCapteur.h"
#include "capteur/ModeleCapteur.h"
#include "langue/Messages.h"
#include "liaison/LiaisonPylex.h"

namespace vilmaro {

std::string RefusReference(const Tspectro& s, TLectureSpectro lecture) {
  // The blank is refused until the dark is done, and the green until both are done; the dark, the
  // manual blank and any other reading are never refused.
  if (lecture == TLectureSpectro::lsBlanc && !s.getNoirFait())
    return Texte(TMessage::CliNoirAFaire);
  if (lecture == TLectureSpectro::lsVert && (!s.blancFait || !s.getNoirFait()))
    return Texte(TMessage::CliBlancAFaire);
  return {};
}

TEtalonnage::TEtalonnage(TLiaisonPylex& liaison, VueEtalonnage& vue)
    : liaison_(liaison), vue_(vue) {}

int TEtalonnage::poseMax() const {
  // Limits depend on the current model, so they are read each time rather than stored.
  return LimitesCapteur(liaison_.spectro()).pose.entierMaxi();
}

int TEtalonnage::poseMin() const {
  return LimitesCapteur(liaison_.spectro()).pose.entierMini();
}

void TEtalonnage::ouverture() {
  liaison_.ArretLecture();
  sortie = false;
}

void TEtalonnage::activation() {
  Tspectro& s = liaison_.spectro();
  // The timer is stopped, and both values are clamped into the model's limits before MaJ sets the
  // buttons.
  liaison_.vue().arreteTimer();
  // The spin edits bring the green filter and the exposure within their limits.
  const TLimitesCapteur limites = LimitesCapteur(s);
  ChoisitFiltreVert(static_cast<int>(limites.filtreVert.borne(lambdaFiltreVert)));
  ChoisitPose(static_cast<int>(limites.pose.borne(s.pose())));
  MaJ();
}

void TEtalonnage::appliqueBoutons() {
  vue_.boutons(etat_);
}

void TEtalonnage::desactiveBtn() {
  etat_ = EtatBoutonsEtalon{false, false, false, false, false};
  appliqueBoutons();
}

void TEtalonnage::LitBlanc(FnFinLecture fin) {
  // Unlike the other readings, which turn off only their own button, a blank turns every button
  // off; debutBlanc runs before the launch.
  desactiveBtn();
  vue_.sablier(true);
  noirEnCours = false;
  liaison_.spectro().debutBlanc();
  liaison_.LanceSpectre(TLectureSpectro::lsBlanc, std::move(fin));
}

void TEtalonnage::LitNoir(FnFinLecture fin) {
  etat_.noir = false;
  appliqueBoutons();
  vue_.sablier(true);
  vertEnCours = false;
  // noirEnCours makes MaJ report a failed dark when the dark is still not done after the reading.
  noirEnCours = true;
  liaison_.LanceSpectre(TLectureSpectro::lsNoir, std::move(fin));
}

void TEtalonnage::LitVert(FnFinLecture fin) {
  etat_.vert = false;
  appliqueBoutons();
  vue_.sablier(true);
  vertEnCours = true;
  noirEnCours = false;
  liaison_.LanceSpectre(TLectureSpectro::lsVert, std::move(fin));
}

void TEtalonnage::LitBlancManuel(int pose, FnFinLecture fin) {
  etat_.manuel = false;
  appliqueBoutons();
  vue_.sablier(true);
  // On the ZVT the read command itself sends an exposure count of 0.
  liaison_.spectro().setPose(pose);
  liaison_.LanceSpectre(TLectureSpectro::lsBlancManuel, std::move(fin));
  vue_.blancCoche();
}

void TEtalonnage::ChoisitPose(int pose) {
  Tspectro& s = liaison_.spectro();
  s.setPose(pose);
  // Shows back the pose the spectro holds after setPose, with its count.
  vue_.exposition(s.pose(), s.nbrePose());
}

void TEtalonnage::ChoisitFiltreVert(int nm) {
  lambdaFiltreVert = nm;
}

void TEtalonnage::ChoisitGeneration(TcouleurSpectro generation) {
  liaison_.spectro().choisitGeneration(generation);
}

void TEtalonnage::CouleurSpectroRGClick(int item) {
  // The group's items in the order of TcouleurSpectro.
  if (item < 0 || item > 2) return;
  ChoisitGeneration(static_cast<TcouleurSpectro>(item));
}

void TEtalonnage::ChoisitTransmittance(bool transmittance) {
  liaison_.spectro().isTransmittance = transmittance;
}

void TEtalonnage::MaJ() {
  Tspectro& s = liaison_.spectro();
  // No redraw once closing has begun.
  if (!sortie) vue_.redessine();
  if (liaison_.lectureEnCours()) {
    vue_.sablier(true);
    desactiveBtn();
    vue_.exposition(s.pose(), s.nbrePose());
  } else {
    vue_.sablier(false);
    // Outside a reading, the blank and green buttons follow RefusReference; for example, with the
    // dark done and no blank, green stays off.
    etat_ = EtatBoutonsEtalon{true, RefusReference(s, TLectureSpectro::lsBlanc).empty(),
                              RefusReference(s, TLectureSpectro::lsVert).empty(), true, true};
    appliqueBoutons();
    if (s.blancFait) vue_.exposition(s.pose(), s.nbrePose());
  }
  // When the spectro reports the blank abandoned and no blank is done, the blank is marked done so
  // the green reading is allowed.
  if (s.abandonBlanc() && !s.blancFait) {
    vue_.message(Texte(TMessage::BlancImpossible));
    // The last blank reading is used as it stands.
    s.blancFait = true;
    vue_.blancCoche();
  }
  // Repeated on each MaJ while noirEnCours is set and the dark is not done.
  if (noirEnCours && !s.getNoirFait()) vue_.message(Texte(TMessage::NoirImpossible));
}

void TEtalonnage::FermerClick() {
  liaison_.ArretLecture();
}

bool TEtalonnage::fermeture() {
  // Set first, so the MaJ calls made during the wait below do not redraw.
  sortie = true;
  IPompeEvenements& pompe = liaison_.pompe();
  const std::uint32_t debut = pompe.ticks();
  // Events are pumped for at most 91 ticks so the reading's end can arrive; a reading still
  // running after that is stopped, and the close is always allowed.
  while (liaison_.lectureEnCours() && pompe.ticks() <= debut + kTicksFermeture)
    pompe.laisserPasser();
  if (liaison_.lectureEnCours()) liaison_.ArretLecture();
  sortie = true;
  return true;
}

} // namespace vilmaro
