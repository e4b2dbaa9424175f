// SPDX-License-Identifier: GPL-3.0-or-later
// What the analyses add over the plot: the legend's corner, its texts, the marks of the
// points the fits leave out, the fitted kinetics curve, a series' spectra, the health
// strip's texts, and the key that keeps the fits from being made again at every paint.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FauxAcquisition.h"
#include "acquisition/AffichageAnalyse.h"
#include "affichage/Surimpression.h"
#include "affichage/VueGraphe.h"
#include "analyse/Sante.h"
#include "modele/FormatNombre.h"
#include "modele/ValeurManquante.h"

namespace vilmaro {
namespace {

constexpr double VM = ValeurManquante;

// Keeps the texts and the figures drawn, nothing else.
class Canevas : public ICanevas {
public:
  struct Texte {
    int x, y;
    std::string texte;
  };
  void deplacerVers(int, int) override {}
  void tracerVers(int, int) override { ++traits; }
  void rectangle(int x1, int y1, int x2, int y2) override {
    rectangles.push_back({x1, y1, x2, y2});
  }
  void ellipse(int, int, int, int) override {}
  void remplirRectangle(const TRect&) override {}
  void ecrireTexte(int x, int y, const std::string& t) override { textes.push_back({x, y, t}); }
  void setAlignementTexte(TalignementTexte) override {}
  void setFondTexteTransparent() override {}
  void setCouleurPlume(Tcouleur) override {}
  void setEpaisseurPlume(int) override {}
  void setStylePlume(TstylePlume) override {}
  void setModePlume(TmodePlume) override {}
  void setCouleurBrosse(Tcouleur) override {}
  void setStyleBrosse(TstyleBrosse) override {}
  void setHauteurFonte(int) override {}
  void setCouleurFonte(Tcouleur) override {}
  bool aEcrit(const std::string& t) const {
    for (const Texte& x : textes)
      if (x.texte == t) return true;
    return false;
  }
  std::vector<TRect> rectangles;
  std::vector<Texte> textes;
  int traits = 0;
};

// --- the legend's corner

struct CasCoin {
  const char* nom;
  std::vector<TpointPixel> points;
  TcoinLegende attendu;
};

class CoinTable : public ::testing::TestWithParam<CasCoin> {};

// A 400 x 300 area, a 120 x 50 legend 4 px inside it, marks of radius 5.
TEST_P(CoinTable, LeCoinLibreSinonLeMoinsCouvert) {
  const CasCoin& k = GetParam();
  const TRect zone{0, 0, 400, 300};
  const TcoinLegende coin = ChoisitCoin(zone, 120, 50, 4, k.points, 5);
  EXPECT_EQ(coin, k.attendu);
  // A free corner chosen: none of the points touches the box.
  const TRect r = RectangleCoin(zone, coin, 120, 50, 4);
  EXPECT_EQ(r.largeur(), 120);
  EXPECT_EQ(r.hauteur(), 50);
  EXPECT_GE(r.left, zone.left);
  EXPECT_LE(r.right, zone.right);
  EXPECT_GE(r.top, zone.top);
  EXPECT_LE(r.bottom, zone.bottom);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, CoinTable,
    ::testing::Values(
        CasCoin{"aucun_point", {}, TcoinLegende::clHautGauche},
        // A rising calibration: its top-left and bottom-right corners are free.
        CasCoin{"droite_montante",
                {{20, 290}, {100, 220}, {200, 150}, {300, 80}, {390, 10}},
                TcoinLegende::clHautGauche},
        // A fading kinetics: starts top left, ends bottom right.
        CasCoin{"decroissance",
                {{10, 10}, {60, 120}, {150, 200}, {300, 260}, {390, 280}},
                TcoinLegende::clHautDroit},
        CasCoin{"trois_coins_pris", {{10, 10}, {390, 10}, {10, 290}}, TcoinLegende::clBasDroit},
        // A mark just outside the box but whose radius reaches it is covered.
        CasCoin{"bord_du_rayon", {{128, 20}, {300, 20}, {20, 280}}, TcoinLegende::clBasDroit},
        // Every corner covered: the fewest points hidden.
        CasCoin{"aucun_libre",
                {{10, 10}, {20, 20}, {390, 10}, {380, 20}, {10, 290}, {390, 290}, {380, 280}},
                TcoinLegende::clBasGauche}),
    [](const auto& info) { return std::string(info.param.nom); });

// --- the texts

TEST(TextesAnalyse, EquationsAvisPicEtCinetique) {
  setSeparateurDecimal(',');
  TanalyseBeer a;
  a.penteOrigine = 0.51234;
  a.r2Origine = 0.99812;
  a.droite.pente = 0.50049;
  a.droite.ordonnee = 0.01021;
  a.droite.r2 = 0.99949;
  EXPECT_EQ(EquationOrigine(a, "c"), "A = 0,512·c, R² = 0,998");
  EXPECT_EQ(EquationMoindresCarres(a, "c", "mmol/L"), "A = 0,5·c + 0,0102 (L/mmol), R² = 0,999");
  a.droite.ordonnee = -0.0031;
  a.r2Origine = VM;
  EXPECT_EQ(EquationMoindresCarres(a, "C", "ppm"), "A = 0,5·C − 0,0031 (1/ppm), R² = 0,999");
  // Equal absorbances: no R².
  EXPECT_EQ(EquationOrigine(a, "c", "mol/L"), "A = 0,512·c (L/mol), R² indéfini");

  struct {
    std::vector<int> horsLigne, horsGamme;
    std::string avis;
  } const avis[] = {
      {{}, {}, ""},
      {{4}, {}, "Point 4 hors de la droite : refaire l'étalon ?"},
      {{2, 4}, {}, "Points 2 et 4 hors de la droite : refaire ces étalons ?"},
      {{1, 3, 6}, {}, "Points 1, 3 et 6 hors de la droite : refaire ces étalons ?"},
      {{}, {5}, "Point 5 hors gamme : diluer l'étalon ?"},
      {{2},
       {5, 6},
       "Point 2 hors de la droite : refaire l'étalon ? ; Points 5 et 6 hors gamme : diluer "
       "l'étalon ?"},
  };
  for (const auto& k : avis) {
    a.horsLigne = k.horsLigne;
    a.horsGamme = k.horsGamme;
    EXPECT_EQ(AvisEtalonnage(a), k.avis);
  }

  Tpic p;
  p.lambdaMax = 511.6;
  p.aMax = 0.8349;
  EXPECT_EQ(TextePic(p), "λmax = 512 nm, A = 0,83");

  TajustementOrdre o;
  o.ordre = TordreCinetique::oc1;
  o.k = 0.0012345;
  o.demiVie = 561.5;
  o.r2 = 0.99931;
  EXPECT_EQ(LegendeCinetique(o, true)[0], "Ordre 1 (meilleur R²) : k = 0,00123 1/s");
  EXPECT_EQ(LegendeCinetique(o, false)[0], "Ordre 1 : k = 0,00123 1/s");
  EXPECT_EQ(LegendeCinetique(o, false)[1], "t½ = 562 s, R² = 0,999");
  o.demiVie = VM;
  EXPECT_EQ(LegendeCinetique(o, false)[1], "t½ = Erreur s, R² = 0,999");
  setSeparateurDecimal('.');
}

// --- the health strip

TEST(TexteSante, UnEtatParDefautEtRienQuandToutVaBien) {
  setSeparateurDecimal(',');
  const auto sante = [](bool sat, int faible, double blanc, double noir, double derive) {
    Tsante s;
    s.saturation = sat;
    s.lumiereFaible = faible;
    s.blancAge = blanc;
    s.noirAge = noir;
    s.deriveLampe = derive;
    return s;
  };
  struct {
    Tsante s;
    std::string texte;
  } const cas[] = {
      {sante(false, 0, 60, 120, 0.3), ""},
      {sante(false, 0, VM, VM, VM), ""},
      {sante(true, 0, 60, 60, VM), "Saturation : refaire la référence"},
      {sante(false, 3, 60, 60, VM), "Trop peu de lumière : vérifier la cuve"},
      // The older of the blank and the dark, in whole minutes, from 30 minutes on.
      {sante(false, 0, 35 * 60 + 20, 60, VM), "Référence ancienne de 35 min : la refaire"},
      {sante(false, 0, 60, 31 * 60, VM), "Référence ancienne de 31 min : la refaire"},
      {sante(false, 0, AgeMaxiReference - 1, VM, VM), ""},
      {sante(false, 0, 60, 60, 2.43), "Lampe : dérive de 2,4 % depuis le dernier blanc"},
      {sante(false, 0, 60, 60, -1.5), "Lampe : dérive de 1,5 % depuis le dernier blanc"},
      {sante(false, 0, 60, 60, 0.99), ""},
      {sante(true, 1, 40 * 60, 60, 3),
       "Saturation : refaire la référence · Trop peu de lumière : vérifier la cuve · Référence "
       "ancienne de 40 min : la refaire · Lampe : dérive de 3,0 % depuis le dernier blanc"},
  };
  for (const auto& k : cas) EXPECT_EQ(TexteSante(k.s), k.texte);
  setSeparateurDecimal('.');
}

// --- through the acquisition and the plot view

class Analyse : public ::testing::Test {
protected:
  void SetUp() override {
    setSeparateurDecimal(',');
    vue.surimpression = [this] { return &affichage.surimpression(); };
    banc.graphe.Canvas = &canevas;
  }
  void TearDown() override { setSeparateurDecimal('.'); }
  // "Clavier" with Beer: each point's absorbance from the next reading, then c typed.
  void etalonnage(const std::vector<std::string>& c, const std::vector<double>& A) {
    banc.graphe.avecBeer = true;
    banc.mode(TModeAcq::AcqClavier);
    for (std::size_t i = 0; i < c.size(); ++i) {
      banc.source.absorbance = [a = A[i]] { return a; };
      banc.tick();
      banc.saisit(c[i]);
    }
  }
  // The plot drawn at this size; the points it shows and where the legend went.
  void dessine(int largeur = 640, int hauteur = 400) {
    canevas = Canevas{};
    vue.Paint(largeur, hauteur);
  }
  void pasDePointSousLaLegende() {
    const TRect& r = vue.legende().cadre;
    ASSERT_GT(r.largeur(), 0);
    EXPECT_EQ(vue.legende().pointsCaches, 0);
    const int rayon = banc.graphe.DimPoint + 1;
    for (const TpointPixel p : PointsAffiches(banc.graphe, affichage.surimpression()))
      EXPECT_FALSE(p.x + rayon >= r.left && p.x - rayon < r.right && p.y + rayon >= r.top &&
                   p.y - rayon < r.bottom)
          << p.x << "," << p.y;
    // Inside the plotting area.
    const TRect& zone = banc.graphe.LimiteCourbe;
    EXPECT_GE(r.left, zone.left);
    EXPECT_LE(r.right, zone.right);
    EXPECT_GE(r.top, zone.top);
    EXPECT_LE(r.bottom, zone.bottom);
  }
  faux::Banc banc;
  Canevas canevas;
  TaffichageAnalyse affichage{banc.acq, banc.graphe};
  TvueGraphe vue{banc.graphe};
};

TEST_F(Analyse, EtalonnageLegendeMarquesEtAvis) {
  std::vector<std::string> avis;
  affichage.changement = [&](const std::string& a, const std::string&) { avis.push_back(a); };
  // A = 10 c, point 4 0.1 above the line, point 7 at the reading's ceiling.
  etalonnage({"0,01", "0,02", "0,03", "0,04", "0,05", "0,06", "0,07"},
             {0.102, 0.199, 0.301, 0.5, 0.498, 0.6, 1.9});
  dessine();
  const TsurimpressionGraphe& s = affichage.surimpression();
  ASSERT_EQ(banc.donnees.Nbre, 7);
  ASSERT_EQ(s.marques.size(), 2u);
  EXPECT_EQ(s.marques[0].marque, TmarquePoint::mpHorsGamme);
  EXPECT_EQ(s.marques[0].x, 0.07);
  EXPECT_EQ(s.marques[1].marque, TmarquePoint::mpHorsLigne);
  EXPECT_EQ(s.marques[1].x, 0.04);
  EXPECT_EQ(s.marques[1].y, 0.5);
  ASSERT_EQ(s.droites.size(), 1u); // least squares; the origin's is the graph's own
  // Both equations on the plot, with their R².
  const TanalyseBeer a = banc.acq.AnalyseEtalonnage();
  const TentreeClavier& clavier = banc.donnees.entreeClavier();
  EXPECT_TRUE(canevas.aEcrit(EquationOrigine(a, clavier.nom, clavier.nomUnite())));
  EXPECT_TRUE(canevas.aEcrit(EquationMoindresCarres(a, clavier.nom, clavier.nomUnite())));
  EXPECT_TRUE(canevas.aEcrit("Hors gamme : 7"));
  EXPECT_TRUE(canevas.aEcrit("Hors de la droite : 4"));
  EXPECT_EQ(EquationOrigine(a, "c").substr(0, 10), "A = 10,5·");
  pasDePointSousLaLegende();
  EXPECT_EQ(affichage.avis(),
            "Point 4 hors de la droite : refaire l'étalon ? ; Point 7 hors gamme : diluer "
            "l'étalon ?");
  ASSERT_FALSE(avis.empty());
  EXPECT_EQ(avis.back(), affichage.avis());
  EXPECT_NE(affichage.equations().find("Moindres carrés :\nA = "), std::string::npos);
  // The accessible description reads the legend too.
  EXPECT_NE(vue.Description().find("légende : A = 10,5·c (L/mol), R² = "), std::string::npos)
      << vue.Description();
}

// One unit for the typed quantity: the axis reads the concentrations as the grid and
// the equations do (no engineering prefix: 0.1 mol/L is not "100 mmol/L"); another
// channel keeps its prefix.
TEST_F(Analyse, LAxeDesConcentrationsDansLUniteTapee) {
  for (const char* unite : {"mol/L", "mmol/L"}) {
    SCOPED_TRACE(unite);
    banc.donnees.entreeClavier().setNomUnite(unite);
    etalonnage({"0,02", "0,04", "0,06"}, {0.2, 0.4, 0.6});
    dessine();
    EXPECT_TRUE(canevas.aEcrit(std::string("c(") + unite + ")"));
    EXPECT_FALSE(canevas.aEcrit("c(µmol/l)"));
    EXPECT_TRUE(canevas.aEcrit("0,02"));
    EXPECT_TRUE(canevas.aEcrit("0,08"));
    EXPECT_FALSE(canevas.aEcrit("100"));
    EXPECT_TRUE(canevas.aEcrit("A = 10·c (" + UnitePente(unite) + "), R² = 1,000"));
  }
  // A run in seconds still scales its axis.
  TEchelle e;
  TbaseDeTemps t;
  t.setMaxi(0.05);
  e.setDelta(t, false);
  EXPECT_EQ(e.NomAxe(t), "t/ms");
}

TEST_F(Analyse, LaLegendePrendLeCoinLibreATouteTaille) {
  // Points along the top of the left half: the legend goes elsewhere.
  std::vector<std::string> c;
  std::vector<double> A;
  for (int i = 0; i < 10; ++i) {
    c.push_back("0," + std::string(i < 1 ? "00" : "0") + std::to_string(5 * (i + 1)));
    A.push_back(1.85 - 0.02 * i); // the absorbance axis ends at 1.9
  }
  etalonnage(c, A);
  ASSERT_EQ(banc.donnees.Nbre, 10);
  for (const auto& [l, h] : {std::pair{640, 400}, {400, 300}, {1280, 720}, {2560, 1440}}) {
    dessine(l, h);
    pasDePointSousLaLegende();
    EXPECT_NE(vue.legende().coin, TcoinLegende::clHautGauche) << l;
  }
}

TEST_F(Analyse, LesAjustementsNeSeRefontQuAuChangementDesDonnees) {
  etalonnage({"0,01", "0,02", "0,03"}, {0.1, 0.2, 0.31});
  const std::uint64_t k = CleAnalyse(banc.graphe, banc.acq.Beer.NbreCalc, std::nullopt);
  dessine();
  EXPECT_EQ(CleAnalyse(banc.graphe, banc.acq.Beer.NbreCalc, std::nullopt), k); // a paint
  const std::string avant = affichage.equations();
  // A fourth point, an absorbance changed, an order asked, another separator: new keys.
  banc.source.absorbance = [] { return 0.4; };
  banc.tick();
  banc.saisit("0,04");
  const std::uint64_t k4 = CleAnalyse(banc.graphe, banc.acq.Beer.NbreCalc, std::nullopt);
  EXPECT_NE(k4, k);
  EXPECT_NE(affichage.equations(), avant);
  banc.donnees.spectro().vecteurAff[1] = 0.21;
  EXPECT_NE(CleAnalyse(banc.graphe, banc.acq.Beer.NbreCalc, std::nullopt), k4);
  EXPECT_NE(CleAnalyse(banc.graphe, banc.acq.Beer.NbreCalc, TordreCinetique::oc1),
            CleAnalyse(banc.graphe, banc.acq.Beer.NbreCalc, std::nullopt));
  const std::uint64_t virgule = CleAnalyse(banc.graphe, banc.acq.Beer.NbreCalc, std::nullopt);
  setSeparateurDecimal('.');
  EXPECT_NE(CleAnalyse(banc.graphe, banc.acq.Beer.NbreCalc, std::nullopt), virgule);
}

TEST_F(Analyse, CinetiqueCourbeEntreLesReperesEtOrdreChoisi) {
  banc.mode(TModeAcq::AcqTempsAbs);
  TdonneesRun& run = banc.donnees;
  // A = 1.2 exp(-t / 500), a point every 20 s, and two markers at 200 and 800 s.
  run.baseDeTemps().setDureeBalayage(1000);
  run.Nbre = 51;
  for (std::size_t i = 0; i < 51; ++i) {
    run.baseDeTemps().vecteurAff[i] = 20.0 * static_cast<double>(i);
    run.spectro().vecteurAff[i] = 1.2 * std::exp(-run.baseDeTemps().vecteurAff[i] / 500);
  }
  run.ListeRepere = {{200, "début"}, {800, "fin"}};
  dessine();
  const TsurimpressionGraphe& s = affichage.surimpression();
  ASSERT_GT(s.courbeX.size(), 10u);
  EXPECT_DOUBLE_EQ(s.courbeX.front(), 200);
  EXPECT_DOUBLE_EQ(s.courbeX.back(), 800);
  EXPECT_NEAR(s.courbeY.back(), 1.2 * std::exp(-800.0 / 500), 1e-9);
  EXPECT_TRUE(canevas.aEcrit("Ordre 1 (meilleur R²) : k = 0,002 1/s"));
  EXPECT_TRUE(canevas.aEcrit("t½ = 347 s, R² = 1,000"));
  // The markers' texts beside their lines.
  EXPECT_TRUE(canevas.aEcrit("début"));
  EXPECT_TRUE(canevas.aEcrit("fin"));
  pasDePointSousLaLegende();

  affichage.setOrdre(TordreCinetique::oc0);
  dessine();
  EXPECT_EQ(affichage.surimpression().legende[0].texte.substr(0, 10), "Ordre 0 : ");
  EXPECT_NEAR(affichage.surimpression().courbeY.front() - affichage.surimpression().courbeY[1],
              affichage.surimpression().courbeY[1] - affichage.surimpression().courbeY[2], 1e-12);
}

TEST_F(Analyse, SerieDeSpectresToutesEnsembleEtPic) {
  banc.mode(TModeAcq::AcqTempsSpectre);
  TgrapheZVT& g = banc.graphe;
  TdonneesRun& run = banc.donnees;
  Tspectro& S = run.spectro();
  // Three spectra fading in time, their band at 520 nm.
  run.Nbre = 3;
  for (std::size_t k = 0; k < 3; ++k) {
    run.baseDeTemps().vecteurAff[k] = 60.0 * static_cast<double>(k);
    for (int i = 0; i < indiceSpectreMax; ++i)
      run.spectres().valeurs(k)[static_cast<std::size_t>(i)] =
          (1.0 - 0.3 * static_cast<double>(k)) *
          std::exp(-std::pow((S.getLambda(static_cast<indiceSpectre>(i)) - 520) / 40, 2));
  }
  S.vecteurAff = {};
  std::copy(run.spectres().valeurs(2).begin(), run.spectres().valeurs(2).begin() + indiceSpectreMax,
            S.vecteurAff.begin());
  S.suivi.spectreLu = true;
  S.setMini(0);
  S.setMaxi(1.2);
  dessine();
  const TsurimpressionGraphe& s = affichage.surimpression();
  ASSERT_EQ(s.couleursSerie.size(), 3u);
  EXPECT_NE(s.couleursSerie.front(), s.couleursSerie.back());
  ASSERT_TRUE(s.pic);
  EXPECT_NEAR(s.pic->lambda, 520, 1.0);
  EXPECT_TRUE(canevas.aEcrit("t = 0 s"));
  EXPECT_TRUE(canevas.aEcrit("t = 120 s (dernier)"));
  EXPECT_TRUE(canevas.aEcrit("3 spectres"));
  // The older spectra pass above the newest's maximum: its value is in the legend.
  EXPECT_TRUE(canevas.aEcrit(s.pic->texte + " (dernier)"));
  pasDePointSousLaLegende();
  // A click on the maximum's mark, not beside it.
  const int x = g.echelleX().XWindow(s.pic->lambda);
  const int y = g.echelleY().XWindow(s.pic->a);
  EXPECT_TRUE(vue.surPic(x + 2, y - 2));
  EXPECT_FALSE(vue.surPic(x + 40, y));
  EXPECT_EQ(affichage.lambdaPic(), std::round(s.pic->lambda));

  const TtableauPics t = TableauPics(banc.acq, g);
  ASSERT_TRUE(t.erreur.empty()) << t.erreur;
  ASSERT_EQ(t.lignes.size(), 3u);
  EXPECT_EQ(t.lignes[1][0], "60");
  EXPECT_EQ(t.texte.substr(0, t.texte.find('\n')), "t (s)\tλmax (nm)\tA(λmax)");
  std::string a = t.lignes[2][2];
  a.replace(a.find(','), 1, ".");
  EXPECT_NEAR(std::stod(a), 0.4, 0.01);
  banc.mode(TModeAcq::AcqTempsAbs);
  EXPECT_FALSE(TableauPics(banc.acq, g).erreur.empty());
}

// vecteurAff holds the points of the run before, or the live spectrum under a series read
// from a file: neither is drawn or named; a series names its last stored spectrum.
TEST_F(Analyse, SeulLeSpectreDuRunEstTraceEtNomme) {
  Tspectro& S = banc.donnees.spectro();
  const auto bande = [&S](double centre, double hauteur, double* v) {
    for (int i = 0; i < indiceSpectreMax; ++i)
      v[i] = hauteur *
             std::exp(-std::pow((S.getLambda(static_cast<indiceSpectre>(i)) - centre) / 30, 2));
  };
  // A spectrum once read, then a "Clavier" run: its points sit at the first CCD points.
  banc.mode(TModeAcq::AcqSpectre);
  banc.acq.EnregistreBtnClick();
  banc.mode(TModeAcq::AcqClavier);
  banc.source.absorbance = [] { return 0.8; };
  banc.tick();
  banc.saisit("0.01");
  ASSERT_EQ(banc.donnees.Nbre, 1);
  // The mode changes as the options dialog changes it.
  banc.acq.RazDonnees();
  banc.mode(TModeAcq::AcqSpectre);
  dessine();
  // The axes only: no curve of 400 points.
  const int axes = canevas.traits;
  EXPECT_LT(axes, 50);
  EXPECT_FALSE(affichage.surimpression().pic);
  EXPECT_FALSE(banc.acq.PicDernierSpectre().erreur.empty());
  banc.acq.EnregistreBtnClick();
  dessine();
  EXPECT_GT(canevas.traits, axes + 100);

  // A series of two spectra (band at 520 nm), and a live one at 610 nm over them.
  banc.mode(TModeAcq::AcqTempsSpectre);
  banc.donnees.Nbre = 2;
  for (std::size_t k = 0; k < 2; ++k) {
    banc.donnees.baseDeTemps().vecteurAff[k] = 10.0 * static_cast<double>(k);
    bande(520, 0.6 - 0.2 * static_cast<double>(k), banc.donnees.spectres().valeurs(k).data());
  }
  bande(610, 0.9, S.vecteurAff.data());
  S.suivi.spectreLu = true;
  S.setMini(0);
  S.setMaxi(1);
  dessine();
  ASSERT_TRUE(affichage.surimpression().pic);
  EXPECT_NEAR(affichage.surimpression().pic->lambda, 520, 1.0);
  EXPECT_NEAR(affichage.surimpression().pic->a, 0.4, 0.01);
  const int avecDirect = canevas.traits;
  S.suivi.directMasque = true; // as after "Ouvrir"
  dessine();
  EXPECT_LT(canevas.traits, avecDirect);
  EXPECT_NEAR(affichage.surimpression().pic->lambda, 520, 1.0);
  // A stored spectrum with points too dark offers no maximum.
  banc.donnees.spectres().setSombres(1, 3);
  dessine();
  EXPECT_FALSE(affichage.surimpression().pic);
}

// The cursor reads the curve at the pointer's wavelength, in the user's format, and its
// labels keep off the maximum's text.
TEST_F(Analyse, LeCurseurLitLaCourbeSansCouvrirLePic) {
  banc.mode(TModeAcq::AcqSpectre);
  banc.acq.EnregistreBtnClick();
  Tspectro& S = banc.donnees.spectro();
  for (int i = 0; i < indiceSpectreMax; ++i)
    S.vecteurAff[static_cast<std::size_t>(i)] =
        0.2 + 0.5 * std::exp(-std::pow((S.getLambda(static_cast<indiceSpectre>(i)) - 600) / 40, 2));
  S.setMini(0);
  S.setMaxi(1);
  dessine();
  const TgrapheZVT& g = banc.graphe;
  // Between two points, high above the curve: the curve's value, interpolated.
  const indiceSpectre i = S.IndiceLambda(450);
  const double l0 = S.getLambda(i);
  const double l1 = S.getLambda(static_cast<indiceSpectre>(i + 1));
  const double milieu = (S.vecteurAff[i] + S.vecteurAff[i + 1u]) / 2;
  EXPECT_NEAR(ValeurSpectreA(banc.donnees, (l0 + l1) / 2), milieu, 1e-12);
  const TlectureCurseur l =
      vue.lectureCurseur(g.echelleX().XWindow(450), g.echelleY().XWindow(0.9));
  EXPECT_TRUE(l.visibleY);
  EXPECT_EQ(l.texteY, S.TexteLecture(ValeurSpectreA(
                          banc.donnees, g.echelleX().XMonde(g.echelleX().XWindow(450)))) +
                          " ");
  EXPECT_EQ(l.texteY.substr(0, 4), "A=0,");
  EXPECT_EQ(l.texteY.find("10"), std::string::npos);
  // Missing points: nothing to read.
  S.vecteurAff[i] = VM;
  EXPECT_FALSE(vue.lectureCurseur(g.echelleX().XWindow(l0 + 0.01), 50).visibleY);

  // At the peak the labels go where they cover neither the mark nor its text.
  const TsurimpressionGraphe& s = affichage.surimpression();
  ASSERT_TRUE(s.pic);
  const auto boite = BoitePic(banc.graphe, s);
  ASSERT_TRUE(boite);
  const int x = g.echelleX().XWindow(s.pic->lambda);
  const int y = g.echelleY().XWindow(s.pic->a);
  for (const int dy : {-30, -5, 0, 5, 30}) {
    const TplacementEtiquettes p = vue.placeEtiquettesLibres(x, y + dy, 640, 400, 90, 20, 90, 20);
    for (const TRect e : {TRect{p.gaucheX, p.hautX, p.gaucheX + 90, p.hautX + 20},
                          TRect{p.gaucheY, p.hautY, p.gaucheY + 90, p.hautY + 20}})
      EXPECT_FALSE(e.left < boite->right && boite->left < e.right && e.top < boite->bottom &&
                   boite->top < e.bottom)
          << dy;
  }
}

} // namespace
} // namespace vilmaro
