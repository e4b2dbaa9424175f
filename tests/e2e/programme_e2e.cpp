// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program against pylex-sim, under Xvfb.
//  - The main window driven by clicks and keys: calibration through its dialog, a
//    spectrum whose band sits where the simulated dye absorbs, every mode in turn
//    (with a screenshot of each and of the three reference dialogs), closing, and a
//    restart that finds its settings again.
//  - The real executable: it finds the interface, a second start hands its
//    arguments over and ends, SIGTERM closes it with its settings saved, and a copy
//    killed outright does not keep the next one from starting.
//  - The window at twice the desktop's scale: nothing clipped.
// A message box or dialog that no step asked for is closed at once and fails the
// step with its text: nothing waits on a box that nobody will answer.
// Screenshots go to $VILMARO_CAPTURES when it is set.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>

#include "SimulateurQt.h"
#include "capteur/ModeleCapteur.h"
#include "modele/FormatNombre.h"
#include "systeme/FichierIni.h"
#include "ui/BlancBeerDlg.h"
#include "ui/DialogueEtalonnage.h"
#include "ui/FenetreClavier.h"
#include "ui/FenetreConstantes.h"
#include "ui/FenetreOptions.h"
#include "ui/GrilleClavier.h"
#include "ui/LambdaDlg.h"
#include "ui/Oscillo.h"
#include "ui/ZVTmainForm.h"
#include "ui/ZoneTrace.h"

using vilmaro::TControleAcq;
using vilmaro::TModeAcq;

namespace {

// The widgets of `racine` whose text does not fit in them: a label or a button
// smaller than what its text asks for, a wrapped label cut at the bottom.
QStringList coupes(QWidget* racine) {
  QStringList trop;
  for (QWidget* w : racine->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(racine) || w->width() <= 0) continue;
    QString texte;
    QSize besoin = w->minimumSizeHint();
    if (auto* l = qobject_cast<QLabel*>(w)) {
      texte = l->text();
      if (l->wordWrap()) besoin = QSize(0, l->heightForWidth(l->width()));
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      texte = b->text();
    } else {
      continue;
    }
    if (texte.isEmpty()) continue;
    if (w->width() < besoin.width() || w->height() < besoin.height())
      trop << QStringLiteral("%1 \"%2\" %3x%4 < %5x%6")
                  .arg(w->objectName(), texte)
                  .arg(w->width())
                  .arg(w->height())
                  .arg(besoin.width())
                  .arg(besoin.height());
  }
  return trop;
}

// The screenshot of `w`, checked for clipped texts first.
void capture(QWidget* w, const char* nom) {
  const QStringList trop = coupes(w);
  QVERIFY2(trop.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(nom, trop.join("; "))));
  const QByteArray dossier = qgetenv("VILMARO_CAPTURES");
  if (dossier.isEmpty()) return;
  QDir().mkpath(QString::fromUtf8(dossier));
  w->grab().save(QString::fromUtf8(dossier) + "/" + nom + ".png");
}

// Closes every modal window that no step asked for, as soon as it shows, and keeps
// its text for the step's check.
class GardeModale {
public:
  GardeModale() {
    veille_.setInterval(50);
    QObject::connect(&veille_, &QTimer::timeout, [this] { regarde(); });
    veille_.start();
  }
  // The dialogs that the running test opens on purpose.
  std::function<bool(QWidget*)> attendu;
  bool aVu() const { return !vues_.isEmpty(); }
  QString vues() const { return vues_.join(QStringLiteral(" | ")); }
  void oublie() { vues_.clear(); }

private:
  void regarde() {
    QWidget* w = QApplication::activeModalWidget();
    if (w == nullptr || !w->isVisible() || (attendu && attendu(w))) return;
    auto* boite = qobject_cast<QMessageBox*>(w);
    vues_ << QStringLiteral("%1 \"%2\"").arg(w->windowTitle(), boite ? boite->text() : QString());
    if (auto* d = qobject_cast<QDialog*>(w))
      d->done(QDialog::Rejected);
    else
      w->close();
  }
  QTimer veille_;
  QStringList vues_;
};

