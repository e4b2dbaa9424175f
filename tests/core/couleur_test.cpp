// SPDX-License-Identifier: GPL-3.0-or-later
#include "analyse/Couleur.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "modele/ValeurManquante.h"

namespace vilmaro {
namespace {

// The program's points: 500 from 400 to 800 nm.
std::vector<double> lambdas() {
  std::vector<double> l;
  for (int i = 0; i < 500; ++i) l.push_back(400.0 + 0.8 * i);
  return l;
}

template <class F> std::vector<double> spectre(F a) {
  std::vector<double> v;
  for (double l : lambdas()) v.push_back(a(l));
  return v;
}

double bande(double l, double centre, double sigma) {
  const double u = (l - centre) / sigma;
  return std::exp(-0.5 * u * u);
}

TEST(Couleur, ClearSolutionIsTheIlluminantsWhite) {
  const TcouleurSpectre c = CouleurSpectre(lambdas(), spectre([](double) { return 0.0; }));
  ASSERT_TRUE(c.erreur.empty());
  EXPECT_NEAR(c.XYZ.Y, 100.0, 1e-9);
  EXPECT_NEAR(c.XYZ.X, BlancD65().X, 1e-9);
  // D65's white, as the CIE gives it.
  EXPECT_NEAR(c.x, 0.3127, 0.0005);
  EXPECT_NEAR(c.y, 0.3290, 0.0005);
  for (int v : c.rgb) EXPECT_NEAR(v, 255, 1);
  EXPECT_FALSE(c.lambdaDominante);
  EXPECT_FALSE(c.complementaire);
}

TEST(Couleur, OpaqueSolutionIsDarkAndMissingPointsAbsorb) {
  // Everything from 400 to 800 nm absorbed: only the tails of the eye's range are left.
  const TcouleurSpectre noir = CouleurSpectre(lambdas(), spectre([](double) { return 5.0; }));
  EXPECT_LT(noir.XYZ.Y, 0.5);
  for (int v : noir.rgb) EXPECT_LE(v, 20);
  // A band whose top is too dark to read: the gap takes its neighbours' absorbance, it
  // does not let the light through.
  const auto a = [](double l) { return 2.0 * bande(l, 610, 30); };
  const TcouleurSpectre entier = CouleurSpectre(lambdas(), spectre(a));
  const TcouleurSpectre troue = CouleurSpectre(
      lambdas(), spectre([&](double l) { return a(l) > 1.5 ? ValeurManquante : a(l); }));
  EXPECT_NEAR(troue.XYZ.Y, entier.XYZ.Y, 3.0);
  EXPECT_NEAR(troue.x, entier.x, 0.02);
  const TcouleurSpectre vide =
      CouleurSpectre(lambdas(), spectre([](double) { return ValeurManquante; }));
  EXPECT_FALSE(vide.erreur.empty());
}

TEST(Couleur, DominantWavelengthOfANarrowBand) {
  // Light passing only around 550 nm: green of dominant wavelength 550.
  const TcouleurSpectre vert = CouleurSpectre(
      lambdas(), spectre([](double l) { return std::abs(l - 550) < 5 ? 0.0 : 4.0; }));
  ASSERT_TRUE(vert.lambdaDominante);
  EXPECT_NEAR(*vert.lambdaDominante, 550, 3);
  EXPECT_FALSE(vert.complementaire);
  EXPECT_GT(vert.rgb[1], vert.rgb[0]);
  EXPECT_GT(vert.rgb[1], vert.rgb[2]);
  // A narrow green band absorbed: a purple, whose complementary wavelength is the band's.
  const TcouleurSpectre pourpre =
      CouleurSpectre(lambdas(), spectre([](double l) { return 1.5 * bande(l, 540, 15); }));
  EXPECT_FALSE(pourpre.lambdaDominante);
  ASSERT_TRUE(pourpre.complementaire);
  EXPECT_NEAR(*pourpre.complementaire, 540, 6);
  ASSERT_TRUE(pourpre.pic.erreur.empty());
  EXPECT_NEAR(pourpre.pic.lambdaMax, 540, 0.5);
  // The absorbed band: where A stays above half of the top, ±1.18 σ.
  EXPECT_NEAR(pourpre.bandeMin, 540 - 17.7, 1);
  EXPECT_NEAR(pourpre.bandeMax, 540 + 17.7, 1);
}

TEST(Couleur, BlueDyeLooksBlueAndItsAbsorbedColourIsOpposite) {
  const TcouleurSpectre c =
      CouleurSpectre(lambdas(), spectre([](double l) { return 1.2 * bande(l, 610, 30); }));
  EXPECT_GT(c.rgb[2], c.rgb[0]);
  ASSERT_TRUE(c.lambdaDominante);
  EXPECT_NEAR(*c.lambdaDominante, 485, 10);
  EXPECT_NEAR(c.pic.lambdaMax, 610, 0.5);
  // On the circle, the colour seen faces the one absorbed.
  const double ecart = std::abs(Teinte(c.rgb) - TeinteLambda(c.pic.lambdaMax));
  EXPECT_NEAR(std::min(ecart, 360 - ecart), 180, 30);
}

TEST(Couleur, SpectralHuesRunFromVioletToRed) {
  const struct {
    double lambda, teinte, tolerance;
  } cas[] = {{450, 255, 15}, {490, 187, 10}, {530, 120, 10}, {570, 60, 10}, {650, 0, 8}};
  for (const auto& k : cas) {
    const double t = TeinteLambda(k.lambda);
    const double ecart = std::min(std::abs(t - k.teinte), 360 - std::abs(t - k.teinte));
    EXPECT_LE(ecart, k.tolerance) << k.lambda << " nm: " << t;
  }
  EXPECT_NEAR(Saturation({255, 255, 255}), 0, 1e-12);
  EXPECT_NEAR(Teinte({0, 0, 255}), 240, 1e-9);
}

} // namespace
} // namespace vilmaro
