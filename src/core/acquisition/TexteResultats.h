// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "analyse/Ajustement.h"
#include "langue/Messages.h"

namespace vilmaro {

class TAcquisition;
class TgrapheZVT;

// Why a spectrum has no maximum to give.
inline constexpr TMessage MessageAucunSpectre = TMessage::PicAucunSpectre;
inline constexpr TMessage MessagePicTransmittance = TMessage::PicTransmittance;

// "Copier les résultats": the analyses of the run in plain text, one quantity a line
// with its unit, numbers as the results grid writes them (5 significant digits, the
// user's decimal separator), in the language spoken. erreur when the mode has no analysis or the
// analysis lacks data; texte is then empty.
struct TtexteResultats {
  std::string texte;
  std::string erreur;
};

// ordre: the kinetics order chosen in the window, else the best one.
TtexteResultats TexteResultats(const TAcquisition& acquisition, TgrapheZVT& graphe,
                               std::optional<TordreCinetique> ordre = std::nullopt);

} // namespace vilmaro
