#include "ui/Sablier.h"

#include <QApplication>
#include <QCursor>
#include <QMessageBox>

namespace {

// The program's one cursor state: the core switches it from several places.
bool actif_ = false;

} // namespace

void curseurSablier(bool actif) {
  if (actif == actif_) return;
  actif_ = actif;
  if (actif)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

bool sablierActif() {
  return actif_;
}

void messageSansSablier(QWidget* parent, const QString& titre, const std::string& texte) {
  const bool sablier = actif_;
  curseurSablier(false);
  QMessageBox boite(QMessageBox::Information, titre, QString::fromStdString(texte), QMessageBox::Ok,
                    parent);
  boite.exec();
  curseurSablier(sablier);
}
