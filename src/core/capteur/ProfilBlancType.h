// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "modele/ZVTDEF.h"

namespace vilmaro {

// What a good blank looks like, per spectrometer: a bell-shaped curve over the CCD
// points, normalised to 0..1, drawn in yellow behind the raw readings of the
// calibration dialog. Row 0 is the ZVT's, row 1 the older (blue) spectrometer's,
// row 2 the newer (black) one's.
using ProfilBlanc = std::array<double, NbrePointsSpectre>;
const std::array<ProfilBlanc, 3>& profilBlancType();

// The row for a model and a generation: on the ZVT csAuto and csNoirNew give 0 and
// csBleu 1; elsewhere csBleu gives 1, csNoirNew 2, and csAuto 2 when the CCD clock
// deltatCCD is 32 (newer spectrometer recognised), else 1.
int ligneProfilBlanc(Tpylex modele, TcouleurSpectro couleur, int deltatCCD);

} // namespace vilmaro
