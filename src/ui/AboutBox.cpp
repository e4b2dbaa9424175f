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

#include "systeme/Identite.h"
#include "ui/CentreEcran.h"

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      ouvreur([](const QUrl& u) { return QDesktopServices::openUrl(u); }) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(QStringLiteral("About"));
  setModal(true);

  auto* icone = new QLabel(this);
  icone->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));
  auto* ProductName = new QLabel(QStringLiteral("Acquisition par Pylex et Vilmaro"), this);
  ProductName->setObjectName(QStringLiteral("ProductName"));
  QFont f = ProductName->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 2);
  ProductName->setFont(f);
  auto* Version = new QLabel(QStringLiteral("Version 2.00 05/11/2019"), this);
  Version->setObjectName(QStringLiteral("Version"));
  VersionPylexlabel = new QLabel(this);
  VersionPylexlabel->setObjectName(QStringLiteral("VersionPylexlabel"));
  VersionPylexlabel->setWordWrap(true);
  auto* Copyright = new QLabel(
      QStringLiteral("Programme Vilmaro %1 pour Linux")
          .arg(QString::fromUtf8(vilmaro::versionProgramme().data(),
                                 static_cast<qsizetype>(vilmaro::versionProgramme().size()))),
      this);
  auto* Comments = new QLabel(
      QStringLiteral("Spectrophotométrie avec les interfaces Pylex et leur spectromètre CCD"),
      this);
  Comments->setWordWrap(true);
  auto* Contact =
      new QLabel(QStringLiteral("Page du programme : %1").arg(QLatin1String(kPageMiseAJour)), this);
  Contact->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* aJour = new QPushButton(QStringLiteral("Version à jour"), this);
  aJour->setObjectName(QStringLiteral("MiseAJourBtn"));
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("OKButton"));
  ok->setDefault(true);
  connect(aJour, &QPushButton::clicked, this, &TAboutBox::miseAJour);
  connect(ok, &QPushButton::clicked, this, &TAboutBox::accept);

  auto* textes = new QVBoxLayout;
  for (QLabel* l : {ProductName, Version, VersionPylexlabel, Copyright, Comments, Contact})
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
  setMinimumWidth(420);
}

void TAboutBox::showEvent(QShowEvent* event) {
  centreSurEcran(this);
  QDialog::showEvent(event);
  VersionPylexlabel->setText(versionPylex ? versionPylex() : QString());
}

void TAboutBox::miseAJour() {
  const QString page = QString::fromLatin1(kPageMiseAJour);
  if (!ouvreur || !ouvreur(QUrl(page)))
    QMessageBox::information(this, windowTitle(), QStringLiteral("Impossible d'accéder à ") + page);
}
