// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AnalyseFenetre.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "acquisition/AffichageAnalyse.h"
#include "analyse/Sante.h"
#include "qt/TexteAffiche.h"
#include "session/Session.h"
#include "ui/Oscillo.h"

namespace {
// The ages are told in minutes: a refresh every few seconds is live enough, and costs
// nothing (the health is a few hundred comparisons).
constexpr int kPeriodeSanteMs = 5000;
} // namespace

// The object is a child of the window and dies with it; Elements is copied, while the session is
// held by reference.
TAnalyseFenetre::TAnalyseFenetre(const Elements& e) : QObject(e.fenetre), e_(e) {
  // On top of the menu, before what the window put there.
  QAction* avant = e_.menu->actions().value(0);
  QMenu* ordres = new QMenu(tr("Ordre de la cinétique"), e_.menu);
  e_.menu->insertMenu(avant, ordres);
  ordres->setObjectName(QStringLiteral("OrdreMenu"));
  // A QActionGroup is exclusive by default: checking one order unchecks the others.
  ordres_ = new QActionGroup(this);
  const QString noms[] = {tr("Ordre : auto (meilleur R²)"), tr("Ordre : 0"), tr("Ordre : 1"),
                          tr("Ordre : 2")};
  // Index 0 is automatic, with no order imposed; i from 1 to 3 picks OrdresCinetique[i - 1]. For
  // example, i = 2, labelled "Ordre : 1", selects OrdresCinetique[1].
  for (int i = 0; i < 4; ++i) {
    QAction* a = ordres->addAction(noms[i]);
    a->setObjectName(QStringLiteral("OrdreItem%1").arg(i));
    a->setCheckable(true);
    a->setChecked(i == 0);
    ordres_->addAction(a);
    connect(a, &QAction::triggered, this, [this, i] {
      e_.session.affichageAnalyse().setOrdre(
          i == 0 ? std::nullopt
                 : std::optional<vilmaro::TordreCinetique>(vilmaro::OrdresCinetique[i - 1]));
      // The plot is redrawn at once with the chosen order.
      e_.oscillo->Refresh();
    });
  }
  lambdaPic_ = new QAction(tr("λmax comme longueur d'onde de travail"), e_.menu);
  e_.menu->insertAction(avant, lambdaPic_);
  lambdaPic_->setObjectName(QStringLiteral("LambdaPicItem"));
  lambdaPic_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
  // Also added to the window so that Ctrl+M works while the menu is closed.
  e_.fenetre->addAction(lambdaPic_);
  connect(lambdaPic_, &QAction::triggered, this, &TAnalyseFenetre::prendLambdaPic);
  // Clicking the maximum's mark on the plot takes the same path as the menu item.
  connect(e_.oscillo, &TOscillo::picClique, this, &TAnalyseFenetre::prendLambdaPic);
  tableauPics_ = new QAction(tr("Tableau des maxima…"), e_.menu);
  e_.menu->insertAction(avant, tableauPics_);
  tableauPics_->setObjectName(QStringLiteral("TableauPicsItem"));
  connect(tableauPics_, &QAction::triggered, this, &TAnalyseFenetre::ouvreTableau);
  e_.menu->insertSeparator(avant);

  avis_ = new QLabel(e_.barre);
  avis_->setObjectName(QStringLiteral("StatusAvis"));
  avis_->setAccessibleName(tr("Analyse"));
  avis_->setStyleSheet(QStringLiteral("color: #b05000;"));
  sante_ = new QLabel(e_.barre);
  sante_->setObjectName(QStringLiteral("StatusSante"));
  sante_->setAccessibleName(tr("État de la mesure"));
  sante_->setStyleSheet(QStringLiteral("color: #b00000;"));
  // Beside the command panels, where a long notice has the room of the whole bar.
  e_.barre->addWidget(avis_);
  e_.barre->addPermanentWidget(sante_);
  avis_->hide();
  sante_->hide();
  e_.equations->setObjectName(QStringLiteral("EquationsBeer"));
  e_.equations->setWordWrap(true);

  // The core calls this whenever the analysis texts change. An empty notice hides its label. The
  // table is refilled only while shown, since a hidden table is refilled at its next opening. The
  // health is refreshed along with it.
  e_.session.affichageAnalyse().changement = [this](const std::string& avis,
                                                    const std::string& equations) {
    avis_->setText(texteAffiche(avis));
    // Its whole text, the command panels giving way (they stretch).
    avis_->setMinimumWidth(avis_->sizeHint().width());
    avis_->setVisible(!avis.empty());
    e_.equations->setText(texteAffiche(equations));
    if (tableau_ != nullptr && tableau_->isVisible()) remplitTableau();
    rafraichitSante();
  };
  // The ages the health reports advance without any change from the core, hence a periodic refresh
  // alongside the changement callback.
  minuterie_ = new QTimer(this);
  connect(minuterie_, &QTimer::timeout, this, &TAnalyseFenetre::rafraichitSante);
  minuterie_->start(kPeriodeSanteMs);
}

