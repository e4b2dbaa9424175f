// SPDX-License-Identifier: GPL-3.0-or-later
// A lamp's lines in the window against the simulator's lamps: "Raies…" labels them on the
// plot and lists them (copied to the clipboard), and the calibration dialog's "Lampe à
// mercure" puts right a green filter 5 nm off and says which scale is in use. Screenshots
// go to the build's captures folder (run with QT_SCALE_FACTOR=2 for the 2x ones).
#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <cmath>
#include <memory>

#include "DansDialogue.h"
#include "SimulateurQt.h"
#include "acquisition/Acquisition.h"
#include "capteur/ModeleCapteur.h"
#include "session/Session.h"
#include "ui/DialogueEtalonnage.h"
#include "ui/Oscillo.h"
#include "ui/RaiesFenetre.h"
#include "ui/ZVTmainForm.h"

namespace {

// Saves a grab of the widget under the captures folder next to the build's binaries. The file name
// gets a scale suffix, so 1x and 2x runs keep separate files: QT_SCALE_FACTOR=2 gives "_x2" and an
// unset variable gives "_x1".
void capture(QWidget* w, const QString& nom) {
  const QString dossier =
      QDir(QCoreApplication::applicationDirPath() + "/../captures").absolutePath();
  QDir().mkpath(dossier);
  const QString echelle = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                              ? QStringLiteral("_x") + qEnvironmentVariable("QT_SCALE_FACTOR")
                              : QStringLiteral("_x1");
  // Pending events are handled first so that queued repaints are in the grab.
  QCoreApplication::processEvents();
  w->grab().save(dossier + "/" + nom + echelle + ".png");
}

// Finds a descendant by object name and returns null when none matches; the callers dereference
// the result directly.
template <typename T> T* enfant(QWidget* w, const char* nom) {
  return w->findChild<T*>(QString::fromLatin1(nom));
}

} // namespace

// All slots share one simulator and one main window, both made in initTestCase, so the dark and
// solvent references and emission mode carry over to every test.
class TestRaies : public QObject {
  Q_OBJECT

  std::unique_ptr<SimulateurQt> sim_;
  std::unique_ptr<TZVTmainForm> f_;

  // Has the session read one reference kind, with a launcher that starts that spectrum reading on
  // the link; the result reports whether the reading completed.
  bool reference(vilmaro::TLectureSpectro lecture) {
    return f_->session()
        .LitReferences(
            [&](vilmaro::FnFinLecture fin) { f_->liaison().LanceSpectre(lecture, std::move(fin)); })
        .faite();
  }
  // The light read now, as the live reading would.
  bool litSpectre() {
    return f_->session().LitMaintenant(vilmaro::TLectureSpectro::lsSpectre).faite();
  }

private slots:
  // The whole case is skipped when the simulator is absent. The window takes its settings from the
  // simulator, runs no DDE server and is given an empty device list.
  void initTestCase() {
    if (!SimulateurQt::disponible()) QSKIP("pylex-sim is not built beside the tests");
    sim_ = std::make_unique<SimulateurQt>();
    QVERIFY(sim_->pret());
    TOptionsFenetre o;
    o.cheminReglages = sim_->reglages();
    o.dossierProgramme = QCoreApplication::applicationDirPath();
    o.serveurDDE = false;
    o.peripheriques = [] { return std::vector<std::string>{}; };
    f_ = std::make_unique<TZVTmainForm>(o);
    f_->resize(1000, 720);
    f_->show();
    // Detection is asynchronous, hence the retry for up to 10 s.
    QTRY_VERIFY_WITH_TIMEOUT(f_->detection().PylexPresent, 10000);
    sim_->commande("noir");
    // The dark reference is read before the solvent one, and the blank must be recorded before
    // emission mode is set.
    QVERIFY(reference(vilmaro::TLectureSpectro::lsNoir));
    sim_->commande("solvant");
    QVERIFY(reference(vilmaro::TLectureSpectro::lsBlanc));
    QVERIFY(f_->donnees().spectro().blancFait);
    // Assigning ModeAcq alone only sets the field; ChangeModeAcq applies it to the acquisition.
    f_->donnees().ModeAcq = vilmaro::TModeAcq::AcqEmission;
    f_->acquisition().ChangeModeAcq();
  }

