// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace vilmaro {

// A 24-bit colour: red in the low byte, green in the middle byte, blue in the high byte.
using CouleurRGB = std::uint32_t;

// Colour of a wavelength in nm, as drawn by the spectrum colour bar; black outside the
// visible range 380..780 nm.
CouleurRGB couleurLambda(int lambda);

} // namespace vilmaro
