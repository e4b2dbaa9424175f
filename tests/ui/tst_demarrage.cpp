// SPDX-License-Identifier: GPL-3.0-or-later
// The start of the main window: the machine's serial devices are listed only once the
// settings are read (not while the window is built), and the port table that the
// detection uses holds them; the dialogs come when first asked for, the toolbar
// draws its own pictures (its overflow button's through the program's style), and the
// first paint loads no image plugin.
#include <QAction>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "acquisition/VueAcquisition.h"
#include "ui/AboutBox.h"
#include "ui/DialogueEtalonnage.h"
#include "ui/FenetreClavier.h"
#include "ui/FenetreConstantes.h"
#include "ui/FenetreOptions.h"
#include "ui/LambdaDlg.h"
#include "ui/PanneauAbsent.h"
#include "ui/StyleProgramme.h"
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

// Whether an image format plugin is mapped into this process.
bool greffonImage() {
  std::ifstream carte("/proc/self/maps");
  std::string ligne;
  while (std::getline(carte, ligne))
    if (ligne.find("/imageformats/") != std::string::npos) return true;
  return false;
}

// A group box of 160 x 90 drawn in a style.
QImage groupe(QStyle* style, const QString& titre, bool cochable) {
  QWidget fond;
  fond.setStyle(style);
  QGroupBox g(titre, &fond);
  g.setStyle(style);
  g.setCheckable(cochable);
  auto* disposition = new QVBoxLayout(&g);
  auto* etiquette = new QLabel(QStringLiteral("x"), &g);
  etiquette->setStyle(style);
  disposition->addWidget(etiquette);
  g.resize(160, 90);
  QImage image(160, 90, QImage::Format_ARGB32);
  image.fill(Qt::white);
  g.render(&image);
  return image;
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
  // First: a plugin, once loaded, stays for the rest of the process.
  void theFirstPaintLoadsNoImagePlugin() {
    const QString cle = QApplication::style()->name();
    if (cle.compare(QStringLiteral("fusion"), Qt::CaseInsensitive) != 0)
      QSKIP("the wrapped style is not Fusion");
    QVERIFY(!greffonImage());
    QApplication::setStyle(new TStyleProgramme(cle));
    // The wrapped style comes back for the other cases, whatever this one finds.
    const struct RemetStyle {
      QString cle;
      ~RemetStyle() { QApplication::setStyle(cle); }
    } remet{cle};
    {
      QTemporaryDir dossier;
      int listes = 0;
      TZVTmainForm f(avecListe(dossier.filePath(QStringLiteral("vilmaro.ini")), listes));
      f.show();
      QVERIFY(QTest::qWaitForWindowExposed(&f));
      QVERIFY(QTest::qWaitFor([&f] { return !f.cycle().premiereFois; }, 5000));
      QVERIFY(!f.grab().isNull()); // every visible control painted
      QVERIFY(!greffonImage());
    }
  }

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

  void dialogsAreBuiltOnFirstUseOnlyAndOnce() {
    QTemporaryDir dossier;
    int listes = 0;
    TZVTmainForm f(avecListe(dossier.filePath(QStringLiteral("vilmaro.ini")), listes));
    f.show();
    QVERIFY(QTest::qWaitFor([&f] { return !f.cycle().premiereFois; }, 5000));
    QVERIFY(f.findChildren<QDialog*>().isEmpty());
    // What the core asks of a dialog never opened is answered without building it.
    QVERIFY(!f.acquisition().controles().EtalonnageAffiche());
    QVERIFY(f.findChildren<QDialog*>().isEmpty());

    const std::vector<std::pair<const char*, std::function<QDialog*()>>> dialogues{
        {"calibration", [&f] { return f.etalonDlg(); }},
        {"wavelength", [&f] { return f.lambdaDlg(); }},
        {"options", [&f] { return f.optionsDlg(); }},
        {"keyboard quantity", [&f] { return f.clavierDlg(); }},
        {"page constants", [&f] { return f.constantesDlg(); }},
        {"about", [&f] { return f.aboutBox(); }},
    };
    qsizetype construits = 0;
    for (const auto& [nom, dialogue] : dialogues) {
      QDialog* d = dialogue();
      QVERIFY2(d != nullptr && d->parent() == &f, nom);
      QVERIFY2(dialogue() == d, nom);
      QVERIFY2(!d->isVisible(), nom);
      QCOMPARE(f.findChildren<QDialog*>().size(), ++construits);
    }
    QVERIFY(!f.acquisition().controles().EtalonnageAffiche());
    // Built late, they still get what the window gave them when it built them.
    QVERIFY(f.aboutBox()->versionPylex);
    QVERIFY(f.aboutBox()->versionPylex().contains(QStringLiteral("COM")));
    QVERIFY(f.optionsDlg()->demandeClavier);
  }

  void toolbarPicturesAreDrawnDistinctAtBothScales() {
    QTemporaryDir dossier;
    int listes = 0;
    TZVTmainForm f(avecListe(dossier.filePath(QStringLiteral("vilmaro.ini")), listes));
    std::vector<QAction*> actions;
    for (const vilmaro::TControleAcq c :
         {vilmaro::TControleAcq::EnregistreBtn, vilmaro::TControleAcq::StopBtn,
          vilmaro::TControleAcq::ResetBtn, vilmaro::TControleAcq::UndoBtn,
          vilmaro::TControleAcq::RepereBtn, vilmaro::TControleAcq::SauverBtn})
      actions.push_back(f.action(c));
    for (const char* nom : {"AboutBtn", "HelpBtn", "ExitBtn", "ResetPylex"})
      actions.push_back(f.findChild<QAction*>(QString::fromLatin1(nom)));
    std::vector<QImage> images;
    for (QAction* a : actions) {
      QVERIFY(a != nullptr);
      const QString nom = a->objectName();
      for (const int cote : {24, 48}) {
        const QImage image = a->icon().pixmap(cote, cote).toImage();
        QVERIFY2(image.size() == QSize(cote, cote), qPrintable(nom));
        int encres = 0;
        for (int y = 0; y < cote; ++y)
          for (int x = 0; x < cote; ++x) encres += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
        // A picture, not a blank or a filled square.
        QVERIFY2(encres > cote * cote / 20 && encres < cote * cote * 9 / 10, qPrintable(nom));
        if (cote == 24) images.push_back(image);
      }
    }
    for (std::size_t i = 0; i < images.size(); ++i)
      for (std::size_t j = i + 1; j < images.size(); ++j)
        QVERIFY2(images[i] != images[j],
                 qPrintable(actions[i]->objectName() + QStringLiteral(" = ") +
                            actions[j]->objectName()));
  }

  void programStyleDrawsOnlyTheToolbarOverflowPictures() {
    const QString cle = QApplication::style()->name();
    const TStyleProgramme style(cle);
    const auto image = [](const QIcon& icone, int cote) {
      return icone.pixmap(cote, cote).toImage();
    };
    const QImage travers =
        image(style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton), 12);
    const QImage bas = image(style.standardIcon(QStyle::SP_ToolBarVerticalExtensionButton), 12);
    QVERIFY(!travers.isNull() && !bas.isNull());
    QVERIFY(travers != bas);
    const std::unique_ptr<QStyle> base(QStyleFactory::create(cle));
    QVERIFY(base != nullptr);
    QVERIFY(travers != image(base->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton), 12));
    // Everything else is the wrapped style's.
    for (const QStyle::StandardPixmap p : {QStyle::SP_MessageBoxWarning, QStyle::SP_DialogOkButton})
      QCOMPARE(image(style.standardIcon(p), 32), image(base->standardIcon(p), 32));
    // Its group boxes too, whichever frame it draws them with.
    for (const QString& titre : {QStringLiteral("Balayage"), QString()})
      for (const bool cochable : {false, true}) {
        TStyleProgramme programme(cle);
        const QImage nous = groupe(&programme, titre, cochable);
        QVERIFY2(nous == groupe(base.get(), titre, cochable),
                 qPrintable(titre + QStringLiteral(" cochable=%1").arg(cochable)));
      }
    QCOMPARE(style.pixelMetric(QStyle::PM_ToolBarIconSize),
             base->pixelMetric(QStyle::PM_ToolBarIconSize));
    QCOMPARE(style.standardPalette(), base->standardPalette());
  }
};

QTEST_MAIN(TestDemarrage)
#include "tst_demarrage.moc"
