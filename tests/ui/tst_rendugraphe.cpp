// SPDX-License-Identifier: GPL-3.0-or-later
// The graph drawn through the Qt canvas into images: one per kind of plot, with
// pixels that must be there, the reticle's not-XOR round trip and the colour bar.
// Set VILMARO_IMAGES=<folder> to keep the images as PNG files.
#include <QtTest>

#include <cmath>
#include <vector>

#include "affichage/VueGraphe.h"
#include "capteur/couleurLambda.h"
#include "modele/ValeurManquante.h"
#include "qt/CanevasQt.h"
#include "qt/ImageGraphe.h"
#include "ui/CouleursPB.h"

using namespace vilmaro;

namespace {

QColor couleur(Tcouleur c) {
  return QColor(rouge(c), vert(c), bleu(c));
}

// Pixels of colour c in the square of half-size r around (x, y).
int compte(const QImage& image, int x, int y, int r, const QColor& c) {
  int n = 0;
  for (int j = y - r; j <= y + r; ++j)
    for (int i = x - r; i <= x + r; ++i)
      if (image.rect().contains(i, j) && image.pixelColor(i, j) == c) ++n;
  return n;
}

void garde(const QImage& image, const char* nom) {
  const QByteArray dossier = qgetenv("VILMARO_IMAGES");
  if (!dossier.isEmpty()) image.save(QString::fromUtf8(dossier) + "/" + nom + ".png");
}

// An absorbance band around 520 nm over the spectrometer's points.
void spectreSynthetique(TdonneesRun& run) {
  Tspectro& S = run.spectro();
  S.setMini(0);
  S.setMaxi(1.5);
  for (indiceSpectre i = 0; i < indiceSpectreMax; ++i) {
    const double l = S.getLambda(i);
    S.vecteurAff[i] = 0.05 + 1.1 * std::exp(-std::pow((l - 520) / 45, 2));
  }
  // As a reading in this mode leaves it: only a spectrum read is drawn.
  S.suivi.spectreLu = true;
}

} // namespace

class TestRenduGraphe : public QObject {
  Q_OBJECT

  struct Rendu {
    TdonneesRun donnees;
    TgrapheZVT graphe{donnees};
    QImage image{806, 555, QImage::Format_ARGB32_Premultiplied};
    TCanevasQt canevas{&image};
    TvueGraphe vue{graphe};
    Rendu() { graphe.Canvas = &canevas; }
    const QImage& peint() {
      vue.Paint(image.width(), image.height());
      canevas.termine();
      return image;
    }
  };

private slots:
  void spectre() {
    Rendu r;
    r.donnees.ModeAcq = TModeAcq::AcqSpectre;
    spectreSynthetique(r.donnees);
    const QImage& im = r.peint();
    garde(im, "spectre");
    const TgrapheZVT& g = r.graphe;
    QCOMPARE(g.LimiteCourbe.left, 58);
    // The abscissa axis row is black across the window, the ordinate axis blue.
    QCOMPARE(im.pixelColor(300, 529), QColor(Qt::black));
    QCOMPARE(im.pixelColor(58, 300), couleur(clBleu));
    // The curve is 3 px of blue at the peak.
    const Tspectro& S = r.donnees.spectro();
    const indiceSpectre pic = S.IndiceLambda(520);
    const int x = g.echelleX().XWindow(S.getLambda(pic));
    const int y = g.echelleY().XWindow(S.vecteurAff[pic]);
    QVERIFY(compte(im, x, y, 1, couleur(clBleu)) >= 7);
    QCOMPARE(im.pixelColor(x, y + 6), QColor(Qt::white));
    // No reticle in the spectrum modes.
    QCOMPARE(compte(im, g.LimiteCourbe.left, g.LimiteCourbe.bottom, 12, couleur(clRouge)), 0);
    // Tick labels exist below the axis (dark text pixels under 500 nm).
    const int x500 = g.echelleX().XWindow(500);
    int encre = 0;
    for (int j = 536; j < 555; ++j)
      for (int i = x500 - 15; i <= x500 + 15; ++i) encre += qGray(im.pixel(i, j)) < 128;
    QVERIFY(encre > 10);
  }

