// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "export/ExportJcamp.h"
#include "export/FichierCurvalis.h"
#include "export/TexteExport.h"
#include "modele/ValeurManquante.h"
#include "modele/ZVTDEF.h"

// The run as a workbook (.xlsx) that spreadsheets open as they open their own: the sheet
// "Données" with typed numbers under a header row of "name (unit)" and a scatter chart of
// them the spreadsheet draws itself, the sheet "Résultats" with the analyses of the mode, one
// quantity a row, and the sheet "Mesure" with the measurement's record. Every text in it is
// French whatever the language spoken: a file does not depend on who saved it.
namespace vilmaro {

// One quantity of the analyses: its name, its value (or a text, for a list of points), its
// unit and its standard uncertainty (ValeurManquante: none).
struct TResultatClasseur {
  std::string nom;
  double valeur = ValeurManquante;
  std::string unite;
  double incertitude = ValeurManquante;
  std::string texte;
  bool operator==(const TResultatClasseur&) const = default;
};

// What the workbook holds.
struct TClasseur {
  TModeAcq mode = TModeAcq::AcqTempsAbs;
  // A point a row ("Clavier", "Cinétique") or the spectrum against the wavelength
  // ("Spectre"), with the kinetics' markers.
  TTexteExport points;
  // The two series modes: a row per wavelength, a column per spectrum.
  TSerieSpectres serie;
  std::vector<TResultatClasseur> resultats;
  TReleveMesure releve;
  // The run's free note, written in "Mesure" when there is one.
  std::string note;
};

// The rows of data "Données" holds under its header.
std::size_t LignesClasseur(const TClasseur& classeur);

// Writes the workbook to chemin atomically (through a file beside it, then RemplaceFichier):
// on failure the old file is untouched, nothing else is left, and erreur says why.
bool EcritClasseur(const std::string& chemin, const TClasseur& classeur, std::string& erreur);

} // namespace vilmaro
