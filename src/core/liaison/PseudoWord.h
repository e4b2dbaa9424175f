// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

namespace vilmaro {

// Eight received bytes read as numbers. The views are computed from the bytes
// (first byte lowest), so the record holds no overlapping storage.
struct pseudoWord {
  std::array<std::uint8_t, 8> octets{};

  std::uint16_t mot() const { return static_cast<std::uint16_t>(octets[0] | (octets[1] << 8)); }
  std::int16_t entier() const { return static_cast<std::int16_t>(mot()); }
  std::uint32_t longMot() const {
    return static_cast<std::uint32_t>(mot()) | (static_cast<std::uint32_t>(mot16(2)) << 16);
  }
  std::uint8_t octet() const { return octets[0]; }
  std::uint8_t indexG() const { return octets[0]; }
  std::uint8_t indexH() const { return octets[1]; }
  std::uint16_t valeurG() const { return mot16(2); }
  std::uint16_t valeurH() const { return mot16(4); }

private:
  std::uint16_t mot16(std::size_t i) const {
    return static_cast<std::uint16_t>(octets[i] | (octets[i + 1] << 8));
  }
};

} // namespace vilmaro
