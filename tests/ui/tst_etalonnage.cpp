// SPDX-License-Identifier: GPL-3.0-or-later
// The reference dialogs against the interface simulator: the calibration dialog's
// buttons across a dark, blank and green sequence, the wavelength dialog's cursor
// readout, the Beer blank dialog, and closing while a reading is under way.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

#include "DansDialogue.h"
#include "SimulateurQt.h"
#include "acquisition/Acquisition.h"
#include "capteur/ModeleCapteur.h"
#include "ui/BlancBeerDlg.h"
#include "ui/DialogueEtalonnage.h"
#include "ui/LambdaDlg.h"
#include "ui/ZVTmainForm.h"
#include "ui/ZoneTrace.h"

namespace {

// Shorthand for the shared helper with the marker fixed to test::Marque::fini, which most cases
// here use; the keyboard case calls the helper directly because it passes one more argument.
void dansDialogue(QDialog* d, std::function<void()> actions, bool& fini) {
  test::dansDialogue(d, std::move(actions), fini, test::Marque::fini);
}

// The pointer over a widget, without a button.
void bouge(QWidget* w, QPoint p) {
  // Both the button that changed and the buttons held are Qt::NoButton, so the receiver sees a
  // plain hover; the global position is mapped from the widget's own point so the two coordinates
  // agree.
  QMouseEvent e(QEvent::MouseMove, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::NoButton,
                Qt::NoButton, Qt::NoModifier);
  // sendEvent delivers at once, without the event loop, so the widget has handled the move when
  // this returns.
  QCoreApplication::sendEvent(w, &e);
}

// Searches the widget's whole tree by object name and yields nullptr when no child of that type
// has the name, so a renamed control shows up as a null dereference in the test.
template <typename T> T* enfant(QWidget* w, const char* nom) {
  return w->findChild<T*>(QString::fromLatin1(nom));
}

} // namespace

// The slots share one simulator and one window, so they depend on running in the order declared:
// the cursor readout asserts that the dark, blank and green references left by the earlier
// calibration cases are all done.
class TestEtalonnage : public QObject {
  Q_OBJECT

  std::unique_ptr<SimulateurQt> sim_;
  // The window is reset before the simulator in cleanupTestCase, so it never outlives the
  // interface it talks to.
  std::unique_ptr<TZVTmainForm> f_;

private slots:
  void initTestCase() {
    // A skip in initTestCase skips every slot of the class, not just this one.
    if (!SimulateurQt::disponible()) QSKIP("pylex-sim is not built beside the tests");
    sim_ = std::make_unique<SimulateurQt>();
    QVERIFY(sim_->pret());
    TOptionsFenetre o;
    o.cheminReglages = sim_->reglages();
    o.dossierProgramme = QCoreApplication::applicationDirPath();
    o.serveurDDE = false;
    o.peripheriques = [] { return std::vector<std::string>{}; };
    f_ = std::make_unique<TZVTmainForm>(o);
    f_->show();
    // Detection is asynchronous; up to 10 s is allowed for the simulated interface to be found.
    QTRY_VERIFY_WITH_TIMEOUT(f_->detection().PylexPresent, 10000);
    QVERIFY(f_->acquisition().PylexPresent());
    // Settings without a mode: "Clavier".
    QCOMPARE(f_->donnees().ModeAcq, vilmaro::TModeAcq::AcqClavier);
  }

