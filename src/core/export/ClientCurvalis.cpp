// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/ClientCurvalis.h"
#include "langue/Messages.h"

#include <array>
#include <sys/stat.h>

#include "export/EcritureFichier.h"
#include "plateforme/Dialogues.h"
#include "plateforme/PompeEvenements.h"

namespace vilmaro {

namespace {

// True only for an existing regular file. An empty path is rejected before stat, and a folder of
// that name does not count.
bool fichierExiste(const std::string& chemin) {
  struct stat s {};
  return !chemin.empty() && ::stat(chemin.c_str(), &s) == 0 && S_ISREG(s.st_mode);
}

// Only ASCII letters are raised. Other bytes, such as those of accented UTF-8 names, pass
// unchanged.
std::string majuscules(std::string t) {
  for (char& c : t)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return t;
}

} // namespace

std::string TexteMacro(TMacroCurvalis kind) {
  switch (kind) {
  case TMacroCurvalis::mcClipAdd:
    return "CLIP|ADD";
  case TMacroCurvalis::mcClipLoad:
    return "CLIP|LOAD";
  case TMacroCurvalis::mcClipPlus:
    return "CLIP|PLUS";
  case TMacroCurvalis::mcFileLoad:
    return "FILE|LOAD";
  }
  // Reached only by a value outside the enumeration. The empty text makes EnvoieMacro open and
  // close the conversation without a macro and return rmSansMacro.
  return {};
}

TClientCurvalis::TClientCurvalis(IConversationDDE& conversation, ILanceurCurvalis& lanceur,
                                 IPompeEvenements& pompe, IDialogues& dialogues)
    : conversation_(conversation), lanceur_(lanceur), pompe_(pompe), dialogues_(dialogues) {}

void TClientCurvalis::MajCurvalis(const IRegistre& registre, const std::string& dossierProgramme,
                                  const std::string& dossierDefaut) {
  // Reading every candidate has no side effect; only the order of the tries matters.
  const std::array<std::string, 6> candidats{
      registre.LitChaine("Software\\Curvalis", "Path"),
      registre.LitChaine("Software\\Curvalis\\Curvalis", "Path"),
      registre.LitChaine("Software\\Curvalisffmpeg", "Path"),
      dossierProgramme + "Curvalis.exe",
      dossierDefaut + "Curvalis.exe",
      dossierDefaut + "Curvalisffmpeg.exe",
  };
  // Empty at first, so the first candidate is always taken; each later pass replaces the path only
  // while it names no file. Example: an empty first registry value and an existing second one keep
  // the second through the four passes after it.
  std::string chemin;
  for (const auto& candidat : candidats)
    if (!fichierExiste(chemin)) chemin = candidat;
  serviceApplication_ = chemin;
}

std::string TClientCurvalis::Service() const {
  return majuscules(NomSansExtension(serviceApplication_));
}

bool TClientCurvalis::Installe() {
  return lanceur_.EnMarche() || fichierExiste(serviceApplication_);
}

TResultatMacro TClientCurvalis::EnvoieMacro(TMacroCurvalis kind) {
  const std::string service = Service();
  // The wait follows only a start the launcher reports as done. A program already running, or a
  // start that failed, goes straight to opening.
  if (!lanceur_.EnMarche() && lanceur_.Lance(serviceApplication_))
    pompe_.attendreMs(AttenteLancementMs);
  if (!conversation_.Ouvre(service, Sujet)) {
    pompe_.attendreMs(AttenteReessaiMs);
    if (!conversation_.Ouvre(service, Sujet)) {
      dialogues_.AfficheErreur(Texte(TMessage::CurvalisLancementImpossible, {service}));
      return TResultatMacro::rmImpossibleDeLancer;
    }
  }
  // A kind whose text is empty leaves this result, and the conversation is closed without any
  // macro being sent.
  TResultatMacro resultat = TResultatMacro::rmSansMacro;
  const std::string macro = TexteMacro(kind);
  if (!macro.empty()) {
    if (conversation_.ExecuteMacro(macro)) {
      resultat = TResultatMacro::rmExecutee;
    } else {
      dialogues_.AfficheErreur(Texte(TMessage::CurvalisTransfertNonExecute));
      resultat = TResultatMacro::rmRefusee;
    }
  }
  // Reached only once a conversation was opened; the failure return above has nothing to close.
  conversation_.Ferme();
  return resultat;
}

} // namespace vilmaro
