// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's widgets: the toolbar and its menus, the right-hand panel, the centre.
#include "ui/ZVTmainForm.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "qt/TexteAffiche.h"
#include "systeme/CadreFenetre.h"
#include "ui/AfficheurMesure.h"
#include "ui/BoutonsFleches.h"
#include "ui/CouleursPB.h"
#include "ui/EtiquetteRepliee.h"
#include "ui/GrilleClavier.h"
#include "ui/IconesBarre.h"
#include "ui/Oscillo.h"
#include "ui/PanneauAbsent.h"
#include "ui/PanneauGraphe.h"

using vilmaro::TControleAcq;

namespace {

// Fixed width in pixels of the right-hand column (see setFixedWidth in creePanneauDroit); the
// column never grows with the window, so the plot, which has stretch 1 in creeCentre, takes all
// the extra width.
constexpr int kLargeurPanneauDroit = 160;

// A control's hint, "short|long": the tooltip and the long text that the caption
// shows while the pointer is over the control.
template <typename T> void conseil(T* objet, const QString& texte) {
  // The split helpers take std::string, so the hint goes through std::string and back; the short
  // part becomes the tooltip and the long part the status tip, which the status bar shows while
  // the pointer is over the control.
  const std::string t = texte.toStdString();
  objet->setToolTip(QString::fromStdString(vilmaro::ConseilCourt(t)));
  objet->setStatusTip(QString::fromStdString(vilmaro::ConseilLong(t)));
}

// The empty place of a hidden toolbar button, as large as the button: the buttons
// never move, so a second click never lands on the one that took the place of
// the first ("RàZ" where "Stop" was).
class TPlaceBouton : public QWidget {
public:
  // A placeholder is not a control: it must never take the Tab focus in place of the button it
  // stands for.
  TPlaceBouton(QWidget* bouton, QWidget* parent) : QWidget(parent), bouton_(bouton) {
    setFocusPolicy(Qt::NoFocus);
  }
  // Copies the button's size, raised to its minimum size, so that a 50×48 hint with the 60×52
  // minimum set in bouton gives 60×52. Once the button is gone, the size is an invalid QSize.
  QSize sizeHint() const override {
    return bouton_ == nullptr ? QSize() : bouton_->sizeHint().expandedTo(bouton_->minimumSize());
  }
  // Same value as sizeHint, so the toolbar layout cannot squeeze the placeholder below the size of
  // its button.
  QSize minimumSizeHint() const override { return sizeHint(); }

private:
  // QPointer turns null if the button is deleted, so sizeHint never reads a destroyed widget.
  QPointer<QWidget> bouton_;
};

// A label with an object name, so the label can be found by its name like the other controls.
QLabel* etiquette(const QString& texte, const QString& nom, QWidget* parent) {
  auto* l = new QLabel(texte, parent);
  l->setObjectName(nom);
  return l;
}

} // namespace

