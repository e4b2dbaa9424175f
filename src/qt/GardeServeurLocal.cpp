// SPDX-License-Identifier: GPL-3.0-or-later
#include "GardeServeurLocal.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <algorithm>

TGardeServeurLocal::TGardeServeurLocal(QLocalServer& serveur, std::function<bool()> relance,
                                       QObject* parent)
    : TGardeServeurLocal(serveur, std::move(relance), TRegles{}, parent) {}

TGardeServeurLocal::TGardeServeurLocal(QLocalServer& serveur, std::function<bool()> relance,
                                       const TRegles& regles, QObject* parent)
    : QObject(parent), serveur_(serveur), relance_(std::move(relance)), regles_(regles) {
  surveillance_.setInterval(kSurveillanceMs);
  // Each kSurveillanceMs while active, a server that stopped listening is restarted; the result of
  // relance_ is ignored, so a failed attempt is simply made again on the next tick.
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
  if (tenues() >= regles_.connexionsMaxi) {
    // An empty list covers a bound of zero or less: with nothing to evict, the new socket is
    // aborted and refused even with evinceLaPlusAncienne.
    if (!regles_.evinceLaPlusAncienne || tenues_.empty()) {
      socket->abort();
      socket->deleteLater();
      return false;
    }
    QLocalSocket* ancienne = tenues_.front();
    tenues_.pop_front();
    ancienne->abort();
    ancienne->deleteLater();
  }
  tenues_.push_back(socket);
  // Removal on destroyed keeps tenues_ in step whatever deletes the socket, be it the timeout, an
  // eviction or the caller.
  connect(socket, &QObject::destroyed, this, [this, socket] {
    // By address only: the object is being destroyed.
    const auto i = std::find(tenues_.begin(), tenues_.end(), socket);
    if (i != tenues_.end()) tenues_.erase(i);
  });
  // The timer is the socket's child and dies with it; without parDelaiTotal, each readyRead
  // restarts it with the same delaiMs, so it measures idleness, while with it the single start
  // bounds the whole exchange.
  auto* delai = new QTimer(socket);
  delai->setSingleShot(true);
  connect(delai, &QTimer::timeout, socket, [socket] {
    socket->abort();
    socket->deleteLater();
  });
  if (!regles_.parDelaiTotal)
    connect(socket, &QLocalSocket::readyRead, delai, [delai] { delai->start(); });
  delai->start(regles_.delaiMs);
  return true;
}
