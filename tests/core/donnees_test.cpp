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
#include "export/LectureExport.h"
#include "fakes/CanevasEnregistreur.h"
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
