// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AboutBox.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

#include "systeme/Identite.h"
#include "ui/CentreEcran.h"

// Returns the page the build defines as a string; it is the constructor's default argument, so a
// build whose page is empty gets a box with no address and no update button.
QString TAboutBox::pageConfiguree() {
  return QStringLiteral(VILMARO_PAGE_PROGRAMME);
}

// ouvreur starts as the desktop's URL handler. miseAJour reads it only at click time, so a handler
// set after construction still takes effect. The page is moved into page_, which every later test
// of emptiness reads.
TAboutBox::TAboutBox(QWidget* parent, QString pageMiseAJour)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      ouvreur([](const QUrl& u) { return QDesktopServices::openUrl(u); }),
      page_(std::move(pageMiseAJour)) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(tr("À propos"));
  setModal(true);

  auto* icone = new QLabel(this);
  icone->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));
  auto* ProductName = new QLabel(tr("Acquisition par Pylex et Vilmaro"), this);
  ProductName->setObjectName(QStringLiteral("ProductName"));
  QFont f = ProductName->font();
  f.setBold(true);
  // The title is bold and two points larger than the labels' default font.
  f.setPointSize(f.pointSize() + 2);
  ProductName->setFont(f);
  // One version: the program's own, which the build sets.
  const QString version =
      QString::fromUtf8(vilmaro::versionProgramme().data(),
                        static_cast<qsizetype>(vilmaro::versionProgramme().size()));
  auto* Version = new QLabel(tr("Version %1").arg(version), this);
  Version->setObjectName(QStringLiteral("Version"));
  // Left empty here: showEvent fills it at each showing, so it follows the interface's current
  // text and port rather than those at construction.
  VersionPylexlabel = new QLabel(this);
  VersionPylexlabel->setObjectName(QStringLiteral("VersionPylexlabel"));
  VersionPylexlabel->setWordWrap(true);
  auto* Copyright = new QLabel(tr("Programme Vilmaro pour Linux"), this);
  auto* Comments =
      new QLabel(tr("Spectrophotométrie avec les interfaces Pylex et leur spectromètre CCD"), this);
  Comments->setWordWrap(true);
  auto* Licence = new QLabel(
      tr("Logiciel libre : vous pouvez le partager et le modifier selon les termes de la licence "
         "publique générale GNU, version 3 ou ultérieure. Il est fourni sans "
         "aucune garantie."),
      this);
  Licence->setObjectName(QStringLiteral("Licence"));
  Licence->setWordWrap(true);
  // The address can be selected and copied but is not a link; only the update button opens it.
  auto* Contact = new QLabel(tr("Page du programme : %1").arg(page_), this);
  Contact->setObjectName(QStringLiteral("Contact"));
  Contact->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Hidden on an empty page, as is the update button below, matching miseAJour's early return.
  Contact->setVisible(!page_.isEmpty());

  auto* aJour = new QPushButton(tr("Version à jour"), this);
  aJour->setObjectName(QStringLiteral("MiseAJourBtn"));
  aJour->setVisible(!page_.isEmpty());
  auto* ok = new QPushButton(tr("OK"), this);
  ok->setObjectName(QStringLiteral("OKButton"));
  ok->setDefault(true);
  connect(aJour, &QPushButton::clicked, this, &TAboutBox::miseAJour);
  connect(ok, &QPushButton::clicked, this, &TAboutBox::accept);

  auto* textes = new QVBoxLayout;
  // The labels stack in this order, top to bottom, right of the icon, which stays aligned to the
  // top.
  for (QLabel* l : {ProductName, Version, VersionPylexlabel, Copyright, Comments, Licence, Contact})
    textes->addWidget(l);
  auto* haut = new QHBoxLayout;
  haut->addWidget(icone, 0, Qt::AlignTop);
  haut->addLayout(textes, 1);
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(aJour);
  boutons->addStretch(1);
  boutons->addWidget(ok);
  auto* tout = new QVBoxLayout(this);
  tout->addLayout(haut);
  tout->addLayout(boutons);
  // Gives the word-wrapped labels a reasonable line length instead of letting the layout squeeze
  // them.
  setMinimumWidth(420);
}

void TAboutBox::showEvent(QShowEvent* event) {
  // Centring comes before the base handler so the move lands before the window maps.
  centreSurEcran(this);
  QDialog::showEvent(event);
  // Without a versionPylex callback the label is cleared rather than keeping an old text.
  VersionPylexlabel->setText(versionPylex ? versionPylex() : QString());
}

void TAboutBox::miseAJour() {
  if (page_.isEmpty()) return;
  // A missing handler and a handler that reports failure both end in the same message naming the
  // page.
  if (!ouvreur || !ouvreur(QUrl(page_)))
    QMessageBox::information(this, windowTitle(), tr("Impossible d'accéder à ") + page_);
}
