// SPDX-License-Identifier: GPL-3.0-or-later
#include "affichage/CanevasSvg.h"
#include "affichage/Graphe.h"
#include "affichage/VueGraphe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fakes/CanevasEnregistreur.h"
#include "modele/ValeurManquante.h"

namespace vilmaro {
namespace {

class GrapheTest : public ::testing::Test {
protected:
  GrapheTest() { g.Canvas = &canevas; }
  void dessine(int largeur, int hauteur) {
    canevas.efface();
    g.LimiteFenetre = TRect{0, 0, largeur, hauteur};
    g.Draw();
  }
  // Short vertical strokes hanging from the abscissa axis row.
  std::vector<int> graduationsX() const {
    std::vector<int> r;
    const int yA = g.LimiteCourbe.bottom;
    for (const auto& t : canevas.traits)
      if (t.x1 == t.x2 && t.y1 == yA && t.y2 == yA + g.Marge) r.push_back(t.x1);
    return r;
  }

  TdonneesRun run;
  TgrapheZVT g{run};
  CanevasEnregistreur canevas;
};

TEST_F(GrapheTest, TheRunOwnsTheFourChannelsAndTheGraphSetsTheDefaults) {
  EXPECT_EQ(&run.voie(voieLongueurOnde), &run.longueurOnde());
  EXPECT_EQ(&run.voie(voieTemps), &run.baseDeTemps());
  EXPECT_EQ(&run.voie(voieClavier), &run.entreeClavier());
  EXPECT_EQ(&run.voie(voieSpectre), &run.spectro());
  EXPECT_TRUE(run.spectro().active);
  EXPECT_EQ(run.voieAbscisse, voieTemps);
  EXPECT_TRUE(g.oTraceLigne);
  EXPECT_FALSE(g.oTracePoints);
  EXPECT_FALSE(g.quadrillage);
  EXPECT_EQ(run.ModeAcq, TModeAcq::AcqClavier);
  EXPECT_EQ(g.NbreCourbe, 0);
  EXPECT_TRUE(run.ListeRepere.empty());
  EXPECT_EQ(g.DimPoint, 4);
}

TEST_F(GrapheTest, NbreInterIsClamped) {
  const std::pair<int, int> cas[] = {{1, 3}, {3, 3}, {100, 100}, {1024, 1024}, {5000, 1024}};
  for (auto [donne, garde] : cas) {
    g.setNbreInter(donne);
    EXPECT_EQ(g.NbreInter(), garde) << donne;
  }
}

TEST_F(GrapheTest, LayoutOfA806x555Area) {
  dessine(806, 555);
  EXPECT_EQ(canevas.hauteurFonte, 20);
  EXPECT_EQ(g.HautCarac, 20);
  EXPECT_EQ(g.LargCarac, 13);
  EXPECT_EQ(g.Marge, 6);
  EXPECT_TRUE(g.avecAxeX && g.avecAxeY && g.grandAxeX && g.grandAxeY);
  EXPECT_EQ(g.LimiteCourbe, (TRect{58, 6, 806, 529}));
  for (const TEchelle* e : {&g.echelleX(), &g.echelleY()}) {
    EXPECT_EQ(e->courbeTop, 6);
    EXPECT_EQ(e->courbeBottom, 529);
  }
  // A second axis on the right takes room only when several curves share the plot.
  g.NbreCourbe = 2;
  dessine(806, 555);
  EXPECT_EQ(g.LimiteCourbe.right, 806 - 4 * 13);
}

TEST_F(GrapheTest, FontAndAxesFollowTheAreaSize) {
  struct Cas {
    int largeur, hauteur;
    int fonte;
    bool axeY, grandY, axeX, grandX;
  };
  const Cas cas[] = {
      {600, 84, 13, false, false, true, true},  {600, 85, 13, true, false, true, true},
      {600, 164, 13, true, false, true, true},  {600, 165, 13, true, true, true, true},
      {160, 419, 13, true, true, false, false}, {161, 419, 13, true, true, true, false},
      {320, 300, 13, true, true, true, false},  {321, 300, 13, true, true, true, true},
      {800, 420, 16, true, true, true, true},   {800, 509, 16, true, true, true, true},
      {800, 510, 20, true, true, true, true},
  };
  for (const Cas& c : cas) {
    dessine(c.largeur, c.hauteur);
    SCOPED_TRACE(std::to_string(c.largeur) + "x" + std::to_string(c.hauteur));
    EXPECT_EQ(canevas.hauteurFonte, c.fonte);
    EXPECT_EQ(g.avecAxeY, c.axeY);
    EXPECT_EQ(g.grandAxeY, c.grandY);
    EXPECT_EQ(g.avecAxeX, c.axeX);
    EXPECT_EQ(g.grandAxeX, c.grandX);
  }
  // Without axes the plotting area keeps only the margins.
  dessine(150, 80);
  EXPECT_EQ(g.LimiteCourbe, (TRect{4, 4, 150, 76}));
  EXPECT_TRUE(canevas.textes.empty());
}

TEST_F(GrapheTest, WavelengthAxisTicksAndLabels) {
  run.ModeAcq = TModeAcq::AcqSpectre;
  dessine(806, 555);
  EXPECT_EQ(&g.abscisse(), &run.longueurOnde());
  // 400..800 on a long axis: a step of 50; the ends fall on the area's edges and get none.
  const std::vector<std::string> attendus = {"450", "500", "550", "600", "650", "700", "750"};
  std::vector<std::string> etiquettes;
  for (const auto& t : canevas.textes)
    if (t.alignement == TalignementTexte::taCentre) etiquettes.push_back(t.texte);
  EXPECT_EQ(etiquettes, attendus);
  const std::vector<int> graduations = graduationsX();
  ASSERT_EQ(graduations.size(), 7u);
  EXPECT_EQ(graduations.front(), g.echelleX().XWindow(450));
  const auto* t500 = canevas.texte("500");
  ASSERT_NE(t500, nullptr);
  EXPECT_EQ(t500->x, g.echelleX().XWindow(500));
  EXPECT_EQ(t500->y, 529 + 6);
  EXPECT_EQ(t500->couleur, clNoir);
  // The title sits at the left of the axis row.
  const auto* titre = canevas.texte("ˆ/nm");
  ASSERT_NE(titre, nullptr);
  EXPECT_EQ(titre->alignement, TalignementTexte::taGauche);
  EXPECT_EQ(titre->x, 6);
  // The axis line spans the whole window and ends in an arrow.
  const auto noirs = canevas.traitsDe(clNoir, 1);
  auto existe = [&](int x1, int y1, int x2, int y2) {
    return std::any_of(noirs.begin(), noirs.end(), [&](const auto& t) {
      return t.x1 == x1 && t.y1 == y1 && t.x2 == x2 && t.y2 == y2;
    });
  };
  EXPECT_TRUE(existe(0, 529, 806, 529));
  EXPECT_TRUE(existe(806 - 18, 535, 806, 529));
  EXPECT_TRUE(existe(806 - 18, 523, 806, 529));
}

TEST_F(GrapheTest, OrdinateTicksOnZeroToOne) {
  run.ModeAcq = TModeAcq::AcqSpectre;
  TCourbe& Y = run.spectro();
  Y.setMini(0);
  Y.setMaxi(1);
  dessine(806, 555);
  // Long axis: step 0.2; 0 sits on the axis foot and 1 on its tip, outside the open range.
  EXPECT_EQ(canevas.textesEn(TalignementTexte::taDroite),
            (std::vector<std::string>{"0.2", "0.4", "0.6", "0.8", "A"}));
  const auto* t04 = canevas.texte("0.4");
  ASSERT_NE(t04, nullptr);
  EXPECT_EQ(t04->x, 58 - 6);
  EXPECT_EQ(t04->y, g.echelleY().XWindow(0.4) - 6);
  EXPECT_EQ(t04->couleur, clBleu);
  // Ticks point right into the plot, in blue.
  int graduations = 0;
  for (const auto& t : canevas.traitsDe(clBleu, 1))
    if (t.y1 == t.y2 && t.x1 == 58 && t.x2 == 64) ++graduations;
  EXPECT_EQ(graduations, 4);
  // A short axis has a step of 0.5.
  dessine(806, 160);
  EXPECT_FALSE(g.grandAxeY);
  EXPECT_EQ(g.echelleY().deltaAxe, 0.5);
}

TEST_F(GrapheTest, LabelsNearZeroAreWrittenAsZero) {
  // Steps of 0.2 from -0.6 reach -5.6e-17, not 0, in binary.
  TCourbe& X = run.entreeClavier();
  run.voieAbscisse = voieClavier;
  X.setMini(-0.7);
  X.setMaxi(0.5);
  dessine(806, 555);
  const auto etiquettes = canevas.textesEn(TalignementTexte::taCentre);
  EXPECT_NE(std::find(etiquettes.begin(), etiquettes.end(), "0"), etiquettes.end());
  for (const auto& e : etiquettes) EXPECT_EQ(e.find('e'), std::string::npos) << e;
  // The zero column is marked by a dashed, then dotted vertical line.
  const int x0 = g.echelleX().XWindow(0);
  int dashes = 0, points = 0;
  for (const auto& t : canevas.traits)
    if (t.x1 == x0 && t.x2 == x0 && t.y1 == 529 && t.y2 == 6) {
      dashes += t.style == TstylePlume::psTiret;
      points += t.style == TstylePlume::psPoint;
    }
  EXPECT_EQ(dashes, 1);
  EXPECT_EQ(points, 1);
}

TEST_F(GrapheTest, ARangeFinerThanItsMagnitudeDrawsWithoutHanging) {
  // Around 1e17 doubles are 16 apart: a step of 2 adds nothing to the tick value.
  run.voieAbscisse = voieClavier;
  run.entreeClavier().setMini(1e17);
  run.entreeClavier().setMaxi(1e17 + 16);
  dessine(806, 555);
  EXPECT_LE(graduationsX().size(), 1u);
}

TEST_F(GrapheTest, TimeAxisUsesDurations) {
  run.voieAbscisse = voieTemps;
  run.baseDeTemps().setDureeBalayage(1800);
  dessine(806, 555);
  // 0..1800 s: a time axis with a step of 300 s and the bare name as title.
  EXPECT_TRUE(g.echelleX().axeDateTime);
  EXPECT_EQ(g.echelleX().deltaAxe, 300);
  EXPECT_EQ(graduationsX().size(), 5u);
  EXPECT_NE(canevas.texte("t"), nullptr);
  const auto etiquettes = canevas.textesEn(TalignementTexte::taCentre);
  ASSERT_EQ(etiquettes.size(), 5u);
  EXPECT_EQ(etiquettes[0], FormatTemps(300));
  EXPECT_EQ(etiquettes[4], FormatTemps(1500));
  // Below 900 s the labels stay numbers.
  run.baseDeTemps().setDureeBalayage(600);
  dessine(806, 555);
  EXPECT_FALSE(g.echelleX().axeDateTime);
  EXPECT_NE(canevas.texte("t/s"), nullptr);
}

TEST_F(GrapheTest, GridReplacesTicks) {
  g.quadrillage = true;
  run.ModeAcq = TModeAcq::AcqSpectre;
  dessine(806, 555);
  EXPECT_TRUE(graduationsX().empty());
  int verticales = 0, horizontales = 0;
  for (const auto& t : canevas.traits) {
    if (t.style != TstylePlume::psPoint) continue;
    if (t.x1 == t.x2 && t.y1 == 6 && t.y2 == 529) ++verticales;
    if (t.y1 == t.y2 && t.x1 == 58 && t.x2 == 806) ++horizontales;
  }
  EXPECT_EQ(verticales, 7);
  EXPECT_GE(horizontales, 1);
}

TEST_F(GrapheTest, CurvePenLiftsAtMissingValues) {
  run.voieAbscisse = voieClavier;
  TCourbe& X = run.entreeClavier();
  TCourbe& Y = run.spectro();
  X.setMini(0);
  X.setMaxi(10);
  Y.setMini(0);
  Y.setMaxi(2);
  const double ys[] = {0.5, 1.0, ValeurManquante, 1.5, 1.2, 0.8};
  for (int i = 0; i < 6; ++i) {
    X.vecteurAff[i] = i + 1;
    Y.vecteurAff[i] = ys[i];
  }
  X.vecteurAff[4] = ValeurManquante;
  run.Nbre = 6;
  g.oTracePoints = true;
  dessine(806, 555);
  canevas.efface();
  g.TraceCourbes();
  // 0-1 joined; 2 missing; 3 alone (4 has no abscissa); then 5 starts a new stroke.
  const auto courbe = canevas.traitsDe(clNoir, 1);
  ASSERT_EQ(courbe.size(), 1u);
  EXPECT_EQ(courbe[0].x1, g.echelleX().XWindow(1));
  EXPECT_EQ(courbe[0].y1, g.echelleY().XWindow(0.5));
  EXPECT_EQ(courbe[0].x2, g.echelleX().XWindow(2));
  EXPECT_EQ(canevas.leves, 3);
  // Marks only where both values exist, blue circles of DimPoint half-size.
  ASSERT_EQ(canevas.figures.size(), 4u);
  const auto& m = canevas.figures[0];
  EXPECT_EQ(m.forme, CanevasEnregistreur::Forme::Ellipse);
  EXPECT_EQ(m.brosse, clBleu);
  EXPECT_EQ(m.x1, g.echelleX().XWindow(1) - 4);
  EXPECT_EQ(m.x2, g.echelleX().XWindow(1) + 5);
}

// A run's last point sits at the scale's maximum: its whole mark stays inside the
// plot, whatever the marks' size.
TEST_F(GrapheTest, TheLastPointsMarkIsNotCutByTheRightEdge) {
  TCourbe& X = run.baseDeTemps();
  run.voieAbscisse = voieTemps;
  X.setMini(0);
  X.setMaxi(120);
  for (int i = 0; i <= 40; ++i) {
    X.vecteurAff[i] = 3.0 * i;
    run.spectro().vecteurAff[i] = 0.5;
  }
  run.Nbre = 41;
  g.oTracePoints = true;
  for (const int taille : {0, 4, 5}) {
    SCOPED_TRACE(taille);
    g.DimPoint = taille;
    dessine(806, 555);
    canevas.efface();
    g.TraceCourbes();
    ASSERT_FALSE(canevas.figures.empty());
    const auto& dernier = canevas.figures.back();
    EXPECT_EQ(dernier.forme, CanevasEnregistreur::Forme::Ellipse);
    EXPECT_LE(dernier.x2, g.LimiteCourbe.right);
    EXPECT_GE(canevas.figures.front().x1, g.LimiteCourbe.left - taille);
  }
}

TEST_F(GrapheTest, NothingButAxesWithoutPoints) {
  run.Nbre = 0;
  g.oTracePoints = true;
  dessine(806, 555);
  canevas.efface();
  g.TraceCourbes();
  EXPECT_TRUE(canevas.traits.empty());
  EXPECT_TRUE(canevas.figures.empty());
  // A count beyond the vectors draws what they hold and no more.
  run.Nbre = 5000;
  g.oTracePoints = false;
  g.TraceCourbes();
  EXPECT_EQ(canevas.leves, 1);
  EXPECT_EQ(canevas.traits.size(), TailleVecteur - 1);
}

TEST_F(GrapheTest, SpectrumIsAThickBlueLineOverTheVisibleRange) {
  run.ModeAcq = TModeAcq::AcqTempsSpectre;
  run.voieAbscisse = voieTemps;
  Tspectro& S = run.spectro();
  S.setMini(0);
  S.setMaxi(2);
  for (int i = 0; i < 500; ++i) S.vecteurAff[i] = 1.0;
  S.suivi.spectreLu = true;
  S.vecteurAff[200] = ValeurManquante;
  dessine(806, 555);
  EXPECT_EQ(&g.abscisse(), &run.longueurOnde());
  EXPECT_EQ(g.lambdas()[154], S.getLambda(154));
  const auto trait = canevas.traitsDe(clBleu, 3);
  const int bleu = S.getIndiceBleu(), rouge = S.getIndiceRouge();
  // One segment per pair of neighbours, less the two around the missing point.
  EXPECT_EQ(static_cast<int>(trait.size()), rouge - bleu - 2);
  ASSERT_FALSE(trait.empty());
  EXPECT_EQ(trait.front().x1, g.echelleX().XWindow(S.getLambda(bleu)));
  EXPECT_EQ(trait.back().x2, g.echelleX().XWindow(S.getLambda(rouge)));
}

TEST_F(GrapheTest, BeerLineEndsAtTheRightEdgeOrTheTop) {
  run.voieAbscisse = voieClavier;
  g.avecBeer = true;
  TCourbe& X = run.entreeClavier();
  TCourbe& Y = run.spectro();
  X.setMini(0);
  X.setMaxi(0.1);
  Y.setMini(0);
  Y.setMaxi(2);
  dessine(806, 555);

  canevas.efface();
  g.TraceDroiteBeer(10); // 0.1 x 10 = 1: inside
  ASSERT_EQ(canevas.traits.size(), 1u);
  auto t = canevas.traits[0];
  EXPECT_EQ(t.couleur, clRouge);
  EXPECT_EQ(std::make_pair(t.x1, t.y1),
            std::make_pair(g.echelleX().XWindow(0), g.echelleY().XWindow(0)));
  EXPECT_EQ(std::make_pair(t.x2, t.y2),
            std::make_pair(g.echelleX().XWindow(0.1), g.echelleY().XWindow(1)));

  canevas.efface();
  g.TraceDroiteBeer(40); // 0.1 x 40 = 4: above the top, so it ends at A = 2, c = 0.05
  t = canevas.traits.at(0);
  EXPECT_EQ(std::make_pair(t.x2, t.y2),
            std::make_pair(g.echelleX().XWindow(0.05), g.echelleY().XWindow(2)));

  canevas.efface();
  g.avecBeer = false;
  g.TraceDroiteBeer(10);
  EXPECT_TRUE(canevas.traits.empty());

  // Calibration points: red filled squares; a missing absorbance gets none.
  g.TracePointBeer(0.05, 1.0);
  g.TracePointBeer(0.05, ValeurManquante);
  ASSERT_EQ(canevas.figures.size(), 1u);
  const auto& f = canevas.figures[0];
  EXPECT_EQ(f.forme, CanevasEnregistreur::Forme::Rectangle);
  EXPECT_EQ(f.plume, clRouge);
  EXPECT_EQ(f.brosse, clRouge);
  EXPECT_EQ(f.x1, g.echelleX().XWindow(0.05) - 4);
  EXPECT_EQ(f.x2, g.echelleX().XWindow(0.05) + 4);
}

// Drawing reads the run and changes nothing in it: a reversed or empty range is shown in
// order on the plot and stays as given, and a channel off the plot gets no mark.
// "Ajuster": the standards of 0..12 on a 0..100 axis fill the plot, a twentieth of their
// extent around them, the axis stopping at zero; the channels keep their ranges.
TEST_F(GrapheTest, FittingTheAxesToTheDataAndBack) {
  run.voieAbscisse = voieClavier;
  TCourbe& c = run.entreeClavier();
  TCourbe& a = run.spectro();
  c.setMini(0);
  c.setMaxi(100);
  a.setMini(0);
  a.setMaxi(2);
  EXPECT_FALSE(g.AjusteAuxDonnees()); // nothing drawn: nothing to fit
  const double points[][2] = {{0, 0.001}, {4, ValeurManquante}, {8, 0.41}, {12, 0.61}};
  for (const auto& p : points) {
    c.vecteurAff[static_cast<std::size_t>(run.Nbre)] = p[0];
    a.vecteurAff[static_cast<std::size_t>(run.Nbre)] = p[1];
    ++run.Nbre;
  }
  ASSERT_TRUE(g.AjusteAuxDonnees());
  dessine(806, 555);
  EXPECT_DOUBLE_EQ(g.echelleX().Mini(), 0);
  EXPECT_DOUBLE_EQ(g.echelleX().Maxi(), 12 + 0.6);
  EXPECT_DOUBLE_EQ(g.echelleY().Mini(), 0);
  EXPECT_NEAR(g.echelleY().Maxi(), 0.61 + 0.609 / 20, 1e-12);
  EXPECT_EQ(c.Maxi(), 100);
  // Negative data keep a margin below; a single value gets one of its own size.
  a.vecteurAff[0] = -0.2;
  ASSERT_TRUE(g.AjusteAuxDonnees());
  dessine(806, 555);
  EXPECT_NEAR(g.echelleY().Mini(), -0.2 - 0.81 / 20, 1e-12);
  g.SansAjustement();
  dessine(806, 555);
  EXPECT_DOUBLE_EQ(g.echelleX().Maxi(), 100);
  EXPECT_DOUBLE_EQ(g.echelleY().Maxi(), 2);
  run.Nbre = 1;
  c.vecteurAff[0] = 5;
  ASSERT_TRUE(g.AjusteAuxDonnees());
  dessine(806, 555);
  EXPECT_DOUBLE_EQ(g.echelleX().Mini(), 5 - 0.25);
  EXPECT_DOUBLE_EQ(g.echelleX().Maxi(), 5 + 0.25);
}

TEST_F(GrapheTest, DrawingLeavesTheRunAsItWas) {
  run.voieAbscisse = voieClavier;
  TentreeClavier& X = run.entreeClavier();
  X.setMini(0.1);
  X.setMaxi(0);
  run.spectro().setMini(1);
  run.spectro().setMaxi(1);
  run.ModeAcq = TModeAcq::AcqClavier;
  dessine(806, 555);
  EXPECT_EQ(std::make_pair(X.Mini(), X.Maxi()), std::make_pair(0.1, 0.0));
  EXPECT_EQ(std::make_pair(g.echelleX().Mini(), g.echelleX().Maxi()), std::make_pair(0.0, 0.1));
  EXPECT_EQ(std::make_pair(run.spectro().Mini(), run.spectro().Maxi()), std::make_pair(1.0, 1.0));
  EXPECT_EQ(g.echelleY().Maxi(), 2.0);
  EXPECT_EQ(g.echelleX().XWindow(0), g.LimiteCourbe.left);
  // The spectrum modes plot against the wavelength without touching the run's abscissa.
  run.ModeAcq = TModeAcq::AcqSpectre;
  dessine(806, 555);
  EXPECT_EQ(run.voieAbscisse, voieClavier);
  EXPECT_EQ(&g.abscisse(), &run.longueurOnde());
  EXPECT_TRUE(std::all_of(run.longueurOnde().vecteurAff.begin(),
                          run.longueurOnde().vecteurAff.end(), [](double v) { return v == 0; }));
  // Only the ordinate has a scale: the time base, off the plot, draws no mark.
  run.ModeAcq = TModeAcq::AcqClavier;
  dessine(806, 555);
  canevas.efface();
  run.baseDeTemps().valeurAff = 30;
  g.TraceUnPoint(voieTemps);
  EXPECT_TRUE(canevas.figures.empty());
  X.valeurAff = 0.05;
  run.spectro().valeurAff = 1.5;
  g.TraceUnPoint(voieSpectre);
  ASSERT_EQ(canevas.figures.size(), 1u);
  EXPECT_EQ(canevas.figures[0].x1, g.echelleX().XWindow(0.05) - 4);
}

TEST_F(GrapheTest, MarkersAreDashedRedLinesEvenOutsideTheRange) {
  run.voieAbscisse = voieTemps;
  run.baseDeTemps().setDureeBalayage(60);
  dessine(806, 555);
  canevas.efface();
  run.AjouteRepere(30, "ajout");
  g.TraceRepere(run.ListeRepere.back());
  run.AjouteRepere(90, "hors"); // beyond Maxi: right of the plotting area
  g.TraceRepere(run.ListeRepere.back());
  ASSERT_EQ(run.ListeRepere.size(), 2u);
  EXPECT_EQ(run.ListeRepere[1].Text, "hors");
  ASSERT_EQ(canevas.traits.size(), 2u);
  for (const auto& t : canevas.traits) {
    EXPECT_EQ(t.couleur, clRouge);
    EXPECT_EQ(t.style, TstylePlume::psTiret);
    EXPECT_EQ(t.y1, 6);
    EXPECT_EQ(t.y2, 529);
  }
  EXPECT_EQ(canevas.traits[0].x1, g.echelleX().XWindow(30));
  EXPECT_GT(canevas.traits[1].x1, g.LimiteCourbe.right);
  // A redraw draws the markers again, each text at the top beside its line (none for the
  // one beyond the scale).
  dessine(806, 555);
  EXPECT_EQ(canevas.traitsDe(clRouge, 1).size(), 2u);
  const auto* ajout = canevas.texte("ajout");
  ASSERT_NE(ajout, nullptr);
  EXPECT_EQ(ajout->x, g.echelleX().XWindow(30) + 3);
  EXPECT_EQ(ajout->y, g.LimiteCourbe.top + 1);
  EXPECT_EQ(ajout->couleur, clRouge);
  EXPECT_EQ(canevas.texte("hors"), nullptr);
}

class VueGrapheTest : public GrapheTest {
protected:
  VueGrapheTest() : vue(g) {
    vue.afficheValeur = [this](const std::string& s) { afficheur = s; };
    vue.etatAcq = [this] { return etat; };
  }
  std::vector<CanevasEnregistreur::Trait> reticules() const {
    std::vector<CanevasEnregistreur::Trait> r;
    for (const auto& t : canevas.traits)
      if (t.mode == TmodePlume::pmNonXor) r.push_back(t);
    return r;
  }

