// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrameEncoder.h"

#include <algorithm>

namespace pylexsim {

int clampCount(Model model, long long value) {
  const ModelTraits& t = traits(model);
  return static_cast<int>(std::clamp<long long>(value, t.countMin, t.countMax));
}

namespace {

// The 16-bit word w whose decoding gives c.
std::uint16_t wordFor(Model model, int c) {
  switch (model) {
  case Model::ZVT2:
  case Model::ZVK2:
    return static_cast<std::uint16_t>(65536 - c); // c = 65536 - w
  case Model::ZVK:
    return static_cast<std::uint16_t>(32767 - c); // c = 32767 - w
  case Model::Ambulant: {
    // c = 1024 - v, v left-aligned on 10 bits: second byte = v >> 2, top bits of the first
    const unsigned v = static_cast<unsigned>(1024 - c) & 0x3FF;
    return static_cast<std::uint16_t>(((v & 3u) << 6) | ((v >> 2) << 8));
  }
  case Model::PylexLab:
    return static_cast<std::uint16_t>((4096 - c) & 0xFFFF); // c = (4096 - w) mod 65536
  case Model::ZVT:
    break;
  }
  return 0;
}

} // namespace

std::vector<std::uint8_t> encodeFrame(Model model, std::span<const int> counts) {
  std::vector<std::uint8_t> frame;
  if (!traits(model).twoBytePoints) {
    frame.reserve(counts.size());
    for (const int value : counts)
      frame.push_back(static_cast<std::uint8_t>(255 - clampCount(model, value)));
    return frame;
  }
  frame.reserve(2 * counts.size());
  for (const int value : counts) {
    const std::uint16_t w = wordFor(model, clampCount(model, value));
    frame.push_back(static_cast<std::uint8_t>(w & 0xFF));
    frame.push_back(static_cast<std::uint8_t>(w >> 8));
  }
  return frame;
}

} // namespace pylexsim
