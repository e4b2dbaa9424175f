// SPDX-License-Identifier: GPL-3.0-or-later
// "open FILE": a data file or a text export read back as the current run.
#include "CliVilmaro.h"
#include "Json.h"
#include "langue/Messages.h"

using namespace vilmaro;

std::string CliVilmaro::cmdOuvre(const std::string& arg) {
  if (arg.empty()) return LigneJson(false).champ("error", Texte(TMessage::CliOpenUsage)).str();
  const TresultatOuverture r = session_->Ouvre(arg);
  vue_.prendMessages();
  if (r.issue == TissueOuverture::ioRefuse) return LigneJson(false).champ("error", r.erreur).str();
  if (r.issue == TissueOuverture::ioAnnule)
    return LigneJson(false).champ("error", Texte(TMessage::CliOuvertureAnnulee)).str();
  return LigneJson(true)
      .champ("mode", NomModeCli(donnees().ModeAcq))
      .champ("Nbre", donnees().Nbre)
      .str();
}
