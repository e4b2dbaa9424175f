// SPDX-License-Identifier: GPL-3.0-or-later
// A kinetics at two wavelengths in the real window against pylex-sim: the references in the
// calibration dialog, the working wavelength at 610 nm, the scan box's "Longueurs d'onde…"
// adding 450 nm, then a short run of the two-species reaction: two curves, one falling and
// one rising, each named by its wavelength in the plot's legend. The picture goes to the
// build's captures folder.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

#include "DansDialogue.h"
#include "SimulateurQt.h"
#include "acquisition/Acquisition.h"
#include "ui/DialogueEtalonnage.h"
#include "ui/LambdasCinetiqueDlg.h"
#include "ui/Oscillo.h"
#include "ui/ZVTmainForm.h"

using vilmaro::TControleAcq;

namespace {

QString dossierCaptures() {
  return QDir(QCoreApplication::applicationDirPath() + "/../captures").absolutePath();
}

} // namespace

class TestLambdas : public QObject {
  Q_OBJECT
private slots:
  void aKineticsReadsTwoWavelengthsAndNamesEachCurve() {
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
    TEtalonSpectroDlg* d = f.etalonDlg();
    bool fini = false;
    test::dansDialogue(
        d,
        [&] {
          const auto bouton = [d](const char* nom) {
            return d->findChild<QPushButton*>(QString::fromLatin1(nom));
          };
          const auto coche = [d](const char* nom) {
            return d->findChild<QCheckBox*>(QString::fromLatin1(nom))->isChecked();
          };
          sim.commande("noir");
          QTest::mouseClick(bouton("NoirBtn"), Qt::LeftButton);
          QTRY_VERIFY_WITH_TIMEOUT(coche("NoirCB") && bouton("BlancBtn")->isEnabled(), 10000);
          sim.commande("solvant");
          QTest::mouseClick(bouton("BlancBtn"), Qt::LeftButton);
          QTRY_VERIFY_WITH_TIMEOUT(coche("BlancCB") && bouton("VertBtn")->isEnabled(), 20000);
          sim.commande("vert");
          QTest::mouseClick(bouton("VertBtn"), Qt::LeftButton);
          QTRY_VERIFY_WITH_TIMEOUT(coche("VertCB") && bouton("CloseBtn")->isEnabled(), 10000);
          sim.commande("solvant");
          QTest::mouseClick(bouton("CloseBtn"), Qt::LeftButton);
        },
        fini, test::Marque::fini);
    f.EtalonBtnClick();
    QVERIFY(fini);
    vilmaro::Tspectro& s = f.donnees().spectro();
    s.setIndiceBeer(s.IndiceLambda(610));

    // Outside the kinetics the button is hidden; in it, shown.
    auto* bouton = f.findChild<QPushButton*>(QStringLiteral("LambdasCinetiqueBtn"));
    QVERIFY(bouton != nullptr);
    QVERIFY(!bouton->isVisibleTo(&f));
    f.donnees().ModeAcq = vilmaro::TModeAcq::AcqTempsAbs;
    f.acquisition().ChangeModeAcq();
    QVERIFY(bouton->isVisibleTo(&f));
    // The dialog: 450 nm in the first box, the second left empty.
    bool choisi = false;
    QTimer::singleShot(0, [&] {
      QDialog* dlg = nullptr;
      QVERIFY(QTest::qWaitFor(
          [&] {
            dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            return dlg != nullptr && dlg->objectName() == QStringLiteral("LambdasCinetiqueDlg");
          },
          5000));
      auto* deux = dlg->findChild<QSpinBox*>(QStringLiteral("Lambda2Spin"));
      auto* trois = dlg->findChild<QSpinBox*>(QStringLiteral("Lambda3Spin"));
      QVERIFY(deux != nullptr && trois != nullptr);
      QCOMPARE(trois->text(), QStringLiteral("aucune"));
      deux->setValue(450);
      choisi = true;
      dlg->accept();
    });
    QTest::mouseClick(bouton, Qt::LeftButton);
    QVERIFY(choisi);
    QCOMPARE(f.donnees().series().size(), std::size_t{2});
    QVERIFY(std::abs(f.acquisition().LambdaSerie(1) - 450) <= 1);

    sim.commande("reaction2 0.02 0.05");
    f.acquisition().DureeEditExit("20");
    f.acquisition().NbreEditExit("10");
    f.action(TControleAcq::EnregistreBtn)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(
        f.donnees().Nbre >= 8 && f.acquisition().etatAcq == vilmaro::TetatAcq::eaTerminee, 40000);
    const int n = f.donnees().Nbre;
    QVERIFY2(n >= 8, qPrintable(QString::number(n)));
    const auto& series = f.donnees().series();
    const auto valeur = [&](std::size_t k, int i) {
      return series[k].valeur(static_cast<std::size_t>(i));
    };
    // The blue dye fades at 610 nm while the product rises at 450 nm.
    QVERIFY2(valeur(0, n - 1) < valeur(0, 0) && valeur(1, n - 1) > valeur(1, 0),
             qPrintable(QStringLiteral("610 : %1 -> %2, 450 : %3 -> %4")
                            .arg(valeur(0, 0))
                            .arg(valeur(0, n - 1))
                            .arg(valeur(1, 0))
                            .arg(valeur(1, n - 1))));
    auto* oscillo = f.findChild<TOscillo*>(QStringLiteral("Oscillo"));
    oscillo->Refresh();
    oscillo->image();
    QCoreApplication::processEvents();
    const QString description = oscillo->accessibleDescription();
    QVERIFY2(description.contains(QStringLiteral("A (610 nm)")) &&
                 description.contains(QStringLiteral("A (450 nm)")),
             qPrintable(description));
    QDir().mkpath(dossierCaptures());
    QVERIFY(f.grab().save(dossierCaptures() + "/cinetique_lambdas.png"));
    f.donnees().Nbre = 0; // nothing to save on closing
    f.close();
  }
};

QTEST_MAIN(TestLambdas)
#include "tst_lambdas.moc"
