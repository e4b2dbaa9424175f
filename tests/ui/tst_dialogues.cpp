// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

#include "langue/Messages.h"
#include "modele/FormatNombre.h"
#include "modele/ZVTUTIL.h"
#include "qt/DialoguesQt.h"
#include "qt/FormatSysteme.h"
#include "qt/TraductionsQt.h"
#include "systeme/Identite.h"
#include "ui/AboutBox.h"
#include "ui/Sablier.h"

namespace {

// Clicks the button of the open message box whose text is `bouton`, once it shows;
// records what the box showed.
struct Reponse {
  // The text, icon and buttons are filled in only once the box has shown.
  QString texte;
  QMessageBox::Icon icone = QMessageBox::NoIcon;
  QStringList boutons;
  // Left empty when the box has no default button.
  QString defaut; // the button Return presses
};

void repondra(const QString& bouton, Reponse& vu) {
  // The zero-delay timer fires inside the box's exec. Until a QMessageBox is the active modal
  // widget, it re-arms itself each turn of the loop, with no limit. All buttons are listed in
  // order, and only the one whose text matches is clicked. With no match, the box stays open.
  QTimer::singleShot(0, [bouton, &vu] {
    auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!boite) {
      repondra(bouton, vu); // not shown yet
      return;
    }
    vu.texte = boite->text();
    vu.icone = boite->icon();
    vu.boutons.clear();
    vu.defaut = boite->defaultButton() != nullptr ? boite->defaultButton()->text() : QString();
    for (QAbstractButton* b : boite->buttons()) {
      vu.boutons << b->text();
      if (b->text() == bouton) b->click();
    }
  });
}

} // namespace

class TestDialogues : public QObject {
  Q_OBJECT
private slots:
  void confirmationAnswersOuiOrNon() {
    DialoguesQt dialogues;
    Reponse vu;
    // Armed before the call, because DemandeConfirmation blocks until the box is answered.
    repondra(QStringLiteral("&Oui"), vu);
    QVERIFY(dialogues.DemandeConfirmation("Supprimer l'acquisition ?"));
    QCOMPARE(vu.texte, QStringLiteral("Supprimer l'acquisition ?"));
    QCOMPARE(vu.icone, QMessageBox::Question);
    QCOMPARE(vu.boutons.size(), 2);
    // What deletes is never the default.
    QCOMPARE(vu.defaut, QStringLiteral("&Non"));

    repondra(QStringLiteral("&Non"), vu);
    QVERIFY(!dialogues.DemandeConfirmation("Encore ?"));
  }

