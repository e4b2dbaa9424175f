// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/GrilleClavier.h"

#include <algorithm>

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>

#include "qt/TexteAffiche.h"

// The editor of the grid: a line edit whose keys the grid sees first.
class TDelegueClavier : public QStyledItemDelegate {
public:
  explicit TDelegueClavier(TGrilleClavier* grille) : QStyledItemDelegate(grille), grille_(grille) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                        const QModelIndex& index) const override {
    auto* e = new QLineEdit(parent);
    e->setFrame(false);
    grille_->editeurCree(e, index);
    return e;
  }
  void setEditorData(QWidget*, const QModelIndex&) const override {
    // The first text is set once, when the editor opens.
  }
  bool eventFilter(QObject* objet, QEvent* evenement) override {
    // Tab leaves the grid (the grid's own filter says where): it never moves the
    // editor to another cell. Enter is the grid's too: the delegate would queue a
    // commit and close of this editor, which Enter itself replaces by the next row's,
    // and the view would then be asked to close an editor it no longer has.
    if (evenement->type() == QEvent::KeyPress) {
      const int touche = static_cast<QKeyEvent*>(evenement)->key();
      if (touche == Qt::Key_Tab || touche == Qt::Key_Backtab || touche == Qt::Key_Return ||
          touche == Qt::Key_Enter)
        return false;
    }
    return QStyledItemDelegate::eventFilter(objet, evenement);
  }

private:
  TGrilleClavier* grille_;
};

TGrilleClavier::TGrilleClavier(QWidget* parent) : QTableWidget(kLignes, 2, parent) {
  setObjectName(QStringLiteral("ClavierGrid"));
  setAccessibleName(tr("Valeurs tapées au clavier"));
  horizontalHeader()->hide();
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Five significant digits in a narrow column: a smaller face, never elided.
  setTextElideMode(Qt::ElideNone);
  QFont f = font();
  f.setPointSizeF(f.pointSizeF() * 0.9);
  setFont(f);
  verticalHeader()->setDefaultSectionSize(QFontMetrics(f).height() + 4);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab goes on to the next control of the window, not to the next cell.
  setTabKeyNavigation(false);
  setItemDelegate(new TDelegueClavier(this));
  viewport()->installEventFilter(this);
  installEventFilter(this);
  setColonnes(2);
  connect(qApp, &QApplication::focusChanged, this, &TGrilleClavier::focusChange);
}

QTableWidgetItem* TGrilleClavier::item(int colonne, int ligne) {
  QTableWidgetItem* i = QTableWidget::item(ligne, colonne);
  if (i == nullptr) {
    i = new QTableWidgetItem;
    setItem(ligne, colonne, i);
  }
  return i;
}

void TGrilleClavier::setColonnes(int colonnes) {
  setColumnCount(colonnes);
  for (int c = 0; c < colonnes; ++c)
    for (int r = 0; r < kLignesFixes; ++r) {
      QTableWidgetItem* i = item(c, r);
      i->setFlags(Qt::ItemIsEnabled);
      i->setBackground(palette().button());
      i->setTextAlignment(Qt::AlignCenter);
    }
}

std::string TGrilleClavier::cellule(int colonne, int ligne) const {
  if (editeur_ && indexEditeur_.isValid() && indexEditeur_.row() == ligne &&
      indexEditeur_.column() == colonne)
    return editeur_->text().toStdString();
  const QTableWidgetItem* i = QTableWidget::item(ligne, colonne);
  return i == nullptr ? std::string() : i->data(Qt::UserRole).toString().toStdString();
}

void TGrilleClavier::setCellule(int colonne, int ligne, const std::string& texte) {
  if (colonne < 0 || colonne >= columnCount() || ligne < 0 || ligne >= rowCount()) return;
  const QString t = QString::fromStdString(texte);
  QTableWidgetItem* i = item(colonne, ligne);
  i->setData(Qt::UserRole, t);
  i->setText(texteAffiche(texte));
  if (editeur_ && indexEditeur_.row() == ligne && indexEditeur_.column() == colonne)
    editeur_->setText(t);
}

