// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include "affichage/EchelleAxe.h"
#include "fakes/SeparateursTest.h"
#include "modele/ValeurManquante.h"
#include "modele/VoiesNonEA.h"

using namespace vilmaro;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// One expected outcome of setDelta: the step between ticks, the first tick, the power of ten shown
// on the axis and the digits used for labels.
struct CasDelta {
  double mini, maxi;
  bool grandAxe;
  double deltaAxe, pointDebut, exposant;
  int nbreChiffre;
};

TEST(SetDelta, NumericStepsAndTicks) {
  // For example, 400..800 gives ticks every 100 from 400, and 50 on a long axis; the reversed
  // range 800..400 gives the same result; -0.3..0.7 starts at -0.2, the first multiple of 0.2 not
  // below -0.3; 0..2.4 gets 0.5 while 0..2.5 gets 1.
  const CasDelta cas[] = {
      {0, 1, false, 0.5, 0, 1, 3},
      {0, 1, true, 0.2, 0, 1, 3},
      {400, 800, false, 100, 400, 1, 3},
      {400, 800, true, 50, 400, 1, 3},
      {800, 400, false, 100, 400, 1, 3},
      {2, 2, false, 0.5, 2, 1, 3},
      {0, 0.1, false, 0.05, 0, 1e-3, 3},
      {-0.3, 0.7, true, 0.2, -0.2, 1, 3},
      {0.7, 1.7, true, 0.2, 0.8, 1, 3},
      {0.3, 0.6, false, 0.1, 0.3, 1e-3, 3},
      {0, 2.4, false, 0.5, 0, 1, 3},
      {0, 2.5, false, 1, 0, 1, 3},
      {0, 5, false, 2, 0, 1, 3},
      {0, 1.9, true, 0.2, 0, 1, 3},
      {0, 4.9, true, 0.5, 0, 1, 3},
      {0, 5, true, 1, 0, 1, 3},
      {1234, 1240, false, 2, 1234, 1, 4},
      {0, 20000, false, 5000, 0, 1e3, 3},
      {-5e-7, 5e-7, false, 5e-7, -5e-7, 1e-6, 3},
  };
  for (const auto& c : cas) {
    TvoieNonEA v("x", "", "");
    v.setMini(c.mini);
    v.setMaxi(c.maxi);
    TEchelle e;
    e.setDelta(v, c.grandAxe);
    const auto libelle = [&] { return ::testing::Message() << c.mini << ".." << c.maxi; };
    EXPECT_FALSE(e.axeDateTime) << libelle();
    // Tolerances are relative to the step, so tiny and large ranges are checked alike.
    EXPECT_NEAR(e.deltaAxe, c.deltaAxe, 1e-12 * c.deltaAxe) << libelle();
    EXPECT_NEAR(e.pointDebut, c.pointDebut, 1e-9 * c.deltaAxe) << libelle();
    EXPECT_DOUBLE_EQ(e.exposant, c.exposant) << libelle();
    EXPECT_EQ(e.NbreChiffre, c.nbreChiffre) << libelle();
    // The scale's bounds stay ordered even for equal bounds (2..2) and for a reversed range.
    EXPECT_LT(e.Mini(), e.Maxi());
  }
}

TEST(SetDelta, UnusableRangesBecomeZeroToOne) {
  // A NaN bound, equal huge bounds, a width that overflows a double (-1e308..1e308) and two NaN
  // bounds all fall back to 0..1 with step 0.5.
  for (const auto& [mini, maxi] : {std::pair{NaN, 1.0}, std::pair{1e308, 1e308},
                                   std::pair{-1e308, 1e308}, std::pair{NaN, NaN}}) {
    TvoieNonEA v("x", "", "");
    v.setMini(mini);
    v.setMaxi(maxi);
    TEchelle e;
    e.setDelta(v, false);
    EXPECT_EQ(e.Mini(), 0);
    EXPECT_EQ(e.Maxi(), 1);
    EXPECT_DOUBLE_EQ(e.deltaAxe, 0.5);
    // The channel keeps what it was given.
    EXPECT_TRUE(v.Mini() == mini || (std::isnan(mini) && std::isnan(v.Mini())));
  }
}

struct CasTemps {
  double maxi;
  double deltaAxe;
};

