// SPDX-License-Identifier: GPL-3.0-or-later
// The windows with the keyboard alone: the Tab key reaches every enabled control in
// the order of the layout, the "&" letters of the captions reach their controls,
// Return and Escape answer for the default and cancel buttons; and the dialogs that
// belong on the centre of the screen show there.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

#include "DansDialogue.h"
#include "SansInterface.h"
#include "ui/AboutBox.h"
#include "ui/BlancBeerDlg.h"
#include "ui/DialogueEtalonnage.h"
#include "ui/FenetreClavier.h"
#include "ui/FenetreConstantes.h"
#include "ui/FenetreOptions.h"
#include "ui/GrilleClavier.h"
#include "ui/LambdaDlg.h"
#include "ui/ZVTmainForm.h"

using vilmaro::TModeAcq;

namespace {

using test::sansInterface;

void dansDialogue(QDialog* d, std::function<void()> actions, bool& vu) {
  test::dansDialogue(d, std::move(actions), vu, test::Marque::affiche, true);
}

// Closes every message box as it shows and keeps its text: leaving the keyboard
// grid with an empty row says "Nombre mal écrit", and nothing may wait on it.
class Repondeur {
public:
  Repondeur() {
    veille_.setInterval(20);
    QObject::connect(&veille_, &QTimer::timeout, [this] {
      if (auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        textes << b->text();
        b->done(QMessageBox::Ok);
      }
    });
    veille_.start();
  }
  QStringList textes;

private:
  QTimer veille_;
};

// A control that a keyboard user works: it takes the focus by Tab, shows and is enabled.
bool saisissable(QWidget* w, QWidget* fenetre) {
  return w->window() == fenetre && w->isVisible() && w->isEnabled() &&
         (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->focusProxy() == nullptr &&
         // The viewport and the editors inside a grid are reached through the grid.
         qobject_cast<QAbstractItemView*>(w->parentWidget()) == nullptr &&
         (w->parentWidget() == nullptr ||
          qobject_cast<QAbstractItemView*>(w->parentWidget()->parentWidget()) == nullptr);
}

QString nom(QWidget* w) {
  if (w == nullptr) return QStringLiteral("(none)");
  QString n = w->objectName();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) n += QStringLiteral(" \"%1\"").arg(b->text());
  return n.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : n;
}

// The control that holds the focus, a grid for its editor.
QWidget* tenant(QWidget* focus) {
  for (QWidget* w = focus; w != nullptr; w = w->parentWidget())
    if (qobject_cast<QAbstractItemView*>(w) != nullptr) return w;
  if (focus != nullptr && qobject_cast<QAbstractSpinBox*>(focus->parentWidget()) != nullptr)
    return focus->parentWidget();
  return focus;
}

// The controls that Tab visits from `depart` until it comes back, at most `max`
// presses; a grid whose Tab goes from cell to cell counts once.
QList<QWidget*> chaineTab(QWidget* depart, int max = 80) {
  QList<QWidget*> vus;
  QWidget* fenetre = depart->window();
  const auto focus = [fenetre] {
    // A box raised by leaving a control takes the focus until it is answered; the
    // window then gets it back.
    (void)QTest::qWaitFor(
        [] {
          return QApplication::activeModalWidget() == nullptr ||
                 qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) == nullptr;
        },
        2000);
    if (QApplication::activeWindow() != fenetre) QApplication::setActiveWindow(fenetre);
    return tenant(QApplication::focusWidget());
  };
  depart->setFocus(Qt::TabFocusReason);
  QWidget* courant = focus();
  for (int i = 0; i < max && courant != nullptr; ++i) {
    if (vus.size() > 1 && courant == vus.first()) break;
    if (vus.isEmpty() || courant != vus.last()) vus << courant;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    courant = focus();
  }
  return vus;
}

// Whether `b` comes after `a` as a reader goes through the window: on a lower row,
// or on the same row further right. Rows of a column beside another count apart.
bool apres(QWidget* a, QWidget* b) {
  QWidget* fenetre = a->window();
  const QRect ra(a->mapTo(fenetre, QPoint(0, 0)), a->size());
  const QRect rb(b->mapTo(fenetre, QPoint(0, 0)), b->size());
  const bool memeLigne = rb.center().y() >= ra.top() && rb.center().y() <= ra.bottom();
  if (memeLigne) return rb.left() >= ra.left();
  return rb.top() >= ra.center().y();
}