  void lossQuestionOffersToSaveFirst() {
    DialoguesQt dialogues;
    using vilmaro::TreponsePerte;
    // Each button maps to the answer the call must return. The button order and the "&Non" default
    // are checked on every round.
    const std::pair<QString, TreponsePerte> cas[] = {
        {QStringLiteral("&Enregistrer d'abord"), TreponsePerte::rpEnregistrer},
        {QStringLiteral("&Oui"), TreponsePerte::rpOui},
        {QStringLiteral("&Non"), TreponsePerte::rpNon},
    };
    for (const auto& [bouton, attendue] : cas) {
      Reponse vu;
      repondra(bouton, vu);
      QCOMPARE(dialogues.DemandeAvantPerte("Données non enregistrées : quitter quand même ?"),
               attendue);
      QCOMPARE(vu.boutons, (QStringList{QStringLiteral("&Enregistrer d'abord"),
                                        QStringLiteral("&Oui"), QStringLiteral("&Non")}));
      QCOMPARE(vu.defaut, QStringLiteral("&Non"));
    }
    // Escape keeps the data.
    QTimer::singleShot(0, [] {
      if (QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 3000))
        QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
    });
    QCOMPARE(dialogues.DemandeAvantPerte("?"), TreponsePerte::rpNon);
  }

  void errorHasOneOkButtonAndRestoresTheCursor() {
    DialoguesQt dialogues;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Reponse vu;
    Qt::CursorShape pendant = Qt::BlankCursor;
    // Queued before repondra's timer, so it reads the cursor while the error box is open. It must
    // be the arrow even though a wait cursor was set.
    QTimer::singleShot(0, [&] { pendant = QApplication::overrideCursor()->shape(); });
    repondra(QStringLiteral("OK"), vu);
    dialogues.AfficheErreur("Nombre mal écrit");
    QCOMPARE(vu.texte, QStringLiteral("Nombre mal écrit"));
    QCOMPARE(vu.icone, QMessageBox::Critical);
    QCOMPARE(vu.boutons, QStringList{QStringLiteral("OK")});
    QCOMPARE(pendant, Qt::ArrowCursor);
    // Once the box closes, the earlier wait cursor is back, so the override stack is left as it
    // was found.
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QApplication::restoreOverrideCursor();
  }

  // The hourglass comes once a wait has lasted: a short one never shows it, a box
  // asking during a wait keeps the arrow, and the hourglass follows it.
  void theHourglassShowsOnlyForAWaitThatLasts() {
    // Reports BlankCursor when no override cursor is set. Every comparison with BlankCursor below
    // therefore means "no override".
    const auto forme = [] {
      const QCursor* c = QApplication::overrideCursor();
      return c == nullptr ? Qt::BlankCursor : c->shape();
    };
    curseurSablier(true);
    QVERIFY(sablierActif());
    // After only 20 ms the hourglass must not show yet. Once the wait ends and 300 ms pass, it
    // still must not, so an end before the delay cancels it.
    QTest::qWait(20);
    QCOMPARE(forme(), Qt::BlankCursor);
    curseurSablier(false);
    QTest::qWait(300);
    QCOMPARE(forme(), Qt::BlankCursor);

    curseurSablier(true);
    // A wait that lasts brings the hourglass within 2 s, and ending the wait removes it with no
    // delay.
    QVERIFY(QTest::qWaitFor([&] { return forme() == Qt::WaitCursor; }, 2000));
    curseurSablier(false);
    QCOMPARE(forme(), Qt::BlankCursor);

    DialoguesQt dialogues;
    curseurSablier(true);
    Qt::CursorShape pendant = Qt::BlankCursor;
    // Inside the error box, the cursor must still be the arrow after 300 ms. Once the box is
    // closed, the hourglass must come back within 2 s because the wait is still on.
    QTimer::singleShot(0, [&] {
      if (!QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 3000))
        return;
      QTest::qWait(300);
      pendant = forme();
      QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Return);
    });
    dialogues.AfficheErreur("Nombre mal écrit");
    QCOMPARE(pendant, Qt::ArrowCursor);
    QVERIFY(QTest::qWaitFor([&] { return forme() == Qt::WaitCursor; }, 2000));
    curseurSablier(false);
    QCOMPARE(forme(), Qt::BlankCursor);
  }

  void specialFoldersEndWithOneSeparator() {
    DialoguesQt dialogues;
    // The Documents folder depends on the system, so only its trailing '/' is checked. Programmes
    // is fixed at "/opt/".
    const std::string documents = dialogues.DossierSpecial(vilmaro::TDossier::Documents);
    QVERIFY(!documents.empty());
    QCOMPARE(documents.back(), '/');
    QCOMPARE(dialogues.DossierSpecial(vilmaro::TDossier::Programmes), std::string("/opt/"));
    // A path that already ends with '/' is left as is, not doubled, and an empty path stays empty.
    QCOMPARE(DialoguesQt::avecSeparateurFinal(QStringLiteral("/")), std::string("/"));
    QCOMPARE(DialoguesQt::avecSeparateurFinal(QStringLiteral("/home/a")), std::string("/home/a/"));
    QCOMPARE(DialoguesQt::avecSeparateurFinal(QString()), std::string());
  }

  void qtDialogsSpeakFrench() {
    // manque names what could not be loaded. An empty result is required before French texts are
    // checked in Qt's own boxes and file dialog.
    const TTraductions traductions = installeTraductions(vilmaro::TLangue::Francais);
    QVERIFY2(traductions.manque.isEmpty(), "qtbase_fr absent (qt6-translations-l10n)");
    QMessageBox boite(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("?"),
                      QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(boite.button(QMessageBox::Cancel)->text(), QStringLiteral("Annuler"));
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Voir dans :"));
  }

  // In English Qt's dialogs keep their own texts and the core's messages are translated;
  // the translators go with the object that holds them.
  void englishTranslatesTheCoresMessagesAndQtsOwn() {
    {
      // The translators live in the returned object. Once it leaves this scope, the core's message
      // is back to French, which the check after the block shows.
      const TTraductions traductions = installeTraductions(vilmaro::TLangue::Anglais);
      QVERIFY2(traductions.manque.isEmpty(), qPrintable(traductions.manque));
      QMessageBox boite(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("?"),
                        QMessageBox::Ok | QMessageBox::Cancel);
      QCOMPARE(boite.button(QMessageBox::Cancel)->text(), QStringLiteral("Cancel"));
      QCOMPARE(vilmaro::Texte(vilmaro::TMessage::SuppressionAcquisition),
               std::string("Delete the current acquisition"));
    }
    QCOMPARE(vilmaro::Texte(vilmaro::TMessage::SuppressionAcquisition),
             std::string("Suppression de l'acquisition courante"));
  }

  void aboutBoxShowsOneTrueVersionAndNoMadeUpAddress() {
    // The version text is built from data and size, not from a null terminator.
    const QString version =
        QString::fromUtf8(vilmaro::versionProgramme().data(),
                          static_cast<qsizetype>(vilmaro::versionProgramme().size()));
    const TAboutBox sansPage(nullptr, QString());
    QCOMPARE(sansPage.windowTitle(), QStringLiteral("À propos"));
    QStringList textes;
    // Only the labels that show are considered.
    for (const QLabel* l : sansPage.findChildren<QLabel*>())
      if (!l->isHidden()) textes << l->text();
    QVERIFY2(textes.contains(QStringLiteral("Version ") + version), qPrintable(textes.join('|')));
    // No other version, and no address that is not the program's.
    const QRegularExpression autreVersion(QStringLiteral("\\d+\\.\\d+"));
    int versions = 0;
    for (const QString& t : textes) versions += t.contains(autreVersion) ? 1 : 0;
    QCOMPARE(versions, 1);
    QVERIFY(!textes.join('|').contains(QStringLiteral("example")));
    // Without a page, the update button is hidden. With one, the contact label and update button
    // both show.
    QVERIFY(sansPage.findChild<QPushButton*>(QStringLiteral("MiseAJourBtn"))->isHidden());

    const TAboutBox avecPage(nullptr, QStringLiteral("https://vilmaro.test/"));
    QVERIFY(!avecPage.findChild<QLabel*>(QStringLiteral("Contact"))->isHidden());
    QVERIFY(!avecPage.findChild<QPushButton*>(QStringLiteral("MiseAJourBtn"))->isHidden());
  }

  void systemFormatReachesTheCore() {
    // A French locale gives ',' and ':' to the core, so 1.5 prints as "1,5". Switching to US
    // English brings '.' back.
    appliqueFormatSysteme(QLocale(QLocale::French, QLocale::France));
    QCOMPARE(vilmaro::SeparateurDecimal(), ',');
    QCOMPARE(vilmaro::SeparateurHeure(), ':');
    QCOMPARE(vilmaro::FloatToStrWin(1.5), std::string("1,5"));
    appliqueFormatSysteme(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(vilmaro::SeparateurDecimal(), '.');
    // The time separator is read from the format: "H.mm" gives '.', while "HH 'h' mm", whose h is
    // quoted text, and "hh:mm AP" both give ':'.
    QCOMPARE(separateurHeureDe(QStringLiteral("H.mm")), '.');
    QCOMPARE(separateurHeureDe(QStringLiteral("HH 'h' mm")), ':');
    QCOMPARE(separateurHeureDe(QStringLiteral("hh:mm AP")), ':');
  }
};

QTEST_MAIN(TestDialogues)
#include "tst_dialogues.moc"
