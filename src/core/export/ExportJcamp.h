// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "export/FichierCurvalis.h"
#include "export/TexteExport.h"
#include "modele/ZVTDEF.h"

// Spectra for spectroscopy programs: JCAMP-DX 4.24 text, plain numbers in the C locale.
// A spectrum is one block; a series of spectra is a link block holding one block per
// stored spectrum. The points are those the program shows (400..800 nm); a missing value
// is written "?", JCAMP's own missing value, so that every block keeps the same
// wavelengths. Transmittance is written as a fraction (the program shows it in %), as
// JCAMP's TRANSMITTANCE means.
namespace vilmaro {

// What the measurement was, beside its spectra.
struct TReleveMesure {
  TModeAcq mode = TModeAcq::AcqSpectre;
  Tpylex pylex = Tpylex::oZVT2;
  bool transmittance = false; // else absorbance
  // The light of a source in % of saturation: no absorbance, its own arbitrary units.
  bool emission = false;
  // The export's local date and time, "YYYY/MM/DD HH:MM:SS".
  std::string date;
  // The ordinary readings' exposure (the interface's units) and the exposures summed.
  int pose = 0;
  int nbrePose = 0;
  // Seconds since the blank and the dark were taken; ValeurManquante before.
  double blancAge = 0;
  double noirAge = 0;
  // The wavelength the points of "Clavier" and "Cinétique" are read at (nm).
  double lambdaTravail = 0;
};

// The spectrum of the mode "Spectre": its points against the wavelength.
std::string OctetsJcamp(const TTexteExport& spectre, const TReleveMesure& releve);

// The stored spectra of a series, each with its time or typed value.
std::string OctetsJcamp(const TSerieSpectres& serie, const TReleveMesure& releve);

// The local date and time now as the record writes it.
std::string DateReleve();

} // namespace vilmaro
