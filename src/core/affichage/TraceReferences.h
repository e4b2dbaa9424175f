// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "affichage/Canevas.h"
#include "modele/ZVTDEF.h"

namespace vilmaro {

class Tspectro;

// Full scale of the raw counts of a model: what the top of the raw plots stands for.
std::int32_t pleineEchelleBrute(Tpylex modele);

// The plot colours of the two reference dialogs.
inline constexpr Tcouleur clVertTrace = couleurRGB(0, 255, 0);
inline constexpr Tcouleur clGrisTrace = couleurRGB(128, 128, 128);
inline constexpr Tcouleur clJauneTrace = couleurRGB(255, 255, 0);
inline constexpr Tcouleur clArgent = couleurRGB(192, 192, 192);
inline constexpr Tcouleur clBleuMarque = couleurRGB(64, 128, 255);
inline constexpr Tcouleur clRougeMarque = couleurRGB(255, 0, 0);

// The calibration dialog's raw plot on a canvas of largeur x hauteur pixels: black
// background, the green reading (when vertEnCours and it holds light at point 250),
// the blank in white with a white line at half height, the typical blank profile in
// yellow, the dark in grey, the markers of the green point, 400 nm and 800 nm, and
// the dark level as a grey line. Scales: aX = largeur / 500, aY = -hauteur / full
// scale; y = hauteur + Round(value x aY), 0 at the bottom.
void TraceBrutEtalon(ICanevas& c, int largeur, int hauteur, const Tspectro& s, bool vertEnCours);

// The wavelength dialog's plot: white background; the absorbance (or transmittance)
// of the last raw reading in couleurCourbe over 0..2 (0..100 %), missing values on
// the bottom line; the blank's raw counts in silver; the markers of the working
// wavelength ("ˆmesure"), 400 nm and 800 nm.
void TraceLambda(ICanevas& c, int largeur, int hauteur, const Tspectro& s, Tcouleur couleurCourbe);

// Round half to even, as the plots place their points.
int arrondiPixel(double x);

} // namespace vilmaro
