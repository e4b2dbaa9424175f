// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Aide.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>

#include "liaison/DossierProgramme.h"
#include "qt/TraductionsQt.h"
#include "systeme/CadreFenetre.h"

TAide::TAide(QString dossier)
    : ouvreur([](const QUrl& u) { return QDesktopServices::openUrl(u); }),
      // Beside the program in a build, in share/vilmaro once installed.
      fichier_(QString::fromStdString(vilmaro::cheminDonnee(
          dossier.toStdString() + "/", langueInstallee() == vilmaro::TLangue::Anglais
                                           ? vilmaro::kFichierAideAnglais
                                           : vilmaro::kFichierAide))) {}

QUrl TAide::url(int contexte) const {
  QUrl u = QUrl::fromLocalFile(fichier_);
  u.setFragment(QString::fromStdString(vilmaro::AncreAide(contexte)));
  return u;
}

QUrl TAide::urlMotCle(const QString& ancre) const {
  QUrl u = QUrl::fromLocalFile(fichier_);
  u.setFragment(ancre);
  return u;
}

void TAide::ouvre(int contexte, QWidget* parent) const {
  ouvre(url(contexte), parent);
}

void TAide::ouvre(const QUrl& adresse, QWidget* parent) const {
  if (!QFileInfo::exists(fichier_)) {
    QMessageBox::warning(parent, tr("Aide"), tr("Fichier d'aide introuvable : %1").arg(fichier_));
    return;
  }
  if (!ouvreur || !ouvreur(adresse))
    QMessageBox::warning(parent, tr("Aide"), tr("Impossible d'ouvrir l'aide : %1").arg(fichier_));
}
