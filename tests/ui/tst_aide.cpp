// SPDX-License-Identifier: GPL-3.0-or-later
// The help window: one window opened at each place's anchor, from the main window and from
// a dialog that holds the program; the search of the page, which highlights and says when
// the text is not there; the links between the help's pages, back, forward and the start;
// the links out of the help, opened only on their click; the page of the program's language.
// Set VILMARO_CAPTURES=<folder> to keep pictures of the help window.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QtTest>

#include "DansDialogue.h"
#include "SansInterface.h"
#include "qt/TraductionsQt.h"
#include "ui/Aide.h"
#include "ui/FenetreAide.h"
#include "ui/FenetreOptions.h"
#include "ui/ZVTmainForm.h"

using vilmaro::TContexteAide;

namespace {

QTextBrowser* texte(TFenetreAide* f) {
  return f->findChild<QTextBrowser*>(QStringLiteral("TexteAide"));
}
QString etat(TFenetreAide* f) {
  return f->findChild<QLabel*>(QStringLiteral("EtatAide"))->text();
}
QAction* action(TFenetreAide* f, const char* nom) {
  return f->findChild<QAction*>(QString::fromLatin1(nom));
}

// The place in the page of the anchor named `ancre`, or -1.
int positionAncre(const QTextBrowser* t, const QString& ancre) {
  for (QTextBlock b = t->document()->begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().anchorNames().contains(ancre)) return it.fragment().position();
  return -1;
}

// Whether the anchor's place shows near the top of the browser's view.
bool ancreEnHaut(const QTextBrowser* t, const QString& ancre) {
  const int position = positionAncre(t, ancre);
  if (position < 0) return false;
  QTextCursor c(t->document());
  c.setPosition(position);
  const QRect r = t->cursorRect(c);
  return r.top() >= 0 && r.top() < t->viewport()->height() / 3;
}

// Clicks the link whose text is `lien`, as the mouse does.
bool cliqueLien(QTextBrowser* t, const QString& lien) {
  const QTextCursor c = t->document()->find(lien);
  if (c.isNull()) return false;
  QTextCursor milieu(t->document());
  milieu.setPosition((c.selectionStart() + c.selectionEnd()) / 2);
  t->setTextCursor(milieu);
  t->ensureCursorVisible();
  const QPoint p = t->cursorRect(milieu).center();
  QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, p);
  return true;
}

void capture(QWidget* w, const QString& nom) {
  const QByteArray dossier = qgetenv("VILMARO_CAPTURES");
  if (!dossier.isEmpty())
    w->grab().save(QStringLiteral("%1/aide-%2-%3x.png")
                       .arg(QString::fromUtf8(dossier), nom)
                       .arg(w->devicePixelRatioF()));
}

void ecrit(const QString& chemin, const QByteArray& html) {
  QFile f(chemin);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(html);
}

} // namespace

class TestAide : public QObject {
  Q_OBJECT
private slots:
  // The help button opens the window's part, F1 in the scan box the scan's, in the same
  // window; the options dialog, which holds the program while open, opens its part in that
  // window too, and the help still takes the keyboard then.
  void opensAtEachPlaceInOneWindow() {
    TZVTmainForm f(test::sansInterface());
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QVERIFY(f.aide().fenetre() == nullptr);
    f.findChild<QAction*>(QStringLiteral("HelpBtn"))->trigger();
    TFenetreAide* aide = f.aide().fenetre();
    QVERIFY(aide != nullptr);
    QVERIFY(aide->isVisible());
    QCOMPARE(aide->source().fileName(), QStringLiteral("VILMARO.html"));
    QCOMPARE(aide->source().fragment(), QStringLiteral("contexte-1"));
    aide->resize(560, 300);
    f.findChild<QAction*>(QStringLiteral("HelpBtn"))->trigger();
    QVERIFY(ancreEnHaut(texte(aide), QStringLiteral("contexte-1")));
    QVERIFY(!ancreEnHaut(texte(aide), QStringLiteral("balayage")));
    capture(aide, QStringLiteral("fenetre"));

    QTest::keyClick(f.findChild<QLineEdit*>(QStringLiteral("DureeEdit")), Qt::Key_F1);
    QCOMPARE(f.aide().fenetre(), aide);
    QCOMPARE(aide->source().fragment(), QStringLiteral("balayage"));
    QVERIFY(ancreEnHaut(texte(aide), QStringLiteral("balayage")));
    QVERIFY(!ancreEnHaut(texte(aide), QStringLiteral("contexte-1")));

    // Hidden, then asked again from a modal dialog.
    aide->close();
    TFenetreOptions* options = f.optionsDlg();
    bool vu = false;
    QString source;
    QString tape;
    test::dansDialogue(
        options,
        [&] {
          QTest::mouseClick(options->findChild<QPushButton*>(QStringLiteral("HelpBtn")),
                            Qt::LeftButton);
          if (f.aide().fenetre() != aide || !aide->isVisible()) return;
          source = aide->source().fragment();
          // Typed through the window system, which drops what a modal dialog blocks.
          auto* champ = aide->findChild<QLineEdit*>(QStringLiteral("RechercheAide"));
          QApplication::setActiveWindow(aide);
          champ->setFocus();
          for (const char c : {'c', 'u', 'v', 'e'}) QTest::keyClick(aide->windowHandle(), c);
          tape = champ->text();
        },
        vu, test::Marque::fini, true);
    options->exec();
    QVERIFY(vu);
    QCOMPARE(source, QStringLiteral("contexte-20"));
    QCOMPARE(tape, QStringLiteral("cuve"));
  }

