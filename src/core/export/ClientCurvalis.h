// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "export/LienCurvalis.h"

namespace vilmaro {

class IDialogues;
class IPompeEvenements;

// The macros of the client conversation, by kind (0..3).
enum class TMacroCurvalis { mcClipAdd, mcClipLoad, mcClipPlus, mcFileLoad };

// The macro's text ("CLIP|ADD", ...); empty for a kind outside the enumeration.
std::string TexteMacro(TMacroCurvalis kind);

// How a macro went.
enum class TResultatMacro { rmExecutee, rmImpossibleDeLancer, rmRefusee, rmSansMacro };

// The client side of the link: finds the analysis program, starts it when it does
// not run, and executes one macro per conversation.
class TClientCurvalis {
public:
  static constexpr const char* Sujet = "ServeurDDE";
  static constexpr const char* Item = "ServeurItem";
  static constexpr int AttenteLancementMs = 2000;
  static constexpr int AttenteReessaiMs = 1000;

  TClientCurvalis(IConversationDDE& conversation, ILanceurCurvalis& lanceur,
                  IPompeEvenements& pompe, IDialogues& dialogues);

  // The six candidates, each tried while the path is empty or names no existing file:
  // the registry values "Path" of Software\Curvalis, Software\Curvalis\Curvalis and
  // Software\Curvalisffmpeg, then dossierProgramme + "Curvalis.exe", dossierDefaut +
  // "Curvalis.exe" and dossierDefaut + "Curvalisffmpeg.exe". The last one tried stays
  // even when it does not exist. Folders end with "/".
  void MajCurvalis(const IRegistre& registre, const std::string& dossierProgramme,
                   const std::string& dossierDefaut);

  // The executable that is started (the conversation's service application).
  const std::string& ServiceApplication() const { return serviceApplication_; }
  void setServiceApplication(const std::string& chemin) { serviceApplication_ = chemin; }
  // Its file name without folder and extension, in upper case ("CURVALIS").
  std::string Service() const;
  // The analysis program can be reached: it runs, or its executable is there to
  // be started.
  bool Installe();

  // Starts the analysis program when it does not run (then waits 2000 ms), opens the
  // conversation (once more after 1000 ms), executes the macro and closes. Shows
  // "Impossible de lancer " + service, or "Transfert non exécuté".
  TResultatMacro EnvoieMacro(TMacroCurvalis kind);

private:
  IConversationDDE& conversation_;
  ILanceurCurvalis& lanceur_;
  IPompeEvenements& pompe_;
  IDialogues& dialogues_;
  std::string serviceApplication_;
};

} // namespace vilmaro
