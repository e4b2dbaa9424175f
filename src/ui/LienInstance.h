#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>

#include "qt/GardeServeurLocal.h"

class QLocalSocket;

// The local socket of the running copy: a later start connects to it, hands over
// its data file to open, or its other arguments, or only asks for the window, and
// ends. Only the same user's copies are heard, one line each of at most kTailleMaxi
// bytes; a file arrives as a file: URL of an absolute path.
class TLienInstance : public QObject {
  Q_OBJECT
public:
  static constexpr int kTailleMaxi = 64 * 1024;

  explicit TLienInstance(QObject* parent = nullptr);
  // Listens at chemin, replacing a socket file that a crashed copy left, and
  // listens again there whenever the listener fails.
  bool ecoute(const QString& chemin);

  // What a later start sends for its arguments: a first argument that names a file
  // is the file to open, made absolute from this process's working folder (the
  // running copy's may differ); other arguments go to the clipboard, joined.
  static QByteArray message(const QStringList& arguments);

  // From the second copy: sends message (ending with a newline). Tries for up to
  // attenteMs while the first copy starts; false when nobody answered.
  static bool envoie(const QString& chemin, const QByteArray& message, int attenteMs = 3000);

signals:
  // The running copy's side: a later start asked for the window.
  void demande(bool avecArguments, const QString& texte);
  // A later start was given this data file (an absolute path).
  void ouverture(const QString& fichier);

private:
  void connexion();
  void lis(QLocalSocket* socket);
  QLocalServer serveur_;
  QString chemin_;
  TGardeServeurLocal garde_;
};
