// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FenetreConstantes.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "export/ConstantePage.h"
#include "systeme/CadreFenetre.h"
#include "ui/Aide.h"
#include "ui/BoutonsDialogue.h"
#include "ui/CentreEcran.h"

using vilmaro::TConstantePage;

namespace {

// The page's grid: Tab goes from cell to cell of its row, then on to the next
// control of the dialog (Shift+Tab back from the first cell), editor open or not.
class TGrillePage : public QTableWidget {
public:
  using QTableWidget::QTableWidget;

protected:
  // When the current cell already sits at the row's edge in the direction of travel, the plain
  // widget focus chain is used and Tab leaves the grid. Otherwise the table moves to the
  // neighbouring cell.
  bool focusNextPrevChild(bool suivant) override {
    if (auBord(suivant)) return QWidget::focusNextPrevChild(suivant);
    return QTableWidget::focusNextPrevChild(suivant);
  }
  // Tab pressed in an open editor arrives here as a hint, not through focusNextPrevChild, so the
  // same edge rule is checked before the table would open the next cell's editor.
  void closeEditor(QWidget* editeur, QAbstractItemDelegate::EndEditHint indice) override {
    const bool suivant = indice == QAbstractItemDelegate::EditNextItem;
    if ((suivant || indice == QAbstractItemDelegate::EditPreviousItem) && auBord(suivant)) {
      // NoHint closes the editor without moving to another cell. The focus then goes to the
      // dialog's next or previous control.
      QTableWidget::closeEditor(editeur, QAbstractItemDelegate::NoHint);
      QWidget::focusNextPrevChild(suivant);
      return;
    }
    QTableWidget::closeEditor(editeur, indice);
  }

private:
  // Example with three columns: going forward, the edge is column 2; going back, it is column 0. A
  // current column of -1 (no current cell) also counts as the left edge.
  bool auBord(bool suivant) const {
    return suivant ? currentColumn() >= columnCount() - 1 : currentColumn() <= 0;
  }
};

} // namespace

TFenetreConstantes::TFenetreConstantes(TConstantePage& page, vilmaro::IDialogues& dialogues,
                                       const TAide& aide, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), page_(page),
      dialogues_(dialogues), aide_(aide) {
  setObjectName(QStringLiteral("ConstanteDlg"));
  setWindowTitle(tr("\tRenseignements sur la page courante"));
  setModal(true);

  auto* parametre = new QGroupBox(tr("Paramètre"), this);
  ConstGrid = new TGrillePage(1, TConstantePage::NbreColonnes, parametre);
  ConstGrid->setObjectName(QStringLiteral("ConstGrid"));
  ConstGrid->setAccessibleName(tr("Constante de la page"));
  ConstGrid->verticalHeader()->hide();
  ConstGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  ConstGrid->setTabKeyNavigation(true);
  // The headers come from the page's row 0. The single editable grid row shows and writes the
  // page's row 1.
  QStringList entetes;
  for (int c = 0; c < TConstantePage::NbreColonnes; ++c)
    entetes << QString::fromStdString(page_.Cellule(c, 0));
  ConstGrid->setHorizontalHeaderLabels(entetes);
  // Every cell gets an item here, because showEvent and versPage call item(0, c) and use the
  // result directly.
  for (int c = 0; c < TConstantePage::NbreColonnes; ++c)
    ConstGrid->setItem(0, c, new QTableWidgetItem);
  // The height is the header's plus the one row's plus 4 pixels, so the grid shows exactly its
  // single row.
  ConstGrid->setFixedHeight(ConstGrid->horizontalHeader()->sizeHint().height() +
                            ConstGrid->rowHeight(0) + 4);
  auto* lp = new QVBoxLayout(parametre);
  lp->addWidget(ConstGrid);

  auto* commentaire = new QGroupBox(tr("&Commentaire"), this);
  CommentaireEdit = new QLineEdit(commentaire);
  CommentaireEdit->setObjectName(QStringLiteral("CommentaireEdit"));
  auto* lc = new QVBoxLayout(commentaire);
  lc->addWidget(CommentaireEdit);

  auto* curvalis = new QGroupBox(tr("Données vers &Curvalis"), this);
  CurvalisRG = new QButtonGroup(curvalis);
  auto* lr = new QHBoxLayout(curvalis);
  const QStringList items{tr("Nouveau &fichier"), tr("Nouvelle &page")};
  for (int i = 0; i < items.size(); ++i) {
    auto* r = new QRadioButton(items[i], curvalis);
    // Button ids 0 and 1 match what showEvent and versPage expect: 0 is a new file, 1 is a new
    // page.
    r->setObjectName(QStringLiteral("CurvalisRG%1").arg(i));
    CurvalisRG->addButton(r, i);
    lr->addWidget(r);
  }

  // The page has no help context of its own: the program's.
  QDialogButtonBox* boutons = boutonsOkAbandon(this, &aide_, vilmaro::TContexteAide::Fenetre);

  auto* tout = new QVBoxLayout(this);
  tout->addWidget(parametre);
  tout->addWidget(commentaire);
  tout->addWidget(curvalis);
  tout->addWidget(boutons);
  // A fixed border, wide enough for a name, a unit and a value side by side.
  ConstGrid->setMinimumWidth(ConstGrid->fontMetrics().averageCharWidth() * 54);
  tout->setSizeConstraint(QLayout::SetFixedSize);
}

void TFenetreConstantes::showEvent(QShowEvent* event) {
  centreSurEcran(this);
  QDialog::showEvent(event);
  // FormActivate runs before the cells are read, so the grid shows the values it has just
  // prepared.
  page_.FormActivate();
  for (int c = 0; c < TConstantePage::NbreColonnes; ++c)
    ConstGrid->item(0, c)->setText(QString::fromStdString(page_.Cellule(c, 1)));
  CommentaireEdit->setText(QString::fromStdString(page_.commentaireEdit));
  // Any choice other than cfNouvellePage checks button 0.
  CurvalisRG->button(page_.choix == vilmaro::TChoixCurvalis::cfNouvellePage ? 1 : 0)
      ->setChecked(true);
}

// Copies the grid cells and the radio choice into the page. Both accept and reject call it, so the
// page receives the typed values even on Cancel.
void TFenetreConstantes::versPage() {
  // An editor still open in the grid gives its text back as it loses the focus.
  if (QWidget* f = focusWidget(); f != nullptr && ConstGrid->isAncestorOf(f)) f->clearFocus();
  for (int c = 0; c < TConstantePage::NbreColonnes; ++c)
    page_.setCellule(c, 1, ConstGrid->item(0, c)->text().toStdString());
  // With no button checked, checkedId is -1 and the page gets cfNouveauFichier.
  page_.choix = CurvalisRG->checkedId() == 1 ? vilmaro::TChoixCurvalis::cfNouvellePage
                                             : vilmaro::TChoixCurvalis::cfNouveauFichier;
}

void TFenetreConstantes::accept() {
  versPage();
  page_.commentaireEdit = CommentaireEdit->text().toStdString();
  // If OKBtnClick refuses, the dialog stays open with the value cell current and focused, ready to
  // be corrected.
  if (!page_.OKBtnClick(dialogues_)) {
    ConstGrid->setCurrentCell(0, TConstantePage::ColonneValeur);
    ConstGrid->setFocus();
    return;
  }
  QDialog::accept();
}

void TFenetreConstantes::reject() {
  // Cancel still copies the grid and the radio choice into the page before CancelBtnClick. Only
  // accept copies the comment.
  versPage();
  page_.CancelBtnClick();
  QDialog::reject();
}
