// SPDX-License-Identifier: GPL-3.0-or-later
// The main window through its real controls, without an interface: what each mode
// shows, the options and keyboard-quantity dialogs, hints in the caption, the
// settings saved at closing and read at the next start.
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <functional>

#include "DansDialogue.h"
#include "SansInterface.h"
#include "SimulateurQt.h"
#include "liaison/DetectionPylex.h"
#include "systeme/FichierIni.h"
#include "ui/DialogueEtalonnage.h"
#include "ui/FenetreAide.h"
#include "ui/FenetreClavier.h"
#include "ui/FenetreOptions.h"
#include "ui/GrilleClavier.h"
#include "ui/PanneauAbsent.h"
#include "ui/ZVTmainForm.h"

using vilmaro::TControleAcq;
using vilmaro::TetatAcq;
using vilmaro::TModeAcq;

namespace {

// Forwards to the shared helper with test::Marque::affiche, so the actions run once the dialog is
// shown. The calibration test below calls test::dansDialogue directly with test::Marque::fini
// instead.
void dansDialogue(QDialog* d, std::function<void()> actions, bool& vu) {
  test::dansDialogue(d, std::move(actions), vu, test::Marque::affiche);
}

using test::sansInterface;

// The window after its first activation: no interface answers.
struct Fenetre {
  // Builds the window through sansInterface, with an empty settings path by default. It then shows
  // the window and waits up to 5000 ms for cycle().premiereFois to turn false. `active` only
  // records whether that happened; most tests go on without checking it.
  explicit Fenetre(const QString& reglages = {}) : f(sansInterface(reglages)) {
    f.show();
    active = QTest::qWaitFor([this] { return !f.cycle().premiereFois; }, 5000);
  }
  TZVTmainForm f;
  bool active = false;
  // Reads the control table's own visibility flag rather than a widget's isVisible. The same call
  // therefore serves toolbar actions and group boxes alike, as TControleAcq names them.
  bool visible(TControleAcq c) { return f.acquisition().controles().estVisible(c); }
  // The data's mode is set first because ChangeModeAcq takes no argument and works from the mode
  // held in donnees().
  void mode(TModeAcq m) {
    f.donnees().ModeAcq = m;
    f.acquisition().ChangeModeAcq();
  }
};

// Answers every message box as it shows, with the button whose text is `bouton`,
// and keeps the texts it saw.
class Repondeur {
public:
  // A 20 ms timer polls the active modal widget for as long as the object lives, so every message
  // box shown meanwhile is logged and answered. The match on `bouton` is exact, mnemonic included,
  // e.g. "&Oui" rather than "Oui".
  explicit Repondeur(QString bouton) : bouton_(std::move(bouton)) {
    veille_.setInterval(20);
    QObject::connect(&veille_, &QTimer::timeout, [this] {
      auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (boite == nullptr) return;
      // The text is kept before answering, so an empty `textes` means no box appeared at all.
      textes << boite->text();
      for (QAbstractButton* b : boite->buttons())
        if (b->text() == bouton_) {
          b->click();
          return;
        }
      // No button carries the wanted text: the box is refused rather than left open, so the test
      // never hangs on a modal.
      boite->reject();
    });
    veille_.start();
  }
  QStringList textes;

private:
  QString bouton_;
  QTimer veille_;
};

// A click where the pointer is, on whatever the toolbar shows there now; the name of
// what it landed on.
QString clicA(QToolBar* barre, QPoint ou) {
  // The 30 ms pause lets the toolbar lay out again after the previous click has swapped a button
  // for its placeholder.
  QTest::qWait(30); // the layout follows the buttons shown, as it would between two clicks
  // Whatever is under the point now, button or empty placeholder, is what receives the click.
  QWidget* w = barre->childAt(ou);
  if (w == nullptr) return {};
  // The point is mapped from toolbar coordinates into the child's own coordinates before clicking.
  QTest::mouseClick(w, Qt::LeftButton, {}, w->mapFrom(barre, ou));
  // A button is named by its action.
  if (auto* b = qobject_cast<QToolButton*>(w); b != nullptr && b->defaultAction() != nullptr)
    return b->defaultAction()->objectName();
  // For a non-button, e.g. a placeholder, its object name such as "EnregistreBtnPlace" is
  // returned.
  return w->objectName();
}

// Saves a PNG only when VILMARO_CAPTURES names a folder, creating it first. Without the variable
// nothing is written, so no check depends on it.
void capture(QWidget* w, const QString& nom) {
  const QByteArray dossier = qgetenv("VILMARO_CAPTURES");
  if (dossier.isEmpty()) return;
  QDir().mkpath(QString::fromUtf8(dossier));
  w->grab().save(QString::fromUtf8(dossier) + "/" + nom + ".png");
}

} // namespace

