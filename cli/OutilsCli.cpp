// SPDX-License-Identifier: GPL-3.0-or-later
// The small helpers the CLI's command files share.
#include "OutilsCli.h"

#include <cmath>

#include "Json.h"
#include "langue/Messages.h"
#include "modele/ZVTUTIL.h"

using namespace vilmaro;

namespace outils_cli {

std::string erreur(const std::string& texte) {
  return LigneJson(false).champ("error", texte).str();
}

// Parses with StrToFloatWin and accepts only a finite whole number of magnitude at most 1e6, so
// the cast to int cannot overflow. A fractional value such as 3.5, a value above a million or a
// missing value gives nullopt.
std::optional<int> entier(const std::string& texte) {
  const double v = StrToFloatWin(texte);
  if (v == ValeurManquante || !std::isfinite(v) || std::fabs(v) > 1e6) return std::nullopt;
  if (v != std::floor(v)) return std::nullopt;
  return static_cast<int>(v);
}

// Both ends are formatted with FloatToStrWin and passed as the message's two arguments, mini
// first.
std::string horsLimites(TMessage message, const TLimite& l) {
  return Texte(message, {FloatToStrWin(l.mini), FloatToStrWin(l.maxi)});
}

std::string nomEtat(TetatAcq etat) {
  switch (etat) {
  case TetatAcq::eaAttenteSynchro:
    return "attente";
  case TetatAcq::eaAttenteResul:
    return "en-cours";
  case TetatAcq::eaTerminee:
    return "terminee";
  }
  // Reached only for a value outside the three named states; the name is then empty.
  return {};
}

} // namespace outils_cli
