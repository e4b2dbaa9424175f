// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "liaison/PseudoWord.h"
#include "modele/ZVTDEF.h"

namespace vilmaro {

// Bytes of one reading: 500 two-byte points, or the one-byte frame's 509 bytes of
// which the first 500 are points (each model's is in its profile).
inline constexpr int kOctetsTrameMot = 1000;
inline constexpr int kOctetsTrameZVT = 509;

// Value of a point from the first two bytes of mot, through the model's decoder
// (capteur/ProfilModele): the first received is the low byte; a one-byte model
// reads the first.
std::int32_t valeurPointMot(Tpylex modele, const pseudoWord& mot);

// Value of a one-byte point of the ZVT.
inline std::int32_t valeurPointOctet(std::uint8_t octet) {
  return 255 - octet;
}

} // namespace vilmaro
