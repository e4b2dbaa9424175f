// SPDX-License-Identifier: GPL-3.0-or-later
// "Ouvrir…": a data file becomes the window's run, after the usual question when the
// current run is unsaved; a file that cannot be read shows its wrong line in a box.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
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

// Answers the boxes as they show: the question with `bouton`, any other box with its
// first button; the save dialog with `fichier`, or cancels it when that is empty.
class Repondeur {
public:
  Repondeur(QString bouton, QString fichier)
      : bouton_(std::move(bouton)), fichier_(std::move(fichier)) {
    veille_.setInterval(20);
    QObject::connect(&veille_, &QTimer::timeout, [this] {
      QWidget* w = QApplication::activeModalWidget();
      if (auto* boite = qobject_cast<QMessageBox*>(w)) {
        textes << boite->text();
        for (QAbstractButton* b : boite->buttons())
          if (b->text() == bouton_) {
            b->click();
            return;
          }
        boite->buttons().front()->click();
      } else if (auto* d = qobject_cast<QFileDialog*>(w)) {
        if (fichier_.isEmpty()) {
          ++sauvegardes;
          d->reject();
          return;
        }
        // The name typed whole: a file chosen in the list would follow the folder's
        // loading in the background.
        auto* nom = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (nom == nullptr) return;
        nom->setText(fichier_);
        ++sauvegardes;
        static_cast<QDialog*>(d)->done(QDialog::Accepted);
      }
    });
    veille_.start();
  }
  QStringList textes;
  int sauvegardes = 0;

private:
  QString bouton_;
  QString fichier_;
  QTimer veille_;
};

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
  void saveFirstSavesThenOpensAndACancelledSaveKeepsTheRun();
  void theProgramsOwnFileGivesTheWholeRunBackInAFreshWindow();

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

// "Enregistrer d'abord": "Sauver"'s own path (a file, with no analysis program); a save
// cancelled keeps the run and opens nothing, a save made opens the file after it.
void TestOuverture::saveFirstSavesThenOpensAndACancelledSaveKeepsTheRun() {
  TZVTmainForm f(test::sansInterface(dossier_.filePath("r4.ini")));
  f.show();
  QVERIFY(QTest::qWaitForWindowExposed(&f));
  const QString kvx = dossier_.filePath("serie4.kvx");
  test::ecritFichier(kvx, test::serieDeTroisSpectres(f));
  const QString txt = dossier_.filePath("clavier4.txt");
  test::ecritFichier(
      txt, "c\tA\r\nmol/L\t\r\nconcentration\t\r\n0.01\t0.2\r\n0.02\t0.4\r\n0.03\t0.6\r\n");
  QCOMPARE(f.Ouvrir(txt), TissueOuverture::ioOuvert);
  f.donnees().entreeClavier().ValeurCourante = 0.04;
  f.donnees().spectro().ValeurCourante = 0.8;
  QVERIFY(f.acquisition().AjoutePoint());
  const QString enregistre = dossier_.filePath("avant.txt");
  {
    const Repondeur annule(QStringLiteral("&Enregistrer d'abord"), QString());
    QCOMPARE(f.Ouvrir(kvx), TissueOuverture::ioAnnule);
    QCOMPARE(annule.sauvegardes, 1);
    QVERIFY(annule.textes.contains(QStringLiteral("Suppression de l'acquisition courante")));
  }
  QCOMPARE(f.donnees().ModeAcq, TModeAcq::AcqClavier);
  QCOMPARE(f.donnees().Nbre, 4);
  QVERIFY(f.acquisition().DonneesNonEnregistrees());
  {
    const Repondeur fait(QStringLiteral("&Enregistrer d'abord"), enregistre);
    QCOMPARE(f.Ouvrir(kvx), TissueOuverture::ioOuvert);
    QCOMPARE(fait.sauvegardes, 1);
  }
  QCOMPARE(f.donnees().ModeAcq, TModeAcq::AcqTempsSpectre);
  // The four points went to the file before the series replaced them.
  const std::string texte = octetsDe(enregistre);
  QVERIFY2(texte.find("0.04") != std::string::npos || texte.find("0,04") != std::string::npos,
           texte.c_str());
}