// Runs `actions` once `d` shows, from inside its own event loop (whoever opens it),
// and closes it afterwards, even after a failure.
void dansDialogue(QDialog* d, std::function<void()> actions, bool& fini) {
  auto* veille = new QTimer(d);
  veille->setInterval(20);
  QObject::connect(veille, &QTimer::timeout, d, [d, veille, actions, &fini] {
    if (!d->isVisible()) return;
    veille->stop();
    veille->deleteLater();
    struct Ferme {
      QDialog* d;
      ~Ferme() {
        if (d->isVisible()) d->reject();
      }
    } ferme{d};
    actions();
    fini = true;
  });
  veille->start();
}

template <typename T> T* enfant(QObject* w, const char* nom) {
  return w->findChild<T*>(QString::fromLatin1(nom));
}

void clic(QWidget* w) {
  QTest::mouseClick(w, Qt::LeftButton);
}

// A radio button answers on its mark and its text only.
void clicRadio(QWidget* w) {
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
}

TOptionsFenetre options(const QString& reglages) {
  TOptionsFenetre o;
  o.cheminReglages = reglages;
  o.dossierProgramme = QCoreApplication::applicationDirPath();
  o.serveurDDE = false;
  o.peripheriques = [] { return std::vector<std::string>{}; };
  return o;
}

} // namespace

// Fails the step, naming the box, when an unexpected box showed.
#define SANS_BOITE()                                                                               \
  do {                                                                                             \
    if (garde_.aVu()) QFAIL(qPrintable(QStringLiteral("unexpected box: ") + garde_.vues()));       \
  } while (false)
// Waits for `condition`, at most `ms`, ending at once when an unexpected box showed.
#define ATTEND(condition, ms)                                                                      \
  do {                                                                                             \
    QTRY_VERIFY_WITH_TIMEOUT((condition) || garde_.aVu(), ms);                                     \
    SANS_BOITE();                                                                                  \
  } while (false)
// A helper's failure ends the test function.
#define ETAPE(appel)                                                                               \
  do {                                                                                             \
    appel;                                                                                         \
    if (QTest::currentTestFailed()) return;                                                        \
  } while (false)

class TestProgramme : public QObject {
  Q_OBJECT

  std::unique_ptr<SimulateurQt> sim_;
  GardeModale garde_;

  static bool dialogueDe(TZVTmainForm& f, QWidget* w) {
    // Leaving unsaved points (another mode, the closing) is asked: the teacher
    // answers "Oui".
    if (auto* b = qobject_cast<QMessageBox*>(w);
        b != nullptr &&
        (b->text() ==
             QString::fromStdString(vilmaro::Texte(vilmaro::TAcquisition::MessageSuppression)) ||
         b->text() ==
             QString::fromStdString(vilmaro::Texte(vilmaro::TAcquisition::MessageQuitter)))) {
      for (QAbstractButton* o : b->buttons())
        if (o->text() == QStringLiteral("&Oui")) o->click();
      return true;
    }
    return w == f.etalonDlg() || w == f.lambdaDlg() || w == f.blancBeerDlg() ||
           w == f.optionsDlg() || w == f.clavierDlg() || w == f.constantesDlg();
  }

  // The options dialog, opened by a click on the mode panel, chooses item `mode`;
  // the keyboard-quantity dialog that "Clavier" brings is accepted as it is. Either
  // is captured under `capture` when given.
  void choisitMode(TZVTmainForm& f, TModeAcq mode, const char* captureOptions = nullptr,
                   const char* captureClavier = nullptr) {
    TFenetreOptions* d = f.optionsDlg();
    bool fini = false;
    // The keyboard-quantity dialog opens after the options dialog has closed: its flag
    // must outlive the options dialog's actions.
    bool clavier = false;
    dansDialogue(
        d,
        [&] {
          clicRadio(enfant<QRadioButton>(
              d, QStringLiteral("ModeRG%1").arg(static_cast<int>(mode)).toLatin1().constData()));
          if (captureOptions != nullptr) capture(d, captureOptions);
          if (mode == TModeAcq::AcqClavier && f.donnees().ModeAcq != TModeAcq::AcqClavier) {
            dansDialogue(
                f.clavierDlg(),
                [&] {
                  if (captureClavier != nullptr) capture(f.clavierDlg(), captureClavier);
                  clic(enfant<QPushButton>(f.clavierDlg(), "OKBtn"));
                },
                clavier);
          }
          clic(enfant<QPushButton>(d, "OKBtn"));
        },
        fini);
    clic(enfant<QLabel>(&f, "ModeLabel"));
    SANS_BOITE();
    QVERIFY(fini);
    QCOMPARE(f.donnees().ModeAcq, mode);
  }

