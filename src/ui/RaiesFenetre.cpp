// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/RaiesFenetre.h"

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "acquisition/RaiesLues.h"
#include "qt/TexteAffiche.h"
#include "session/Session.h"
#include "ui/Oscillo.h"

namespace {
// The live reading comes every 2 s: the table follows it within a second.
constexpr int kPeriodeTableMs = 1000;
} // namespace

// The object is a child of the window and lives as long as it does; the action belongs to the
// menu.
TRaiesFenetre::TRaiesFenetre(QWidget* fenetre, vilmaro::TSession& session, TOscillo* oscillo,
                             QMenu* menu, QLabel* statut)
    : QObject(fenetre), fenetre_(fenetre), session_(session), oscillo_(oscillo), statut_(statut) {
  action_ = new QAction(tr("Raies…"), menu);
  action_->setObjectName(QStringLiteral("RaiesItem"));
  // After the table of maxima, with the other analyses of a spectrum.
  const QList<QAction*> actions = menu->actions();
  // apres ends one past the last action named TableauPicsItem, or stays 0 when none exists, which
  // puts the item first. QList::value gives null past the end, and inserting before null appends
  // the item.
  qsizetype apres = 0;
  for (qsizetype i = 0; i < actions.size(); ++i)
    if (actions[i]->objectName() == QLatin1String("TableauPicsItem")) apres = i + 1;
  menu->insertAction(actions.value(apres), action_);
  connect(action_, &QAction::triggered, this, &TRaiesFenetre::ouvre);
  minuterie_ = new QTimer(this);
  // While the dialog is open, each tick refills the table from the current reading.
  connect(minuterie_, &QTimer::timeout, this, &TRaiesFenetre::remplit);
}

void TRaiesFenetre::affiche(bool raies) {
  // The session's display flag decides whether the lines are labelled; Refresh forces a full
  // redraw, so the labels come or go at once.
  session_.affichageAnalyse().setRaies(raies);
  oscillo_->Refresh();
}

void TRaiesFenetre::ouvre() {
  // Built on first open and then kept; because dialogue_ is a QPointer, it reads null again if the
  // dialog is ever deleted, and the next open builds a new one.
  if (dialogue_ == nullptr) {
    dialogue_ = new QDialog(fenetre_);
    dialogue_->setObjectName(QStringLiteral("TableauRaies"));
    dialogue_->setWindowTitle(tr("Raies d'émission"));
    auto* l = new QVBoxLayout(dialogue_);
    element_ = new QLabel(dialogue_);
    element_->setObjectName(QStringLiteral("ElementRaies"));
    // Four columns, matching the four cells per row that remplit writes.
    grille_ = new QTableWidget(0, 4, dialogue_);
    grille_->setObjectName(QStringLiteral("GrilleRaies"));
    grille_->setAccessibleName(tr("Raies d'émission"));
    grille_->verticalHeader()->hide();
    grille_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grille_->horizontalHeader()->setStretchLastSection(true);
    grille_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Close, dialogue_);
    QPushButton* copier = boutons->addButton(tr("Copier"), QDialogButtonBox::ActionRole);
    copier->setObjectName(QStringLiteral("CopierRaies"));
    connect(copier, &QPushButton::clicked, this, [this] {
      // The copy is computed from the reading at the moment of the click, not from the grid, so it
      // can be newer than what the table shows.
      const auto t = vilmaro::TableauRaies(vilmaro::RaiesSpectre(session_.donnees().spectro()));
      QGuiApplication::clipboard()->setText(texteAffiche(t.texte));
      statut_->setText(tr("Tableau des raies copié"));
    });
    connect(boutons, &QDialogButtonBox::rejected, dialogue_, &QDialog::reject);
    // The labels stay on the plot while the table is open.
    connect(dialogue_, &QDialog::finished, this, [this] {
      minuterie_->stop();
      affiche(false);
    });
    l->addWidget(element_);
    l->addWidget(grille_);
    l->addWidget(boutons);
    dialogue_->resize(420, 360);
  }
  // Labels on, the table filled at once, then refreshed every kPeriodeTableMs. Opening it again
  // while it is already open restarts the timer and brings the dialog forward.
  affiche(true);
  remplit();
  minuterie_->start(kPeriodeTableMs);
  dialogue_->show();
  dialogue_->raise();
  dialogue_->activateWindow();
}

void TRaiesFenetre::remplit() {
  // A tick that arrives when no dialog exists does nothing.
  if (dialogue_ == nullptr) return;
  const vilmaro::TtableauRaies t =
      vilmaro::TableauRaies(vilmaro::RaiesSpectre(session_.donnees().spectro()));
  element_->setText(texteAffiche(t.element));
  QStringList entetes;
  for (const std::string& e : t.entetes) entetes << texteAffiche(e);
  grille_->setHorizontalHeaderLabels(entetes);
  // setRowCount drops extra rows or adds empty ones; setItem deletes any item it replaces, so
  // refilling every second does not pile items up.
  grille_->setRowCount(static_cast<int>(t.lignes.size()));
  for (int r = 0; r < grille_->rowCount(); ++r)
    for (int c = 0; c < 4; ++c)
      grille_->setItem(r, c,
                       new QTableWidgetItem(texteAffiche(
                           t.lignes[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])));
}
