// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "export/FichierCurvalis.h"
#include "export/TexteExport.h"

// The run for spreadsheets: UTF-8, one header line "name (unit)" per column, "," between
// fields and "." in numbers, so that a spreadsheet or a data-frame reader takes every column
// as numbers without any option. A missing value is an empty field.
namespace vilmaro {

// A column's name: "name (unit)", or the name alone without a unit (its meaning without a
// name); the wavelength is "λ".
std::string NomColonne(const TVoieExport& voie);

// The name of a series' column k: its spectrum's time or typed value ("t = 10 s").
std::string NomColonneSpectre(const TSerieSpectres& serie, std::size_t k);

// A column header: NomColonne, quoted when it holds a comma, a quote or a line break.
std::string EnteteTableur(const TVoieExport& voie);

// Two columns, a row per point ("Clavier", "Cinétique", "Spectre"), and a column per
// further series of a kinetics at several wavelengths.
std::vector<std::string> LignesTableur(const TTexteExport& donnees);

// A row per wavelength, the first column the wavelength, then a column per stored spectrum
// headed by its time or typed value ("t = 10 s").
std::vector<std::string> LignesTableur(const TSerieSpectres& serie);

// The lines joined with "\n", each ended.
std::string OctetsTableur(const std::vector<std::string>& lignes);

} // namespace vilmaro
