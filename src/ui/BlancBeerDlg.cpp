// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/BlancBeerDlg.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/Sablier.h"

// logique_ receives this dialog as its view, so its calls to boutons and message land in the
// methods below. The title bar keeps only the close box.
TBlancBeerDlg::TBlancBeerDlg(vilmaro::TLiaisonPylex& liaison, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      logique_(liaison, *this) {
  setObjectName(QStringLiteral("BlancBeerDlg"));
  setWindowTitle(tr("Blanc"));
  setModal(true);
  auto* texte =
      new QLabel(tr("Mettre une cuve avec le solvant et cliquer sur \"Référence\""), this);
  BlancBtn = new QPushButton(tr("Référence"), this);
  BlancBtn->setObjectName(QStringLiteral("BlancBtn"));
  BlancBtn->setToolTip(tr("Tracé en blanc"));
  BlancBtn->setStatusTip(BlancBtn->toolTip());
  CloseBtn = new QPushButton(tr("&Fermer"), this);
  CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
  auto* boutons = new QHBoxLayout;
  boutons->addStretch(1);
  boutons->addWidget(BlancBtn);
  boutons->addWidget(CloseBtn);
  boutons->addStretch(1);
  auto* tout = new QVBoxLayout(this);
  tout->addWidget(texte);
  tout->addLayout(boutons);

  connect(BlancBtn, &QPushButton::clicked, this, [this] { logique_.BlancBtnClick(); });
  // accept goes through done, so closing with the button also runs the logic's closing step.
  connect(CloseBtn, &QPushButton::clicked, this, [this] {
    logique_.FermerClick();
    accept();
  });
}

// Both buttons follow the same state: neither can be used while a reading is under way.
void TBlancBeerDlg::boutons(bool actifs) {
  BlancBtn->setEnabled(actifs);
  CloseBtn->setEnabled(actifs);
}

void TBlancBeerDlg::message(const std::string& texte) {
  messageSansSablier(this, windowTitle(), texte);
}

// Every way out (Fermer, Escape, the close box via reject) ends here. The timer state the logic
// returns is handed on only after the dialog has closed, and only when restaureTimer is set.
void TBlancBeerDlg::done(int resultat) {
  // A reading still under way is evaluated when it ends, without relaunch.
  const bool timer = logique_.fermeture();
  QDialog::done(resultat);
  if (restaureTimer) restaureTimer(timer);
}

void TBlancBeerDlg::closeEvent(QCloseEvent* event) {
  // The close box is turned into a reject so that it too passes through done.
  event->ignore();
  reject();
}
