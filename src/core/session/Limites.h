// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>

#include "capteur/LimitesCapteur.h"

namespace vilmaro {

class TSession;

// What a face may set now, for the current model, mode and state: the spectrometer's
// values, the scan's duration (s) and number of intervals, and the largest absorbance
// step of the automatic timing. The window offers nothing outside them; the CLI refuses
// a value outside them.
struct TLimites {
  TLimite lambdaTravail;
  TLimite pose;
  TLimite filtreVert;
  TLimite duree;
  TLimite nombre;
  TLimite deltaAbs;
};

TLimites Limites(TSession& session);

// The commands a face offers whose acceptance depends on the model, the mode or the
// state: the window shows or enables their control, the CLI refuses them.
enum class TcommandeSession {
  Reinitialise,
  Noir,
  Blanc,
  BlancManuel,
  Vert,
  LongueurOnde,
  LambdasCinetique, // the wavelengths a kinetics reads
  BlancBeer,
  Mesure,
  Spectre,
  // The lines of the light read now, and the scale of a mercury lamp fitted on them.
  Raies,
  EtalonnageRaies,
  Balayage,
  TempsAuto,
  Demarre,
  Stop,
  Saisie,
  Defaire,
  Raz,
  Repere,
  Calcul,
  Enregistre,
  Copie,
};
inline constexpr std::size_t NbreCommandesSession =
    static_cast<std::size_t>(TcommandeSession::Copie) + 1;

// Why the command cannot run now, in French; empty when it can.
std::string RefusCommande(TSession& session, TcommandeSession commande);

} // namespace vilmaro
