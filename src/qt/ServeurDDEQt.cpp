// SPDX-License-Identifier: GPL-3.0-or-later
#include "ServeurDDEQt.h"

#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QVariant>

#include <sys/stat.h>
#include <unistd.h>

#include "LienCurvalisQt.h"
#include "export/ServeurDDE.h"

namespace {

// How long a connection attempt waits before an existing socket file is taken as left behind by no
// running server.
constexpr int kDelaiTestMs = 200;
// Name of the dynamic property in which each socket keeps the bytes it received but that are not
// yet parsed, from one readyRead to the next.
constexpr const char* kTampon = "vilmaroTampon";

} // namespace

ServeurDDEQt::ServeurDDEQt(QObject* parent)
    : QObject(parent),
      // Full of idle or trickling clients, the oldest goes: the analysis program's own
      // conversation, which sends its request at once, always gets through.
      garde_(
          serveur_, [this] { return ecouteIci(chemin_); },
          TGardeServeurLocal::TRegles{.evinceLaPlusAncienne = true}) {
  // Only this user may connect to the socket file; nouvelleConnexion also checks each peer.
  serveur_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&serveur_, &QLocalServer::newConnection, this, &ServeurDDEQt::nouvelleConnexion);
}

ServeurDDEQt::~ServeurDDEQt() {
  Arrete();
}

bool ServeurDDEQt::Ecoute(const QString& service, const QString& sujet) {
  return EcouteSur(lienCurvalis::cheminConversation(service, sujet));
}

bool ServeurDDEQt::EcouteSur(const QString& chemin) {
  // Any earlier listener and its guard stop first, so the call also restarts the server on a new
  // path.
  Arrete();
  if (!ecouteIci(chemin)) return false;
  // chemin_ is set only on success; the guard's callback listens again on this path.
  chemin_ = chemin;
  garde_.setActif(true);
  return true;
}

bool ServeurDDEQt::ecouteIci(const QString& chemin) {
  erreur_.clear();
  // Another user could replace or impersonate a socket in a folder they can write.
  const QString dossier = QFileInfo(chemin).absolutePath();
  struct stat s {};
  // lstat, not stat, so a symbolic link fails the test: the folder must be a real directory, owned
  // by this user, with no group or other write bit (022).
  if (::lstat(QFile::encodeName(dossier).constData(), &s) != 0 || !S_ISDIR(s.st_mode) ||
      s.st_uid != ::getuid() || (s.st_mode & 022) != 0) {
    erreur_ = QStringLiteral("Le dossier %1 n'est pas réservé à cet utilisateur").arg(dossier);
    return false;
  }
  // A connect that succeeds within kDelaiTestMs means a live server; otherwise the stale file is
  // removed so that listen can create it.
  if (QFile::exists(chemin)) {
    QLocalSocket essai;
    essai.connectToServer(chemin);
    if (essai.waitForConnected(kDelaiTestMs)) return false; // a live server owns it
    QLocalServer::removeServer(chemin);
  }
  return serveur_.listen(chemin);
}

void ServeurDDEQt::Arrete() {
  garde_.setActif(false);
  if (serveur_.isListening()) serveur_.close();
  chemin_.clear();
}

void ServeurDDEQt::nouvelleConnexion() {
  // Every pending connection is taken in one pass, since one signal may stand for several.
  while (QLocalSocket* socket = serveur_.nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!lienCurvalis::memeUtilisateur(socket->socketDescriptor())) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    if (!garde_.accepte(socket)) continue;
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { lis(socket); });
    // Bytes may have arrived before the readyRead connection existed, so they are read at once.
    lis(socket);
  }
}

void ServeurDDEQt::lis(QLocalSocket* socket) {
  // Framing is a header line "EXECUTE n" followed by exactly n bytes of macro. "EXECUTE 5\nabcde"
  // yields the macro "abcde" and leaves the buffer empty; "EXECUTE 5\nabc" stops the loop and
  // keeps those bytes for later.
  QByteArray tampon = socket->property(kTampon).toByteArray() + socket->readAll();
  for (;;) {
    const qsizetype finEntete = tampon.indexOf('\n');
    if (finEntete < 0) {
      if (tampon.size() > 64) socket->abort(); // no header is that long
      break;
    }
    const QByteArray entete = tampon.left(finEntete).trimmed();
    bool ok = false;
    // mid(8) skips the eight characters of "EXECUTE "; any other header leaves ok false and is
    // refused.
    const qlonglong taille = entete.startsWith("EXECUTE ") ? entete.mid(8).toLongLong(&ok) : -1;
    if (!ok || taille < 0 || taille > lienCurvalis::kTailleMacroMaxi) {
      socket->write("NON\n");
      socket->disconnectFromServer();
      tampon.clear();
      break;
    }
    if (tampon.size() < finEntete + 1 + taille) break; // the rest is on its way
    const std::string macro = tampon.mid(finEntete + 1, taille).toStdString();
    tampon.remove(0, finEntete + 1 + taille);
    // OK is sent and flushed before the handler runs, so the peer does not wait on the macro's
    // work.
    socket->write("OK\n");
    socket->flush();
    if (surMacro) surMacro(vilmaro::LignesMacro(macro));
  }
  // The remainder, possibly empty, is kept for the next readyRead.
  socket->setProperty(kTampon, tampon);
}