// Every slot builds its own window, so no state passes from one test to the next.
class TestMainForm : public QObject {
  Q_OBJECT
private slots:
  // Checked right after show(), without waiting for the first activation.
  void captionAndMinimumSize() {
    TZVTmainForm fenetre(sansInterface());
    fenetre.show();
    QCOMPARE(fenetre.windowTitle(), QStringLiteral("Spectrophotométrie par Pylex"));
    QCOMPARE(fenetre.minimumSize(), QSize(550, 380));
  }

  // The short tooltip and the long status tip differ. A QStatusTipEvent, as sent when hovering,
  // puts the long text into the caption.
  void hintsGoToTheCaption() {
    Fenetre w;
    QAction* stop = w.f.action(TControleAcq::StopBtn);
    QCOMPARE(stop->toolTip(), QStringLiteral("Stop"));
    QStatusTipEvent survol(stop->statusTip());
    QCoreApplication::sendEvent(&w.f, &survol);
    QCOMPARE(w.f.windowTitle(), QStringLiteral("Arrêt de l'acquisition"));
    // ZeroBtn is looked up as a tool button by object name, while Stop is reached through its
    // action.
    auto* zero = w.f.findChild<QToolButton*>(QStringLiteral("ZeroBtn"));
    QCOMPARE(zero->toolTip(), QStringLiteral("Blanc"));
    QStatusTipEvent zeroSurvol(zero->statusTip());
    QCoreApplication::sendEvent(&w.f, &zeroSurvol);
    QCOMPARE(w.f.windowTitle(), QStringLiteral("Zéro d'absorbance"));
    // An empty tip, as sent when the pointer leaves a control, brings back the resting caption,
    // which differs from the title checked just after show().
    QStatusTipEvent rien{QString()};
    QCoreApplication::sendEvent(&w.f, &rien);
    QCOMPARE(w.f.windowTitle(), QStringLiteral("Acquisition par Pylex pour Curvalis"));
  }

  // Without an interface the red panel shows its "not connected" message, and the save buttons
  // stay hidden.
  void noInterfaceShowsTheRedPanel() {
    Fenetre w;
    TPanneauAbsent* absent = w.f.panneauAbsent();
    QVERIFY(absent->isVisible());
    QVERIFY(absent->etiquette().startsWith(QStringLiteral("Pylex ZVT II non connectée sur ")));
    QVERIFY(!w.visible(TControleAcq::EnregistreBtn));
    QVERIFY(!w.visible(TControleAcq::SauverBtn));
    QVERIFY(!w.f.acquisition().PylexPresent());
  }

