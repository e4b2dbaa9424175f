// SPDX-License-Identifier: GPL-3.0-or-later
// The running copy and a later start: the real program started a second time with a
// data file (named from its own working folder) hands it over and ends, and the
// window's run becomes the file's; while a box is open it waits, then asks the usual
// question. What arrives on the socket is outside input: only an absolute local path
// of a file is opened, an endless line is cut off, trickling clients never keep a
// later start out, and a later start ends well only once the running copy has said
// it took the line. Without the lock, a start still finds the running copy; a copy
// removes at its end only the socket it made.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMessageBox>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <csignal>
#include <future>
#include <memory>
#include <vector>

#include "SansInterface.h"
#include "SerieFichier.h"
#include "systeme/InstanceUnique.h"
#include "ui/LienInstance.h"
#include "ui/ZVTmainForm.h"

using namespace vilmaro;

namespace {

QString barreEtat(TZVTmainForm& f) {
  QStringList textes;
  for (QLabel* l : f.statusBar()->findChildren<QLabel*>()) textes << l->text();
  return textes.join('|');
}

// A runtime folder of this user alone.
QString dossierRuntime(const QString& chemin) {
  QDir().mkpath(chemin);
  QFile::setPermissions(chemin,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return chemin;
}

// How a start of the real program ended.
struct Depart {
  bool fini = false;
  int code = -1;
  QByteArray erreur; // its standard error
  qint64 ms = 0;
};

// Starts the program with arguments, its runtime folder `runtime`, and waits for its
// end with this process's events running (the running copy may be this process).
Depart lance(const QString& programme, const QString& runtime, const QStringList& arguments,
             const QString& maison, int attenteMs = 30000) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), maison);
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), maison + "/config");
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  p.setProcessEnvironment(env);
  QElapsedTimer chrono;
  chrono.start();
  p.start(programme, arguments);
  Depart d;
  d.fini = p.waitForStarted(5000) &&
           QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, attenteMs);
  d.ms = chrono.elapsed();
  if (!d.fini) {
    p.kill();
    p.waitForFinished(5000);
  }
  d.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  d.erreur = p.readAllStandardError();
  return d;
}

} // namespace

class TestInstance : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void aSecondStartOpensItsFileInTheRunningCopy();
  void aFileWaitsForTheOpenBoxThenAsksTheUsualQuestion();
  void onlyAnAbsoluteLocalFileIsOpened();
  void tricklingClientsNeverKeepALaterStartOut();
  void aLaterStartThatIsNotAcknowledgedSaysSo();
  void withoutTheLockALaterStartStillFindsTheRunningCopy();
  void aCopyRemovesOnlyTheSocketItMade();

private:
  QString programme() const { return QCoreApplication::applicationDirPath() + "/vilmaro"; }
  // The program copied into a folder of the test: a copy that runs in full keeps its
  // settings beside it, not beside the build's program.
  QString copieProgramme();
  QTemporaryDir dossier_;
  QString socket_;
  std::unique_ptr<TVerrouInstance> verrou_;
};

void TestInstance::initTestCase() {
  QVERIFY(dossier_.isValid());
  // This process is the running copy: it holds the lock of a runtime folder of its own.
  const QString run = dossier_.filePath("run");
  QVERIFY(QDir().mkpath(run));
  QFile::setPermissions(run,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  qputenv("XDG_RUNTIME_DIR", run.toUtf8());
  const std::string d = dossierInstance();
  QCOMPARE(QString::fromStdString(d), run + "/");
  verrou_ = std::make_unique<TVerrouInstance>(d + kFichierVerrou);
  QVERIFY(verrou_->tenu());
  socket_ = QString::fromStdString(d + kSocketInstance);
}

void TestInstance::aSecondStartOpensItsFileInTheRunningCopy() {
  TLienInstance lien;
  QVERIFY(lien.ecoute(socket_));
  TZVTmainForm f(test::sansInterface(dossier_.filePath("r1.ini")));
  f.relieInstance(lien);
  f.show();
  QVERIFY(QTest::qWaitForWindowExposed(&f));
  QCOMPARE(f.donnees().Nbre, 0);

  // A name that a line-based hand-over would break, in a folder that is only the
  // second start's working folder.
  const QString ailleurs = dossier_.filePath("ailleurs");
  QVERIFY(QDir().mkpath(ailleurs));
  const QString nom = QStringLiteral("série\n1 (mai).kvx");
  test::ecritFichier(ailleurs + "/" + nom, test::serieDeTroisSpectres(f));

  QProcess second;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), dossier_.filePath("maison"));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), dossier_.filePath("maison/config"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  second.setProcessEnvironment(env);
  second.setWorkingDirectory(ailleurs);
  second.setProcessChannelMode(QProcess::ForwardedChannels);
  second.start(QCoreApplication::applicationDirPath() + "/vilmaro", {nom});
  // The second start waits on the socket while this one answers: the events go on.
  QVERIFY(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 30000));
  QCOMPARE(second.exitStatus(), QProcess::NormalExit);
  QCOMPARE(second.exitCode(), 0);

  QTRY_COMPARE_WITH_TIMEOUT(f.donnees().Nbre, 3, 5000);
  QCOMPARE(f.donnees().ModeAcq, TModeAcq::AcqTempsSpectre);
  QVERIFY(!f.acquisition().DonneesNonEnregistrees());
  const QString barre = barreEtat(f);
  QVERIFY2(barre.contains(QDir(ailleurs).absoluteFilePath(nom)), qPrintable(barre));
}