TEST(SetDelta, TimeAxes) {
  // Among these cases, spans from 1000 s upward make a date-time axis whose step is whole seconds,
  // e.g. 7200 s gives ticks every 1800 s.
  const CasTemps cas[] = {
      {1800, 300},     {7200, 1800},    {86400, 14400},  {1000, 180},
      {5400, 900},     {30000, 3600},   {36000, 7200},   {108000, 21600},
      {151200, 28800}, {216000, 43200}, {432000, 86400}, {1e6, 172800},
  };
  for (const auto& c : cas) {
    TbaseDeTemps t;
    t.setMaxi(c.maxi);
    TEchelle e;
    e.setDelta(t, false);
    EXPECT_TRUE(e.axeDateTime) << c.maxi;
    EXPECT_DOUBLE_EQ(e.deltaAxe, c.deltaAxe) << c.maxi;
    EXPECT_EQ(e.pointDebut, 0);
    EXPECT_EQ(e.exposant, 1);
    EXPECT_EQ(e.NbreChiffre, 4);
    EXPECT_EQ(e.NomAxe(t), "t");
  }

  // A 900 s span stays a plain numeric axis named t/s, with step 200.
  TbaseDeTemps court;
  court.setMaxi(900);
  TEchelle e;
  e.setDelta(court, false);
  EXPECT_FALSE(e.axeDateTime);
  EXPECT_EQ(e.NomAxe(court), "t/s");
  EXPECT_DOUBLE_EQ(e.deltaAxe, 200);

  TCourbe ailleurs("x", "ms", ""); // only the unit "s" makes a time axis
  ailleurs.setMaxi(5000);
  e.setDelta(ailleurs, false);
  EXPECT_FALSE(e.axeDateTime);
}

TEST(Axes, FormatAxeAndNomAxe) {
  // Labels in this test use a comma as decimal separator.
  SeparateursTest virgule(',');
  TEchelle e;
  TentreeClavier clavier;
  e.setDelta(clavier, false);
  // With a maximum of 0.05 the axis is shown in mmol/L, so 0.05 is labelled 50 and 0.0125 becomes
  // 12,5; a maximum of 1 goes back to mol/L.
  EXPECT_EQ(e.NomAxe(clavier), "c(mmol/L)");
  EXPECT_EQ(e.FormatAxe(0.05), "50");
  EXPECT_EQ(e.FormatAxe(0.0125), "12,5");
  clavier.setMaxi(1);
  e.setDelta(clavier, false);
  EXPECT_EQ(e.NomAxe(clavier), "c(mol/L)");
  // The floating-point noise in 0.6000000000000001 does not reach the label.
  EXPECT_EQ(e.FormatAxe(0.6000000000000001), "0,6");

  Tlongueur_onde lambda;
  e.setDelta(lambda, true);
  EXPECT_EQ(e.NomAxe(lambda), "\u02C6/nm");
  EXPECT_EQ(e.FormatAxe(450), "450");

  TbaseDeTemps temps;
  temps.setMaxi(7200);
  e.setDelta(temps, false);
  // On a 7200 s date-time axis, 5400 s is written as hours and minutes.
  EXPECT_EQ(e.FormatAxe(5400), "01h30");

  TCourbe absorbance("A", "", "");
  absorbance.setMini(0);
  absorbance.setMaxi(2);
  e.setDelta(absorbance, false);
  EXPECT_EQ(e.NomAxe(absorbance), "A");
  absorbance.setMaxi(20000);
  e.setDelta(absorbance, false);
  EXPECT_EQ(e.NomAxe(absorbance), "A/10\u00B3 "); // a power of ten on an empty unit

  TCourbe tension("U", "V", "");
  tension.setMini(0);
  tension.setMaxi(0.002);
  e.setDelta(tension, false);
  // A 0..0.002 V range is shown in mV, so 0.0015 V reads 1,5.
  EXPECT_EQ(e.NomAxe(tension), "U/mV");
  EXPECT_EQ(e.FormatAxe(0.0015), "1,5");
  EXPECT_EQ(e.FormatAxe(1e-12), "1E-9"); // scientific below 0.00001 once scaled
  // 1.5e-8 V scales to 1.5e-5 mV, which is not below 0.00001 and so stays in fixed notation.
  EXPECT_EQ(e.FormatAxe(1.5e-8), "0,000015");
}

TEST(Axes, PixelMapping) {
  // XWindow gives a*x+b rounded half to even: 2*3+10 = 16, 2*2.25+10 = 14.5 gives 14, 2*2.75+10 =
  // 15.5 gives 16; XMonde inverts it, (16-10)/2 = 3.
  TEchelle c;
  c.a = 2;
  c.b = 10;
  EXPECT_EQ(c.XWindow(3), 16);
  EXPECT_EQ(c.XWindow(2.25), 14); // 14.5 rounds to even
  EXPECT_EQ(c.XWindow(2.75), 16);
  EXPECT_DOUBLE_EQ(c.XMonde(16), 3);
  // Missing and NaN values map to -1, and huge values are clamped to plus or minus 2^30.
  EXPECT_EQ(c.XWindow(ValeurManquante), -1);
  EXPECT_EQ(c.XWindow(NaN), -1);
  EXPECT_EQ(c.XWindow(1e300), 1 << 30);
  EXPECT_EQ(c.XWindow(-1e300), -(1 << 30));
  // With a negative slope a missing value still maps to -1, while 100 lands on pixel 0
  // (-3*100+300).
  c.a = -3;
  c.b = 300;
  EXPECT_EQ(c.XWindow(ValeurManquante), -1);
  EXPECT_EQ(c.XWindow(100), 0);
}

} // namespace
