// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "capteur/LimitesCapteur.h"
#include "langue/Messages.h"
#include "modele/ZVTDEF.h"

// The small helpers the CLI's command files share.
namespace outils_cli {

// {"ok":false,"error":texte}
std::string erreur(const std::string& texte);
// A typed integer; nullopt when the text is not one.
std::optional<int> entier(const std::string& texte);
// "de 450 à 700": the ends of a range as the messages write them.
std::string horsLimites(vilmaro::TMessage message, const vilmaro::TLimite& l);
// The state's name in the answers: "attente", "en-cours", "terminee".
std::string nomEtat(vilmaro::TetatAcq etat);

// Runs a closing action on every way out of a command.
class EnSortant {
public:
  explicit EnSortant(std::function<void()> action) : action_(std::move(action)) {}
  EnSortant(const EnSortant&) = delete;
  EnSortant& operator=(const EnSortant&) = delete;
  ~EnSortant() { action_(); }

private:
  std::function<void()> action_;
};

} // namespace outils_cli