  // A value typed in the keyboard grid and Enter: the editor must be a fresh one on
  // the next free row, empty, and the value must be stored.
  void tape(TZVTmainForm& f, const QString& valeur) {
    TGrilleClavier* g = f.grilleClavier();
    const int ligne =
        std::min(f.donnees().Nbre + TGrilleClavier::kLignesFixes, TGrilleClavier::kLignes - 1);
    ATTEND(g->editeur() != nullptr && g->editeur()->isVisible() && g->ligneEditee() == ligne &&
               g->colonneEditee() == 0,
           5000);
    QLineEdit* e = g->editeur();
    QCOMPARE(e->text(), QString());
    QTest::keyClicks(e, valeur);
    QString attendu = valeur;
    attendu.replace(QLatin1Char('.'), QLatin1Char(vilmaro::SeparateurDecimal()));
    QCOMPARE(e->text(), attendu);
    const int avant = f.donnees().Nbre;
    QTest::keyClick(e, Qt::Key_Return);
    SANS_BOITE();
    QCOMPARE(f.donnees().Nbre, avant + 1);
  }

  // Waits for a live reading taken after the cuvette changed.
  void lectureApres(TZVTmainForm& f) {
    const auto fin = f.liaison().nbreFinLectures();
    ATTEND(f.liaison().nbreFinLectures() >= fin + 2, 10000);
  }

private slots:
  void initTestCase() {
    if (!SimulateurQt::disponible()) QSKIP("pylex-sim is not built beside the tests");
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
      qWarning("offscreen platform: the screenshots are drawn without a window system");
  }

  void init() {
    garde_.attendu = nullptr;
    garde_.oublie();
  }

  void cleanup() { garde_.attendu = nullptr; }

