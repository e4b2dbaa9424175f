// SPDX-License-Identifier: GPL-3.0-or-later
// The run's data apart from the graph: what the acquisition or the opening of a file
// puts into them is what the graph built over them draws, with nothing copied between.
#include "donnees/DonneesRun.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "FauxAcquisition.h"
#include "affichage/Graphe.h"
#include "export/ConstantePage.h"
#include "export/EcritureFichier.h"
#include "export/LectureExport.h"
#include "export/SourceExportZVT.h"
#include "export/TexteExport.h"
#include "fakes/CanevasEnregistreur.h"
#include "modele/FormatNombre.h"
#include "modele/ValeurManquante.h"
#include "modele/ZVTUTIL.h"
#include "session/OuvertureRun.h"

namespace vilmaro {
namespace {

using Point = std::pair<int, int>;

class DonneesRun : public ::testing::Test {
protected:
  DonneesRun() { banc.graphe.Canvas = &canevas; }
  // The plot laid out at 806 x 555, then the curve alone drawn as a line: its vertices.
  std::vector<Point> courbe() {
    banc.graphe.oTraceLigne = true;
    banc.graphe.oTracePoints = false;
    banc.graphe.LimiteFenetre = TRect{0, 0, 806, 555};
    banc.graphe.Draw();
    canevas.efface();
    banc.graphe.TraceCourbes();
    std::vector<Point> p;
    for (const auto& t : canevas.traits) {
      if (p.empty()) p.push_back({t.x1, t.y1});
      p.push_back({t.x2, t.y2});
    }
    return p;
  }
  // Where the graph puts value k of the abscissa and of the spectrum channel.
  Point pixel(double x, double y) {
    return {banc.graphe.echelleX().XWindow(x), banc.graphe.echelleY().XWindow(y)};
  }