  void cinetiqueAvecMarques() {
    Rendu r;
    TgrapheZVT& g = r.graphe;
    TdonneesRun& run = r.donnees;
    run.ModeAcq = TModeAcq::AcqTempsAbs;
    run.voieAbscisse = voieTemps;
    g.oTracePoints = true;
    run.baseDeTemps().setDureeBalayage(600);
    Tspectro& S = run.spectro();
    S.setMini(0);
    S.setMaxi(1.5);
    S.ValeurCourante = 0.7;
    run.Nbre = 31;
    for (int i = 0; i < run.Nbre; ++i) {
      run.baseDeTemps().vecteurAff[i] = 20.0 * i;
      S.vecteurAff[i] = 1.2 * (1 - std::exp(-20.0 * i / 150));
    }
    S.vecteurAff[12] = ValeurManquante;
    run.ListeRepere = {{120, "ajout"}, {300, "chauffage"}};
    const QImage& im = r.peint();
    garde(im, "cinetique");
    // A mark is a blue disc outlined in black.
    const int x = g.echelleX().XWindow(200), y = g.echelleY().XWindow(S.vecteurAff[10]);
    QCOMPARE(im.pixelColor(x, y), couleur(clBleu));
    QCOMPARE(im.pixelColor(x + 4, y), QColor(Qt::black));
    // The missing point has no mark.
    QCOMPARE(compte(im, g.echelleX().XWindow(240), g.echelleY().XWindow(S.vecteurAff[11] + 0.05), 0,
                    couleur(clBleu)),
             0);
    // Markers: red dashes across the plot.
    const int xm = g.echelleX().XWindow(300);
    int rouges = 0;
    for (int j = g.LimiteCourbe.top; j < g.LimiteCourbe.bottom; ++j)
      rouges += im.pixelColor(xm, j) == couleur(clRouge);
    QVERIFY(rouges > 200);
    QVERIFY(rouges < g.LimiteCourbe.bottom - g.LimiteCourbe.top);
    // The reticle at t = 0 and A = 0.7 (the run is not waiting for a result).
    QVERIFY(g.ReticuleTrace);
    QVERIFY(compte(im, g.LimiteCourbe.left + 8, g.echelleY().XWindow(0.7), 1, couleur(clRouge)) >
            0);
  }

  void etalonnageBeerLambert() {
    Rendu r;
    TgrapheZVT& g = r.graphe;
    TdonneesRun& run = r.donnees;
    run.ModeAcq = TModeAcq::AcqClavier;
    run.voieAbscisse = voieClavier;
    g.avecBeer = true;
    g.oTraceLigne = false;
    g.oTracePoints = true;
    TCourbe& C = run.entreeClavier();
    Tspectro& S = run.spectro();
    S.setMini(0);
    S.setMaxi(2);
    S.ValeurCourante = 0.9;
    const double c[] = {0.02, 0.04, 0.06, 0.08}, a[] = {0.31, 0.58, 0.93, 1.19};
    run.Nbre = 4;
    for (int i = 0; i < 4; ++i) {
      C.vecteurAff[i] = c[i];
      S.vecteurAff[i] = a[i];
    }
    const std::vector<double> conc(c, c + 4), abs(a, a + 4);
    r.vue.resultatsBeer = [&] { return TresultatsBeer{conc, abs, 14.9}; };
    const QImage& im = r.peint();
    garde(im, "beer");
    // Calibration squares are red and cover the blue marks.
    const int x = g.echelleX().XWindow(0.06), y = g.echelleY().XWindow(0.93);
    QCOMPARE(im.pixelColor(x, y), couleur(clRouge));
    QCOMPARE(compte(im, x, y, 3, couleur(clRouge)), 49);
    // The line through the origin: red at its middle, c = 0.05.
    QVERIFY(compte(im, g.echelleX().XWindow(0.05), g.echelleY().XWindow(0.745), 1,
                   couleur(clRouge)) > 0);
  }

