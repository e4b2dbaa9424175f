// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Sablier.h"

#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QTimer>

namespace {

// The program's one cursor state: the core switches it from several places.
bool actif_ = false;
// Whether the hourglass is on the screen: it comes only once a wait has lasted
// kDelaiMs. A wait that ends sooner (a detection without a port, most readings' own
// steps) never shows it, and never loads the cursor theme's animated hourglass, a
// good part of the start-up when the first detection ends at once.
bool pose_ = false;
// Tells a wait from the one after it.
unsigned attente_ = 0;
constexpr int kDelaiMs = 100;

void pose(unsigned attente) {
  if (attente != attente_ || !actif_ || pose_) return;
  // A box is asking (it put the arrow over the hourglass): the hourglass comes after it.
  if (const QCursor* c = QApplication::overrideCursor(); c && c->shape() == Qt::ArrowCursor) {
    QTimer::singleShot(kDelaiMs, qApp, [attente] { pose(attente); });
    return;
  }
  pose_ = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

} // namespace

void curseurSablier(bool actif) {
  if (actif == actif_) return;
  actif_ = actif;
  if (actif) {
    const unsigned attente = ++attente_;
    QTimer::singleShot(kDelaiMs, qApp, [attente] { pose(attente); });
  } else if (pose_) {
    pose_ = false;
    QApplication::restoreOverrideCursor();
  }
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
