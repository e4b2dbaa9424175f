// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FenetreOptions.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "acquisition/ModeAcqDlg.h"
#include "modele/ProfilMode.h"
#include "systeme/CadreFenetre.h"
#include "ui/Aide.h"
#include "ui/BoutonsDialogue.h"
#include "ui/CentreEcran.h"

namespace {

// Builds a titled box of radio buttons stacked vertically. The out-parameter receives its
// QButtonGroup, which is parented to the box and deleted with it. Each button's id is its index in
// items, and its object name is nom followed by that index, for example ModeRG0.
QGroupBox* groupe(const QString& titre, const QStringList& items, QButtonGroup*& boutons,
                  const QString& nom, QWidget* parent) {
  auto* g = new QGroupBox(titre, parent);
  g->setObjectName(nom);
  boutons = new QButtonGroup(g);
  auto* l = new QVBoxLayout(g);
  for (int i = 0; i < items.size(); ++i) {
    auto* r = new QRadioButton(items[i], g);
    r->setObjectName(nom + QString::number(i));
    boutons->addButton(r, i);
    l->addWidget(r);
  }
  return g;
}

} // namespace

TFenetreOptions::TFenetreOptions(vilmaro::TmodeAcqDlg& logique, const TAide& aide, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), logique_(logique),
      aide_(aide) {
  setObjectName(QStringLiteral("ModeAcqDlg"));
  setWindowTitle(tr("Options"));
  setModal(true);
  // One choice per mode, in the table's order: a button's id is the mode.
  QStringList choixModes;
  // The buttons' ids follow the order of profilsModes. showEvent and accept cast between TModeAcq
  // and the id, so that table and the enum must keep the same order.
  for (const vilmaro::TprofilMode& p : vilmaro::profilsModes())
    choixModes << QString::fromStdString(vilmaro::Texte(p.choix));
  QGroupBox* modes =
      groupe(tr("Mode d'acquisition"), choixModes, ModeRG, QStringLiteral("ModeRG"), this);
  DimPointSE = new QSpinBox(this);
  DimPointSE->setObjectName(QStringLiteral("DimPointSE"));
  // The limits come from the logic. QSpinBox::setValue clamps any value outside them when
  // showEvent fills the box.
  DimPointSE->setRange(vilmaro::TmodeAcqDlg::DimPointMini, vilmaro::TmodeAcqDlg::DimPointMaxi);
  GrilleCB = new QCheckBox(tr("Grille"), this);
  GrilleCB->setObjectName(QStringLiteral("GrilleCB"));
  BeerCB = new QCheckBox(QStringLiteral("Beer-Lambert"), this);
  BeerCB->setObjectName(QStringLiteral("BeerCB"));
  GenerationLabel = new QLabel(this);
  GenerationLabel->setObjectName(QStringLiteral("GenerationLabel"));
  // Each language by its own name; in TchoixLangue's order.
  LangueCB = new QComboBox(this);
  LangueCB->setObjectName(QStringLiteral("LangueCB"));
  // The index order is automatic, French, English. showEvent and accept cast between this index
  // and TchoixLangue.
  LangueCB->addItems({tr("Automatique (langue du système)"), QStringLiteral("Français"),
                      QStringLiteral("English")});
  // The three colour buttons get ids 0 to 2, cast to and from TcouleurSpectro.
  QGroupBox* couleurs = groupe(tr("Génération du spectro"),
                               {tr("Reconnaissance automatique"), tr("bleu ou noir avant mai 2005"),
                                tr("noir après mai 2005")},
                               CouleurRG, QStringLiteral("CouleurRG"), this);

  QDialogButtonBox* boutons = boutonsOkAbandon(this, &aide_, vilmaro::TContexteAide::Options);
  // idClicked fires only on user clicks, not on setChecked. That is why showEvent calls
  // ModeRGClick itself at its end.
  connect(ModeRG, &QButtonGroup::idClicked, this, [this] { ModeRGClick(); });

  auto* affichage = new QVBoxLayout;
  auto* taille = new QHBoxLayout;
  auto* tailleLabel = new QLabel(tr("Taille des motifs"), this);
  // The buddy ties the label to the spin box, and the label's text also becomes the box's
  // accessible name.
  tailleLabel->setBuddy(DimPointSE);
  DimPointSE->setAccessibleName(tailleLabel->text());
  taille->addWidget(tailleLabel);
  taille->addWidget(DimPointSE);
  taille->addStretch(1);
  affichage->addLayout(taille);
  affichage->addWidget(GrilleCB);
  affichage->addWidget(BeerCB);
  auto* langueLabel = new QLabel(tr("&Langue"), this);
  langueLabel->setBuddy(LangueCB);
  LangueCB->setAccessibleName(tr("Langue"));
  affichage->addWidget(langueLabel);
  affichage->addWidget(LangueCB);
  affichage->addStretch(1);
  affichage->addWidget(GenerationLabel);
  auto* haut = new QHBoxLayout;
  haut->addWidget(modes);
  haut->addLayout(affichage);
  auto* tout = new QVBoxLayout(this);
  tout->addLayout(haut);
  tout->addWidget(couleurs);
  tout->addWidget(boutons);
  tout->setSizeConstraint(QLayout::SetFixedSize);
}

