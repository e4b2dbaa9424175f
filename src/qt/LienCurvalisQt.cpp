// SPDX-License-Identifier: GPL-3.0-or-later
#include "LienCurvalisQt.h"

#include <QDir>
#include <QStandardPaths>
#include <sys/socket.h>
#include <unistd.h>

namespace lienCurvalis {

QString dossierExecution() {
  QString d = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  // Falls back to the temporary folder when the runtime location is unknown.
  if (d.isEmpty()) d = QDir::tempPath();
  while (d.size() > 1 && d.endsWith(QLatin1Char('/'))) d.chop(1);
  return d;
}

QString cheminConversation(const QString& service, const QString& sujet) {
  // Service and topic are upper-cased: ("Curvalis", "ServeurDDE") gives
  // ".../dde-CURVALIS-SERVEURDDE".
  return dossierExecution() + QStringLiteral("/dde-") + service.toUpper() + QLatin1Char('-') +
         sujet.toUpper();
}

QString cheminVerrou(const QString& nom) {
  return dossierExecution() + QLatin1Char('/') + nom + QStringLiteral(".lock");
}

QString cheminRegistre() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/vilmaro/registre.ini");
}

bool memeUtilisateur(qintptr descripteur) {
  struct ucred identite {};
  socklen_t taille = sizeof identite;
  // SO_PEERCRED reports the peer's credentials; if they cannot be read, the peer counts as another
  // user.
  if (::getsockopt(static_cast<int>(descripteur), SOL_SOCKET, SO_PEERCRED, &identite, &taille) != 0)
    return false;
  return identite.uid == ::getuid();
}

} // namespace lienCurvalis