QAction* TAnalyseFenetre::ordre(int indice) const {
  const auto actions = ordres_->actions();
  // An index outside the group's actions gives null instead of an out-of-range access.
  return indice >= 0 && indice < actions.size() ? actions[indice] : nullptr;
}

void TAnalyseFenetre::rafraichitSante() {
  // An empty health text hides the strip entirely.
  const std::string t = vilmaro::TexteSante(e_.session.acquisition().SanteMesure());
  sante_->setText(texteAffiche(t));
  sante_->setVisible(!t.empty());
}

void TAnalyseFenetre::prendLambdaPic() {
  // Nothing happens when the session finds no maximum. Otherwise the window is told the new
  // working wavelength.
  if (const auto v = e_.session.PrendLambdaPic()) e_.lambdaChoisie(*v);
}

void TAnalyseFenetre::ouvreTableau() {
  // The dialog is built once, owned by the window. tableau_ is a QPointer, so a dialog deleted
  // with its owner is rebuilt at the next call.
  if (tableau_ == nullptr) {
    tableau_ = new QDialog(e_.fenetre);
    tableau_->setObjectName(QStringLiteral("TableauPics"));
    tableau_->setWindowTitle(tr("Maxima des spectres"));
    auto* l = new QVBoxLayout(tableau_);
    erreurTableau_ = new QLabel(tableau_);
    erreurTableau_->setWordWrap(true);
    grille_ = new QTableWidget(0, 3, tableau_);
    grille_->setObjectName(QStringLiteral("GrillePics"));
    grille_->setAccessibleName(tr("Maxima des spectres"));
    grille_->verticalHeader()->hide();
    grille_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grille_->horizontalHeader()->setStretchLastSection(true);
    grille_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Close, tableau_);
    QPushButton* copier = boutons->addButton(tr("Copier"), QDialogButtonBox::ActionRole);
    copier->setObjectName(QStringLiteral("CopierPics"));
    // Copying recomputes the table from the session rather than reading the grid. On error the
    // status panel says why and the clipboard is left untouched.
    connect(copier, &QPushButton::clicked, this, [this] {
      const vilmaro::TtableauPics t =
          vilmaro::TableauPics(e_.session.acquisition(), e_.session.graphe());
      if (!t.erreur.empty()) {
        e_.statut->setText(texteAffiche(t.erreur));
        return;
      }
      QGuiApplication::clipboard()->setText(texteAffiche(t.texte));
      e_.statut->setText(tr("Tableau des maxima copié"));
    });
    // Close carries the reject role, which hides this non-modal dialog without deleting it.
    connect(boutons, &QDialogButtonBox::rejected, tableau_, &QDialog::reject);
    l->addWidget(erreurTableau_);
    l->addWidget(grille_);
    l->addWidget(boutons);
    tableau_->resize(420, 360);
  }
  // Refilled at every opening. raise and activateWindow bring forward a table that was already
  // open behind other windows.
  remplitTableau();
  tableau_->show();
  tableau_->raise();
  tableau_->activateWindow();
}

void TAnalyseFenetre::remplitTableau() {
  const vilmaro::TtableauPics t =
      vilmaro::TableauPics(e_.session.acquisition(), e_.session.graphe());
  // The error line shows only when the core reports one; the grid is still filled with whatever
  // rows come back.
  erreurTableau_->setText(texteAffiche(t.erreur));
  erreurTableau_->setVisible(!t.erreur.empty());
  grille_->setHorizontalHeaderLabels(
      {texteAffiche(t.entetes[0]), texteAffiche(t.entetes[1]), texteAffiche(t.entetes[2])});
  // The row count follows the core's lines. Each cell gets a new item, which the table owns,
  // replacing the old one.
  grille_->setRowCount(static_cast<int>(t.lignes.size()));
  for (int r = 0; r < grille_->rowCount(); ++r)
    for (int c = 0; c < 3; ++c)
      grille_->setItem(r, c,
                       new QTableWidgetItem(texteAffiche(
                           t.lignes[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])));
}