  void controlsPerModeAndState() {
    Fenetre w;
    // Keyboard entry mode with no points yet.
    w.mode(TModeAcq::AcqClavier);
    QVERIFY(w.visible(TControleAcq::ClavierGB));
    QVERIFY(!w.visible(TControleAcq::BalayageGB));
    QVERIFY(w.visible(TControleAcq::LambdaEdit));
    QVERIFY(w.visible(TControleAcq::ZeroBtn));
    QVERIFY(!w.visible(TControleAcq::EnregistreBtn)); // "Calcul" only with 4 points
    QVERIFY(!w.visible(TControleAcq::ResetBtn));
    QVERIFY(!w.visible(TControleAcq::CouleursPB));
    QCOMPARE(w.f.action(TControleAcq::EnregistreBtn)->text(), QStringLiteral("Calcul"));
    auto* clavier = w.f.findChild<QGroupBox*>(QStringLiteral("ClavierGB"));
    QCOMPARE(clavier->title(), QStringLiteral("Clavier (c)"));
    // The keyboard grid has two columns in this mode; the second cell of the first row holds the
    // unit. AcqClavierSpectre below has one column.
    QCOMPARE(w.f.grilleClavier()->columnCount(), 2);
    QCOMPARE(QString::fromStdString(w.f.grilleClavier()->cellule(0, 1)), QStringLiteral("mol/L"));
    auto* mode = w.f.findChild<QLabel*>(QStringLiteral("ModeLabel"));
    QCOMPARE(mode->text(), QStringLiteral("Absorbance=f(c)"));

    // Kinetic absorbance: the sweep box, auto-time, marker and progress bar show, and the keyboard
    // box hides.
    w.mode(TModeAcq::AcqTempsAbs);
    QVERIFY(w.visible(TControleAcq::BalayageGB));
    QVERIFY(w.visible(TControleAcq::TempsAutoCB));
    QVERIFY(w.visible(TControleAcq::RepereBtn));
    QVERIFY(w.visible(TControleAcq::ProgressBar));
    QVERIFY(!w.visible(TControleAcq::ClavierGB));
    QVERIFY(w.visible(TControleAcq::EnregistreBtn));
    QVERIFY(!w.visible(TControleAcq::StopBtn));
    QVERIFY(!w.visible(TControleAcq::SauverBtn));
    QCOMPARE(w.f.action(TControleAcq::EnregistreBtn)->text(), QStringLiteral("Acquisition"));
    auto* deltat = w.f.findChild<QLineEdit*>(QStringLiteral("DeltatEdit"));
    // The time step edit starts at "3".
    QCOMPARE(deltat->text(), QStringLiteral("3"));
    // A run under way: "Stop" instead of "Acquisition".
    QTest::keyClick(&w.f, Qt::Key_Space);
    // After Space is sent to the window, the run shows as started even without an interface.
    QVERIFY(w.visible(TControleAcq::StopBtn));
    QVERIFY(!w.visible(TControleAcq::EnregistreBtn));
    // Triggering Stop ends the run, so its button hides again.
    w.f.action(TControleAcq::StopBtn)->trigger();
    QVERIFY(!w.visible(TControleAcq::StopBtn));

    // Spectrum mode: the acquisition action shows but stays disabled. Its status tip gives the
    // reason.
    w.mode(TModeAcq::AcqSpectre);
    QAction* acquisition = w.f.action(TControleAcq::EnregistreBtn);
    QVERIFY(acquisition->isVisible());
    QVERIFY(!acquisition->isEnabled()); // no interface, no calibration
    QCOMPARE(acquisition->statusTip(), QStringLiteral("Impossible : étalonnage non effectué"));
    QVERIFY(!w.visible(TControleAcq::SauverBtn)); // no spectrum read in this mode
    QVERIFY(w.visible(TControleAcq::CouleursPB));
    QVERIFY(!w.visible(TControleAcq::LambdaEdit));
    QVERIFY(!w.visible(TControleAcq::BalayageGB));

    // Keyboard versus spectrum: with no points there is still no "Calcul", and the grid keeps one
    // column.
    w.mode(TModeAcq::AcqClavierSpectre);
    QVERIFY(!w.visible(TControleAcq::EnregistreBtn));
    QVERIFY(w.visible(TControleAcq::ClavierGB));
    QCOMPARE(w.f.grilleClavier()->columnCount(), 1);

    // Kinetic spectrum shares the sweep box but drops auto-time and the marker.
    w.mode(TModeAcq::AcqTempsSpectre);
    QVERIFY(w.visible(TControleAcq::BalayageGB));
    QVERIFY(!w.visible(TControleAcq::TempsAutoCB));
    QVERIFY(!w.visible(TControleAcq::RepereBtn));
  }

