// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <QString>

#include "affichage/Graphe.h"
#include "export/EcritureFichier.h"
#include "export/FichierCurvalis.h"
#include "export/FormDDE.h"
#include "ui/ZVTmainForm.h"

namespace test {

// The bytes of a data file of three spectra in time over the window's own wavelength
// scale (so that opening it and saving it again gives the same bytes).
inline std::string serieDeTroisSpectres(TZVTmainForm& f) {
  const vilmaro::Tspectro& s = f.donnees().spectro();
  vilmaro::TSerieSpectres serie;
  serie.parametre = {"t", "s", "durée"};
  serie.pylex = s.pylex();
  serie.cheminExecutable = f.formDDE().cheminExecutable;
  for (unsigned i = s.getIndiceBleu(); i <= s.getIndiceRouge(); ++i)
    serie.lambdas.push_back(s.getLambda(static_cast<vilmaro::indiceSpectre>(i)));
  for (int k = 0; k < 3; ++k) {
    std::vector<double> v;
    for (const double l : serie.lambdas)
      v.push_back(0.8 * std::exp(-std::pow((l - 610) / 40, 2)) * (1 - 0.25 * k));
    serie.spectres.push_back(v);
    serie.parametres.push_back(10.0 * k);
  }
  return vilmaro::OctetsExport(vilmaro::LignesFichierCurvalis(serie));
}

inline void ecritFichier(const QString& chemin, const std::string& octets) {
  std::ofstream(chemin.toStdString(), std::ios::binary) << octets;
}

} // namespace test
