#include "DialoguesQt.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

namespace {

// The arrow cursor while a box shows, whatever a wait had set; the previous one after.
class CurseurFleche {
public:
  CurseurFleche() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
  ~CurseurFleche() { QApplication::restoreOverrideCursor(); }
  CurseurFleche(const CurseurFleche&) = delete;
  CurseurFleche& operator=(const CurseurFleche&) = delete;
};

} // namespace

DialoguesQt::DialoguesQt(QWidget* parent) : parent_(parent) {}

void DialoguesQt::AfficheErreur(const std::string& texte) {
  CurseurFleche fleche;
  QMessageBox boite(QMessageBox::Critical, QApplication::applicationName(),
                    QString::fromStdString(texte), QMessageBox::NoButton, parent_);
  boite.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  boite.exec();
}

bool DialoguesQt::DemandeConfirmation(const std::string& texte) {
  CurseurFleche fleche;
  QMessageBox boite(QMessageBox::Question, QApplication::applicationName(),
                    QString::fromStdString(texte), QMessageBox::NoButton, parent_);
  // The program's own captions, in its language ("&Yes" and "&No" in English).
  QPushButton* oui =
      boite.addButton(QCoreApplication::translate("DialoguesQt", "&Oui"), QMessageBox::YesRole);
  QPushButton* non =
      boite.addButton(QCoreApplication::translate("DialoguesQt", "&Non"), QMessageBox::NoRole);
  // What deletes is never one key away.
  boite.setDefaultButton(non);
  boite.setEscapeButton(non);
  boite.exec();
  return boite.clickedButton() == oui;
}

vilmaro::TreponsePerte DialoguesQt::DemandeAvantPerte(const std::string& texte) {
  CurseurFleche fleche;
  QMessageBox boite(QMessageBox::Question, QApplication::applicationName(),
                    QString::fromStdString(texte), QMessageBox::NoButton, parent_);
  QPushButton* enregistrer = boite.addButton(
      QCoreApplication::translate("DialoguesQt", "&Enregistrer d'abord"), QMessageBox::AcceptRole);
  QPushButton* oui =
      boite.addButton(QCoreApplication::translate("DialoguesQt", "&Oui"), QMessageBox::YesRole);
  QPushButton* non =
      boite.addButton(QCoreApplication::translate("DialoguesQt", "&Non"), QMessageBox::NoRole);
  boite.setDefaultButton(non);
  boite.setEscapeButton(non);
  boite.exec();
  if (boite.clickedButton() == enregistrer) return vilmaro::TreponsePerte::rpEnregistrer;
  if (boite.clickedButton() == oui) return vilmaro::TreponsePerte::rpOui;
  return vilmaro::TreponsePerte::rpNon;
}

std::string DialoguesQt::DossierSpecial(vilmaro::TDossier dossier) {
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
  return {};
}

std::string DialoguesQt::avecSeparateurFinal(const QString& chemin) {
  if (chemin.isEmpty()) return {};
  std::string texte = chemin.toStdString();
  if (texte.back() != '/') texte += '/';
  return texte;
}
