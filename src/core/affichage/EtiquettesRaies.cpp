// SPDX-License-Identifier: GPL-3.0-or-later
#include "affichage/EtiquettesRaies.h"

#include <algorithm>
#include <numeric>

#include "affichage/Graphe.h"

namespace vilmaro {

namespace {

constexpr int kEcart = 2;
constexpr Tcouleur kCouleurRaie = 0x505050; // dark grey, readable on every colour bar

} // namespace

std::vector<TplaceEtiquette> PlaceEtiquettes(std::span<const int> centres,
                                             std::span<const int> largeurs, int haut, int hauteur,
                                             int gauche, int droite) {
  const std::size_t n = std::min(centres.size(), largeurs.size());
  std::vector<TplaceEtiquette> places(n);
  std::vector<std::vector<TRect>> rangs(RangsEtiquettesMaxi);
  for (std::size_t k = 0; k < n; ++k) {
    int g = centres[k] - largeurs[k] / 2;
    g = std::clamp(g, gauche, std::max(gauche, droite - largeurs[k]));
    for (int r = 0; r < RangsEtiquettesMaxi; ++r) {
      const TRect b{g, haut + r * hauteur, g + largeurs[k], haut + (r + 1) * hauteur};
      const bool libre = std::none_of(rangs[r].begin(), rangs[r].end(), [&](const TRect& o) {
        return b.left < o.right + kEcart && o.left < b.right + kEcart;
      });
      if (!libre) continue;
      rangs[r].push_back(b);
      places[k] = {true, b};
      break;
    }
  }
  return places;
}

void TraceEtiquettesRaies(TgrapheZVT& g, std::span<const TetiquetteRaie> raies) {
  if (g.Canvas == nullptr || raies.empty()) return;
  ICanevas& c = *g.Canvas;
  const TEchelle& X = g.echelleX();
  // The brightest first: they take the top row.
  std::vector<std::size_t> ordre(raies.size());
  std::iota(ordre.begin(), ordre.end(), 0);
  std::stable_sort(ordre.begin(), ordre.end(), [&](std::size_t a, std::size_t b) {
    return raies[a].intensite > raies[b].intensite;
  });
  std::vector<int> centres, largeurs;
  std::vector<std::size_t> dedans;
  for (const std::size_t k : ordre) {
    const double l = raies[k].lambda;
    if (!(l >= X.Mini() && l <= X.Maxi())) continue;
    dedans.push_back(k);
    centres.push_back(X.XWindow(l));
    largeurs.push_back(c.largeurTexte(raies[k].texte, g.HautCarac));
  }
  const TRect& zone = g.LimiteCourbe;
  const auto places =
      PlaceEtiquettes(centres, largeurs, zone.top + 2, g.HautCarac + 1, zone.left, zone.right);
  c.setModePlume(TmodePlume::pmCopie);
  c.setCouleurPlume(kCouleurRaie);
  c.setCouleurFonte(kCouleurRaie);
  c.setEpaisseurPlume(1);
  c.setFondTexteTransparent();
  c.setAlignementTexte(TalignementTexte::taGauche);
  // The marks start under the lowest row of texts, so that none crosses a text.
  int pied = zone.top;
  for (const TplaceEtiquette& p : places)
    if (p.placee) pied = std::max(pied, p.boite.bottom);
  for (std::size_t j = 0; j < dedans.size(); ++j) {
    if (!places[j].placee) continue;
    // Dotted down to the plot's foot, so that the curve stays readable.
    c.setStylePlume(TstylePlume::psPoint);
    c.segment(centres[j], pied + 1, centres[j], zone.bottom);
    c.setStylePlume(TstylePlume::psSolide);
    // On white, as the legend: the curves pass under the texts, not through them.
    c.setStyleBrosse(TstyleBrosse::bsSolide);
    c.setCouleurBrosse(clBlanc);
    c.remplirRectangle(places[j].boite);
    c.ecrireTexte(places[j].boite.left, places[j].boite.top, raies[dedans[j]].texte);
  }
}

} // namespace vilmaro
