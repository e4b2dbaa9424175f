// SPDX-License-Identifier: GPL-3.0-or-later
// The window and vilmaro-cli over the same session, each against its own pylex-sim,
// through one scenario: the settings read at start (a key of someone else's
// included), the references, a kinetics run whose line is cut after three points,
// the interface found again, three typed standards and the line cut again, then
// closing. What each face then shows of the
// acquisition, and the settings each leaves, must be the same. Then a table of the
// decisions each face once took on its own (the limits, the CCD clock, the references'
// order, the scan box, the Beer blank, the keyboard entries, the spectrum's maximum):
// each face through its own controls, the same answer.
#include <QCheckBox>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QRegularExpression>
#include <QSpinBox>

#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "DansDialogue.h"
#include "SimulateurQt.h"
#include "acquisition/Acquisition.h"
#include "capteur/ModeleCapteur.h"
#include "liaison/EtalonnageReferences.h"
#include "session/Session.h"
#include "ui/BlancBeerDlg.h"
#include "ui/DialogueEtalonnage.h"
#include "ui/PanneauAbsent.h"
#include "ui/ZVTmainForm.h"

using vilmaro::TControleAcq;

namespace {

// What a face shows of the acquisition at one step.
struct Etat {
  bool present = false;
  QString etat;
  bool exportable = false;
  bool operator==(const Etat&) const = default;
};

// QtTest calls this overload to print an Etat when a QCOMPARE fails, and it frees the returned
// qstrdup buffer with delete[]. A failure then reads, for example, "present=false etat=terminee
// exportable=true".
char* toString(const Etat& e) {
  return qstrdup(QStringLiteral("present=%1 etat=%2 exportable=%3")
                     .arg(e.present)
                     .arg(e.etat)
                     .arg(e.exportable)
                     .toUtf8()
                     .constData());
}

// Turns the window's acquisition state into the words that are compared with the CLI's "state"
// field, since cPerdu == fPerdu needs both faces to use the same text. A value outside the three
// cases gives an empty string.
QString nomEtat(vilmaro::TetatAcq e) {
  switch (e) {
  case vilmaro::TetatAcq::eaAttenteSynchro:
    return QStringLiteral("attente");
  case vilmaro::TetatAcq::eaAttenteResul:
    return QStringLiteral("en-cours");
  case vilmaro::TetatAcq::eaTerminee:
    return QStringLiteral("terminee");
  }
  return {};
}

// The settings a face left, line by line, without the window's own place and size
// and with its simulator's link named the same for both.
QStringList reglages(const SimulateurQt& sim) {
  // If the file cannot be opened, the list is empty. The contains() checks at the end of the
  // scenario then fail.
  QFile f(sim.reglages());
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QString lien = sim.dossier() + QStringLiteral("/pylex");
  QStringList lignes;
  bool fenetre = false;
  // The file is read as Latin-1 and split on CRLF.
  for (QString l : QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"))) {
    // Each section header resets the flag, so the [Window] header and all of its keys are dropped
    // until the next header. For example, "[Window]" sets it and is skipped, "Left=10" is skipped,
    // and "[Balayage]" clears it and is kept.
    if (l.startsWith('[')) fenetre = l == QStringLiteral("[Window]");
    // Each SimulateurQt has its own folder, so its link path is replaced by a fixed word. Without
    // this, the two faces' settings could never compare equal.
    if (!fenetre) lignes << l.replace(lien, QStringLiteral("LIEN"));
  }
  return lignes;
}

// Appends a section the program does not write itself, before the face starts. The end of the
// scenario checks that saving kept it. QVERIFY inside a void helper only leaves the helper on
// failure.
void ajouteCleEtrangere(const QString& chemin) {
  QFile f(chemin);
  QVERIFY(f.open(QIODevice::Append));
  f.write("[Autre]\r\nCle=gardee\r\n");
}

void dansDialogue(QDialog* d, std::function<void()> actions, bool& fini) {
  test::dansDialogue(d, std::move(actions), fini, test::Marque::fini);
}

// Runs actions inside the modal dialog named nom that the step is about to open and
// make, then closes it.
void dansModal(const QString& nom, std::function<void()> actions, bool& fini) {
  // The zero-delay timer runs once an event loop turns, which is inside the exec of the modal
  // dialog the caller's next step opens. It waits up to 5 s for the active modal widget to carry
  // the name nom. Otherwise it returns with fini still false, so the caller's QVERIFY fails.
  QTimer::singleShot(0, [nom, actions, &fini] {
    QWidget* d = nullptr;
    if (!QTest::qWaitFor(
            [&] {
              d = QApplication::activeModalWidget();
              return d != nullptr && d->objectName() == nom;
            },
            5000))
      return;
    actions();
    fini = true;
    // The actions may already have closed the dialog themselves, so only a dialog still visible is
    // rejected.
    if (auto* dialogue = qobject_cast<QDialog*>(d); dialogue != nullptr && dialogue->isVisible())
      dialogue->reject();
  });
}

// These are the same options the first scenario builds inline: no DDE server and an empty device
// list.
TOptionsFenetre optionsFenetre(const SimulateurQt& sim) {
  TOptionsFenetre o;
  o.cheminReglages = sim.reglages();
  o.dossierProgramme = QCoreApplication::applicationDirPath();
  o.serveurDDE = false;
  o.peripheriques = [] { return std::vector<std::string>{}; };
  return o;
}

// QString::arg(double) uses the shortest form, so the int limits of a spin box and the doubles of
// the CLI's JSON give the same text. For example, (1, 1000) gives "[1,1000]".
QString paire(double a, double b) {
  return QStringLiteral("[%1,%2]").arg(a).arg(b);
}

QString paire(const QJsonValue& v) {
  const QJsonArray a = v.toArray();
  // A missing element reads as 0, so an absent key gives "[0,0]" and shows up as a disagreement
  // rather than a crash.
  return paire(a.at(0).toDouble(), a.at(1).toDouble());
}

// vilmaro-cli, one command at a time.
class Cli {
public:
  explicit Cli(const QString& reglages) {
    // stderr goes to the test's own output, so stdout carries only the replies that commande()
    // reads line by line.
    p_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p_.start(QCoreApplication::applicationDirPath() + "/vilmaro-cli",
             {QStringLiteral("--settings"), reglages});
  }
  ~Cli() {
    // The process is still running when a check failed before termine(), so it is killed here
    // rather than left behind.
    if (p_.state() != QProcess::NotRunning) {
      p_.kill();
      p_.waitForFinished(2000);
    }
  }
  QJsonObject commande(const QByteArray& ligne, int bornesMs = 30000) {
    // Sends one command, then polls in 50 ms slices until a whole reply line is there or bornesMs
    // has passed. On timeout, or for a reply that is not JSON, fromJson gives a null document. The
    // object is then empty, and every value() reads false, 0 or "".
    p_.write(ligne + "\n");
    QElapsedTimer t;
    t.start();
    while (!p_.canReadLine() && t.elapsed() < bornesMs) p_.waitForReadyRead(50);
    return QJsonDocument::fromJson(p_.readLine()).object();
  }
  // A reply without an "ok" field counts as refused.
  bool ok(const QByteArray& ligne) { return commande(ligne).value("ok").toBool(); }
  bool termine() {
    // Succeeds only if "quit" ends the process within 10 s with exit code 0.
    p_.write("quit\n");
    return p_.waitForFinished(10000) && p_.exitCode() == 0;
  }

private:
  QProcess p_;
};

} // namespace

