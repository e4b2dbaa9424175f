// The running copy and a later start: the real program started a second time with a
// data file (named from its own working folder) hands it over and ends, and the
// window's run becomes the file's; while a box is open it waits, then asks the usual
// question. What arrives on the socket is outside input: only an absolute local path
// of a file is opened, an endless line is cut off.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocalSocket>
#include <QMessageBox>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <memory>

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

} // namespace

class TestInstance : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void aSecondStartOpensItsFileInTheRunningCopy();
  void aFileWaitsForTheOpenBoxThenAsksTheUsualQuestion();
  void onlyAnAbsoluteLocalFileIsOpened();

private:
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
  QVERIFY(verrou_->seul());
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
    envoye = TLienInstance::envoie(socket_, TLienInstance::message({kvx}));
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

QTEST_MAIN(TestInstance)
#include "tst_instance.moc"