void TGrilleClavier::edite(int colonne, int ligne) {
  if (colonne < 0 || colonne >= columnCount() || ligne < 0 || ligne >= rowCount()) return;
  if (editeur_) {
    // The old editor's text stays in its cell.
    const QModelIndex ancien = indexEditeur_;
    const QString texte = editeur_->text();
    closePersistentEditor(QTableWidget::item(ancien.row(), ancien.column()));
    // The closed editor lives until the event loop deletes it: nothing may type in it.
    editeur_ = nullptr;
    indexEditeur_ = QPersistentModelIndex();
    if (ancien.isValid()) {
      QTableWidgetItem* i = item(ancien.column(), ancien.row());
      i->setData(Qt::UserRole, texte);
      i->setText(texte);
    }
  }
  setCurrentCell(ligne, colonne);
  QTableWidgetItem* i = item(colonne, ligne);
  openPersistentEditor(i);
  // On the way out the focus goes where the user sent it: the editor only waits there.
  if (dansSortie_) return;
  if (editeur_) {
    editeur_->setFocus();
    editeur_->selectAll();
  } else {
    setFocus();
  }
}

void TGrilleClavier::editeurCree(QLineEdit* editeur, const QModelIndex& index) {
  editeur_ = editeur;
  indexEditeur_ = index;
  editeur->installEventFilter(this);
  const std::string texte =
      texteEdition ? texteEdition(index.column(), index.row()) : std::string();
  editeur->setText(QString::fromStdString(texte));
}

bool TGrilleClavier::toucheEditeur(QKeyEvent* touche) {
  const int ligne = indexEditeur_.row();
  const int colonne = indexEditeur_.column();
  if (touche->key() == Qt::Key_Tab || touche->key() == Qt::Key_Backtab) {
    // Shift+Tab may come as Tab with Shift held.
    quitte(touche->key() == Qt::Key_Tab && !(touche->modifiers() & Qt::ShiftModifier));
    return true;
  }
  if (touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter) {
    if (entree) entree();
    return true;
  }
  const QString texte = touche->text();
  if (texte.isEmpty() || !filtreTouche) return false; // arrows, deletion keys
  const char32_t c = texte.at(0).unicode();
  const char32_t garde = filtreTouche(c, colonne, ligne);
  if (garde == 0) return true;
  if (garde == c) return false;
  if (editeur_) editeur_->insert(QString(QChar(static_cast<char16_t>(garde))));
  return true;
}

bool TGrilleClavier::eventFilter(QObject* objet, QEvent* evenement) {
  if (objet == editeur_ && evenement->type() == QEvent::KeyPress)
    return toucheEditeur(static_cast<QKeyEvent*>(evenement));
  if (objet == viewport() && (evenement->type() == QEvent::MouseButtonPress ||
                              evenement->type() == QEvent::MouseButtonDblClick)) {
    const auto* souris = static_cast<QMouseEvent*>(evenement);
    const QModelIndex index = indexAt(souris->position().toPoint());
    if (index.isValid()) {
      const bool permis = selection ? selection(index.column(), index.row()) : true;
      if (permis) edite(index.column(), index.row());
    }
    return true;
  }
  return QTableWidget::eventFilter(objet, evenement);
}

void TGrilleClavier::focusChange(QWidget* avant, QWidget* apres) {
  if (dansSortie_ || avant == nullptr || apres == nullptr || !sortie) return;
  const bool etaitDedans = avant == this || isAncestorOf(avant);
  const bool estDedans = apres == this || isAncestorOf(apres);
  // Only a move to another control of the same window leaves the grid: a message
  // box or a dialog taking the focus does not.
  if (etaitDedans && !estDedans && apres->window() == window()) {
    dansSortie_ = true;
    sortie();
    dansSortie_ = false;
  }
}

void TGrilleClavier::focusInEvent(QFocusEvent* evenement) {
  // Tab into the grid lands in its editor, where the typing goes.
  if (editeur_ && (evenement->reason() == Qt::TabFocusReason ||
                   evenement->reason() == Qt::BacktabFocusReason)) {
    editeur_->setFocus(evenement->reason());
    return;
  }
  QTableWidget::focusInEvent(evenement);
}

void TGrilleClavier::quitte(bool suivant) {
  // The window's next control that Tab stops at, outside the grid and its editor
  // (the editor, created last, would otherwise be the grid's neighbour).
  QWidget* w = this;
  for (int pas = 0; pas < 1000; ++pas) {
    w = suivant ? w->nextInFocusChain() : w->previousInFocusChain();
    if (w == this) return;
    if (isAncestorOf(w) || w->window() != window() || !w->isVisible() || !w->isEnabled() ||
        (w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
      continue;
    // Of a group of radio buttons, only the checked one.
    if (const auto* r = qobject_cast<QRadioButton*>(w); r != nullptr && !r->isChecked()) {
      const auto freres =
          r->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
      if (std::any_of(freres.begin(), freres.end(),
                      [](const QRadioButton* b) { return b->isChecked(); }))
        continue;
    }
    w->setFocus(suivant ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return;
  }
}
