// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "modele/ZVTDEF.h"

namespace vilmaro {

class TmodeAcqDlg;
class TClavierDlg;

// The controls of the main window that the acquisition control drives.
enum class TControleAcq {
  // Toolbar and the two items of the "Sauver" drop-down menu.
  EnregistreBtn, // "Acquisition", also "Calcul"
  StopBtn,
  ResetBtn, // "RàZ"
  UndoBtn,  // "Défaire"
  RepereBtn,
  SauverBtn,
  EnregistrerItem, // "Enregistrer les données"
  CopierItem,      // "Copier les données"
  TableurItem,     // "Enregistrer pour tableur…"
  // Mode panel.
  ModeLabel,
  GenerationLabel,
  // Scan box "Balayage".
  BalayageGB,
  DureeLabel,
  DureeEdit,
  DureeSpin,
  NbreLabel,
  NbreEdit,
  NbreSpin,
  DeltatLabel,
  DeltatEdit,
  DeltatSpin,
  TempsLabel, // elapsed time of a run
  TempsAutoCB,
  // Spectrophotometer box.
  SpectroLabel, // large value display
  LambdaEdit,
  LambdaUD,
  LambdaBtn,
  ZeroBtn,
  // Keyboard box and Beer-Lambert results.
  ClavierGB,
  beerCalcGrid,
  // Below the plot.
  ProgressBar,
  CouleursPB
};

// What the main window does for the acquisition control. Texts are UTF-8; the
// window shows them as they stand. The acquisition keeps what it set
// (TControlesAcq) and never asks the window back.
class IVueAcquisition {
public:
  virtual ~IVueAcquisition() = default;

  virtual void setVisible(TControleAcq controle, bool visible) = 0;
  // A toolbar button the mode may show keeps its place while it is hidden, so that
  // no other button comes under the pointer; one the mode never shows takes none.
  virtual void setPlace(TControleAcq /*controle*/, bool /*place*/) {}
  virtual void setEnabled(TControleAcq controle, bool enabled) = 0;
  // Caption of a button, label or box; text of an edit.
  virtual void setTexte(TControleAcq controle, const std::string& texte) = 0;
  virtual void setHint(TControleAcq controle, const std::string& hint) = 0;
  virtual void setCoche(TControleAcq controle, bool coche) = 0;
  // Position of an up-down control.
  virtual void setPosition(TControleAcq controle, int position) = 0;

  // Status bar: panel 0 for prompts, panel 1 for measurement errors.
  virtual void setPanneau(int panneau, const std::string& texte) = 0;
  virtual void setJaugeMax(int maximum) = 0;
  virtual void setJaugePosition(int position) = 0;
  virtual void setSablier(bool sablier) = 0;

  // The plot: full repaint (the paint handler redraws the reticle and, in
  // "Clavier", the Beer-Lambert results and line), reticle and value panel, one new
  // point, one new "Calcul" result.
  virtual void Redessine() = 0;
  virtual void EffaceReticule() = 0;
  virtual void AfficheReticule() = 0;
  virtual void TraceUnPoint(indiceVoie voie) = 0;
  virtual void TracePointBeer(double concentration, double absorbance) = 0;

  // The keyboard grid "ClavierGrid": 34 rows, rows 0 and 1 fixed.
  virtual void setColonnesClavier(int colonnes) = 0;
  virtual void setCelluleClavier(int colonne, int ligne, const std::string& texte) = 0;
  // Current cell, focus on the grid and its in-place editor shown.
  virtual void editeCelluleClavier(int colonne, int ligne) = 0;

  // The Beer-Lambert results grid: 2 columns, rows added as needed.
  virtual void setLignesBeer(int lignes) = 0;
  virtual void setCelluleBeer(int colonne, int ligne, const std::string& texte) = 0;
  virtual void setLigneCouranteBeer(int ligne) = 0;

  // The calibration dialog, modal. It abandons the reading under way itself and
  // starts the timer again when it closes.
  virtual void OuvreEtalonnage() = 0;
  // An input box; false when cancelled (texte then unchanged).
  virtual bool DemandeTexte(const std::string& titre, const std::string& invite,
                            std::string& texte) = 0;
  // The options dialog and the keyboard-quantity dialog, modal, over their logic;
  // true when closed with "&OK".
  virtual bool ExecuteOptions(TmodeAcqDlg& dialogue) = 0;
  virtual bool ExecuteClavier(TClavierDlg& dialogue) = 0;
};

} // namespace vilmaro
