// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "langue/Langue.h"

// Where the help opens: one HTML page a language beside the program, with the same
// anchors in each, and the anchor of each place of the program that offers help.
namespace vilmaro {

// The places that open the help: the main window (its button, F1 elsewhere), the
// calibration dialogs, the options dialog, F1 in the mode box and in the scan box.
enum class TContexteAide { Fenetre, Etalonnage, Options, ModeAcquisition, Balayage };

// The help's pages, found as the program's other data files are.
inline constexpr const char* kFichierAide = "VILMARO.html";
inline constexpr const char* kFichierAideAnglais = "VILMARO-en.html";

struct TPageAide {
  std::string fichier; // the page's file name, "VILMARO-en.html"
  std::string ancre;   // the place in it, "contexte-2"
};

// The page in the language the program speaks.
const char* FichierAide(TLangue langue);
// The page and the anchor of a place, in the language the program speaks.
TPageAide PageAide(TContexteAide contexte, TLangue langue);

} // namespace vilmaro
