// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConversationDDEQt.h"

#include <QElapsedTimer>

#include "LienCurvalisQt.h"

// Any earlier conversation is closed first, so a second call replaces the socket instead of
// keeping two.
bool ConversationDDEQt::Ouvre(const std::string& service, const std::string& sujet) {
  Ferme();
  socket_ = std::make_unique<QLocalSocket>();
  socket_->connectToServer(lienCurvalis::cheminConversation(QString::fromStdString(service),
                                                            QString::fromStdString(sujet)));
  // The connection is kept only if it completes within kDelaiConnexionMs and its peer runs as this
  // user; otherwise the socket is dropped and Ouvre returns false.
  if (!socket_->waitForConnected(kDelaiConnexionMs) ||
      !lienCurvalis::memeUtilisateur(socket_->socketDescriptor())) {
    socket_.reset();
    return false;
  }
  return true;
}

bool ConversationDDEQt::ExecuteMacro(const std::string& macro) {
  if (!socket_ || socket_->state() != QLocalSocket::ConnectedState) return false;
  // The frame is the header "EXECUTE <n>\n" followed by the n raw bytes; a 5-byte macro gives
  // "EXECUTE 5\n" and then those 5 bytes.
  QByteArray message =
      "EXECUTE " + QByteArray::number(static_cast<qulonglong>(macro.size())) + "\n";
  message.append(macro.data(), static_cast<qsizetype>(macro.size()));
  socket_->write(message);
  // One clock covers both the write and the wait for the answer, so the whole exchange is bounded
  // by kDelaiReponseMs rather than each wait on its own.
  QElapsedTimer horloge;
  horloge.start();
  while (socket_->bytesToWrite() > 0) {
    const int reste = kDelaiReponseMs - static_cast<int>(horloge.elapsed());
    if (reste <= 0 || !socket_->waitForBytesWritten(reste)) return false;
  }
  while (!socket_->canReadLine()) {
    const int reste = kDelaiReponseMs - static_cast<int>(horloge.elapsed());
    if (reste <= 0 || !socket_->waitForReadyRead(reste)) return false;
  }
  // Only the first line is read, at most 16 bytes; any answer other than "OK", such as "NON",
  // counts as a refusal.
  return socket_->readLine(16).trimmed() == "OK";
}

void ConversationDDEQt::Ferme() {
  if (!socket_) return;
  socket_->disconnectFromServer();
  if (socket_->state() != QLocalSocket::UnconnectedState) socket_->waitForDisconnected(100);
  socket_.reset();
}
