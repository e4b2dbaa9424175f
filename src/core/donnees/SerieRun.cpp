// SPDX-License-Identifier: GPL-3.0-or-later
#include "donnees/SerieRun.h"

namespace vilmaro {

TserieRun::TserieRun(TCourbe& voie, std::optional<double> lambda) : Fvoie(&voie), Flambda(lambda) {}

// Fpropre is declared before Fvoie, so the copy exists when Fvoie takes its address. The copy
// keeps the model's range but starts empty and active.
TserieRun::TserieRun(const TCourbe& modele, std::optional<double> lambda)
    : Fpropre(std::make_unique<TCourbe>(modele)), Fvoie(Fpropre.get()), Flambda(lambda) {
  Fpropre->RazVecteur();
  Fpropre->ValeurCourante = 0;
  Fpropre->valeurAff = 0;
  Fpropre->active = true;
}

} // namespace vilmaro
