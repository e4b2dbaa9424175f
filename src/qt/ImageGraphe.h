// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include <optional>
#include <string>

namespace vilmaro {
class TvueGraphe;
}

// The plot as a picture: pixels (PNG, the clipboard, the printer) drawn by the plot's own
// canvas, or an SVG document drawn by the vector canvas. Both go through the view's
// DessineImage, so they show what the window shows.
enum class TformatImage { Png, Svg };

// The format a file name asks for by its extension, whatever its case.
std::optional<TformatImage> FormatImageDe(const std::string& chemin);

// The size an image can have on each side (a larger one would take the memory of a
// hundred windows).
inline constexpr int TailleImageMini = 16;
inline constexpr int TailleImageMaxi = 8192;

// The plot laid out at largeur x hauteur and drawn echelle times larger (2: as a
// high-density screen shows it); the window's own image is left as it is.
QImage ImageGraphe(vilmaro::TvueGraphe& vue, int largeur, int hauteur, int echelle = 1);

// Writes the plot to chemin (PNG or SVG by its extension), replacing the file whole or
// not at all; echelle scales a PNG's pixels (an SVG is vector). False with a French
// message in erreur, a picture past TailleImageMaxi too.
bool EnregistreGraphe(vilmaro::TvueGraphe& vue, const std::string& chemin, int largeur, int hauteur,
                      std::string& erreur, int echelle = 1);
