// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "modele/ZVTDEF.h"

// The analysis program's data file (".kvx"): a header, then one page per stored
// spectrum with the wavelength and the value of every point from 400 to 800 nm and
// the page's parameter (the time of the spectrum or the value typed for it).
namespace vilmaro {

// Name, unit and meaning of a channel as the exports write them.
struct TVoieExport {
  std::string nom;
  std::string unite;
  std::string signif;
};

// What the data file holds, read from the spectrum model and the channels.
struct TSerieSpectres {
  bool isTransmittance = false;
  // The measured channel's name ("A", or "T" in transmittance).
  std::string nomMesure = "A";
  // The wavelength channel's meaning.
  std::string signifLambda = "Longueur d'onde";
  // The time base in "Spectre=f(temps)", the keyboard channel in "Spectre=f(clavier)".
  TVoieExport parametre;
  // Wavelength of every point indiceBleu..indiceRouge.
  std::vector<double> lambdas;
  // One row per stored spectrum, the values of the same points.
  std::vector<std::vector<double>> spectres;
  // The parameter of each stored spectrum.
  std::vector<double> parametres;
  Tpylex pylex = Tpylex::oZVT2;
  std::string cheminExecutable;
};

// An exported number: FloatToStrPoint, and an empty field for a missing value (as for
// not-a-number), so that no reader takes the marker 1E-26 for a measurement.
std::string NombreExport(double x);

// The interface model's display name ("Pylex ZVT II", ...); empty outside the enumeration.
std::string NomModelePylex(Tpylex modele);

// The comment of the second page and of the clipboard preamble.
std::string CommentaireAcquisition(Tpylex modele);

// Appends the 31 header lines.
void EcritEntete(const TSerieSpectres& serie, std::vector<std::string>& lignes);
// Appends the lines of page k (0-based).
void EcritPage(const TSerieSpectres& serie, std::size_t k, std::vector<std::string>& lignes);
// The whole file: the header and every page, as UTF-8 lines.
std::vector<std::string> LignesFichierCurvalis(const TSerieSpectres& serie);

} // namespace vilmaro
