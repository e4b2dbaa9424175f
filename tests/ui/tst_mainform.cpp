#include <QtTest>

#include "ui/ZVTmainForm.h"

class TestMainForm : public QObject {
  Q_OBJECT
private slots:
  void captionAndMinimumSize() {
    TZVTmainForm fenetre;
    fenetre.show();
    QCOMPARE(fenetre.windowTitle(), QStringLiteral("Spectrophotomètrie par Pylex"));
    QCOMPARE(fenetre.minimumSize(), QSize(550, 380));
  }
};

QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