void TestInstance::aFileWaitsForTheOpenBoxThenAsksTheUsualQuestion() {
  TLienInstance lien;
  QVERIFY(lien.ecoute(socket_));
  TZVTmainForm f(test::sansInterface(dossier_.filePath("r2.ini")));
  f.relieInstance(lien);
  f.show();
  QVERIFY(QTest::qWaitForWindowExposed(&f));
  const QString kvx = dossier_.filePath("attente.kvx");
  test::ecritFichier(kvx, test::serieDeTroisSpectres(f));
  // A run of the window, not saved.
  const QString txt = dossier_.filePath("clavier.txt");
  test::ecritFichier(txt, "c\tA\r\nmol/L\t\r\nconcentration\t\r\n0.01\t0.2\r\n0.02\t0.4\r\n");
  QCOMPARE(f.Ouvrir(txt), TissueOuverture::ioOuvert);
  f.donnees().entreeClavier().ValeurCourante = 0.03;
  f.donnees().spectro().ValeurCourante = 0.6;
  QVERIFY(f.acquisition().AjoutePoint());
  QVERIFY(f.acquisition().DonneesNonEnregistrees());

  // A box the user has not answered yet when the file arrives.
  QMessageBox boite(QMessageBox::Information, QStringLiteral("Vilmaro"), QStringLiteral("ouverte"),
                    QMessageBox::Ok, &f);
  QString question;
  bool sousLaBoite = false;
  // The question comes inside its own event loop: answered "Non" from a timer.
  QTimer repond;
  repond.setInterval(50);
  connect(&repond, &QTimer::timeout, this, [&] {
    auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (b == nullptr || b == &boite || !b->isVisible()) return;
    question = b->text();
    sousLaBoite = boite.isVisible();
    for (QAbstractButton* bouton : b->buttons())
      if (bouton->text() == QStringLiteral("&Non")) bouton->click();
    if (b->isVisible()) b->done(0);
  });
  repond.start();
  bool envoye = false;
  QTimer::singleShot(0, this, [&] {
    // From another thread: the answer comes from this one's events.
    auto envoi = std::async(std::launch::async, [&] {
      return TLienInstance::envoie(socket_, TLienInstance::message({kvx}));
    });
    [[maybe_unused]] const bool pret = QTest::qWaitFor(
        [&] { return envoi.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        10000);
    envoye = envoi.get() == TLienInstance::TIssueEnvoi::Transmis;
    QTest::qWait(800);
    boite.accept();
  });
  boite.exec();
  QVERIFY(envoye);
  // Asked only once the box was closed.
  QTRY_COMPARE_WITH_TIMEOUT(question, QStringLiteral("Suppression de l'acquisition courante"),
                            5000);
  QVERIFY(!sousLaBoite);
  QTest::qWait(500);
  QCOMPARE(f.donnees().ModeAcq, TModeAcq::AcqClavier);
  QCOMPARE(f.donnees().Nbre, 3);
}

void TestInstance::onlyAnAbsoluteLocalFileIsOpened() {
  TLienInstance lien;
  QVERIFY(lien.ecoute(socket_));
  QStringList ouverts;
  int fenetre = 0;
  connect(&lien, &TLienInstance::ouverture, this, [&](const QString& c) { ouverts << c; });
  connect(&lien, &TLienInstance::demande, this, [&](bool, const QString&) { ++fenetre; });
  const QString kvx = dossier_.filePath("a.kvx");
  test::ecritFichier(kvx, "x");

  // What a later start sends: its file made absolute, its other arguments as text.
  QVERIFY(TLienInstance::message({kvx}).startsWith("Ofile:///"));
  QCOMPARE(TLienInstance::message({}), QByteArray("F\n"));
  QCOMPARE(TLienInstance::message({QStringLiteral("a"), QStringLiteral("b")}),
           QByteArray("Aa b\n"));

  const struct {
    QByteArray ligne;
    QString ouvert; // empty: nothing opened, the window only comes forward
  } cas[] = {
      {TLienInstance::message({kvx}), kvx},
      {"Oa.kvx\n", {}},
      {"Ofile:a.kvx\n", {}},
      {"Ohttp://exemple/a.kvx\n", {}},
      {"Ofile://hote/tmp/a.kvx\n", {}},
      {"Ofile:///tmp/a%00b.kvx\n", {}},
      {"O%zz\n", {}},
  };
  for (const auto& c : cas) {
    ouverts.clear();
    fenetre = 0;
    QLocalSocket s;
    s.connectToServer(socket_);
    QVERIFY(s.waitForConnected(2000));
    s.write(c.ligne);
    QVERIFY(s.waitForBytesWritten(2000));
    QVERIFY2(QTest::qWaitFor([&] { return !ouverts.isEmpty() || fenetre > 0; }, 3000),
             c.ligne.constData());
    QCOMPARE(ouverts, c.ouvert.isEmpty() ? QStringList{} : QStringList{c.ouvert});
    QCOMPARE(fenetre, c.ouvert.isEmpty() ? 1 : 0);
  }

  // A line with no end past the bound: the connection is cut, nothing arrives.
  ouverts.clear();
  fenetre = 0;
  QLocalSocket s;
  s.connectToServer(socket_);
  QVERIFY(s.waitForConnected(2000));
  const QByteArray long_ = "Ofile:///" + QByteArray(TLienInstance::kTailleMaxi + 10, 'a');
  s.write(long_);
  QVERIFY(QTest::qWaitFor([&] { return s.state() == QLocalSocket::UnconnectedState; }, 5000));
  QTest::qWait(200);
  QVERIFY(ouverts.isEmpty());
  QCOMPARE(fenetre, 0);
}

QString TestInstance::copieProgramme() {
  const QString copie = dossier_.filePath("programme/vilmaro");
  if (!QFile::exists(copie)) {
    QDir().mkpath(dossier_.filePath("programme"));
    QFile::copy(programme(), copie);
  }
  return copie;
}

// Clients that keep connecting and send a byte at a time, more of them than the running
// copy holds at once: a later start still gets its file through, acknowledged.
void TestInstance::tricklingClientsNeverKeepALaterStartOut() {
  TLienInstance lien;
  QVERIFY(lien.ecoute(socket_));
  TZVTmainForm f(test::sansInterface(dossier_.filePath("r3.ini")));
  f.relieInstance(lien);
  f.show();
  QVERIFY(QTest::qWaitForWindowExposed(&f));
  const QString kvx = dossier_.filePath("lent.kvx");
  test::ecritFichier(kvx, test::serieDeTroisSpectres(f));

  std::vector<std::unique_ptr<QLocalSocket>> lents;
  for (int i = 0; i < TLienInstance::kConnexionsMaxi + 8; ++i)
    lents.push_back(std::make_unique<QLocalSocket>());
  QTimer goutte;
  connect(&goutte, &QTimer::timeout, this, [&] {
    for (auto& s : lents) {
      if (s->state() == QLocalSocket::UnconnectedState)
        s->connectToServer(socket_);
      else if (s->state() == QLocalSocket::ConnectedState)
        s->write("O");
    }
  });
  goutte.start(300);
  QTest::qWait(2500); // every slot taken, and the first ones dropped and back

  const Depart d = lance(programme(), dossier_.filePath("run"), {kvx}, dossier_.filePath("maison"));
  goutte.stop();
  QVERIFY2(d.fini && d.code == 0, d.erreur.constData());
  QTRY_COMPARE_WITH_TIMEOUT(f.donnees().Nbre, 3, 5000);
  qInfo("hand-over through %d trickling clients: %lld ms", int(lents.size()), d.ms);
}

// A socket that takes the connection and never answers (a copy that hangs): the later
// start says so and fails, within its wait, rather than ending as if handed over.
void TestInstance::aLaterStartThatIsNotAcknowledgedSaysSo() {
  const QString run = dossierRuntime(dossier_.filePath("muet"));
  const TVerrouInstance verrou(run.toStdString() + "/" + kFichierVerrou);
  QVERIFY(verrou.tenu());
  QLocalServer muet;
  QVERIFY(muet.listen(run + "/" + kSocketInstance));
  std::vector<QLocalSocket*> pris;
  connect(&muet, &QLocalServer::newConnection, this, [&] {
    while (QLocalSocket* s = muet.nextPendingConnection()) pris.push_back(s);
  });
  const QString kvx = dossier_.filePath("muet.kvx");
  test::ecritFichier(kvx, "x");
  const Depart d = lance(programme(), run, {kvx}, dossier_.filePath("maison"));
  QVERIFY(d.fini);
  QCOMPARE(d.code, 1);
  QVERIFY2(d.erreur.contains("accusé réception"), d.erreur.constData());
  QVERIFY(!pris.empty());
  QVERIFY(pris.front()->readAll().startsWith("Ofile:///"));
  qInfo("no acknowledgement: ended in %lld ms", d.ms);
}

// The lock cannot be taken (something else sits at its path): the running copy, which
// started without it, still gets a later start's file.
void TestInstance::withoutTheLockALaterStartStillFindsTheRunningCopy() {
  const QString run = dossierRuntime(dossier_.filePath("plante"));
  QVERIFY(QDir().mkpath(run + "/" + kFichierVerrou));
  QCOMPARE(TVerrouInstance(run.toStdString() + "/" + kFichierVerrou).etat(),
           TEtatVerrou::Impossible);
  TLienInstance lien;
  QVERIFY(lien.ecoute(run + "/" + kSocketInstance));
  TZVTmainForm f(test::sansInterface(dossier_.filePath("r4.ini")));
  f.relieInstance(lien);
  f.show();
  QVERIFY(QTest::qWaitForWindowExposed(&f));
  const QString kvx = dossier_.filePath("plante.kvx");
  test::ecritFichier(kvx, test::serieDeTroisSpectres(f));

  const Depart d = lance(copieProgramme(), run, {kvx}, dossier_.filePath("maison"), 15000);
  QVERIFY2(d.fini && d.code == 0, d.erreur.constData());
  QTRY_COMPARE_WITH_TIMEOUT(f.donnees().Nbre, 3, 5000);
}

// A copy that started without the lock and found no one: it runs in full and listens.
// Another copy takes the socket's place meanwhile; the first one's end leaves that
// socket alone, and later starts still reach it.
void TestInstance::aCopyRemovesOnlyTheSocketItMade() {
  const QString run = dossierRuntime(dossier_.filePath("seul"));
  QVERIFY(QDir().mkpath(run + "/" + kFichierVerrou));
  const QString chemin = run + "/" + kSocketInstance;
  QProcess copie;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), dossier_.filePath("maison"));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), dossier_.filePath("maison/config"));
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), run);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  copie.setProcessEnvironment(env);
  copie.start(copieProgramme(), {});
  QVERIFY(copie.waitForStarted(5000));
  QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(chemin), 20000);
  // It answers once its event loop runs (its window is up).
  QLocalSocket essai;
  essai.connectToServer(chemin);
  QVERIFY(essai.waitForConnected(2000));
  essai.write("F\n");
  QVERIFY(QTest::qWaitFor([&] { return essai.canReadLine(); }, 20000));
  QCOMPARE(essai.readLine(), QByteArray(TLienInstance::kAccuse));

  TLienInstance lien;
  QVERIFY(lien.ecoute(chemin));
  int demandes = 0;
  connect(&lien, &TLienInstance::demande, this, [&](bool, const QString&) { ++demandes; });
  copie.terminate(); // closed as its window is
  QVERIFY(QTest::qWaitFor([&] { return copie.state() == QProcess::NotRunning; }, 20000));
  QCOMPARE(copie.exitStatus(), QProcess::NormalExit);

  QVERIFY(QFileInfo::exists(chemin));
  const Depart d = lance(copieProgramme(), run, {}, dossier_.filePath("maison"), 15000);
  QVERIFY2(d.fini && d.code == 0, d.erreur.constData());
  QTRY_COMPARE_WITH_TIMEOUT(demandes, 1, 3000);
}

QTEST_MAIN(TestInstance)
#include "tst_instance.moc"
