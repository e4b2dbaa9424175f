// The whole program against pylex-sim, under Xvfb.
//  - The main window driven by clicks and keys: calibration through its dialog, a
//    spectrum whose band sits where the simulated dye absorbs, every mode in turn
//    (with a screenshot of each and of the three reference dialogs), closing, and a
//    restart that finds its settings again.
//  - The real executable: it finds the interface, a second start hands its
//    arguments over and ends, SIGTERM closes it with its settings saved, and a copy
//    killed outright does not keep the next one from starting.
// Screenshots go to $VILMARO_CAPTURES when it is set.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <csignal>
#include <functional>
#include <memory>

#include "SimulateurQt.h"
#include "app/FichierIni.h"
#include "spectro/Tspectro.h"
#include "ui/BlancBeerDlg.h"
#include "ui/EtalonSpectroDlg.h"
#include "ui/FenetreClavier.h"
#include "ui/FenetreOptions.h"
#include "ui/GrilleClavier.h"
#include "ui/LambdaDlg.h"
#include "ui/ZVTmainForm.h"
#include "ui/ZoneTrace.h"

using vilmaro::TControleAcq;
using vilmaro::TModeAcq;

namespace {

void capture(QWidget* w, const char* nom) {
  const QByteArray dossier = qgetenv("VILMARO_CAPTURES");
  if (dossier.isEmpty()) return;
  QDir().mkpath(QString::fromUtf8(dossier));
  w->grab().save(QString::fromUtf8(dossier) + "/" + nom + ".png");
}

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

class TestProgramme : public QObject {
  Q_OBJECT

  std::unique_ptr<SimulateurQt> sim_;

  // The options dialog, opened by a click on the mode panel, chooses item `mode`;
  // the keyboard-quantity dialog that "Clavier" brings is accepted as it is.
  void choisitMode(TZVTmainForm& f, TModeAcq mode) {
    TFenetreOptions* d = f.optionsDlg();
    bool fini = false;
    dansDialogue(
        d,
        [&] {
          clicRadio(enfant<QRadioButton>(
              d, QStringLiteral("ModeRG%1").arg(static_cast<int>(mode)).toLatin1().constData()));
          if (mode == TModeAcq::AcqClavier && f.graphe().ModeAcq != TModeAcq::AcqClavier) {
            bool clavier = false;
            dansDialogue(
                f.clavierDlg(), [&] { clic(enfant<QPushButton>(f.clavierDlg(), "OKBtn")); },
                clavier);
          }
          clic(enfant<QPushButton>(d, "OKBtn"));
        },
        fini);
    clic(enfant<QLabel>(&f, "ModeLabel"));
    QVERIFY(fini);
    QCOMPARE(f.graphe().ModeAcq, mode);
  }

  // A value typed in the keyboard grid and Enter; the point count afterwards.
  void tape(TZVTmainForm& f, const QString& valeur) {
    TGrilleClavier* g = f.grilleClavier();
    QTRY_VERIFY(g->editeur() != nullptr);
    QTest::keyClicks(g->editeur(), valeur);
    QTest::keyClick(g->editeur(), Qt::Key_Return);
  }

  // Waits for a live reading taken after the cuvette changed.
  void lectureApres(TZVTmainForm& f) {
    const auto fin = f.liaison().nbreFinLectures();
    QTRY_VERIFY_WITH_TIMEOUT(f.liaison().nbreFinLectures() >= fin + 2, 10000);
  }

private slots:
  void initTestCase() {
    if (!SimulateurQt::disponible()) QSKIP("pylex-sim is not built beside the tests");
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
      qWarning("offscreen platform: the screenshots are drawn without a window system");
  }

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
    f->show();
    QTRY_VERIFY_WITH_TIMEOUT(f->detection().PylexPresent, 10000);
    QCOMPARE(f->graphe().ModeAcq, TModeAcq::AcqSpectre);
    vilmaro::Tspectro& s = f->graphe().spectro();

