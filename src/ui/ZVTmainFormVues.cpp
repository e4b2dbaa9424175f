// SPDX-License-Identifier: GPL-3.0-or-later
// The acquisition control's view of the main window.
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>

#include "acquisition/ApresReferences.h"
#include "qt/TexteAffiche.h"
#include "systeme/CadreFenetre.h"
#include "ui/DialogueEtalonnage.h"
#include "ui/FenetreClavier.h"
#include "ui/FenetreOptions.h"
#include "ui/GrilleClavier.h"
#include "ui/Oscillo.h"
#include "ui/PanneauGraphe.h"
#include "ui/Sablier.h"
#include "ui/ZVTmainFormVues.h"

using vilmaro::TControleAcq;

namespace {

// A caption as the window shows it: the plot font's symbols in a common font, "ˆ"
// as lambda and "ƒ" as delta.
QString legende(const std::string& texte) {
  QString t = texteAffiche(texte);
  t.replace(QChar(0x0192), QChar(0x03B4));
  return t;
}

} // namespace

// A control can have an action, a placeholder, a widget and a companion. The placeholder shows
// only while the action is hidden and the mode asked for the place. For example, with `visible`
// false and `placeDuMode` true, the action is hidden and the place is shown, so the toolbar keeps
// the gap.
void TZVTmainForm::VueAcq::setVisible(TControleAcq c, bool visible) {
  const Controle& k = f_.controle(c);
  if (k.action != nullptr) k.action->setVisible(visible);
  if (k.place != nullptr) k.place->setVisible(!visible && k.placeDuMode);
  if (k.widget != nullptr) k.widget->setVisible(visible);
  if (k.compagnon != nullptr) k.compagnon->setVisible(visible);
}

// The mode's wish is recorded even when the action or place is missing, so a later `setVisible`
// uses it. Visibility is recomputed here only when both exist.
void TZVTmainForm::VueAcq::setPlace(TControleAcq c, bool place) {
  Controle& k = f_.controle(c);
  k.placeDuMode = place;
  if (k.place != nullptr && k.action != nullptr)
    k.place->setVisible(!k.action->isVisible() && place);
}

// Only the action and the widget are touched; the place and the companion keep their state.
void TZVTmainForm::VueAcq::setEnabled(TControleAcq c, bool enabled) {
  const Controle& k = f_.controle(c);
  if (k.action != nullptr) k.action->setEnabled(enabled);
  if (k.widget != nullptr) k.widget->setEnabled(enabled);
}

// An action takes precedence: when the control has one, its widget's text is not changed. A line
// edit receives the raw text without `legende`, while labels, group boxes and buttons receive the
// caption form. Any other widget type, or no widget, is ignored.
void TZVTmainForm::VueAcq::setTexte(TControleAcq c, const std::string& texte) {
  const Controle& k = f_.controle(c);
  if (k.action != nullptr) {
    k.action->setText(legende(texte));
    // The empty place keeps the button's new size.
    if (k.place != nullptr)
      if (QWidget* place = f_.ToolBar1->widgetForAction(k.place)) place->updateGeometry();
    return;
  }
  QWidget* w = k.widget;
  if (auto* edit = qobject_cast<QLineEdit*>(w))
    edit->setText(QString::fromStdString(texte));
  else if (auto* label = qobject_cast<QLabel*>(w))
    label->setText(legende(texte));
  else if (auto* groupe = qobject_cast<QGroupBox*>(w))
    groupe->setTitle(legende(texte));
  else if (auto* bouton = qobject_cast<QAbstractButton*>(w))
    bouton->setText(legende(texte));
}

// The hint is split into a short part for tooltips and a long part for status tips. An action with
// an empty short part falls back to its own text as tooltip, whereas the widget gets the empty
// tooltip.
void TZVTmainForm::VueAcq::setHint(TControleAcq c, const std::string& hint) {
  const QString court = legende(vilmaro::ConseilCourt(hint));
  const QString long_ = legende(vilmaro::ConseilLong(hint));
  const Controle& k = f_.controle(c);
  if (k.action != nullptr) {
    k.action->setToolTip(court.isEmpty() ? k.action->text() : court);
    k.action->setStatusTip(long_);
  }
  if (k.widget != nullptr) {
    k.widget->setToolTip(court);
    k.widget->setStatusTip(long_);
  }
}

// Only button widgets take the check state; any other control is ignored.
void TZVTmainForm::VueAcq::setCoche(TControleAcq c, bool coche) {
  if (auto* b = qobject_cast<QAbstractButton*>(f_.controle(c).widget)) b->setChecked(coche);
}

// Only `LambdaUD` has a position; every other control ignores this call.
void TZVTmainForm::VueAcq::setPosition(TControleAcq c, int position) {
  if (c == TControleAcq::LambdaUD) f_.setPositionLambda(position);
}