  void calibrateMeasureEveryModeAndRestart() {
    sim_ = std::make_unique<SimulateurQt>();
    QVERIFY(sim_->pret());
    {
      QFile f(sim_->reglages());
      QVERIFY(f.open(QIODevice::Append));
      f.write("[Acquisition]\r\nMode=3\r\n[Clavier]\r\nNom=c\r\nUnite=mmol/L\r\n"
              "Signif=concentration\r\nMini=0\r\nMaxi=0.02\r\n");
    }
    auto f = std::make_unique<TZVTmainForm>(options(sim_->reglages()));
    TZVTmainForm* fenetre = f.get();
    garde_.attendu = [fenetre](QWidget* w) { return dialogueDe(*fenetre, w); };
    f->show();
    ATTEND(f->detection().PylexPresent, 10000);
    QCOMPARE(f->donnees().ModeAcq, TModeAcq::AcqSpectre);
    vilmaro::Tspectro& s = f->donnees().spectro();

    // The missing references open the calibration dialog by themselves, at the
    // first tick of the timer.
    TEtalonSpectroDlg* etalon = f->etalonDlg();
    bool etalonne = false;
    dansDialogue(
        etalon,
        [&] {
          sim_->commande("noir");
          clic(enfant<QPushButton>(etalon, "NoirBtn"));
          ATTEND(s.getNoirFait() && !f->liaison().lectureEnCours(), 10000);
          sim_->commande("solvant");
          ATTEND(enfant<QPushButton>(etalon, "BlancBtn")->isEnabled(), 5000);
          clic(enfant<QPushButton>(etalon, "BlancBtn"));
          ATTEND(enfant<QPushButton>(etalon, "VertBtn")->isEnabled(), 20000);
          sim_->commande("vert");
          clic(enfant<QPushButton>(etalon, "VertBtn"));
          ATTEND(s.getVertFait() && !f->liaison().lectureEnCours(), 10000);
          ATTEND(enfant<QPushButton>(etalon, "CloseBtn")->isEnabled(), 5000);
          QTest::qWait(100);
          capture(etalon, "etalonnage");
          clic(enfant<QPushButton>(etalon, "CloseBtn"));
        },
        etalonne);
    ATTEND(etalonne || QTest::currentTestFailed(), 60000);
    if (QTest::currentTestFailed()) return;
    QTRY_VERIFY(!etalon->isVisible());
    const int vert = s.indiceVert;
    const int zero = s.zeroSpectro;

    // "Spectre": the blue dye absorbs around 610 nm.
    sim_->commande("solution bleu 0.01"); // A = 0.5 at 610 nm
    QAction* acquisition = f->action(TControleAcq::EnregistreBtn);
    ATTEND(acquisition->isEnabled(), 5000);
    acquisition->trigger();
    ATTEND(!f->liaison().lectureEnCours(), 10000);
    int pic = s.IndiceLambda(500);
    for (int i = s.IndiceLambda(500); i <= s.IndiceLambda(700); ++i)
      if (s.vecteurAff[static_cast<std::size_t>(i)] > s.vecteurAff[static_cast<std::size_t>(pic)])
        pic = i;
    const double lambdaPic = s.getLambda(static_cast<vilmaro::indiceSpectre>(pic));
    QVERIFY2(std::abs(lambdaPic - 610) < 20, qPrintable(QString::number(lambdaPic)));
    QVERIFY(s.vecteurAff[static_cast<std::size_t>(pic)] > 0.1);
    QTest::qWait(200);
    ETAPE(capture(f.get(), "principale-spectre"));
    // "Copier le graphe": the plot's picture at the plot's size, the spectrum in it.
    {
      const TOscillo* trace = f->findChild<TOscillo*>();
      QVERIFY(trace != nullptr);
      f->findChild<QAction*>(QStringLiteral("GrapheClipItem"))->trigger();
      SANS_BOITE();
      const QImage copie = QGuiApplication::clipboard()->image();
      QCOMPARE(copie.size(), trace->size());
      int bleus = 0;
      for (int x = 0; x < copie.width(); ++x)
        for (int y = 0; y < copie.height(); ++y) {
          const QColor c = copie.pixelColor(x, y);
          bleus += c.blue() > 200 && c.red() < 60 && c.green() < 60;
        }
      QVERIFY2(bleus > copie.width(), qPrintable(QString::number(bleus)));
    }
    // "Imprimer…": the preview shows the page, captured, then closed.
    {
      const auto avant = garde_.attendu;
      garde_.attendu = [avant](QWidget* w) {
        return qobject_cast<QPrintPreviewDialog*>(w) != nullptr || (avant && avant(w));
      };
      bool vu = false;
      QTimer veille;
      veille.setInterval(100);
      connect(&veille, &QTimer::timeout, this, [&] {
        auto* apercu = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (apercu == nullptr || !apercu->isVisible()) return;
        veille.stop();
        QTimer::singleShot(700, apercu, [&vu, apercu] {
          capture(apercu, "apercu-impression");
          vu = true;
          apercu->reject();
        });
      });
      veille.start();
      f->findChild<QAction*>(QStringLiteral("ImprimeItem"))->trigger();
      garde_.attendu = avant;
      SANS_BOITE();
      QVERIFY(vu);
    }
    // "Copier les données": the spectrum from 400 to 800 nm as text.
    f->action(TControleAcq::CopierItem)->trigger();
    SANS_BOITE();
    const QStringList lignes = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    QVERIFY(lignes.size() > 400);
    QVERIFY(lignes[1].startsWith(QStringLiteral("Acquisition par Vilmaro et ")));
    // "Sauver" with no analysis program installed: said once, then the data go to
    // the file the dialog of "Enregistrer les données" names, in the format of its name.
    QTemporaryDir sortie;
    QString sansCurvalis, filtre;
    garde_.attendu = [fenetre, &sortie, &sansCurvalis, &filtre](QWidget* w) {
      if (auto* b = qobject_cast<QMessageBox*>(w);
          b != nullptr && b->text() == QString::fromStdString(vilmaro::Texte(
                                           vilmaro::TFormDDE::MessageSansCurvalis))) {
        sansCurvalis = b->text();
        b->buttons().front()->click();
        return true;
      }
      if (auto* d = qobject_cast<QFileDialog*>(w)) {
        filtre = d->selectedNameFilter();
        const QString nom = sortie.filePath(QStringLiteral("spectre.txt"));
        d->selectFile(nom);
        // The typed name, as the user types it: the selection above may wait for the
        // folder to be read.
        if (auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
          edit->setText(nom);
        static_cast<QDialog*>(d)->done(QDialog::Accepted);
        return true;
      }
      return dialogueDe(*fenetre, w);
    };
    f->action(TControleAcq::SauverBtn)->trigger();
    SANS_BOITE();
    QVERIFY(!sansCurvalis.isEmpty());
    // The program's own file is offered first; the name typed chooses the text.
    QCOMPARE(filtre, QStringLiteral("Fichier Vilmaro (toute la mesure) (*.vilmaro)"));
    QCOMPARE(QString::fromStdString(f->formDDE().DernierFichier()),
             sortie.filePath(QStringLiteral("spectre.txt")));
    QVERIFY(QFileInfo(sortie.filePath(QStringLiteral("spectre.txt"))).size() > 400 * 8);
    garde_.attendu = [fenetre](QWidget* w) { return dialogueDe(*fenetre, w); };

    // Installed (here any existing file stands for its executable), "Sauver" asks
    // for the page first; "Abandon" sends nothing.
    f->session().client().setServiceApplication(
        QCoreApplication::applicationFilePath().toStdString());
    bool finiConstantes = false;
    dansDialogue(
        f->constantesDlg(),
        [&] {
          capture(f->constantesDlg(), "constantes-page");
          clic(enfant<QPushButton>(f->constantesDlg(), "CancelBtn"));
        },
        finiConstantes);
    f->action(TControleAcq::SauverBtn)->trigger();
    SANS_BOITE();
    QVERIFY(finiConstantes);

    // "Clavier": four standards and a computed unknown, at the dye's band, typed in
    // the wavelength edit.
    ETAPE(choisitMode(*f, TModeAcq::AcqClavier, "options", "grandeur-clavier"));
    auto* lambdaEdit = f->findChild<QLineEdit*>(QStringLiteral("LambdaEdit"));
    lambdaEdit->selectAll();
    QTest::keyClicks(lambdaEdit, QStringLiteral("610"));
    QCOMPARE(s.indiceBeer(), s.IndiceLambda(610));
    for (const auto& [solution, valeur] :
         {std::pair{"solution bleu 0.004", "0.004"}, std::pair{"solution bleu 0.008", "0.008"},
          std::pair{"solution bleu 0.012", "0.012"}, std::pair{"solution bleu 0.016", "0.016"}}) {
      sim_->commande(solution);
      ETAPE(lectureApres(*f));
      ETAPE(tape(*f, QString::fromLatin1(valeur)));
    }
    QCOMPARE(f->donnees().Nbre, 4);
    QVERIFY(f->acquisition().Beer.Pente > 0);
    ATTEND(acquisition->isVisible(), 5000); // "Calcul"
    sim_->commande("solution bleu 0.01");
    ETAPE(lectureApres(*f));
    acquisition->trigger();
    SANS_BOITE();
    QCOMPARE(f->acquisition().Beer.NbreCalc, 1);
    const double c = f->acquisition().Beer.ConcCalc[0];
    QVERIFY2(std::abs(c - 0.01) < 0.01 * 0.05, qPrintable(QString::number(c)));
    QTest::qWait(200);
    ETAPE(capture(f.get(), "principale-clavier"));
    // "Copier les résultats": the calibration's two lines, one quantity a line.
    f->findChild<QAction*>(QStringLiteral("ResultatsClipItem"))->trigger();
    SANS_BOITE();
    {
      const QString resultats = QGuiApplication::clipboard()->text();
      QVERIFY2(resultats.contains(QStringLiteral("R² (droite par l'origine)")) &&
                   resultats.contains(QStringLiteral("R² (moindres carrés)")),
               qPrintable(resultats));
    }

    // The wavelength dialog on the sample, with the cursor readout.
    TLambdaDlg* lambda = f->lambdaDlg();
    bool finiLambda = false;
    dansDialogue(
        lambda,
        [&] {
          clic(enfant<QPushButton>(lambda, "spectreBtn"));
          ATTEND(enfant<QPushButton>(lambda, "CloseBtn")->isEnabled() &&
                     s.rangee(vilmaro::TcodeSpectre::csBrut)[250] != 0,
                 10000);
          auto* zone = enfant<TZoneTrace>(lambda, "PaintBox1");
          const QPoint p(zone->width() * pic / 500, zone->height() / 3);
          QMouseEvent e(QEvent::MouseMove, QPointF(p), zone->mapToGlobal(QPointF(p)), Qt::NoButton,
                        Qt::NoButton, Qt::NoModifier);
          QCoreApplication::sendEvent(zone, &e);
          QVERIFY(lambda->texteCurseur().startsWith(QStringLiteral("Curseur : λ=")));
          QTest::qWait(200);
          capture(lambda, "choix-lambda");
          clic(enfant<QPushButton>(lambda, "CloseBtn"));
        },
        finiLambda);
    clic(f->findChild<QToolButton*>(QStringLiteral("LambdaBtn")));
    SANS_BOITE();
    QVERIFY(finiLambda);

    // The Beer blank at the working wavelength.
    sim_->commande("solvant");
    bool finiBeer = false;
    QTimer::singleShot(0, f.get(), [&] {
      ATTEND(f->blancBeerDlg() != nullptr && f->blancBeerDlg()->isVisible(), 5000);
      TBlancBeerDlg* d = f->blancBeerDlg();
      struct Ferme {
        QDialog* d;
        ~Ferme() {
          if (d->isVisible()) d->reject();
        }
      } ferme{d};
      clic(enfant<QPushButton>(d, "BlancBtn"));
      ATTEND(enfant<QPushButton>(d, "BlancBtn")->isEnabled(), 15000);
      QVERIFY(s.blancBeerFait);
      capture(d, "blanc-beer");
      clic(enfant<QPushButton>(d, "CloseBtn"));
      finiBeer = true;
    });
    clic(f->findChild<QToolButton*>(QStringLiteral("ZeroBtn")));
    SANS_BOITE();
    QVERIFY(finiBeer);

    // "Cinétique": a fading dye, a few points, "Stop".
    ETAPE(choisitMode(*f, TModeAcq::AcqTempsAbs));
    sim_->commande("reaction bleu 0.016 0.02");
    ETAPE(lectureApres(*f));
    QTest::keyClick(f.get(), Qt::Key_Space);
    ATTEND(f->donnees().Nbre >= 4, 20000);
    f->action(TControleAcq::StopBtn)->trigger();
    SANS_BOITE();
    const auto& A = s.vecteurAff;
    QVERIFY2(A[0] > A[static_cast<std::size_t>(f->donnees().Nbre - 1)],
             qPrintable(QStringLiteral("%1 %2").arg(A[0]).arg(A[3])));
    QTest::qWait(200);
    ETAPE(capture(f.get(), "principale-cinetique"));

    // "Spectre=f(temps)": a series of spectra.
    ETAPE(choisitMode(*f, TModeAcq::AcqTempsSpectre));
    sim_->commande("reaction rouge 0.6 0.02");
    ETAPE(lectureApres(*f));
    acquisition->trigger();
    ATTEND(f->donnees().Nbre >= 3, 20000);
    f->action(TControleAcq::StopBtn)->trigger();
    SANS_BOITE();
    QTest::qWait(200);
    ETAPE(capture(f.get(), "principale-spectre-temps"));

    // "Spectre=f(clavier)": a spectrum per typed value, within the quantity's range.
    ETAPE(choisitMode(*f, TModeAcq::AcqClavierSpectre));
    for (const auto& [solution, valeur] :
         {std::pair{"solution rouge 0.3", "0.006"}, std::pair{"solution rouge 0.6", "0.012"}}) {
      sim_->commande(solution);
      ETAPE(lectureApres(*f));
      ETAPE(lectureApres(*f)); // a whole spectrum of the new sample
      ETAPE(tape(*f, QString::fromLatin1(valeur)));
    }
    QCOMPARE(f->donnees().Nbre, 2);
    QTest::qWait(200);
    ETAPE(capture(f.get(), "principale-spectre-clavier"));

    f->close();
    SANS_BOITE();
    f.reset();
    garde_.attendu = nullptr;
    vilmaro::TFichierIni ini(sim_->reglages().toStdString());
    QVERIFY(ini.charge());
    QCOMPARE(ini.ReadInteger("Acquisition", "Mode", -1), 4);
    QCOMPARE(ini.ReadInteger("Spectro", "Vert", -1), vert);
    QCOMPARE(ini.ReadString("Ports", "COM1", ""), sim_->dossier().toStdString() + "/pylex");

    // The restart finds its settings again.
    auto g = std::make_unique<TZVTmainForm>(options(sim_->reglages()));
    TZVTmainForm* deuxieme = g.get();
    garde_.attendu = [deuxieme](QWidget* w) { return dialogueDe(*deuxieme, w); };
    g->show();
    ATTEND(g->detection().PylexPresent, 10000);
    QCOMPARE(g->donnees().ModeAcq, TModeAcq::AcqClavierSpectre);
    QCOMPARE(static_cast<int>(g->donnees().spectro().indiceVert), vert);
    QCOMPARE(g->donnees().spectro().zeroSpectro, zero);
    QCOMPARE(g->detection().NumCom, 1);
    g->close();
    SANS_BOITE();
  }

  void absentInterfaceShowsTheRedPanel() {
    SimulateurQt sim;
    QVERIFY(sim.pret());
    sim.commande("debrancher");
    TZVTmainForm f(options(sim.reglages()));
    garde_.attendu = [&f](QWidget* w) { return dialogueDe(f, w); };
    f.show();
    ATTEND(!f.cycle().premiereFois, 10000);
    ATTEND(f.findChild<QWidget*>(QStringLiteral("PylexAbsent"))->isVisible(), 10000);
    QTest::qWait(200);
    ETAPE(capture(&f, "principale-absente"));
    // Plugged in again: "Vérifier puis cliquer ici" finds it.
    sim.commande("brancher");
    clic(f.findChild<QPushButton*>(QStringLiteral("ComBtn")));
    ATTEND(f.detection().PylexPresent, 10000);
    QVERIFY(!f.findChild<QWidget*>(QStringLiteral("PylexAbsent"))->isVisible());
    f.close();
    SANS_BOITE();
  }

  // The window at twice the desktop's scale: this test again, in a process of its
  // own started with QT_SCALE_FACTOR=2 on a display twice as large, where the
  // calibration dialog, the options and the main window in "Clavier" are captured
  // and checked for clipped texts.
  void theWindowFollowsTheDesktopScale() {
    if (qEnvironmentVariableIsEmpty("VILMARO_E2E_ECHELLE")) {
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
      env.insert(QStringLiteral("VILMARO_E2E_ECHELLE"), QStringLiteral("1"));
      QString programme = QCoreApplication::applicationFilePath();
      QStringList args{QStringLiteral("theWindowFollowsTheDesktopScale")};
      const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
      if (QGuiApplication::platformName() == QLatin1String("xcb") && !xvfb.isEmpty()) {
        args.prepend(programme);
        args = QStringList{QStringLiteral("-a"), QStringLiteral("-s"),
                           QStringLiteral("-screen 0 2560x2048x24")} +
               args;
        programme = xvfb;
      }
      // A display server started by another test at the same instant may take the
      // number xvfb-run chose: once more then.
      for (int essai = 0; essai < 2; ++essai) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(programme, args);
        QVERIFY(p.waitForFinished(90000));
        const QByteArray sortie = p.readAll();
        if (p.exitCode() != 0 && sortie.contains("Xvfb failed to start") && essai == 0) continue;
        QTextStream(stdout) << sortie;
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        return;
      }
    }
    SimulateurQt sim;
    QVERIFY(sim.pret());
    {
      QFile fichier(sim.reglages());
      QVERIFY(fichier.open(QIODevice::Append));
      fichier.write("[Acquisition]\r\nMode=0\r\n");
    }
    TZVTmainForm f(options(sim.reglages()));
    garde_.attendu = [&f](QWidget* w) { return dialogueDe(f, w); };
    f.show();
    QCOMPARE(f.devicePixelRatio(), 2.0);
    ATTEND(f.detection().PylexPresent, 10000);
    // Without references the calibration dialog opens by itself.
    bool vu = false;
    dansDialogue(
        f.etalonDlg(),
        [&] {
          QTest::qWait(200);
          capture(f.etalonDlg(), "etalonnage-200");
          clic(enfant<QPushButton>(f.etalonDlg(), "CloseBtn"));
        },
        vu);
    ATTEND(vu || QTest::currentTestFailed(), 20000);
    if (QTest::currentTestFailed()) return;
    ETAPE(choisitMode(f, TModeAcq::AcqClavier, "options-200"));
    QTest::qWait(200);
    ETAPE(capture(&f, "principale-200"));
    f.close();
    SANS_BOITE();
  }

