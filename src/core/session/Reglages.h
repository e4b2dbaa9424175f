// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "langue/Langue.h"

namespace vilmaro {

class IFichierReglages;
class TdonneesRun;
class TgrapheZVT;

// Window state as the settings store it: 0 normal, 1 minimised, 2 maximised.
enum class TetatFenetre { efNormal, efMinimise, efMaximise };

// Outer size and position of the main window, in pixels.
struct TgeometrieFenetre {
  int hauteur = 0;
  int largeur = 0;
  int haut = 0;
  int gauche = 0;
  bool operator==(const TgeometrieFenetre&) const = default;
};

// What the main window itself keeps in the settings.
class IFenetreReglages {
public:
  virtual ~IFenetreReglages() = default;
  // The plot's cursor readout is enabled.
  virtual bool avecReticule() const = 0;
  virtual void setAvecReticule(bool actif) = 0;
  virtual TetatFenetre etatFenetre() const = 0;
  virtual void setEtatFenetre(TetatFenetre etat) = 0;
  virtual TgeometrieFenetre geometrie() const = 0;
  virtual void setGeometrie(const TgeometrieFenetre& geometrie) = 0;
};

// The values the settings file keeps, where they live while the program runs.
struct TvaleursReglages {
  TdonneesRun& donnees; // channels, mode, the spectrum model
  TgrapheZVT& graphe;   // display options
  int& NumCom;
  std::string& nomConstante;
  std::string& uniteConstante;
  std::string& commentaire;
  double& deltaAbsMax;
  IFenetreReglages& fenetre;
  TchoixLangue& langue;
};

// Reads every key in its order, each value applied at once; a key that is missing
// or unreadable leaves its default.
void ChargeReglages(const IFichierReglages& fichier, const TvaleursReglages& valeurs);
// Writes every key in its order (the section "Pylex" is never written).
void SauveReglages(IFichierReglages& fichier, const TvaleursReglages& valeurs);

} // namespace vilmaro