// Tab from the first control: every control is reached once, in reading order
// within each of `colonnes` (the widgets whose descendants form a column of their own;
// the first that holds a control counts).
void verifieChaine(QWidget* fenetre, QWidget* premier, const QList<QWidget*>& colonnes = {}) {
  const QList<QWidget*> chaine = chaineTab(premier);
  QStringList noms;
  for (QWidget* w : chaine) noms << nom(w);
  const QString texte = noms.join(QStringLiteral(" > "));
  for (QWidget* w : fenetre->findChildren<QWidget*>())
    if (saisissable(w, fenetre))
      QVERIFY2(chaine.contains(w), qPrintable(nom(w) + " not reached: " + texte));
  const auto colonne = [&](QWidget* w) -> int {
    for (int i = 0; i < colonnes.size(); ++i)
      if (colonnes[i]->isAncestorOf(w)) return i;
    return -1;
  };
  for (int i = 1; i < chaine.size(); ++i) {
    QWidget* a = chaine[i - 1];
    QWidget* b = chaine[i];
    if (colonne(a) != colonne(b)) continue;
    QVERIFY2(apres(a, b), qPrintable(nom(b) + " comes before " + nom(a) + ": " + texte));
  }
}

// Alt + the letter: the focus (or the click) goes where the "&" says.
QWidget* mnemonique(QWidget* fenetre, char lettre) {
  QTest::keyClick(fenetre, static_cast<Qt::Key>(Qt::Key_A + (lettre - 'a')), Qt::AltModifier);
  return QApplication::focusWidget();
}

} // namespace

class TestNavigation : public QObject {
  Q_OBJECT
private slots:
  void keyboardGridEnterMovesOnWithoutStrayEditor() {
    // Enter in the grid's editor hands the row over and opens the next row's editor, as
    // the acquisition does after each entry: the view is never asked afterwards to
    // close the editor Enter replaced.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("closeEditor")));
    QWidget fenetre;
    auto* grille = new TGrilleClavier(&fenetre);
    auto* apres = new QLineEdit(&fenetre);
    auto* couche = new QVBoxLayout(&fenetre);
    couche->addWidget(grille);
    couche->addWidget(apres);
    QStringList tapes;
    int ligne = TGrilleClavier::kLignesFixes;
    grille->entree = [&] {
      tapes << grille->editeur()->text();
      grille->edite(0, ++ligne);
    };
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    grille->edite(0, ligne);
    for (const char* v : {"0,002", "0,004", "0,006", "0,008"}) {
      QVERIFY(grille->editeur() != nullptr);
      QTest::keyClicks(grille->editeur(), QString::fromLatin1(v));
      QTest::keyClick(grille->editeur(), Qt::Key_Return);
      QCoreApplication::processEvents(); // the queued calls a delegate may have left
    }
    QCOMPARE(tapes, (QStringList{"0,002", "0,004", "0,006", "0,008"}));
    // Each row keeps what was typed, and leaving the grid closes nothing twice.
    QCOMPARE(grille->cellule(0, TGrilleClavier::kLignesFixes + 1), std::string("0,004"));
    apres->setFocus();
    QCoreApplication::processEvents();
  }

