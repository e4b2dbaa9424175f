// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace vilmaro {

// Nearest integer, halves going to the even neighbour; saturates outside the range of
// a 64-bit integer, and not-a-number gives 0.
inline std::int64_t arrondiPair(double x) {
  if (std::isnan(x)) return 0;
  constexpr double limite = 9.2e18;
  if (x >= limite) return std::numeric_limits<std::int64_t>::max();
  if (x <= -limite) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(std::nearbyint(x));
}

// v brought into the range of a 32-bit integer.
inline std::int32_t sature32(std::int64_t v) {
  if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

} // namespace vilmaro