// The toolbar is fixed at the top, cannot be moved or floated, and opens no menu on right-click.
// Each acquisition button is followed by its own hidden placeholder.
void TZVTmainForm::creeBarreOutils() {
  ToolBar1 = new QToolBar(QStringLiteral("ToolBar1"), this);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setMovable(false);
  ToolBar1->setFloatable(false);
  ToolBar1->setContextMenuPolicy(Qt::PreventContextMenu);
  ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  ToolBar1->setIconSize(QSize(kTailleIconeBarre, kTailleIconeBarre));
  addToolBar(Qt::TopToolBarArea, ToolBar1);
  // Builds one toolbar button from an action. CouleursPB is passed when the button has no slot of
  // its own in controles_: such buttons (Analyse, A propos, Aide, Quitter, Réinit.) get no
  // placeholder, are never registered, and so stay as they are. The CouleursPB slot itself is
  // filled in creeCentre.
  const auto bouton = [&](TControleAcq c, const QString& texte, TIconeBarre icone,
                          const QString& nom, const QString& hint) {
    auto* a = ToolBar1->addAction(iconeBarre(icone), texte);
    a->setObjectName(nom);
    conseil(a, hint);
    // Hints written "|long" may leave the tooltip empty; in that case the caption stands in.
    if (a->toolTip().isEmpty()) a->setToolTip(texte);
    // widgetForAction can return null, so the widget's setup is skipped then.
    if (QWidget* w = ToolBar1->widgetForAction(a)) {
      // The button takes its action's name: a focusable control is known by its name.
      w->setObjectName(nom);
      // Every button gets at least this size, so the buttons line up and each placeholder copies a
      // known size.
      w->setMinimumSize(60, 52);
      // Reached by Tab, pressed by Return: the space bar is the acquisition's.
      w->setFocusPolicy(Qt::TabFocus);
    }
    if (c != TControleAcq::CouleursPB) {
      controle(c).action = a;
      // The placeholder is added right after its button, so it fills the same toolbar position
      // when the button is hidden. If widgetForAction returned null, the placeholder's size hint
      // is invalid.
      auto* place = new TPlaceBouton(ToolBar1->widgetForAction(a), ToolBar1);
      place->setObjectName(nom + QStringLiteral("Place"));
      controle(c).place = ToolBar1->addWidget(place);
      // The placeholder starts hidden; it is meant to show only while its button is hidden.
      controle(c).place->setVisible(false);
    }
    return a;
  };
  // The order of these calls is the order of the buttons on the toolbar.
  bouton(TControleAcq::EnregistreBtn, tr("Acquisition"), TIconeBarre::Acquisition,
         QStringLiteral("EnregistreBtn"), tr("|Lance l'acquisition"));
  bouton(TControleAcq::StopBtn, tr("Stop"), TIconeBarre::Stop, QStringLiteral("StopBtn"),
         tr("|Arrêt de l'acquisition"));
  bouton(TControleAcq::ResetBtn, tr("RàZ"), TIconeBarre::RaZ, QStringLiteral("ResetBtn"),
         tr("|Remise à zéro"));
  bouton(TControleAcq::UndoBtn, tr("Défaire"), TIconeBarre::Defaire, QStringLiteral("UndoBtn"),
         tr("|Suppression de la dernière acquisition"));
  bouton(TControleAcq::RepereBtn, tr("Repère"), TIconeBarre::Repere, QStringLiteral("RepereBtn"),
         tr("|Ajoute un repère à l'instant présent"));

  // "Sauver": a click sends to the analysis program; its arrow opens the menu.
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("SauverMenu"));
  menuSauver_ = menu;
  // Data saved earlier, opened again: there in every mode.
  OuvrirItem = menu->addAction(tr("Ouvrir…"));
  OuvrirItem->setObjectName(QStringLiteral("OuvrirItem"));
  OuvrirItem->setShortcut(QKeySequence::Open);
  // Added to the window as well, so Ctrl+O works while the menu is closed.
  addAction(OuvrirItem);
  // The run's free note, kept in the program's own file.
  NoteItem = menu->addAction(tr("Note…"));
  NoteItem->setObjectName(QStringLiteral("NoteItem"));
  menu->addSeparator();
  QAction* enregistrer = menu->addAction(tr("Enregistrer les données"));
  enregistrer->setObjectName(QStringLiteral("FileSaveItem"));
  QAction* copier = menu->addAction(tr("Copier les données"));
  copier->setObjectName(QStringLiteral("ClipSaveItem"));
  QAction* tableur = menu->addAction(tr("Enregistrer pour tableur…"));
  tableur->setObjectName(QStringLiteral("TableurItem"));
  RegSaveItem = menu->addAction(tr("Données vers Curvalis"));
  RegSaveItem->setObjectName(QStringLiteral("RegSaveItem"));
  // The three menu items are registered under their TControleAcq slots, so code that drives
  // controles_ can reach them like the buttons.
  controle(TControleAcq::EnregistrerItem).action = enregistrer;
  controle(TControleAcq::CopierItem).action = copier;
  controle(TControleAcq::TableurItem).action = tableur;
  // The Sauver button comes after its menu is built, so setMenu below can attach that menu.
  QAction* sauver = bouton(TControleAcq::SauverBtn, tr("Sauver"), TIconeBarre::Sauver,
                           QStringLiteral("SauverBtn"),
                           tr("Enregistre (Curvalis)|Envoi des données courantes "
                              "vers Curvalis"));
  sauver->setMenu(menu);
  SauverBtn = qobject_cast<QToolButton*>(ToolBar1->widgetForAction(sauver));
  // MenuButtonPopup: a click on the body runs the action and the arrow opens the menu.
  // qobject_cast yields null if the widget is not a QToolButton, and the popup mode is then left
  // as it is.
  if (SauverBtn != nullptr) SauverBtn->setPopupMode(QToolButton::MenuButtonPopup);

  // "Analyse": the analyses and the plot as a picture, there in every mode, points or
  // not; a click opens its menu (the analysis window adds the order and the maxima on
  // top).
  auto* analyse = new QMenu(this);
  analyse->setObjectName(QStringLiteral("AnalyseMenu"));
  menuAnalyse_ = analyse;
  ResultatsClipItem = analyse->addAction(tr("Copier les résultats"));
  ResultatsClipItem->setObjectName(QStringLiteral("ResultatsClipItem"));
  AjusterItem = analyse->addAction(tr("Ajuster les axes aux données"));
  AjusterItem->setObjectName(QStringLiteral("AjusterItem"));
  AjusterItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
  // Added to the window as well, so Ctrl+0 works while the Analyse menu is closed.
  addAction(AjusterItem);
  analyse->addSeparator();
  GrapheSaveItem = analyse->addAction(tr("Enregistrer le graphe…"));
  GrapheSaveItem->setObjectName(QStringLiteral("GrapheSaveItem"));
  GrapheClipItem = analyse->addAction(tr("Copier le graphe"));
  GrapheClipItem->setObjectName(QStringLiteral("GrapheClipItem"));
  ImprimeItem = analyse->addAction(tr("Imprimer…"));
  ImprimeItem->setObjectName(QStringLiteral("ImprimeItem"));
  ImprimeItem->setShortcut(QKeySequence::Print);
  addAction(ImprimeItem);
  // CouleursPB means this button has no control slot and no placeholder, so nothing in controles_
  // hides it.
  QAction* actionAnalyse =
      bouton(TControleAcq::CouleursPB, tr("Analyse"), TIconeBarre::Analyse,
             QStringLiteral("AnalyseBtn"), tr("|Analyses, graphe en image et impression"));
  actionAnalyse->setMenu(analyse);
  AnalyseBtn = qobject_cast<QToolButton*>(ToolBar1->widgetForAction(actionAnalyse));
  // InstantPopup: a click only opens the menu and never triggers the Analyse action itself.
  if (AnalyseBtn != nullptr) AnalyseBtn->setPopupMode(QToolButton::InstantPopup);

  ToolBar1->addSeparator();
  AboutBtn = bouton(TControleAcq::CouleursPB, tr("A propos"), TIconeBarre::APropos,
                    QStringLiteral("AboutBtn"), tr("|Version du programme et de l'interface"));
  HelpBtn = bouton(TControleAcq::CouleursPB, tr("Aide"), TIconeBarre::Aide,
                   QStringLiteral("HelpBtn"), tr("|Aide du programme"));
  ExitBtn = bouton(TControleAcq::CouleursPB, tr("Quitter"), TIconeBarre::Quitter,
                   QStringLiteral("ExitBtn"), tr("|Fin du programme"));
  ToolBar1->addSeparator();
  // The interface's reset, not the data's: its own caption.
  ResetPylex = bouton(TControleAcq::CouleursPB, tr("Réinit."), TIconeBarre::RaZPylex,
                      QStringLiteral("ResetPylex"), tr("|Réinitialiser Pylex"));
  // As at design time: what a run or stored data calls for shows with them.
  for (TControleAcq c : {TControleAcq::StopBtn, TControleAcq::ResetBtn, TControleAcq::UndoBtn,
                         TControleAcq::RepereBtn, TControleAcq::SauverBtn}) {
    controle(c).action->setVisible(false);
    controle(c).place->setVisible(true);
  }
}