  // For each lamp, the spectrum is read and the lines dialog opened, which turns the analysis line
  // display on. The element label must end in the lamp's symbol, and the grid must list at least
  // four lines.
  void lesRaiesSontNommeesSurLeTraceEtDansLeTableau() {
    sim_->commande("vert");
    QVERIFY(reference(vilmaro::TLectureSpectro::lsVert));
    TRaiesFenetre* raies = f_->raies();
    QVERIFY(raies != nullptr);
    for (const char* lampe : {"neon", "mercure"}) {
      sim_->commande(QByteArray("source ") + lampe);
      QVERIFY(litSpectre());
      raies->action()->trigger();
      QDialog* d = raies->dialogue();
      QVERIFY(d != nullptr && d->isVisible());
      QVERIFY(f_->session().affichageAnalyse().raies());
      raies->remplit();
      auto* grille = enfant<QTableWidget>(d, "GrilleRaies");
      const QString element = enfant<QLabel>(d, "ElementRaies")->text();
      QVERIFY2(element.endsWith(QLatin1String(lampe[0] == 'n' ? "Ne" : "Hg")), qPrintable(element));
      QVERIFY(grille->rowCount() >= 4);
      // The plot carries the labels (dark grey texts at its top).
      auto* oscillo = f_->findChild<TOscillo*>(QStringLiteral("Oscillo"));
      oscillo->Refresh();
      const QImage image = oscillo->image();
      // Counts pixels in the top third within 30 of 0x50 on every channel. For example (0x60,
      // 0x48, 0x50) counts, with differences of 16, 8 and 0. More than 300 of them means label
      // text was drawn.
      int gris = 0;
      for (int y = 0; y < image.height() / 3; ++y)
        for (int x = 0; x < image.width(); ++x) {
          const QColor p = image.pixelColor(x, y);
          gris += std::abs(p.red() - 0x50) < 30 && std::abs(p.green() - 0x50) < 30 &&
                  std::abs(p.blue() - 0x50) < 30;
        }
      QVERIFY2(gris > 300, qPrintable(QString::number(gris)));
      capture(f_.get(), QStringLiteral("raies_%1").arg(QLatin1String(lampe)));
      capture(d, QStringLiteral("raies_%1_tableau").arg(QLatin1String(lampe)));
      enfant<QPushButton>(d, "CopierRaies")->click();
      const QString copie = QGuiApplication::clipboard()->text();
      // Either decimal separator is accepted for the copied wavelength.
      QVERIFY2(copie.contains(lampe[0] == 'n' ? QStringLiteral("\tNe\t640,22")
                                              : QStringLiteral("\tHg\t546,07")) ||
                   copie.contains(lampe[0] == 'n' ? QStringLiteral("\tNe\t640.22")
                                                  : QStringLiteral("\tHg\t546.07")),
               qPrintable(copie));
      // Closing the dialog must turn the line display back off.
      d->reject();
      QVERIFY(!f_->session().affichageAnalyse().raies());
    }
  }

  // The reference is read through a green filter shifted 5 nm, so the lamp scale is off at first.
  // The checks inside the calibration dialog run in the lambda given to test::dansDialogue, while
  // EtalonBtnClick opens that dialog. The fini flag must be set by the time EtalonBtnClick
  // returns.
  void laLampeCorrigeUnFiltreVertDecale() {
    sim_->commande("source lampe");
    sim_->commande("vert 5");
    QVERIFY(reference(vilmaro::TLectureSpectro::lsVert));
    vilmaro::Tspectro& s = f_->donnees().spectro();
    QVERIFY(!s.echelleLampe());
    sim_->commande("source mercure");
    TEtalonSpectroDlg* d = f_->etalonDlg();
    bool fini = false;
    test::dansDialogue(
        d,
        [&] {
          auto* echelle = enfant<QLabel>(d, "EchelleLabel");
          QVERIFY2(echelle->text().contains(QStringLiteral("filtre vert")),
                   qPrintable(echelle->text()));
          enfant<QPushButton>(d, "LampeBtn")->click();
          auto* resultat = enfant<QLabel>(d, "LampeLabel");
          // The lamp result appears after the reading finishes, so it is polled.
          QTRY_VERIFY(resultat->text().contains(QStringLiteral("Raies du mercure")));
          QVERIFY2(echelle->text().contains(QStringLiteral("mercure")),
                   qPrintable(echelle->text()));
          capture(d, QStringLiteral("raies_etalonnage_lampe"));
          enfant<QPushButton>(d, "CloseBtn")->click();
        },
        fini, test::Marque::fini);
    f_->EtalonBtnClick();
    QVERIFY(fini);
    QVERIFY(s.echelleLampe());
    // The green line now reads where it belongs.
    QVERIFY(litSpectre());
    f_->raies()->action()->trigger();
    f_->raies()->remplit();
    capture(f_.get(), QStringLiteral("raies_mercure_apres_lampe"));
    const auto t = f_->raies()->dialogue()->findChild<QTableWidget*>(QStringLiteral("GrilleRaies"));
    bool vert = false;
    for (int r = 0; r < t->rowCount(); ++r)
      vert = vert || std::abs(t->item(r, 0)->text().replace(',', '.').toDouble() - 546.07) < 0.5;
    QVERIFY(vert);
    f_->raies()->dialogue()->reject();
  }

  // The window is destroyed before the simulator it is linked to.
  void cleanupTestCase() {
    f_.reset();
    sim_.reset();
  }
};

QTEST_MAIN(TestRaies)
#include "tst_raies.moc"
