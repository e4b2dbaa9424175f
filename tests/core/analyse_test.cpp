// SPDX-License-Identifier: GPL-3.0-or-later
// The analyses against small hand-made cases whose answers were worked out on paper:
// the least-squares line and its errors, the calibration's line through the origin,
// the leave-one-out rule, the concentration's uncertainty, the three kinetics
// orders, the parabola of the maximum, and the measurement's health.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "analyse/Ajustement.h"
#include "analyse/LoiStudent.h"
#include "analyse/Sante.h"
#include "capteur/ModeleCapteur.h"
#include "modele/ValeurManquante.h"

namespace vilmaro {
namespace {

constexpr double VM = ValeurManquante;

TEST(MoindresCarres, DroiteEtEcartsCalculesALaMain) {
  // y = 1.5 x - 1/6, residuals 1/6, -1/3, 1/6: SSE = 1/6, SST = 14/3.
  const std::vector<double> x{0, 1, 2};
  const std::vector<double> y{0, 1, 3};
  const auto d = MoindresCarres(x, y);
  ASSERT_TRUE(d);
  EXPECT_NEAR(d->pente, 1.5, 1e-15);
  EXPECT_NEAR(d->ordonnee, -1.0 / 6, 1e-15);
  EXPECT_NEAR(d->r2, 27.0 / 28, 1e-15);
  EXPECT_NEAR(d->ecartResidus, std::sqrt(1.0 / 6), 1e-15);
  EXPECT_NEAR(d->ecartPente, std::sqrt(1.0 / 12), 1e-15);
  EXPECT_NEAR(d->ecartOrdonnee, std::sqrt(5.0) / 6, 1e-15);

  // The concentration of A = 1.5 from this line and its standard uncertainty
  // (s/1.5) sqrt(1 + 1/3 + (1.5 - 4/3)^2 / (1.5^2 * 2)).
  const TconcentrationDroite c = ConcentrationDroite(*d, 1.5);
  EXPECT_NEAR(c.concentration, 10.0 / 9, 1e-15);
  EXPECT_NEAR(c.incertitude, 0.314996316596866, 1e-14);
  EXPECT_EQ(ConcentrationDroite(*d, VM).concentration, VM);

  EXPECT_FALSE(MoindresCarres(std::vector<double>{1, 2}, std::vector<double>{1, 2}));
  EXPECT_FALSE(MoindresCarres(std::vector<double>{2, 2, 2}, std::vector<double>{1, 2, 3}));
}

struct CasBeer {
  const char* nom;
  std::vector<double> c;
  std::vector<double> A;
  std::vector<int> horsLigne;
  std::vector<int> horsGamme;
  double penteOrigine; // ValeurManquante: the fit is refused
};

class AnalyseBeerTable : public ::testing::TestWithParam<CasBeer> {};

TEST_P(AnalyseBeerTable, PointsRetenusHorsLigneHorsGamme) {
  const CasBeer& k = GetParam();
  const TanalyseBeer r = AnalyseBeer(k.c, k.A);
  if (k.penteOrigine == VM) {
    EXPECT_FALSE(r.erreur.empty());
    return;
  }
  ASSERT_TRUE(r.erreur.empty()) << r.erreur;
  EXPECT_EQ(r.horsLigne, k.horsLigne);
  EXPECT_EQ(r.horsGamme, k.horsGamme);
  EXPECT_NEAR(r.penteOrigine, k.penteOrigine, 1e-12);
}

// A = 0.1 c with small errors; the off point lies 0.1 (or 0.5) above. Each case's
// leave-one-out distances and 99 % prediction half-widths were checked with numpy and
// a printed table of Student's t.
INSTANTIATE_TEST_SUITE_P(
    Cas, AnalyseBeerTable,
    ::testing::Values(
        CasBeer{"un_point_hors_ligne",
                {1, 2, 3, 4, 5, 6},
                {0.102, 0.199, 0.301, 0.5, 0.498, 0.6},
                {4},
                {},
                2.2 / 21},
        CasBeer{"aucun_sur_une_droite_bruitee",
                {1, 2, 3, 4, 5, 6},
                {0.102, 0.199, 0.301, 0.403, 0.498, 0.6},
                {},
                {},
                2.103 / 21},
        // 0.012 off: beyond the interval of the others (0.010) but within the
        // readings' noise floor of 0.02: not flagged.
        CasBeer{"au_dela_de_l_intervalle_sous_le_plancher",
                {1, 2, 3, 4, 5, 6},
                {0.102, 0.199, 0.301, 0.412, 0.498, 0.6},
                {},
                {},
                2.112 / 21},
        // With 4 points the others leave one degree of freedom (t = 63.7): 0.05 off
        // is within their interval, 0.2 off is not.
        CasBeer{"quatre_points_interval_large",
                {1, 2, 3, 4},
                {0.102, 0.199, 0.301, 0.45},
                {},
                {},
                1.052 / 10},
        CasBeer{
            "quatre_points_le_minimum", {1, 2, 3, 4}, {0.1, 0.2, 0.301, 0.6}, {4}, {}, 1.201 / 10},
        CasBeer{"trois_points_pas_de_test", {1, 2, 3}, {0.1, 0.2, 0.9}, {}, {}, 1.2 / 6},
        // Exactly on a line: rounding is no distance.
        CasBeer{
            "droite_exacte", {0.1, 0.2, 0.3, 0.7}, {0.13, 0.26, 0.39, 0.91}, {}, {}, 1.69 / 1.3},
        // Held at the ceiling: flagged, kept out of both lines.
        CasBeer{"plafond", {1, 2, 3, 4, 5}, {0.1, 0.2, 0.3, 1.9, 0.5}, {}, {4}, 1.1 / 11},
        // The blank (c = 0), a missing reading and A below 0.001 are ignored silently.
        CasBeer{"ignores", {0, 1, 2, 3, 4}, {0.0005, 0.1, VM, 0.3, 0.0002}, {}, {}, VM},
        CasBeer{
            "ignores_puis_trois", {0, 1, 2, 3, 4}, {0.0005, 0.1, 0.2, 0.3, VM}, {}, {}, 0.6 / 6},
        CasBeer{"deux_points", {1, 2}, {0.1, 0.2}, {}, {}, VM},
        CasBeer{"concentrations_egales", {2, 2, 2}, {0.1, 0.2, 0.3}, {}, {}, VM}),
    [](const auto& info) { return std::string(info.param.nom); });

// Student's quantiles against the closed forms of 1 and 2 degrees of freedom and
// against printed tables (to 10 digits).
TEST(LoiStudent, QuantilesConnus) {
  for (const double p : {0.6, 0.9, 0.975, 0.995, 0.9995}) {
    EXPECT_NEAR(QuantileStudent(p, 1), std::tan(std::numbers::pi * (p - 0.5)),
                1e-9 * std::tan(std::numbers::pi * (p - 0.5)))
        << p;
    const double t2 = (2 * p - 1) / std::sqrt(2 * p * (1 - p));
    EXPECT_NEAR(QuantileStudent(p, 2), t2, 1e-10 * t2) << p;
    EXPECT_NEAR(QuantileStudent(1 - p, 2), -t2, 1e-10 * t2) << p;
  }
  struct Cas {
    double p;
    int ddl;
    double t;
  };
  for (const Cas& k : {Cas{0.995, 3, 5.840909309733}, Cas{0.995, 10, 3.169272672617},
                       Cas{0.995, 29, 2.756385903670}, Cas{0.975, 5, 2.570581835636},
                       Cas{0.95, 30, 1.697260886906}})
    EXPECT_NEAR(QuantileStudent(k.p, k.ddl), k.t, 1e-9 * k.t) << k.p << " " << k.ddl;
  EXPECT_EQ(QuantileStudent(0.5, 4), 0);
  EXPECT_EQ(QuantileStudent(0.995, 0), VM);
  EXPECT_EQ(QuantileStudent(1, 3), VM);
  EXPECT_EQ(QuantileStudent(0, 3), VM);
}

// Standards of the simulator's blue dye (50.9 per mmol/L at 610 nm), 0.002 to 0.010
// mmol/L, read with twice the noise of a Beer reading: over many draws a clean series
// is never flagged, and a cuvette at 0.0095 typed 0.007 always is.
TEST(AnalyseBeer, SerieProprJamaisSignaleeEtalonMalTapeToujours) {
  constexpr double epsilon = 50.9;
  constexpr double bruit = 0.002;
  std::mt19937_64 alea(26);
  std::normal_distribution<double> gauss(0, bruit);
  const std::vector<double> c{0.002, 0.004, 0.006, 0.008, 0.010};
  for (int tirage = 0; tirage < 20000; ++tirage) {
    std::vector<double> A;
    for (const double x : c) A.push_back(epsilon * x + gauss(alea));
    ASSERT_EQ(AnalyseBeer(c, A).horsLigne, std::vector<int>{}) << tirage;
    // The third standard typed 0.007 while the cuvette holds 0.0095.
    std::vector<double> faux = c;
    faux.push_back(0.007);
    A.push_back(epsilon * 0.0095 + gauss(alea));
    ASSERT_EQ(AnalyseBeer(faux, A).horsLigne, std::vector<int>{6}) << tirage;
  }
}

// Equal absorbances (to rounding) leave R^2 without meaning: missing, never a number.
TEST(AnalyseBeer, R2IndefiniQuandToutesLesAbsorbancesSontEgales) {
  std::vector<double> c;
  std::vector<double> A;
  for (int i = 0; i < 32; ++i) {
    c.push_back(0.001 * (i + 1));
    A.push_back(0.7); // the sum of 32 of them over 32 is not exactly 0.7
  }
  const TanalyseBeer r = AnalyseBeer(c, A);
  ASSERT_TRUE(r.erreur.empty()) << r.erreur;
  EXPECT_EQ(r.droite.r2, VM);
  EXPECT_EQ(r.r2Origine, VM);
  EXPECT_EQ(r.horsLigne, std::vector<int>{});
  // A spread far below the readings' digits but far above rounding keeps its R^2.
  A[5] += 1e-6;
  EXPECT_NE(AnalyseBeer(c, A).droite.r2, VM);
}

TEST(AnalyseBeer, R2DeLaDroiteParLOrigineEtMessages) {
  // pente 0.7/6, residuals -1/60, -1/30, 1/20: R^2 = 1 - (14/3600) / (42/900) = 11/12.
  const TanalyseBeer r =
      AnalyseBeer(std::vector<double>{1, 2, 3}, std::vector<double>{0.1, 0.2, 0.4});
  ASSERT_TRUE(r.erreur.empty());
  EXPECT_NEAR(r.penteOrigine, 0.7 / 6, 1e-15);
  EXPECT_NEAR(r.r2Origine, 11.0 / 12, 1e-14);
  EXPECT_NEAR(r.droite.pente, 0.15, 1e-14);

  EXPECT_EQ(AnalyseBeer(std::vector<double>{1, 2}, std::vector<double>{0.1, 0.2}).erreur,
            Texte(MessagePointsInsuffisants));
  EXPECT_EQ(AnalyseBeer(std::vector<double>{2, 2, 2}, std::vector<double>{0.1, 0.2, 0.3}).erreur,
            Texte(MessageAbscissesEgales));
}

// --- kinetics

std::vector<double> temps(int n, double pas) {
  std::vector<double> t;
  for (int i = 0; i < n; ++i) t.push_back(i * pas);
  return t;
}

TEST(AnalyseCinetique, ChaqueLoiReconnueSurSesPropresDonnees) {
  const std::vector<double> t = temps(11, 10);
  std::vector<double> o0, o1, o2;
  for (const double s : t) {
    o0.push_back(1 - 0.005 * s);
    o1.push_back(std::exp(-0.01 * s));
    o2.push_back(1 / (1 + 0.02 * s));
  }
  struct {
    std::vector<double>* A;
    TordreCinetique ordre;
    double k;
    double demiVie;
  } const cas[] = {{&o0, TordreCinetique::oc0, 0.005, 100},
                   {&o1, TordreCinetique::oc1, 0.01, std::numbers::ln2 / 0.01},
                   {&o2, TordreCinetique::oc2, 0.02, 50}};
  for (const auto& c : cas) {
    const TanalyseCinetique r = AnalyseCinetique(t, *c.A, {});
    ASSERT_TRUE(r.erreur.empty()) << r.erreur;
    EXPECT_EQ(r.choisi, c.ordre);
    const TajustementOrdre& a = r.resultat();
    EXPECT_NEAR(a.k, c.k, 1e-12);
    EXPECT_NEAR(a.demiVie, c.demiVie, 1e-9);
    EXPECT_NEAR(a.r2, 1, 1e-12);
    EXPECT_NEAR(a.ecartK, 0, 1e-12);
    EXPECT_EQ(a.debut, 0);
    EXPECT_EQ(a.fin, 100);
    EXPECT_NEAR(AbsorbanceModele(a, 30), (*c.A)[3], 1e-12);
    // The other orders fit worse.
    for (const TajustementOrdre& autre : r.ordres) {
      if (autre.ordre != c.ordre) {
        EXPECT_LT(autre.r2, a.r2);
      }
    }
  }
}

TEST(AnalyseCinetique, PointsInutilisablesReperesEtOrdreImpose) {
  // A = 0.5 - 0.01 t reaches 0 at t = 50: ln A and 1/A keep t = 0..40 only.
  const std::vector<double> t = temps(11, 10);
  std::vector<double> A;
  for (const double s : t) A.push_back(0.5 - 0.01 * s);
  TanalyseCinetique r = AnalyseCinetique(t, A, {}, TordreCinetique::oc1);
  ASSERT_TRUE(r.erreur.empty());
  EXPECT_EQ(r.choisi, TordreCinetique::oc1);
  EXPECT_EQ(r.ordres[0].points, 11);
  EXPECT_EQ(r.ordres[1].points, 5);
  EXPECT_EQ(r.ordres[2].points, 5);
  EXPECT_EQ(r.resultat().fin, 40);
  EXPECT_EQ(AnalyseCinetique(t, A, {}).choisi, TordreCinetique::oc0);

  // Between the last two markers (in either order), missing and ceiling values out.
  A = {1.9, 1.9, 0.8, VM, 0.6, 0.5, 0.4, 0.3, 0.2, 0.1, 0.05};
  const std::vector<Trepere> reperes{{5, "ignoré"}, {65, "fin"}, {15, "début"}};
  r = AnalyseCinetique(t, A, reperes, TordreCinetique::oc0);
  ASSERT_TRUE(r.erreur.empty());
  ASSERT_TRUE(r.plage);
  EXPECT_EQ((*r.plage)[0], 15);
  EXPECT_EQ((*r.plage)[1], 65);
  EXPECT_EQ(r.resultat().points, 4); // t = 20, 40, 50, 60
  EXPECT_EQ(r.resultat().debut, 20);
  EXPECT_EQ(r.resultat().fin, 60);
  EXPECT_NEAR(r.resultat().k, 0.01, 1e-12);
  r = AnalyseCinetique(t, A, {}, TordreCinetique::oc0);
  EXPECT_EQ(r.horsGamme, (std::vector<int>{1, 2}));
  EXPECT_EQ(r.resultat().debut, 20);

  // Too few points: a French message, whichever order.
  const std::vector<double> deux{0.5, 0.4};
  EXPECT_EQ(AnalyseCinetique(temps(2, 10), deux, {}).erreur, Texte(MessagePointsInsuffisants));
  const std::vector<double> negatifs{0.1, -0.1, -0.2, -0.3};
  EXPECT_TRUE(AnalyseCinetique(temps(4, 10), negatifs, {}).erreur.empty());
  EXPECT_EQ(AnalyseCinetique(temps(4, 10), negatifs, {}, TordreCinetique::oc2).erreur,
            Texte(MessagePointsInsuffisants));
  // A rising absorbance has a negative k and no half-life.
  const std::vector<double> montee{0.1, 0.2, 0.3, 0.4};
  const TanalyseCinetique m = AnalyseCinetique(temps(4, 10), montee, {}, TordreCinetique::oc0);
  EXPECT_NEAR(m.resultat().k, -0.01, 1e-12);
  EXPECT_EQ(m.resultat().demiVie, VM);
}

// --- the maximum of a spectrum

struct CasPic {
  const char* nom;
  std::vector<double> lambdas;
  std::vector<double> valeurs;
  double lambdaMax;
  double aMax;
  bool affine;
};

class PicTable : public ::testing::TestWithParam<CasPic> {};

TEST_P(PicTable, Parabole) {
  const CasPic& k = GetParam();
  const Tpic p = PicParabole(k.lambdas, k.valeurs);
  ASSERT_TRUE(p.erreur.empty());
  EXPECT_NEAR(p.lambdaMax, k.lambdaMax, 1e-9);
  EXPECT_NEAR(p.aMax, k.aMax, 1e-12);
  EXPECT_EQ(p.affine, k.affine);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, PicTable,
    ::testing::Values(
        CasPic{"symetrique", {500, 501, 502}, {0.5, 1, 0.5}, 501, 1, true},
        // Through (-1, 0.8), (0, 1), (1, 0.9): y = 1 + 0.05 u - 0.15 u^2.
        CasPic{"asymetrique",
               {499, 500, 501, 502, 503},
               {0.1, 0.8, 1, 0.9, 0.2},
               501 + 1.0 / 6,
               1 + 0.0025 / 0.6,
               true},
        // Uneven steps, y = 1 - (lambda - 501.5)^2: the vertex exactly.
        CasPic{"pas_inegaux", {500, 502, 503}, {-1.25, 0.75, -1.25}, 501.5, 1, true},
        CasPic{"bord_gauche", {500, 501, 502}, {1, 0.5, 0.2}, 500, 1, false},
        CasPic{"bord_droit", {500, 501, 502}, {0.2, 0.5, 1}, 502, 1, false},
        CasPic{"voisin_manquant", {500, 501, 502, 503}, {0.2, VM, 1, 0.4}, 502, 1, false},
        // The missing marker (1e-26) is above every negative value: still skipped.
        CasPic{"manquants_ignores", {500, 501, 502, 503}, {-0.2, VM, -0.1, VM}, 502, -0.1, false},
        // Two equal highest: the first, and the parabola through its neighbours.
        CasPic{"deux_egaux", {500, 501, 502, 503}, {0.2, 1, 1, 0.2}, 501.5, 1.1, true}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(Pic, SansValeurUnMessage) {
  EXPECT_FALSE(
      PicParabole(std::vector<double>{500, 501}, std::vector<double>{VM, VM}).erreur.empty());
}

// --- health

class Sante : public ::testing::Test {
protected:
  void SetUp() override {
    s.setPylex(Tpylex::oZVT2);
    s.zeroSpectro = 10400;
    s.rangee(TcodeSpectre::csNoir).fill(10400);
    s.rangee(TcodeSpectre::csBlanc).fill(40000);
    s.rangee(TcodeSpectre::csBrut).fill(30000);
    s.blancFait = true;
  }
  Tspectro s;
};

TEST_F(Sante, SaturationEtLumiereDansLaFenetreUtile) {
  Tsante r = EvalueSante(s, 0);
  EXPECT_FALSE(r.saturation); // no measurement yet
  EXPECT_EQ(r.lumiereFaible, 0);
  EXPECT_EQ(r.blancAge, VM);
  EXPECT_EQ(r.noirAge, VM);

  s.suivi.derniereMesure = TLectureSpectro::lsSpectre;
  auto& brut = s.rangee(TcodeSpectre::csBrut);
  const int dehors = s.getIndiceRouge() + 1; // beyond 800 nm
  ASSERT_LT(dehors, NbrePointsLus);
  brut[dehors] = saturation(Tpylex::oZVT2);
  EXPECT_FALSE(EvalueSante(s, 0).saturation);
  brut[s.getIndiceBleu() + 10] = saturation(Tpylex::oZVT2);
  r = EvalueSante(s, 0);
  EXPECT_TRUE(r.saturation);
  EXPECT_EQ(r.lumiereFaible, 0);

  // 20 dark points in the middle of the window: only the 14 whose 7-point sums lie
  // wholly among them lack light.
  brut.fill(30000);
  const int milieu = (s.getIndiceBleu() + s.getIndiceRouge()) / 2;
  for (int j = milieu; j < milieu + 20; ++j) brut[j] = 10400;
  r = EvalueSante(s, 0);
  EXPECT_FALSE(r.saturation);
  int attendus = 0;
  for (int j = s.getIndiceBleu(); j <= s.getIndiceRouge(); ++j)
    attendus += s.getAbsorbance(static_cast<indiceSpectre>(j)) == VM ? 1 : 0;
  EXPECT_EQ(r.lumiereFaible, attendus);
  EXPECT_EQ(attendus, 14);

  // A Beer reading, counted once: dark at its 7 points only, it is a strong dye read at
  // the ceiling; with the whole beam dark, it lacks light.
  s.suivi.derniereMesure = TLectureSpectro::lsBeer;
  brut.fill(30000);
  EXPECT_EQ(EvalueSante(s, 0).lumiereFaible, 0);
  for (int j = s.indiceBeer() - 3; j <= s.indiceBeer() + 3; ++j) brut[j] = 10400;
  EXPECT_EQ(EvalueSante(s, 0).lumiereFaible, 0);
  brut.fill(10400);
  EXPECT_EQ(EvalueSante(s, 0).lumiereFaible, 1);
  brut[s.indiceBeer()] = 65000;
  EXPECT_TRUE(EvalueSante(s, 0).saturation);
}

TEST_F(Sante, AgesEtDeriveDeLaLampe) {
  s.noteNoir(1000);
  s.debutBlanc();
  s.blancFait = true;
  s.noteBlanc(2000);
  Tsante r = EvalueSante(s, 2102000);
  EXPECT_DOUBLE_EQ(r.blancAge, 2100);
  EXPECT_DOUBLE_EQ(r.noirAge, 2101);
  EXPECT_EQ(r.deriveLampe, VM); // a first blank has nothing to compare with

  // A new blank 10 % dimmer (dark-corrected), at the same exposure.
  s.debutBlanc();
  s.rangee(TcodeSpectre::csBlanc).fill(10400 + static_cast<int>(0.9 * (40000 - 10400)));
  s.blancFait = true;
  s.noteBlanc(3000);
  EXPECT_NEAR(EvalueSante(s, 3000).deriveLampe, -10, 1e-9);
  // The search reads it once more: still compared with the blank before.
  s.noteBlanc(3100);
  EXPECT_NEAR(EvalueSante(s, 3100).deriveLampe, -10, 1e-9);
  // The same counts at a longer exposure: less light per unit of exposure.
  s.debutBlanc();
  const int p = s.pose();
  s.setPose(p + 3);
  s.blancFait = true;
  s.noteBlanc(4000);
  EXPECT_NEAR(EvalueSante(s, 4000).deriveLampe, 100.0 * p / (p + 3) - 100, 1e-9);
  // The ZVT's exposure fields do not scale: only equal exposures compare.
  s.setPylex(Tpylex::oZVT);
  s.debutBlanc();
  s.setPose(p);
  s.noteBlanc(4500);
  EXPECT_EQ(EvalueSante(s, 4500).deriveLampe, VM);
  s.debutBlanc();
  s.noteBlanc(4600);
  EXPECT_NEAR(EvalueSante(s, 4600).deriveLampe, 0, 1e-9);
  // A blank no longer valid has no age.
  s.blancFait = false;
  EXPECT_EQ(EvalueSante(s, 5000).blancAge, VM);
}

} // namespace
} // namespace vilmaro
