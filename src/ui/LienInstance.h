// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

#include "qt/GardeServeurLocal.h"
#include "systeme/InstanceUnique.h"

class QLocalSocket;

// The local socket of the running copy: a later start connects to it, hands over
// its data file to open, or its other arguments, or only asks for the window, waits
// for the running copy's acknowledgement, and ends. Only the same user's copies are
// heard, one line each of at most kTailleMaxi bytes sent within kDelaiLigneMs; a file
// arrives as a file: URL of an absolute path.
class TLienInstance : public QObject {
  Q_OBJECT
public:
  static constexpr int kTailleMaxi = 64 * 1024;
  static constexpr int kDelaiLigneMs = 2000;
  // Connections held at once; the oldest goes for a new one beyond that.
  static constexpr int kConnexionsMaxi = 16;
  // The running copy's answer once it has taken a line.
  static constexpr const char* kAccuse = "OK\n";
  // How long a later start waits for that answer after sending its line.
  static constexpr int kAttenteAccuseMs = 5000;

  explicit TLienInstance(QObject* parent = nullptr);
  ~TLienInstance() override;
  // Listens at chemin, taking the place of a socket file that a crashed copy left,
  // and listens again there whenever the listener fails (unless another copy has
  // taken the place meanwhile). At the end, the socket file goes only if it is still
  // this one's.
  bool ecoute(const QString& chemin);

  // What a later start sends for its arguments: a first argument that names a file
  // is the file to open, made absolute from this process's working folder (the
  // running copy's may differ); other arguments go to the clipboard, joined.
  static QByteArray message(const QStringList& arguments);

  enum class TIssueEnvoi {
    Transmis,   // a running copy took the line and said so
    SansAccuse, // a copy is there (its socket accepted) but never acknowledged the line
    Personne    // no copy listens: nothing to hand over to
  };
  // From a later start: sends message (ending with a newline). Tries to connect for up
  // to attenteMs while the first copy starts (at least once), and again while the
  // running copy drops the connection before it answers.
  static TIssueEnvoi envoie(const QString& chemin, const QByteArray& message, int attenteMs = 3000);

signals:
  // The running copy's side: a later start asked for the window.
  void demande(bool avecArguments, const QString& texte);
  // A later start was given this data file (an absolute path).
  void ouverture(const QString& fichier);

private:
  void connexion();
  void lis(QLocalSocket* socket);
  bool prendPlace();
  QLocalServer serveur_;
  std::unique_ptr<vilmaro::TPlaceSocket> place_;
  TGardeServeurLocal garde_;
};