// The note typed in its dialog, the run saved through "Enregistrer les données" as the
// program's own file (the dialog's first type), and opened in another window that never
// saw it: the same points, units, fit and note.
void TestOuverture::theProgramsOwnFileGivesTheWholeRunBackInAFreshWindow() {
  const QString chemin = dossier_.filePath("lecon.vilmaro");
  const QString note = QStringLiteral("Groupe 2 — cuve rincée deux fois");
  TanalyseBeer avant;
  std::string grille;
  {
    TZVTmainForm f(test::sansInterface(dossier_.filePath("r5.ini")));
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    const QString txt = dossier_.filePath("clavier5.txt");
    test::ecritFichier(txt, "c\tA\r\nmmol/L\t\r\nconcentration\t\r\n0.01\t0.2\r\n0.02\t0.41\r\n"
                            "0.03\t0.6\r\n0.04\t0.79\r\n");
    QCOMPARE(f.Ouvrir(txt), TissueOuverture::ioOuvert);
    QTimer::singleShot(0, [note] {
      QInputDialog* d = nullptr;
      if (!QTest::qWaitFor(
              [&d] { return (d = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())); },
              5000))
        return;
      d->setTextValue(note);
      d->accept();
    });
    f.findChild<QAction*>(QStringLiteral("NoteItem"))->trigger();
    QCOMPARE(QString::fromStdString(f.session().note()), note);
    {
      const Repondeur r(QStringLiteral("OK"), chemin);
      f.action(TControleAcq::EnregistrerItem)->trigger();
      QCOMPARE(r.sauvegardes, 1);
      QVERIFY2(r.textes.isEmpty(), qPrintable(r.textes.join('|')));
    }
    QVERIFY(QFileInfo::exists(chemin));
    QVERIFY(!f.acquisition().DonneesNonEnregistrees());
    avant = f.acquisition().AnalyseEtalonnage();
    grille = f.acquisition().ClavierGridGetEditText(1, TAcquisition::PremiereLigneClavier + 3);
  }
  TZVTmainForm g(test::sansInterface(dossier_.filePath("r6.ini")));
  g.show();
  QVERIFY(QTest::qWaitForWindowExposed(&g));
  QVERIFY(g.session().note().empty());
  QCOMPARE(g.Ouvrir(chemin), TissueOuverture::ioOuvert);
  QCOMPARE(g.donnees().ModeAcq, TModeAcq::AcqClavier);
  QCOMPARE(g.donnees().Nbre, 4);
  QCOMPARE(g.donnees().entreeClavier().nomUnite(), std::string("mmol/L"));
  QCOMPARE(QString::fromStdString(g.session().note()), note);
  QCOMPARE(g.acquisition().ClavierGridGetEditText(1, TAcquisition::PremiereLigneClavier + 3),
           grille);
  const TanalyseBeer apres = g.acquisition().AnalyseEtalonnage();
  QVERIFY(avant.erreur.empty() && apres.erreur.empty());
  // Bit for bit: the numbers read back are the doubles written.
  const Tdroite& a = avant.droite;
  const Tdroite& b = apres.droite;
  QVERIFY(a.n == 4 && b.n == a.n);
  QVERIFY(b.pente == a.pente && b.ordonnee == a.ordonnee && b.r2 == a.r2);
  QVERIFY(b.ecartPente == a.ecartPente && b.ecartOrdonnee == a.ecartOrdonnee);
  QVERIFY(apres.penteOrigine == avant.penteOrigine);
}

QTEST_MAIN(TestOuverture)
#include "tst_ouverture.moc"
