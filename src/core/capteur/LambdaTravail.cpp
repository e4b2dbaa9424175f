// SPDX-License-Identifier: GPL-3.0-or-later
#include "capteur/LambdaTravail.h"

#include <algorithm>
#include <cctype>

#include "capteur/ModeleCapteur.h"

namespace vilmaro {

std::optional<int> TLambdaTravail::EditChange(const std::string& texte) {
  if (texte.size() != 3 || !std::all_of(texte.begin(), texte.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; }))
    return std::nullopt;
  const int v = (texte[0] - '0') * 100 + (texte[1] - '0') * 10 + (texte[2] - '0');
  if (v < Mini || v > Maxi) return std::nullopt;
  appliquer(v);
  return v;
}

void TLambdaTravail::UDChanging(int v) {
  appliquer(std::clamp(v, Mini, Maxi));
}

void TLambdaTravail::appliquer(int v) {
  // The same point keeps its Beer blank: only a new wavelength forgets it.
  const indiceSpectre i = spectro_.IndiceLambda(v);
  if (i != spectro_.indiceBeer()) spectro_.setIndiceBeer(i);
}

} // namespace vilmaro
