// SPDX-License-Identifier: GPL-3.0-or-later
// The automatic blank, its exposure steps per model, the manual blank and the Beer blank.
#include "capteur/ModeleCapteur.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace vilmaro {
namespace {

class BlancTest : public ::testing::Test {
protected:
  RangeeSpectre& blanc() { return s.rangee(TcodeSpectre::csBlanc); }
  RangeeSpectre& brut() { return s.rangee(TcodeSpectre::csBrut); }
  static void remplit(RangeeSpectre& r, std::int32_t v) {
    for (int j = 0; j < NbrePointsLus; ++j) r[j] = v;
  }

  // Starts a blank on the model at exposure p with dark level z.
  void commence(Tpylex modele, int p, int z) {
    s.setPylex(modele);
    s.couleurSpectro = TcouleurSpectro::csBleu; // no generation recognition
    s.zeroSpectro = z;
    s.setPose(p);
    s.debutBlanc();
  }

  // Runs the automatic blank as the end of reading does, with a lamp that gives the
  // blank row for an exposure, until it is accepted or given up; returns the exposures
  // read.
  std::vector<int> blancAutomatique(const std::function<std::int32_t(int)>& lampe,
                                    int maxLectures = 100) {
    std::vector<int> poses;
    while (!s.blancFait && !s.abandonBlanc() && static_cast<int>(poses.size()) < maxLectures) {
      poses.push_back(s.pose());
      remplit(blanc(), lampe(s.pose()));
      s.affecteBlanc();
    }
    return poses;
  }

