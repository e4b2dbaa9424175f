// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "export/LectureExport.h"
#include "fichier/FichierVilmaro.h"

namespace vilmaro {

class TAcquisition;
class TdonneesRun;
class TConstantePage;

// What became of "Ouvrir…".
enum class TissueOuverture {
  ioOuvert, // the file is the current run
  ioAnnule, // the user kept the current run ("Non")
  ioRefuse, // the file could not be read: erreur says why, nothing changed
};

struct TresultatOuverture {
  TissueOuverture issue = TissueOuverture::ioRefuse;
  std::string erreur;
};

// The largest file "Ouvrir…" reads: far above any export (32 spectra of 501 points).
inline constexpr long long TailleMaxiOuverture = 16LL * 1024 * 1024;

// Reads the file as LitExport does; the message names the file after the line.
TResultatLecture LitFichierExport(const std::string& chemin);

// Reads the program's own file (at most TailleMaxiVilmaro); the message names the file
// and says why it was refused.
TlectureVilmaro LitFichierVilmaro(const std::string& chemin);

// The run read replaces the current one: its mode set up as a mode change does, its
// channels, count, markers, names and page constants filled, the plot redrawn. The
// spectra go to the points of the current wavelength scale nearest their wavelengths
// (the same points when the scale is the one they were read with).
void ChargeRun(const TExportLu& lu, TdonneesRun& donnees, TAcquisition& acquisition,
               TConstantePage& page);

} // namespace vilmaro
