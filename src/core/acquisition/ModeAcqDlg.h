// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "langue/Langue.h"
#include "modele/ProfilMode.h"
#include "modele/ZVTDEF.h"

namespace vilmaro {

class TdonneesRun;
class TgrapheZVT;

// The choices of the options dialog.
struct TchoixOptions {
  TModeAcq mode = TModeAcq::AcqSpectre;              // "Mode d'acquisition", in TModeAcq order
  bool grille = false;                               // "Grille"
  int dimPoint = 4;                                  // "Taille des motifs", 0..5
  bool beer = true;                                  // "Beer-Lambert"
  TcouleurSpectro couleur = TcouleurSpectro::csAuto; // "Génération du spectro"
  TchoixLangue langue = TchoixLangue::Automatique;   // "Langue", at the next start
};

// Logic of the options dialog "Options" over the graph and the spectrum model.
class TmodeAcqDlg {
public:
  static constexpr int DimPointMini = 0;
  static constexpr int DimPointMaxi = 5;
  static constexpr int ContexteAide = 20;

  TmodeAcqDlg(TdonneesRun& donnees, TgrapheZVT& graphe) : donnees_(donnees), graphe_(graphe) {}

  // What the controls show on activation; modifAcq becomes false.
  TchoixOptions FormActivate();
  // The recognised generation's name, and whether its label shows: only under
  // "Reconnaissance automatique" with the three references done, not on the ZVT.
  std::string generation() const;
  bool generationVisible() const;
  // "Beer-Lambert" is shown only while a mode with its results is selected.
  static bool BeerVisible(TModeAcq selection) { return profilMode(selection).cadres.calculBeer; }
  // "&OK": applies the choices. True when the keyboard-quantity dialog must be
  // shown before this dialog closes (the mode changed to "Clavier").
  bool OKBtnClick(const TchoixOptions& choix);

  // The mode was changed by "&OK".
  bool modifAcq = false;
  // The language setting (kept in the settings file), and whether "&OK" changed it: the
  // program speaks it from its next start.
  TchoixLangue langue = TchoixLangue::Automatique;
  bool langueChangee = false;

private:
  TdonneesRun& donnees_;
  TgrapheZVT& graphe_;
};

} // namespace vilmaro