  // Typing searches the page: every occurrence highlighted, the first selected, F3 and
  // Shift+F3 go round; accents and case do not count; a text absent is said so.
  void searchFindsHighlightsAndSaysWhenNot() {
    QWidget hote;
    TAide aide(QCoreApplication::applicationDirPath(), vilmaro::TLangue::Francais);
    aide.ouvre(TContexteAide::Fenetre, &hote);
    TFenetreAide* f = aide.fenetre();
    QTextBrowser* t = texte(f);
    // The window's shortcuts (F3) work in the active window.
    QApplication::setActiveWindow(f);
    QVERIFY(QTest::qWaitForWindowActive(f));
    auto* champ = f->findChild<QLineEdit*>(QStringLiteral("RechercheAide"));
    const QString page = t->document()->toPlainText();
    struct Cas {
      const char* tape;
      const char* trouve; // the text selected, as the page writes it
      qsizetype nombre;
    };
    for (const Cas& c :
         {Cas{"cuve", "cuve", page.count(QStringLiteral("cuve"), Qt::CaseInsensitive)},
          Cas{"ETALONNAGE", "étalonnage",
              page.count(QStringLiteral("étalonnage"), Qt::CaseInsensitive)},
          Cas{"zzqx", "", 0}}) {
      champ->clear();
      QTest::keyClicks(champ, QString::fromUtf8(c.tape));
      QCOMPARE(t->extraSelections().size(), c.nombre);
      if (c.nombre == 0) {
        QCOMPARE(etat(f), QStringLiteral("« zzqx » n'est pas dans cette page."));
        QVERIFY(!t->textCursor().hasSelection());
        continue;
      }
      QVERIFY2(c.nombre >= 2, c.tape);
      QCOMPARE(t->textCursor().selectedText(), QString::fromUtf8(c.trouve));
      QCOMPARE(etat(f), QStringLiteral("Occurrence 1 sur %1").arg(c.nombre));
      QTest::keyClick(champ, Qt::Key_Return);
      QCOMPARE(etat(f), QStringLiteral("Occurrence 2 sur %1").arg(c.nombre));
      capture(f, QStringLiteral("recherche"));
      QTest::keyClick(champ, Qt::Key_F3, Qt::ShiftModifier);
      QTest::keyClick(champ, Qt::Key_F3, Qt::ShiftModifier);
      QCOMPARE(
          etat(f),
          QStringLiteral("Occurrence %1 sur %1, reprise à l'autre bout de la page").arg(c.nombre));
      QCOMPARE(t->textCursor().selectionStart(),
               t->extraSelections().last().cursor.selectionStart());
    }
    capture(f, QStringLiteral("introuvable"));
    champ->clear();
    QVERIFY(t->extraSelections().isEmpty());
    QVERIFY(etat(f).isEmpty());

    // A search under way marks a page opened at a place, which stays at its anchor.
    f->resize(560, 300);
    QTest::keyClicks(champ, QStringLiteral("cuve"));
    aide.ouvre(TContexteAide::Balayage, &hote);
    QVERIFY(ancreEnHaut(t, QStringLiteral("balayage")));
    const auto nombre = page.count(QStringLiteral("cuve"), Qt::CaseInsensitive);
    QCOMPARE(t->extraSelections().size(), nombre);
    QCOMPARE(etat(f), QStringLiteral("Occurrences dans cette page : %1").arg(nombre));
    // F3 goes to the first one from there (the page's text has the document's places).
    const auto avant = page.left(positionAncre(t, QStringLiteral("balayage")))
                           .count(QStringLiteral("cuve"), Qt::CaseInsensitive);
    QVERIFY(avant < nombre);
    QTest::keyClick(champ, Qt::Key_F3);
    QCOMPARE(etat(f), QStringLiteral("Occurrence %1 sur %2").arg(avant + 1).arg(nombre));
  }