  void mainWindowTabChainInKeyboardMode() {
    TZVTmainForm f(sansInterface());
    f.show();
    QVERIFY(QTest::qWaitFor([&] { return !f.cycle().premiereFois; }, 5000));
    // Without an interface the red panel covers the plot; the panel's controls are
    // the plot's neighbours in the chain.
    f.donnees().ModeAcq = TModeAcq::AcqClavier;
    f.acquisition().ChangeModeAcq();
    QApplication::setActiveWindow(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    auto* panneau = f.findChild<QWidget*>(QStringLiteral("PanneauDroit"));
    auto* absent = f.findChild<QWidget*>(QStringLiteral("PylexAbsent"));
    QVERIFY(panneau != nullptr && absent != nullptr);
    QWidget* premier = f.findChild<QWidget*>(QStringLiteral("ModeGB"));
    QVERIFY(premier != nullptr);
    const Repondeur repondeur;
    // The red panel holds two columns: its buttons, and the models beside them.
    auto* modeles = absent->findChild<QGroupBox*>();
    QVERIFY(modeles != nullptr);
    verifieChaine(&f, premier, {panneau, modeles, absent});
    // Tab out of the grid validates its empty row, as leaving it always does.
    for (const QString& t : repondeur.textes) QCOMPARE(t, QStringLiteral("Nombre mal écrit"));
    // The label "Longueur d'onde (nm)" leads to its edit.
    auto* lambda = f.findChild<QLineEdit*>(QStringLiteral("LambdaEdit"));
    auto* etiquette = f.findChild<QLabel*>(QStringLiteral("LambdaLabel"));
    QCOMPARE(etiquette->buddy(), lambda);
    // Up and Down in the wavelength edit step it as its arrows do.
    lambda->setFocus();
    const int position = f.positionLambdaUD();
    QTest::keyClick(lambda, Qt::Key_Up);
    QCOMPARE(f.positionLambdaUD(), position + 1);
    QCOMPARE(lambda->text(), QString::number(position + 1));
    QTest::keyClick(lambda, Qt::Key_Down);
    QCOMPARE(f.positionLambdaUD(), position);
    // Return on a toolbar button presses it.
    auto* aPropos = qobject_cast<QToolButton*>(f.findChild<QToolBar*>()->widgetForAction(
        f.findChild<QAction*>(QStringLiteral("AboutBtn"))));
    QVERIFY(aPropos != nullptr);
    bool apropos = false;
    dansDialogue(
        static_cast<QDialog*>(f.aboutBox()), [] {}, apropos);
    aPropos->setFocus(Qt::TabFocusReason);
    QTest::keyClick(aPropos, Qt::Key_Return);
    QVERIFY(apropos);
    // Down on "Sauver" opens its menu, as its arrow does.
    auto* actionSauver = f.findChild<QAction*>(QStringLiteral("SauverBtn"));
    QVERIFY(actionSauver != nullptr);
    actionSauver->setVisible(true);
    auto* sauver =
        qobject_cast<QToolButton*>(f.findChild<QToolBar*>()->widgetForAction(actionSauver));
    auto* menu = f.findChild<QMenu*>(QStringLiteral("SauverMenu"));
    QVERIFY(sauver != nullptr && menu != nullptr);
    bool ouvert = false;
    QTimer::singleShot(0, menu, [menu, &ouvert] {
      ouvert = QTest::qWaitFor([menu] { return menu->isVisible(); }, 3000);
      menu->close();
    });
    sauver->setFocus(Qt::TabFocusReason);
    QTest::keyClick(sauver, Qt::Key_Down);
    QVERIFY(ouvert);
    // Return on the mode box opens the options, as a click does.
    bool vu = false;
    dansDialogue(
        f.optionsDlg(), [] {}, vu);
    premier->setFocus(Qt::TabFocusReason);
    QTest::keyClick(premier, Qt::Key_Return);
    QVERIFY(vu);
  }

  // The scan box's edits filter what is typed, not the keys that move on: in each timed
  // mode Tab reaches every control, and Shift+Tab leaves each edit too. Every control the
  // keyboard reaches has a name.
  void mainWindowTabChainInTimedModes() {
    TZVTmainForm f(sansInterface());
    f.show();
    QVERIFY(QTest::qWaitFor([&] { return !f.cycle().premiereFois; }, 5000));
    const Repondeur repondeur;
    for (const TModeAcq mode : {TModeAcq::AcqTempsAbs, TModeAcq::AcqTempsSpectre}) {
      f.donnees().ModeAcq = mode;
      f.acquisition().ChangeModeAcq();
      QApplication::setActiveWindow(&f);
      QVERIFY(QTest::qWaitForWindowActive(&f));
      auto* duree = f.findChild<QLineEdit*>(QStringLiteral("DureeEdit"));
      QVERIFY(duree != nullptr && duree->isVisible());
      auto* premier = f.findChild<QWidget*>(QStringLiteral("ModeGB"));
      auto* absent = f.findChild<QWidget*>(QStringLiteral("PylexAbsent"));
      verifieChaine(&f, premier,
                    {f.findChild<QWidget*>(QStringLiteral("PanneauDroit")),
                     absent->findChild<QGroupBox*>(), absent});
      for (QWidget* w : chaineTab(premier))
        QVERIFY2(!w->objectName().isEmpty(), qPrintable(nom(w) + " has no name"));
      for (const char* n : {"DureeEdit", "NbreEdit", "DeltatEdit", "LambdaEdit"}) {
        auto* e = f.findChild<QLineEdit*>(QString::fromLatin1(n));
        if (e == nullptr || !saisissable(e, &f)) continue;
        e->setFocus(Qt::TabFocusReason);
        QTest::keyClick(e, Qt::Key_Tab, Qt::ShiftModifier);
        QVERIFY2(QApplication::focusWidget() != e,
                 qPrintable(QStringLiteral("Shift+Tab stays in ") + n));
      }
    }
  }

  // The keyboard grid and the results grid under it: Tab and Shift+Tab leave both,
  // and each value typed and left by Tab is kept as a new standard, none over another.
  void keyboardGridsNeverTrapTheFocusNorLoseAValue() {
    TZVTmainForm f(sansInterface());
    f.show();
    QVERIFY(QTest::qWaitFor([&] { return !f.cycle().premiereFois; }, 5000));
    f.graphe().avecBeer = true;
    f.donnees().ModeAcq = TModeAcq::AcqClavier;
    f.acquisition().ChangeModeAcq();
    f.vueAcquisition().setLignesBeer(3); // results to go through
    QApplication::setActiveWindow(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    const Repondeur repondeur;
    auto* grille = f.findChild<TGrilleClavier*>(QStringLiteral("ClavierGrid"));
    auto* resultats = f.findChild<QTableWidget*>(QStringLiteral("beerCalcGrid"));
    QVERIFY(resultats->isVisible());
    const auto dans = [](QWidget* w) {
      QWidget* focus = QApplication::focusWidget();
      return focus != nullptr && (focus == w || w->isAncestorOf(focus));
    };
    const QStringList valeurs{QStringLiteral("0,002"), QStringLiteral("0,004"),
                              QStringLiteral("0,006"), QStringLiteral("0,008"),
                              QStringLiteral("0,01")};
    grille->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < valeurs.size(); ++i) {
      f.donnees().spectro().ValeurCourante = 0.1 * (i + 1); // the live reading
      QTRY_VERIFY(dans(grille) && grille->editeur() != nullptr);
      QCOMPARE(grille->ligneEditee(), i + 2); // the next free row
      QTest::keyClicks(grille->editeur(), valeurs[i]);
      QTest::keyClick(grille->editeur(), Qt::Key_Tab);
      QTRY_VERIFY2(dans(resultats), qPrintable(nom(QApplication::focusWidget())));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QTRY_VERIFY2(!dans(resultats), "Tab stays in the results grid");
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
      QTRY_VERIFY(dans(resultats));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    }
    QTRY_VERIFY(dans(grille));
    QVERIFY2(repondeur.textes.isEmpty(), qPrintable(repondeur.textes.join('|')));
    QCOMPARE(f.donnees().Nbre, 5);
    for (int i = 0; i < valeurs.size(); ++i)
      QCOMPARE(f.donnees().entreeClavier().vecteurAff[static_cast<std::size_t>(i)],
               QString(valeurs[i]).replace(',', '.').toDouble());
  }

  // Return on "λ" and "λ₀", as the help says: their dialogs.
  void returnOnTheWavelengthButtonsOpensTheirDialogs() {
    TZVTmainForm f(sansInterface());
    f.show();
    QVERIFY(QTest::qWaitFor([&] { return !f.cycle().premiereFois; }, 5000));
    f.donnees().ModeAcq = TModeAcq::AcqClavier;
    f.acquisition().ChangeModeAcq();
    QApplication::setActiveWindow(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    const Repondeur repondeur;
    auto* zero = f.findChild<QToolButton*>(QStringLiteral("ZeroBtn"));
    bool blanc = false;
    QTimer::singleShot(0, &f, [&] {
      if (!QTest::qWaitFor([&] { return f.blancBeerDlg() && f.blancBeerDlg()->isVisible(); }, 3000))
        return;
      blanc = true;
      f.blancBeerDlg()->reject();
    });
    zero->setFocus(Qt::TabFocusReason);
    QTest::keyClick(zero, Qt::Key_Return);
    QTRY_VERIFY(blanc);
    bool lambda = false;
    dansDialogue(
        f.lambdaDlg(), [] {}, lambda);
    auto* bouton = f.findChild<QToolButton*>(QStringLiteral("LambdaBtn"));
    bouton->setFocus(Qt::TabFocusReason);
    QTest::keyClick(bouton, Qt::Key_Return);
    QVERIFY(lambda);
  }

  void calibrationDialogTabChainAndKeys() {
    TZVTmainForm f(sansInterface());
    f.show();
    QVERIFY(QTest::qWaitFor([&] { return !f.cycle().premiereFois; }, 5000));
    TEtalonSpectroDlg* d = f.etalonDlg();
    bool vu = false;
    dansDialogue(
        d,
        [&] {
          auto* reference = d->findChild<QWidget*>(QStringLiteral("BlancBtn"));
          verifieChaine(d, reference->isEnabled()
                               ? reference
                               : d->findChild<QWidget*>(QStringLiteral("NoirBtn")));
          // "&Fermer": Alt+F closes the dialog.
          mnemonique(d, 'f');
          QTRY_VERIFY(!d->isVisible());
        },
        vu);
    f.EtalonBtnClick();
    QVERIFY(vu);
    QVERIFY(!d->isVisible());
    // Escape closes it as its close box does.
    vu = false;
    dansDialogue(
        d,
        [&] {
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
          QTRY_VERIFY(!d->isVisible());
        },
        vu);
    f.EtalonBtnClick();
    QVERIFY(vu);
  }

  void keyboardQuantityDialogMnemonicsAndKeys() {
    TZVTmainForm f(sansInterface());
    f.show();
    QVERIFY(QTest::qWaitFor([&] { return !f.cycle().premiereFois; }, 5000));
    TFenetreClavier* d = f.clavierDlg();
    bool vu = false;
    int resultat = -1;
    dansDialogue(
        d,
        [&] {
          verifieChaine(d, d->findChild<QWidget*>(QStringLiteral("SymboleEdit")));
          d->findChild<QWidget*>(QStringLiteral("OKBtn"))->setFocus();
          QCOMPARE(nom(mnemonique(d, 'g')), QStringLiteral("SymboleEdit"));
          QCOMPARE(nom(mnemonique(d, 'u')), QStringLiteral("UniteEdit"));
          // "&Symbole" and "&Signif." share their letter: Alt+S goes from one to the other.
          QCOMPARE(nom(mnemonique(d, 's')), QStringLiteral("SymboleEdit"));
          QCOMPARE(nom(mnemonique(d, 's')), QStringLiteral("SignifEdit"));
          // Return in an edit: "&OK", the default button.
          auto* maxi = d->findChild<QLineEdit*>(QStringLiteral("MaxiEdit"));
          maxi->setFocus();
          maxi->setText(QStringLiteral("0,5"));
          QTest::keyClick(maxi, Qt::Key_Return);
          QTRY_VERIFY(!d->isVisible());
        },
        vu);
    resultat = d->exec();
    QVERIFY(vu);
    QCOMPARE(resultat, int(QDialog::Accepted));
    QCOMPARE(f.donnees().entreeClavier().Maxi(), 0.5);
    // Escape: "&Abandon", nothing changes.
    vu = false;
    dansDialogue(
        d,
        [&] {
          d->findChild<QLineEdit*>(QStringLiteral("MaxiEdit"))->setText(QStringLiteral("9"));
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        },
        vu);
    resultat = d->exec();
    QVERIFY(vu);
    QCOMPARE(resultat, int(QDialog::Rejected));
    QCOMPARE(f.donnees().entreeClavier().Maxi(), 0.5);
    // Alt+A is "&Abandon".
    dansDialogue(
        d, [&] { mnemonique(d, 'a'); }, vu);
    QCOMPARE(d->exec(), int(QDialog::Rejected));
  }

  void optionsAndPageDialogsMnemonics() {
    TZVTmainForm f(sansInterface());
    f.show();
    QVERIFY(QTest::qWaitFor([&] { return !f.cycle().premiereFois; }, 5000));
    TFenetreOptions* o = f.optionsDlg();
    bool vu = false;
    dansDialogue(
        o,
        [&] {
          verifieChaine(o, o->ModeRG->checkedButton(),
                        {o->findChild<QWidget*>(QStringLiteral("ModeRG"))});
          // "&OK", "&Abandon" and the help button each have a letter of their own.
          QStringList lettres;
          for (QPushButton* b : o->findChildren<QPushButton*>()) {
            const qsizetype i = b->text().indexOf(QLatin1Char('&'));
            QVERIFY2(i >= 0, qPrintable(b->text()));
            lettres << b->text().mid(i + 1, 1).toLower();
          }
          lettres.removeDuplicates();
          QCOMPARE(lettres.size(), o->findChildren<QPushButton*>().size());
          mnemonique(o, 'a');
        },
        vu);
    QCOMPARE(o->exec(), int(QDialog::Rejected));
    QVERIFY(vu);

    TFenetreConstantes* c = f.constantesDlg();
    vu = false;
    dansDialogue(
        c,
        [&] {
          verifieChaine(c, c->ConstGrid);
          // Tab goes through the three cells, then to the comment.
          c->ConstGrid->setFocus();
          c->ConstGrid->setCurrentCell(0, 0);
          for (int colonne = 1; colonne < 3; ++colonne) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(c->ConstGrid->currentColumn(), colonne);
          }
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_2);
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
          QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(c->CommentaireEdit));
          QCOMPARE(c->ConstGrid->item(0, 2)->text(), QStringLiteral("12"));
          QCOMPARE(mnemonique(c, 'f')->objectName(), QStringLiteral("CurvalisRG0"));
          QCOMPARE(mnemonique(c, 'p')->objectName(), QStringLiteral("CurvalisRG1"));
          QTRY_VERIFY(c->findChild<QRadioButton*>(QStringLiteral("CurvalisRG1"))->isChecked());
          // "&Commentaire" leads into its edit; Return there is "&OK".
          QWidget* w = mnemonique(c, 'c');
          if (w != c->CommentaireEdit) w = mnemonique(c, 'c');
          QCOMPARE(w, static_cast<QWidget*>(c->CommentaireEdit));
          QTest::keyClicks(c->CommentaireEdit, QStringLiteral("essai"));
          QTest::keyClick(c->CommentaireEdit, Qt::Key_Return);
        },
        vu);
    QCOMPARE(c->exec(), int(QDialog::Accepted));
    QVERIFY(vu);
    QCOMPARE(f.acquisition().commentaire, std::string("essai"));
  }

  void screenCentredFixedDialogs() {
    TZVTmainForm f(sansInterface());
    f.resize(600, 400);
    f.move(0, 0);
    f.show();
    QVERIFY(QTest::qWaitFor([&] { return !f.cycle().premiereFois; }, 5000));
    const QPoint centre = f.screen()->availableGeometry().center();
    for (QDialog* d :
         std::initializer_list<QDialog*>{f.clavierDlg(), f.optionsDlg(), f.constantesDlg(),
                                         static_cast<QDialog*>(f.aboutBox())}) {
      bool vu = false;
      bool fixe = false;
      QPoint vuCentre;
      dansDialogue(
          d,
          [&] {
            vuCentre = d->frameGeometry().center();
            fixe = d->minimumSize() == d->maximumSize();
          },
          vu);
      d->exec();
      QVERIFY2(vu, qPrintable(d->objectName()));
      const QString ou =
          QStringLiteral("%1 at %2,%3").arg(d->objectName()).arg(vuCentre.x()).arg(vuCentre.y());
      QVERIFY2((vuCentre - centre).manhattanLength() <= 4, qPrintable(ou));
      // A fixed border, but for the About box, whose texts wrap.
      if (d != static_cast<QDialog*>(f.aboutBox())) QVERIFY2(fixe, qPrintable(d->objectName()));
    }
  }
};

QTEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
