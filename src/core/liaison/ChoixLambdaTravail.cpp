// SPDX-License-Identifier: GPL-3.0-or-later
#include "liaison/ChoixLambdaTravail.h"

#include <algorithm>
#include <cctype>

#include "capteur/Arrondi.h"
#include "capteur/LambdaTravail.h"
#include "capteur/ModeleCapteur.h"
#include "langue/Messages.h"
#include "liaison/LiaisonPylex.h"

namespace vilmaro {

// Drives the working-wavelength dialog: keeps the spectro's Beer index and the view's field in
// step, and enables the spectrum button only once the blank, dark and green references are done.
// Everything it changes lives in the link's shared spectro; sortie, set at the close, stops
// redraws and spectrum launches. A typed wavelength counts only as exactly three digits within
// Mini..Maxi, so "05" or "1000" give nothing.
std::optional<int> lambdaTapee(const std::string& texte) {
  if (texte.size() != 3 ||
      !std::all_of(texte.begin(), texte.end(), [](unsigned char c) { return std::isdigit(c); }))
    return std::nullopt;
  const int v = std::stoi(texte);
  if (v < TLambdaTravail::Mini || v > TLambdaTravail::Maxi) return std::nullopt;
  return v;
}

TChoixLambda::TChoixLambda(TLiaisonPylex& liaison, VueChoixLambda& vue)
    : liaison_(liaison), vue_(vue) {}

int TChoixLambda::lambdaTravail() const {
  const Tspectro& s = liaison_.spectro();
  // The working wavelength is the one at the spectro's Beer index, rounded by arrondiPair.
  return static_cast<int>(arrondiPair(s.getLambda(s.indiceBeer())));
}

bool TChoixLambda::referencesFaites() const {
  const Tspectro& s = liaison_.spectro();
  return s.blancFait && s.getNoirFait() && s.getVertFait();
}

void TChoixLambda::ouverture() {
  // Any reading under way is stopped before the dialog counts as open again.
  liaison_.ArretLecture();
  sortie = false;
}

void TChoixLambda::activation() {
  vue_.position(lambdaTravail());
  liaison_.vue().arreteTimer();
  MaJ();
}

void TChoixLambda::MaJ() {
  if (!sortie) vue_.redessine();
  vue_.boutons(referencesFaites(), !liaison_.lectureEnCours());
}

void TChoixLambda::spectreBtnClick() {
  if (sortie || !referencesFaites()) return;
  liaison_.LanceSpectre(TLectureSpectro::lsPose);
}

void TChoixLambda::AbsTransRGClick(int item) {
  // Item 0 selects absorbance; any higher item selects transmittance.
  liaison_.spectro().isTransmittance = item > 0;
  vue_.redessine();
}

void TChoixLambda::LambdaUDChanging(int v) {
  Tspectro& s = liaison_.spectro();
  s.setIndiceBeer(s.IndiceLambda(v));
  vue_.redessine();
}

void TChoixLambda::clicGraphe(int i) {
  Tspectro& s = liaison_.spectro();
  // Within the up-down's range, so that the field shows the wavelength measured; the
  // plot is redrawn for its "mesure" line to follow.
  const int bas = s.IndiceLambda(TLambdaTravail::Mini);
  // Taking the max with bas keeps the clamp range valid even if Maxi's index came out below
  // Mini's.
  const int haut = std::max<int>(bas, s.IndiceLambda(TLambdaTravail::Maxi));
  s.setIndiceBeer(static_cast<indiceSpectre>(std::clamp(i, bas, haut)));
  vue_.position(lambdaTravail());
  vue_.redessine();
}

std::string TChoixLambda::texteCurseur(int i) const {
  const Tspectro& s = liaison_.spectro();
  // No cursor text until the references are done and the raw row holds a nonzero value at 250.
  if (!referencesFaites() || s.rangee(TcodeSpectre::csBrut)[250] == 0) return {};
  const auto p = static_cast<indiceSpectre>(std::clamp(i, 0, 499));
  return Texte(TMessage::CurseurLambda,
               {std::to_string(static_cast<int>(arrondiPair(s.getLambda(p)))),
                s.TexteLecture(s.getAbsorbance(p))});
}

bool TChoixLambda::peutFermer() const {
  return !liaison_.lectureEnCours();
}

void TChoixLambda::FermerClick() {
  liaison_.ArretLecture();
}

void TChoixLambda::fermeture() {
  sortie = true;
}

} // namespace vilmaro
