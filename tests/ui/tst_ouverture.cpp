// "Ouvrir…": a data file becomes the window's run, after the usual question when the
// current run is unsaved; a file that cannot be read shows its wrong line in a box.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <fstream>

#include "SansInterface.h"
#include "SerieFichier.h"
#include "ui/ZVTmainForm.h"

using namespace vilmaro;

namespace {

// Answers the next message box with the button of this text, and keeps its text.
void repondBoite(const QString& bouton, QString& texte) {
  QTimer::singleShot(0, [bouton, &texte] {
    QMessageBox* boite = nullptr;
    const bool vue = QTest::qWaitFor(
        [&boite] {
          boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
          return boite != nullptr && boite->isVisible();
        },
        5000);
    if (!vue || boite == nullptr) return;
    texte = boite->text();
    for (QAbstractButton* b : boite->buttons())
      if (b->text() == bouton) b->click();
    if (boite->isVisible()) boite->done(0);
  });
}

std::string octetsDe(const QString& chemin) {
  std::ifstream f(chemin.toStdString(), std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

} // namespace

class TestOuverture : public QObject {
  Q_OBJECT
private slots:
  void aSeriesFileBecomesTheRunAndSavesToTheSameBytes();
  void unsavedDataAskFirstAndNoKeepsThem();
  void aDamagedFileShowsItsLineAndChangesNothing();

private:
  QTemporaryDir dossier_;
};

void TestOuverture::aSeriesFileBecomesTheRunAndSavesToTheSameBytes() {
  TZVTmainForm f(test::sansInterface(dossier_.filePath("r1.ini")));
  f.resize(900, 640);
  f.show();
  QVERIFY(QTest::qWaitForWindowExposed(&f));
  const QString kvx = dossier_.filePath("serie.kvx");
  const std::string octets = test::serieDeTroisSpectres(f);
  test::ecritFichier(kvx, octets);
  QCOMPARE(f.Ouvrir(kvx), TissueOuverture::ioOuvert);
  QCOMPARE(f.donnees().ModeAcq, TModeAcq::AcqTempsSpectre);
  QCOMPARE(f.donnees().Nbre, 3);
  QCOMPARE(f.acquisition().etatAcq, TetatAcq::eaTerminee);
  QVERIFY(!f.acquisition().DonneesNonEnregistrees());
  QVERIFY(f.action(TControleAcq::EnregistrerItem)->isEnabled());
  QTest::qWait(100);
  const QByteArray captures = qgetenv("VILMARO_CAPTURES");
  if (!captures.isEmpty()) {
    QDir().mkpath(QString::fromUtf8(captures));
    f.grab().save(QString::fromUtf8(captures) + "/ouverture_serie.png");
  }
  const QString copie = dossier_.filePath("copie.kvx");
  QVERIFY(f.formDDE().EnvoieDonnees(false, copie.toStdString()));
  QCOMPARE(octetsDe(copie), octets);
}

void TestOuverture::unsavedDataAskFirstAndNoKeepsThem() {
  TZVTmainForm f(test::sansInterface(dossier_.filePath("r2.ini")));
  f.show();
  QVERIFY(QTest::qWaitForWindowExposed(&f));
  const QString kvx = dossier_.filePath("serie2.kvx");
  test::ecritFichier(kvx, test::serieDeTroisSpectres(f));
  const QString txt = dossier_.filePath("clavier.txt");
  test::ecritFichier(
      txt, "c\tA\r\nmol/L\t\r\nconcentration\t\r\n0.01\t0.2\r\n0.02\t0.4\r\n0.03\t0.6\r\n");
  QCOMPARE(f.Ouvrir(txt), TissueOuverture::ioOuvert);
  QCOMPARE(f.donnees().ModeAcq, TModeAcq::AcqClavier);
  QCOMPARE(f.donnees().Nbre, 3);
  // The grid shows the rows read.
  QCOMPARE(f.acquisition().ClavierGridGetEditText(1, TAcquisition::PremiereLigneClavier + 2),
           std::string("0.6"));
  // A point added: the run is unsaved again.
  f.donnees().entreeClavier().ValeurCourante = 0.04;
  f.donnees().spectro().ValeurCourante = 0.8;
  QVERIFY(f.acquisition().AjoutePoint());
  QVERIFY(f.acquisition().DonneesNonEnregistrees());

  QString question;
  repondBoite(QStringLiteral("&Non"), question);
  QCOMPARE(f.Ouvrir(kvx), TissueOuverture::ioAnnule);
  QCOMPARE(question, QStringLiteral("Suppression de l'acquisition courante"));
  QCOMPARE(f.donnees().ModeAcq, TModeAcq::AcqClavier);
  QCOMPARE(f.donnees().Nbre, 4);

  question.clear();
  repondBoite(QStringLiteral("&Oui"), question);
  QCOMPARE(f.Ouvrir(kvx), TissueOuverture::ioOuvert);
  QCOMPARE(question, QStringLiteral("Suppression de l'acquisition courante"));
  QCOMPARE(f.donnees().ModeAcq, TModeAcq::AcqTempsSpectre);
  QCOMPARE(f.donnees().Nbre, 3);
}

void TestOuverture::aDamagedFileShowsItsLineAndChangesNothing() {
  TZVTmainForm f(test::sansInterface(dossier_.filePath("r3.ini")));
  f.show();
  QVERIFY(QTest::qWaitForWindowExposed(&f));
  const TModeAcq avant = f.donnees().ModeAcq;
  const QString abime = dossier_.filePath("abime.txt");
  test::ecritFichier(abime, "t\tA\r\ns\t\r\ndurée\t\r\n0\t0.1\r\n3\tbeaucoup\r\n");
  QString message;
  repondBoite(QStringLiteral("OK"), message);
  QCOMPARE(f.Ouvrir(abime), TissueOuverture::ioRefuse);
  QVERIFY2(message.startsWith(QStringLiteral("Ligne 5 : nombre illisible « beaucoup »")),
           qPrintable(message));
  QCOMPARE(f.donnees().ModeAcq, avant);
  QCOMPARE(f.donnees().Nbre, 0);
}

QTEST_MAIN(TestOuverture)
#include "tst_ouverture.moc"
