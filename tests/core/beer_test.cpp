// SPDX-License-Identifier: GPL-3.0-or-later
// The Beer-Lambert line through the origin and "Calcul": the fit's thresholds, the
// results rewritten by a new slope, the results grid, and the refusals.

#include <gtest/gtest.h>

#include "FauxAcquisition.h"
#include "acquisition/TexteResultats.h"
#include "modele/FormatNombre.h"
#include "modele/ValeurManquante.h"
#include "modele/ZVTUTIL.h"

namespace vilmaro {
namespace {

using C = TControleAcq;

// "Clavier" with the Beer-Lambert display; each typed value is stored with the
// absorbance the next live reading gives.
class Beer : public ::testing::Test {
protected:
  void SetUp() override {
    setSeparateurDecimal('.');
    banc.graphe.avecBeer = true;
    banc.mode(TModeAcq::AcqClavier);
    banc.source.absorbance = [this] { return absorbance; };
  }
  // A point (c, A): the live reading gives A, then c is typed.
  void point(const std::string& c, double A) {
    absorbance = A;
    banc.tick();
    banc.saisit(c);
  }
  void etalonne() {
    point("0.01", 0.12);
    point("0.02", 0.25);
    point("0.03", 0.36);
  }
  void calcul(double A) {
    absorbance = A;
    banc.tick();
    banc.acq.EnregistreBtnClick();
  }
  faux::Banc banc;
  double absorbance = 0;
};

TEST_F(Beer, ExempleEtalonnage) {
  etalonne();
  EXPECT_NEAR(banc.acq.Beer.Pente, 0.73 / 0.06, 1e-12);
  EXPECT_EQ(banc.donnees.Nbre, 3);
  // "Calcul" shows only from the fourth point on.
  EXPECT_FALSE(banc.vue.estVisible(C::EnregistreBtn));
  point("0", 0.002); // kept and drawn, ignored by the fit (c <= 1e-9)
  EXPECT_EQ(banc.donnees.Nbre, 4);
  EXPECT_NEAR(banc.acq.Beer.Pente, 0.73 / 0.06, 1e-12);
  ASSERT_TRUE(banc.vue.estVisible(C::EnregistreBtn));
  EXPECT_EQ(banc.vue.texte(C::EnregistreBtn), "Calcul");
  EXPECT_EQ(banc.vue.hints[C::EnregistreBtn],
            "Calcul de la concentration de l'absorbance courante");

  setSeparateurDecimal(',');
  calcul(0.30);
  ASSERT_EQ(banc.acq.Beer.NbreCalc, 1);
  EXPECT_NEAR(banc.acq.Beer.ConcCalc[0], 0.30 / (0.73 / 0.06), 1e-12);
  EXPECT_EQ(banc.vue.beer(0, 0), "0,024658");
  EXPECT_EQ(banc.vue.beer(1, 0), "0,3");
  ASSERT_EQ(banc.vue.pointsBeer.size(), 1u);
  EXPECT_DOUBLE_EQ(banc.vue.pointsBeer[0].second, 0.30);
}

TEST_F(Beer, SeuilsDeLaDroite) {
  struct Cas {
    const char* nom;
    Vecteur c, A;
    int n;
    double pente;
  };
  auto vect = [](std::initializer_list<double> v) {
    Vecteur r{};
    std::copy(v.begin(), v.end(), r.begin());
    return r;
  };
  const Cas cas[] = {
      {"absorbance trop faible ignorée", vect({0.01, 0.02, 0.03}), vect({0.1, 0.0005, 0.3}), 3,
       0.4 / 0.04},
      {"seuils stricts", vect({1e-9, 0.02, 0.03}), vect({0.1, 0.001, 0.3}), 3, 0.3 / 0.03},
      {"aucun point retenu", vect({0, 0, 0.01}), vect({0.5, 0.5, 0.0001}), 3, 0},
      {"seuls les Nbre premiers comptent", vect({0.01, 0.02, 0.03, 0.04}), vect({0.1, 0.2, 0.3, 9}),
       3, 0.6 / 0.06},
      // A reading held at the ceiling is no measurement: kept out of the line.
      {"plafond 1,9 ignoré", vect({0.01, 0.02, 0.03, 0.2}), vect({0.1, 0.2, 0.3, 1.9}), 4,
       0.6 / 0.06},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    TBeerLambert b;
    b.CalculePente(k.c, k.A, k.n);
    EXPECT_NEAR(b.Pente, k.pente, 1e-12);
  }
}

TEST_F(Beer, NouvellePenteReecritLesResultats) {
  etalonne();
  point("0.04", 0.48);
  const double s1 = banc.acq.Beer.Pente;
  calcul(0.30);
  EXPECT_NEAR(banc.acq.Beer.ConcCalc[0], 0.30 / s1, 1e-12);
  point("0.05", 0.9);
  const double s2 = banc.acq.Beer.Pente;
  ASSERT_NE(s1, s2);
  EXPECT_NEAR(banc.acq.Beer.ConcCalc[0], 0.30 / s2, 1e-12);

  // Correcting an existing row and "Défaire" compute the line again over the points
  // kept now, and the result's concentration with it.
  banc.vue.tape(2, "0.015");
  banc.acq.ClavierGridSelectCell(0, 2);
  banc.acq.ValideSaisie(banc.vue.cellule(0, banc.acq.RowEdit), true);
  EXPECT_NEAR(banc.acq.Beer.Pente, 2.11 / 0.155, 1e-12);
  EXPECT_NEAR(banc.acq.Beer.ConcCalc[0], 0.30 * 0.155 / 2.11, 1e-12);
  banc.acq.UndoBtnClick();
  EXPECT_EQ(banc.donnees.Nbre, 4);
  EXPECT_NEAR(banc.acq.Beer.Pente, 1.21 / 0.105, 1e-12);
  EXPECT_NEAR(banc.acq.Beer.ConcCalc[0], 0.30 * 0.105 / 1.21, 1e-12);
  banc.acq.UndoBtnClick();
  EXPECT_NEAR(banc.acq.Beer.Pente, 0.73 / 0.065, 1e-12);
  // Below 3 points there is no line: the slope stays.
  banc.acq.UndoBtnClick();
  EXPECT_EQ(banc.donnees.Nbre, 2);
  EXPECT_NEAR(banc.acq.Beer.Pente, 0.73 / 0.065, 1e-12);
  const double s3 = banc.acq.Beer.Pente;

  // "RàZ" keeps the slope and the results; the third point of a new series
  // replaces the slope and rewrites them.
  banc.acq.ResetBtnClick(false);
  EXPECT_EQ(banc.donnees.Nbre, 0);
  EXPECT_EQ(banc.acq.Beer.NbreCalc, 1);
  EXPECT_EQ(banc.acq.Beer.Pente, s3);
  point("0.01", 0.2);
  point("0.02", 0.4);
  EXPECT_EQ(banc.acq.Beer.Pente, s3);
  point("0.03", 0.6);
  EXPECT_NEAR(banc.acq.Beer.Pente, 20, 1e-9);
  EXPECT_NEAR(banc.acq.Beer.ConcCalc[0], 0.015, 1e-12);
}

// Five good standards, a wrong sixth, "Défaire", an unknown and "Calcul": the result,
// the grid, the results text, the plot's line and the least-squares answer all come
// from the five standards kept, not from the line of the point undone.
TEST_F(Beer, CalculApresDefaireSuitLaDroiteDesPointsGardes) {
  for (int k = 1; k <= 5; ++k) point(FloatToStrPoint(0.002 * k), 50 * 0.002 * k);
  point("0.012", 0.9); // should read 0.6
  banc.acq.UndoBtnClick();
  ASSERT_EQ(banc.donnees.Nbre, 5);
  calcul(0.25);
  ASSERT_EQ(banc.acq.Beer.NbreCalc, 1);
  EXPECT_NEAR(banc.acq.Beer.Pente, 50, 1e-9);
  EXPECT_NEAR(banc.acq.Beer.ConcCalc[0], 0.005, 1e-12);
  EXPECT_EQ(banc.vue.beer(0, 0), "0.005");
  const TresultatsBeer plot = banc.acq.RafraichitBeer();
  EXPECT_NEAR(plot.Pente, 50, 1e-9);
  ASSERT_EQ(plot.ConcCalc.size(), 1u);
  EXPECT_NEAR(plot.ConcCalc[0], 0.005, 1e-12);
  const std::string texte = TexteResultats(banc.acq, banc.graphe).texte;
  EXPECT_NE(texte.find("Concentration (droite par l'origine) : 0.005 "), std::string::npos)
      << texte;
  EXPECT_NE(texte.find("Concentration (moindres carrés) : 0.005 ± "), std::string::npos) << texte;
  EXPECT_NEAR(ConcentrationDroite(banc.acq.AnalyseEtalonnage().droite, 0.25).concentration, 0.005,
              1e-12);
}

TEST_F(Beer, GrilleDesResultatsGranditEtDefile) {
  etalonne();
  point("0.04", 0.48);
  for (int k = 0; k < 6; ++k) calcul(0.1 * (k + 1));
  EXPECT_EQ(banc.acq.Beer.NbreCalc, 6);
  EXPECT_EQ(banc.vue.nbreLignesBeer, 6);
  EXPECT_EQ(banc.vue.ligneBeer, 4);
  EXPECT_EQ(banc.vue.beer(1, 5), "0.6");

  // Refresh at a repaint: rows rewritten, the current row after the last result,
  // rows beyond emptied.
  banc.acq.controles().setLignesBeer(8);
  banc.vue.grilleBeer[{0, 7}] = "x";
  const TresultatsBeer r = banc.acq.RafraichitBeer();
  ASSERT_EQ(r.ConcCalc.size(), 6u);
  EXPECT_DOUBLE_EQ(r.AbsCalc[5], 0.6);
  EXPECT_EQ(r.Pente, banc.acq.Beer.Pente);
  EXPECT_EQ(banc.vue.ligneBeer, 6);
  EXPECT_EQ(banc.vue.beer(0, 7), "");
  EXPECT_EQ(banc.vue.beer(1, 0), "0.1");
}

TEST_F(Beer, CalculRefuse) {
  // Four points of which none qualifies: the slope is 0.
  point("0", 0.1);
  point("0", 0.2);
  point("0", 0.3);
  point("0", 0.4);
  ASSERT_EQ(banc.acq.Beer.Pente, 0);
  ASSERT_TRUE(banc.vue.estVisible(C::EnregistreBtn));
  calcul(0.3);
  EXPECT_EQ(banc.acq.Beer.NbreCalc, 0);
  ASSERT_EQ(banc.dialogues.erreurs.size(), 1u);
  EXPECT_EQ(banc.dialogues.erreurs[0], Texte(TBeerLambert::MessagePenteNulle));

  // A full list refuses too, and keeps every result.
  TBeerLambert b;
  b.Pente = 2;
  b.NbreCalc = static_cast<int>(TailleVecteur);
  b.AbsCalc[1024] = 7;
  EXPECT_EQ(b.Calcul(0.5, banc.acq.controles()), TBeerLambert::TresultatCalcul::rcListePleine);
  EXPECT_EQ(b.NbreCalc, 1025);
  EXPECT_EQ(b.AbsCalc[1024], 7);
}

TEST_F(Beer, AbsorbanceManquante) {
  TBeerLambert b;
  b.Pente = 10;
  EXPECT_EQ(b.Calcul(ValeurManquante, banc.acq.controles()), TBeerLambert::TresultatCalcul::rcFait);
  EXPECT_EQ(b.AbsCalc[0], ValeurManquante);
  EXPECT_EQ(b.ConcCalc[0], ValeurManquante);
  EXPECT_EQ(banc.vue.beer(0, 0), "Erreur");
  b.CalculePente(Vecteur{0.01}, Vecteur{0.5}, 1);
  EXPECT_EQ(b.ConcCalc[0], ValeurManquante);
}

TEST_F(Beer, TexteDesResultats) {
  // A = 11.9 c + 0.005 by least squares, 12.1 c through the origin (1.21 / 0.1).
  etalonne();
  point("0.04", 0.48);
  calcul(0.30);
  const TtexteResultats r = TexteResultats(banc.acq, banc.graphe);
  ASSERT_TRUE(r.erreur.empty()) << r.erreur;
  const std::string u = banc.donnees.entreeClavier().nomUnite();
  ASSERT_EQ(u, "mol/L");
  for (const std::string& attendu : {std::string("Pente (droite par l'origine) : 12.1 L/mol\n"),
                                     "Concentration (droite par l'origine) : 0.024793 " + u + "\n",
                                     std::string("Points utilisés : 4\n")}) {
    EXPECT_NE(r.texte.find(attendu), std::string::npos) << attendu << "\n" << r.texte;
  }
  for (const char* debut :
       {"Pente (moindres carrés) : 11.9 ± ", "Ordonnée à l'origine (moindres carrés) : 0.005 ± ",
        "Concentration (moindres carrés) : 0.02479 ± "}) {
    EXPECT_NE(r.texte.find("\n" + std::string(debut)), std::string::npos) << debut << "\n"
                                                                          << r.texte;
  }
  banc.mode(TModeAcq::AcqTempsAbs);
  EXPECT_EQ(TexteResultats(banc.acq, banc.graphe).erreur, Texte(MessagePointsInsuffisants));
}

} // namespace
} // namespace vilmaro
