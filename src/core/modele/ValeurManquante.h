// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vilmaro {

// The program-wide marker of a missing value: the number reader returns it on
// failure, and formatters, readouts, the pixel mapping and the exports test for it.
inline constexpr double ValeurManquante = 1e-26;

} // namespace vilmaro