  // The dialog actions are registered before the click that opens the modal dialog, and they run
  // inside its loop. The checks after the click see what OK applied.
  void optionsDialogChangesTheMode() {
    Fenetre w;
    w.mode(TModeAcq::AcqSpectre);
    TFenetreOptions* d = w.f.optionsDlg();
    bool vu = false;
    dansDialogue(
        d,
        [d] {
          auto* beer = d->findChild<QCheckBox*>(QStringLiteral("BeerCB"));
          QVERIFY(!beer->isVisible()); // shown only for "Clavier"
          auto* cinetique = d->findChild<QRadioButton*>(QStringLiteral("ModeRG1"));
          // The click lands near the left edge at half height, where a radio button draws its
          // indicator.
          QTest::mouseClick(cinetique, Qt::LeftButton, {}, QPoint(8, cinetique->height() / 2));
          auto* grille = d->findChild<QCheckBox*>(QStringLiteral("GrilleCB"));
          // Checking the grid box is what later sets graphe().quadrillage.
          grille->setChecked(true);
          QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("OKBtn")), Qt::LeftButton);
        },
        vu);
    // A click on the mode panel opens the options.
    auto* mode = w.f.findChild<QLabel*>(QStringLiteral("ModeLabel"));
    QTest::mouseClick(mode, Qt::LeftButton);
    QVERIFY(vu);
    // ModeRG1 gives AcqTempsAbs, and the mode panel then reads "Cinétique".
    QCOMPARE(w.f.donnees().ModeAcq, TModeAcq::AcqTempsAbs);
    QVERIFY(w.f.graphe().quadrillage);
    QCOMPARE(mode->text(), QStringLiteral("Cinétique"));
    QVERIFY(w.visible(TControleAcq::BalayageGB));

    // "&Abandon" changes nothing.
    bool vu2 = false;
    // The same dialog object is reused: a second opening starts from the state the window now
    // holds.
    dansDialogue(
        d,
        [d] {
          auto* spectre = d->findChild<QRadioButton*>(QStringLiteral("ModeRG3"));
          QTest::mouseClick(spectre, Qt::LeftButton, {}, QPoint(8, spectre->height() / 2));
          QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("CancelBtn")),
                            Qt::LeftButton);
        },
        vu2);
    QTest::mouseClick(mode, Qt::LeftButton);
    QVERIFY(vu2);
    // The mode is still the one set by the first OK, not the spectrum radio clicked before
    // cancelling.
    QCOMPARE(w.f.donnees().ModeAcq, TModeAcq::AcqTempsAbs);
  }

  // Unreadable limits fall back to defaults. An empty minimum gives 0.0 and "abc" as the maximum
  // gives 0.1, while the new symbol "C" is kept.
  void keyboardQuantityDefaultsOnBadText() {
    Fenetre w;
    w.mode(TModeAcq::AcqClavier);
    TFenetreClavier* d = w.f.clavierDlg();
    bool vu = false;
    dansDialogue(
        d,
        [d] {
          QCOMPARE(d->SymboleEdit->text(), QStringLiteral("c"));
          QCOMPARE(d->UniteEdit->text(), QStringLiteral("mol/L"));
          // The symbol edit accepts at most 8 characters.
          QCOMPARE(d->SymboleEdit->maxLength(), 8);
          d->SymboleEdit->setText(QStringLiteral("C"));
          d->MiniEdit->setText(QString());
          d->MaxiEdit->setText(QStringLiteral("abc"));
          QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("OKBtn")), Qt::LeftButton);
        },
        vu);
    // A click on the keyboard box, outside its grid.
    auto* clavier = w.f.findChild<QGroupBox*>(QStringLiteral("ClavierGB"));
    // The point (4, 4) is the group box's top-left corner, outside the grid, so the click reaches
    // the box itself.
    QTest::mouseClick(clavier, Qt::LeftButton, {}, QPoint(4, 4));
    QVERIFY(vu);
    // The quantity is read from the data after the dialog has closed, not from the dialog.
    const auto& c = w.f.donnees().entreeClavier();
    QCOMPARE(c.Maxi(), 0.1);
    QCOMPARE(c.Mini(), 0.0);
    QCOMPARE(QString::fromStdString(c.nom), QStringLiteral("C"));
  }

  // The edit's text grows one key at a time, "65", "650", then "6500". Only the middle value moves
  // the up-down.
  void typedWavelengthMovesTheUpDown() {
    Fenetre w;
    w.mode(TModeAcq::AcqClavier);
    auto* edit = w.f.findChild<QLineEdit*>(QStringLiteral("LambdaEdit"));
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("65"));
    // With "65" the up-down still sits on the Beer wavelength, so the partial number was not
    // applied.
    QCOMPARE(w.f.positionLambdaUD(), w.f.donnees().spectro().getLambdaBeer());
    QTest::keyClicks(edit, QStringLiteral("0"));
    QCOMPARE(w.f.positionLambdaUD(), 650);
    // The green reference of a new window: the working wavelength follows.
    QCOMPARE(int(w.f.donnees().spectro().indiceBeer()),
             int(w.f.donnees().spectro().IndiceLambda(650)));
    // A fourth digit is appended to "650".
    QTest::keyClicks(edit, QStringLiteral("0"));
    QCOMPARE(w.f.positionLambdaUD(), 650); // "6500" changes nothing
  }

  // The first start reads a hand-written file; its close saves; a fresh reader and a second window
  // then check what came back.
  void settingsComeBackAtTheNextStart() {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("vilmaro.ini"));
    {
      QFile f(chemin);
      QVERIFY(f.open(QIODevice::WriteOnly));
      // CRLF line ends and an unknown section, which the save must keep untouched.
      f.write("[Inconnue]\r\ncle=garde\r\n[Acquisition]\r\nMode=1\r\n[Window]\r\nWidth=700\r\n"
              "Height=500\r\n");
    }
    {
      Fenetre w(chemin);
      // Mode=1 is read as AcqTempsAbs. Width=700 comes back as the outer frame width.
      QCOMPARE(w.f.donnees().ModeAcq, TModeAcq::AcqTempsAbs);
      QCOMPARE(w.f.frameGeometry().width(), 700);
      w.f.graphe().DimPoint = 2;
      // An accented comment checks that non-ASCII text survives the save and the reload.
      w.f.acquisition().commentaire = "TP été";
      w.f.close(); // the red panel shows: nothing is sent, the settings are saved
    }
    // The file is reread on its own, apart from any window.
    vilmaro::TFichierIni relu(chemin.toStdString());
    QVERIFY(relu.charge());
    QCOMPARE(relu.ReadString("Inconnue", "cle", ""), std::string("garde"));
    QCOMPARE(relu.ReadInteger("Affichage", "DimPoint", 0), 2);
    // texte() is the whole file. No "[Pylex]" section is written when nothing was sent.
    QVERIFY(relu.texte().find("[Pylex]") == std::string::npos);
    // A second start on the same file brings back both the point size and the comment.
    Fenetre w2(chemin);
    QCOMPARE(w2.f.graphe().DimPoint, 2);
    QCOMPARE(QString::fromStdString(w2.f.acquisition().commentaire), QStringLiteral("TP été"));
  }

  // The help opens in the program's own window, the desktop's browser untouched.
  void helpOpensAtTheContext() {
    Fenetre w;
    QList<QUrl> ouvertes;
    // Every URL handed to the outside opener is recorded, and true reports success. The list stays
    // empty only if help never used it.
    w.f.aide().ouvreur = [&ouvertes](const QUrl& u) {
      ouvertes << u;
      return true;
    };
    // The help page must sit beside the test executable.
    QVERIFY(QFile::exists(QCoreApplication::applicationDirPath() + "/VILMARO.html"));
    w.f.findChild<QAction*>(QStringLiteral("HelpBtn"))->trigger();
    TFenetreAide* aide = w.f.aide().fenetre();
    QVERIFY(aide != nullptr && aide->isVisible());
    // The toolbar help button opens the page at the fragment "contexte-1".
    QCOMPARE(aide->source().fragment(), QStringLiteral("contexte-1"));
    QCOMPARE(aide->source().fileName(), QStringLiteral("VILMARO.html"));
    auto* duree = w.f.findChild<QLineEdit*>(QStringLiteral("DureeEdit"));
    // F1 in the duration edit asks for help on that field.
    QTest::keyClick(duree, Qt::Key_F1);
    // The same pointer shows that F1 reuses the open help window and only moves it to "balayage".
    QCOMPARE(w.f.aide().fenetre(), aide);
    QCOMPARE(aide->source().fragment(), QStringLiteral("balayage"));
    QVERIFY(ouvertes.isEmpty());
  }

  // Closing with points no export took asks first: "Non" keeps the window and its
  // points; once they are copied it closes without a word.
  void closingAsksAboutUnsavedPoints() {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("vilmaro.ini"));
    Fenetre w(chemin);
    w.mode(TModeAcq::AcqClavier);
    // Two points are set by hand, and MajBoutons refreshes the controls from that count.
    w.f.donnees().Nbre = 2;
    w.f.acquisition().MajBoutons();
    QString question;
    // A zero-delay single shot can only fire once an event loop runs, here the question box's own.
    // It waits up to 3000 ms for the box, keeps its text and answers "&Non" from inside close().
    QTimer::singleShot(0, [&question] {
      const bool montree = QTest::qWaitFor(
          [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
          3000);
      if (auto* boite =
              montree ? qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) : nullptr;
          boite != nullptr) {
        question = boite->text();
        for (QAbstractButton* b : boite->buttons())
          if (b->text() == QStringLiteral("&Non")) b->click();
      }
    });
    // Refused, close() returns false and the window stays open.
    QVERIFY(!w.f.close());
    QCOMPARE(question, QStringLiteral("Données non enregistrées : quitter quand même ?"));
    QVERIFY(w.f.isVisible());
    QCOMPARE(w.f.donnees().Nbre, 2);
    QVERIFY(!QFile::exists(chemin)); // the closing steps did not run

    // After the copy, close() returns true with no one left to answer a box, and the settings file
    // is written.
    w.f.action(TControleAcq::CopierItem)->trigger();
    QVERIFY(w.f.close());
    QVERIFY(QFile::exists(chemin));
  }

  // Two starts with the same settings: the saved size and place come back as they
  // were, with the frame counted once (the keys are the outer size). The size fits the
  // offscreen platform's screen of 800 pixels wide.
  void sizeAndPlaceComeBackAtEveryStart() {
    // State=0 and an outer size and place are written once. Each of two starts must save them back
    // unchanged.
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("vilmaro.ini"));
    {
      QFile f(chemin);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("[Window]\r\nState=0\r\nHeight=540\r\nWidth=760\r\nTop=30\r\nLeft=20\r\n");
    }
    // If the frame were added on reading and again on saving, the second start would save more
    // than 760x540. Two loops catch a drift that one could miss.
    for (int depart = 1; depart <= 2; ++depart) {
      {
        Fenetre w(chemin);
        QVERIFY(w.active);
        // One second lets a window manager add its frame before the geometry is read and saved.
        QTest::qWait(1000); // the frame, where a window manager adds one
        w.f.close();
      }
      vilmaro::TFichierIni relu(chemin.toStdString());
      QVERIFY(relu.charge());
      // The four values and the start number go into one string, so a mismatch shows all of them
      // at once.
      const QString vu = QStringLiteral("départ %1 : %2x%3+%4+%5")
                             .arg(depart)
                             .arg(relu.ReadInteger("Window", "Width", 0))
                             .arg(relu.ReadInteger("Window", "Height", 0))
                             .arg(relu.ReadInteger("Window", "Left", 0))
                             .arg(relu.ReadInteger("Window", "Top", 0));
      QCOMPARE(vu, QStringLiteral("départ %1 : 760x540+20+30").arg(depart));
    }
  }

  // Window values that no screen can show, or that overflow a sum: the window opens
  // on its screen, no larger than it and visible, and saves where it was.
  void windowValuesOffEveryScreenBringItBack() {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("vilmaro.ini"));
    // Huge size at the far left; huge size at the far bottom right; Left=2147483600 with
    // Width=700, whose sum passes the int limit; all minimal values; and Left=-590 with Width=600,
    // which leaves only 10 pixels on screen, fewer than the 100 required.
    const char* const cas[] = {
        "Height=2147483647\r\nWidth=2147483647\r\nTop=0\r\nLeft=-2147483648\r\n",
        "Height=2147483647\r\nWidth=2147483647\r\nTop=2147483647\r\nLeft=2147483647\r\n",
        "Height=600\r\nWidth=700\r\nTop=-2147483648\r\nLeft=2147483600\r\n",
        "Height=-2147483648\r\nWidth=-2147483648\r\nTop=-2147483648\r\nLeft=-2147483648\r\n",
        "Height=400\r\nWidth=600\r\nTop=20\r\nLeft=-590\r\n",
    };
    for (const char* valeurs : cas) {
      {
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Truncate makes each case replace the whole file, including what the previous close
        // saved.
        f.write(QByteArray("[Window]\r\nState=0\r\n") + valeurs);
      }
      QRect vu;
      {
        Fenetre w(chemin);
        QVERIFY(w.active);
        // The available area of the screen the window is on.
        const QRect zone = w.f.screen()->availableGeometry();
        vu = w.f.frameGeometry();
        // The intersection is the visible part of the window. It must be at least 100 by 50
        // pixels.
        const QRect visible = zone.intersected(vu);
        QVERIFY2(vu.width() <= zone.width() && vu.height() <= zone.height() &&
                     visible.width() >= 100 && visible.height() >= 50 && vu.top() >= zone.top(),
                 qPrintable(QStringLiteral("%1 -> %2x%3+%4+%5 on %6x%7")
                                .arg(valeurs)
                                .arg(vu.width())
                                .arg(vu.height())
                                .arg(vu.x())
                                .arg(vu.y())
                                .arg(zone.width())
                                .arg(zone.height())));
        w.f.close();
      }
      vilmaro::TFichierIni relu(chemin.toStdString());
      QVERIFY(relu.charge());
      // What is saved must be exactly the frame geometry read just before closing, whatever the
      // file first held.
      QCOMPARE(QRect(relu.ReadInteger("Window", "Left", 0), relu.ReadInteger("Window", "Top", 0),
                     relu.ReadInteger("Window", "Width", 0),
                     relu.ReadInteger("Window", "Height", 0)),
               vu);
    }
  }

  // The red panel with a long device path: its button shows its whole text, and
  // the path wraps only after a "/" (never inside a name).
  void absentPanelShowsItsButtonAndPathWhole() {
    Fenetre w;
    TPanneauAbsent* absent = w.f.panneauAbsent();
    const QString chemin =
        QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
    // The message is sent straight to the link's view, as detection would send it, with a long
    // path that has no spaces.
    w.f.session().liaison().vue().afficheAbsent("Pylex ZVT II non connectée sur " +
                                                chemin.toStdString());
    QVERIFY(absent->isVisible());
    QCOMPARE(absent->etiquette(), "Pylex ZVT II non connectée sur " + chemin);
    for (QPushButton* b : {absent->boutonVerifier(), absent->boutonAbandon()}) {
      const QFontMetrics fm = b->fontMetrics();
      // Each button leaves at least two average character widths beyond its text.
      QVERIFY2(b->width() - fm.horizontalAdvance(b->text()) >= 2 * fm.averageCharWidth(),
               qPrintable(b->text()));
    }
    // The label's lines as it lays them out: each ends at a space or a separator.
    auto* etiquette = absent->findChild<QLabel*>(QStringLiteral("AbsentLabel"));
    // The text is taken from the QLabel itself, not from etiquette(). A zero-width space, U+200B,
    // in it counts as a break point below.
    const QString texte = etiquette->text();
    // The layout is replayed with the label's font and a wrap mode that may break anywhere, so the
    // label's breaks can be checked.
    QTextLayout mise(texte, etiquette->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    mise.setTextOption(option);
    mise.beginLayout();
    QStringList lignes;
    for (QTextLine l = mise.createLine(); l.isValid(); l = mise.createLine()) {
      // Each line gets the label's content width, as the label would give it.
      l.setLineWidth(etiquette->contentsRect().width());
      lignes << texte.mid(l.textStart(), l.textLength());
    }
    mise.endLayout();
    // At least two lines must come out, so the path really wraps.
    QVERIFY(lignes.size() >= 2);
    // The last line is skipped: only lines that wrap need a break point at their end.
    for (qsizetype i = 0; i + 1 < lignes.size(); ++i) {
      const QString fin = lignes[i].trimmed();
      QVERIFY2(fin.endsWith(QChar(0x200B)) || lignes[i].endsWith(u' '),
               qPrintable(lignes.join(QStringLiteral(" | "))));
    }
  }

  // A model's item goes by the model, wherever it stands: the others keep their index (the
  // model the detection is told), and the chosen one gone, the first left is chosen.
  void absentPanelDropsTheModelItIsTold() {
    using vilmaro::Tpylex;
    // The panel is built alone, without a window.
    TPanneauAbsent absent;
    const int tous = absent.nbreModeles();
    QCOMPARE(tous, static_cast<int>(vilmaro::NbreModelesPylex));
    // The item text expected for a model, from the same function as the panel.
    const auto texte = [](Tpylex m) { return QString::fromStdString(vilmaro::itemChoixPylex(m)); };
    absent.selectionneModele(static_cast<int>(Tpylex::oZVK));
    // The selected model is removed: its button goes and the selection moves to oZVT2.
    absent.retireModele(Tpylex::oZVK);
    QCOMPARE(absent.nbreModeles(), tous - 1);
    QVERIFY(absent.boutonModele(static_cast<int>(Tpylex::oZVK)) == nullptr);
    QCOMPARE(absent.modeleSelectionne(), static_cast<int>(Tpylex::oZVT2));
    // Buttons are looked up by each model's enum value cast to int. Finding them after a removal
    // shows indexes did not shift.
    for (const Tpylex m : {Tpylex::oAmbulant, Tpylex::oZVK2})
      QCOMPARE(absent.boutonModele(static_cast<int>(m))->text(), texte(m));

    absent.selectionneModele(static_cast<int>(Tpylex::oZVK2));
    absent.retireModele(Tpylex::oZVK2);
    // A second removal of the same model leaves the count at two fewer.
    absent.retireModele(Tpylex::oZVK2); // already gone: nothing more
    QCOMPARE(absent.nbreModeles(), tous - 2);
    QCOMPARE(absent.modeleSelectionne(), static_cast<int>(Tpylex::oZVT2));
    QCOMPARE(absent.boutonModele(static_cast<int>(Tpylex::oPylexLab))->text(),
             texte(Tpylex::oPylexLab));
  }

  // A double click on "Acquisition" or "Stop": the second click lands on the empty
  // place of the button just used, never on the one that shows next ("Stop", then
  // "RàZ"); the toolbar's buttons never move through a run.
  void doubleClicksThroughARunLandOnNothingDestructive() {
    // The test is skipped when the simulator is not built.
    if (!SimulateurQt::disponible()) QSKIP("pylex-sim is not built beside the tests");
    SimulateurQt sim;
    QVERIFY(sim.pret());
    TOptionsFenetre o;
    o.cheminReglages = sim.reglages();
    o.dossierProgramme = QCoreApplication::applicationDirPath();
    o.serveurDDE = false;
    // The device list function returns an empty list.
    o.peripheriques = [] { return std::vector<std::string>{}; };
    TZVTmainForm f(o);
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
          // Each simulator command comes before its button, so the step reads the sample it asks
          // for.
          sim.commande("noir");
          QTest::mouseClick(bouton("NoirBtn"), Qt::LeftButton);
          QTRY_VERIFY_WITH_TIMEOUT(bouton("BlancBtn")->isEnabled(), 10000);
          sim.commande("solvant");
          QTest::mouseClick(bouton("BlancBtn"), Qt::LeftButton);
          // The blank step is given up to 20 s, twice the time of the other steps.
          QTRY_VERIFY_WITH_TIMEOUT(bouton("VertBtn")->isEnabled(), 20000);
          sim.commande("vert");
          QTest::mouseClick(bouton("VertBtn"), Qt::LeftButton);
          QTRY_VERIFY_WITH_TIMEOUT(
              f.donnees().spectro().getVertFait() && bouton("CloseBtn")->isEnabled(), 10000);
          QTest::mouseClick(bouton("CloseBtn"), Qt::LeftButton);
        },
        fini, test::Marque::fini);
    // Opens the calibration dialog, which the actions above run through to CloseBtn. `fini` is
    // true afterwards.
    f.EtalonBtnClick();
    QVERIFY(fini);
    sim.commande("solution bleu 0.01");
    f.donnees().ModeAcq = TModeAcq::AcqTempsAbs;
    f.acquisition().ChangeModeAcq();
    // The same handlers run as when leaving these edits with "9" and "3".
    f.acquisition().DureeEditExit("9");
    f.acquisition().NbreEditExit("3");
    auto* barre = f.findChild<QToolBar*>();
    QTest::qWait(30);
    // Each button's place, shown or empty.
    const auto places = [&] {
      QList<QRect> r;
      for (TControleAcq c :
           {TControleAcq::EnregistreBtn, TControleAcq::StopBtn, TControleAcq::ResetBtn,
            TControleAcq::UndoBtn, TControleAcq::RepereBtn, TControleAcq::SauverBtn}) {
        const QString nom = f.action(c)->objectName();
        QWidget* bouton = barre->widgetForAction(f.action(c));
        QWidget* place = barre->findChild<QWidget*>(nom + QStringLiteral("Place"));
        // A hidden button's slot is held by a placeholder named after its action plus "Place". The
        // geometry of whichever shows is taken.
        r << (bouton->isVisible() ? bouton->geometry() : place->geometry());
      }
      return r;
    };
    const QList<QRect> avant = places();
    capture(barre, QStringLiteral("barre_avant"));
    QWidget* acquisition = barre->widgetForAction(f.action(TControleAcq::EnregistreBtn));
    const QPoint surAcquisition = acquisition->geometry().center();
    // Any question box during the clicks gets "&Oui" and its text is kept. The later check expects
    // no box at all.
    const Repondeur repondeur(QStringLiteral("&Oui"));

    QCOMPARE(clicA(barre, surAcquisition), QStringLiteral("EnregistreBtn"));
    QCOMPARE(f.acquisition().etatAcq, TetatAcq::eaAttenteResul);
    // The second click, at the same point, lands on the placeholder and leaves the run going.
    QCOMPARE(clicA(barre, surAcquisition), QStringLiteral("EnregistreBtnPlace"));
    QCOMPARE(f.acquisition().etatAcq, TetatAcq::eaAttenteResul); // not stopped
    QCOMPARE(places(), avant);
    capture(barre, QStringLiteral("barre_pendant"));

    // Waits up to 15 s for at least two points, so Stop ends a run that holds data and "RàZ"
    // shows.
    QTRY_VERIFY_WITH_TIMEOUT(f.donnees().Nbre >= 2, 15000);
    const QPoint surStop =
        barre->widgetForAction(f.action(TControleAcq::StopBtn))->geometry().center();
    QCOMPARE(clicA(barre, surStop), QStringLiteral("StopBtn"));
    QCOMPARE(f.acquisition().etatAcq, TetatAcq::eaTerminee);
    QVERIFY(f.acquisition().controles().estVisible(TControleAcq::ResetBtn));
    const int points = f.donnees().Nbre;
    // Where Stop was, the placeholder now stands, not "RàZ".
    QCOMPARE(clicA(barre, surStop), QStringLiteral("StopBtnPlace"));
    // 100 ms lets any box raised by that click show and be caught by the 20 ms poll.
    QTest::qWait(100);
    QVERIFY2(repondeur.textes.isEmpty(), qPrintable(repondeur.textes.join('|')));
    QCOMPARE(f.donnees().Nbre, points);
    QCOMPARE(places(), avant);
    capture(barre, QStringLiteral("barre_apres"));
    // The copy comes before closing, so the unsaved-points question does not hold the window open.
    f.action(TControleAcq::CopierItem)->trigger();
    f.close();
  }

  // "RàZ" asks with "Non" as the default: Return keeps the data.
  void deletingQuestionsDefaultToNon() {
    Fenetre w;
    w.mode(TModeAcq::AcqClavier);
    // Three points, then a refresh, so "RàZ" is shown.
    w.f.donnees().Nbre = 3;
    w.f.acquisition().MajBoutons();
    QString defaut;
    // Runs inside the question box's loop once ResetBtn is triggered. It records the default
    // button and presses Return on it.
    QTimer::singleShot(0, [&defaut] {
      if (!QTest::qWaitFor(
              [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }, 3000))
        return;
      auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      defaut = boite->defaultButton() != nullptr ? boite->defaultButton()->text() : QString();
      QTest::keyClick(boite, Qt::Key_Return);
    });
    w.f.action(TControleAcq::ResetBtn)->trigger();
    QCOMPARE(defaut, QStringLiteral("&Non"));
    // Return picked "&Non", so the three points remain.
    QCOMPARE(w.f.donnees().Nbre, 3);
  }

  // After the escape action, closing writes no settings file, even though the point size was
  // changed.
  void abandonQuitsWithoutSaving() {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("vilmaro.ini"));
    Fenetre w(chemin);
    w.f.graphe().DimPoint = 1;
    w.f.cycle().EscapeBtnClick();
    w.f.close();
    QVERIFY(!QFile::exists(chemin));
  }
};

QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
