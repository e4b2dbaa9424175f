// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FenetreClavier.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "acquisition/ClavierDlg.h"
#include "qt/TexteAffiche.h"
#include "ui/BoutonsDialogue.h"
#include "ui/CentreEcran.h"

// Builds a fixed-size modal dialog with one group of five labelled line edits above the OK and
// Cancel buttons. The fields stay empty until the dialog is shown.
TFenetreClavier::TFenetreClavier(vilmaro::TClavierDlg& logique, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), logique_(logique) {
  setObjectName(QStringLiteral("ClavierDlg"));
  setWindowTitle(tr("Entrée de données au clavier"));
  setModal(true);
  auto* groupe = new QGroupBox(tr("&Grandeur physique"), this);
  auto* formulaire = new QFormLayout(groupe);
  // Creates a line edit in the group, gives it its object name and adds it as a labelled row of
  // the form. A length of 0 keeps Qt's default maximum length.
  const auto edit = [&](const QString& etiquette, const QString& nom, int longueur) {
    auto* e = new QLineEdit(groupe);
    e->setObjectName(nom);
    if (longueur > 0) e->setMaxLength(longueur);
    formulaire->addRow(etiquette, e);
    return e;
  };
  SymboleEdit =
      edit(tr("&Symbole"), QStringLiteral("SymboleEdit"), vilmaro::TClavierDlg::LongueurSymbole);
  UniteEdit = edit(tr("&Unité"), QStringLiteral("UniteEdit"), vilmaro::TClavierDlg::LongueurUnite);
  SignifEdit = edit(tr("&Signif."), QStringLiteral("SignifEdit"), 0);
  MiniEdit = edit(tr("Minimum"), QStringLiteral("MiniEdit"), 0);
  MaxiEdit = edit(tr("Maximum"), QStringLiteral("MaxiEdit"), 0);

  QDialogButtonBox* boutons = boutonsOkAbandon(this);

  auto* tout = new QVBoxLayout(this);
  tout->addWidget(groupe);
  tout->addWidget(boutons);
  // SetFixedSize holds the dialog at its layout's size hint, so the user cannot resize it.
  tout->setSizeConstraint(QLayout::SetFixedSize);
}

void TFenetreClavier::showEvent(QShowEvent* event) {
  centreSurEcran(this);
  QDialog::showEvent(event);
  // The fields are refilled from the logic each time the dialog is shown, so text typed before a
  // Cancel is gone at the next opening.
  const vilmaro::TChampsClavier champs = logique_.FormActivate();
  SymboleEdit->setText(QString::fromStdString(champs.symbole));
  UniteEdit->setText(QString::fromStdString(champs.unite));
  SignifEdit->setText(QString::fromStdString(champs.signif));
  MiniEdit->setText(QString::fromStdString(champs.mini));
  MaxiEdit->setText(QString::fromStdString(champs.maxi));
  SymboleEdit->setFocus();
}

void TFenetreClavier::accept() {
  // The texts go in the order symbole, unite, signif, mini, maxi, the same order as the
  // TChampsClavier fields read in showEvent. The dialog closes whatever OKBtnClick does.
  logique_.OKBtnClick({SymboleEdit->text().toStdString(), UniteEdit->text().toStdString(),
                       SignifEdit->text().toStdString(), MiniEdit->text().toStdString(),
                       MaxiEdit->text().toStdString()});
  QDialog::accept();
}
