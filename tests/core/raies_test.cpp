// SPDX-License-Identifier: GPL-3.0-or-later
// The lines of emission spectra and the mercury lamp's scale, on synthetic spectra built
// from the reference table itself: each element's lamp named and its lines found, the
// thresholds, a broad band that makes no line, the scale fitted through a wrong one and its
// refusals, and the scale held by the spectrometer (its inverse, the green reference that
// ends it, the settings).

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <tuple>
#include <vector>

#include "acquisition/RaiesLues.h"
#include "affichage/EtiquettesRaies.h"
#include "analyse/Raies.h"
#include "capteur/ModeleCapteur.h"
#include "modele/FichierReglagesMemoire.h"
#include "modele/FormatNombre.h"
#include "modele/ValeurManquante.h"

namespace vilmaro {
namespace {

constexpr double Largeur = 1.8; // FWHM of a line (nm)

double gauss(double x, double centre, double fwhm) {
  const double u = (x - centre) / (fwhm / 2.3548200450309493);
  return std::exp(-0.5 * u * u);
}

// A lamp of one element seen on the grid lambdas: its lines at their table strengths.
std::vector<double> lampe(const std::string& element, const std::vector<double>& lambdas,
                          double fwhm = Largeur, double bruit = 0, unsigned graine = 1) {
  std::mt19937 g(graine);
  std::normal_distribution<double> n(0, 1);
  std::vector<double> v(lambdas.size(), 0.5);
  for (std::size_t i = 0; i < lambdas.size(); ++i) {
    for (const TraieReference& r : RaiesReference())
      if (r.element == element) v[i] += 80 * r.intensite * gauss(lambdas[i], r.lambda, fwhm);
    v[i] += bruit * n(g);
  }
  return v;
}

std::vector<double> grille(double debut, double pas, int n = 500) {
  std::vector<double> l;
  for (int i = 0; i < n; ++i) l.push_back(debut + pas * i);
  return l;
}

TEST(TableRaies, IsTheDataFileWithEveryElementsLines) {
  std::ifstream f(VILMARO_DOSSIER_UTILITAIRES "../raies.tsv");
  ASSERT_TRUE(f) << "data/raies.tsv";
  std::stringstream texte;
  texte << f.rdbuf();
  const std::vector<TraieReference> lue = LitRaiesReference(texte.str());
  ASSERT_EQ(lue.size(), RaiesReference().size());
  std::map<std::string, int> parElement;
  for (std::size_t i = 0; i < lue.size(); ++i) {
    EXPECT_EQ(lue[i].element, RaiesReference()[i].element);
    EXPECT_EQ(lue[i].lambda, RaiesReference()[i].lambda);
    EXPECT_GT(lue[i].intensite, 0);
    EXPECT_GE(lue[i].lambda, 400);
    EXPECT_LE(lue[i].lambda, 800);
    ++parElement[lue[i].element];
  }
  EXPECT_EQ(parElement,
            (std::map<std::string, int>{{"H", 4}, {"He", 7}, {"Ne", 20}, {"Na", 5}, {"Hg", 7}}));
  // Comments, blank lines and a missing strength.
  const auto t = LitRaiesReference("# x\n\nHg\t404.66\nNa 589.592 0.5\n");
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].intensite, 1);
  EXPECT_EQ(t[1].lambda, 589.592);
}

TEST(Raies, EachLampIsNamedAndItsLinesFoundOnBothGrids) {
  for (const char* element : {"H", "He", "Ne", "Na", "Hg"}) {
    for (const auto& [debut, pas] : {std::pair{410.0, 0.8}, std::pair{360.3, 0.98}}) {
      const auto l = grille(debut, pas);
      const Traies r = TrouveRaies(l, lampe(element, l, Largeur, 0.05));
      EXPECT_EQ(r.element, element) << element << " " << pas;
      for (const TraieReference& ref : RaiesReference()) {
        if (ref.element != element || ref.intensite < 0.1 || ref.lambda < l.front() + 2 ||
            ref.lambda > l.back() - 2)
          continue;
        bool seule = true; // a line the spectrometer separates from its neighbours
        for (const TraieReference& autre : RaiesReference())
          if (&autre != &ref && autre.element == element &&
              std::abs(autre.lambda - ref.lambda) < 2.5)
            seule = false;
        if (!seule) continue;
        const auto t = std::find_if(r.raies.begin(), r.raies.end(), [&](const TraieTrouvee& t) {
          return std::abs(t.lambda - ref.lambda) < 0.3;
        });
        ASSERT_NE(t, r.raies.end()) << element << " " << ref.lambda << " pas " << pas;
        ASSERT_TRUE(t->reference);
        EXPECT_EQ(t->reference->element, element);
        EXPECT_EQ(t->reference->lambda, ref.lambda);
        EXPECT_NEAR(l[t->indice], t->lambda, pas / 2);
        EXPECT_LT(t->largeur, 3);
      }
    }
  }
}

