#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class QLocalServer;
class QLocalSocket;

// What a local server of this program holds: at most kConnexionsMaxi connections at
// once, each closed after kInactiviteMs without a byte, so that idle clients cannot
// use up the open-file limit; and the listener brought back when it fails (the
// socket library closes it, and deletes its socket file, when accepting fails).
class TGardeServeurLocal : public QObject {
public:
  static constexpr int kConnexionsMaxi = 8;
  static constexpr int kInactiviteMs = 5000;
  static constexpr int kSurveillanceMs = 1000;

  // relance listens again; it is called while the guard is active and the server
  // does not listen.
  TGardeServeurLocal(QLocalServer& serveur, std::function<bool()> relance,
                     QObject* parent = nullptr);

  // A connection just taken from the server: false, and it is closed, when
  // kConnexionsMaxi are held already.
  bool accepte(QLocalSocket* socket);
  void setActif(bool actif);
  int tenues() const { return tenues_; }

private:
  QLocalServer& serveur_;
  std::function<bool()> relance_;
  QTimer surveillance_;
  int tenues_ = 0;
};