// Builds the right-hand column: Mode, Balayage, Spectrophotomètre and Clavier boxes, then the Beer
// table and its equations. Each widget is recorded in its TControleAcq slot. creeCentre later adds
// PanneauDroit to its layout and reads the SpectroLabel slot set here.
void TZVTmainForm::creePanneauDroit() {
  PanneauDroit = new QWidget(this);
  PanneauDroit->setObjectName(QStringLiteral("PanneauDroit"));
  PanneauDroit->setFixedWidth(kLargeurPanneauDroit);
  auto* colonne = new QVBoxLayout(PanneauDroit);
  colonne->setContentsMargins(2, 2, 2, 2);
  colonne->setSpacing(4);

  // "Mode": a click anywhere on it opens the options.
  ModeGB = new QGroupBox(tr("Mode"), PanneauDroit);
  ModeGB->setObjectName(QStringLiteral("ModeGB"));
  conseil(ModeGB, tr("Clic -> options|Clic pour changer le mode d'acquisition"));
  ModeGB->setCursor(Qt::PointingHandCursor);
  // Reached by Tab too, and shown so while it has the focus: Return opens the options.
  ModeGB->setFocusPolicy(Qt::TabFocus);
  // A group box draws no focus mark of its own, so the style sheet adds a dotted border while it
  // has the focus.
  ModeGB->setStyleSheet(
      QStringLiteral("QGroupBox#ModeGB:focus { border: 1px dotted palette(highlight); }"));
  ModeLabel = new TEtiquetteRepliee(tr("Spectrophotomètre"), ModeGB);
  ModeLabel->setObjectName(QStringLiteral("ModeLabel"));
  QFont gras = ModeLabel->font();
  gras.setBold(true);
  ModeLabel->setFont(gras);
  GenerationLabel = new TEtiquetteRepliee(QString(), ModeGB);
  GenerationLabel->setObjectName(QStringLiteral("GenerationLabel"));
  auto* lm = new QVBoxLayout(ModeGB);
  lm->addWidget(ModeLabel);
  lm->addWidget(GenerationLabel);
  // The filter is installed on the box and on both labels, so eventFilter sees the events of all
  // three, whichever one is under the pointer.
  for (QWidget* w : {static_cast<QWidget*>(ModeGB), static_cast<QWidget*>(ModeLabel),
                     static_cast<QWidget*>(GenerationLabel)})
    w->installEventFilter(this);
  controle(TControleAcq::ModeLabel).widget = ModeLabel;
  controle(TControleAcq::GenerationLabel).widget = GenerationLabel;
  colonne->addWidget(ModeGB);

  // "Balayage".
  BalayageGB = new QGroupBox(tr("Balayage"), PanneauDroit);
  BalayageGB->setObjectName(QStringLiteral("BalayageGB"));
  BalayageGB->setWhatsThis(tr("Balayage"));
  auto* lb = new QGridLayout(BalayageGB);
  lb->setHorizontalSpacing(2);
  // Fills one grid row with a label in column 0, an edit in column 1 and arrow buttons in column
  // 2. Names derive from nom: "Duree" gives DureeLabel, DureeEdit and DureeSpin. The new edit and
  // arrow buttons are written back through the references into the members.
  const auto ligne = [&](int r, TControleAcq cl, TControleAcq ce, TControleAcq cs,
                         const QString& texte, const QString& nom, QLineEdit*& edit,
                         TBoutonsFleches*& spin) {
    QLabel* l = etiquette(texte, nom + QStringLiteral("Label"), BalayageGB);
    edit = new QLineEdit(BalayageGB);
    edit->setObjectName(nom + QStringLiteral("Edit"));
    edit->setAccessibleName(texte);
    spin = new TBoutonsFleches(BalayageGB);
    spin->setObjectName(nom + QStringLiteral("Spin"));
    spin->setNomAccessible(texte);
    lb->addWidget(l, r, 0);
    lb->addWidget(edit, r, 1);
    lb->addWidget(spin, r, 2);
    controle(cl).widget = l;
    controle(ce).widget = edit;
    controle(cs).widget = spin;
  };
  ligne(0, TControleAcq::DureeLabel, TControleAcq::DureeEdit, TControleAcq::DureeSpin, tr("Durée"),
        QStringLiteral("Duree"), DureeEdit, DureeSpin);
  ligne(1, TControleAcq::NbreLabel, TControleAcq::NbreEdit, TControleAcq::NbreSpin, tr("Nombre"),
        QStringLiteral("Nbre"), NbreEdit, NbreSpin);
  ligne(2, TControleAcq::DeltatLabel, TControleAcq::DeltatEdit, TControleAcq::DeltatSpin,
        tr("δt (s)"), QStringLiteral("Deltat"), DeltatEdit, DeltatSpin);
  QLabel* temps = etiquette(QString(), QStringLiteral("TempsLabel"), BalayageGB);
  // A bold, monospaced 14-point font: all digits have the same width, so a changing value keeps
  // its width in the centred label.
  QFont fixe(QStringLiteral("DejaVu Sans Mono"));
  fixe.setStyleHint(QFont::Monospace);
  fixe.setBold(true);
  fixe.setPointSize(14);
  temps->setFont(fixe);
  temps->setAlignment(Qt::AlignCenter);
  lb->addWidget(temps, 3, 0, 1, 3);
  TempsAutoCB = new QCheckBox(tr("automatique"), BalayageGB);
  TempsAutoCB->setObjectName(QStringLiteral("TempsAutoCB"));
  lb->addWidget(TempsAutoCB, 4, 0, 1, 3);
  // The kinetics' further wavelengths: shown with the automatic timing, a kinetics' own.
  LambdasCinetiqueBtn = new QPushButton(tr("Longueurs d'onde…"), BalayageGB);
  LambdasCinetiqueBtn->setObjectName(QStringLiteral("LambdasCinetiqueBtn"));
  conseil(LambdasCinetiqueBtn, tr("|Longueurs d'onde supplémentaires lues par la cinétique"));
  lb->addWidget(LambdasCinetiqueBtn, 5, 0, 1, 3);
  // The wavelengths button is the checkbox's companion, so it shows and hides together with it.
  controle(TControleAcq::TempsAutoCB).compagnon = LambdasCinetiqueBtn;
  controle(TControleAcq::BalayageGB).widget = BalayageGB;
  controle(TControleAcq::TempsLabel).widget = temps;
  controle(TControleAcq::TempsAutoCB).widget = TempsAutoCB;
  colonne->addWidget(BalayageGB);

  // "Spectrophotomètre".
  SpectroGB = new QGroupBox(tr("Spectrophotomètre"), PanneauDroit);
  SpectroGB->setObjectName(QStringLiteral("SpectroGB"));
  EtalonBtn = new QPushButton(tr("Etalonnage"), SpectroGB);
  EtalonBtn->setObjectName(QStringLiteral("EtalonBtn"));
  conseil(EtalonBtn, tr("|Noir, référence et filtre vert du spectrophotomètre"));
  // creeCentre hands this label to the oscilloscope through qobject_cast<QLabel*>; the cast must
  // succeed for the display to be set.
  auto* spectroLabel = new TSpectroLabel(SpectroGB);
  spectroLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QFont petit = spectroLabel->font();
  // The label is at least one line of its font high, so the row keeps its height while the text is
  // empty.
  spectroLabel->setMinimumHeight(QFontMetrics(petit).height());
  auto* lambdaLabel =
      etiquette(tr("Longueur d'onde (nm)"), QStringLiteral("LambdaLabel"), SpectroGB);
  // Starts at 500, the same as positionLambda_.
  LambdaEdit = new QLineEdit(QStringLiteral("500"), SpectroGB);
  LambdaEdit->setObjectName(QStringLiteral("LambdaEdit"));
  // Three digits and the frame: the tool buttons beside it keep their full width.
  LambdaEdit->setMaximumWidth(LambdaEdit->fontMetrics().horizontalAdvance(QStringLiteral("0000")) +
                              12);
  // The label's buddy: the label's shortcut, if it has one, moves the focus to the edit.
  lambdaLabel->setBuddy(LambdaEdit);
  LambdaUD = new TBoutonsFleches(SpectroGB);
  LambdaUD->setObjectName(QStringLiteral("LambdaUD"));
  LambdaUD->setNomAccessible(tr("Longueur d'onde"));
  LambdaEdit->setAccessibleName(tr("Longueur d'onde (nm)"));
  LambdaBtn = new QToolButton(SpectroGB);
  LambdaBtn->setObjectName(QStringLiteral("LambdaBtn"));
  LambdaBtn->setText(texteAffiche("\u02C6"));
  conseil(LambdaBtn, tr("|Choix de lambda sur le spectre"));
  // Its caption is a glyph: a screen reader says what it does.
  LambdaBtn->setAccessibleName(tr("Choix de lambda sur le spectre"));
  ZeroBtn = new QToolButton(SpectroGB);
  ZeroBtn->setObjectName(QStringLiteral("ZeroBtn"));
  // The same glyph as LambdaBtn would not tell them apart: lambda with a zero.
  ZeroBtn->setText(texteAffiche("\u02C6\u2080"));
  conseil(ZeroBtn, tr("Blanc|Zéro d'absorbance"));
  ZeroBtn->setAccessibleName(tr("Zéro d'absorbance"));
  // Both glyph buttons are bold and 3 points larger than their font, e.g. 9 becomes 12, so the
  // single glyph stays legible.
  for (QToolButton* b : {LambdaBtn, ZeroBtn}) {
    QFont f = b->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    b->setFont(f);
  }
  auto* ls = new QGridLayout(SpectroGB);
  ls->setHorizontalSpacing(2);
  ls->addWidget(EtalonBtn, 0, 0, 1, 4);
  ls->addWidget(spectroLabel, 1, 0, 1, 4);
  ls->addWidget(lambdaLabel, 2, 0, 1, 4);
  ls->addWidget(LambdaEdit, 3, 0);
  ls->addWidget(LambdaUD, 3, 1);
  ls->addWidget(LambdaBtn, 3, 2);
  ls->addWidget(ZeroBtn, 3, 3);
  controle(TControleAcq::SpectroLabel).widget = spectroLabel;
  controle(TControleAcq::LambdaEdit).widget = LambdaEdit;
  // The label is the edit's companion, so it shows and hides together with the edit.
  controle(TControleAcq::LambdaEdit).compagnon = lambdaLabel;
  controle(TControleAcq::LambdaUD).widget = LambdaUD;
  controle(TControleAcq::LambdaBtn).widget = LambdaBtn;
  controle(TControleAcq::ZeroBtn).widget = ZeroBtn;
  colonne->addWidget(SpectroGB);

  // "Clavier": a click on the box, outside its grid, edits the quantity.
  ClavierGB = new QGroupBox(tr("Clavier"), PanneauDroit);
  ClavierGB->setObjectName(QStringLiteral("ClavierGB"));
  ClavierGB->setCursor(Qt::PointingHandCursor);
  // As the mode box: Tab reaches it, Return edits the quantity.
  ClavierGB->setFocusPolicy(Qt::TabFocus);
  ClavierGB->setStyleSheet(
      QStringLiteral("QGroupBox#ClavierGB:focus { border: 1px dotted palette(highlight); }"));
  conseil(ClavierGB, tr("Clic -> modif.|Clic pour modifier la grandeur entrée au clavier"));
  ClavierGB->installEventFilter(this);
  ClavierGrid = new TGrilleClavier(ClavierGB);
  ClavierGrid->setCursor(Qt::IBeamCursor);
  auto* lc = new QVBoxLayout(ClavierGB);
  lc->setContentsMargins(2, 2, 2, 2);
  lc->addWidget(ClavierGrid);
  controle(TControleAcq::ClavierGB).widget = ClavierGB;
  // Stretch 3 here against 2 for the Beer table: spare height is shared between them 3 to 2.
  colonne->addWidget(ClavierGB, 3);

  // No rows and two columns, headed "c" and "A"; rows are added elsewhere. The cells cannot be
  // edited or selected.
  beerCalcGrid = new QTableWidget(0, 2, PanneauDroit);
  beerCalcGrid->setObjectName(QStringLiteral("beerCalcGrid"));
  beerCalcGrid->setHorizontalHeaderLabels({QStringLiteral("c"), QStringLiteral("A")});
  beerCalcGrid->verticalHeader()->hide();
  beerCalcGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  beerCalcGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  beerCalcGrid->setSelectionMode(QAbstractItemView::NoSelection);
  // Read only: Tab and Shift+Tab go on to the next control, never from cell to cell.
  beerCalcGrid->setTabKeyNavigation(false);
  beerCalcGrid->setTextElideMode(Qt::ElideNone);
  QFont petite = beerCalcGrid->font();
  // Nine tenths of the table's font size, e.g. 10 pt becomes 9 pt. The equations label below uses
  // the same font.
  petite.setPointSizeF(petite.pointSizeF() * 0.9);
  beerCalcGrid->setFont(petite);
  controle(TControleAcq::beerCalcGrid).widget = beerCalcGrid;
  colonne->addWidget(beerCalcGrid, 2);
  // The calibration's equations under its results, shown with them.
  equationsBeer_ = new QLabel(PanneauDroit);
  equationsBeer_->setFont(petite);
  controle(TControleAcq::beerCalcGrid).compagnon = equationsBeer_;
  colonne->addWidget(equationsBeer_);
  // The final stretch takes the leftover height when every box with a stretch factor is hidden.
  colonne->addStretch(1);

  // Until the interface is found and a mode set up, only the spectrometer shows.
  BalayageGB->hide();
  ClavierGB->hide();
  beerCalcGrid->hide();
  equationsBeer_->hide();
}

