// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "affichage/TraceReferences.h"
#include "capteur/LambdaTravail.h"
#include "capteur/ModeleCapteur.h"
#include "capteur/ProfilBlancType.h"
#include "modele/ValeurManquante.h"

using namespace vilmaro;

namespace {

// Records the polylines (one per pen colour run) and the texts drawn.
class CanevasTraits : public ICanevas {
public:
  // One polyline: the pen colour current when it started, and its points in drawing order.
  struct Ligne {
    Tcouleur couleur;
    std::vector<std::pair<int, int>> points;
  };
  // Every move starts a new polyline in the current pen colour and leaves it open, so the
  // following tracerVers calls extend it.
  void deplacerVers(int x, int y) override {
    lignes.push_back({plume, {{x, y}}});
    ouverte = true;
  }
  // With no open polyline, at the start or after a colour change, a stroke first opens one at its
  // own end point, so every point lands in a polyline of the right colour.
  void tracerVers(int x, int y) override {
    if (!ouverte) deplacerVers(x, y);
    lignes.back().points.emplace_back(x, y);
  }
  void rectangle(int, int, int, int) override {}
  void ellipse(int, int, int, int) override {}
  // The brush colour is stored with each filled rectangle; the tests read the first one as the
  // plot's background.
  void remplirRectangle(const TRect& r) override { remplissages.emplace_back(brosse, r); }
  void ecrireTexte(int x, int y, const std::string& t) override {
    textes.push_back({t, x, y, fonte});
  }
  void setAlignementTexte(TalignementTexte) override {}
  void setFondTexteTransparent() override {}
  // Changing colour closes the open polyline, so each run of one colour becomes its own Ligne and
  // courbes can pick the curves by colour.
  void setCouleurPlume(Tcouleur c) override {
    plume = c;
    ouverte = false;
  }
  void setEpaisseurPlume(int) override {}
  void setStylePlume(TstylePlume) override {}
  void setModePlume(TmodePlume) override {}
  void setCouleurBrosse(Tcouleur c) override { brosse = c; }
  void setStyleBrosse(TstyleBrosse) override {}
  void setHauteurFonte(int) override {}
  void setCouleurFonte(Tcouleur c) override { fonte = c; }

  struct Texte {
    std::string texte;
    int x, y;
    Tcouleur couleur;
  };
  // The curves of 500 points in a colour.
  std::vector<const Ligne*> courbes(Tcouleur c) const {
    std::vector<const Ligne*> r;
    // Exactly 500 points, one per spectrum point, keeps whole curves and leaves out axes, marks
    // and short segments; the pointers stay valid only while lignes does not grow.
    for (const Ligne& l : lignes)
      if (l.couleur == c && l.points.size() == 500) r.push_back(&l);
    return r;
  }
  // Returns the first text drawn with exactly this string, or nullptr when none was drawn.
  const Texte* texte(const std::string& t) const {
    for (const Texte& x : textes)
      if (x.texte == t) return &x;
    return nullptr;
  }

  std::vector<Ligne> lignes;
  std::vector<std::pair<Tcouleur, TRect>> remplissages;
  std::vector<Texte> textes;
  Tcouleur plume = clNoir;
  Tcouleur brosse = clBlanc;
  Tcouleur fonte = clNoir;
  // False at first, so a tracerVers before any move still opens a polyline.
  bool ouverte = false;
};

} // namespace

