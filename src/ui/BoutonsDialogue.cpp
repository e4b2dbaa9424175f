// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/BoutonsDialogue.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

#include "ui/Aide.h"

// The buttons are children of the dialog; the caller only has to place the returned box in its
// layout.
QDialogButtonBox* boutonsOkAbandon(QDialog* dialogue, const TAide* aide,
                                   vilmaro::TContexteAide contexte) {
  auto* boutons = new QDialogButtonBox(dialogue);
  // The texts share the "BoutonsDialogue" translation context, whatever dialog uses them.
  QPushButton* ok = boutons->addButton(QCoreApplication::translate("BoutonsDialogue", "&OK"),
                                       QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("OKBtn"));
  // The default button: Enter accepts the dialog.
  ok->setDefault(true);
  QPushButton* abandon = boutons->addButton(
      QCoreApplication::translate("BoutonsDialogue", "&Abandon"), QDialogButtonBox::RejectRole);
  abandon->setObjectName(QStringLiteral("CancelBtn"));
  QObject::connect(boutons, &QDialogButtonBox::accepted, dialogue, &QDialog::accept);
  QObject::connect(boutons, &QDialogButtonBox::rejected, dialogue, &QDialog::reject);
  // Without aide no help button is added, and the dialog has only OK and Abandon.
  if (aide != nullptr) {
    QPushButton* aideBtn = boutons->addButton(
        QCoreApplication::translate("BoutonsDialogue", "A&ide"), QDialogButtonBox::HelpRole);
    aideBtn->setObjectName(QStringLiteral("HelpBtn"));
    // The lambda keeps the aide's address, so the aide must outlive the dialog.
    QObject::connect(boutons, &QDialogButtonBox::helpRequested, dialogue,
                     [aide, contexte, dialogue] { aide->ouvre(contexte, dialogue); });
  }
  return boutons;
}
