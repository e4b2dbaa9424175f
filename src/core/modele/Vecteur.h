// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vilmaro {

// Index of a recorded point: 0..1024.
using IndiceVecteur = int;
inline constexpr IndiceVecteur IndiceVecteurMax = 1024;
inline constexpr std::size_t TailleVecteur = IndiceVecteurMax + 1;

// Recorded points of a channel, and the Beer-Lambert results.
using Vecteur = std::array<double, TailleVecteur>;
using VecteurInt = std::array<std::int32_t, TailleVecteur>;

} // namespace vilmaro
