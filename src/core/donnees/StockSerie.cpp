// SPDX-License-Identifier: GPL-3.0-or-later
#include "donnees/StockSerie.h"

#include <algorithm>

namespace vilmaro {

void TspectresSerie::range(std::size_t k, const double* v, int sombres) {
  // Point 500 keeps what it held: readings never fill it.
  std::copy_n(v, indiceSpectreMax, Fvaleurs[k].begin());
  Fsombres[k] = sombres;
}

} // namespace vilmaro
