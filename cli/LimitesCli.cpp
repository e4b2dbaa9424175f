// SPDX-License-Identifier: GPL-3.0-or-later
// "limits": what the core allows now, and the commands it would accept.
#include <iterator>
#include <string>
#include <vector>

#include "CliVilmaro.h"
#include "Json.h"
#include "session/Limites.h"

using namespace vilmaro;

namespace {

// The CLI's commands whose acceptance the core decides, by their name.
struct CommandeCli {
  // The command word as the CLI reads it and as it appears in the "commandes" list.
  const char* nom;
  TcommandeSession commande;
};
// One row per command the core decides. The static_assert below ties the row count to
// NbreCommandesSession, so a command added to or dropped from the core without a matching row here
// stops the build. It checks the count only, not that each value appears exactly once.
constexpr CommandeCli kCommandesDecidees[] = {
    {"reset", TcommandeSession::Reinitialise},
    {"dark", TcommandeSession::Noir},
    {"blank", TcommandeSession::Blanc},
    {"blank-manual", TcommandeSession::BlancManuel},
    {"green", TcommandeSession::Vert},
    {"wavelength", TcommandeSession::LongueurOnde},
    {"kinetics-wavelengths", TcommandeSession::LambdasCinetique},
    {"beer-blank", TcommandeSession::BlancBeer},
    {"measure", TcommandeSession::Mesure},
    {"spectrum", TcommandeSession::Spectre},
    {"lines", TcommandeSession::Raies},
    {"calibrate-lines", TcommandeSession::EtalonnageRaies},
    {"scan", TcommandeSession::Balayage},
    {"auto", TcommandeSession::TempsAuto},
    {"start", TcommandeSession::Demarre},
    {"stop", TcommandeSession::Stop},
    {"enter", TcommandeSession::Saisie},
    {"undo", TcommandeSession::Defaire},
    {"reset-data", TcommandeSession::Raz},
    {"marker", TcommandeSession::Repere},
    {"calcul", TcommandeSession::Calcul},
    {"export", TcommandeSession::Enregistre},
    {"clip", TcommandeSession::Copie},
};
static_assert(std::size(kCommandesDecidees) == NbreCommandesSession,
              "every command the core decides has its CLI name");

// Accepted in every state (an analysis that lacks data answers why).
constexpr const char* kCommandesToujours[] = {
    "detect",  "transmittance", "generation", "green-filter", "mode", "deltaabs", "wait",
    "markers", "status",        "raw",        "limits",       "fit",  "peak",     "colour",
    "results", "open",          "save",       "note",         "quit"};

// A limit as a two-element JSON array [mini, maxi]: a range of 450 to 700 gives [450,700].
Json paire(const TLimite& l) {
  return Json::array({l.mini, l.maxi});
}

} // namespace

// The argument is ignored. The always-accepted commands come first, in their table's order. Each
// decided command follows only if RefusCommande gives an empty reason, that is, if the core
// accepts it in the session's current state. The answer puts the six ranges and that list under
// "limites".
std::string CliVilmaro::cmdLimites(const std::string&) {
  const TLimites l = Limites(*session_);
  std::vector<std::string> commandes(std::begin(kCommandesToujours), std::end(kCommandesToujours));
  for (const CommandeCli& c : kCommandesDecidees)
    if (RefusCommande(*session_, c.commande).empty()) commandes.emplace_back(c.nom);
  Json limites = Json::object();
  limites["lambdaTravail"] = paire(l.lambdaTravail);
  limites["pose"] = paire(l.pose);
  limites["filtreVert"] = paire(l.filtreVert);
  limites["duree"] = paire(l.duree);
  limites["nombre"] = paire(l.nombre);
  limites["deltaAbs"] = paire(l.deltaAbs);
  limites["commandes"] = commandes;
  return LigneJson(true).champ("limites", std::move(limites)).str();
}
