// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Aide.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QWidget>

#include <utility>

#include "liaison/DossierProgramme.h"
#include "qt/TraductionsQt.h"
#include "ui/FenetreAide.h"

// Takes the language installed at the moment of construction; a language installed later is not
// followed by this object.
TAide::TAide(QString dossier) : TAide(std::move(dossier), langueInstallee()) {}

// fichier_ is the language's entry page, looked up through cheminDonnee with the folder given a
// trailing slash.
TAide::TAide(QString dossier, vilmaro::TLangue langue)
    : ouvreur([](const QUrl& u) { return QDesktopServices::openUrl(u); }), langue_(langue),
      // Beside the program in a build, in share/vilmaro once installed.
      fichier_(QString::fromStdString(
          vilmaro::cheminDonnee(dossier.toStdString() + "/", vilmaro::FichierAide(langue)))) {}

QUrl TAide::url(vilmaro::TContexteAide contexte) const {
  const vilmaro::TPageAide page = vilmaro::PageAide(contexte, langue_);
  // Each place's page is taken from the entry file's own folder, so every page of a language must
  // sit beside that file. The place's anchor becomes the URL's fragment.
  QUrl u = QUrl::fromLocalFile(QFileInfo(fichier_).absolutePath() + QLatin1Char('/') +
                               QString::fromStdString(page.fichier));
  u.setFragment(QString::fromStdString(page.ancre));
  return u;
}

TFenetreAide* TAide::fenetre() const {
  return fenetre_;
}

void TAide::ouvre(vilmaro::TContexteAide contexte, QWidget* parent) const {
  // Only the entry file is checked; a missing place page is not detected here.
  if (!QFileInfo::exists(fichier_)) {
    QMessageBox::warning(parent, tr("Aide"), tr("Fichier d'aide introuvable : %1").arg(fichier_));
    return;
  }
  // A modal dialog blocks every window but its own: the help then belongs to it.
  QWidget* hote = QApplication::activeModalWidget();
  // With no modal dialog, the help climbs from the asking widget to its outermost window. It stays
  // without an owner when parent is null.
  if (hote == nullptr && parent != nullptr) {
    hote = parent->window();
    while (hote->parentWidget() != nullptr) hote = hote->parentWidget()->window();
  }
  // fenetre_ is a QPointer: if the owner destroyed the window, it reads null and a new one is
  // made.
  if (fenetre_ == nullptr) {
    fenetre_ = new TFenetreAide(QUrl::fromLocalFile(fichier_), hote);
  } else if (fenetre_->parentWidget() != hote) {
    const QRect cadre = fenetre_->geometry();
    // setParent resets the widget's geometry and needs its flags passed back to stay a window. The
    // frame saved just before is then restored.
    fenetre_->setParent(hote, fenetre_->windowFlags());
    fenetre_->setGeometry(cadre);
  }
  // Copied at each request, so a handler replaced after the first opening still reaches the
  // window.
  fenetre_->ouvreur = ouvreur;
  fenetre_->montre(url(contexte));
}
