// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecepteurMessagesQt.h"

#include <QMetaObject>

void RecepteurMessagesQt::posteMessage(std::uint32_t message, std::uint32_t parametre) {
  // The queued call runs the lambda later, on the event loop of this object's thread, whichever
  // thread posts; both values travel by capture.
  QMetaObject::invokeMethod(
      this,
      [this, message, parametre] {
        if (traitement_) traitement_(message, parametre);
      },
      Qt::QueuedConnection);
}
