// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <vector>

#include "analyse/Ajustement.h"
#include "export/ExportClasseur.h"

namespace vilmaro {

class TAcquisition;
class TdonneesRun;

// The analyses of the run's mode as the workbook's "Résultats" sheet holds them: the
// quantities "Copier les résultats" gives, one a row, in full precision and French whatever
// the language spoken. Empty when the mode has no analysis or its analysis lacks data.
// ordre: the kinetics order chosen in the window, else the best one.
std::vector<TResultatClasseur> ResultatsClasseur(const TAcquisition& acquisition,
                                                 const TdonneesRun& donnees,
                                                 std::optional<TordreCinetique> ordre);

} // namespace vilmaro
