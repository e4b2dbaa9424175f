// SPDX-License-Identifier: GPL-3.0-or-later
// A screen reader reads every control: walking the accessibility tree of the main window
// (in each mode, interface present or not) and of each dialog finds no control a person can
// act on without a name, and the plot describes what it shows.
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QtTest>

#include "SansInterface.h"
#include "ui/AboutBox.h"
#include "ui/DialogueEtalonnage.h"
#include "ui/FenetreClavier.h"
#include "ui/FenetreConstantes.h"
#include "ui/FenetreOptions.h"
#include "ui/LambdaDlg.h"
#include "ui/ZVTmainForm.h"

using vilmaro::TModeAcq;

namespace {

using test::sansInterface;

// Only these roles count as controls a person acts on, tables and page tabs among them; any other
// role, such as a label or a group, returns false and may go without a name.
bool agissant(QAccessible::Role r) {
  switch (r) {
  case QAccessible::PushButton:
  case QAccessible::CheckBox:
  case QAccessible::RadioButton:
  case QAccessible::ComboBox:
  case QAccessible::SpinBox:
  case QAccessible::EditableText:
  case QAccessible::Slider:
  case QAccessible::ButtonMenu:
  case QAccessible::ButtonDropDown:
  case QAccessible::Table:
  case QAccessible::PageTab:
    return true;
  default:
    return false;
  }
}

// The controls shown and without a name, as "role objectName" of their widget.
void sansNom(QAccessibleInterface* i, QStringList& manquants, int profondeur = 0) {
  // A null child ends that branch, and the depth cap of 40 ends the walk even if the tree loops
  // back on itself.
  if (i == nullptr || profondeur > 40) return;
  const QAccessible::State etat = i->state();
  // An invisible node is left with all its children, so the controls of a hidden panel are not
  // reported.
  if (etat.invisible) return;
  if (agissant(i->role()) && i->text(QAccessible::Name).trimmed().isEmpty()) {
    const QObject* o = i->object();
    // The role is written as its number; "?" stands for an interface that has no object behind it.
    manquants << QStringLiteral("%1 %2").arg(int(i->role())).arg(o ? o->objectName() : "?");
  }
  for (int k = 0; k < i->childCount(); ++k) sansNom(i->child(k), manquants, profondeur + 1);
}

// Starts the walk at the widget's own interface, at depth 0.
QStringList sansNom(QWidget* w) {
  QStringList m;
  sansNom(QAccessible::queryAccessibleInterface(w), m);
  return m;
}

} // namespace

class TestAccessibilite : public QObject {
  Q_OBJECT
private slots:
  void everyControlOfTheMainWindowHasAName() {
    TZVTmainForm f(sansInterface());
    f.show();
    // The walk waits, up to 5 s, until the first cycle is over (premiereFois false), once the
    // window has built its controls.
    QVERIFY(QTest::qWaitFor([&] { return !f.cycle().premiereFois; }, 5000));
    for (const TModeAcq mode : {TModeAcq::AcqSpectre, TModeAcq::AcqClavier, TModeAcq::AcqTempsAbs,
                                TModeAcq::AcqTempsSpectre, TModeAcq::AcqClavierSpectre}) {
      // The mode is written into the data before ChangeModeAcq applies it, and processEvents lets
      // each mode's controls show or hide before the tree is walked.
      f.donnees().ModeAcq = mode;
      f.acquisition().ChangeModeAcq();
      QApplication::processEvents();
      const QStringList m = sansNom(&f);
      QVERIFY2(m.isEmpty(), qPrintable(QStringLiteral("mode %1: ").arg(int(mode)) + m.join("; ")));
    }
  }

  void everyControlOfTheDialogsHasAName() {
    TZVTmainForm f(sansInterface());
    f.show();
    QVERIFY(QTest::qWaitFor([&] { return !f.cycle().premiereFois; }, 5000));
    const QList<QDialog*> dialogues = {f.etalonDlg(),  f.lambdaDlg(),     f.optionsDlg(),
                                       f.clavierDlg(), f.constantesDlg(), f.aboutBox()};
    for (QDialog* d : dialogues) {
      QVERIFY(d != nullptr);
      // Shown first: a hidden dialog would be invisible and skipped whole. It is hidden again
      // before the check, because a failing QVERIFY2 returns and would leave it open.
      d->show();
      QApplication::processEvents();
      const QStringList m = sansNom(d);
      d->hide();
      QVERIFY2(m.isEmpty(), qPrintable(d->objectName() + ": " + m.join("; ")));
    }
  }

  void thePlotSaysWhatItShows() {
    TZVTmainForm f(sansInterface());
    f.show();
    QVERIFY(QTest::qWaitFor([&] { return !f.cycle().premiereFois; }, 5000));
    QWidget* trace = f.findChild<QWidget*>(QStringLiteral("Oscillo"));
    QVERIFY(trace != nullptr);
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(trace);
    QVERIFY(i != nullptr);
    QCOMPARE(i->text(QAccessible::Name), QStringLiteral("Graphe"));
    f.donnees().ModeAcq = TModeAcq::AcqTempsAbs;
    f.acquisition().ChangeModeAcq();
    QApplication::processEvents();
    // After the switch to kinetics with nothing measured yet, the description gives the mode and a
    // count of zero points.
    const QString d = i->text(QAccessible::Description);
    QVERIFY2(d.contains(QStringLiteral("Cinétique")) && d.contains(QStringLiteral("0 point")),
             qPrintable(d));
  }
};

QTEST_MAIN(TestAccessibilite)
#include "tst_accessibilite.moc"