// The plot sits on the left with stretch 1, and the fixed-width right column sits beside it. The
// progress bar runs beneath both, and the status bar has two text panels. The floating panels are
// children of the centre widget, outside any layout.
void TZVTmainForm::creeCentre() {
  auto* centre = new QWidget(this);
  centre->setObjectName(QStringLiteral("Centre"));
  Panel1 = new TPanneauGraphe(graphe(), centre);
  Panel1->Oscillo()->setAfficheur(
      qobject_cast<QLabel*>(controle(TControleAcq::SpectroLabel).widget));
  // The plot's colour bar fills the CouleursPB slot. bouton never registers anything under this
  // slot, so only this widget is recorded there.
  controle(TControleAcq::CouleursPB).widget = Panel1->CouleursPB();
  ProgressBar = new QProgressBar(centre);
  ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
  ProgressBar->setMaximum(256);
  ProgressBar->setTextVisible(false);
  ProgressBar->setFixedHeight(14);
  // Hidden at first, like the colour bar below; both are reached through their control slots.
  ProgressBar->hide();
  controle(TControleAcq::ProgressBar).widget = ProgressBar;
  // Under the plot only once a mode with wavelengths is set up.
  Panel1->CouleursPB()->hide();
  auto* haut = new QHBoxLayout;
  haut->setContentsMargins(0, 0, 0, 0);
  haut->setSpacing(2);
  haut->addWidget(Panel1, 1);
  haut->addWidget(PanneauDroit);
  auto* tout = new QVBoxLayout(centre);
  tout->setContentsMargins(2, 2, 2, 0);
  tout->setSpacing(2);
  tout->addLayout(haut, 1);
  tout->addWidget(ProgressBar);
  setCentralWidget(centre);

  panneau0_ = new QLabel(this);
  panneau0_->setObjectName(QStringLiteral("StatusPanel0"));
  panneau1_ = new QLabel(this);
  panneau1_->setObjectName(QStringLiteral("StatusPanel1"));
  QStatusBar* barre = statusBar();
  barre->setObjectName(QStringLiteral("StatusBar1"));
  barre->setSizeGripEnabled(true);
  barre->addWidget(panneau0_);
  // panneau1_ has stretch 1 and takes the rest of the status bar; panneau0_ keeps its natural
  // width.
  barre->addWidget(panneau1_, 1);

  // Children of the centre widget but in no layout, so they float over it wherever they are
  // placed. Both start hidden.
  absent_ = new TPanneauAbsent(centre);
  absent_->hide();
  attente_ = new TPanneauAttente(centre);
  attente_->hide();
}
