#include "GardeServeurLocal.h"

#include <QLocalServer>
#include <QLocalSocket>

TGardeServeurLocal::TGardeServeurLocal(QLocalServer& serveur, std::function<bool()> relance,
                                       QObject* parent)
    : QObject(parent), serveur_(serveur), relance_(std::move(relance)) {
  surveillance_.setInterval(kSurveillanceMs);
  connect(&surveillance_, &QTimer::timeout, this, [this] {
    if (!serveur_.isListening()) relance_();
  });
}

void TGardeServeurLocal::setActif(bool actif) {
  if (actif)
    surveillance_.start();
  else
    surveillance_.stop();
}

bool TGardeServeurLocal::accepte(QLocalSocket* socket) {
  if (tenues_ >= kConnexionsMaxi) {
    socket->abort();
    socket->deleteLater();
    return false;
  }
  ++tenues_;
  connect(socket, &QObject::destroyed, this, [this] { --tenues_; });
  auto* inactivite = new QTimer(socket);
  inactivite->setSingleShot(true);
  connect(inactivite, &QTimer::timeout, socket, [socket] {
    socket->abort();
    socket->deleteLater();
  });
  connect(socket, &QLocalSocket::readyRead, inactivite, [inactivite] { inactivite->start(); });
  inactivite->start(kInactiviteMs);
  return true;
}
