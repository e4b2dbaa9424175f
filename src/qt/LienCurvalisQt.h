// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Where the stand-ins of the analysis-program link live, for this program and for
// any program that takes part in the link.
//
// A DDE conversation is one connection to a local socket of the user's runtime
// folder (mode 0700), named "dde-<SERVICE>-<TOPIC>" in capitals, since DDE names do
// not depend on case: the analysis program "Curvalis" listens on
// "dde-CURVALIS-SERVEURDDE". On a connection the client sends, per macro,
// "EXECUTE <n>\n" and the n bytes of the macro (UTF-8, lines separated by CR LF);
// the server answers "OK\n" when it takes the macro and "NON\n" when it refuses it,
// before carrying it out. Either side only talks to a peer of the same user.
//
// The named semaphore "Curvalis" is a lock file "Curvalis.lock" of the same folder,
// held (flock) by the running analysis program. The registry of the current user is
// the INI file "<configuration>/vilmaro/registre.ini" whose sections are the key
// paths: [Software\Curvalis] Path=/opt/Montalbe/Curvalis/Curvalis.
namespace lienCurvalis {

inline constexpr int kTailleMacroMaxi = 64 * 1024;

// The user's runtime folder, with no trailing "/".
QString dossierExecution();
// Full path of the socket of a (service, topic) pair.
QString cheminConversation(const QString& service, const QString& sujet);
// Full path of the lock file of a named semaphore.
QString cheminVerrou(const QString& nom);
// The registry stand-in of the current user.
QString cheminRegistre();

// Whether the other end of a connected local socket runs as this user.
bool memeUtilisateur(qintptr descripteur);

} // namespace lienCurvalis