TEST(Raies, ThresholdsMissingValuesAndLinesWithoutReference) {
  const auto l = grille(400, 0.8);
  std::vector<double> v(l.size(), 0);
  for (std::size_t i = 0; i < l.size(); ++i)
    v[i] = 100 * gauss(l[i], 546.07, 2) + 4.5 * gauss(l[i], 480, 2) + 6 * gauss(l[i], 700, 2) +
           40 * gauss(l[i], 760, 2);
  v[10] = ValeurManquante;
  const Traies r = TrouveRaies(l, v);
  ASSERT_EQ(r.raies.size(), 3u); // 4.5 % is below the threshold
  EXPECT_NEAR(r.raies[0].lambda, 546.07, 0.05);
  EXPECT_NEAR(r.raies[0].intensite, 100, 5); // the parabola's top of a sampled line
  EXPECT_NEAR(r.raies[1].lambda, 700, 0.05);
  EXPECT_FALSE(r.raies[1].reference); // no line within 3 nm of 700 or 760
  EXPECT_FALSE(r.raies[2].reference);
  EXPECT_EQ(r.element, "Hg"); // the only strong line named
  EXPECT_TRUE(TrouveRaies(l, std::vector<double>(l.size(), ValeurManquante)).raies.empty());
  EXPECT_TRUE(TrouveRaies(l, std::vector<double>(l.size(), 0)).raies.empty());
}

TEST(Raies, NoiseOnABroadBandMakesNoLine) {
  const auto l = grille(410, 0.8);
  std::mt19937 g(3);
  std::normal_distribution<double> n(0, 0.15);
  std::vector<double> v;
  for (const double x : l) v.push_back(80 * (gauss(x, 450, 23) + 0.55 * gauss(x, 560, 106)) + n(g));
  const Traies r = TrouveRaies(l, v);
  ASSERT_EQ(r.raies.size(), 2u); // the blue die and the phosphor
  EXPECT_NEAR(r.raies[0].largeur, 23, 1.5);
  EXPECT_FALSE(r.raies[0].reference); // 450 nm is within 3 nm of helium's 447.15, but a band
  EXPECT_TRUE(r.element.empty());
  const TetalonnageLampe e = EtalonneLampe(r);
  EXPECT_FALSE(e.erreur.empty());
  EXPECT_LT(e.raies.size(), 3u);
}

// A ZVT2 whose raw row shows a mercury lamp on the true scale 405.2 - decalage + 0.8 j
// + 2e-5 j^2, while its green reference gives the program 405.2 + 0.8 j.
struct SpectroHg {
  explicit SpectroHg(double decalage, double fwhm = Largeur) {
    s.zeroSpectro = 10400;
    s.indiceVert = 161;
    for (int j = 0; j < NbrePointsLus; ++j)
      vraie.push_back(405.2 - decalage + 0.8 * j + 2e-5 * j * j);
    const auto v = lampe("Hg", vraie, fwhm);
    for (int j = 0; j < NbrePointsLus; ++j)
      s.rangee(TcodeSpectre::csBrut)[j] = 10400 + static_cast<int>(std::lround(400 * v[j]));
  }
  Tspectro s;
  std::vector<double> vraie;
};

TEST(EtalonnageLampe, CorrectsAScaleFiveNanometresOffAndKeepsTheWorkingWavelength) {
  SpectroHg h(5);
  h.s.setLambdaBeer(600);
  ASSERT_NEAR(h.s.getLambda(0) - h.vraie[0], 5, 1e-9); // the green scale is off
  const TetalonnageLampe e = EtalonneParLampe(h.s, "2026-03-14 10:05");
  ASSERT_TRUE(e.erreur.empty()) << e.erreur;
  ASSERT_GE(e.raies.size(), 4u); // the yellow pair resolved or not, depending on the pixels
  EXPECT_EQ(e.coefficients.size(), 3u);
  EXPECT_LT(e.residuMax, 0.3);
  for (int j : {20, 100, 250, 400})
    EXPECT_NEAR(h.s.getLambda(static_cast<indiceSpectre>(j)), h.vraie[j], 0.3) << j;
  ASSERT_TRUE(h.s.echelleLampe());
  EXPECT_EQ(h.s.echelleLampe()->date, "2026-03-14 10:05");
  EXPECT_EQ(h.s.getLambdaBeer(), 600);
  for (int l : {400, 546, 733}) EXPECT_NEAR(h.s.getLambda(h.s.IndiceLambda(l)), l, 0.5) << l;
  EXPECT_NE(TexteEchelle(h.s).find("2026-03-14 10:05"), std::string::npos);

  // In the settings and back, and an implausible one dropped.
  FichierReglagesMemoire f;
  h.s.store("", f);
  Tspectro lu;
  lu.load("", f);
  ASSERT_TRUE(lu.echelleLampe());
  EXPECT_NEAR(lu.getLambda(250), h.s.getLambda(250), 1e-9);
  f.WriteFloat("Spectro", "LampeB", 5);
  lu.load("", f);
  EXPECT_FALSE(lu.echelleLampe());

  // The next green reference is the scale again.
  h.s.affecteVert();
  EXPECT_FALSE(h.s.echelleLampe());
  EXPECT_EQ(TexteEchelle(h.s).find("2026"), std::string::npos);
}

