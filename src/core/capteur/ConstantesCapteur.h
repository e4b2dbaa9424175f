#pragma once

#include <array>
#include <cstdint>

#include "modele/ZVTDEF.h"

// Limits of the CCD spectrometer per interface model, and the green filter's wavelength.
namespace vilmaro {

// Readings fill the points 0..499; point 500 stays 0.
inline constexpr int NbrePointsLus = 500;
// Rows of spectreCinetique: one absorbance spectrum per stored point, 0..32.
inline constexpr std::size_t NbreSpectresCinetique = 33;

inline constexpr std::size_t NbreModelesPylex = 6;

// Highest raw value accepted in a blank, in the order of Tpylex.
inline constexpr std::array<std::int32_t, NbreModelesPylex> saturationSpectro{58500, 30600, 968,
                                                                              235,   3840,  58500};
// Least mean dark-corrected value per point, in sample and blank, for an absorbance.
inline constexpr std::array<std::int32_t, NbreModelesPylex> signalMiniSpectro{100, 50, 10,
                                                                              3,   40, 100};

inline std::int32_t saturation(Tpylex modele) {
  return saturationSpectro[static_cast<std::size_t>(modele)];
}
inline std::int32_t signalMini(Tpylex modele) {
  return signalMiniSpectro[static_cast<std::size_t>(modele)];
}

// Ceiling of the Beer reading's absorbance: a reading there says only "at least".
inline constexpr double PlafondAbsorbanceBeer = 1.9;

// Wavelength in nm of the green calibration filter: one program-wide value, read from
// the settings (Filtre/Vert, not clamped) and changed by the calibration dialog.
inline constexpr int lambdaFiltreVertDefaut = 534;
// The green filters the calibration dialog offers (nm): a stored value outside
// them is brought within, as the dialog brings it.
inline constexpr int lambdaFiltreVertMini = 520;
inline constexpr int lambdaFiltreVertMaxi = 550;
inline int lambdaFiltreVert = lambdaFiltreVertDefaut;

} // namespace vilmaro