TEST(ProfilBlancType, EachRowKeepsItsTellingValues) {
  struct Ligne {
    double pic;
    int auPoint;
    std::array<double, 6> valeurs; // points 0, 100, 200, 300, 400, 499
    int debutMoitie, finMoitie;
  };
  // For each of the three rows: the peak, the first index holding it, the values at six points,
  // and the first and last point at or above half the peak.
  const Ligne lignes[3] = {
      {0.894, 181, {0.16, 0.48, 0.769, 0.482, 0.16, 0.16}, 96, 312},
      {0.847547112, 344, {0.1702, 0.1927, 0.3812, 0.7234, 0.783, 0.4628}, 214, 499},
      {0.89986, 256, {0.1976, 0.3754, 0.7973, 0.8513, 0.549, 0.3973}, 118, 475},
  };
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    const ProfilBlanc& p = profilBlancType()[static_cast<std::size_t>(r)];
    const Ligne& l = lignes[r];
    const auto max = std::max_element(p.begin(), p.begin() + 500);
    EXPECT_NEAR(*max, l.pic, 1e-9);
    // max_element returns the first of equal maxima, so auPoint is the first index reaching the
    // peak.
    EXPECT_EQ(max - p.begin(), l.auPoint);
    const int points[6] = {0, 100, 200, 300, 400, 499};
    for (int k = 0; k < 6; ++k)
      EXPECT_NEAR(p[static_cast<std::size_t>(points[k])], l.valeurs[static_cast<std::size_t>(k)],
                  1e-9);
    // Checked at all 500 points: a point is at or above half the peak exactly when it lies in the
    // span, so the half-height region is one unbroken run; for row 0, points 96 to 312 reach
    // 0.447.
    for (int i = 0; i < 500; ++i) {
      const bool large = p[static_cast<std::size_t>(i)] >= l.pic / 2;
      EXPECT_EQ(large, i >= l.debutMoitie && i <= l.finMoitie) << "point " << i;
      EXPECT_GE(p[static_cast<std::size_t>(i)], 0);
      EXPECT_LE(p[static_cast<std::size_t>(i)], 1);
    }
  }
}

TEST(ProfilBlancType, TheRowFollowsTheModelAndTheGeneration) {
  using enum TcouleurSpectro;
  EXPECT_EQ(ligneProfilBlanc(Tpylex::oZVT, csAuto, 52), 0);
  EXPECT_EQ(ligneProfilBlanc(Tpylex::oZVT, csNoirNew, 32), 0);
  // Blue gives row 1 on both ZVT models, with either third argument in the cases shown.
  EXPECT_EQ(ligneProfilBlanc(Tpylex::oZVT, csBleu, 52), 1);
  EXPECT_EQ(ligneProfilBlanc(Tpylex::oZVT2, csBleu, 32), 1);
  EXPECT_EQ(ligneProfilBlanc(Tpylex::oZVK, csNoirNew, 52), 2);
  // Recognition lowers the clock to 32: the newer profile.
  EXPECT_EQ(ligneProfilBlanc(Tpylex::oZVT2, csAuto, 52), 1);
  // The same model and colour give row 1 with 52 and row 2 with 32.
  EXPECT_EQ(ligneProfilBlanc(Tpylex::oZVT2, csAuto, 32), 2);
}

TEST(TraceBrutEtalon, DrawsTheReferencesOverABlackPlot) {
  Tspectro s;
  s.setPylex(Tpylex::oZVT2);
  // A blank of 30000 and a dark of 10000 at every point, with the zero set to the dark.
  for (int i = 0; i < 500; ++i) {
    s.rangee(TcodeSpectre::csBlanc)[static_cast<std::size_t>(i)] = 30000;
    s.rangee(TcodeSpectre::csNoir)[static_cast<std::size_t>(i)] = 10000;
  }
  s.zeroSpectro = 10000;
  CanevasTraits c;
  TraceBrutEtalon(c, 500, 200, s, true);
  // The first filled rectangle is the plot's background, black here.
  ASSERT_FALSE(c.remplissages.empty());
  EXPECT_EQ(c.remplissages.front().first, clNoir);
  // No light at point 250 in the raw row: no green curve even after a green reading.
  EXPECT_TRUE(c.courbes(clVertTrace).empty());
  ASSERT_EQ(c.courbes(clBlanc).size(), 1u);
  // y = 200 + Round(30000 x -200/65535).
  EXPECT_EQ(c.courbes(clBlanc)[0]->points[10], std::make_pair(10, 108));
  ASSERT_EQ(c.courbes(clGrisTrace).size(), 1u);
  EXPECT_EQ(c.courbes(clJauneTrace).size(), 1u);
  // The green label sits 4 to the right of the green index and 8 from the top.
  ASSERT_NE(c.texte("\u02C6vert"), nullptr);
  EXPECT_EQ(c.texte("\u02C6vert")->x, s.indiceVert + 4);
  EXPECT_EQ(c.texte("\u02C6vert")->y, 8);
  EXPECT_NE(c.texte("400 nm"), nullptr);
  EXPECT_NE(c.texte("800 nm"), nullptr);

  // One raw point with light is enough for the green curve, but only when the last argument is
  // true.
  s.rangee(TcodeSpectre::csBrut)[250] = 5000;
  CanevasTraits vert;
  TraceBrutEtalon(vert, 500, 200, s, true);
  EXPECT_EQ(vert.courbes(clVertTrace).size(), 1u);
  CanevasTraits sansVert;
  TraceBrutEtalon(sansVert, 500, 200, s, false);
  EXPECT_TRUE(sansVert.courbes(clVertTrace).empty());
}

