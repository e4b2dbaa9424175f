#pragma once

#include <cstdint>

#include "liaison/PseudoWord.h"
#include "modele/ZVTDEF.h"

namespace vilmaro {

// Bytes of one reading per model: 500 two-byte points, or the ZVT's 509 bytes of
// which the first 500 are points.
inline constexpr int kOctetsTrameMot = 1000;
inline constexpr int kOctetsTrameZVT = 509;

// Value of a two-byte point (every model but oZVT), from the first two bytes of
// mot: the first received is the low byte.
std::int32_t valeurPointMot(Tpylex modele, const pseudoWord& mot);

// Value of a one-byte point of the ZVT.
inline std::int32_t valeurPointOctet(std::uint8_t octet) {
  return 255 - octet;
}

} // namespace vilmaro
