// SPDX-License-Identifier: GPL-3.0-or-later
// The emission mode in the real window against pylex-sim: chosen in the options, the dark
// alone in the calibration dialog, then the source's light read live at each tick, drawn
// under "I" in % from 0 to 100 with the colour bar, its λmax on the plot, and too much
// light in the health strip. Pictures go to the build's captures folder.
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "DansDialogue.h"
#include "SimulateurQt.h"
#include "affichage/Graphe.h"
#include "affichage/Surimpression.h"
#include "modele/ProfilMode.h"
#include "ui/DialogueEtalonnage.h"
#include "ui/FenetreOptions.h"
#include "ui/Oscillo.h"
#include "ui/ZVTmainForm.h"

using vilmaro::TModeAcq;

namespace {

QString dossierCaptures() {
  return QDir(QCoreApplication::applicationDirPath() + "/../captures").absolutePath();
}

void capture(QWidget* w, const QString& nom) {
  QDir().mkpath(dossierCaptures());
  QVERIFY(w->grab().save(dossierCaptures() + "/" + nom + ".png"));
}

} // namespace

class TestEmission : public QObject {
  Q_OBJECT

private slots:
  void aSourcesLightIsReadLiveFromTheDarkAlone() {
    if (!SimulateurQt::disponible()) QSKIP("pylex-sim is not built beside the tests");
    SimulateurQt sim;
    QVERIFY(sim.pret());
    TOptionsFenetre o;
    o.cheminReglages = sim.reglages();
    o.dossierProgramme = QCoreApplication::applicationDirPath();
    o.serveurDDE = false;
    o.peripheriques = [] { return std::vector<std::string>{}; };
    TZVTmainForm f(o);
    f.resize(1100, 750);
    f.show();
    QTRY_VERIFY_WITH_TIMEOUT(f.detection().PylexPresent, 10000);

    // The options offer the mode from the table of modes, as its last choice.
    TFenetreOptions* options = f.optionsDlg();
    bool choisi = false;
    test::dansDialogue(
        options,
        [options] {
          const int n = static_cast<int>(vilmaro::profilsModes().size());
          auto* emission = options->findChild<QRadioButton*>(QStringLiteral("ModeRG%1").arg(n - 1));
          QVERIFY(emission != nullptr);
          QCOMPARE(emission->text().remove('&'), QStringLiteral("Émission"));
          QTest::mouseClick(emission, Qt::LeftButton, {}, QPoint(8, emission->height() / 2));
          QTest::mouseClick(options->findChild<QPushButton*>(QStringLiteral("OKBtn")),
                            Qt::LeftButton);
        },
        choisi, test::Marque::affiche);
    QTest::mouseClick(f.findChild<QLabel*>(QStringLiteral("ModeLabel")), Qt::LeftButton);
    QVERIFY(choisi);
    QCOMPARE(f.donnees().ModeAcq, TModeAcq::AcqEmission);

    // The calibration dialog: the dark, then closed without a blank or a green filter.
    TEtalonSpectroDlg* d = f.etalonDlg();
    bool fini = false;
    test::dansDialogue(
        d,
        [&] {
          const auto bouton = [d](const char* nom) {
            return d->findChild<QPushButton*>(QString::fromLatin1(nom));
          };
          sim.commande("noir");
          QTest::mouseClick(bouton("NoirBtn"), Qt::LeftButton);
          QTRY_VERIFY_WITH_TIMEOUT(
              f.donnees().spectro().getNoirFait() && bouton("CloseBtn")->isEnabled(), 10000);
          sim.commande("solvant");
          QTest::mouseClick(bouton("CloseBtn"), Qt::LeftButton);
        },
        fini, test::Marque::fini);
    f.EtalonBtnClick();
    QVERIFY(fini);
    QVERIFY(!f.donnees().spectro().blancFait);

    // Live: the ticks read the lamp, the exposure brings its peak into 60..90 %.
    const vilmaro::Tspectro& s = f.donnees().spectro();
    QTRY_VERIFY_WITH_TIMEOUT(s.suivi.spectreLu, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(s.picEmission() >= 60 && s.picEmission() <= 90, 20000);
    const vilmaro::TgrapheZVT& g = f.graphe();
    QCOMPARE(QString::fromStdString(g.ordonnee().nom), QStringLiteral("I"));
    QCOMPARE(QString::fromStdString(g.ordonnee().nomUnite()), QStringLiteral("%"));
    QCOMPARE(g.ordonnee().Mini(), 0.0);
    QCOMPARE(g.ordonnee().Maxi(), 100.0);
    QCOMPARE(QString::fromStdString(g.echelleY().NomAxe(g.ordonnee())), QStringLiteral("I/%"));
    QVERIFY(f.acquisition().controles().estVisible(vilmaro::TControleAcq::CouleursPB));
    // λmax of the lamp's bell, at 600 nm in the simulator's cell (600 − 410) / 0.8, as the
    // program's scale labels that cell.
    const auto pic = f.acquisition().PicDernierSpectre();
    QVERIFY2(pic.erreur.empty(), pic.erreur.c_str());
    const double attendu = (s.getLambda(237) + s.getLambda(238)) / 2;
    QVERIFY2(std::abs(pic.lambdaMax - attendu) < 3,
             qPrintable(QStringLiteral("%1 au lieu de %2").arg(pic.lambdaMax).arg(attendu)));
    QVERIFY2(std::abs(pic.aMax - s.picEmission()) < 1, qPrintable(QString::number(pic.aMax)));
    QTest::qWait(300);
    capture(&f, QStringLiteral("emission_lampe"));

    // A source far too bright even at the shortest exposure: the health strip says so.
    sim.commande("lampe 200");
    auto* sante = f.findChild<QLabel*>(QStringLiteral("StatusSante"));
    QVERIFY(sante != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(
        sante->isVisible() && sante->text().contains(QStringLiteral("éloigner la source")), 30000);
    capture(&f, QStringLiteral("emission_saturation"));
    f.close();
  }
};

QTEST_MAIN(TestEmission)
#include "tst_emission.moc"