TEST(TraceLambda, MissingAbsorbancesFallOnTheBottomLine) {
  Tspectro s;
  CanevasTraits vide;
  // A default Tspectro gives a white background and the measurement label 24 above the bottom, but
  // no curve.
  TraceLambda(vide, 500, 200, s, clBleu);
  EXPECT_EQ(vide.remplissages.front().first, clBlanc);
  EXPECT_TRUE(vide.courbes(clBleu).empty()); // no reading yet
  ASSERT_NE(vide.texte("\u02C6mesure"), nullptr);
  EXPECT_EQ(vide.texte("\u02C6mesure")->y, 200 - 24);

  // A raw reading darker than the dark level everywhere: no absorbance anywhere.
  s.rangee(TcodeSpectre::csBrut).fill(5);
  s.rangee(TcodeSpectre::csBlanc).fill(5);
  CanevasTraits c;
  TraceLambda(c, 500, 200, s, clBleu);
  ASSERT_EQ(c.courbes(clBleu).size(), 1u);
  // Every point of the curve sits at y = 200, the bottom line, since no point has an absorbance.
  for (const auto& [x, y] : c.courbes(clBleu)[0]->points) EXPECT_EQ(y, 200);
  EXPECT_EQ(c.courbes(clArgent).size(), 1u);
}

TEST(LambdaTravail, ATypedWavelengthBecomesTheWorkingOne) {
  Tspectro s;
  s.indiceVert = 154;
  s.setIndiceBeer(300);
  TLambdaTravail l(s);
  // Each rejected text gives no value and leaves the working index at 300.
  EXPECT_FALSE(l.EditChange("65"));
  EXPECT_FALSE(l.EditChange("6500"));
  EXPECT_FALSE(l.EditChange("449"));
  EXPECT_FALSE(l.EditChange("6a0"));
  EXPECT_EQ(s.indiceBeer(), 300);
  // An accepted value is returned and moves the working index to the point of that wavelength; the
  // up-down does the same.
  EXPECT_EQ(l.EditChange("650"), 650);
  EXPECT_EQ(s.indiceBeer(), s.IndiceLambda(650));
  l.UDChanging(651);
  EXPECT_EQ(s.indiceBeer(), s.IndiceLambda(651));

  // The same point keeps its Beer blank.
  s.blancBeerFait = true;
  s.blancBeer = 1234;
  // With the same index as before the Beer blank stays done; moving to 700 clears it.
  l.UDChanging(651);
  EXPECT_TRUE(s.blancBeerFait);
  l.UDChanging(700);
  EXPECT_FALSE(s.blancBeerFait);

  // Without a green reference the working wavelength cannot move.
  Tspectro sansVert;
  sansVert.indiceVert = 0;
  const indiceSpectre avant = sansVert.indiceBeer();
  TLambdaTravail l2(sansVert);
  // The typed value is still accepted and returned, but with indiceVert at 0 the working index
  // keeps its old value.
  EXPECT_EQ(l2.EditChange("600"), 600);
  EXPECT_EQ(sansVert.indiceBeer(), avant);
}
