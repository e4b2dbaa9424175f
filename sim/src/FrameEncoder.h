// SPDX-License-Identifier: GPL-3.0-or-later
// Turns point values into the bytes of one reading, the inverse of each model's decoding.
#pragma once

#include "Model.h"

#include <cstdint>
#include <span>
#include <vector>

namespace pylexsim {

// Clamps a value into what the model's frame can carry.
int clampCount(Model model, long long value);

// Two bytes per value (low byte first) or one byte per value on the ZVT. Values are
// clamped first, so every frame decodes to the clamped values.
std::vector<std::uint8_t> encodeFrame(Model model, std::span<const int> counts);

} // namespace pylexsim