  // The contents' links go to their part, the other language's link to its page; back,
  // forward and the start page retrace them.
  void linksBetweenPagesAndHistory() {
    QWidget hote;
    TAide aide(QCoreApplication::applicationDirPath(), vilmaro::TLangue::Francais);
    aide.ouvre(TContexteAide::Fenetre, &hote);
    TFenetreAide* f = aide.fenetre();
    f->resize(560, 300);
    QTextBrowser* t = texte(f);
    QVERIFY(!action(f, "PagePrecedente")->isEnabled());
    QVERIFY(cliqueLien(t, QStringLiteral("Le balayage")));
    QCOMPARE(f->source().fragment(), QStringLiteral("balayage"));
    QVERIFY(ancreEnHaut(t, QStringLiteral("balayage")));
    aide.ouvre(TContexteAide::Fenetre, &hote);
    QVERIFY(cliqueLien(t, QStringLiteral("English")));
    QCOMPARE(f->source().fileName(), QStringLiteral("VILMARO-en.html"));
    QVERIFY(t->document()->toPlainText().contains(QStringLiteral("The main window")));
    QCOMPARE(f->windowTitle(), QStringLiteral("Vilmaro: help"));
    action(f, "PagePrecedente")->trigger();
    QCOMPARE(f->source().fileName(), QStringLiteral("VILMARO.html"));
    QCOMPARE(f->source().fragment(), QStringLiteral("contexte-1"));
    action(f, "PagePrecedente")->trigger();
    QCOMPARE(f->source().fragment(), QStringLiteral("balayage"));
    QVERIFY(action(f, "PageSuivante")->isEnabled());
    action(f, "PageSuivante")->trigger();
    action(f, "PageSuivante")->trigger();
    QCOMPARE(f->source().fileName(), QStringLiteral("VILMARO-en.html"));
    action(f, "SommaireAide")->trigger();
    QCOMPARE(f->source(),
             QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + "/VILMARO.html"));
    QCOMPARE(t->verticalScrollBar()->value(), 0);
    f->resize(760, 640);
    capture(f, QStringLiteral("sommaire"));
    // Wide, the lines stay as long as the page asks (46 em), as in a browser.
    f->resize(1800, 640);
    QTest::qWait(0);
    const int em = QFontInfo(t->document()->defaultFont()).pixelSize();
    QVERIFY2(t->document()->size().width() < 50 * em,
             qPrintable(QString::number(t->document()->size().width())));
    QVERIFY(t->document()->size().width() > 40 * em);
  }

  // A link out of the help opens nothing by itself: its click hands it to the desktop and
  // the window says what became of it; a file beside the help that is none of its pages
  // is not followed.
  void linksOutOfTheHelpOpenOnlyOnClick() {
    QTemporaryDir dossier;
    QVERIFY(QDir().mkdir(dossier.filePath(QStringLiteral("aide"))));
    ecrit(dossier.filePath(QStringLiteral("aide/VILMARO.html")),
          "<html><body><p><a href=\"https://example.org/mesures\">dehors</a></p>"
          "<p><a href=\"../notes.html\">ailleurs</a></p>"
          "<p><a href=\"deux.html#b\">page deux</a></p></body></html>");
    ecrit(dossier.filePath(QStringLiteral("aide/deux.html")),
          "<html><body><p>Deux</p><p id=\"b\">B</p></body></html>");
    ecrit(dossier.filePath(QStringLiteral("notes.html")), "<html><body>Notes</body></html>");
    QWidget hote;
    TAide aide(dossier.filePath(QStringLiteral("aide")), vilmaro::TLangue::Francais);
    QList<QUrl> ouvertes;
    bool reussit = true;
    aide.ouvreur = [&](const QUrl& u) {
      ouvertes << u;
      return reussit;
    };
    aide.ouvre(TContexteAide::Fenetre, &hote);
    TFenetreAide* f = aide.fenetre();
    const QUrl accueil = f->source();
    QVERIFY(ouvertes.isEmpty());
    // Under the mouse, the link says where it leads before any click.
    QTextBrowser* t = texte(f);
    const QTextCursor dehors = t->document()->find(QStringLiteral("dehors"));
    QTest::mouseMove(t->viewport(), t->cursorRect(dehors).center() - QPoint(8, 0));
    QTRY_COMPARE(etat(f),
                 QStringLiteral("Lien hors de l'aide : un clic ouvre "
                                "https://example.org/mesures dans le programme du bureau"));
    QVERIFY(ouvertes.isEmpty());
    QVERIFY(cliqueLien(texte(f), QStringLiteral("dehors")));
    QCOMPARE(ouvertes, QList<QUrl>{QUrl(QStringLiteral("https://example.org/mesures"))});
    QCOMPARE(f->source(), accueil);
    QCOMPARE(etat(f), QStringLiteral("Ouvert hors du programme (navigateur ou messagerie) : "
                                     "https://example.org/mesures"));
    reussit = false;
    QVERIFY(cliqueLien(texte(f), QStringLiteral("dehors")));
    QCOMPARE(etat(f),
             QStringLiteral("Aucun programme du bureau n'a pu ouvrir https://example.org/mesures"));
    QVERIFY(cliqueLien(texte(f), QStringLiteral("ailleurs")));
    QCOMPARE(ouvertes.size(), 2);
    QCOMPARE(f->source(), accueil);
    QVERIFY2(etat(f).startsWith(QStringLiteral("Ce lien ne mène à aucune page de l'aide")),
             qPrintable(etat(f)));
    QVERIFY(cliqueLien(texte(f), QStringLiteral("page deux")));
    QCOMPARE(f->source().fileName(), QStringLiteral("deux.html"));
    QCOMPARE(f->source().fragment(), QStringLiteral("b"));
  }

  // The help is the page of the language the program speaks, its window in that language:
  // French first, then English once the translation is installed.
  void followsTheProgramsLanguage() {
    QWidget hote;
    {
      TAide aide(QCoreApplication::applicationDirPath());
      aide.ouvre(TContexteAide::Etalonnage, &hote);
      QCOMPARE(aide.fenetre()->source().fileName(), QStringLiteral("VILMARO.html"));
      QCOMPARE(action(aide.fenetre(), "PagePrecedente")->text(), QStringLiteral("Précédente"));
      aide.fenetre()->resize(760, 640);
      capture(aide.fenetre(), QStringLiteral("francais"));
    }
    const TTraductions traductions = installeTraductions(vilmaro::TLangue::Anglais);
    QVERIFY2(traductions.manque.isEmpty(), qPrintable(traductions.manque));
    TAide aide(QCoreApplication::applicationDirPath());
    aide.ouvre(TContexteAide::Etalonnage, &hote);
    TFenetreAide* f = aide.fenetre();
    QCOMPARE(f->source().fileName(), QStringLiteral("VILMARO-en.html"));
    QCOMPARE(f->source().fragment(), QStringLiteral("contexte-2"));
    QCOMPARE(action(f, "PagePrecedente")->text(), QStringLiteral("Back"));
    auto* champ = f->findChild<QLineEdit*>(QStringLiteral("RechercheAide"));
    QTest::keyClicks(champ, QStringLiteral("zzqx"));
    QCOMPARE(etat(f), QStringLiteral("“zzqx” is not on this page."));
    f->resize(760, 640);
    capture(f, QStringLiteral("anglais"));
  }
};

QTEST_MAIN(TestAide)
#include "tst_aide.moc"