  void reticuleMontreEtCacheRendLImageIntacte() {
    Rendu r;
    TgrapheZVT& g = r.graphe;
    TdonneesRun& run = r.donnees;
    run.ModeAcq = TModeAcq::AcqTempsAbs;
    spectreSynthetique(run);
    run.Nbre = 0;
    r.vue.etatAcq = [] { return TetatAcq::eaAttenteResul; };
    r.peint();
    QVERIFY(!g.ReticuleTrace);
    const QImage avant = r.image.copy();
    // At the bottom-left corner, where not-XOR meets the black and blue axes and white.
    g.quadrillage = true;
    r.peint();
    const QImage grille = r.image.copy();
    run.baseDeTemps().valeurAff = run.baseDeTemps().Mini();
    run.spectro().valeurAff = run.spectro().Mini();
    r.vue.AfficheReticule();
    r.canevas.termine();
    const QImage montre = r.image.copy();
    garde(montre, "reticule");
    QVERIFY(montre != grille);
    r.vue.AfficheReticule(); // already there: nothing more
    r.canevas.termine();
    QVERIFY(r.image == montre);
    r.vue.EffaceReticule();
    r.canevas.termine();
    QVERIFY(r.image == grille);
    QVERIFY(avant != grille);
  }

  void lambdaEstDessine() {
    QImage a(60, 30, QImage::Format_ARGB32_Premultiplied), b = a;
    a.fill(Qt::white);
    b.fill(Qt::white);
    {
      TCanevasQt ca(&a), cb(&b);
      ca.setHauteurFonte(20);
      cb.setHauteurFonte(20);
      ca.ecrireTexte(2, 2, "ˆ/nm");
      cb.ecrireTexte(2, 2, "λ/nm");
    }
    QVERIFY(a == b);
  }

  void primitivesAuPixelPres() {
    QImage im(30, 20, QImage::Format_ARGB32_Premultiplied);
    im.fill(Qt::white);
    {
      TCanevasQt c(&im);
      c.segment(1, 1, 8, 1); // pixels 1..7
      c.setCouleurBrosse(clBleu);
      c.rectangle(10, 1, 15, 6); // 10..14 x 1..5
      c.ellipse(20, 1, 25, 6);
    }
    QCOMPARE(im.pixelColor(7, 1), QColor(Qt::black));
    QCOMPARE(im.pixelColor(8, 1), QColor(Qt::white));
    QCOMPARE(im.pixelColor(14, 5), QColor(Qt::black));
    QCOMPARE(im.pixelColor(15, 5), QColor(Qt::white));
    QCOMPARE(im.pixelColor(14, 6), QColor(Qt::white));
    QCOMPARE(im.pixelColor(12, 3), couleur(clBleu));
    QCOMPARE(im.pixelColor(22, 3), couleur(clBleu));
    QCOMPARE(im.pixelColor(25, 3), QColor(Qt::white));
  }

  void figuresNonXorEtTraitsLointains() {
    QImage im(50, 40, QImage::Format_ARGB32_Premultiplied);
    im.fill(Qt::white);
    {
      TCanevasQt c(&im);
      c.segment(0, 10, 50, 10);
    }
    const QImage depart = im.copy();
    auto figures = [&im] {
      TCanevasQt c(&im);
      c.setModePlume(TmodePlume::pmNonXor);
      c.setCouleurPlume(clRouge);
      c.setCouleurBrosse(clBleu);
      c.rectangle(5, 5, 20, 15);
      c.ellipse(22, 5, 40, 20);
      c.setEpaisseurPlume(3);
      c.segment(0, 0, 49, 39);
    };
    figures();
    QVERIFY(im != depart);
    figures();
    QVERIFY(im == depart);
    // Ends a billion pixels away cost nothing and draw the visible part.
    {
      TCanevasQt c(&im);
      c.segment(-1000000000, 20, 1000000000, 20);
      c.setEpaisseurPlume(3);
      c.segment(30, -1000000000, 30, 1000000000);
      c.setEpaisseurPlume(1);
      c.setStylePlume(TstylePlume::psTiret);
      c.segment(0, 35, 50, 35);
    }
    for (int x = 0; x < 50; ++x) QCOMPARE(im.pixelColor(x, 20), QColor(Qt::black));
    for (int y = 0; y < 40; ++y) QCOMPARE(im.pixelColor(29, y), QColor(Qt::black));
    // Dashes: 18 drawn, 6 skipped.
    QCOMPARE(im.pixelColor(17, 35), QColor(Qt::black));
    QCOMPARE(im.pixelColor(18, 35), QColor(Qt::white));
    QCOMPARE(im.pixelColor(24, 35), QColor(Qt::black));
  }

