// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "export/FichierCurvalis.h"

namespace vilmaro {

// A spectrum series as tab-separated text for the clipboard: a header row, then one
// row per wavelength with one column per spectrum. The header's first cell names both
// quantities ("λ (nm) \ t (s)": the text is shown by other programs, so the wavelength is written
// λ), the others hold the parameter of each spectrum.
std::vector<std::string> LignesSerieTabulee(const TSerieSpectres& serie);

} // namespace vilmaro