    // The missing references open the calibration dialog by themselves, at the
    // first tick of the timer.
    TEtalonSpectroDlg* etalon = f->etalonDlg();
    bool etalonne = false;
    dansDialogue(
        etalon,
        [&] {
          sim_->commande("noir");
          clic(enfant<QPushButton>(etalon, "NoirBtn"));
          QTRY_VERIFY_WITH_TIMEOUT(s.getNoirFait() && !f->liaison().LectureEnCours, 10000);
          sim_->commande("solvant");
          QTRY_VERIFY(enfant<QPushButton>(etalon, "BlancBtn")->isEnabled());
          clic(enfant<QPushButton>(etalon, "BlancBtn"));
          QTRY_VERIFY_WITH_TIMEOUT(enfant<QPushButton>(etalon, "VertBtn")->isEnabled(), 20000);
          sim_->commande("vert");
          clic(enfant<QPushButton>(etalon, "VertBtn"));
          QTRY_VERIFY_WITH_TIMEOUT(s.getVertFait() && !f->liaison().LectureEnCours, 10000);
          QTRY_VERIFY(enfant<QPushButton>(etalon, "CloseBtn")->isEnabled());
          QTest::qWait(100);
          capture(etalon, "etalonnage");
          clic(enfant<QPushButton>(etalon, "CloseBtn"));
        },
        etalonne);
    QTRY_VERIFY_WITH_TIMEOUT(etalonne, 60000);
    QTRY_VERIFY(!etalon->isVisible());
    const int vert = s.indiceVert;
    const int zero = s.zeroSpectro;

    // "Spectre": the blue dye absorbs around 610 nm.
    sim_->commande("solution bleu 0.01"); // A = 0.5 at 610 nm
    QAction* acquisition = f->action(TControleAcq::EnregistreBtn);
    QTRY_VERIFY(acquisition->isEnabled());
    acquisition->trigger();
    QTRY_VERIFY(!f->liaison().LectureEnCours);
    int pic = s.IndiceLambda(500);
    for (int i = s.IndiceLambda(500); i <= s.IndiceLambda(700); ++i)
      if (s.vecteurAff[static_cast<std::size_t>(i)] > s.vecteurAff[static_cast<std::size_t>(pic)])
        pic = i;
    const double lambdaPic = s.getLambda(static_cast<vilmaro::indiceSpectre>(pic));
    QVERIFY2(std::abs(lambdaPic - 610) < 20, qPrintable(QString::number(lambdaPic)));
    QVERIFY(s.vecteurAff[static_cast<std::size_t>(pic)] > 0.1);
    QTest::qWait(200);
    capture(f.get(), "principale-spectre");
    // "Copier les données": the spectrum from 400 to 800 nm as text.
    f->action(TControleAcq::CopierItem)->trigger();
    const QStringList lignes = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    QVERIFY(lignes.size() > 400);
    QVERIFY(lignes[1].startsWith(QStringLiteral("Acquisition par Vilmaro et ")));

    // "Clavier": four standards and a computed unknown, at the dye's band, typed in
    // the wavelength edit.
    choisitMode(*f, TModeAcq::AcqClavier);
    auto* lambdaEdit = f->findChild<QLineEdit*>(QStringLiteral("LambdaEdit"));
    lambdaEdit->selectAll();
    QTest::keyClicks(lambdaEdit, QStringLiteral("610"));
    QCOMPARE(s.indiceBeer(), s.IndiceLambda(610));
    for (const auto& [solution, valeur] :
         {std::pair{"solution bleu 0.004", "0.004"}, std::pair{"solution bleu 0.008", "0.008"},
          std::pair{"solution bleu 0.012", "0.012"}, std::pair{"solution bleu 0.016", "0.016"}}) {
      sim_->commande(solution);
      lectureApres(*f);
      tape(*f, QString::fromLatin1(valeur));
    }
    QCOMPARE(f->graphe().Nbre, 4);
    QVERIFY(f->acquisition().Beer.Pente > 0);
    QTRY_VERIFY(acquisition->isVisible()); // "Calcul"
    sim_->commande("solution bleu 0.01");
    lectureApres(*f);
    acquisition->trigger();
    QCOMPARE(f->acquisition().Beer.NbreCalc, 1);
    const double c = f->acquisition().Beer.ConcCalc[0];
    QVERIFY2(std::abs(c - 0.01) < 0.01 * 0.05, qPrintable(QString::number(c)));
    QTest::qWait(200);
    capture(f.get(), "principale-clavier");

