// SPDX-License-Identifier: GPL-3.0-or-later
// The lines of the spectrum last read and the scale of a mercury lamp, for both faces.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "analyse/Raies.h"

namespace vilmaro {

class Tspectro;

// The lines of the light entering the spectrometer in the last reading (its relative
// intensity over the CCD's useful points, on the scale in use); positions are its points.
Traies RaiesSpectre(const Tspectro& s);

// Fits the scale of a mercury lamp on the last reading's lines and, when it is accepted,
// makes it the spectrometer's scale, dated `date`.
TetalonnageLampe EtalonneParLampe(Tspectro& s, const std::string& date);

// The computer's local date and time, "2026-03-14 10:05", for a scale's record.
std::string DateLocale();

// Which scale is in use: "Échelle des longueurs d'onde : filtre vert (534 nm)" or "... :
// lampe à vapeur de mercure, le 2026-03-14 10:05".
std::string TexteEchelle(const Tspectro& s);

// "546,1 Hg": a line's label on the plot and in its table.
std::string EtiquetteRaie(const TraieTrouvee& r);

// The lines as a table, one row a line (wavelength, intensity, element, reference
// wavelength; empty cells where none), headers first, in the user's number format.
struct TtableauRaies {
  std::array<std::string, 4> entetes;
  std::vector<std::array<std::string, 4>> lignes;
  std::string element; // "Élément reconnu : Hg" or "Aucun élément reconnu"
  std::string texte;   // tab-separated, for the clipboard
};
TtableauRaies TableauRaies(const Traies& r);

// What the calibration dialog shows of a lamp's scale: the lines found, the scale's
// equation and its largest residual, or why it was refused (then what was found).
std::string TexteEtalonnageLampe(const TetalonnageLampe& e);

} // namespace vilmaro
