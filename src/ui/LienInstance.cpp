#include "ui/LienInstance.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>

#include "qt/LienCurvalisQt.h"

TLienInstance::TLienInstance(QObject* parent)
    : QObject(parent), garde_(serveur_, [this] {
        // Whoever holds the instance lock owns the socket: an old file is a crashed copy's.
        QLocalServer::removeServer(chemin_);
        return serveur_.listen(chemin_);
      }) {
  serveur_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&serveur_, &QLocalServer::newConnection, this, &TLienInstance::connexion);
}

bool TLienInstance::ecoute(const QString& chemin) {
  chemin_ = chemin;
  QLocalServer::removeServer(chemin);
  garde_.setActif(true);
  return serveur_.listen(chemin);
}

void TLienInstance::connexion() {
  while (QLocalSocket* s = serveur_.nextPendingConnection()) {
    if (!lienCurvalis::memeUtilisateur(s->socketDescriptor())) {
      s->abort();
      s->deleteLater();
      continue;
    }
    if (!garde_.accepte(s)) continue;
    connect(s, &QLocalSocket::readyRead, this, [this, s] { lis(s); });
    connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
    lis(s);
  }
}

void TLienInstance::lis(QLocalSocket* s) {
  if (s->bytesAvailable() > kTailleMaxi) {
    s->abort();
    return;
  }
  if (!s->canReadLine()) return;
  const QByteArray ligne = s->readLine(kTailleMaxi).trimmed();
  s->disconnectFromServer();
  if (ligne.isEmpty()) return;
  const bool avecArguments = ligne.front() == 'A';
  emit demande(avecArguments, avecArguments ? QString::fromUtf8(ligne.mid(1)) : QString());
}

bool TLienInstance::envoie(const QString& chemin, bool avecArguments, const QString& texte,
                           int attenteMs) {
  QByteArray message = avecArguments ? "A" + texte.toUtf8() : QByteArray("F");
  message.replace('\n', ' ');
  message.append('\n');
  const QDeadlineTimer fin(attenteMs);
  while (!fin.hasExpired()) {
    QLocalSocket s;
    s.connectToServer(chemin);
    if (s.waitForConnected(500)) {
      s.write(message);
      const bool ecrit = s.waitForBytesWritten(1000);
      s.disconnectFromServer();
      if (s.state() != QLocalSocket::UnconnectedState) s.waitForDisconnected(500);
      return ecrit || s.bytesToWrite() == 0;
    }
    QThread::msleep(100);
  }
  return false;
}