// Index 0 selects `panneau0_`, and any other value selects `panneau1_`. Panel 0 shows only the
// long part of the hint.
void TZVTmainForm::VueAcq::setPanneau(int panneau, const std::string& texte) {
  QLabel* p = panneau == 0 ? f_.panneau0_ : f_.panneau1_;
  // Resource prompts keep their leading bar: it is the hint's separator.
  p->setText(legende(panneau == 0 ? vilmaro::ConseilLong(texte) : texte));
}

void TZVTmainForm::VueAcq::setJaugeMax(int maximum) {
  // The maximum is kept at least 1, so 0 or a negative value becomes 1. Qt shows a busy indicator
  // instead of a bar when minimum and maximum are both 0.
  f_.ProgressBar->setMaximum(std::max(1, maximum));
}

void TZVTmainForm::VueAcq::setJaugePosition(int position) {
  // Qt leaves the bar unchanged for a value outside its range, so positions are clamped instead.
  // For example, 150 with a maximum of 100 shows 100, and -5 shows 0.
  f_.ProgressBar->setValue(std::clamp(position, 0, f_.ProgressBar->maximum()));
}

void TZVTmainForm::VueAcq::setSablier(bool sablier) {
  curseurSablier(sablier);
}

void TZVTmainForm::VueAcq::Redessine() {
  f_.Panel1->Oscillo()->Refresh();
}

void TZVTmainForm::VueAcq::EffaceReticule() {
  f_.Panel1->Oscillo()->EffaceReticule();
}

void TZVTmainForm::VueAcq::AfficheReticule() {
  f_.Panel1->Oscillo()->AfficheReticule();
}

void TZVTmainForm::VueAcq::TraceUnPoint(vilmaro::indiceVoie voie) {
  // Drawing is skipped while the graph has no canvas.
  if (f_.graphe().Canvas != nullptr) f_.graphe().TraceUnPoint(voie);
}

void TZVTmainForm::VueAcq::TracePointBeer(double concentration, double absorbance) {
  if (f_.graphe().Canvas != nullptr) f_.graphe().TracePointBeer(concentration, absorbance);
}

void TZVTmainForm::VueAcq::setColonnesClavier(int colonnes) {
  f_.ClavierGrid->setColonnes(colonnes);
}

void TZVTmainForm::VueAcq::setCelluleClavier(int colonne, int ligne, const std::string& texte) {
  f_.ClavierGrid->setCellule(colonne, ligne, texte);
}

void TZVTmainForm::VueAcq::editeCelluleClavier(int colonne, int ligne) {
  // Only where the grid shows: an editor on a hidden grid would take the keys.
  if (!f_.ClavierGB->isHidden()) f_.ClavierGrid->edite(colonne, ligne);
}

void TZVTmainForm::VueAcq::setLignesBeer(int lignes) {
  // A negative count empties the table rather than being passed to Qt.
  f_.beerCalcGrid->setRowCount(std::max(0, lignes));
}

// An out-of-range column or a negative row is ignored, and a row past the end grows the table: row
// 5 in a 3-row table gives 6 rows. New items are only enabled, so the user cannot select or edit
// them.
void TZVTmainForm::VueAcq::setCelluleBeer(int colonne, int ligne, const std::string& texte) {
  QTableWidget* g = f_.beerCalcGrid;
  if (colonne < 0 || colonne >= g->columnCount() || ligne < 0) return;
  if (ligne >= g->rowCount()) g->setRowCount(ligne + 1);
  QTableWidgetItem* i = g->item(ligne, colonne);
  if (i == nullptr) {
    i = new QTableWidgetItem;
    i->setFlags(Qt::ItemIsEnabled);
    g->setItem(ligne, colonne, i);
  }
  i->setText(legende(texte));
}

// Scrolls only when the row is in range and its first column holds an item; nothing is selected.
void TZVTmainForm::VueAcq::setLigneCouranteBeer(int ligne) {
  QTableWidget* g = f_.beerCalcGrid;
  if (ligne < 0 || ligne >= g->rowCount()) return;
  if (QTableWidgetItem* i = g->item(ligne, 0)) g->scrollToItem(i);
}

void TZVTmainForm::VueAcq::OuvreEtalonnage() {
  f_.executeEtalonnage();
}

// `texte` is both the prefilled value and the result. It is left unchanged when the user cancels,
// and true is returned only on OK.
bool TZVTmainForm::VueAcq::DemandeTexte(const std::string& titre, const std::string& invite,
                                        std::string& texte) {
  bool ok = false;
  const QString t =
      QInputDialog::getText(&f_, QString::fromStdString(titre), QString::fromStdString(invite),
                            QLineEdit::Normal, QString::fromStdString(texte), &ok);
  if (ok) texte = t.toStdString();
  return ok;
}

// The result reports only whether the dialog was accepted.
bool TZVTmainForm::VueAcq::ExecuteOptions(vilmaro::TmodeAcqDlg&) {
  return f_.optionsDlg()->exec() == QDialog::Accepted;
}

bool TZVTmainForm::VueAcq::ExecuteClavier(vilmaro::TClavierDlg&) {
  return f_.clavierDlg()->exec() == QDialog::Accepted;
}
