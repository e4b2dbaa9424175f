// The start of the main window: the machine's serial devices are listed only once the
// settings are read (not while the window is built), and the port table that the
// detection uses holds them.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "ui/PanneauAbsent.h"
#include "ui/ZVTmainForm.h"

namespace {

TOptionsFenetre avecListe(const QString& reglages, int& listes) {
  TOptionsFenetre o;
  o.cheminReglages = reglages;
  o.dossierProgramme = QCoreApplication::applicationDirPath();
  o.serveurDDE = false;
  o.peripheriques = [&listes] {
    ++listes;
    return std::vector<std::string>{"/dev/ttyUSB7"}; // absent: the detection fails at once
  };
  return o;
}

void ecrit(const QString& chemin, const QByteArray& texte) {
  QFile f(chemin);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(texte);
}

} // namespace

class TestDemarrage : public QObject {
  Q_OBJECT
private slots:
  void devicesAreListedAfterTheSettingsAndNameThePort() {
    QTemporaryDir dossier;
    const QString reglages = dossier.filePath(QStringLiteral("vilmaro.ini"));
    ecrit(reglages, "[COM]\r\nNum=1\r\n");
    int listes = 0;
    TZVTmainForm f(avecListe(reglages, listes));
    QCOMPARE(listes, 0); // not before the settings say whether to
    f.show();
    QVERIFY(QTest::qWaitFor([&f] { return !f.cycle().premiereFois; }, 5000));
    QVERIFY(listes >= 1);
    QTRY_VERIFY(f.panneauAbsent()->isVisible());
    QVERIFY2(f.panneauAbsent()->etiquette().contains(QStringLiteral("/dev/ttyUSB7")),
             qPrintable(f.panneauAbsent()->etiquette()));
  }

  void devicesLeftOutByTheSettingsAreNeverListed() {
    QTemporaryDir dossier;
    const QString reglages = dossier.filePath(QStringLiteral("vilmaro.ini"));
    ecrit(reglages, "[Ports]\r\nPeripheriques=0\r\n[COM]\r\nNum=1\r\n");
    int listes = 0;
    TZVTmainForm f(avecListe(reglages, listes));
    f.show();
    QVERIFY(QTest::qWaitFor([&f] { return !f.cycle().premiereFois; }, 5000));
    QCOMPARE(listes, 0);
    QTRY_VERIFY(f.panneauAbsent()->isVisible());
    QVERIFY(!f.panneauAbsent()->etiquette().contains(QStringLiteral("/dev/ttyUSB7")));
  }
};

QTEST_MAIN(TestDemarrage)
#include "tst_demarrage.moc"
