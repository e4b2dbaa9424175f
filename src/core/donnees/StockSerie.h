// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>

#include "capteur/ConstantesCapteur.h"
#include "modele/ZVTDEF.h"

namespace vilmaro {

// The spectra a series mode stores, one per record: the values of points 0..500 and how
// many of them are missing for too little light. The time or typed value each stands
// against is the run's parameter channel (TdonneesRun::parametreSpectre), where the
// keyboard grid edits it.
class TspectresSerie {
public:
  using Valeurs = std::array<double, NbrePointsSpectre>;

  static constexpr std::size_t capacite() { return NbreSpectresCinetique; }

  Valeurs& valeurs(std::size_t k) { return Fvaleurs[k]; }
  const Valeurs& valeurs(std::size_t k) const { return Fvaleurs[k]; }
  int sombres(std::size_t k) const { return Fsombres[k]; }
  void setSombres(std::size_t k, int n) { Fsombres[k] = n; }

  // Spectrum k becomes points 0..indiceSpectreMax-1 of v, with its missing points.
  void range(std::size_t k, const double* v, int sombres);

private:
  std::array<Valeurs, NbreSpectresCinetique> Fvaleurs{};
  std::array<int, NbreSpectresCinetique> Fsombres{};
};

} // namespace vilmaro
