// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/LienInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <string>
#include <vector>

#include "systeme/InstanceUnique.h"

#include "qt/LienCurvalisQt.h"

TLienInstance::TLienInstance(QObject* parent)
    : QObject(parent), garde_(serveur_,
                              [this] {
                                // Not over another copy's socket.
                                return place_ != nullptr && place_->libreOuMienne() && prendPlace();
                              },
                              {kConnexionsMaxi, kDelaiLigneMs, true, true}) {
  connect(&serveur_, &QLocalServer::newConnection, this, &TLienInstance::connexion);
}

TLienInstance::~TLienInstance() {
  garde_.setActif(false);
  // The file first: a later start then finds no copy rather than a closing one.
  if (place_ != nullptr) place_->libere();
  serveur_.close();
}

bool TLienInstance::ecoute(const QString& chemin) {
  place_ = std::make_unique<vilmaro::TPlaceSocket>(QFile::encodeName(chemin).toStdString());
  garde_.setActif(true);
  return prendPlace();
}

bool TLienInstance::prendPlace() {
  if (serveur_.isListening()) serveur_.close();
  const int fd = place_->place();
  return fd >= 0 && serveur_.listen(fd);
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
  if (s->state() != QLocalSocket::ConnectedState) return; // answered already
  if (s->bytesAvailable() > kTailleMaxi) {
    s->abort();
    return;
  }
  if (!s->canReadLine()) return;
  const QByteArray ligne = s->readLine(kTailleMaxi).trimmed();
  // Taken: the later start may end. The reply goes out before the connection closes.
  s->write(kAccuse);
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

TLienInstance::TIssueEnvoi TLienInstance::envoie(const QString& chemin, const QByteArray& message,
                                                 int attenteMs) {
  const QDeadlineTimer fin(attenteMs);
  bool joint = false;
  do {
    QLocalSocket s;
    s.connectToServer(chemin);
    if (!s.waitForConnected(500)) {
      // Refused or absent: nobody listens now. Anything else (a full backlog): a copy
      // is there but does not take connections.
      if (s.error() != QLocalSocket::ServerNotFoundError &&
          s.error() != QLocalSocket::ConnectionRefusedError)
        joint = true;
      if (!fin.hasExpired()) QThread::msleep(100); // a first start does not wait here
      continue;
    }
    joint = true;
    s.write(message);
    const QDeadlineTimer accuse(kAttenteAccuseMs);
    while (!s.canReadLine() && s.state() == QLocalSocket::ConnectedState && !accuse.hasExpired())
      s.waitForReadyRead(static_cast<int>(std::max<qint64>(1, accuse.remainingTime())));
    if (s.canReadLine() && s.readLine() == kAccuse) return TIssueEnvoi::Transmis;
    // Silent for the whole wait: it will not answer.
    if (accuse.hasExpired()) return TIssueEnvoi::SansAccuse;
    // Dropped before its answer (the running copy was making room): again.
    if (!fin.hasExpired()) QThread::msleep(100);
  } while (!fin.hasExpired());
  return joint ? TIssueEnvoi::SansAccuse : TIssueEnvoi::Personne;
}