  faux::Banc banc;
  CanevasEnregistreur canevas;
};

TEST_F(DonneesRun, TheGraphReadsTheSessionsRunAndNoCopy) {
  const TgrapheZVT& g = banc.graphe;
  EXPECT_EQ(&g.donnees(), &banc.donnees);
}

// Keyboard points typed through the acquisition are on the next drawing, each where
// the data hold it, without the graph being told.
TEST_F(DonneesRun, TheAcquisitionsPointsAreDrawnAtOnce) {
  banc.mode(TModeAcq::AcqClavier);
  TentreeClavier& c = banc.donnees.entreeClavier();
  c.setMini(0);
  c.setMaxi(0.05);
  for (const char* v : {"0.01", "0.02", "0.03"}) banc.saisit(v);
  ASSERT_EQ(banc.donnees.Nbre, 3);
  const Tspectro& s = banc.donnees.spectro();
  std::vector<Point> attendu;
  const std::vector<Point> trace = courbe();
  for (int k = 0; k < 3; ++k) attendu.push_back(pixel(c.vecteurAff[k], s.vecteurAff[k]));
  EXPECT_EQ(c.vecteurAff[2], 0.03);
  EXPECT_EQ(trace, attendu);
  // One more point: the same graph draws it too.
  banc.saisit("0.04");
  const std::vector<Point> suite = courbe();
  attendu.push_back(pixel(0.04, s.vecteurAff[3]));
  EXPECT_EQ(suite, attendu);
}

// The run's first series is the spectrum channel itself; a series added beside it owns
// its values, is stored with each point, drawn as a curve of its own and handed to the
// export beside the first, and goes when the run keeps its first series alone.
TEST_F(DonneesRun, ASeriesAddedBesideTheSpectrumChannelIsStoredDrawnAndExported) {
  ASSERT_EQ(banc.donnees.series().size(), 1u);
  EXPECT_EQ(&banc.donnees.series().front().voie(), &banc.donnees.ordonnee());
  banc.mode(TModeAcq::AcqClavier);
  TentreeClavier& c = banc.donnees.entreeClavier();
  c.setMini(0);
  c.setMaxi(0.05);
  banc.donnees.AjouteSerie(610.0);
  TserieRun& autre = banc.donnees.AjouteSerie(450.0); // a second addition moves the first
  EXPECT_EQ(autre.nom(), banc.donnees.spectro().nom);
  EXPECT_EQ(autre.unite(), banc.donnees.spectro().nomUnite());
  for (const char* v : {"0.01", "0.02"}) {
    banc.donnees.series()[1].voie().ValeurCourante = 0.5;
    banc.donnees.series()[2].voie().ValeurCourante = 0.25;
    banc.saisit(v);
  }
  ASSERT_EQ(banc.donnees.Nbre, 2);
  EXPECT_EQ(banc.donnees.series()[1].valeur(1), 0.5);
  EXPECT_EQ(banc.donnees.series()[2].valeur(1), 0.25);
  EXPECT_EQ(*banc.donnees.series()[2].lambda(), 450.0);
  // Three curves of one segment each.
  courbe();
  EXPECT_EQ(canevas.traits.size(), 3u);
  const TSourceExportZVT source(banc.donnees, banc.acq.Beer);
  const TTexteExport t = source.Texte();
  ASSERT_EQ(t.points.size(), 2u);
  ASSERT_EQ(t.autres.size(), 2u);
  EXPECT_EQ(t.autres[0].lambda, 610.0);
  EXPECT_EQ(t.autres[1].valeurs, (std::vector<double>{0.25, 0.25}));
  banc.donnees.GardePremiereSerie();
  EXPECT_EQ(banc.donnees.series().size(), 1u);
  EXPECT_TRUE(source.Texte().autres.empty());
}

// A file opened into the run (the data alone, no graph involved) is what the graph
// draws next: its points, its mode's abscissa and its markers.
TEST_F(DonneesRun, ARunOpenedIntoTheDataIsWhatTheGraphDraws) {
  TExportLu lu;
  lu.genre = TGenreExport::geTexte;
  lu.ModeAcq = TModeAcq::AcqTempsAbs;
  lu.texte.ModeAcq = TModeAcq::AcqTempsAbs;
  lu.texte.X.nom = "t";
  lu.texte.Y.nom = "A";
  lu.texte.points = {{0, 0.2}, {30, 0.5}, {60, 0.9}};
  lu.texte.reperes = {{30, "pic"}};
  std::string nom, unite, commentaire;
  TConstantePage page{nom, unite, commentaire};
  ChargeRun(lu, banc.donnees, banc.acq, page);
  ASSERT_EQ(banc.donnees.Nbre, 3);
  banc.donnees.baseDeTemps().setDureeBalayage(60);

  const std::vector<Point> trace = courbe();
  EXPECT_EQ(banc.donnees.voieAbscisse, voieTemps);
  EXPECT_EQ(trace, (std::vector<Point>{pixel(0, 0.2), pixel(30, 0.5), pixel(60, 0.9)}));
  canevas.efface();
  banc.graphe.Draw();
  const auto* repere = canevas.texte("pic");
  ASSERT_NE(repere, nullptr);
  EXPECT_EQ(repere->x, banc.graphe.echelleX().XWindow(30) + 3);
}

} // namespace
} // namespace vilmaro

