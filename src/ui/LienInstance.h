#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

#include "qt/GardeServeurLocal.h"

class QLocalSocket;

// The local socket of the running copy: a later start connects to it, hands over
// its arguments (or only asks for the window) and ends. Only the same user's
// copies are heard.
class TLienInstance : public QObject {
  Q_OBJECT
public:
  static constexpr int kTailleMaxi = 64 * 1024;

  explicit TLienInstance(QObject* parent = nullptr);
  // Listens at chemin, replacing a socket file that a crashed copy left, and
  // listens again there whenever the listener fails.
  bool ecoute(const QString& chemin);

  // From the second copy: bring the running copy to the front; with arguments,
  // they go to its clipboard. Tries for up to attenteMs while the first copy
  // starts; false when nobody answered.
  static bool envoie(const QString& chemin, bool avecArguments, const QString& texte,
                     int attenteMs = 3000);

signals:
  // The running copy's side: a later start asked for the window.
  void demande(bool avecArguments, const QString& texte);

private:
  void connexion();
  void lis(QLocalSocket* socket);
  QLocalServer serveur_;
  QString chemin_;
  TGardeServeurLocal garde_;
};
