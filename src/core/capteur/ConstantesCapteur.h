// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "modele/ZVTDEF.h"

// Limits of the CCD spectrometer (those of each interface model are in its profile,
// capteur/ProfilModele.h), and the green filter's wavelength.
namespace vilmaro {

// Readings fill the points 0..499; point 500 stays 0.
inline constexpr int NbrePointsLus = 500;
// Spectra a series stores (donnees/StockSerie): one per stored point, 0..32.
inline constexpr std::size_t NbreSpectresCinetique = 33;

// The shortest exposure the spectrometer takes (the longest is its model's, poseMaxi).
inline constexpr int poseMini = 4;

// Ceiling of the Beer reading's absorbance: a reading there says only "at least".
inline constexpr double PlafondAbsorbanceBeer = 1.9;

// Too little light to trust a reading. At one point: the sample lets through less than
// 1/200 of the blank's light (A above 2.3, beyond the readings' ceiling of 2: a clean
// solution up to A = 2 stays clear of it, noise included). For the whole reading: even
// its brightest point from 400 to 800 nm lets through less than a tenth of the blank's
// light (A above 1 everywhere): a solution absorbs a band and lets the rest through, so
// something blocks the beam (the cuvette, the black slide, a failing lamp) and every
// absorbance of it is off.
inline constexpr double FractionLumiereMini = 0.005;
inline constexpr double FractionFaisceauMini = 0.1;

// Wavelength in nm of the green calibration filter: one program-wide value, read from
// the settings (Filtre/Vert, not clamped) and changed by the calibration dialog.
inline constexpr int lambdaFiltreVertDefaut = 534;
// The green filters the calibration dialog offers (nm): a stored value outside
// them is brought within, as the dialog brings it.
inline constexpr int lambdaFiltreVertMini = 520;
inline constexpr int lambdaFiltreVertMaxi = 550;
inline int lambdaFiltreVert = lambdaFiltreVertDefaut;

} // namespace vilmaro
