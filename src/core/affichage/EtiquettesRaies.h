// SPDX-License-Identifier: GPL-3.0-or-later
// The labels of a lamp's lines over the plot: a dotted mark at each line's wavelength and its
// text at the top of the plot, in rows so that no two texts overlap.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "affichage/Canevas.h"

namespace vilmaro {

class TgrapheZVT;

struct TetiquetteRaie {
  double lambda = 0;
  double intensite = 0; // the brighter lines get the first places
  std::string texte;    // "546,1 Hg"
};

// Rows of text below the plot's top edge at most; a label that finds room in none is left out.
inline constexpr int RangsEtiquettesMaxi = 4;

// A label's place: its box, or none when it was left out.
struct TplaceEtiquette {
  bool placee = false;
  TRect boite;
};

// The places of texts of these widths centred at these abscissas (pixels), in rows of height
// `hauteur` from `haut` down, within [gauche, droite): in the order given (brightest first),
// each in the first row where it overlaps no text already placed (2 pixels apart at least).
std::vector<TplaceEtiquette> PlaceEtiquettes(std::span<const int> centres,
                                             std::span<const int> largeurs, int haut, int hauteur,
                                             int gauche, int droite);

// Draws the labels over the graph just drawn (Draw has laid it out).
void TraceEtiquettesRaies(TgrapheZVT& g, std::span<const TetiquetteRaie> raies);

} // namespace vilmaro
