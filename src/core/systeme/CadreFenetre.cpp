// SPDX-License-Identifier: GPL-3.0-or-later
#include "systeme/CadreFenetre.h"

#include <algorithm>
#include <cstdint>

namespace vilmaro {

// Only the first bar splits the hint. For example "a|b|c" gives "a" here and "b|c" from
// ConseilLong.
std::string ConseilCourt(const std::string& conseil) {
  const auto barre = conseil.find('|');
  return barre == std::string::npos ? conseil : conseil.substr(0, barre);
}

std::string ConseilLong(const std::string& conseil) {
  const auto barre = conseil.find('|');
  return barre == std::string::npos ? conseil : conseil.substr(barre + 1);
}

std::string LegendeConseil(const std::string& conseil) {
  const std::string texte = ConseilLong(conseil);
  // A hint that ends with the bar, such as "a|", has an empty long part and shows the fallback
  // caption. A hint with no bar shows whole.
  return texte.empty() ? Texte(kLegendeSansConseil) : texte;
}

int TaillePoliceFenetre(int hauteurExterieure, int hauteurClient) {
  // The difference is the height of the frame and title: 800 outer and 770 client gives 30, hence
  // 10. A difference of exactly 27 gives 8.
  return hauteurExterieure - hauteurClient > 27 ? 10 : 8;
}

namespace {

using Entier = std::int64_t;

// A stored size far beyond any screen still fits in the sums below.
constexpr Entier kCoteMaxi = Entier{1} << 24;

// This is the length of the overlap of two intervals, and zero when they are disjoint. For example
// 0..100 against 50..250 gives min(100,250) − max(0,50) = 50.
Entier recouvrement(Entier debut, Entier longueur, Entier debutZone, Entier longueurZone) {
  return std::max<Entier>(0, std::min(debut + longueur, debutZone + longueurZone) -
                                 std::max(debut, debutZone));
}

} // namespace

TRectangle PlaceFenetre(const TRectangle& voulu, const std::vector<TRectangle>& ecrans,
                        const TRectangle& courant, int largeurMini, int hauteurMini) {
  // Each side is at least the minimum (and at least 1) and at most kCoteMaxi. This keeps the
  // product rl*rh and the sums below within 64 bits.
  Entier l = std::clamp<Entier>(voulu.largeur, std::max(largeurMini, 1), kCoteMaxi);
  Entier h = std::clamp<Entier>(voulu.hauteur, std::max(hauteurMini, 1), kCoteMaxi);
  Entier x = voulu.x;
  Entier y = voulu.y;
  const TRectangle* zone = nullptr;
  Entier meilleure = 0;
  for (const TRectangle& e : ecrans) {
    const Entier rl = recouvrement(x, l, e.x, e.largeur);
    const Entier rh = recouvrement(y, h, e.y, e.hauteur);
    // A screen qualifies only if it shows the grab region, or the whole window when that is
    // smaller. Among qualifying screens the largest shown area wins, and a tie keeps the earlier
    // screen.
    if (rl >= std::min<Entier>(kLargeurVisible, l) && rh >= std::min<Entier>(kHauteurVisible, h) &&
        rl * rh > meilleure) {
      meilleure = rl * rh;
      zone = &e;
    }
  }
  const bool garde = zone != nullptr;
  // With no qualifying screen, the window is placed on `courant` and centred there below.
  if (!garde) zone = &courant;
  if (zone->largeur <= 0 || zone->hauteur <= 0) // no screen known: the size alone, bounded
    return {0, 0, static_cast<int>(std::min<Entier>(l, 16000)),
            static_cast<int>(std::min<Entier>(h, 16000))};
  // Too large for the area: it fills it along that side.
  if (l >= zone->largeur) {
    l = zone->largeur;
    x = zone->x;
  }
  if (h >= zone->hauteur) {
    h = zone->hauteur;
    y = zone->y;
  }
  if (!garde) {
    // Centring works like this: a window 600 wide in an area at x=0 that is 1920 wide goes to
    // x=660.
    x = zone->x + (Entier{zone->largeur} - l) / 2;
    y = zone->y + (Entier{zone->hauteur} - h) / 2;
  }
  const Entier visibleL = std::min<Entier>(kLargeurVisible, l);
  const Entier visibleH = std::min<Entier>(kHauteurVisible, h);
  // x may run left until only visibleL stays on the area, and right until visibleL remains. y
  // keeps the top edge inside the area, so the title bar stays reachable.
  x = std::clamp<Entier>(x, Entier{zone->x} - l + visibleL,
                         Entier{zone->x} + zone->largeur - visibleL);
  y = std::clamp<Entier>(y, zone->y, Entier{zone->y} + zone->hauteur - visibleH);
  return {static_cast<int>(x), static_cast<int>(y), static_cast<int>(l), static_cast<int>(h)};
}

} // namespace vilmaro