  TvueGraphe vue;
  std::string afficheur = "0";
  TetatAcq etat = TetatAcq::eaAttenteSynchro;
};

TEST_F(VueGrapheTest, PaintClearsDrawsAndShowsTheReticleAtTheCurrentValue) {
  run.voieAbscisse = voieClavier;
  TCourbe& S = run.spectro();
  S.setMini(0);
  S.setMaxi(2);
  S.ValeurCourante = 0.5;
  canevas.efface();
  vue.Paint(806, 555);
  ASSERT_FALSE(canevas.figures.empty());
  const auto& fond = canevas.figures[0];
  EXPECT_EQ(fond.forme, CanevasEnregistreur::Forme::Remplissage);
  EXPECT_EQ(fond.brosse, clBlanc);
  EXPECT_EQ(fond.x2, 806);
  EXPECT_EQ(fond.y2, 555);
  EXPECT_TRUE(g.ReticuleTrace);
  EXPECT_EQ(afficheur, run.spectro().AffVoltmetre(S.ValeurCourante));
  // The cross: red, 3 px, not-XOR, at the abscissa's Mini and the current value.
  const auto r = reticules();
  ASSERT_EQ(r.size(), 2u);
  const int xi = g.echelleX().XWindow(0), yi = g.echelleY().XWindow(0.5);
  EXPECT_EQ(xi, g.LimiteCourbe.left);
  EXPECT_EQ(r[0].epaisseur, 3);
  EXPECT_EQ(r[0].couleur, clRouge);
  EXPECT_EQ(std::make_tuple(r[0].x1, r[0].y1, r[0].x2, r[0].y2),
            std::make_tuple(xi - 10, yi, xi + 10, yi));
  EXPECT_EQ(std::make_tuple(r[1].x1, r[1].y1, r[1].x2, r[1].y2),
            std::make_tuple(xi, yi - 10, xi, yi + 10));
}

TEST_F(VueGrapheTest, ReticleShownTwiceIsDrawnOnceAndHiddenOnce) {
  vue.Paint(806, 555);
  canevas.efface();
  vue.AfficheReticule();
  EXPECT_TRUE(reticules().empty());
  vue.EffaceReticule();
  EXPECT_EQ(reticules().size(), 2u);
  EXPECT_FALSE(g.ReticuleTrace);
  vue.EffaceReticule();
  EXPECT_EQ(reticules().size(), 2u);
  vue.AfficheReticule();
  EXPECT_EQ(reticules().size(), 4u);
  EXPECT_TRUE(g.ReticuleTrace);
  // The pen goes back to copy mode, width 1.
  canevas.efface();
  canevas.segment(0, 0, 1, 1);
  EXPECT_EQ(canevas.traits[0].mode, TmodePlume::pmCopie);
  EXPECT_EQ(canevas.traits[0].epaisseur, 1);
}

// The not-XOR cross comes off where it was put, even when the shown values moved since.
TEST_F(VueGrapheTest, TheReticleComesOffWhereItWasDrawn) {
  run.voieAbscisse = voieClavier;
  run.spectro().setMini(0);
  run.spectro().setMaxi(2);
  vue.Paint(806, 555);
  vue.EffaceReticule();
  run.entreeClavier().valeurAff = 0.05;
  run.spectro().valeurAff = 1;
  canevas.efface();
  vue.AfficheReticule();
  run.entreeClavier().valeurAff = 0.08;
  run.spectro().valeurAff = 1.5;
  vue.EffaceReticule();
  const auto r = reticules();
  ASSERT_EQ(r.size(), 4u);
  const auto ou = [](const CanevasEnregistreur::Trait& t) {
    return std::make_tuple(t.x1, t.y1, t.x2, t.y2);
  };
  EXPECT_EQ(ou(r[0]), ou(r[2]));
  EXPECT_EQ(ou(r[1]), ou(r[3]));
  EXPECT_EQ(r[1].x1, g.echelleX().XWindow(0.05));
}

TEST_F(VueGrapheTest, MissingOrOutOfRangeValueSitsAtTheBottom) {
  TCourbe& S = run.spectro();
  S.setMini(0);
  S.setMaxi(2);
  for (double v : {ValeurManquante, 2.0, 3.0, 0.0}) {
    S.ValeurCourante = v;
    canevas.efface();
    S.valeurAff = 0.25; // what the acquisition showed last
    vue.Paint(806, 555);
    EXPECT_EQ(S.valeurAff, 0.25) << v; // the drawing reads the run, never writes it
    const auto r = reticules();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[1].x1, g.LimiteCourbe.left);
    EXPECT_EQ(r[0].y1, g.LimiteCourbe.bottom);
    // The readout still tells the value itself, not the bottom of the range.
    S.valeurAff = v;
    EXPECT_EQ(afficheur, S.AffVoltmetre()) << v;
  }
  S.ValeurCourante = ValeurManquante;
  vue.Paint(806, 555);
  EXPECT_EQ(afficheur, "  Erreur");
  // Shown by the acquisition, the readout is that of the shown value.
  S.valeurAff = ValeurManquante;
  vue.EffaceReticule();
  vue.AfficheReticule();
  EXPECT_EQ(afficheur, "  Erreur");
  S.valeurAff = 1.5;
  vue.AfficheReticule();
  EXPECT_EQ(afficheur, S.AffVoltmetre());
  EXPECT_NE(afficheur, "  Erreur");
}

TEST_F(VueGrapheTest, WhatEachModeAdds) {
  struct Cas {
    TModeAcq mode;
    TetatAcq etat;
    bool reticule;
  };
  const Cas cas[] = {
      {TModeAcq::AcqClavier, TetatAcq::eaAttenteResul, true},
      {TModeAcq::AcqTempsAbs, TetatAcq::eaAttenteSynchro, true},
      {TModeAcq::AcqTempsAbs, TetatAcq::eaAttenteResul, false},
      {TModeAcq::AcqTempsSpectre, TetatAcq::eaAttenteSynchro, false},
      {TModeAcq::AcqSpectre, TetatAcq::eaAttenteSynchro, false},
      {TModeAcq::AcqClavierSpectre, TetatAcq::eaAttenteSynchro, false},
  };
  for (const Cas& c : cas) {
    run.ModeAcq = c.mode;
    etat = c.etat;
    afficheur = "inchangé";
    canevas.efface();
    vue.Paint(806, 555);
    SCOPED_TRACE(static_cast<int>(c.mode));
    EXPECT_EQ(g.ReticuleTrace, c.reticule);
    EXPECT_EQ(reticules().size(), c.reticule ? 2u : 0u);
    EXPECT_EQ(afficheur != "inchangé", c.reticule);
  }
}

TEST_F(VueGrapheTest, BeerOverlayInKeyboardMode) {
  run.voieAbscisse = voieClavier;
  g.avecBeer = true;
  const std::vector<double> conc = {0.01, 0.02, 0.03}, abs = {0.2, 0.4, 0.6};
  int rafraichissements = 0;
  vue.resultatsBeer = [&] {
    ++rafraichissements;
    return TresultatsBeer{conc, abs, 20.0};
  };
  run.Nbre = 3;
  canevas.efface();
  vue.Paint(806, 555);
  EXPECT_EQ(rafraichissements, 1);
  int carres = 0;
  for (const auto& f : canevas.figures) carres += f.forme == CanevasEnregistreur::Forme::Rectangle;
  EXPECT_EQ(carres, 3);
  EXPECT_EQ(canevas.traitsDe(clRouge, 1).size(), 1u); // the line
  // Two recorded points or fewer: the squares but no line.
  run.Nbre = 2;
  canevas.efface();
  vue.Paint(806, 555);
  EXPECT_TRUE(canevas.traitsDe(clRouge, 1).empty());
  // Without avecBeer nothing is asked for.
  g.avecBeer = false;
  vue.Paint(806, 555);
  EXPECT_EQ(rafraichissements, 2);
}

TEST_F(VueGrapheTest, CursorReadoutFollowsTheRanges) {
  run.ModeAcq = TModeAcq::AcqSpectre;
  Tspectro& S = run.spectro();
  S.setMini(0);
  S.setMaxi(2);
  S.vecteurAff.fill(0.5);
  S.suivi.spectreLu = true;
  vue.Paint(806, 555);
  const TEchelle& L = g.echelleX();
  const int x500 = L.XWindow(500), y1 = g.echelleY().XWindow(1);
  auto l = vue.lectureCurseur(x500, y1);
  EXPECT_TRUE(l.visibleX);
  EXPECT_TRUE(l.visibleY);
  EXPECT_EQ(l.texteX, run.longueurOnde().NomValeurUnite(L.XMonde(x500)) + " ");
  // The curve's value, not the pointer's height; above the ordinate's top too.
  EXPECT_EQ(l.texteY, S.TexteLecture(0.5) + " ");
  l = vue.lectureCurseur(x500, 2);
  EXPECT_TRUE(l.visibleX);
  EXPECT_TRUE(l.visibleY);
  // Off the abscissa's range there is no curve to read.
  l = vue.lectureCurseur(20, y1);
  EXPECT_FALSE(l.visibleX);
  EXPECT_FALSE(l.visibleY);
}

TEST_F(VueGrapheTest, AnImageDrawsElsewhereAndLeavesTheWindowsPlotAsItWas) {
  run.voieAbscisse = voieClavier;
  run.spectro().ValeurCourante = 0.5;
  vue.Paint(806, 555);
  ASSERT_TRUE(g.ReticuleTrace);
  const TRect limite = g.LimiteFenetre;
  afficheur = "avant";
  canevas.efface();
  CanevasEnregistreur image;
  vue.DessineImage(image, 1280, 720);
  // The whole plot on the image's canvas at its size, no reticle, no readout...
  ASSERT_FALSE(image.figures.empty());
  EXPECT_EQ(std::make_pair(image.figures[0].x2, image.figures[0].y2), std::make_pair(1280, 720));
  EXPECT_FALSE(image.textes.empty());
  EXPECT_TRUE(std::none_of(image.traits.begin(), image.traits.end(),
                           [](const auto& t) { return t.mode == TmodePlume::pmNonXor; }));
  EXPECT_EQ(afficheur, "avant");
  // ...and nothing on the window's, whose canvas, area and reticle stay.
  EXPECT_TRUE(canevas.traits.empty() && canevas.figures.empty());
  EXPECT_EQ(g.Canvas, &canevas);
  EXPECT_EQ(g.LimiteFenetre, limite);
  EXPECT_TRUE(g.ReticuleTrace);
  vue.EffaceReticule();
  EXPECT_EQ(reticules().size(), 2u);
  vue.Paint(806, 555);
  EXPECT_EQ(afficheur, run.spectro().AffVoltmetre(run.spectro().ValeurCourante));
}

TEST(CanevasSvg, FiguresTextAndOnePathPerPen) {
  TCanevasSvg c(200, 100);
  c.setCouleurBrosse(clBlanc);
  c.remplirRectangle({0, 0, 200, 100});
  c.setCouleurPlume(clBleu);
  c.segment(10, 20, 30, 40);
  c.tracerVers(50, 40);
  c.setStylePlume(TstylePlume::psTiret);
  c.tracerVers(60, 10);
  c.setCouleurFonte(clRouge);
  c.setAlignementTexte(TalignementTexte::taCentre);
  c.ecrireTexte(100, 0, "\xCB\x86/nm <a & \"b\">\x01");
  c.setStyleBrosse(TstyleBrosse::bsVide);
  c.ellipse(0, 0, 11, 7);
  const std::string d = c.document();
  const char* attendus[] = {
      "width=\"200\" height=\"100\" viewBox=\"0 0 200 100\"",
      "<rect x=\"0\" y=\"0\" width=\"200\" height=\"100\" fill=\"#ffffff\"/>",
      // Two segments of one pen make one path; the dashed one starts another.
      "<path d=\"M10.5 20.5 L30.5 40.5 L50.5 40.5\" fill=\"none\" stroke=\"#0000ff\"/>",
      "<path d=\"M50.5 40.5 L60.5 10.5\" fill=\"none\" stroke=\"#0000ff\" "
      "stroke-dasharray=\"18 6\"/>",
      "text-anchor=\"middle\" fill=\"#ff0000\" xml:space=\"preserve\">"
      "\xCE\xBB/nm &lt;a &amp; &quot;b&quot;&gt;</text>",
      "<ellipse cx=\"5.5\" cy=\"3.5\" rx=\"5\" ry=\"3\" fill=\"none\"",
  };
  for (const char* a : attendus) EXPECT_NE(d.find(a), std::string::npos) << a << "\n" << d;
  EXPECT_EQ(d.substr(d.size() - 7), "</svg>\n");
}

TEST(PlacementEtiquettes, LabelsGoTowardTheMiddle) {
  // Window 800 x 600; labels 100 x 20.
  auto p = TvueGraphe::placeEtiquettes(100, 100, 800, 600, 100, 20);
  EXPECT_EQ(p.gaucheX, 112);
  EXPECT_EQ(p.hautX, 112);
  EXPECT_EQ(p.gaucheY, 112);
  EXPECT_EQ(p.hautY, 132);
  p = TvueGraphe::placeEtiquettes(500, 400, 800, 600, 100, 20);
  EXPECT_EQ(p.gaucheX, 500 - 100 - 12);
  EXPECT_EQ(p.hautX, 400 - 40 - 12);
  EXPECT_EQ(p.hautY, 400 - 40 - 12 + 20);
  // Exactly half goes with the lower side.
  p = TvueGraphe::placeEtiquettes(400, 300, 800, 600, 100, 20);
  EXPECT_EQ(p.gaucheX, 412);
  EXPECT_EQ(p.hautX, 312);
}

} // namespace
} // namespace vilmaro
