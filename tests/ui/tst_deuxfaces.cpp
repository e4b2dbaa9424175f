// The window and vilmaro-cli over the same session, each against its own pylex-sim,
// through one scenario: the settings read at start (a key of someone else's
// included), the references, a kinetics run whose line is cut after three points,
// the interface found again, three typed standards and the line cut again, then
// closing. What each face then shows of the
// acquisition, and the settings each leaves, must be the same.
#include <QCheckBox>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

#include "DansDialogue.h"
#include "SimulateurQt.h"
#include "acquisition/Acquisition.h"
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

char* toString(const Etat& e) {
  return qstrdup(QStringLiteral("present=%1 etat=%2 exportable=%3")
                     .arg(e.present)
                     .arg(e.etat)
                     .arg(e.exportable)
                     .toUtf8()
                     .constData());
}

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
  QFile f(sim.reglages());
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QString lien = sim.dossier() + QStringLiteral("/pylex");
  QStringList lignes;
  bool fenetre = false;
  for (QString l : QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"))) {
    if (l.startsWith('[')) fenetre = l == QStringLiteral("[Window]");
    if (!fenetre) lignes << l.replace(lien, QStringLiteral("LIEN"));
  }
  return lignes;
}

void ajouteCleEtrangere(const QString& chemin) {
  QFile f(chemin);
  QVERIFY(f.open(QIODevice::Append));
  f.write("[Autre]\r\nCle=gardee\r\n");
}

void dansDialogue(QDialog* d, std::function<void()> actions, bool& fini) {
  test::dansDialogue(d, std::move(actions), fini, test::Marque::fini);
}

// vilmaro-cli, one command at a time.
class Cli {
public:
  explicit Cli(const QString& reglages) {
    p_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p_.start(QCoreApplication::applicationDirPath() + "/vilmaro-cli",
             {QStringLiteral("--settings"), reglages});
  }
  ~Cli() {
    if (p_.state() != QProcess::NotRunning) {
      p_.kill();
      p_.waitForFinished(2000);
    }
  }
  QJsonObject commande(const QByteArray& ligne, int bornesMs = 30000) {
    p_.write(ligne + "\n");
    QElapsedTimer t;
    t.start();
    while (!p_.canReadLine() && t.elapsed() < bornesMs) p_.waitForReadyRead(50);
    return QJsonDocument::fromJson(p_.readLine()).object();
  }
  bool ok(const QByteArray& ligne) { return commande(ligne).value("ok").toBool(); }
  bool termine() {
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
    int fPoints = 0;
    int fApres = 0;
    SimulateurQt simF;
    QVERIFY(simF.pret());
    ajouteCleEtrangere(simF.reglages());
    {
      TOptionsFenetre o;
      o.cheminReglages = simF.reglages();
      o.dossierProgramme = QCoreApplication::applicationDirPath();
      o.serveurDDE = false;
      o.peripheriques = [] { return std::vector<std::string>{}; };
      TZVTmainForm f(o);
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
      f.donnees().ModeAcq = vilmaro::TModeAcq::AcqTempsAbs;
      f.acquisition().ChangeModeAcq();
      f.acquisition().DureeEditExit("30");
      f.acquisition().NbreEditExit("10");
      f.action(TControleAcq::EnregistreBtn)->trigger();
      QTRY_VERIFY_WITH_TIMEOUT(f.donnees().Nbre >= 3, 20000);
      simF.commande("faute rupture 500");
      QTRY_VERIFY_WITH_TIMEOUT(!f.detection().PylexPresent, 10000);
      fPerdu = etat();
      fPoints = f.donnees().Nbre;
      simF.commande("faute aucune");
      QTest::mouseClick(f.panneauAbsent()->boutonVerifier(), Qt::LeftButton);
      QTRY_VERIFY_WITH_TIMEOUT(f.detection().PylexPresent, 10000);
      fRetrouve = etat();
      fApres = f.donnees().Nbre;
      // Three standards typed in "Clavier", then the line cut again.
      f.donnees().ModeAcq = vilmaro::TModeAcq::AcqClavier;
      f.acquisition().ChangeModeAcq();
      QTest::qWait(2500); // a live reading
      for (const char* c : {"0.004", "0.008", "0.012"}) {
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
      QCOMPARE(f.donnees().Nbre, 3);
      // Copied first: closing with unsaved points would ask.
      f.action(TControleAcq::CopierItem)->trigger();
      f.close();
    }

    // --- the CLI
    Etat cPerdu, cRetrouve, cClavierPerdu, cClavierRetrouve;
    int cPoints = 0;
    int cApres = 0;
    SimulateurQt simC;
    QVERIFY(simC.pret());
    ajouteCleEtrangere(simC.reglages());
    {
      Cli cli(simC.reglages());
      QTemporaryDir dossier;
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
    QVERIFY(rf.contains(QStringLiteral("[Autre]")));
    QVERIFY(rf.contains(QStringLiteral("Cle=gardee")));
    QVERIFY(rf.contains(QStringLiteral("[Balayage]")));
    QCOMPARE(rc, rf);
  }
};

QTEST_MAIN(TestDeuxFaces)
#include "tst_deuxfaces.moc"