  void barreDeCouleurs() {
    QImage im(806, 60, QImage::Format_ARGB32_Premultiplied);
    im.fill(Qt::white);
    {
      QPainter p(&im);
      TCouleursPB::dessine(p, im.width(), im.height(), 58, 806);
    }
    garde(im, "couleurs");
    auto attendu = [](int r, int v, int b) { return QColor(r, v, b); };
    // Column L is 400 nm, column R would be 800 nm; 534 nm falls on column 309, 700 nm on 619.
    QCOMPARE(im.pixelColor(58, 10), attendu(123, 0, 169));
    QCOMPARE(im.pixelColor(309, 10), attendu(108, 255, 0));
    QCOMPARE(im.pixelColor(619, 30), attendu(255, 0, 0));
    // Left of the plotting area the scale goes on below 400 nm, black under 380 nm.
    QCOMPARE(im.pixelColor(0, 10), attendu(0, 0, 0));
    // The vertical lines stop short of the last row.
    QCOMPARE(im.pixelColor(309, 59), QColor(Qt::white));
    QCOMPARE(im.pixelColor(309, 58), attendu(108, 255, 0));
    // No plotting area yet: the strip stays blank.
    QImage vide(200, 60, QImage::Format_ARGB32_Premultiplied);
    vide.fill(Qt::white);
    const QImage blanc = vide.copy();
    {
      QPainter p(&vide);
      TCouleursPB::dessine(p, 200, 60, 0, 0);
    }
    QVERIFY(vide == blanc);
  }

  // A picture at scale 2 is the plot laid out at its own size with every pixel doubled:
  // the axes, the curve and the frame fall at twice their places, text keeps its size
  // against the plot. A larger layout instead would move the axes.
  void imageEchelleDeuxDoubleLaMiseEnPage() {
    TdonneesRun donnees;
    TgrapheZVT graphe{donnees};
    donnees.ModeAcq = TModeAcq::AcqSpectre;
    spectreSynthetique(donnees);
    TvueGraphe vue(graphe);
    const QImage simple = ImageGraphe(vue, 403, 278);
    const QImage double_ = ImageGraphe(vue, 403, 278, 2);
    garde(double_, "echelle2");
    QCOMPARE(double_.size(), QSize(806, 556));
    int noirs = 0, accords = 0;
    for (int y = 0; y < simple.height(); ++y)
      for (int x = 0; x < simple.width(); ++x) {
        const bool noir = simple.pixelColor(x, y) == QColor(Qt::black);
        if (!noir) continue;
        ++noirs;
        if (compte(double_, 2 * x, 2 * y, 1, QColor(Qt::black)) > 0) ++accords;
      }
    QVERIFY(noirs > 300);
    // Text glyphs are drawn afresh at twice the size, so a few pixels differ.
    QVERIFY2(accords > noirs * 9 / 10, qPrintable(QString("%1 / %2").arg(accords).arg(noirs)));
    // A picture past the largest size is refused with a message, nothing written.
    std::string erreur;
    const QString fichier = QDir::temp().filePath("vilmaro-echelle-refusee.png");
    QFile::remove(fichier);
    QVERIFY(!EnregistreGraphe(vue, fichier.toStdString(), 5000, 300, erreur, 2));
    QVERIFY(!erreur.empty());
    QVERIFY(!QFile::exists(fichier));
  }
};

QTEST_MAIN(TestRenduGraphe)
#include "tst_rendugraphe.moc"
