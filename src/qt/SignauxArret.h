// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM and SIGINT end the program as its window's close does (the interface
// is left cleanly and the settings are saved), on the event loop: the handler only
// writes one byte to a pipe.
class TSignauxArret : public QObject {
  Q_OBJECT
public:
  explicit TSignauxArret(QObject* parent = nullptr);
  ~TSignauxArret() override;

signals:
  void arret();

private:
  QSocketNotifier* notificateur_ = nullptr;
};
