// SPDX-License-Identifier: GPL-3.0-or-later
// "open FILE": the program's own file, a data file or a text export read back as the
// current run; "save FILE.vilmaro" and "note TEXT": the program's own file and its note.
#include "CliVilmaro.h"
#include "Json.h"
#include "export/EcritureFichier.h"
#include "fichier/FichierVilmaro.h"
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

std::string CliVilmaro::cmdEnregistre(const std::string& arg) {
  if (arg.empty()) return LigneJson(false).champ("error", Texte(TMessage::CliSaveUsage)).str();
  // "save run" writes run.vilmaro: the file is always the program's own.
  const std::string chemin =
      ExtensionMinuscule(arg) == ExtensionVilmaro ? arg : arg + "." + ExtensionVilmaro;
  if (const std::string e = session_->Enregistre(chemin); !e.empty())
    return LigneJson(false).champ("error", e).str();
  return LigneJson(true).champ("file", chemin).str();
}

std::string CliVilmaro::cmdNote(const std::string& arg) {
  session_->note() = arg;
  return LigneJson(true).champ("note", session_->note()).str();
}
