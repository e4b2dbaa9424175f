#pragma once

#include <string>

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

// Help contexts of the windows.
inline constexpr int kAideFenetre = 1;
inline constexpr int kAideEtalonnage = 2;
inline constexpr int kAideOptions = 20;
// The help file beside the program, and the anchor of a context ("contexte-2").
inline constexpr const char* kFichierAide = "VILMARO.html";
// The same help in English, with the same anchors.
inline constexpr const char* kFichierAideAnglais = "VILMARO-en.html";
std::string AncreAide(int contexte);

} // namespace vilmaro
