// The window in English: its texts come from the translation built into the program, the
// help opens in English at the same places, and French is back once the translation goes.
// Set VILMARO_CAPTURES=<folder> to keep a picture of the English window.
#include <QAction>
#include <QFile>
#include <QRegularExpression>
#include <QToolButton>
#include <QtTest>

#include <set>

#include "SansInterface.h"
#include "qt/TraductionsQt.h"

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
      QList<QUrl> ouvertes;
      f.aide().ouvreur = [&ouvertes](const QUrl& u) {
        ouvertes << u;
        return true;
      };
      f.findChild<QAction*>(QStringLiteral("HelpBtn"))->trigger();
      QCOMPARE(ouvertes.size(), 1);
      QCOMPARE(ouvertes[0].fileName(), QStringLiteral("VILMARO-en.html"));
      const QByteArray dossier = qgetenv("VILMARO_CAPTURES");
      if (!dossier.isEmpty()) f.grab().save(QString::fromUtf8(dossier) + "/principale-anglais.png");
    }
    TZVTmainForm f(test::sansInterface());
    QCOMPARE(texteAction(f, "FileSaveItem"), QStringLiteral("Enregistrer les données"));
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