  Tspectro s;
};

// --- stepwise attempts (two-byte models but the Ambulant)

TEST_F(BlancTest, StepwiseAttempts) {
  // z = 10421 is a valid dark: too low is below 7815. MinMax(11, 12) = 52552.
  const struct {
    const char* cas;
    std::int32_t niveau; // every point
    int point0;          // first point, -1 for the level
    int pose;
    bool fait;
  } cas[] = {
      {"saturated", 60000, -1, 10, false},
      {"too dim", 40000, -1, 12, false},
      {"good", 54000, -1, 11, true},
      {"at the saturation", 58500, -1, 11, true},
      {"at the target", 52552, -1, 11, true},
      {"first point too low, rest dim", 20000, 5000, 5, false},
      {"first point too low, rest saturated", 60000, 7814, 5, false},
      {"first point at the low limit", 54000, 7815, 11, true},
  };
  for (const auto& c : cas) {
    commence(Tpylex::oZVT2, 11, 10421);
    remplit(blanc(), c.niveau);
    if (c.point0 >= 0) blanc()[0] = c.point0;
    s.affecteBlanc();
    EXPECT_EQ(s.pose(), c.pose) << c.cas;
    EXPECT_EQ(s.blancFait, c.fait) << c.cas;
    EXPECT_EQ(s.compteurBlanc, 1) << c.cas;
  }
}

TEST_F(BlancTest, WithoutDarkTheLowLimitIs16) {
  commence(Tpylex::oZVT2, 11, 0);
  remplit(blanc(), 54000);
  blanc()[300] = 16;
  s.affecteBlanc();
  EXPECT_TRUE(s.blancFait);
  blanc()[300] = 15;
  s.debutBlanc();
  s.affecteBlanc();
  EXPECT_FALSE(s.blancFait);
  EXPECT_EQ(s.pose(), 5);
}

// --- bisection

TEST_F(BlancTest, ThirdAttemptProbesAt50ThenBisects) {
  for (const bool tropClair : {true, false}) {
    commence(Tpylex::oZVT2, 11, 10421);
    remplit(blanc(), 20000); // dim: the stepwise attempts raise the exposure
    s.affecteBlanc();
    s.affecteBlanc();
    EXPECT_EQ(s.pose(), 13);
    s.affecteBlanc(); // third: whatever the blank, probe at 50
    EXPECT_EQ(s.pose(), 50);
    EXPECT_FALSE(s.blancFait);
    EXPECT_EQ(s.minBlancDicho, 6);
    EXPECT_EQ(s.maxBlancDicho, 40);
    remplit(blanc(), tropClair ? 60000 : 20000);
    s.affecteBlanc();
    EXPECT_EQ(s.pose(), tropClair ? 28 : 45);
    EXPECT_FALSE(s.blancFait);
    EXPECT_EQ(tropClair ? s.maxBlancDicho : s.minBlancDicho, 50);
  }
}

TEST_F(BlancTest, BisectionConvergesOnALinearLamp) {
  commence(Tpylex::oZVT2, 11, 10421);
  const auto poses = blancAutomatique([](int p) { return 1700 * p; }); // saturates from 35
  EXPECT_EQ(poses, (std::vector<int>{11, 12, 13, 50, 28, 39, 33}));
  EXPECT_TRUE(s.blancFait);
  EXPECT_EQ(s.pose(), 33);
  EXPECT_FALSE(s.abandonBlanc());
}

TEST_F(BlancTest, BisectionAcceptsWhenTheBoundsMeet) {
  commence(Tpylex::oZVT2, 11, 10421);
  // Saturated from 31, and too dim below it: no exposure gives a good blank.
  const auto poses = blancAutomatique([](int p) { return p >= 31 ? 60000 : 1500 * p; });
  // The bounds close in on 30 and 31; at 30, dim again, the new exposure is the lower
  // bound itself: accepted as the best there is.
  EXPECT_EQ(poses, (std::vector<int>{11, 12, 13, 50, 28, 39, 33, 30, 31, 30}));
  EXPECT_TRUE(s.blancFait);
  EXPECT_EQ(s.pose(), 30);
  EXPECT_EQ(s.minBlancDicho, 30);
  EXPECT_EQ(s.maxBlancDicho, 31);
}

TEST_F(BlancTest, BisectionAcceptsEvenWithTheLampOff) {
  commence(Tpylex::oZVT2, 11, 10421);
  const auto poses = blancAutomatique([](int) { return 0; });
  EXPECT_EQ(poses, (std::vector<int>{11, 5, 4, 50, 28, 17, 11, 8, 7, 6}));
  EXPECT_TRUE(s.blancFait); // the bounds met at 6
  EXPECT_FALSE(s.abandonBlanc());
}

TEST_F(BlancTest, GivesUpOnThe33rdUnsuccessfulEvaluation) {
  for (const bool accepteeA33 : {false, true}) {
    commence(Tpylex::oAmbulant, 11, 100);
    remplit(blanc(), 1000); // too bright at every exposure
    for (int n = 1; n <= 32; ++n) {
      s.affecteBlanc();
      ASSERT_FALSE(s.abandonBlanc()) << n;
    }
    EXPECT_EQ(s.pose(), 4);
    if (accepteeA33) remplit(blanc(), 950);
    s.affecteBlanc();
    EXPECT_EQ(s.compteurBlanc, 33);
    EXPECT_EQ(s.abandonBlanc(), !accepteeA33);
  }
  s.debutBlanc(); // a new blank starts afresh
  EXPECT_FALSE(s.abandonBlanc());
  EXPECT_EQ(s.compteurBlanc, 0);
}

// --- generation recognition on the blank

TEST_F(BlancTest, BlankRecognisesTheNewerGeneration) {
  const struct {
    const char* cas;
    TcouleurSpectro couleur;
    int deltat;
    int chute; // points from here to 499 fall to niveauChute, -1 for none
    std::int32_t niveauChute;
    int sousNoir; // a point below the dark, -1 for none
    bool fait;
    int deltatApres;
  } cas[] = {
      {"flat", TcouleurSpectro::csAuto, 52, -1, 0, -1, true, 52},
      {"fall at 201", TcouleurSpectro::csAuto, 52, 201, 26999, -1, false, 32},
      {"fall at 301", TcouleurSpectro::csAuto, 52, 301, 26999, -1, false, 32},
      {"fall at 302", TcouleurSpectro::csAuto, 52, 302, 26999, -1, true, 52},
      {"fall at 200", TcouleurSpectro::csAuto, 52, 200, 26999, -1, true, 52},
      {"fall to exactly half", TcouleurSpectro::csAuto, 52, 250, 27000, -1, true, 52},
      {"below the dark at 350", TcouleurSpectro::csAuto, 52, -1, 0, 350, false, 32},
      {"below the dark at 349", TcouleurSpectro::csAuto, 52, -1, 0, 349, true, 52},
      {"fall, chosen generation", TcouleurSpectro::csBleu, 52, 250, 26999, -1, true, 52},
      {"fall, already recognised", TcouleurSpectro::csAuto, 32, 250, 26999, -1, true, 32},
  };
  for (const auto& c : cas) {
    commence(Tpylex::oZVT2, 11, 10421);
    s.couleurSpectro = c.couleur;
    s.deltatCCD = c.deltat;
    remplit(blanc(), 54000);
    // A fall by more than half: the stepwise attempt itself still accepts it.
    if (c.chute >= 0)
      for (int j = c.chute; j < NbrePointsLus; ++j) blanc()[j] = c.niveauChute;
    if (c.sousNoir >= 0) blanc()[c.sousNoir] = 10000; // above 7815: not too low
    s.affecteBlanc();
    EXPECT_EQ(s.blancFait, c.fait) << c.cas;
    EXPECT_EQ(s.deltatCCD, c.deltatApres) << c.cas;
  }
}

TEST_F(BlancTest, BlankEvaluationForgetsTheBeerBlankAndResetsTheExtent) {
  commence(Tpylex::oZVT2, 11, 10421);
  s.setPoseBeer(30);
  s.blancBeer = 100;
  s.blancBeerFait = true;
  s.setMini(0);
  s.setMaxi(2);
  remplit(blanc(), 54000);
  s.affecteBlanc();
  EXPECT_EQ(s.poseBeer(), 0);
  EXPECT_EQ(s.blancBeer, 0);
  EXPECT_FALSE(s.blancBeerFait);
  EXPECT_EQ(s.Maxi(), 0);
  EXPECT_EQ(s.Mini(), 1);
}

// --- Ambulant

TEST_F(BlancTest, AmbulantSteps) {
  // z = 100: too low is below 50.
  const struct {
    const char* cas;
    std::int32_t niveau;
    int nbreBas; // points set below the low limit
    int pose;
    bool fait;
  } cas[] = {
      {"good", 950, 0, 11, true},
      {"too bright", 967, 0, 10, false},
      {"bright enough", 932, 0, 11, true},
      {"a little dim", 931, 0, 12, false},
      {"very dim", 199, 0, 22, false}, // less than 100 above the dark: doubled
      {"2 points low", 950, 2, 10, false},
      {"64 low, peak dim", 900, 64, 9, false}, // 11 -> 10 -> 8, then raised to 9
  };
  for (const auto& c : cas) {
    commence(Tpylex::oAmbulant, 11, 100);
    remplit(blanc(), c.niveau);
    for (int j = 0; j < c.nbreBas; ++j) blanc()[2 * j + 1] = 49;
    s.affecteBlanc();
    EXPECT_EQ(s.pose(), c.pose) << c.cas;
    EXPECT_EQ(s.blancFait, c.fait) << c.cas;
  }
}

TEST_F(BlancTest, AmbulantDimAtLongExposureIsAccepted) {
  commence(Tpylex::oAmbulant, 40, 0); // no dark: too low is below 16
  remplit(blanc(), 800);
  s.affecteBlanc();
  EXPECT_EQ(s.pose(), 40);
  EXPECT_TRUE(s.blancFait);
}

// --- ZVT

TEST_F(BlancTest, ZvtBisectionFromTheWholeRange) {
  commence(Tpylex::oZVT, 11, 20);
  const auto poses = blancAutomatique([](int p) { return 2 * p; });
  EXPECT_EQ(poses, (std::vector<int>{11, 133, 72, 102, 117}));
  EXPECT_TRUE(s.blancFait);
  EXPECT_EQ(s.pose(), 117);
}

TEST_F(BlancTest, ZvtBlankClearsPointsBelowTheDarkAndRefinesTheRange) {
  commence(Tpylex::oZVT, 100, 50);
  remplit(blanc(), 225);
  for (int j = 0; j < 20; ++j) blanc()[j] = 40;
  for (int j = 471; j < NbrePointsLus; ++j) blanc()[j] = 40;
  blanc()[300] = 49;
  s.affecteBlanc();
  EXPECT_TRUE(s.blancFait);
  EXPECT_EQ(s.pose(), 100);
  EXPECT_EQ(blanc()[300], 0); // inside 16..484, below the dark
  EXPECT_EQ(blanc()[16], 0);  // inside too
  EXPECT_EQ(blanc()[10], 40); // outside: left alone
  EXPECT_EQ(blanc()[490], 40);
  EXPECT_EQ(s.debutSpectreZVT, 20);
  EXPECT_EQ(s.finSpectreZVT, 470);
  EXPECT_EQ(s.deltatCCD, 52);
}

TEST_F(BlancTest, ZvtTooBrightAndTooDimHalveTheInterval) {
  commence(Tpylex::oZVT, 100, 10);
  remplit(blanc(), 236);
  s.affecteBlanc();
  EXPECT_EQ(s.pose(), 52); // (100 + 4) div 2
  EXPECT_EQ(s.maxBlancZVT, 100);
  EXPECT_EQ(s.debutSpectreZVT, 16); // not accepted: no refinement
  remplit(blanc(), 214);
  s.affecteBlanc();
  EXPECT_EQ(s.pose(), 76); // (52 + 100) div 2
  EXPECT_EQ(s.minBlancZVT, 52);
  EXPECT_FALSE(s.blancFait);
  // Dim for ever: the exposure settles just below the bright bound, never accepted.
  for (int n = 0; n < 10; ++n) s.affecteBlanc();
  EXPECT_EQ(s.pose(), 99);
  EXPECT_FALSE(s.blancFait);
}

TEST_F(BlancTest, RepeatedRefinementsStayOnTheCcd) {
  commence(Tpylex::oZVT, 100, 10);
  remplit(blanc(), 225);
  for (int n = 1; n <= 600; ++n) {
    s.setLectureSpectro(TLectureSpectro::lsBlancManuel);
    s.affecteBlancManuel();
    if (n == 1) {
      EXPECT_EQ(s.debutSpectreZVT, 17); // each refinement moves both ends
      EXPECT_EQ(s.finSpectreZVT, 483);
    }
  }
  EXPECT_EQ(s.debutSpectreZVT, 33);
  EXPECT_EQ(s.finSpectreZVT, 299);
  EXPECT_GE(s.getIndiceBleu(), 33);
  EXPECT_LE(s.getIndiceRouge(), 299);
}

// --- manual blank

TEST_F(BlancTest, ManualBlankIsAcceptedAsRead) {
  commence(Tpylex::oZVT2, 40, 10421);
  s.compteurBlanc = 5;
  s.setPoseBeer(30);
  s.blancBeerFait = true;
  remplit(blanc(), 65536); // saturated, yet the user's choice
  s.affecteBlancManuel();
  EXPECT_TRUE(s.blancFait);
  EXPECT_EQ(s.pose(), 40);
  EXPECT_EQ(s.compteurBlanc, 5);
  EXPECT_FALSE(s.blancBeerFait);
  EXPECT_EQ(s.poseBeer(), 0);
  EXPECT_EQ(s.Maxi(), 0);
  EXPECT_EQ(s.Mini(), 1);
  EXPECT_EQ(s.debutSpectreZVT, 16); // refined only on the ZVT
}

// --- Beer blank

class BlancBeerTest : public BlancTest {
protected:
  // The Beer blank reading lands in the raw row; v at the working point.
  void lit(std::int32_t v, std::int32_t autour = 0) {
    s.getLanceBeer(); // as the launch of the reading does
    remplit(brut(), autour);
    brut()[s.indiceBeer()] = v;
    s.affecteBlancBeer();
  }
};

TEST_F(BlancBeerTest, StepsByModel) {
  const struct {
    const char* cas;
    Tpylex modele;
    std::int32_t v;
    int poseBeer;
    bool fait;
  } cas[] = {
      // starting from the ordinary exposure 11; MinMax(11, 12) = 52552 on the ZVT2
      {"ZVT2 saturated", Tpylex::oZVT2, 58501, 10, false},
      {"ZVT2 negative", Tpylex::oZVT2, -1, 10, false},
      {"ZVT2 dim", Tpylex::oZVT2, 52551, 12, false},
      {"ZVT2 good", Tpylex::oZVT2, 52552, 11, true},
      {"ZVK saturated", Tpylex::oZVK, 30601, 10, false},
      {"PylexLab dim", Tpylex::oPylexLab, 1000, 12, false},
      {"Ambulant bright", Tpylex::oAmbulant, 951, 10, false},
      {"Ambulant dim", Tpylex::oAmbulant, 749, 12, false},
      {"Ambulant good", Tpylex::oAmbulant, 750, 11, true},
      {"ZVT bright", Tpylex::oZVT, 236, 5, false},
      {"ZVT dim", Tpylex::oZVT, 214, 13, false},
      {"ZVT good", Tpylex::oZVT, 215, 11, true},
  };
  for (const auto& c : cas) {
    s.setPylex(c.modele);
    s.setPose(11);
    s.zeroSpectro = 0;
    s.setIndiceBeer(300); // forgets any Beer exposure
    lit(c.v);
    EXPECT_EQ(s.poseBeer(), c.poseBeer) << c.cas;
    EXPECT_EQ(s.blancBeerFait, c.fait) << c.cas;
    EXPECT_EQ(s.blancBeer, c.fait ? c.v : 0) << c.cas; // the other six points are 0
  }
}

TEST_F(BlancBeerTest, AtTheLongestExposureADimBlankIsAccepted) {
  s.setPose(98);
  s.zeroSpectro = 10421;
  lit(20000, 10421);
  EXPECT_EQ(s.poseBeer(), 98);
  EXPECT_TRUE(s.blancBeerFait);
  EXPECT_EQ(s.blancBeer, 20000 - 10421);
  s.setPylex(Tpylex::oAmbulant);
  s.setIndiceBeer(300);
  s.setPose(98);
  lit(100);
  EXPECT_TRUE(s.blancBeerFait);
}

TEST_F(BlancBeerTest, AcceptedBeerBlankSumsTheSevenPointsAndFeedsTheBeerAbsorbance) {
  s.zeroSpectro = 1000;
  s.setIndiceBeer(300);
  remplit(brut(), 0);
  for (int j = 297; j <= 303; ++j) brut()[j] = 54000;
  brut()[296] = 99999; // outside the seven points
  s.affecteBlancBeer();
  ASSERT_TRUE(s.blancBeerFait);
  EXPECT_EQ(s.blancBeer, 7 * 53000);
  EXPECT_EQ(s.poseBeer(), 11);
  // Then a sample reading at the Beer exposure: a tenth of the light.
  EXPECT_EQ(s.getLanceBeer(), "WSPECTRO 0 11");
  for (int j = 297; j <= 303; ++j) brut()[j] = 1000 + 5300;
  EXPECT_NEAR(s.AbsBeer(), 1, 1e-12);
}

TEST_F(BlancBeerTest, RelaunchedUntilAccepted) {
  // A lamp of 4000 counts per unit of Beer exposure at the working point.
  s.zeroSpectro = 0;
  s.setIndiceBeer(300);
  std::vector<int> poses;
  for (int n = 0; n < 20 && !s.blancBeerFait; ++n) {
    const int p = s.poseBeer() ? s.poseBeer() : s.pose();
    poses.push_back(p);
    lit(4000 * p);
  }
  EXPECT_EQ(poses, (std::vector<int>{11, 12, 13, 14}));
  EXPECT_TRUE(s.blancBeerFait);
}

TEST_F(BlancBeerTest, ZvtBeerExposureIs16Bits) {
  s.setPylex(Tpylex::oZVT);
  s.setPose(254);
  s.zeroSpectro = 0;
  lit(100); // E = 254 + 2
  EXPECT_EQ(s.poseBeer(), 0);
  EXPECT_EQ(s.nbrePoseBeer(), 1);
  // 256 is a Beer exposure, not "none": high byte first, low byte second.
  EXPECT_EQ(s.getLanceBeer(), "XUTIL1 1 0 1 244");
  lit(100); // 258
  EXPECT_EQ(s.getLanceBeer(), "XUTIL1 1 2 1 244");
  EXPECT_EQ(s.nbrePoseBeer(), 1); // kept on the ZVT
  lit(240);                       // 129
  EXPECT_EQ(s.poseBeer(), 129);
  EXPECT_EQ(s.nbrePoseBeer(), 0);
  EXPECT_EQ(s.getLanceBeer(), "XUTIL1 0 129 1 244");
  lit(220); // accepted
  EXPECT_TRUE(s.blancBeerFait);
  EXPECT_EQ(s.poseBeer(), 129);
}

TEST_F(BlancBeerTest, ZvtBeerExposureNeverPassesSixteenBits) {
  s.setPylex(Tpylex::oZVT);
  s.setPose(200);
  s.zeroSpectro = 0;
  for (int n = 0; n < 40000; ++n) lit(0);
  EXPECT_EQ(s.poseBeer() + 256 * s.nbrePoseBeer(), 0xFFFF);
  EXPECT_EQ(s.getLanceBeer(), "XUTIL1 255 255 1 244");
}

TEST_F(BlancBeerTest, OffTheZvtTheBeerCountIsZero) {
  s.zeroSpectro = 0;
  s.setIndiceBeer(300);
  lit(1000); // starts from the ordinary exposure and its count
  EXPECT_EQ(s.nbrePoseBeer(), 22);
  EXPECT_EQ(s.getLanceBeer(), "WSPECTRO 0 12");
  EXPECT_EQ(s.nbrePoseBeer(), 0);
}

} // namespace
} // namespace vilmaro
