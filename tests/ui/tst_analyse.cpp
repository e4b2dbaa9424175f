// SPDX-License-Identifier: GPL-3.0-or-later
// The analyses in the window, no interface present: a calibration with an off-line point
// and one at the ceiling (the status bar's notice, the legend read through the plot's
// accessible description, the Beer panel's equations), the kinetics' order chosen in the
// "Analyse" menu and used by "Copier les résultats", a series of spectra with its table of
// maxima, and a click on the maximum that makes it the working wavelength.
// Screenshots of each go to $VILMARO_CAPTURES when it is set (run with QT_SCALE_FACTOR=2
// for the 2x ones).
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <cmath>

#include "SansInterface.h"
#include "acquisition/AffichageAnalyse.h"
#include "modele/FormatNombre.h"
#include "ui/AnalyseFenetre.h"
#include "ui/Oscillo.h"
#include "ui/ZVTmainForm.h"

using vilmaro::TModeAcq;

namespace {

// Does nothing when VILMARO_CAPTURES is unset. The name ends with the scale, e.g.
// QT_SCALE_FACTOR=2 gives "_x2" and no factor gives "_x1". processEvents runs before the grab so
// pending repaints are in the picture.
void capture(QWidget* w, const QString& nom) {
  const QByteArray dossier = qgetenv("VILMARO_CAPTURES");
  if (dossier.isEmpty()) return;
  QDir().mkpath(QString::fromUtf8(dossier));
  const QString echelle = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                              ? QStringLiteral("_x") + qEnvironmentVariable("QT_SCALE_FACTOR")
                              : QStringLiteral("_x1");
  QCoreApplication::processEvents();
  w->grab().save(QString::fromUtf8(dossier) + "/" + nom + echelle + ".png");
}

// A shown main window of fixed size 1000×720, so captures keep one layout. active is true only if
// the first cycle ended within 5 s; oscillo is null when no "Oscillo" child is found.
struct Fenetre {
  Fenetre() : f(test::sansInterface()) {
    f.resize(1000, 720);
    f.show();
    active = QTest::qWaitFor([this] { return !f.cycle().premiereFois; }, 5000);
    oscillo = f.findChild<TOscillo*>(QStringLiteral("Oscillo"));
  }
  void mode(TModeAcq m) {
    // Same order as the window's own code: ModeAcq is set first, then ChangeModeAcq rebuilds the
    // display for it.
    f.donnees().ModeAcq = m;
    f.acquisition().ChangeModeAcq();
  }
  // The plot redrawn as the next paint would.
  void redessine() {
    oscillo->Refresh();
    oscillo->image();
    QCoreApplication::processEvents();
  }
  QString description() { return oscillo->accessibleDescription(); }
  QLabel* label(const char* nom) { return f.findChild<QLabel*>(QString::fromLatin1(nom)); }
  TZVTmainForm f;
  bool active = false;
  TOscillo* oscillo = nullptr;
};

} // namespace

class TestAnalyse : public QObject {
  Q_OBJECT
private slots:
  // The comma separator is set once for all cases, which is why the expected texts read "10,5",
  // "0,30" or "540,0".
  void initTestCase() { vilmaro::setSeparateurDecimal(','); }

  void lesAnalysesOntLeurBouton() {
    // "Analyse" right after "Sauver", there with no data; its click opens its menu, which
    // holds the analyses and the plot's pictures; "Sauver" keeps the data.
    Fenetre w;
    QVERIFY(w.active);
    auto* barre = w.f.findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    // The buttons in their order; the empty places kept for hidden buttons have no name.
    QList<QAction*> actions = barre->actions();
    // Without removing the unnamed placeholders, an empty place between two buttons would break
    // the test that "Analyse" follows "Sauver".
    actions.removeIf([](const QAction* a) { return a->objectName().isEmpty(); });
    // The rank in the filtered list, or -1 when no action has that name.
    const auto rang = [&](const char* nom) {
      for (int i = 0; i < actions.size(); ++i)
        if (actions[i]->objectName() == QLatin1String(nom)) return i;
      return -1;
    };
    QVERIFY(rang("SauverBtn") >= 0);
    QCOMPARE(rang("AnalyseBtn"), rang("SauverBtn") + 1);
    QAction* analyse = actions[rang("AnalyseBtn")];
    QVERIFY(analyse->isVisible());
    auto* bouton = qobject_cast<QToolButton*>(barre->widgetForAction(analyse));
    QVERIFY(bouton != nullptr && bouton->isVisible());
    QMenu* menu = analyse->menu();
    QVERIFY(menu != nullptr);
    QCOMPARE(menu->objectName(), QStringLiteral("AnalyseMenu"));
    QStringList noms;
    for (QAction* a : menu->actions())
      noms << (a->menu() != nullptr ? a->menu()->objectName() : a->objectName());
    // Separators and unnamed actions give empty names, dropped so that only the named entries are
    // compared in order.
    noms.removeAll(QString());
    QCOMPARE(noms, (QStringList{"OrdreMenu", "LambdaPicItem", "TableauPicsItem", "RaiesItem",
                                "ResultatsClipItem", "AjusterItem", "GrapheSaveItem",
                                "GrapheClipItem", "ImprimeItem"}));
    QStringList sauver;
    for (QAction* a : w.f.findChild<QMenu*>(QStringLiteral("SauverMenu"))->actions())
      if (!a->isSeparator()) sauver << a->objectName();
    QCOMPARE(sauver, (QStringList{"OuvrirItem", "NoteItem", "FileSaveItem", "ClipSaveItem",
                                  "TableurItem", "RegSaveItem"}));
    bool ouvert = false;
    // Queued before the click, because the click returns only once the menu closes: this single
    // shot runs inside the menu's loop. It waits up to 3 s for the menu, captures it, then closes
    // it. ouvert stays false if the menu never showed.
    QTimer::singleShot(0, menu, [menu, &ouvert] {
      ouvert = QTest::qWaitFor([menu] { return menu->isVisible(); }, 3000);
      capture(menu, QStringLiteral("analyse_menu"));
      menu->close();
    });
    QTest::mouseClick(bouton, Qt::LeftButton);
    QVERIFY(ouvert);
  }

