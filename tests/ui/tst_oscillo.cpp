// SPDX-License-Identifier: GPL-3.0-or-later
// The plot panel as the main window embeds it: the plot area, the colour bar lined
// up with the plotting area, the cursor labels and the large readout.
#include <QtTest>

#include <QLabel>
#include <QMouseEvent>

#include "modele/ValeurManquante.h"
#include "ui/AfficheurMesure.h"
#include "ui/CouleursPB.h"
#include "ui/Oscillo.h"
#include "ui/PanneauGraphe.h"

using namespace vilmaro;

class TestOscillo : public QObject {
  Q_OBJECT

  struct Vue {
    TdonneesRun donnees;
    TgrapheZVT graphe{donnees};
    TPanneauGraphe panneau{graphe};
    TSpectroLabel afficheur;
    Vue() {
      donnees.spectro().setMini(0);
      donnees.spectro().setMaxi(2);
      panneau.Oscillo()->setAfficheur(&afficheur);
      panneau.resize(808, 617);
      panneau.show();
    }
    TOscillo& oscillo() { return *panneau.Oscillo(); }
    void bouge(int x, int y) {
      QMouseEvent e(QEvent::MouseMove, QPointF(x, y), oscillo().mapToGlobal(QPointF(x, y)),
                    Qt::NoButton, Qt::NoButton, Qt::NoModifier);
      QCoreApplication::sendEvent(&oscillo(), &e);
    }
  };

private slots:
  void laZoneDeTraceEtLaBarreSontAlignees() {
    Vue v;
    QVERIFY(QTest::qWaitForWindowExposed(&v.panneau));
    v.donnees.ModeAcq = TModeAcq::AcqSpectre;
    v.oscillo().Refresh();
    const QImage& image = v.oscillo().image();
    QCOMPARE(image.size(), QSize(806, 555));
    QCOMPARE(v.graphe.LimiteCourbe, (TRect{58, 6, 806, 529}));
    // The area sits 1 px inside the panel, the colour bar right under it at the same x.
    QCOMPARE(v.oscillo().geometry(), QRect(1, 1, 806, 555));
    QCOMPARE(v.panneau.CouleursPB()->geometry(), QRect(1, 556, 806, 60));
    const QImage barre = v.panneau.CouleursPB()->grab().toImage();
    QCOMPARE(barre.pixelColor(58, 20), QColor(123, 0, 169));
    QCOMPARE(barre.pixelColor(619, 20), QColor(255, 0, 0));
  }

  void laLectureSuitLeCurseur() {
    Vue v;
    v.donnees.ModeAcq = TModeAcq::AcqSpectre;
    // A flat spectrum read at A = 0.2.
    Tspectro& S = v.donnees.spectro();
    S.vecteurAff.fill(0.2);
    S.suivi.spectreLu = true;
    v.oscillo().image();
    QLabel* lx = v.panneau.LabelX();
    QLabel* ly = v.panneau.LabelY();
    QVERIFY(!lx->isVisible() && !ly->isVisible());
    const int x = v.graphe.echelleX().XWindow(500);
    const int y = v.graphe.echelleY().XWindow(1);
    v.bouge(x, y);
    QVERIFY(lx->isVisible() && ly->isVisible());
    QVERIFY2(lx->text().startsWith(QStringLiteral("λ=")), qPrintable(lx->text()));
    QVERIFY(lx->text().endsWith(' '));
    // The curve's value under the pointer, not the pointer's height.
    QCOMPARE(ly->text(), QString::fromStdString(S.TexteLecture(0.2) + " "));
    // Placed from the window's halves, the ordinate label under the abscissa one.
    const QSize fenetre = v.panneau.window()->frameGeometry().size();
    QCOMPARE(lx->x(), x > fenetre.width() / 2 ? x - lx->width() - 12 : x + 12);
    QCOMPARE(lx->y(), y > fenetre.height() / 2 ? y - 2 * lx->height() - 12 : y + 12);
    QCOMPARE(ly->pos(), QPoint(lx->x(), lx->y() + lx->height()));
    // Above the ordinate's range the curve is still read; off the abscissa's, nothing.
    v.bouge(x, 3);
    QVERIFY(lx->isVisible() && ly->isVisible());
    v.bouge(v.graphe.echelleX().XWindow(300), y);
    QVERIFY(!lx->isVisible() && !ly->isVisible());
    QEvent quitte(QEvent::Leave);
    QCoreApplication::sendEvent(&v.oscillo(), &quitte);
    QVERIFY(!lx->isVisible() && !ly->isVisible());
    // With the readout off, moves change nothing.
    v.oscillo().setAvecReticule(false);
    v.bouge(x, y);
    QVERIFY(!lx->isVisible() && !ly->isVisible());
  }

  void lAfficheurEtLeReticule() {
    Vue v;
    v.donnees.ModeAcq = TModeAcq::AcqClavier;
    v.donnees.voieAbscisse = voieClavier;
    v.donnees.spectro().ValeurCourante = ValeurManquante;
    v.oscillo().image();
    QCOMPARE(v.afficheur.text(), QStringLiteral("  Erreur"));
    QVERIFY(v.graphe.ReticuleTrace);
    const QImage avec = v.oscillo().image().copy();
    v.oscillo().EffaceReticule();
    const QImage sans = v.oscillo().image().copy();
    QVERIFY(sans != avec);
    v.oscillo().AfficheReticule();
    QVERIFY(v.oscillo().image() == avec);
    // A point drawn by the acquisition lands on the image without a full redraw.
    v.donnees.entreeClavier().valeurAff = 0.05;
    v.donnees.spectro().valeurAff = 1;
    v.graphe.TraceUnPoint(voieSpectre);
    const QImage point = v.oscillo().image();
    QCOMPARE(point.pixelColor(v.graphe.echelleX().XWindow(0.05), v.graphe.echelleY().XWindow(1)),
             QColor(0, 0, 255));
    QVERIFY(v.graphe.ReticuleTrace);
  }

  void lAfficheurParDefaut() {
    TSpectroLabel afficheur;
    QCOMPARE(afficheur.text(), QStringLiteral("0"));
    QVERIFY(afficheur.font().bold());
    // The face's cell comes in steps: the tallest that fits 32 px.
    const int hauteur = QFontMetrics(afficheur.font()).height();
    QVERIFY2(hauteur >= 30 && hauteur <= 32, qPrintable(QString::number(hauteur)));
  }
};

QTEST_MAIN(TestOscillo)
#include "tst_oscillo.moc"
