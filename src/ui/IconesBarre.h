// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

// The pictures of the main window's toolbar, drawn by the program itself: looking
// standard icons up in the desktop's icon theme (index files, image plugins, several
// sizes of each file) was a sixth of the window's start-up.
enum class TIconeBarre {
  Acquisition,
  Stop,
  RaZ,
  Defaire,
  Repere,
  Sauver,
  Analyse,
  APropos,
  Aide,
  Quitter,
  RaZPylex,
  // The toolbar's own button for what does not fit ("»"), across and down.
  ExtensionHorizontale,
  ExtensionVerticale,
};

// The icon, drawn at whatever size a screen's scale asks for, when first shown; the
// disabled look comes from the style, as for any icon.
QIcon iconeBarre(TIconeBarre icone);

// The side in pixels of the pictures iconeBarre draws.
inline constexpr int kTailleIconeBarre = 24;
