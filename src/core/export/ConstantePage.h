// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>

#include "export/TexteExport.h"
#include "langue/Messages.h"

namespace vilmaro {

class IDialogues;

// The logic of the page constants dialog "Renseignements sur la page courante": a grid
// of 3 columns and 2 rows (row 0 the headers "Nom", "Unité", "Valeur"), the comment
// edit and the radio group "Données vers &Curvalis". The window shows and edits these
// fields and calls the handlers. The value is not kept elsewhere: the exports read it
// from the grid.
class TConstantePage {
public:
  static constexpr int NbreColonnes = 3;
  static constexpr int NbreLignes = 2;
  static constexpr int ColonneNom = 0;
  static constexpr int ColonneUnite = 1;
  static constexpr int ColonneValeur = 2;
  static constexpr TMessage MessageNombreMalEcrit = TMessage::NombreMalEcrit;

  // The page constant and the comment live with the acquisition control (and in the
  // settings, section "Constante"); the dialog reads and writes them there.
  TConstantePage(std::string& nomConstante, std::string& uniteConstante, std::string& commentaire);

  // Cells outside the grid read empty and ignore writes.
  const std::string& Cellule(int colonne, int ligne) const;
  void setCellule(int colonne, int ligne, const std::string& texte);

  // Header cells; the value row emptied.
  void FormCreate();
  // The comment edit, the name and the unit from the fields; the value cell keeps
  // what it held.
  void FormActivate();
  // Takes name, unit and comment. A value cell that is not empty and not a number
  // shows "Nombre mal écrit" and returns false: the dialog stays open and the window
  // puts the focus on the value cell (ColonneValeur, row 1).
  bool OKBtnClick(IDialogues& dialogues);
  // Takes name and unit all the same, not the comment.
  void CancelBtnClick();

  // What the exports read now.
  TPageExport Page() const;

  std::string commentaireEdit;
  TChoixCurvalis choix = TChoixCurvalis::cfNouveauFichier;

private:
  std::string& nomConstante_;
  std::string& uniteConstante_;
  std::string& commentaire_;
  std::array<std::array<std::string, NbreColonnes>, NbreLignes> cellules_{};
};

} // namespace vilmaro
