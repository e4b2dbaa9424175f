// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocalServer>
#include <QObject>
#include <functional>
#include <string>
#include <vector>

#include "GardeServeurLocal.h"

// This program's server of the analysis-program link (see LienCurvalisQt.h): it
// takes macros from programs of the same user and hands each to surMacro as a list
// of lines. Connections of another user are closed at once.
class ServeurDDEQt : public QObject {
  Q_OBJECT
public:
  explicit ServeurDDEQt(QObject* parent = nullptr);
  ~ServeurDDEQt() override;

  std::function<void(const std::vector<std::string>&)> surMacro;

  // Listens for (service, topic), e.g. ("VILMARO", "ServeurDDE"). A socket file left
  // by a crashed copy is replaced; one that a live server answers on is not. Only in
  // a folder of this user that no one else may write to. False, with the reason in
  // erreur(), when it cannot listen. A listener that fails later is brought back.
  bool Ecoute(const QString& service, const QString& sujet);
  // The same on a socket path of the caller's choosing.
  bool EcouteSur(const QString& chemin);
  void Arrete();
  QString erreur() const { return erreur_.isEmpty() ? serveur_.errorString() : erreur_; }
  QString chemin() const { return chemin_; }

private:
  void nouvelleConnexion();
  void lis(class QLocalSocket* socket);
  bool ecouteIci(const QString& chemin);

  QLocalServer serveur_;
  QString chemin_;
  QString erreur_;
  TGardeServeurLocal garde_;
};