class TestDeuxFaces : public QObject {
  Q_OBJECT

private slots:
  void lostAndFoundAgainAndClosedTheSameWay() {
    if (!SimulateurQt::disponible()) QSKIP("pylex-sim is not built beside the tests");
    if (!QFileInfo(QCoreApplication::applicationDirPath() + "/vilmaro-cli").isExecutable())
      QSKIP("vilmaro-cli is not built beside the tests");

    // --- the window
    Etat fPerdu, fRetrouve, fClavierPerdu, fClavierRetrouve;
    // fPoints is the count when the link was lost, and fApres the count once the interface is
    // found again. The final checks require them to be equal.
    int fPoints = 0;
    int fApres = 0;
    SimulateurQt simF;
    QVERIFY(simF.pret());
    // The foreign key goes in before the window reads its settings, so what is checked is that it
    // survives the window's save.
    ajouteCleEtrangere(simF.reglages());
    {
      TOptionsFenetre o;
      o.cheminReglages = simF.reglages();
      o.dossierProgramme = QCoreApplication::applicationDirPath();
      o.serveurDDE = false;
      o.peripheriques = [] { return std::vector<std::string>{}; };
      TZVTmainForm f(o);
      // For the window, "exportable" means the Save button shows and the Enregistrer item is
      // enabled. The CLI face measures the same thing by trying an export.
      const auto etat = [&f] {
        const vilmaro::TControlesAcq& c = f.acquisition().controles();
        return Etat{f.detection().PylexPresent, nomEtat(f.acquisition().etatAcq),
                    c.estVisible(TControleAcq::SauverBtn) &&
                        c.estActif(TControleAcq::EnregistrerItem)};
      };
      f.show();
      QTRY_VERIFY_WITH_TIMEOUT(f.detection().PylexPresent, 10000);
      TEtalonSpectroDlg* d = f.etalonDlg();
      bool fini = false;
      // Armed before EtalonBtnClick opens the calibration dialog. Each reference needs the
      // simulator set to its sample first (noir, solvant, vert), then the button clicked. Each
      // wait is for that reference's check box and for the button of the next one to enable.
      dansDialogue(
          d,
          [&] {
            const auto bouton = [d](const char* nom) {
              return d->findChild<QPushButton*>(QString::fromLatin1(nom));
            };
            const auto coche = [d](const char* nom) {
              return d->findChild<QCheckBox*>(QString::fromLatin1(nom))->isChecked();
            };
            simF.commande("noir");
            QTest::mouseClick(bouton("NoirBtn"), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(coche("NoirCB") && bouton("BlancBtn")->isEnabled(), 10000);
            simF.commande("solvant");
            QTest::mouseClick(bouton("BlancBtn"), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(coche("BlancCB") && bouton("VertBtn")->isEnabled(), 20000);
            simF.commande("vert");
            QTest::mouseClick(bouton("VertBtn"), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(coche("VertCB") && bouton("CloseBtn")->isEnabled(), 10000);
            QTest::mouseClick(bouton("CloseBtn"), Qt::LeftButton);
          },
          fini);
      f.EtalonBtnClick();
      QVERIFY(fini);
      simF.commande("reaction bleu 0.015 0.01");
      // An absolute-time kinetics run, with duration 30 and count 10 typed into the edits. This is
      // the same as the CLI's "mode cinetique" followed by "scan 30 10".
      f.donnees().ModeAcq = vilmaro::TModeAcq::AcqTempsAbs;
      f.acquisition().ChangeModeAcq();
      f.acquisition().DureeEditExit("30");
      f.acquisition().NbreEditExit("10");
      f.action(TControleAcq::EnregistreBtn)->trigger();
      QTRY_VERIFY_WITH_TIMEOUT(f.donnees().Nbre >= 3, 20000);
      // The simulator's fault cuts the line after at least three points. The state is read only
      // once detection has noticed the loss.
      simF.commande("faute rupture 500");
      QTRY_VERIFY_WITH_TIMEOUT(!f.detection().PylexPresent, 10000);
      fPerdu = etat();
      fPoints = f.donnees().Nbre;
      simF.commande("faute aucune");
      // With the fault cleared, the absent panel's check button is what looks for the interface
      // again.
      QTest::mouseClick(f.panneauAbsent()->boutonVerifier(), Qt::LeftButton);
      QTRY_VERIFY_WITH_TIMEOUT(f.detection().PylexPresent, 10000);
      fRetrouve = etat();
      fApres = f.donnees().Nbre;
      // Three standards typed in "Clavier", then the line cut again.
      f.donnees().ModeAcq = vilmaro::TModeAcq::AcqClavier;
      f.acquisition().ChangeModeAcq();
      // The same 2500 ms wait is used on the CLI side, so both faces have a live reading before
      // the first entry.
      QTest::qWait(2500); // a live reading
      for (const char* c : {"0.004", "0.008", "0.012"}) {
        // Each typed standard goes through PrepareSaisie then ValideSaisie, and each must be
        // recorded, not refused or merged.
        f.acquisition().PrepareSaisie();
        QCOMPARE(f.acquisition().ValideSaisie(c, true).issue, vilmaro::TissueSaisie::isEnregistree);
      }
      QVERIFY(etat().exportable);
      simF.commande("faute rupture 500");
      QTRY_VERIFY_WITH_TIMEOUT(!f.detection().PylexPresent, 10000);
      fClavierPerdu = etat();
      simF.commande("faute aucune");
      QTest::mouseClick(f.panneauAbsent()->boutonVerifier(), Qt::LeftButton);
      QTRY_VERIFY_WITH_TIMEOUT(f.detection().PylexPresent, 10000);
      fClavierRetrouve = etat();
      // Exactly three after the second reconnect: the typed session holds only its own entries,
      // not the kinetics points from before.
      QCOMPARE(f.donnees().Nbre, 3);
      // Copied first: closing with unsaved points would ask.
      f.action(TControleAcq::CopierItem)->trigger();
      f.close();
    }

    // --- the CLI
    Etat cPerdu, cRetrouve, cClavierPerdu, cClavierRetrouve;
    int cPoints = 0;
    int cApres = 0;
    // A second simulator gives the CLI its own settings file, seeded the same way, so the two
    // files can be compared line by line.
    SimulateurQt simC;
    QVERIFY(simC.pret());
    ajouteCleEtrangere(simC.reglages());
    {
      Cli cli(simC.reglages());
      QTemporaryDir dossier;
      // Every call to etat() issues "status" and then an export to this file. Whether that export
      // is accepted is the CLI's "exportable".
      const QByteArray fichier = dossier.filePath(QStringLiteral("cinetique.txt")).toUtf8();
      const auto etat = [&cli, &fichier] {
        const QJsonObject s = cli.commande("status");
        return Etat{s.value("present").toBool(), s.value("state").toString(),
                    cli.ok("export " + fichier)};
      };
      QVERIFY(cli.commande("detect").value("found").toBool());
      simC.commande("noir");
      QVERIFY(cli.ok("dark"));
      simC.commande("solvant");
      QVERIFY(cli.ok("blank"));
      simC.commande("vert");
      QVERIFY(cli.ok("green"));
      simC.commande("reaction bleu 0.015 0.01");
      QVERIFY(cli.ok("mode cinetique"));
      QVERIFY(cli.ok("scan 30 10"));
      QVERIFY(cli.ok("start"));
      QTRY_VERIFY_WITH_TIMEOUT(cli.commande("status").value("Nbre").toInt() >= 3, 20000);
      simC.commande("faute rupture 500");
      QTRY_VERIFY_WITH_TIMEOUT(!cli.commande("status").value("present").toBool(), 10000);
      cPerdu = etat();
      cPoints = cli.commande("status").value("Nbre").toInt();
      simC.commande("faute aucune");
      // The CLI has no panel, so a new "detect" is its way of finding the interface again.
      QVERIFY(cli.commande("detect").value("found").toBool());
      cRetrouve = etat();
      cApres = cli.commande("status").value("Nbre").toInt();
      QVERIFY(cli.ok("mode clavier"));
      QTest::qWait(2500);
      for (const char* c : {"0.004", "0.008", "0.012"}) QVERIFY(cli.ok(QByteArray("enter ") + c));
      QVERIFY(etat().exportable);
      simC.commande("faute rupture 500");
      QTRY_VERIFY_WITH_TIMEOUT(!cli.commande("status").value("present").toBool(), 10000);
      cClavierPerdu = etat();
      simC.commande("faute aucune");
      QVERIFY(cli.commande("detect").value("found").toBool());
      cClavierRetrouve = etat();
      QCOMPARE(cli.commande("status").value("Nbre").toInt(), 3);
      // The settings are compared only after the CLI has ended normally.
      QVERIFY(cli.termine());
    }

    // Lost: the run ends where it stood and its points can be saved; found again:
    // the same, with every point it had.
    QCOMPARE(fPerdu, (Etat{false, QStringLiteral("terminee"), true}));
    QCOMPARE(cPerdu, fPerdu);
    QCOMPARE(fRetrouve.etat, QStringLiteral("terminee"));
    QCOMPARE(cRetrouve, fRetrouve);
    QVERIFY(fPoints >= 3);
    QVERIFY(cPoints >= 3);
    // Finding the interface again neither drops nor adds kinetics points.
    QCOMPARE(fApres, fPoints);
    QCOMPARE(cApres, cPoints);
    // Typed points: saved while the interface is away, and once it is back.
    QCOMPARE(fClavierPerdu, (Etat{false, QStringLiteral("terminee"), true}));
    QCOMPARE(cClavierPerdu, fClavierPerdu);
    QCOMPARE(fClavierRetrouve, (Etat{true, QStringLiteral("terminee"), true}));
    QCOMPARE(cClavierRetrouve, fClavierRetrouve);
    // The same settings from both, someone else's key kept.
    const QStringList rf = reglages(simF);
    const QStringList rc = reglages(simC);
    // The foreign section and key must still be there, and [Balayage] shows the program's own
    // settings were written too.
    QVERIFY(rf.contains(QStringLiteral("[Autre]")));
    QVERIFY(rf.contains(QStringLiteral("Cle=gardee")));
    QVERIFY(rf.contains(QStringLiteral("[Balayage]")));
    // With the window section and the link paths removed, the two faces must leave identical
    // files.
    QCOMPARE(rc, rf);
  }

  // The decisions of the table, once in each face: the window through its controls, the
  // CLI through its commands; each case's two answers must be the same.
  void bothFacesDecideAlike() {
    if (!SimulateurQt::disponible()) QSKIP("pylex-sim is not built beside the tests");
    if (!QFileInfo(QCoreApplication::applicationDirPath() + "/vilmaro-cli").isExecutable())
      QSKIP("vilmaro-cli is not built beside the tests");
    // The Beer reading at 610 nm of the blue dye: about 0.25 before, 1 after the change.
    const auto lecture = [](double a) {
      return a < 0.1   ? QStringLiteral("aucune depuis le blanc")
             : a < 0.6 ? QStringLiteral("la derniere lecture")
                       : QStringLiteral("une lecture prise a la saisie");
    };
    const auto ouiNon = [](bool b) { return b ? QStringLiteral("oui") : QStringLiteral("non"); };
    // Within 2 of 610 reads as "610": 608 to 612 give "610", while 420 gives "420".
    const auto lambda = [](int l) {
      // The green reference of each simulator may put 610 nm one point aside.
      return std::abs(l - 610) <= 2 ? QStringLiteral("610") : QString::number(l);
    };
    // f holds the window's answers and c the CLI's, both keyed by case name. std::map keeps the
    // keys sorted, so disagreements are listed in the same order every run.
    std::map<QString, QString> f, c;

    // --- the window
    {
      SimulateurQt sim;
      QVERIFY(sim.pret());
      TZVTmainForm w(optionsFenetre(sim));
      w.show();
      QTRY_VERIFY_WITH_TIMEOUT(w.detection().PylexPresent, 10000);
      TEtalonSpectroDlg* d = w.etalonDlg();
      bool fini = false;
      dansDialogue(
          d,
          [&] {
            const auto bouton = [d](const char* nom) {
              return d->findChild<QPushButton*>(QString::fromLatin1(nom));
            };
            const auto coche = [d](const char* nom) {
              return d->findChild<QCheckBox*>(QString::fromLatin1(nom))->isChecked();
            };
            const auto* pose = d->findChild<QSpinBox*>(QStringLiteral("poseSE"));
            const auto* filtre = d->findChild<QSpinBox*>(QStringLiteral("filtreVertSE"));
            // The window's limits are the spin boxes' ranges. The CLI's come from its "limits"
            // command.
            f["limite pose"] = paire(pose->minimum(), pose->maximum());
            f["limite filtre vert"] = paire(filtre->minimum(), filtre->maximum());
            // Read before the dark reference: the window answers with whether the button is
            // enabled, the CLI with whether the command is accepted.
            f["blanc avant le noir"] = ouiNon(bouton("BlancBtn")->isEnabled());
            f["vert avant le noir"] = ouiNon(bouton("VertBtn")->isEnabled());
            sim.commande("noir");
            QTest::mouseClick(bouton("NoirBtn"), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(coche("NoirCB") && bouton("CloseBtn")->isEnabled(), 10000);
            f["vert avant le blanc"] = ouiNon(bouton("VertBtn")->isEnabled());
            sim.commande("solvant");
            QTest::mouseClick(bouton("BlancBtn"), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(coche("BlancCB") && bouton("VertBtn")->isEnabled(), 20000);
            sim.commande("vert");
            QTest::mouseClick(bouton("VertBtn"), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(coche("VertCB") && bouton("CloseBtn")->isEnabled(), 10000);
            QTest::mouseClick(bouton("CloseBtn"), Qt::LeftButton);
          },
          fini);
      w.EtalonBtnClick();
      QVERIFY(fini);

      // The working wavelength's edit takes what is typed, within its limits.
      w.session().lambdaTravail().EditChange("610");
      w.session().lambdaTravail().EditChange("420");
      f["longueur d'onde 420"] = lambda(w.donnees().spectro().getLambdaBeer());

      // The scan box: its number can be typed only where it shows.
      const auto balayage = [&w] {
        const auto* gb = w.findChild<QWidget*>(QStringLiteral("BalayageGB"));
        const auto* nombre = w.findChild<QWidget*>(QStringLiteral("NbreEdit"));
        return gb->isVisibleTo(&w) && nombre->isVisibleTo(&w) && nombre->isEnabled();
      };
      w.donnees().ModeAcq = vilmaro::TModeAcq::AcqSpectre;
      w.acquisition().ChangeModeAcq();
      f["balayage en spectre"] = ouiNon(balayage());
      w.donnees().ModeAcq = vilmaro::TModeAcq::AcqTempsAbs;
      w.acquisition().ChangeModeAcq();
      f["balayage en cinetique"] = ouiNon(balayage());
      // The first click turns automatic timing on; the second, after the reading, turns it back
      // off so later steps start from the same state.
      w.findChild<QCheckBox*>(QStringLiteral("TempsAutoCB"))->click();
      f["balayage automatique"] = ouiNon(balayage());
      w.findChild<QCheckBox*>(QStringLiteral("TempsAutoCB"))->click();

      // "Clavier": the Beer blank, then the live readings go on and an entry takes the
      // last one.
      w.donnees().ModeAcq = vilmaro::TModeAcq::AcqClavier;
      w.acquisition().ChangeModeAcq();
      sim.commande("solvant");
      bool beer = false;
      // ZeroBtnClick opens the Beer blank dialog as a modal. The actions click its blank button
      // with the solvent in place and wait up to 20 s for the blank to be marked done.
      dansModal(
          QStringLiteral("BlancBeerDlg"),
          [&] {
            QWidget* dlg = QApplication::activeModalWidget();
            QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("BlancBtn")),
                              Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(
                w.donnees().spectro().blancBeerFait &&
                    dlg->findChild<QPushButton*>(QStringLiteral("CloseBtn"))->isEnabled(),
                20000);
            QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("CloseBtn")),
                              Qt::LeftButton);
          },
          beer);
      w.ZeroBtnClick();
      QVERIFY(beer);
      f["blanc Beer"] = ouiNon(w.donnees().spectro().blancBeerFait);
      // A live reading of the first solution arrives during the 2500 ms wait. The solution is then
      // changed with no wait, so the entry shows whether it takes that last reading or a fresh
      // one; the final checks expect the last reading.
      sim.commande("solution bleu 0.005");
      QTest::qWait(2500);
      sim.commande("solution bleu 0.02");
      w.acquisition().PrepareSaisie();
      QCOMPARE(w.acquisition().ValideSaisie("0.001", true).issue,
               vilmaro::TissueSaisie::isEnregistree);
      f["absorbance saisie"] = lecture(w.donnees().spectro().vecteurAff[0]);
      // Entries 2 to 32 at i × 0.003 (for example 0.006 for i = 2) bring the count to 32. Their
      // outcome is not checked.
      for (int i = 2; i <= 32; ++i) {
        w.acquisition().PrepareSaisie();
        w.acquisition().ValideSaisie(QString::number(i * 0.003).toStdString(), true);
      }
      w.acquisition().PrepareSaisie();
      // The 33rd entry counts as taken if recorded or modified. The final checks expect "oui 32
      // oui": taken, the count still 32, and 0.0777 in slot 31.
      const vilmaro::TissueSaisie issue = w.acquisition().ValideSaisie("0.0777", true).issue;
      const bool prise = issue == vilmaro::TissueSaisie::isEnregistree ||
                         issue == vilmaro::TissueSaisie::isModifiee;
      f["33e saisie"] = QStringLiteral("%1 %2 %3")
                            .arg(ouiNon(prise))
                            .arg(w.donnees().Nbre)
                            .arg(ouiNon(w.donnees().entreeClavier().vecteurAff[31] == 0.0777));
      w.action(TControleAcq::CopierItem)->trigger();

      // "Spectre" in transmittance (the calibration dialog's choice): no maximum to offer.
      w.donnees().ModeAcq = vilmaro::TModeAcq::AcqSpectre;
      w.acquisition().ChangeModeAcq();
      // The transmittance choice is made between AvantReferences and ApresReferences, through the
      // calibration dialog's logic.
      w.session().AvantReferences();
      w.etalonDlg()->logique().AbsTransRGClick(1);
      w.session().ApresReferences();
      w.action(TControleAcq::EnregistreBtn)->trigger();
      QTRY_VERIFY_WITH_TIMEOUT(w.donnees().spectreNomme().valeurs != nullptr, 10000);
      w.session().CopieResultats();
      // The status panel's text after copying results is compared with the error text of the CLI's
      // "peak" command.
      f["lambda max en transmittance"] =
          w.findChild<QLabel*>(QStringLiteral("StatusPanel0"))->text();
      w.action(TControleAcq::CopierItem)->trigger();
      w.close();
    }
    {
      // The ZVT takes no timing command: its clock stays the older one.
      SimulateurQt sim(QStringLiteral("ZVT"), 3);
      QVERIFY(sim.pret());
      TZVTmainForm w(optionsFenetre(sim));
      w.show();
      QTRY_VERIFY_WITH_TIMEOUT(w.detection().PylexPresent, 10000);
      w.etalonDlg()->logique().CouleurSpectroRGClick(2);
      f["horloge ZVT nouvelle generation"] = QString::number(w.donnees().spectro().deltatCCD);
      w.close();
    }

    // --- the CLI
    {
      SimulateurQt sim;
      QVERIFY(sim.pret());
      Cli cli(sim.reglages());
      QVERIFY(cli.commande("detect").value("found").toBool());
      // The reply nests the pairs under "limites", each as a two-element array.
      const QJsonObject limites = cli.commande("limits").value("limites").toObject();
      c["limite pose"] = paire(limites.value("pose"));
      c["limite filtre vert"] = paire(limites.value("filtreVert"));
      c["blanc avant le noir"] = ouiNon(cli.ok("blank"));
      c["vert avant le noir"] = ouiNon(cli.ok("green"));
      sim.commande("noir");
      QVERIFY(cli.ok("dark"));
      c["vert avant le blanc"] = ouiNon(cli.ok("green"));
      sim.commande("solvant");
      QVERIFY(cli.ok("blank"));
      sim.commande("vert");
      QVERIFY(cli.ok("green"));

      // These mirror the two EditChange calls. Only the "lambdaBeer" that status reports
      // afterwards is compared.
      cli.commande("wavelength 610");
      cli.commande("wavelength 420");
      c["longueur d'onde 420"] = lambda(cli.commande("status").value("lambdaBeer").toInt());

      QVERIFY(cli.ok("mode spectre"));
      c["balayage en spectre"] = ouiNon(cli.ok("scan 30 10"));
      QVERIFY(cli.ok("mode cinetique"));
      c["balayage en cinetique"] = ouiNon(cli.ok("scan 30 10"));
      QVERIFY(cli.ok("auto on"));
      c["balayage automatique"] = ouiNon(cli.ok("scan 30 10"));
      QVERIFY(cli.ok("auto off"));

      QVERIFY(cli.ok("mode clavier"));
      sim.commande("solvant");
      // The Beer blank counts as made when the reply's "valid" is true, which matches the window's
      // blancBeerFait.
      c["blanc Beer"] = ouiNon(cli.commande("beer-blank").value("valid").toBool());
      sim.commande("solution bleu 0.005");
      QTest::qWait(2500);
      sim.commande("solution bleu 0.02");
      c["absorbance saisie"] = lecture(cli.commande("enter 0.001").value("absorbance").toDouble());
      // QByteArray::number(double) uses the shortest form, so i = 2 sends "enter 0.006".
      for (int i = 2; i <= 32; ++i) cli.commande("enter " + QByteArray::number(i * 0.003));
      const QJsonObject derniere = cli.commande("enter 0.0777");
      c["33e saisie"] = QStringLiteral("%1 %2 %3")
                            .arg(ouiNon(derniere.value("ok").toBool()))
                            .arg(cli.commande("status").value("Nbre").toInt())
                            .arg(ouiNon(cli.commande("clip").value("text").toString().contains(
                                QRegularExpression(QStringLiteral("(^|\\s)0[.,]0777(\\s|$)")))));

      QVERIFY(cli.ok("mode spectre"));
      QVERIFY(cli.ok("transmittance on"));
      QVERIFY(cli.ok("start"));
      c["lambda max en transmittance"] = cli.commande("peak").value("error").toString();
      QVERIFY(cli.termine());
    }
    {
      SimulateurQt sim(QStringLiteral("ZVT"), 3);
      QVERIFY(sim.pret());
      Cli cli(sim.reglages());
      QVERIFY(cli.commande("detect").value("found").toBool());
      c["horloge ZVT nouvelle generation"] =
          QString::number(cli.commande("generation new").value("deltatCCD").toInt());
      QVERIFY(cli.termine());
    }

    // Each case answered by both, the same way; every disagreement listed.
    QStringList desaccords;
    // Only the window's cases are walked. A case the CLI never answered shows as "(none)", and the
    // size check below catches cases only the CLI has.
    for (const auto& [cas, fenetre] : f) {
      const auto cli = c.find(cas);
      const QString reponse = cli == c.end() ? QStringLiteral("(none)") : cli->second;
      if (reponse != fenetre)
        desaccords << QStringLiteral("%1: window %2, CLI %3").arg(cas, fenetre, reponse);
    }
    QCOMPARE(c.size(), f.size());
    QVERIFY2(desaccords.isEmpty(), qPrintable(desaccords.join(QStringLiteral("; "))));
    // The answers are the window's as it always behaved.
    QCOMPARE(f["longueur d'onde 420"], QStringLiteral("610"));
    QCOMPARE(f["horloge ZVT nouvelle generation"], QStringLiteral("52"));
    QCOMPARE(f["absorbance saisie"], QStringLiteral("la derniere lecture"));
    QCOMPARE(f["33e saisie"], QStringLiteral("oui 32 oui"));
    QCOMPARE(f["blanc avant le noir"], QStringLiteral("non"));
    QCOMPARE(f["balayage automatique"], QStringLiteral("non"));
  }
};

QTEST_MAIN(TestDeuxFaces)
#include "tst_deuxfaces.moc"
