// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <list>

class QLocalServer;
class QLocalSocket;

// What a local server of this program holds: a bounded number of connections at once,
// each closed after a delay, so that idle or trickling clients cannot use up the
// open-file limit nor keep others out; and the listener brought back when it fails
// (the socket library closes it, and deletes its socket file, when accepting fails).
class TGardeServeurLocal : public QObject {
public:
  static constexpr int kSurveillanceMs = 1000;
  // The default rules, those of the analysis link's conversations.
  static constexpr int kConnexionsMaxi = 8;
  static constexpr int kInactiviteMs = 5000;

  struct TRegles {
    int connexionsMaxi = kConnexionsMaxi;
    // Without a byte for this long (the analysis link's conversations), or with its
    // whole exchange not done within it (parDelaiTotal: one line each, a client that
    // trickles its bytes is dropped all the same).
    int delaiMs = kInactiviteMs;
    bool parDelaiTotal = false;
    // Full: the oldest connection is dropped for the new one (one that sends its line
    // at once always gets through), rather than the new one refused.
    bool evinceLaPlusAncienne = false;
  };

  // relance listens again; it is called while the guard is active and the server
  // does not listen.
  TGardeServeurLocal(QLocalServer& serveur, std::function<bool()> relance,
                     QObject* parent = nullptr);
  TGardeServeurLocal(QLocalServer& serveur, std::function<bool()> relance, const TRegles& regles,
                     QObject* parent = nullptr);

  // A connection just taken from the server: false, and it is closed, when the
  // connections held are at their bound and the new one is refused.
  bool accepte(QLocalSocket* socket);
  void setActif(bool actif);
  int tenues() const { return static_cast<int>(tenues_.size()); }

private:
  QLocalServer& serveur_;
  std::function<bool()> relance_;
  TRegles regles_;
  QTimer surveillance_;
  std::list<QLocalSocket*> tenues_; // oldest first
};
