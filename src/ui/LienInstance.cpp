#include "ui/LienInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>
#include <QUrl>

#include <string>
#include <vector>

#include "systeme/InstanceUnique.h"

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
  if (ligne.front() == 'O') {
    // Only a local absolute path goes on, and only to be read as a data file; anything
    // else still brings the window to the front.
    const QUrl url = QUrl::fromEncoded(ligne.mid(1), QUrl::StrictMode);
    const QString fichier =
        url.isValid() && url.isLocalFile() && url.host().isEmpty() ? url.toLocalFile() : QString();
    if (!fichier.isEmpty() && QDir::isAbsolutePath(fichier) && !fichier.contains(QChar(0)))
      emit ouverture(fichier);
    else
      emit demande(false, QString());
    return;
  }
  const bool avecArguments = ligne.front() == 'A';
  emit demande(avecArguments, avecArguments ? QString::fromUtf8(ligne.mid(1)) : QString());
}

QByteArray TLienInstance::message(const QStringList& arguments) {
  if (!arguments.isEmpty() && QFileInfo(arguments.front()).isFile())
    // Percent-encoded: a newline or any byte of the name travels within the line.
    return "O" + QUrl::fromLocalFile(QFileInfo(arguments.front()).absoluteFilePath()).toEncoded() +
           "\n";
  if (arguments.isEmpty()) return "F\n";
  std::vector<std::string> args;
  for (const QString& a : arguments) args.push_back(a.toStdString());
  QByteArray texte = QByteArray::fromStdString(vilmaro::texteArguments(args));
  texte.replace('\n', ' ');
  return "A" + texte + "\n";
}

bool TLienInstance::envoie(const QString& chemin, const QByteArray& message, int attenteMs) {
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
