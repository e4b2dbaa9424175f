// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/ConstantePage.h"

#include "modele/ZVTUTIL.h"
#include "plateforme/Dialogues.h"

namespace vilmaro {

namespace {

// Bounds shared by both cell accessors, so negative or too-large indices from the window never
// reach the arrays.
bool dansLaGrille(int colonne, int ligne) {
  return colonne >= 0 && colonne < TConstantePage::NbreColonnes && ligne >= 0 &&
         ligne < TConstantePage::NbreLignes;
}

} // namespace

TConstantePage::TConstantePage(std::string& nomConstante, std::string& uniteConstante,
                               std::string& commentaire)
    : nomConstante_(nomConstante), uniteConstante_(uniteConstante), commentaire_(commentaire) {
  FormCreate();
}

const std::string& TConstantePage::Cellule(int colonne, int ligne) const {
  // The function-local static gives out-of-grid reads a reference that outlives the call.
  static const std::string vide;
  return dansLaGrille(colonne, ligne)
             ? cellules_[static_cast<std::size_t>(ligne)][static_cast<std::size_t>(colonne)]
             : vide;
}

void TConstantePage::setCellule(int colonne, int ligne, const std::string& texte) {
  if (dansLaGrille(colonne, ligne))
    cellules_[static_cast<std::size_t>(ligne)][static_cast<std::size_t>(colonne)] = texte;
}

void TConstantePage::FormCreate() {
  cellules_[0] = {Texte(TMessage::EnteteNom), Texte(TMessage::EnteteUnite),
                  Texte(TMessage::EnteteValeur)};
  // Row 1 (name, unit, value) starts blank. FormActivate does not touch the value cell, so it is
  // filled only through setCellule.
  cellules_[1] = {};
}

void TConstantePage::FormActivate() {
  commentaireEdit = commentaire_;
  setCellule(ColonneNom, 1, nomConstante_);
  setCellule(ColonneUnite, 1, uniteConstante_);
}

bool TConstantePage::OKBtnClick(IDialogues& dialogues) {
  // The name, unit and comment are written back before the value is checked, so they are kept even
  // when the method returns false.
  nomConstante_ = Cellule(ColonneNom, 1);
  uniteConstante_ = Cellule(ColonneUnite, 1);
  commentaire_ = commentaireEdit;
  std::string valeur = Cellule(ColonneValeur, 1);
  // Blanks are trimmed only in this copy, so the cell keeps its text. A value made of blanks alone
  // counts as empty and passes.
  SupprimeBlancs(valeur);
  // A result of StrToFloatWin equal to ValeurManquante is taken as text that is not a number.
  if (!valeur.empty() && StrToFloatWin(valeur) == ValeurManquante) {
    dialogues.AfficheErreur(Texte(MessageNombreMalEcrit));
    return false;
  }
  return true;
}

void TConstantePage::CancelBtnClick() {
  nomConstante_ = Cellule(ColonneNom, 1);
  uniteConstante_ = Cellule(ColonneUnite, 1);
}

TPageExport TConstantePage::Page() const {
  // The value is read from the grid at each call, so it is whatever the cell holds at that moment.
  return {commentaire_, nomConstante_, uniteConstante_, Cellule(ColonneValeur, 1), choix};
}

} // namespace vilmaro
