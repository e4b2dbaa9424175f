// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace vilmaro {

// Messages that the USB link posts to the user-interface thread.
inline constexpr std::uint32_t kMessageOctetsZVK2 = 1040; // $410: bytes arrived
inline constexpr std::uint32_t kMessageFinZVK2 = 1041;    // $411: result thread ended

// The first parameter of both messages: the byte count (1040) in its low 16 bits,
// and in its high 16 bits the number of the result thread that posted it, so
// that a message left over from an earlier reading is recognised.
inline constexpr std::uint32_t parametreMessageZVK2(std::uint16_t thread, std::uint16_t nbre) {
  return (static_cast<std::uint32_t>(thread) << 16) | nbre;
}
inline constexpr std::uint16_t threadDuMessage(std::uint32_t parametre) {
  return static_cast<std::uint16_t>(parametre >> 16);
}
inline constexpr std::uint16_t nbreDuMessage(std::uint32_t parametre) {
  return static_cast<std::uint16_t>(parametre & 0xFFFFu);
}

// The receiver window of those messages. posteMessage is called from the result
// thread: it must only queue the message for the user-interface thread.
class IRecepteurMessages {
public:
  virtual ~IRecepteurMessages() = default;
  virtual void posteMessage(std::uint32_t message, std::uint32_t parametre) = 0;
};

} // namespace vilmaro
