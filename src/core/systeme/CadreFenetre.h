// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "langue/Messages.h"

// The small rules of the main window's frame.
namespace vilmaro {

// A control's hint written "short|long": the tooltip is the part before the bar,
// the caption's text the part after it; a hint without a bar counts whole for both.
std::string ConseilCourt(const std::string& conseil);
std::string ConseilLong(const std::string& conseil);

// The caption while a hint shows: its long part, or this text when there is none.
inline constexpr TMessage kLegendeSansConseil = TMessage::LegendeSansConseil;
std::string LegendeConseil(const std::string& conseil);

// Font size of the window: 10 when its frame and title take more than 27 pixels of
// its outer height (a large title bar), else 8.
int TaillePoliceFenetre(int hauteurExterieure, int hauteurClient);

// Width of the status bar's first panel: half the client width.
inline int LargeurPanneau0(int largeurClient) {
  return largeurClient / 2;
}

// A rectangle of the desktop in pixels: a screen's area, a window's outer frame.
struct TRectangle {
  int x = 0;
  int y = 0;
  int largeur = 0;
  int hauteur = 0;
  bool operator==(const TRectangle&) const = default;
};

// What must stay of a window on its screen: enough to see and grab it.
inline constexpr int kLargeurVisible = 100;
inline constexpr int kHauteurVisible = 50;

// Where the main window goes for a stored outer frame (from the settings: any
// integers). On the screen area that shows the most of it, no larger than that area
// (nor smaller than the minimum, where the area allows), with at least
// kLargeurVisible × kHauteurVisible of it on the area and its top edge (the title bar)
// within it; a frame that no area shows that much of keeps its size, bounded the same,
// centred on `courant`. Computed in 64 bits: the sums of stored values overflow an int.
TRectangle PlaceFenetre(const TRectangle& voulu, const std::vector<TRectangle>& ecrans,
                        const TRectangle& courant, int largeurMini, int hauteurMini);

} // namespace vilmaro
