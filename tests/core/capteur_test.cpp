// SPDX-License-Identifier: GPL-3.0-or-later
// The spectrum model: wavelength scale, absorbance, Beer absorbance, readouts, the dark
// and green references, and the settings.
#include "capteur/ModeleCapteur.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "modele/FichierReglagesMemoire.h"
#include "modele/FormatNombre.h"
#include "modele/ValeurManquante.h"

namespace vilmaro {
namespace {

class SpectroTest : public ::testing::Test {
protected:
  void SetUp() override { lambdaFiltreVert = lambdaFiltreVertDefaut; }
  void TearDown() override {
    lambdaFiltreVert = lambdaFiltreVertDefaut;
    setSeparateurDecimal('.');
  }

  RangeeSpectre& blanc() { return s.rangee(TcodeSpectre::csBlanc); }
  RangeeSpectre& brut() { return s.rangee(TcodeSpectre::csBrut); }
  RangeeSpectre& noir() { return s.rangee(TcodeSpectre::csNoir); }
  // Points 0..499 to v; point 500 stays 0.
  static void remplit(RangeeSpectre& r, std::int32_t v) {
    for (int j = 0; j < NbrePointsLus; ++j) r[j] = v;
  }

  Tspectro s;
};

TEST_F(SpectroTest, CreationDefaults) {
  EXPECT_EQ(s.nom, "A");
  EXPECT_EQ(s.nomUnite(), "");
  EXPECT_EQ(s.pylex(), Tpylex::oZVT2);
  EXPECT_EQ(s.nbrePose(), 22);
  EXPECT_EQ(s.pose(), 11);
  EXPECT_EQ(s.indiceVert, 154);
  // No dark reference before one is taken or read from the settings.
  EXPECT_EQ(s.zeroSpectro, 0);
  EXPECT_EQ(s.indiceBeer(), 358);
  EXPECT_EQ(s.deltatCCD, 52);
  EXPECT_EQ(s.debutSpectreZVT, 16);
  EXPECT_EQ(s.finSpectreZVT, 484);
  EXPECT_EQ(s.poseBeer(), 0);
  EXPECT_FALSE(s.blancFait);
  EXPECT_FALSE(s.blancBeerFait);
  EXPECT_FALSE(s.isTransmittance);
  EXPECT_EQ(s.couleurSpectro, TcouleurSpectro::csAuto);
  EXPECT_FALSE(s.getNoirFait());
  EXPECT_TRUE(s.getVertFait());
}

// --- wavelength scale

TEST_F(SpectroTest, WavelengthScaleOnTheGreenFilter) {
  EXPECT_DOUBLE_EQ(s.getPasLambda(), 0.8);
  EXPECT_DOUBLE_EQ(s.getLambda(154), 534);
  EXPECT_DOUBLE_EQ(s.getLambda(358), 697.2);
  EXPECT_DOUBLE_EQ(s.getLambda(0), 534 - 0.8 * 154); // below the green point: signed
  EXPECT_EQ(s.IndiceLambda(400), 0);                 // a negative point, clamped
  EXPECT_EQ(s.IndiceLambda(800), 486);
  EXPECT_EQ(s.IndiceLambda(2000), 499);
  EXPECT_EQ(s.getIndiceBleu(), 0);
  EXPECT_EQ(s.getIndiceRouge(), 486);

  lambdaFiltreVert = 540;
  EXPECT_DOUBLE_EQ(s.getLambda(154), 540);
}

TEST_F(SpectroTest, WavelengthStepByModelAndGeneration) {
  const struct {
    Tpylex modele;
    int deltat;
    int finZVT;
    double pas;
  } cas[] = {
      {Tpylex::oZVT2, 52, 484, 0.8},      {Tpylex::oZVT2, 32, 484, 0.98},
      {Tpylex::oPylexLab, 32, 484, 0.98}, {Tpylex::oZVT, 32, 484, 0.8},
      {Tpylex::oZVT, 52, 399, 1.6},       {Tpylex::oZVT, 52, 400, 0.8},
      {Tpylex::oZVK, 52, 399, 0.8},
  };
  for (const auto& c : cas) {
    s.setPylex(c.modele);
    s.deltatCCD = c.deltat;
    s.finSpectreZVT = c.finZVT;
    EXPECT_DOUBLE_EQ(s.getPasLambda(), c.pas)
        << static_cast<int>(c.modele) << " " << c.deltat << " " << c.finZVT;
  }
}

TEST_F(SpectroTest, WithoutGreenReferenceTheScaleIsFixedAndTheWorkingPointStays) {
  s.indiceVert = 0;
  EXPECT_FALSE(s.getVertFait());
  EXPECT_EQ(s.IndiceLambda(400), 50);
  EXPECT_EQ(s.IndiceLambda(800), 450);
  EXPECT_EQ(s.IndiceLambda(600.5), 250); // half to even
  EXPECT_EQ(s.IndiceLambda(601.5), 252);
  // Far outside the visible range the point stays inside the arrays.
  EXPECT_EQ(s.IndiceLambda(100), 0);
  EXPECT_EQ(s.IndiceLambda(1200), 499);
  s.setIndiceBeer(100);
  EXPECT_EQ(s.indiceBeer(), 358);
  s.setLambdaBeer(500);
  EXPECT_EQ(s.indiceBeer(), 358);
}

TEST_F(SpectroTest, WithoutGreenReferenceBothWaysUseTheSameScale) {
  s.indiceVert = 0;
  // A 610 nm band must read 610 nm, and the ends of the plot 400 and 800 nm.
  for (const double l : {400.0, 450.0, 610.0, 700.0, 800.0})
    EXPECT_DOUBLE_EQ(s.getLambda(s.IndiceLambda(l)), l) << l;
  EXPECT_DOUBLE_EQ(s.getLambda(s.getIndiceBleu()), 400);
  EXPECT_DOUBLE_EQ(s.getLambda(s.getIndiceRouge()), 800);
  EXPECT_EQ(s.getLambdaBeer(), 708); // point 358 on the fixed scale
}

TEST_F(SpectroTest, WorkingPointIsClampedToTheVisibleRangeAndTheBeerSums) {
  EXPECT_EQ((s.setIndiceBeer(1000), s.indiceBeer()), 486); // indiceRouge below 497
  EXPECT_EQ((s.setIndiceBeer(0), s.indiceBeer()), 3);      // indiceBleu 0 below 3
  EXPECT_EQ((s.setIndiceBeer(200), s.indiceBeer()), 200);

  s.indiceVert = 200; // 800 nm falls past the last point: 497 wins
  EXPECT_EQ((s.setIndiceBeer(1000), s.indiceBeer()), 497);
  EXPECT_EQ((s.setIndiceBeer(0), s.indiceBeer()), 32); // 400 nm
}

TEST_F(SpectroTest, OnTheZvtTheVisibleRangeStopsAtTheUsefulCcd) {
  s.setPylex(Tpylex::oZVT);
  s.debutSpectreZVT = 20;
  s.finSpectreZVT = 470;
  EXPECT_EQ(s.getIndiceBleu(), 20);
  EXPECT_EQ(s.getIndiceRouge(), 470);
  EXPECT_EQ((s.setIndiceBeer(1000), s.indiceBeer()), 470);
  EXPECT_EQ((s.setIndiceBeer(1), s.indiceBeer()), 20);
}

TEST_F(SpectroTest, LambdaBeerOnlyInTheVisibleRange) {
  s.setLambdaBeer(600);
  EXPECT_EQ(s.indiceBeer(), 236); // Round(66 / 0.8) = 82 (half to even), + 154
  EXPECT_EQ(s.getLambdaBeer(), 600);
  s.setLambdaBeer(399);
  s.setLambdaBeer(801);
  EXPECT_EQ(s.indiceBeer(), 236);
  s.setLambdaBeer(800);
  EXPECT_EQ(s.indiceBeer(), 486);
}

TEST_F(SpectroTest, WorkingPointChangeForgetsTheBeerBlank) {
  s.blancBeerFait = true;
  s.blancBeer = 1234;
  s.setPoseBeer(30);
  s.setIndiceBeer(300);
  EXPECT_FALSE(s.blancBeerFait);
  EXPECT_EQ(s.blancBeer, 0);
  EXPECT_EQ(s.poseBeer(), 0);
  EXPECT_EQ(s.nbrePoseBeer(), 0);
}

TEST_F(SpectroTest, AnOddFilterWavelengthCannotPushTheWorkingPointOffTheRows) {
  lambdaFiltreVert = 5000; // the settings do not clamp it: 800 nm lands below point 0
  s.setIndiceBeer(300);
  EXPECT_EQ(s.indiceBeer(), 3);
  remplit(blanc(), 20000);
  remplit(brut(), 2000);
  s.zeroSpectro = 0;
  EXPECT_DOUBLE_EQ(s.AbsBeer(), 1);
}

// --- absorbance

// The points that getAbsorbance(i) reads, found by disturbing one sample point at a time.
std::set<int> fenetre(Tspectro& s, indiceSpectre i) {
  std::set<int> points;
  auto& brut = s.rangee(TcodeSpectre::csBrut);
  const double reference = s.getAbsorbance(i);
  for (int j = 0; j <= indiceSpectreMax; ++j) {
    const std::int32_t garde = brut[j];
    brut[j] = garde / 2;
    if (s.getAbsorbance(i) != reference) points.insert(j);
    brut[j] = garde;
  }
  return points;
}

std::set<int> plage(int de, int a) {
  std::set<int> p;
  for (int j = de; j <= a; ++j) p.insert(j);
  return p;
}

TEST_F(SpectroTest, AbsorbanceWindowAtTheEdges) {
  s.zeroSpectro = 0;
  remplit(blanc(), 100000);
  remplit(brut(), 50000);
  const struct {
    indiceSpectre i;
    std::set<int> points;
  } cas[] = {
      {0, plage(0, 0)},       {1, plage(0, 2)},       {2, plage(0, 4)},
      {3, plage(0, 6)},       {250, plage(247, 253)}, {496, plage(493, 499)},
      {499, plage(493, 499)}, {500, plage(493, 499)},
  };
  for (const auto& c : cas) EXPECT_EQ(fenetre(s, c.i), c.points) << c.i;
}

TEST_F(SpectroTest, AbsorbanceIsCorrectedForTheDark) {
  s.zeroSpectro = 1000;
  remplit(blanc(), 11000);
  remplit(brut(), 2000);
  EXPECT_NEAR(s.getAbsorbance(250), 1.0, 1e-12);
  s.isTransmittance = true;
  EXPECT_NEAR(s.getAbsorbance(250), 10.0, 1e-12);
}

TEST_F(SpectroTest, AbsorbanceNeedsMoreThanTheMinimumSignal) {
  // oZVT2: 100 per point, so 700 over a window of 7 points and 100 at point 0.
  s.zeroSpectro = 1000;
  remplit(blanc(), 1100);
  remplit(brut(), 1100);
  EXPECT_EQ(s.getAbsorbance(250), ValeurManquante); // blank exactly at the threshold
  blanc()[250] = 1101;
  brut()[250] = 1101;
  EXPECT_NEAR(s.getAbsorbance(250), 0.0, 1e-12); // one count more
  EXPECT_EQ(s.getAbsorbance(0), ValeurManquante);
  brut()[0] = 1101;
  EXPECT_EQ(s.getAbsorbance(0), ValeurManquante); // the blank at point 0 is still at 100
  blanc()[0] = 1101;
  EXPECT_NEAR(s.getAbsorbance(0), 0.0, 1e-12);

  remplit(blanc(), 5000);
  remplit(brut(), 1100); // sample at the threshold
  EXPECT_EQ(s.getAbsorbance(250), ValeurManquante);

  s.setPylex(Tpylex::oZVT); // 3 per point
  s.zeroSpectro = 10;
  remplit(blanc(), 200);
  remplit(brut(), 13);
  EXPECT_EQ(s.getAbsorbance(250), ValeurManquante);
  brut()[250] = 14;
  EXPECT_NE(s.getAbsorbance(250), ValeurManquante);
}

TEST_F(SpectroTest, AbsorbanceAndBeerAbsorbanceCeilingsAndFloors) {
  s.zeroSpectro = 0;
  const int b = s.indiceBeer();
  const struct {
    double absorbance;
    double attendue;
    double attendueBeer;
  } cas[] = {
      {0.5, 0.5, 0.5},
      {2.2, 2, 1.9},
      // Below 1/200 of the blank's light: no spectrum point; the Beer reading, with the
      // rest of the beam bright, at its ceiling.
      {2.5, ValeurManquante, 1.9},
      {1.95, 1.95, 1.9},
      {-0.01, ValeurManquante, 0},
  };
  for (const auto& c : cas) {
    // A band around the working point; the rest of the spectrum lets the light through.
    remplit(blanc(), 1000000);
    remplit(brut(), 1000000);
    for (int j = b - 10; j <= b + 10; ++j)
      brut()[j] = static_cast<std::int32_t>(std::lround(1000000 * std::pow(10, -c.absorbance)));
    EXPECT_NEAR(s.getAbsorbance(b), c.attendue, 1e-5) << c.absorbance;
    EXPECT_NEAR(s.AbsBeer(), c.attendueBeer, 1e-5) << c.absorbance;
  }
}

// Too little light: each point below 1/200 of the blank's light, or a reading whose
// brightest point lets through less than a tenth of it, has no absorbance; a clean
// band up to A = 2.3 keeps its values. A Beer reading is missing only when the beam is
// dark: a band too strong reads at the ceiling.
TEST_F(SpectroTest, TooLittleLightGivesNoAbsorbance) {
  s.zeroSpectro = 1000;
  const int b = s.indiceBeer();
  const struct {
    const char* quoi;
    double bande;    // absorbance of the band around the working point
    double ailleurs; // elsewhere
    bool sombrePoint, sombreLecture;
  } cas[] = {
      {"clean band at 2", 2.0, 0.0, false, false},
      {"band at 2.25", 2.25, 0.0, false, false},
      {"band at 2.4", 2.4, 0.0, true, false},
      {"dim lamp: 1.3 everywhere", 1.3, 1.3, false, true},
      {"a band over a dim lamp", 1.9, 1.3, false, true},
      {"0.9 everywhere", 0.9, 0.9, false, false},
      {"black slide", 10, 10, true, true},
  };
  for (const auto& c : cas) {
    remplit(blanc(), 1001000);
    const auto compte = [](double a) {
      return static_cast<std::int32_t>(std::lround(1000 + 1000000 * std::pow(10, -a)));
    };
    remplit(brut(), compte(c.ailleurs));
    for (int j = b - 10; j <= b + 10; ++j) brut()[j] = compte(c.bande);
    EXPECT_EQ(s.lumiereInsuffisante(static_cast<indiceSpectre>(b)), c.sombrePoint) << c.quoi;
    EXPECT_EQ(s.faisceauSombre(false), c.sombreLecture) << c.quoi;
    const bool manque = c.sombreLecture;
    EXPECT_EQ(s.lumiereInsuffisanteBeer(), manque) << c.quoi;
    EXPECT_EQ(s.AbsBeer() == ValeurManquante, manque) << c.quoi;
    if (!manque) {
      EXPECT_LE(s.AbsBeer(), PlafondAbsorbanceBeer) << c.quoi;
    }
    if (!c.sombrePoint)
      EXPECT_NEAR(s.getAbsorbance(static_cast<indiceSpectre>(b)), std::min(c.bande, 2.0), 1e-4)
          << c.quoi;
    else
      EXPECT_EQ(s.getAbsorbance(static_cast<indiceSpectre>(b)), ValeurManquante) << c.quoi;
  }
  // A Beer reading at a longer exposure than the blank row's is judged against the Beer
  // blank: ten times the light of the blank row, so 30 % of the row's is 3 %, too dim.
  remplit(blanc(), 1001000);
  remplit(brut(), 1000 + 300000);
  s.blancBeerFait = true;
  s.blancBeer = 7 * 10000000;
  EXPECT_FALSE(s.faisceauSombre(false));
  EXPECT_TRUE(s.faisceauSombre(true));
  EXPECT_EQ(s.AbsBeer(), ValeurManquante);
}

TEST_F(SpectroTest, TransmittanceUpToExactlyHundredPercent) {
  s.zeroSpectro = 0;
  s.isTransmittance = true;
  remplit(blanc(), 10000);
  remplit(brut(), 10000);
  EXPECT_DOUBLE_EQ(s.getAbsorbance(250), 100);
  brut()[250] = 10001;
  EXPECT_EQ(s.getAbsorbance(250), ValeurManquante);
  remplit(brut(), 2500);
  EXPECT_DOUBLE_EQ(s.getAbsorbance(250), 25);
}

TEST_F(SpectroTest, BeerAbsorbanceWithoutLightIsMissing) {
  s.zeroSpectro = 0;
  remplit(blanc(), 100);
  remplit(brut(), 10);
  EXPECT_EQ(s.AbsBeer(), ValeurManquante); // below the minimum signal
  remplit(brut(), 0);
  EXPECT_EQ(s.AbsBeer(), ValeurManquante);
  remplit(brut(), -5);
  EXPECT_EQ(s.AbsBeer(), ValeurManquante);
  remplit(blanc(), 0);
  remplit(brut(), 10);
  EXPECT_EQ(s.AbsBeer(), ValeurManquante); // no blank
  remplit(blanc(), 10000);
  remplit(brut(), 20000);
  EXPECT_EQ(s.AbsBeer(), 0); // more light than the blank's
}

TEST_F(SpectroTest, BeerAbsorbanceUsesTheBeerBlankWhenValid) {
  s.zeroSpectro = 1000;
  remplit(blanc(), 2000);
  remplit(brut(), 2000); // 7 x 1000 against the blank row
  EXPECT_EQ(s.AbsBeer(), 0);
  s.blancBeer = 70000;
  EXPECT_EQ(s.AbsBeer(), 0); // not valid: the blank row counts
  s.blancBeerFait = true;
  EXPECT_NEAR(s.AbsBeer(), 1, 1e-12);
  s.blancBeer = 0;
  EXPECT_EQ(s.AbsBeer(), 0); // valid but empty: the blank row counts
}

TEST_F(SpectroTest, BeerAbsorbanceReadsTheSevenPointsAroundTheWorkingPoint) {
  s.zeroSpectro = 0;
  s.setIndiceBeer(200);
  remplit(blanc(), 10000);
  remplit(brut(), 10000);
  for (int j = 197; j <= 203; ++j) brut()[j] = 1000;
  EXPECT_NEAR(s.AbsBeer(), 1, 1e-12);
}

TEST_F(SpectroTest, ReadingTextInTheUsersFormat) {
  setSeparateurDecimal(',');
  EXPECT_EQ(s.TexteLecture(0.5097067), "A=0,510");
  EXPECT_EQ(s.TexteLecture(0.000505), "A=0,001");
  EXPECT_EQ(s.TexteLecture(2), "A=2,000");
  EXPECT_EQ(s.TexteLecture(ValeurManquante), "A=Erreur");
  s.isTransmittance = true;
  EXPECT_EQ(s.TexteLecture(45.67), "T=45,7 %");
  setSeparateurDecimal('.');
  EXPECT_EQ(s.TexteLecture(45.67), "T=45.7 %");
}

TEST_F(SpectroTest, ReadoutTexts) {
  s.zeroSpectro = 0;
  remplit(blanc(), 10000);
  remplit(brut(), 1000);
  EXPECT_EQ(s.getAffAbs(250), "A=1");
  remplit(brut(), 5000);
  setSeparateurDecimal(',');
  EXPECT_EQ(s.getAffAbs(250), "A=0.30103"); // exported digits: 7 significant, a point
  s.isTransmittance = true;
  EXPECT_EQ(s.getAffAbs(250), "T=50%");
  remplit(brut(), 5070); // 50.7 %
  EXPECT_EQ(s.getAffAbs(250), "T=51%");
  // Too little light: missing, never "T=0%" or "A=1E-26".
  remplit(brut(), 0);
  EXPECT_EQ(s.getAffAbs(250), "T=Erreur");
  s.isTransmittance = false;
  EXPECT_EQ(s.getAffAbs(250), "A=Erreur");
  s.isTransmittance = true;

  s.valeurAff = ValeurManquante;
  EXPECT_EQ(s.AffVoltmetre(), "  Erreur");
  s.valeurAff = 45.678;
  EXPECT_EQ(s.AffVoltmetre(), "45,7 %");
  s.isTransmittance = false;
  s.valeurAff = 0.5;
  EXPECT_EQ(s.AffVoltmetre(), "0,50");
  s.valeurAff = 1.234;
  EXPECT_EQ(s.AffVoltmetre(), "1,23");
}

// --- storing a reading

TEST_F(SpectroTest, ReadingFillsTheRowOfItsKindAndNeverPoint500) {
  const struct {
    TLectureSpectro lecture;
    TcodeSpectre rangee;
  } cas[] = {
      {TLectureSpectro::lsBlanc, TcodeSpectre::csBlanc},
      {TLectureSpectro::lsBlancManuel, TcodeSpectre::csBlanc},
      {TLectureSpectro::lsNoir, TcodeSpectre::csNoir},
      {TLectureSpectro::lsVert, TcodeSpectre::csBrut},
      {TLectureSpectro::lsSpectre, TcodeSpectre::csBrut},
      {TLectureSpectro::lsBeer, TcodeSpectre::csBrut},
      {TLectureSpectro::lsPose, TcodeSpectre::csBrut},
      {TLectureSpectro::lsBlancBeer, TcodeSpectre::csBrut},
  };
  for (const auto& c : cas) {
    Tspectro t;
    t.setLectureSpectro(c.lecture);
    EXPECT_EQ(t.lectureSpectro(), c.lecture);
    EXPECT_EQ(t.codeSpectre, c.rangee);
    t.getLanceSpectre();
    EXPECT_EQ(t.indice, 0);
    for (int j = 0; j < 509; ++j) t.stockePoint(1000 + j); // a ZVT frame: 9 bytes too many
    EXPECT_EQ(t.indice, 509);
    for (std::size_t r = 0; r < NbreCodesSpectre; ++r) {
      const auto& rangee = t.spectre[r];
      const bool remplie = r == static_cast<std::size_t>(c.rangee);
      EXPECT_EQ(rangee[0], remplie ? 1000 : 0);
      EXPECT_EQ(rangee[499], remplie ? 1499 : 0);
      EXPECT_EQ(rangee[500], 0);
    }
  }
}

// --- dark

TEST_F(SpectroTest, DarkLevelIsTheMiddleOfTheRangeOfItsPoints) {
  s.couleurSpectro = TcouleurSpectro::csBleu; // no recognition
  const struct {
    Tpylex modele;
    int debut, fin;
    std::int32_t bas, haut; // values inside the range
    int zero;
  } cas[] = {
      {Tpylex::oZVT2, 16, 484, 2000, 3000, 2500},
      {Tpylex::oZVK, 16, 484, 2000, 3000, 2500},
      {Tpylex::oZVK2, 16, 484, 2000, 3001, 2500},
      {Tpylex::oZVT2, 16, 484, 70000, 70000, (65535 + 70000) / 2}, // starting minimum
      {Tpylex::oAmbulant, 16, 484, 1500, 1600, (1024 + 1600) / 2},
      {Tpylex::oAmbulant, 16, 484, 300, 400, 350},
      {Tpylex::oPylexLab, 22, 492, 5000, 5000, (4095 + 5000) / 2},
      {Tpylex::oPylexLab, 22, 492, 500, 700, 600},
  };
  for (const auto& c : cas) {
    s.setPylex(c.modele);
    remplit(noir(), 1); // outside the range: ignored
    noir()[c.fin + 1] = 1000000;
    for (int j = c.debut; j <= c.fin; ++j) noir()[j] = c.bas;
    noir()[(c.debut + c.fin) / 2] = c.haut;
    s.affecteNoir();
    EXPECT_EQ(s.zeroSpectro, c.zero) << static_cast<int>(c.modele) << " " << c.bas;
    EXPECT_EQ(s.deltatCCD, 52);
  }
}

TEST_F(SpectroTest, DarkRecognisesTheNewerGeneration) {
  struct Cas {
    Tpylex modele;
    TcouleurSpectro couleur;
    int deltat;
    int pointBas; // a point set to 1800 (below 94 % of the mean), -1 for none
    int zero;
    int deltatApres;
  };
  const Cas cas[] = {
      {Tpylex::oZVT2, TcouleurSpectro::csAuto, 52, -1, 2000, 52}, // the mean, flat dark
      {Tpylex::oZVT2, TcouleurSpectro::csAuto, 52, 300, 0, 32},
      {Tpylex::oZVT2, TcouleurSpectro::csAuto, 52, 16, 0, 32},
      {Tpylex::oZVT2, TcouleurSpectro::csAuto, 52, 485, 2000, 52},    // outside the check
      {Tpylex::oZVT2, TcouleurSpectro::csAuto, 32, 300, 1900, 32},    // already recognised
      {Tpylex::oZVT2, TcouleurSpectro::csBleu, 52, 300, 1900, 52},    // chosen generation
      {Tpylex::oZVK2, TcouleurSpectro::csNoirNew, 52, 300, 1900, 52}, // chosen generation
  };
  for (const auto& c : cas) {
    s.setPylex(c.modele);
    s.couleurSpectro = c.couleur;
    s.deltatCCD = c.deltat;
    remplit(noir(), 2000);
    if (c.pointBas >= 0) noir()[c.pointBas] = 1800;
    s.affecteNoir();
    EXPECT_EQ(s.zeroSpectro, c.zero) << c.pointBas;
    EXPECT_EQ(s.deltatCCD, c.deltatApres) << c.pointBas;
  }
}

TEST_F(SpectroTest, PylexLabDarkMeanAndCheckRange) {
  s.setPylex(Tpylex::oPylexLab);
  remplit(noir(), 600);
  s.affecteNoir();
  EXPECT_EQ(s.zeroSpectro, 600 * 471 / 473); // 471 points summed, divided by 473
  EXPECT_TRUE(s.getNoirFait());
  EXPECT_EQ(s.deltatCCD, 52);

  noir()[20] = 0; // outside the points used but inside the check range
  s.affecteNoir();
  EXPECT_EQ(s.deltatCCD, 32);
  EXPECT_EQ(s.zeroSpectro, 0);
}

// A chosen generation sets the clock at once, as the next timing command will send it;
// the ZVT, which takes no timing command, keeps the older clock whatever is chosen.
TEST_F(SpectroTest, ChosenGenerationSetsTheClockTheCommandSends) {
  struct Cas {
    Tpylex modele;
    TcouleurSpectro couleur;
    int avant;
    int horloge;
  };
  const Cas cas[] = {
      {Tpylex::oZVT2, TcouleurSpectro::csNoirNew, 52, 32},
      {Tpylex::oZVT2, TcouleurSpectro::csBleu, 32, 52},
      {Tpylex::oZVT2, TcouleurSpectro::csAuto, 32, 32}, // what a dark or blank found stays
      {Tpylex::oZVT, TcouleurSpectro::csNoirNew, 52, 52},
      {Tpylex::oZVT, TcouleurSpectro::csNoirNew, 32, 52},
  };
  for (const Cas& c : cas) {
    s.setPylex(c.modele);
    s.deltatCCD = c.avant;
    s.choisitGeneration(c.couleur);
    EXPECT_EQ(s.deltatCCD, c.horloge) << static_cast<int>(c.modele);
    s.getCommande();
    EXPECT_EQ(s.deltatCCD, c.horloge) << "the command agrees, " << static_cast<int>(c.modele);
  }
}

TEST_F(SpectroTest, ZvtDarkFindsTheUsefulCcd) {
  s.setPylex(Tpylex::oZVT);
  remplit(noir(), 0);
  for (int j = 20; j <= 450; ++j) noir()[j] = 100;
  noir()[200] = 110; // c = Round(0.9 x 110) = 99
  s.affecteNoir();
  EXPECT_EQ(s.debutSpectreZVT, 20);
  EXPECT_EQ(s.finSpectreZVT, 450);
  EXPECT_EQ(s.zeroSpectro, 105);
  EXPECT_TRUE(s.getNoirFait());
  EXPECT_EQ(s.deltatCCD, 52); // no generation recognition on the ZVT

  remplit(noir(), 50); // lit from the first point to the last searched
  s.affecteNoir();
  EXPECT_EQ(s.debutSpectreZVT, 4);
  EXPECT_EQ(s.finSpectreZVT, 492);
  EXPECT_EQ(s.zeroSpectro, 50);

  remplit(noir(), 0); // nothing lit: the searches stop at their limits
  s.affecteNoir();
  EXPECT_EQ(s.debutSpectreZVT, 33);
  EXPECT_EQ(s.finSpectreZVT, 299);
  EXPECT_EQ(s.zeroSpectro, 128);
  EXPECT_FALSE(s.getNoirFait());
}

TEST_F(SpectroTest, DarkValidityBoundsByModel) {
  const struct {
    Tpylex modele;
    int zero;
    bool fait;
  } cas[] = {
      {Tpylex::oZVT2, 1024, false},    {Tpylex::oZVT2, 1025, true},
      {Tpylex::oZVK, 16383, true},     {Tpylex::oZVK2, 16384, false},
      {Tpylex::oAmbulant, 0, false},   {Tpylex::oAmbulant, 1, true},
      {Tpylex::oZVT, 0, false},        {Tpylex::oZVT, 1, true},
      {Tpylex::oZVT, 127, true},       {Tpylex::oZVT, 128, false},
      {Tpylex::oPylexLab, 64, false},  {Tpylex::oPylexLab, 65, true},
      {Tpylex::oPylexLab, 1023, true}, {Tpylex::oPylexLab, 1024, false},
  };
  for (const auto& c : cas) {
    s.setPylex(c.modele);
    s.zeroSpectro = c.zero;
    EXPECT_EQ(s.getNoirFait(), c.fait) << static_cast<int>(c.modele) << " " << c.zero;
  }
}

// --- green

TEST_F(SpectroTest, GreenReferenceIsTheBestTransmissionIn100To350) {
  s.zeroSpectro = 1000;
  remplit(blanc(), 11000);
  remplit(brut(), 2000);
  brut()[180] = 9000;
  brut()[220] = 9000;  // equal: the first wins
  brut()[400] = 11000; // outside the search
  brut()[99] = 11000;
  blanc()[170] = 1000; // blank at the dark level: no ratio, no division by zero
  brut()[170] = 11000;
  s.affecteVert();
  EXPECT_EQ(s.indiceVert, 180);
  EXPECT_TRUE(s.getVertFait());

  s.indiceVert = 0;
  remplit(brut(), 500); // below the dark everywhere: no ratio above 0
  s.affecteVert();
  EXPECT_EQ(s.indiceVert, 0);
  EXPECT_FALSE(s.getVertFait());
}

TEST_F(SpectroTest, ZvtGreenReferenceIsTheMiddleOfThePassband) {
  s.setPylex(Tpylex::oZVT);
  s.zeroSpectro = 10;
  s.indiceVert = 77;
  // debut 16, fin 484: search from s = 32 to mid = 250.
  remplit(blanc(), 210);
  remplit(brut(), 60);
  for (int j = 100; j <= 121; ++j) brut()[j] = 205; // 0.975: below the 98 % edge
  for (int j = 101; j <= 120; ++j) brut()[j] = 209; // 0.995
  brut()[110] = 210;                                // 1.0, the peak off centre
  s.affecteVertZVT();
  EXPECT_EQ(s.indiceVert, 110); // (101 + 120) div 2

  // The same passband through affecteVert, which hands over on the ZVT.
  s.indiceVert = 77;
  s.affecteVert();
  EXPECT_EQ(s.indiceVert, 110);
}

TEST_F(SpectroTest, ZvtGreenReferenceWithoutAnEdgeKeepsThePreviousValue) {
  s.setPylex(Tpylex::oZVT);
  s.zeroSpectro = 10;
  s.indiceVert = 77;
  remplit(blanc(), 210);
  remplit(brut(), 60);
  brut()[32] = 210; // the peak on the first searched point: no left edge after it
  s.affecteVertZVT();
  EXPECT_EQ(s.indiceVert, 77);

  remplit(brut(), 5); // no ratio above 0
  s.affecteVertZVT();
  EXPECT_EQ(s.indiceVert, 77);

  remplit(blanc(), 10); // no ratio at all
  s.affecteVertZVT();
  EXPECT_EQ(s.indiceVert, 77);
}

// --- generation and model

TEST_F(SpectroTest, GenerationNames) {
  EXPECT_EQ(s.getNomSpectro(), "spectro bleu reconnu ?");
  s.deltatCCD = 32;
  EXPECT_EQ(s.getNomSpectro(), "spectro noir reconnu ?");
  s.couleurSpectro = TcouleurSpectro::csBleu;
  EXPECT_EQ(s.getNomSpectro(), "spectro bleu (noir avant mai 2005)");
  s.couleurSpectro = TcouleurSpectro::csNoirNew;
  EXPECT_EQ(s.getNomSpectro(), "spectro noir après mai 2005");
}

TEST_F(SpectroTest, ModelChangeBringsTheExposureIntoRange) {
  s.setPylex(Tpylex::oZVT);
  EXPECT_EQ(s.nbrePose(), 2); // 22 lowered
  s.setPose(200);
  s.getLanceSpectre(); // count 0 on the ZVT
  s.setPylex(Tpylex::oZVK);
  EXPECT_EQ(s.pose(), 98);
  EXPECT_EQ(s.nbrePose(), 22);
}

// --- settings

TEST_F(SpectroTest, LoadCorrectsBadValues) {
  auto charge = [](std::initializer_list<std::pair<const char*, std::string>> cles) {
    FichierReglagesMemoire f;
    for (const auto& [cle, valeur] : cles) f.WriteString("Spectro", cle, valeur);
    Tspectro t;
    t.load("ignorée", f);
    return t;
  };

  EXPECT_EQ(charge({{"Pylex", "5"}}).pylex(), Tpylex::oZVK2);
  EXPECT_EQ(charge({{"Pylex", "6"}}).pylex(), Tpylex::oZVT2);
  EXPECT_EQ(charge({{"Pylex", "-1"}}).pylex(), Tpylex::oZVT2);

  const struct {
    int pylex;
    int zero;
    int attendu;
  } zeros[] = {
      {0, 900, 0}, {0, 1000, 1000}, {5, 999, 0}, {1, 20000, 20000}, {2, 127, 0},   {2, 128, 128},
      {3, 200, 0}, {3, 128, 128},   {3, -4, -4}, {4, 511, 0},       {4, 512, 512},
  };
  for (const auto& c : zeros) {
    EXPECT_EQ(
        charge({{"Pylex", std::to_string(c.pylex)}, {"Zero", std::to_string(c.zero)}}).zeroSpectro,
        c.attendu)
        << c.pylex << " " << c.zero;
  }

  EXPECT_EQ(charge({{"Vert", "500"}}).indiceVert, 500);
  EXPECT_EQ(charge({{"Vert", "501"}}).indiceVert, 0); // outside the arrays: no green
  EXPECT_EQ(charge({{"Vert", "-3"}}).indiceVert, 0);
  EXPECT_EQ(charge({{"Vert", "154"}, {"Beer", "1000"}}).indiceBeer(), 486);
  EXPECT_EQ(charge({{"Vert", "154"}, {"Beer", "-1"}}).indiceBeer(), 486); // as 16 bits
  EXPECT_EQ(charge({{"Vert", "0"}, {"Beer", "100"}}).indiceBeer(), 358);

  EXPECT_EQ(charge({{"couleur", "2"}}).couleurSpectro, TcouleurSpectro::csNoirNew);
  EXPECT_EQ(charge({{"couleur", "7"}}).couleurSpectro, TcouleurSpectro::csAuto);

  EXPECT_EQ(charge({{"m", "11"}, {"n", "3"}}).nbrePose(), 35); // the count rule wins
  EXPECT_EQ(charge({{"Pylex", "3"}, {"m", "11"}, {"n", "3"}}).nbrePose(), 0);
  EXPECT_EQ(charge({{"Pylex", "3"}, {"m", "120"}}).pose(), 120);
  EXPECT_EQ(charge({{"m", "120"}}).pose(), 98);
  EXPECT_EQ(charge({{"m", "x"}}).pose(), 11);

  EXPECT_TRUE(charge({{"transmittance", "1"}}).isTransmittance);
  EXPECT_EQ(charge({{"debutZVT", "2"}}).debutSpectreZVT, 4);
  EXPECT_EQ(charge({{"debutZVT", "40"}}).debutSpectreZVT, 32);
  EXPECT_EQ(charge({{"finZVT", "300"}}).finSpectreZVT, 320);
  EXPECT_EQ(charge({{"finZVT", "490"}}).finSpectreZVT, 484);
}

TEST_F(SpectroTest, LoadOfAnEmptyFile) {
  FichierReglagesMemoire f;
  s.load("Spectro", f);
  EXPECT_EQ(s.pylex(), Tpylex::oZVT2);
  EXPECT_EQ(s.indiceVert, 0);
  EXPECT_EQ(s.zeroSpectro, 0);
  EXPECT_EQ(s.indiceBeer(), 358);
  EXPECT_EQ(s.pose(), 11);
  EXPECT_EQ(s.nbrePose(), 35);
  EXPECT_EQ(s.debutSpectreZVT, 16);
  EXPECT_EQ(s.finSpectreZVT, 484);
  EXPECT_FALSE(s.blancFait);
}

TEST_F(SpectroTest, StoreAndLoadAgain) {
  s.setPylex(Tpylex::oZVK);
  s.indiceVert = 160;
  s.zeroSpectro = 3000;
  s.setIndiceBeer(300);
  s.setPose(20);
  s.isTransmittance = true;
  s.couleurSpectro = TcouleurSpectro::csBleu;
  s.debutSpectreZVT = 20;
  FichierReglagesMemoire f;
  s.store("Clavier", f); // the section given is ignored
  // The eight keys and the lamp's scale's date, empty: no lamp's scale.
  EXPECT_EQ(f.NbreCles(), 9u);
  EXPECT_EQ(f.ReadString("Spectro", "LampeDate", "?"), "");
  EXPECT_FALSE(f.ValueExists("Spectro", "LampeA"));
  EXPECT_FALSE(f.ValueExists("Spectro", "debutZVT"));
  EXPECT_FALSE(f.ValueExists("Spectro", "finZVT"));
  EXPECT_EQ(f.ReadInteger("Spectro", "n", 0), s.nbrePose());

  Tspectro t;
  t.load("autre", f);
  EXPECT_EQ(t.pylex(), Tpylex::oZVK);
  EXPECT_EQ(t.indiceVert, 160);
  EXPECT_EQ(t.zeroSpectro, 3000);
  EXPECT_EQ(t.indiceBeer(), 300);
  EXPECT_EQ(t.pose(), 20);
  EXPECT_EQ(t.nbrePose(), s.nbrePose());
  EXPECT_TRUE(t.isTransmittance);
  EXPECT_EQ(t.couleurSpectro, TcouleurSpectro::csBleu);
  EXPECT_EQ(t.debutSpectreZVT, 16);
  EXPECT_EQ(t.deltatCCD, 52);

  s.setPylex(Tpylex::oZVT);
  s.finSpectreZVT = 470;
  FichierReglagesMemoire g;
  s.store("Spectro", g);
  EXPECT_EQ(g.ReadInteger("Spectro", "debutZVT", 0), 20);
  EXPECT_EQ(g.ReadInteger("Spectro", "finZVT", 0), 470);
  Tspectro u;
  u.load("Spectro", g);
  EXPECT_EQ(u.debutSpectreZVT, 20);
  EXPECT_EQ(u.finSpectreZVT, 470);
}

} // namespace
} // namespace vilmaro