TEST(EtalonnageLampe, YellowPairResolvedOrMergedAndRefusals) {
  // Narrow lines: the yellow pair is two lines, five in all; broad ones: one at 578.0.
  for (const auto& [fwhm, nombre, dernier] :
       {std::tuple{1.2, 5u, JauneHgHaut}, std::tuple{3.5, 4u, LambdaJauneHg}}) {
    SpectroHg h(4, fwhm);
    const TetalonnageLampe e = EtalonneParLampe(h.s, "d");
    ASSERT_TRUE(e.erreur.empty()) << e.erreur;
    ASSERT_EQ(e.raies.size(), nombre) << fwhm;
    EXPECT_EQ(e.raies.back().lambdaReference, dernier);
    EXPECT_LT(e.residuMax, 0.6);
    EXPECT_NEAR(h.s.getLambda(250), h.vraie[250], 0.3);
  }

  // No light above the dark: refused, the scale untouched.
  SpectroHg noir(0);
  for (int j = 0; j < NbrePointsLus; ++j) noir.s.rangee(TcodeSpectre::csBrut)[j] = 10400;
  const double avant = noir.s.getLambda(250);
  EXPECT_FALSE(EtalonneParLampe(noir.s, "d").erreur.empty());
  EXPECT_FALSE(noir.s.echelleLampe());
  EXPECT_EQ(noir.s.getLambda(250), avant);

  // Three lines on no smooth scale (the middle one 20 points from where it belongs).
  Traies faux;
  for (const auto& [p, l] : {std::pair{0.0, 404.66}, {60.0, 435.83}, {177.0, 546.07}})
    faux.raies.push_back({static_cast<std::size_t>(p), p, l, 100, 2, std::nullopt});
  const TetalonnageLampe r = EtalonneLampe(faux);
  EXPECT_EQ(r.raies.size(), 3u);
  EXPECT_GT(r.residuMax, ResiduEtalonMaxi);
  EXPECT_NE(r.erreur.find(FormatFixe(r.residuMax, 6, 2)), std::string::npos) << r.erreur;
}

TEST(EtiquettesRaies, NoTwoTextsOverlapAndTheBrightestComeFirst) {
  // Neon's crowded lines at 2 pixels a nanometre: 60-pixel texts.
  std::vector<int> centres, largeurs;
  for (const TraieReference& r : RaiesReference())
    if (r.element == "Ne") {
      centres.push_back(static_cast<int>(2 * (r.lambda - 400)));
      largeurs.push_back(60);
    }
  const auto p = PlaceEtiquettes(centres, largeurs, 10, 14, 0, 800);
  int placees = 0;
  for (std::size_t a = 0; a < p.size(); ++a) {
    if (!p[a].placee) continue;
    ++placees;
    EXPECT_GE(p[a].boite.left, 0);
    EXPECT_LE(p[a].boite.right, 800);
    EXPECT_LT(p[a].boite.bottom, 10 + 14 * RangsEtiquettesMaxi + 1);
    for (std::size_t b = a + 1; b < p.size(); ++b) {
      if (!p[b].placee) continue;
      EXPECT_FALSE(p[a].boite.left < p[b].boite.right && p[b].boite.left < p[a].boite.right &&
                   p[a].boite.top < p[b].boite.bottom && p[b].boite.top < p[a].boite.bottom)
          << a << " " << b;
    }
  }
  EXPECT_TRUE(p[0].placee);
  EXPECT_EQ(p[0].boite.top, 10); // the first given takes the top row
  EXPECT_GT(placees, 10);
  EXPECT_LT(placees, static_cast<int>(p.size())); // too many for four rows: some left out
}

TEST(TableauRaies, RowsElementAndClipboardText) {
  setSeparateurDecimal(',');
  const auto l = grille(410, 0.8);
  const TtableauRaies t = TableauRaies(TrouveRaies(l, lampe("Hg", l)));
  setSeparateurDecimal('.');
  ASSERT_GE(t.lignes.size(), 4u);
  EXPECT_EQ(t.entetes[2], "Élément");
  EXPECT_EQ(t.element, "Élément reconnu : Hg");
  bool vert = false;
  for (const auto& r : t.lignes) vert = vert || (r[2] == "Hg" && r[3] == "546,07");
  EXPECT_TRUE(vert);
  EXPECT_EQ(t.texte.substr(0, t.texte.find('\n')), "λ (nm)\tI (%)\tÉlément\tλ réf. (nm)");
  EXPECT_EQ(TableauRaies(Traies{}).element, "Aucune raie : le spectre n'a pas de maximum");
}

} // namespace
} // namespace vilmaro
