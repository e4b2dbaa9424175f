// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "export/FichierCurvalis.h"
#include "modele/Repere.h"
#include "modele/ZVTDEF.h"

// The tab-separated text of the modes "Clavier", "Cinétique" and "Spectre": two
// columns, for a text file, the clipboard, or the clipboard and the analysis program.
namespace vilmaro {

// The two choices of the radio group "Données vers &Curvalis", in its order.
enum class TChoixCurvalis { cfNouveauFichier, cfNouvellePage };

// What the page constants dialog holds at export time.
struct TPageExport {
  std::string commentaire;
  std::string nomConstante;
  std::string uniteConstante;
  // The value cell of the dialog's grid, as typed.
  std::string valeurConstante;
  TChoixCurvalis choix = TChoixCurvalis::cfNouveauFichier;
};

// The data of the text, read from the channels and the Beer-Lambert results.
struct TTexteExport {
  TModeAcq ModeAcq = TModeAcq::AcqTempsAbs;
  TVoieExport X; // the abscissa channel (the wavelength in "Spectre")
  TVoieExport Y; // the measured channel
  // One row per point: (X, Y).
  std::vector<std::pair<double, double>> points;
  // The run's further series, each a value per row of points beside Y.
  struct TserieExport {
    TVoieExport voie;
    std::optional<double> lambda;
    std::vector<double> valeurs;
    // The channel as its column names it: "A (450 nm)" when read at a wavelength.
    TVoieExport colonne() const;
  };
  std::vector<TserieExport> autres;
  // The "Calcul" results (concentration, absorbance); written in "Clavier" only.
  std::vector<std::pair<double, double>> calculs;
  std::vector<Trepere> reperes;
  Tpylex pylex = Tpylex::oZVT2;
  std::string cheminExecutable;
};

// Appends the page constant: an empty line, the name, the unit and the value; nothing
// when the name is empty or the value cell (blanks removed) is empty or not a number.
void AjouteConstante(const TPageExport& page, std::vector<std::string>& lignes);

// The lines of the text. avecPreambule: no file name (clipboard), so the executable
// path, the comment line and the comment come first. DDE: the constant, the names
// and the markers follow the rows.
std::vector<std::string> LignesTexte(const TTexteExport& donnees, const TPageExport& page, bool DDE,
                                     bool avecPreambule);

} // namespace vilmaro
