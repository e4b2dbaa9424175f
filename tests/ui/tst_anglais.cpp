// SPDX-License-Identifier: GPL-3.0-or-later
// The window in English: its texts come from the translation built into the program, the
// core's too (the analyses' legend, notice and equations, the model choices), the help
// opens in English at the same places, and French is back once the translation goes.
// Set VILMARO_CAPTURES=<folder> to keep a picture of the English window.
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QtTest>

#include <set>

#include "SansInterface.h"
#include "modele/FormatNombre.h"
#include "qt/TraductionsQt.h"
#include "ui/FenetreAide.h"
#include "ui/Oscillo.h"
#include "ui/ZVTmainForm.h"

namespace {

std::set<QString> ancres(const QString& chemin) {
  QFile f(chemin);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QString html = QString::fromUtf8(f.readAll());
  std::set<QString> ids;
  for (const auto& m : QRegularExpression(QStringLiteral("id=\"([^\"]+)\"")).globalMatch(html))
    ids.insert(m.captured(1));
  return ids;
}

QString texteAction(const TZVTmainForm& f, const char* nom) {
  const auto* a = f.findChild<QAction*>(QString::fromLatin1(nom));
  return a ? a->text() : QStringLiteral("(absente)");
}

} // namespace

class TestAnglais : public QObject {
  Q_OBJECT
private slots:
  void theWindowSpeaksEnglishWhenChosen() {
    {
      const TTraductions traductions = installeTraductions(vilmaro::TLangue::Anglais);
      QVERIFY2(traductions.manque.isEmpty(), qPrintable(traductions.manque));
      TZVTmainForm f(test::sansInterface());
      f.resize(968, 710);
      f.show();
      QVERIFY(QTest::qWaitForWindowExposed(&f));
      QCOMPARE(texteAction(f, "FileSaveItem"), QStringLiteral("Save the data"));
      QCOMPARE(texteAction(f, "OuvrirItem"), QStringLiteral("Open…"));
      QCOMPARE(texteAction(f, "ExitBtn"), QStringLiteral("Quit"));
      f.findChild<QAction*>(QStringLiteral("HelpBtn"))->trigger();
      QVERIFY(f.aide().fenetre() != nullptr);
      QCOMPARE(f.aide().fenetre()->source().fileName(), QStringLiteral("VILMARO-en.html"));
      const QByteArray dossier = qgetenv("VILMARO_CAPTURES");
      if (!dossier.isEmpty()) f.grab().save(QString::fromUtf8(dossier) + "/principale-anglais.png");
    }
    TZVTmainForm f(test::sansInterface());
    QCOMPARE(texteAction(f, "FileSaveItem"), QStringLiteral("Enregistrer les données"));
  }

  // The core's texts through the translation: a calibration with a point off the line and
  // one at the ceiling, as the analyses tell them in the status bar, the Beer panel and the
  // legend over the plot (read through its accessible description); the model choices of
  // the absent panel.
  void theCoreSpeaksEnglishInTheWindow() {
    const TTraductions traductions = installeTraductions(vilmaro::TLangue::Anglais);
    QVERIFY2(traductions.manque.isEmpty(), qPrintable(traductions.manque));
    TZVTmainForm f(test::sansInterface());
    f.resize(1000, 720);
    f.show();
    QVERIFY(QTest::qWaitFor([&f] { return !f.cycle().premiereFois; }, 5000));
    QStringList choix;
    for (const auto* b : f.findChildren<QRadioButton*>())
      if (b->parent() && b->parent()->objectName() == QLatin1String("PylexRG")) choix << b->text();
    QVERIFY2(choix.contains(QStringLiteral("ZVT II left socket")), qPrintable(choix.join('/')));
    QVERIFY2(choix.contains(QStringLiteral("ZVT    right socket")), qPrintable(choix.join('/')));

    vilmaro::setSeparateurDecimal('.');

    f.graphe().avecBeer = true;
    f.donnees().ModeAcq = vilmaro::TModeAcq::AcqClavier;
    f.acquisition().ChangeModeAcq();
    const double A[] = {0.102, 0.199, 0.301, 0.5, 0.498, 0.6, 1.9};
    for (int i = 0; i < 7; ++i) {
      f.donnees().spectro().ValeurCourante = A[i];
      f.acquisition().ValideSaisie("0.0" + std::to_string(i + 1), true);
    }
    QCOMPARE(f.donnees().Nbre, 7);
    auto* oscillo = f.findChild<TOscillo*>(QStringLiteral("Oscillo"));
    QVERIFY(oscillo != nullptr);
    oscillo->Refresh();
    oscillo->image();
    QCoreApplication::processEvents();
    const auto* avis = f.findChild<QLabel*>(QStringLiteral("StatusAvis"));
    QVERIFY(avis != nullptr);
    QCOMPARE(avis->text(), QStringLiteral("Point 4 off the line: make that standard again?; "
                                          "Point 7 out of range: dilute the standard?"));
    const QString d = oscillo->accessibleDescription();
    QVERIFY2(d.contains(QStringLiteral("Off the line: 4")), qPrintable(d));
    QVERIFY2(d.contains(QStringLiteral("Out of range: 7")), qPrintable(d));
    const auto* eq = f.findChild<QLabel*>(QStringLiteral("EquationsBeer"));
    QVERIFY(eq != nullptr);
    QVERIFY2(eq->text().startsWith(QStringLiteral("Through the origin:\nA = ")),
             qPrintable(eq->text()));
    QVERIFY(eq->text().contains(QStringLiteral("\nLeast squares:\nA = ")));
    const QByteArray dossier = qgetenv("VILMARO_CAPTURES");
    if (!dossier.isEmpty()) f.grab().save(QString::fromUtf8(dossier) + "/beer-anglais.png");
  }

  // The English help has every place the window opens the French one at.
  void bothHelpPagesHaveTheSameAnchors() {
    const QString dossier = QCoreApplication::applicationDirPath();
    const auto fr = ancres(dossier + "/VILMARO.html");
    QVERIFY(fr.count(QStringLiteral("contexte-1")) == 1);
    QCOMPARE(ancres(dossier + "/VILMARO-en.html"), fr);
  }
};

QTEST_MAIN(TestAnglais)
#include "tst_anglais.moc"
