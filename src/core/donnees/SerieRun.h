// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "modele/ValeurU.h"

namespace vilmaro {

// One ordinate of a run: a named quantity with its unit, the wavelength it was measured
// at where that applies, and its values against the run's abscissa (vecteurAff, row k
// for point k; ValeurCourante the value of the reading under way). The first series of
// every run is the spectrum channel itself, so that the files written from it keep
// their bytes; a further series owns its channel.
class TserieRun {
public:
  // Over a channel the run owns elsewhere.
  explicit TserieRun(TCourbe& voie, std::optional<double> lambda = std::nullopt);
  // A series of its own, its range from the one it stands beside.
  TserieRun(const TCourbe& modele, std::optional<double> lambda);

  TCourbe& voie() { return *Fvoie; }
  const TCourbe& voie() const { return *Fvoie; }
  const std::string& nom() const { return Fvoie->nom; }
  std::string unite() const { return Fvoie->nomUnite(); }
  std::optional<double> lambda() const { return Flambda; }
  void setLambda(std::optional<double> l) { Flambda = l; }
  double valeur(std::size_t k) const { return Fvoie->vecteurAff[k]; }

private:
  std::unique_ptr<TCourbe> Fpropre; // null over a channel of the run
  TCourbe* Fvoie;
  std::optional<double> Flambda;
};

} // namespace vilmaro
