// SPDX-License-Identifier: GPL-3.0-or-later
// The window's layout shows every text whole: each word-wrapped label of the right-hand
// panel gets the height its lines need, in every mode, in French and in English.
#include <QLabel>
#include <QtTest>

#include "SansInterface.h"
#include "qt/TraductionsQt.h"
#include "ui/ZVTmainForm.h"

using vilmaro::TModeAcq;

namespace {

// The labels shown whose lines do not fit, as "objectName: text (height/needed)".
QStringList coupees(QWidget& panneau) {
  QStringList r;
  for (QLabel* l : panneau.findChildren<QLabel*>()) {
    if (!l->isVisible() || !l->wordWrap() || l->text().isEmpty()) continue;
    const int besoin = l->heightForWidth(l->contentsRect().width() + l->margin() * 2);
    if (l->height() < besoin)
      r << QStringLiteral("%1: %2 (%3/%4)")
               .arg(l->objectName(), l->text())
               .arg(l->height())
               .arg(besoin);
  }
  return r;
}

void verifieChaqueMode(TZVTmainForm& f) {
  f.show();
  QVERIFY(QTest::qWaitForWindowExposed(&f));
  QWidget* panneau = f.findChild<QWidget*>(QStringLiteral("PanneauDroit"));
  QVERIFY(panneau != nullptr);
  for (const TModeAcq mode : {TModeAcq::AcqSpectre, TModeAcq::AcqClavier, TModeAcq::AcqTempsAbs,
                              TModeAcq::AcqTempsSpectre, TModeAcq::AcqClavierSpectre}) {
    f.donnees().ModeAcq = mode;
    f.acquisition().ChangeModeAcq();
    QApplication::processEvents();
    const QStringList c = coupees(*panneau);
    QVERIFY2(c.isEmpty(), qPrintable(QStringLiteral("mode %1: ").arg(int(mode)) + c.join("; ")));
  }
}

} // namespace

class TestMiseEnPage : public QObject {
  Q_OBJECT
private slots:
  void theRightPanelShowsEveryTextWhole() {
    TZVTmainForm f(test::sansInterface());
    f.resize(1000, 720);
    verifieChaqueMode(f);
  }

  void soDoesTheEnglishWindow() {
    const TTraductions traductions = installeTraductions(vilmaro::TLangue::Anglais);
    QVERIFY2(traductions.manque.isEmpty(), qPrintable(traductions.manque));
    TZVTmainForm f(test::sansInterface());
    f.resize(1000, 720);
    verifieChaqueMode(f);
  }
};

QTEST_MAIN(TestMiseEnPage)
#include "tst_miseenpage.moc"
