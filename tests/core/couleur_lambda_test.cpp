// SPDX-License-Identifier: GPL-3.0-or-later
#include "capteur/couleurLambda.h"

#include <gtest/gtest.h>

#include <tuple>

namespace vilmaro {
namespace {

// Checks couleurLambda, which maps a wavelength in nm to a packed colour; decompose reads red from
// the low byte, green from the next and blue from the third. The table walks the band edges, where
// 379 and 781 give black and 380 and 780 the dimmed ends, and tries values far outside the range.
// The second test pins the byte order with whole values.
struct RGB {
  int r, g, b;
};

RGB decompose(CouleurRGB c) {
  return {static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
          static_cast<int>((c >> 16) & 0xFF)};
}

TEST(CouleurLambda, TellingValuesAndBandEdges) {
  const struct {
    int lambda;
    RGB attendu;
  } cas[] = {
      {379, {0, 0, 0}},     {380, {70, 0, 70}},   {400, {123, 0, 169}}, {420, {106, 0, 255}},
      {450, {0, 70, 255}},  {490, {0, 255, 255}}, {500, {0, 255, 146}}, {510, {0, 255, 0}},
      {534, {108, 255, 0}}, {580, {255, 255, 0}}, {600, {255, 190, 0}}, {645, {255, 0, 0}},
      {700, {255, 0, 0}},   {701, {253, 0, 0}},   {750, {132, 0, 0}},   {780, {40, 0, 0}},
      {781, {0, 0, 0}},     {-5, {0, 0, 0}},      {2000, {0, 0, 0}},
  };
  for (const auto& c : cas) {
    const RGB obtenu = decompose(couleurLambda(c.lambda));
    EXPECT_EQ(std::tie(obtenu.r, obtenu.g, obtenu.b),
              std::tie(c.attendu.r, c.attendu.g, c.attendu.b))
        << c.lambda << " nm";
  }
}

TEST(CouleurLambda, RedIsTheLowByte) {
  EXPECT_EQ(couleurLambda(700), 0x0000FFu);
  EXPECT_EQ(couleurLambda(510), 0x00FF00u);
  EXPECT_EQ(couleurLambda(490), 0xFFFF00u);
}

} // namespace
} // namespace vilmaro
