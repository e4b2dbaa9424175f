// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialoguesQt.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

namespace {

// The arrow cursor while a box shows, whatever a wait had set; the previous one after.
class CurseurFleche {
public:
  // The override is pushed on top of any cursor a wait has set, and the destructor pops only this
  // one, so that earlier cursor comes back when the box closes.
  CurseurFleche() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
  ~CurseurFleche() { QApplication::restoreOverrideCursor(); }
  CurseurFleche(const CurseurFleche&) = delete;
  CurseurFleche& operator=(const CurseurFleche&) = delete;
};

} // namespace

// parent_ is a QPointer, so it reads as null once the widget is destroyed and boxes then open
// without a parent.
DialoguesQt::DialoguesQt(QWidget* parent) : parent_(parent) {}

void DialoguesQt::AfficheErreur(const std::string& texte) {
  CurseurFleche fleche;
  // The box starts with no standard button, and a single "OK" is added so that its caption is the
  // program's own.
  QMessageBox boite(QMessageBox::Critical, QApplication::applicationName(),
                    QString::fromStdString(texte), QMessageBox::NoButton, parent_);
  boite.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  boite.exec();
}

namespace {

// A question with the program's own captions, in its language ("&Yes" and "&No" in
// English); "Non" is the default and Escape: what deletes is never one key away. With
// avecEnregistrer, "Enregistrer d'abord" comes first. The button clicked.
vilmaro::TreponsePerte question(QWidget* parent, const std::string& texte, bool avecEnregistrer) {
  CurseurFleche fleche;
  QMessageBox boite(QMessageBox::Question, QApplication::applicationName(),
                    QString::fromStdString(texte), QMessageBox::NoButton, parent);
  // enregistrer stays null unless asked for; the null check on the result keeps this absent button
  // from ever matching the clicked one.
  QPushButton* enregistrer =
      avecEnregistrer
          ? boite.addButton(QCoreApplication::translate("DialoguesQt", "&Enregistrer d'abord"),
                            QMessageBox::AcceptRole)
          : nullptr;
  QPushButton* oui =
      boite.addButton(QCoreApplication::translate("DialoguesQt", "&Oui"), QMessageBox::YesRole);
  QPushButton* non =
      boite.addButton(QCoreApplication::translate("DialoguesQt", "&Non"), QMessageBox::NoRole);
  boite.setDefaultButton(non);
  boite.setEscapeButton(non);
  boite.exec();
  // Any result other than Enregistrer or Oui, including Escape, which clicks Non, gives rpNon.
  const QAbstractButton* clic = boite.clickedButton();
  if (enregistrer != nullptr && clic == enregistrer) return vilmaro::TreponsePerte::rpEnregistrer;
  if (clic == oui) return vilmaro::TreponsePerte::rpOui;
  return vilmaro::TreponsePerte::rpNon;
}

} // namespace

bool DialoguesQt::DemandeConfirmation(const std::string& texte) {
  // The save choice is not offered here, so only rpOui counts as consent.
  return question(parent_, texte, false) == vilmaro::TreponsePerte::rpOui;
}

vilmaro::TreponsePerte DialoguesQt::DemandeAvantPerte(const std::string& texte) {
  return question(parent_, texte, true);
}

std::string DialoguesQt::DossierSpecial(vilmaro::TDossier dossier) {
  // Every folder except Programmes goes through avecSeparateurFinal, so an unknown Qt location
  // yields "" rather than "/".
  switch (dossier) {
  case vilmaro::TDossier::Documents:
    return avecSeparateurFinal(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
  case vilmaro::TDossier::Programmes:
    return "/opt/";
  case vilmaro::TDossier::Configuration:
    return avecSeparateurFinal(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
  case vilmaro::TDossier::Donnees:
    return avecSeparateurFinal(
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
  }
  // Reached only for a TDossier value outside the listed cases.
  return {};
}

std::string DialoguesQt::avecSeparateurFinal(const QString& chemin) {
  // The emptiness test comes first so that back() is never called on an empty string.
  if (chemin.isEmpty()) return {};
  std::string texte = chemin.toStdString();
  // At most one slash is added: "/home/a" becomes "/home/a/", and "/home/a/" is left as it is.
  if (texte.back() != '/') texte += '/';
  return texte;
}
