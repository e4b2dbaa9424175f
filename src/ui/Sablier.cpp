#include "ui/Sablier.h"

#include <QApplication>
#include <QCursor>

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
