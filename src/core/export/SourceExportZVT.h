#pragma once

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
  // Rows 0..Nbre-1 of spectreCinetique from 400 to 800 nm, with the time base's or
  // the keyboard channel's entries as parameters.
  TSerieSpectres Serie() const override;

private:
  const TdonneesRun& donnees_;
  const TBeerLambert& beer_;
};

} // namespace vilmaro