    // The wavelength dialog on the sample, with the cursor readout.
    TLambdaDlg* lambda = f->lambdaDlg();
    bool finiLambda = false;
    dansDialogue(
        lambda,
        [&] {
          clic(enfant<QPushButton>(lambda, "spectreBtn"));
          QTRY_VERIFY_WITH_TIMEOUT(enfant<QPushButton>(lambda, "CloseBtn")->isEnabled() &&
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
    QVERIFY(finiLambda);

    // The Beer blank at the working wavelength.
    sim_->commande("solvant");
    bool finiBeer = false;
    QTimer::singleShot(0, f.get(), [&] {
      TBlancBeerDlg* d = f->blancBeerDlg();
      QTRY_VERIFY(d != nullptr && d->isVisible());
      clic(enfant<QPushButton>(d, "BlancBtn"));
      QTRY_VERIFY_WITH_TIMEOUT(enfant<QPushButton>(d, "BlancBtn")->isEnabled(), 15000);
      QVERIFY(s.blancBeerFait);
      capture(d, "blanc-beer");
      clic(enfant<QPushButton>(d, "CloseBtn"));
      finiBeer = true;
    });
    clic(f->findChild<QToolButton*>(QStringLiteral("ZeroBtn")));
    QVERIFY(finiBeer);

    // "Cinétique": a fading dye, a few points, "Stop".
    choisitMode(*f, TModeAcq::AcqTempsAbs);
    sim_->commande("reaction bleu 0.016 0.02");
    lectureApres(*f);
    QTest::keyClick(f.get(), Qt::Key_Space);
    QTRY_VERIFY_WITH_TIMEOUT(f->graphe().Nbre >= 4, 20000);
    f->action(TControleAcq::StopBtn)->trigger();
    const auto& A = s.vecteurAff;
    QVERIFY2(A[0] > A[static_cast<std::size_t>(f->graphe().Nbre - 1)],
             qPrintable(QStringLiteral("%1 %2").arg(A[0]).arg(A[3])));
    QTest::qWait(200);
    capture(f.get(), "principale-cinetique");

    // "Spectre=f(temps)": a series of spectra.
    choisitMode(*f, TModeAcq::AcqTempsSpectre);
    sim_->commande("reaction rouge 0.6 0.02");
    lectureApres(*f);
    acquisition->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(f->graphe().Nbre >= 3, 20000);
    f->action(TControleAcq::StopBtn)->trigger();
    QTest::qWait(200);
    capture(f.get(), "principale-spectre-temps");

    // "Spectre=f(clavier)": a spectrum per typed value.
    choisitMode(*f, TModeAcq::AcqClavierSpectre);
    for (const auto& [solution, valeur] :
         {std::pair{"solution rouge 0.3", "0.03"}, std::pair{"solution rouge 0.6", "0.06"}}) {
      sim_->commande(solution);
      lectureApres(*f);
      QTest::qWait(2500); // the spectrum of the new sample
      tape(*f, QString::fromLatin1(valeur));
    }
    QCOMPARE(f->graphe().Nbre, 2);
    QTest::qWait(200);
    capture(f.get(), "principale-spectre-clavier");

    f->close();
    f.reset();
    vilmaro::TFichierIni ini(sim_->reglages().toStdString());
    QVERIFY(ini.charge());
    QCOMPARE(ini.ReadInteger("Acquisition", "Mode", -1), 4);
    QCOMPARE(ini.ReadInteger("Spectro", "Vert", -1), vert);
    QCOMPARE(ini.ReadString("Ports", "COM1", ""), sim_->dossier().toStdString() + "/pylex");

    // The restart finds its settings again.
    auto g = std::make_unique<TZVTmainForm>(options(sim_->reglages()));
    g->show();
    QTRY_VERIFY_WITH_TIMEOUT(g->detection().PylexPresent, 10000);
    QCOMPARE(g->graphe().ModeAcq, TModeAcq::AcqClavierSpectre);
    QCOMPARE(static_cast<int>(g->graphe().spectro().indiceVert), vert);
    QCOMPARE(g->graphe().spectro().zeroSpectro, zero);
    QCOMPARE(g->detection().NumCom, 1);
    g->close();
  }

  void absentInterfaceShowsTheRedPanel() {
    SimulateurQt sim;
    QVERIFY(sim.pret());
    sim.commande("debrancher");
    TZVTmainForm f(options(sim.reglages()));
    f.show();
    QTRY_VERIFY_WITH_TIMEOUT(!f.cycle().premiereFois, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(f.findChild<QWidget*>(QStringLiteral("PylexAbsent"))->isVisible(),
                             10000);
    QTest::qWait(200);
    capture(&f, "principale-absente");
    // Plugged in again: "Vérifier puis cliquer ici" finds it.
    sim.commande("brancher");
    clic(f.findChild<QPushButton*>(QStringLiteral("ComBtn")));
    QTRY_VERIFY_WITH_TIMEOUT(f.detection().PylexPresent, 10000);
    QVERIFY(!f.findChild<QWidget*>(QStringLiteral("PylexAbsent"))->isVisible());
    f.close();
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