  void calibrationButtonsFollowTheReferences() {
    TEtalonSpectroDlg* d = f_->etalonDlg();
    vilmaro::Tspectro& s = f_->donnees().spectro();
    // The references are cleared by hand so the dialog opens in its "nothing done" state whatever
    // earlier runs left behind.
    s.zeroSpectro = 0; // no dark yet
    s.blancFait = false;
    s.indiceVert = 0;
    bool fini = false;
    dansDialogue(
        d,
        [&] {
          auto* noir = enfant<QPushButton>(d, "NoirBtn");
          auto* blanc = enfant<QPushButton>(d, "BlancBtn");
          auto* vert = enfant<QPushButton>(d, "VertBtn");
          auto* fermer = enfant<QPushButton>(d, "CloseBtn");
          auto* noirCB = enfant<QCheckBox>(d, "NoirCB");
          auto* blancCB = enfant<QCheckBox>(d, "BlancCB");
          auto* vertCB = enfant<QCheckBox>(d, "VertCB");
          // Nothing done: only the dark can be taken.
          QVERIFY(noir->isEnabled());
          QVERIFY(!blanc->isEnabled());
          QVERIFY(!vert->isEnabled());
          QVERIFY(!noirCB->isChecked());
          QCOMPARE(enfant<QSpinBox>(d, "filtreVertSE")->value(), 534);

          // The simulator is put in the matching state before each reading is started, so the
          // reading sees a dark, a solvent or a green filter.
          sim_->commande("noir");
          QTest::mouseClick(noir, Qt::LeftButton);
          // The dark reading is asynchronous: its box is ticked and the dark button re-enabled
          // only once it has finished.
          QTRY_VERIFY(noirCB->isChecked());
          QTRY_VERIFY(noir->isEnabled());
          QVERIFY(blanc->isEnabled());
          QVERIFY(!vert->isEnabled()); // the blank comes first
          QVERIFY(noirCB->font().bold());

          sim_->commande("solvant");
          QTest::mouseClick(blanc, Qt::LeftButton);
          // The automatic blank holds every button until its last reading.
          QVERIFY(!blanc->isEnabled());
          QVERIFY(!noir->isEnabled());
          QVERIFY(!fermer->isEnabled());
          QTRY_VERIFY_WITH_TIMEOUT(blancCB->isChecked() && vert->isEnabled(), 20000);
          QVERIFY(fermer->isEnabled());
          QVERIFY(s.blancFait);

          sim_->commande("vert");
          QTest::mouseClick(vert, Qt::LeftButton);
          QVERIFY(!vert->isEnabled());
          QTRY_VERIFY_WITH_TIMEOUT(vertCB->isChecked(), 10000);
          QVERIFY(s.getVertFait());
          // The green reading is drawn: a green curve on the black plot.
          const QImage image = d->imageTrace();
          int verts = 0;
          int noirs = 0;
          for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
              if (image.pixelColor(x, y) == QColor(0, 255, 0)) ++verts;
              if (image.pixelColor(x, y) == QColor(Qt::black)) ++noirs;
            }
          QVERIFY(verts > image.width() / 2);
          QVERIFY(noirs > image.width() * image.height() / 2);
          QTest::mouseClick(fermer, Qt::LeftButton);
        },
        fini);
    // fini is true only if the actions ran to their end while the dialog was open, so a check that
    // failed inside them is caught here.
    f_->EtalonBtnClick();
    QVERIFY(fini);
    QVERIFY(!d->isVisible());
    // Outside the spectrum modes the measurement is absorbance again.
    QCOMPARE(QString::fromStdString(s.nom), QStringLiteral("A"));
  }

  // The keyboard alone, in "Spectre": Return on the focused step, and after each
  // reference the focus is on the next one (Noir, Référence, Vert, Fermer). The
  // dialog closed, "Acquisition" is usable, and the space bar reads as it does.
  void keyboardCalibrationThenAcquisitionInSpectre() {
    using vilmaro::TControleAcq;
    vilmaro::Tspectro& s = f_->donnees().spectro();
    // The mode change is applied through ChangeModeAcq, and MajBoutons then refreshes the controls
    // so the acquisition action reflects the cleared references.
    f_->donnees().ModeAcq = vilmaro::TModeAcq::AcqSpectre;
    f_->acquisition().ChangeModeAcq();
    s.zeroSpectro = 0;
    s.blancFait = false;
    s.indiceVert = 0;
    f_->acquisition().MajBoutons();
    QAction* acquisition = f_->action(TControleAcq::EnregistreBtn);
    QVERIFY(!acquisition->isEnabled());
    TEtalonSpectroDlg* d = f_->etalonDlg();
    bool fini = false;
    test::dansDialogue(
        d,
        [&] {
          // Returns an empty name when nothing has focus, so the polling comparisons keep waiting
          // instead of dereferencing a null widget.
          const auto focus = [] {
            QWidget* w = QApplication::focusWidget();
            return w == nullptr ? QString() : w->objectName();
          };
          const auto entree = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); };
          QTRY_COMPARE(focus(), QStringLiteral("NoirBtn"));
          sim_->commande("noir");
          entree();
          QTRY_COMPARE_WITH_TIMEOUT(focus(), QStringLiteral("BlancBtn"), 10000);
          sim_->commande("solvant");
          entree();
          QTRY_COMPARE_WITH_TIMEOUT(focus(), QStringLiteral("VertBtn"), 20000);
          sim_->commande("vert");
          entree();
          // Waits both for the green reading and for its button to come back, so the focus has
          // moved on before it is compared with CloseBtn.
          QTRY_VERIFY_WITH_TIMEOUT(
              s.getVertFait() && enfant<QPushButton>(d, "VertBtn")->isEnabled(), 10000);
          QCOMPARE(focus(), QStringLiteral("CloseBtn"));
          entree();
          QTRY_VERIFY(!d->isVisible());
        },
        fini, test::Marque::fini, true);
    f_->EtalonBtnClick();
    QVERIFY(fini);
    const vilmaro::TControlesAcq& c = f_->acquisition().controles();
    QVERIFY(acquisition->isEnabled());
    QCOMPARE(c.etat(TControleAcq::EnregistreBtn).hint, std::string("Acquérir le spectre"));
    sim_->commande("solution bleu 0.01");
    // The key press goes to the active window; without this the space bar may not reach the main
    // form.
    QApplication::setActiveWindow(f_.get());
    QTest::keyClick(f_.get(), Qt::Key_Space);
    // The optional holds a value only once a single spectrum was started; it must also report
    // itself done.
    QTRY_VERIFY_WITH_TIMEOUT(f_->acquisition().finSpectreUnique().has_value() &&
                                 f_->acquisition().finSpectreUnique()->faite(),
                             5000);
    // Back to "Clavier", the mode initTestCase found, so the later slots start from it.
    f_->donnees().ModeAcq = vilmaro::TModeAcq::AcqClavier;
    f_->acquisition().ChangeModeAcq();
  }

  void cursorReadoutOnTheSampleSpectrum() {
    vilmaro::Tspectro& s = f_->donnees().spectro();
    QVERIFY(s.blancFait && s.getNoirFait() && s.getVertFait());
    // With the raw row zeroed there is nothing under the cursor, so the readout must stay empty.
    s.rangee(vilmaro::TcodeSpectre::csBrut).fill(0); // no sample spectrum yet
    TLambdaDlg* d = f_->lambdaDlg();
    bool fini = false;
    dansDialogue(
        d,
        [&] {
          auto* zone = enfant<TZoneTrace>(d, "PaintBox1");
          auto* spectre = enfant<QPushButton>(d, "spectreBtn");
          bouge(zone, QPoint(zone->width() / 2, zone->height() / 2));
          QTRY_COMPARE(d->texteCurseur(), QString());

          sim_->commande("solution bleu 0.01");
          QTest::mouseClick(spectre, Qt::LeftButton);
          // A nonzero value at index 250 shows that the sample spectrum has arrived.
          QTRY_VERIFY_WITH_TIMEOUT(s.rangee(vilmaro::TcodeSpectre::csBrut)[250] != 0, 10000);
          QTRY_VERIFY(enfant<QPushButton>(d, "CloseBtn")->isEnabled());
          // The zone spreads 500 indices over its width. With a width of 800, x = 480 and 480 /
          // 1.6 gives index 300, whose wavelength the readout must show rounded.
          const int x = zone->width() * 300 / 500;
          bouge(zone, QPoint(x, 20));
          const QRegularExpression forme(
              QStringLiteral("^Curseur : λ=(\\d+) nm ; A=(-?[0-9.]+(E-?\\d+)?)$"));
          QTRY_VERIFY(forme.match(d->texteCurseur()).hasMatch());
          const auto m = forme.match(d->texteCurseur());
          const int i = qRound(x / (zone->width() / 500.0));
          QCOMPARE(m.captured(1).toInt(),
                   qRound(s.getLambda(static_cast<vilmaro::indiceSpectre>(i))));

          // In transmittance: "T=62,3 %", in the user's number format.
          QTest::mouseClick(enfant<QRadioButton>(d, "AbsTransRG1"), Qt::LeftButton);
          // Moved by one pixel so that a new move event recomputes the text in transmittance.
          bouge(zone, QPoint(x + 1, 20));
          QTRY_VERIFY2(
              d->texteCurseur().contains(QRegularExpression(QStringLiteral("; T=\\d+[.,]\\d %$"))),
              qPrintable(d->texteCurseur()));
          QTest::mouseClick(enfant<QRadioButton>(d, "AbsTransRG0"), Qt::LeftButton);

          // A click at the left end sets the working wavelength to the up-down's
          // first one, 450 nm, and the field shows the wavelength measured.
          QTest::mouseClick(zone, Qt::LeftButton, {}, QPoint(1, 20));
          // A click at the left end must select the index of 450 nm, and the up-down and the Beer
          // wavelength must agree on it.
          QCOMPARE(s.indiceBeer(), s.IndiceLambda(450));
          QCOMPARE(d->positionUD(), s.getLambdaBeer());
          QCOMPARE(d->positionUD(), 450);
          QTest::mouseClick(enfant<QPushButton>(d, "CloseBtn"), Qt::LeftButton);
        },
        fini);
    f_->LambdaBtnClick();
    QVERIFY(fini);
    // The up-down keeps its limits.
    QCOMPARE(f_->positionLambdaUD(), std::clamp(s.getLambdaBeer(), 450, 700));
  }

  void beerBlankDialogRefreshesAfterItsReading() {
    vilmaro::Tspectro& s = f_->donnees().spectro();
    // The Beer wavelength is set before the dialog opens, so its reading is done there.
    s.setLambdaBeer(610);
    QVERIFY(!s.blancBeerFait);
    bool fini = false;
    // Queued on the event loop because the dialog only exists once ZeroBtnClick has run. The guard
    // below rejects it if a failed check returns early, so ZeroBtnClick can still return.
    QTimer::singleShot(0, f_.get(), [&] {
      TBlancBeerDlg* d = f_->blancBeerDlg(); // created by the first click
      QVERIFY(d != nullptr);
      struct Ferme {
        QDialog* d;
        ~Ferme() {
          if (d->isVisible()) d->reject();
        }
      } ferme{d};
      QTRY_VERIFY(d->isVisible());
      sim_->commande("solvant");
      auto* blanc = enfant<QPushButton>(d, "BlancBtn");
      QTest::mouseClick(blanc, Qt::LeftButton);
      // The button is disabled for the length of the reading and enabled again at its end, within
      // 15 s.
      QVERIFY(!blanc->isEnabled());
      QTRY_VERIFY_WITH_TIMEOUT(blanc->isEnabled(), 15000);
      QVERIFY(s.blancBeerFait);
      QTest::mouseClick(enfant<QPushButton>(d, "CloseBtn"), Qt::LeftButton);
      // Set only after every check has passed, so an early return leaves it false for the outer
      // check.
      fini = true;
    });
    f_->ZeroBtnClick();
    QVERIFY(fini);
    QVERIFY(f_->blancBeerDlg()->logique().sortieBeer);
  }

  void closingDuringAReadingWaitsBoundedThenAbandons() {
    TEtalonSpectroDlg* d = f_->etalonDlg();
    bool fini = false;
    dansDialogue(
        d,
        [&] {
          // The interface stops answering in the middle of the dark.
          sim_->commande("debrancher");
          // With the interface disconnected, the dark reading starts but never completes, which
          // leaves the link reading.
          QTest::mouseClick(enfant<QPushButton>(d, "NoirBtn"), Qt::LeftButton);
          QVERIFY(f_->liaison().lectureEnCours());
          // Closing must give up the pending reading within 8 s and leave the link idle.
          QElapsedTimer t;
          t.start();
          d->close(); // the close box
          QVERIFY(!d->isVisible());
          QVERIFY(t.elapsed() < 8000);
          QVERIFY(!f_->liaison().lectureEnCours());
          // The interface is reconnected so the slots that follow find it answering.
          sim_->commande("brancher");
        },
        fini);
    f_->EtalonBtnClick();
    QVERIFY(fini);
  }

  void cleanupTestCase() {
    // Guarded because a skipped initTestCase leaves f_ null.
    if (f_) f_->close();
    f_.reset();
    sim_.reset();
  }
};

// QTEST_MAIN creates the application object that the widgets of every slot need.
QTEST_MAIN(TestEtalonnage)
#include "tst_etalonnage.moc"
