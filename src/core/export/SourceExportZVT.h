// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>

#include "export/HoteExport.h"

namespace vilmaro {

class TdonneesRun;
class TBeerLambert;

// The export's data read from the graph's channels, the spectrum model and the
// Beer-Lambert results, as they stand when the export runs.
class TSourceExportZVT : public ISourceExport {
public:
  TSourceExportZVT(const TdonneesRun& donnees, const TBeerLambert& beer);

  TModeAcq ModeAcq() const override;
  // Rows 0..Nbre-1 of the abscissa and the measured channel; in "Spectre" the CCD
  // points of 400 to 800 nm against their wavelength.
  TTexteExport Texte() const override;
  // The run's stored spectra 0..Nbre-1 from 400 to 800 nm, with the time base's or
  // the keyboard channel's entries as parameters.
  TSerieSpectres Serie() const override;
  // The spectrum model's record; the references' ages by horloge (ms of the clock the
  // references' instants come from), missing without it.
  TReleveMesure Releve() const override;
  // What resultats gives, nothing without it.
  std::vector<TResultatClasseur> Resultats() const override;

  std::function<std::uint64_t()> horloge;
  std::function<std::vector<TResultatClasseur>()> resultats;

private:
  const TdonneesRun& donnees_;
  const TBeerLambert& beer_;
};

} // namespace vilmaro