void TFenetreOptions::showEvent(QShowEvent* event) {
  centreSurEcran(this);
  QDialog::showEvent(event);
  const vilmaro::TchoixOptions choix = logique_.FormActivate();
  // The mode's numeric value is the button id given in the constructor.
  QAbstractButton* mode = ModeRG->button(static_cast<int>(choix.mode));
  mode->setChecked(true);
  // The dialog opens on the current mode, not on the radio left focused last time: Tab
  // reaches only the checked radio of a group, the arrows move the choice from there.
  mode->setFocus(Qt::OtherFocusReason);
  GrilleCB->setChecked(choix.grille);
  DimPointSE->setValue(choix.dimPoint);
  BeerCB->setChecked(choix.beer);
  CouleurRG->button(static_cast<int>(choix.couleur))->setChecked(true);
  LangueCB->setCurrentIndex(static_cast<int>(choix.langue));
  // The text and the visibility of the generation label are both read from the logic at each
  // showing.
  GenerationLabel->setText(QString::fromStdString(logique_.generation()));
  GenerationLabel->setVisible(logique_.generationVisible());
  // Runs last, so the Beer box's visibility matches the mode just checked.
  ModeRGClick();
}

// The Beer box is shown only when some mode is checked and BeerVisible accepts it. With no checked
// button (id -1) it is hidden.
void TFenetreOptions::ModeRGClick() {
  const int id = ModeRG->checkedId();
  BeerCB->setVisible(id >= 0 &&
                     vilmaro::TmodeAcqDlg::BeerVisible(static_cast<vilmaro::TModeAcq>(id)));
}

void TFenetreOptions::accept() {
  vilmaro::TchoixOptions choix;
  // std::max maps an unchecked group (-1) to 0, the first value. The same holds below for the
  // colour group and for a combo with no current index.
  choix.mode = static_cast<vilmaro::TModeAcq>(std::max(0, ModeRG->checkedId()));
  choix.grille = GrilleCB->isChecked();
  choix.dimPoint = DimPointSE->value();
  choix.beer = BeerCB->isChecked();
  choix.couleur = static_cast<vilmaro::TcouleurSpectro>(std::max(0, CouleurRG->checkedId()));
  choix.langue = static_cast<vilmaro::TchoixLangue>(std::max(0, LangueCB->currentIndex()));
  // demandeClavier runs only when OKBtnClick returns true and a handler is set. It runs before the
  // dialog closes.
  if (logique_.OKBtnClick(choix) && demandeClavier) demandeClavier();
  QDialog::accept();
}