namespace vilmaro {
namespace {

// A calibration exported as text and opened again: the "Calcul" results, written as
// rows after the standards without a mark, come back as results, not as standards.
class EtalonnageRelu : public ::testing::Test {
protected:
  void SetUp() override {
    setSeparateurDecimal('.');
    banc.mode(TModeAcq::AcqClavier);
  }
  void point(faux::Banc& b, const std::string& c, double A) {
    b.source.absorbance = [A] { return A; };
    b.tick();
    b.saisit(c);
  }
  void calcul(faux::Banc& b, double A) {
    b.source.absorbance = [A] { return A; };
    b.tick();
    b.acq.EnregistreBtnClick();
  }
  // The text file's bytes, read back into another run.
  std::string relit(faux::Banc& b, TExportLu& lu) {
    const TSourceExportZVT source(b.donnees, b.acq.Beer);
    const std::string octets =
        OctetsExport(LignesTexte(source.Texte(), TPageExport{}, false, false));
    const TResultatLecture r = LitExport(octets);
    EXPECT_EQ(r.erreur, "");
    lu = r.lu.value_or(TExportLu{});
    std::string nom, unite, commentaire;
    TConstantePage page{nom, unite, commentaire};
    ChargeRun(lu, relu.donnees, relu.acq, page);
    return octets;
  }
  faux::Banc banc;
  faux::Banc relu;
};

TEST_F(EtalonnageRelu, LesResultatsRestentDesResultats) {
  // Six noisy standards of A = 50.9 c, then two unknowns and one reading without light.
  const double bruit[] = {0.0012, -0.0021, 0.0008, 0.0017, -0.0009, -0.0013};
  for (int k = 0; k < 6; ++k)
    point(banc, FloatToStrPoint(0.002 * (k + 1)), 50.9 * 0.002 * (k + 1) + bruit[k]);
  calcul(banc, 0.2541237);
  calcul(banc, 0.4018765);
  calcul(banc, ValeurManquante);
  ASSERT_EQ(banc.acq.Beer.NbreCalc, 3);

  TExportLu lu;
  const std::string octets = relit(banc, lu);
  EXPECT_EQ(lu.texte.points.size(), 6u);
  EXPECT_EQ(lu.texte.calculs.size(), 3u);
  EXPECT_EQ(OctetsExportLu(lu), octets);
  ASSERT_EQ(relu.donnees.Nbre, 6);
  ASSERT_EQ(relu.acq.Beer.NbreCalc, 3);
  for (int k = 0; k < 3; ++k) {
    const auto i = static_cast<std::size_t>(k);
    EXPECT_NEAR(relu.acq.Beer.AbsCalc[i], banc.acq.Beer.AbsCalc[i], 1e-7) << k;
    EXPECT_NEAR(relu.acq.Beer.ConcCalc[i], banc.acq.Beer.ConcCalc[i], 1e-9) << k;
  }
  EXPECT_EQ(relu.acq.Beer.AbsCalc[2], ValeurManquante);
  EXPECT_NEAR(relu.acq.Beer.Pente, banc.acq.Beer.Pente, 1e-6 * banc.acq.Beer.Pente);
  const TanalyseBeer avant = banc.acq.AnalyseEtalonnage();
  const TanalyseBeer apres = relu.acq.AnalyseEtalonnage();
  EXPECT_EQ(apres.droite.n, 6);
  EXPECT_NEAR(apres.droite.pente, avant.droite.pente, 1e-5 * avant.droite.pente);
  EXPECT_EQ(apres.horsLigne, avant.horsLigne);
}

// Rows that do not lie on the standards' line through the origin stay standards: a
// series without "Calcul", and results left from an older slope by "RàZ" before the
// third standard of the new series.
TEST_F(EtalonnageRelu, SansResultatToutesLesRangeesSontDesEtalons) {
  for (int k = 0; k < 5; ++k)
    point(banc, FloatToStrPoint(0.002 * (k + 1)), 50.9 * 0.002 * (k + 1) + 0.001 * (k % 2));
  TExportLu lu;
  const std::string octets = relit(banc, lu);
  EXPECT_EQ(lu.texte.calculs.size(), 0u);
  EXPECT_EQ(relu.donnees.Nbre, 5);
  EXPECT_EQ(relu.acq.Beer.NbreCalc, 0);
  EXPECT_EQ(OctetsExportLu(lu), octets);

  calcul(banc, 0.3);
  banc.acq.ResetBtnClick(false);
  point(banc, "0.004", 0.21);
  point(banc, "0.006", 0.30);
  relit(banc, lu);
  EXPECT_EQ(relu.donnees.Nbre, 3);
  EXPECT_EQ(relu.acq.Beer.NbreCalc, 0);
}

} // namespace
} // namespace vilmaro
