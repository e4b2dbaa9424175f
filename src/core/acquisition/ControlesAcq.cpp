// SPDX-License-Identifier: GPL-3.0-or-later
#include "acquisition/ControlesAcq.h"

#include <algorithm>

#include "acquisition/DrapeauLeve.h"

namespace vilmaro {

// The listed controls are marked hidden only in the stored state, without a call to the view. This
// matches the window's starting state, so estVisible is right before any setVisible.
TControlesAcq::TControlesAcq(IVueAcquisition& vue) : vue_(vue) {
  using C = TControleAcq;
  for (C c : {C::StopBtn, C::ResetBtn, C::UndoBtn, C::RepereBtn, C::SauverBtn, C::BalayageGB,
              C::ClavierGB, C::beerCalcGrid, C::ProgressBar, C::CouleursPB})
    etats_[indice(c)].visible = false;
}

// Each setter that stores a state writes the copy first and then forwards it, so the getters
// reflect what was last sent.
void TControlesAcq::setVisible(TControleAcq c, bool visible) {
  etats_[indice(c)].visible = visible;
  vue_.setVisible(c, visible);
}

void TControlesAcq::setEnabled(TControleAcq c, bool enabled) {
  etats_[indice(c)].actif = enabled;
  vue_.setEnabled(c, enabled);
}

void TControlesAcq::setTexte(TControleAcq c, const std::string& texte) {
  etats_[indice(c)].texte = texte;
  vue_.setTexte(c, texte);
}

void TControlesAcq::setHint(TControleAcq c, const std::string& hint) {
  etats_[indice(c)].hint = hint;
  vue_.setHint(c, hint);
}

void TControlesAcq::setCoche(TControleAcq c, bool coche) {
  etats_[indice(c)].coche = coche;
  vue_.setCoche(c, coche);
}

// The position is forwarded but not stored, so etat() has no trace of it. The same holds for the
// gauge, the hourglass and the keyboard-grid calls below.
void TControlesAcq::setPosition(TControleAcq c, int position) {
  vue_.setPosition(c, position);
}

void TControlesAcq::setPanneau(int panneau, const std::string& texte) {
  // Only panels 0 and 1 are kept for panneaux(); any other index still goes to the view.
  if (panneau == 0 || panneau == 1) panneaux_[static_cast<std::size_t>(panneau)] = texte;
  vue_.setPanneau(panneau, texte);
}

void TControlesAcq::setJaugeMax(int maximum) {
  vue_.setJaugeMax(maximum);
}

void TControlesAcq::setJaugePosition(int position) {
  vue_.setJaugePosition(position);
}

void TControlesAcq::setSablier(bool sablier) {
  vue_.setSablier(sablier);
}

void TControlesAcq::Redessine() {
  vue_.Redessine();
}

void TControlesAcq::EffaceReticule() {
  vue_.EffaceReticule();
}

void TControlesAcq::AfficheReticule() {
  vue_.AfficheReticule();
}

void TControlesAcq::TraceUnPoint(indiceVoie voie) {
  vue_.TraceUnPoint(voie);
}

void TControlesAcq::TracePointBeer(double concentration, double absorbance) {
  vue_.TracePointBeer(concentration, absorbance);
}

void TControlesAcq::setColonnesClavier(int colonnes) {
  vue_.setColonnesClavier(colonnes);
}

void TControlesAcq::setCelluleClavier(int colonne, int ligne, const std::string& texte) {
  vue_.setCelluleClavier(colonne, ligne, texte);
}

void TControlesAcq::editeCelluleClavier(int colonne, int ligne) {
  vue_.editeCelluleClavier(colonne, ligne);
}

void TControlesAcq::setLignesBeer(int lignes) {
  // The stored count never goes below 0, while the view receives the value as given.
  lignesBeer_ = std::max(0, lignes);
  vue_.setLignesBeer(lignes);
}

void TControlesAcq::setCelluleBeer(int colonne, int ligne, const std::string& texte) {
  // The grid grows to the row it is given.
  if (colonne >= 0 && colonne < 2 && ligne >= lignesBeer_) lignesBeer_ = ligne + 1;
  vue_.setCelluleBeer(colonne, ligne, texte);
}

void TControlesAcq::setLigneCouranteBeer(int ligne) {
  vue_.setLigneCouranteBeer(ligne);
}

void TControlesAcq::OuvreEtalonnage() {
  // The flag stays raised for the whole modal call and is put back to its previous value on
  // return, including during a nested open or on an exception.
  const TDrapeauLeve affiche(etalonnageAffiche_);
  vue_.OuvreEtalonnage();
}

bool TControlesAcq::DemandeTexte(const std::string& titre, const std::string& invite,
                                 std::string& texte) {
  return vue_.DemandeTexte(titre, invite, texte);
}

bool TControlesAcq::ExecuteOptions(TmodeAcqDlg& dialogue) {
  return vue_.ExecuteOptions(dialogue);
}

bool TControlesAcq::ExecuteClavier(TClavierDlg& dialogue) {
  return vue_.ExecuteClavier(dialogue);
}

} // namespace vilmaro