  void theRealProgramStartsHandsOverEndsAndRestarts() {
    SimulateurQt sim;
    QVERIFY(sim.pret());
    // The program in a folder of its own, so that its settings lie beside it.
    const QString dossier = sim.dossier() + "/programme";
    QVERIFY(QDir().mkpath(dossier + "/run"));
    QFile::setPermissions(dossier + "/run",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString exe = dossier + "/vilmaro";
    QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + "/vilmaro", exe));
    QVERIFY(QFile::copy(sim.reglages(), dossier + "/vilmaro.ini"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dossier + "/run");
    env.insert(QStringLiteral("HOME"), dossier);
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
      env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const auto lance = [&](const QStringList& args) {
      auto p = std::make_unique<QProcess>();
      p->setProcessEnvironment(env);
      p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
      p->start(exe, args);
      return p;
    };
    const auto trouvee = [&] {
      return QTest::qWaitFor([&] { return sim.commande("journal 50").contains("WRESET"); }, 15000);
    };

    sim.commande("journal vider");
    auto premier = lance({});
    QVERIFY(premier->waitForStarted(5000));
    QVERIFY(trouvee());

    // A second start: the first comes to the front with the arguments on its
    // clipboard, and the second ends at once.
    auto second = lance({QStringLiteral("a"), QStringLiteral("b")});
    QVERIFY(second->waitForFinished(10000));
    QCOMPARE(second->exitCode(), 0);
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
      QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), QStringLiteral("a b"), 5000);
    QCOMPARE(premier->state(), QProcess::Running);

    // SIGTERM closes it like its window: the settings are saved.
    ::kill(static_cast<pid_t>(premier->processId()), SIGTERM);
    QVERIFY(premier->waitForFinished(15000));
    QCOMPARE(premier->exitCode(), 0);
    vilmaro::TFichierIni ini((dossier + "/vilmaro.ini").toStdString());
    QVERIFY(ini.charge());
    QVERIFY(ini.ValueExists("Spectro", "Zero"));
    QVERIFY(ini.ValueExists("Window", "Width"));
    QCOMPARE(ini.ReadString("Ports", "COM1", ""), sim.dossier().toStdString() + "/pylex");

    // Killed outright: its lock goes with it, and the next copy starts.
    auto tue = lance({});
    QVERIFY(tue->waitForStarted(5000));
    sim.commande("journal vider");
    QVERIFY(trouvee());
    tue->kill();
    QVERIFY(tue->waitForFinished(5000));
    sim.commande("journal vider");
    auto suivant = lance({});
    QVERIFY(trouvee());
    QCOMPARE(suivant->state(), QProcess::Running);
    suivant->terminate();
    QVERIFY(suivant->waitForFinished(15000));
  }

  void cleanupTestCase() { sim_.reset(); }
};

QTEST_MAIN(TestProgramme)
#include "programme_e2e.moc"