  void etalonnageHorsLigneEtHorsGamme() {
    Fenetre w;
    QVERIFY(w.active);
    w.f.graphe().avecBeer = true;
    w.mode(TModeAcq::AcqClavier);
    // Each typed concentration is stored with the absorbance the reading left.
    const double A[] = {0.102, 0.199, 0.301, 0.5, 0.498, 0.6, 1.9};
    for (int i = 0; i < 7; ++i) {
      w.f.donnees().spectro().ValeurCourante = A[i];
      w.f.acquisition().ValideSaisie("0,0" + std::to_string(i + 1), true);
    }
    QCOMPARE(w.f.donnees().Nbre, 7);
    w.redessine();
    QLabel* avis = w.label("StatusAvis");
    QVERIFY(avis != nullptr);
    QVERIFY(avis->isVisible());
    QCOMPARE(avis->text(), QStringLiteral("Point 4 hors de la droite : refaire l'étalon ? ; "
                                          "Point 7 hors gamme : diluer l'étalon ?"));
    const QString d = w.description();
    QVERIFY2(d.contains(QStringLiteral("légende : A = 10,5·c (L/mol), R² = ")), qPrintable(d));
    QVERIFY2(d.contains(QStringLiteral("Hors de la droite : 4")), qPrintable(d));
    QVERIFY2(d.contains(QStringLiteral("Hors gamme : 7")), qPrintable(d));
    // The legend over no point, from the core's placement.
    QCOMPARE(w.oscillo->vue().legende().pointsCaches, 0);
    QVERIFY(w.oscillo->vue().legende().cadre.largeur() > 0);
    // The Beer panel's equations, shown with its results.
    QLabel* eq = w.label("EquationsBeer");
    QVERIFY(eq->isVisible());
    QVERIFY2(eq->text().startsWith(QStringLiteral("Par l'origine :\nA = 10,5·c")),
             qPrintable(eq->text()));
    QVERIFY(eq->text().contains(QStringLiteral("Moindres carrés :\nA = ")));
    capture(w.oscillo, QStringLiteral("analyse_beer_graphe"));
    capture(&w.f, QStringLiteral("analyse_beer_fenetre"));

    // The off point measured again on the line: the notice keeps only the ceiling.
    w.f.donnees().spectro().vecteurAff[3] = 0.401;
    w.redessine();
    QCOMPARE(avis->text(), QStringLiteral("Point 7 hors gamme : diluer l'étalon ?"));

    // "Ajuster" (Ctrl+0): the axes close on the standards; a mode change gives the
    // channel's range back.
    const double maxiC = w.f.donnees().entreeClavier().Maxi();
    QVERIFY(w.oscillo->graphe().echelleX().Maxi() >= maxiC);
    QAction* ajuster = w.f.findChild<QAction*>(QStringLiteral("AjusterItem"));
    QCOMPARE(ajuster->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
    ajuster->trigger();
    w.redessine();
    // Each axis ends one twentieth of the data's span past its largest value. X: 0.07 + (0.07 −
    // 0.01)/20 = 0.073. Y: 1.9 + (1.9 − 0.102)/20 ≈ 1.9899, with 0.102 still the smallest
    // absorbance.
    QCOMPARE(w.oscillo->graphe().echelleX().Maxi(), 0.07 + 0.06 / 20);
    QCOMPARE(w.oscillo->graphe().echelleY().Maxi(), 1.9 + (1.9 - 0.102) / 20);
    QCOMPARE(w.label("StatusPanel0")->text(), QStringLiteral("Axes ajustés aux données"));
    capture(w.oscillo, QStringLiteral("analyse_beer_ajuste"));
    w.mode(TModeAcq::AcqTempsAbs);
    w.redessine();
    // After a mode change the X axis takes the time base's range again, and back in keyboard mode
    // it is again the value read before "Ajuster".
    QCOMPARE(w.oscillo->graphe().echelleX().Maxi(), w.f.donnees().baseDeTemps().Maxi());
    w.mode(TModeAcq::AcqClavier);
    w.redessine();
    QCOMPARE(w.oscillo->graphe().echelleX().Maxi(), maxiC);
  }

  void cinetiqueOrdreChoisiDansLeMenu() {
    Fenetre w;
    QVERIFY(w.active);
    w.mode(TModeAcq::AcqTempsAbs);
    vilmaro::TdonneesRun& run = w.f.donnees();
    // 51 points, one every 20 s, span 0 to 1000 s, the length of the scan. A = 1.2·exp(−t/500) is
    // first order with k = 1/500 = 0.002 per second, which is the value the description must give.
    run.baseDeTemps().setDureeBalayage(1000);
    run.Nbre = 51;
    for (std::size_t i = 0; i < 51; ++i) {
      run.baseDeTemps().vecteurAff[i] = 20.0 * static_cast<double>(i);
      run.spectro().vecteurAff[i] = 1.2 * std::exp(-run.baseDeTemps().vecteurAff[i] / 500);
    }
    // Markers at 200 and 800 s bound the fit, which the description names as markers 1 and 2.
    run.ListeRepere = {{200, "début"}, {800, "fin"}};
    w.redessine();
    QVERIFY2(w.description().contains(QStringLiteral("Ordre 1 (meilleur R²) : k = 0,002 1/s")),
             qPrintable(w.description()));
    // The fit between the two markers says so.
    QVERIFY2(w.description().contains(QStringLiteral("entre les repères 1 et 2")),
             qPrintable(w.description()));
    capture(w.oscillo, QStringLiteral("analyse_cinetique_graphe"));

    auto* menu = w.f.findChild<QMenu*>(QStringLiteral("OrdreMenu"));
    QVERIFY(menu != nullptr);
    // The entry named OrdreItem1 carries order 0 and OrdreItem0 carries order 1, as the two
    // clipboard checks show; checking one unchecks the other.
    auto* ordre0 = w.f.findChild<QAction*>(QStringLiteral("OrdreItem1"));
    QCOMPARE(ordre0->text(), QStringLiteral("Ordre : 0"));
    ordre0->trigger();
    QVERIFY(ordre0->isChecked());
    QVERIFY(!w.f.findChild<QAction*>(QStringLiteral("OrdreItem0"))->isChecked());
    w.redessine();
    QVERIFY2(w.description().contains(QStringLiteral("Ordre 0 : k = ")),
             qPrintable(w.description()));
    capture(w.oscillo, QStringLiteral("analyse_cinetique_ordre0"));
    // "Copier les résultats" gives the order chosen.
    w.f.findChild<QAction*>(QStringLiteral("ResultatsClipItem"))->trigger();
    const QString copie = QGuiApplication::clipboard()->text();
    QVERIFY2(copie.startsWith(QStringLiteral("Ordre : 0\n")), qPrintable(copie));
    w.f.findChild<QAction*>(QStringLiteral("OrdreItem0"))->trigger();
    w.f.findChild<QAction*>(QStringLiteral("ResultatsClipItem"))->trigger();
    QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Ordre : 1\n")));
  }

  void serieDeSpectresTableauEtClicSurLePic() {
    Fenetre w;
    QVERIFY(w.active);
    w.mode(TModeAcq::AcqTempsSpectre);
    vilmaro::TgrapheZVT& g = w.f.graphe();
    vilmaro::TdonneesRun& run = w.f.donnees();
    vilmaro::Tspectro& S = run.spectro();
    run.Nbre = 6;
    // Six spectra 30 s apart, each a Gaussian at 540 nm (width 45) on a 0.05 base. The peak is 1 −
    // 0.15k above the base, so the last one (k = 5) tops at 0.25 + 0.05 = 0.30, the A expected at
    // λmax.
    for (std::size_t k = 0; k < 6; ++k) {
      run.baseDeTemps().vecteurAff[k] = 30.0 * static_cast<double>(k);
      for (int i = 0; i < vilmaro::indiceSpectreMax; ++i)
        run.spectres().valeurs(k)[static_cast<std::size_t>(i)] =
            0.05 + (1.0 - 0.15 * static_cast<double>(k)) *
                       std::exp(-std::pow(
                           (S.getLambda(static_cast<vilmaro::indiceSpectre>(i)) - 540) / 45, 2));
    }
    // The last spectrum is copied into the displayed one and marked read, with a scale of 0 to 1.2
    // that holds every peak.
    std::copy(run.spectres().valeurs(5).begin(),
              run.spectres().valeurs(5).begin() + vilmaro::indiceSpectreMax, S.vecteurAff.begin());
    S.suivi.spectreLu = true;
    S.setMini(0);
    S.setMaxi(1.2);
    w.redessine();
    const QString d = w.description();
    QVERIFY2(d.contains(QStringLiteral("λmax = 540 nm, A = 0,30")), qPrintable(d));
    QVERIFY2(d.contains(QStringLiteral("6 spectres")), qPrintable(d));
    QCOMPARE(w.oscillo->vue().legende().pointsCaches, 0);
    capture(w.oscillo, QStringLiteral("analyse_serie_graphe"));

    w.f.analyse()->tableauPics()->trigger();
    QDialog* t = w.f.analyse()->dialogueTableau();
    QVERIFY(t != nullptr && t->isVisible());
    auto* grille = t->findChild<QTableWidget*>(QStringLiteral("GrillePics"));
    QCOMPARE(grille->rowCount(), 6);
    QCOMPARE(grille->item(0, 1)->text(), QStringLiteral("540,0"));
    // Row 2 is the third spectrum, at 2 × 30 = 60 s.
    QCOMPARE(grille->item(2, 0)->text(), QStringLiteral("60"));
    capture(t, QStringLiteral("analyse_tableau_pics"));
    QTest::mouseClick(t->findChild<QPushButton*>(QStringLiteral("CopierPics")), Qt::LeftButton);
    const QString copie = QGuiApplication::clipboard()->text();
    QVERIFY2(copie.startsWith(QStringLiteral("t (s)\tλmax (nm)\tA(λmax)\n0\t540,0\t")),
             qPrintable(copie));
    t->close();

    // A click on the maximum's mark: its wavelength becomes the working one.
    const vilmaro::TEchelle& X = g.echelleX();
    const vilmaro::TEchelle& Y = g.echelleY();
    const auto* s = w.oscillo->vue().surimpression();
    QVERIFY(s != nullptr && s->pic);
    // The maximum's mark in pixels, from the mark's own λ and A through the two scales.
    const QPoint ici(X.XWindow(s->pic->lambda), Y.XWindow(s->pic->a));
    // 40 pixels to the right of the mark, a click must leave the working wavelength as it was.
    QTest::mouseClick(w.oscillo, Qt::LeftButton, {}, ici + QPoint(40, 0)); // beside: nothing
    QVERIFY(S.getLambdaBeer() != 540);
    QTest::mouseClick(w.oscillo, Qt::LeftButton, {}, ici);
    QCOMPARE(S.getLambdaBeer(), 540);
    QCOMPARE(w.f.positionLambdaUD(), 540);
    QCOMPARE(w.f.findChild<QLineEdit*>(QStringLiteral("LambdaEdit"))->text(),
             QStringLiteral("540"));
    QCOMPARE(w.label("StatusPanel0")->text(),
             QStringLiteral("Longueur d'onde de travail : 540 nm (λmax)"));
    capture(&w.f, QStringLiteral("analyse_serie_fenetre"));
  }

  void santeDansLaBarreDEtat() {
    Fenetre w;
    QVERIFY(w.active);
    QLabel* sante = w.label("StatusSante");
    w.f.analyse()->rafraichitSante();
    // With no measure recorded, the health label stays hidden.
    QVERIFY(!sante->isVisible()); // nothing measured: nothing to say
    vilmaro::Tspectro& S = w.f.donnees().spectro();
    S.suivi.derniereMesure = vilmaro::TLectureSpectro::lsBeer;
    // With a Beer reading as the last measure, a raw count of 65535 at the Beer index must produce
    // the notice to redo the reference.
    S.rangee(vilmaro::TcodeSpectre::csBrut)[static_cast<std::size_t>(S.indiceBeer())] = 65535;
    w.f.analyse()->rafraichitSante();
    QVERIFY(sante->isVisible());
    QVERIFY2(sante->text().startsWith(QStringLiteral("Saturation : refaire la référence")),
             qPrintable(sante->text()));
    capture(w.f.statusBar(), QStringLiteral("analyse_sante"));
  }
};

QTEST_MAIN(TestAnalyse)
#include "tst_analyse.moc"
