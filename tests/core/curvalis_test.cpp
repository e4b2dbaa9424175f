// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <unistd.h>

#include "export/ClientCurvalis.h"
#include "export/RegistreIni.h"
#include "export/ServeurDDE.h"
#include "fakes/FauxExport.h"
#include "fakes/FichiersTest.h"

using namespace vilmaro;

namespace {

// Tests how TClientCurvalis finds the program it talks to and sends it macros, along with the
// INI-backed registry and the macro-line helpers. Client bundles fakes for the conversation,
// launcher, pump and dialogues, so a test can read back what was opened, launched, waited for and
// reported. MajCurvalis is checked against a fake registry and real files that cree makes in a
// temporary folder, because a candidate counts only when its file exists. EnvoieMacro is then
// driven through its start, wait, retry and refusal paths.
void cree(const std::string& chemin) {
  std::ofstream(chemin) << "#!/bin/sh\n";
}

// The fakes are declared before the client, so they are constructed first and destroyed after it;
// the client is built from all four.
struct Client {
  FausseConversation conversation;
  FauxLanceur lanceur;
  FauxPompe pompe;
  FauxDialogues dialogues;
  TClientCurvalis client{conversation, lanceur, pompe, dialogues};
};

} // namespace

TEST(MajCurvalis, TakesTheFirstCandidateThatNamesAnExistingFile) {
  const test::TDossierTemporaire temporaire("curvalis");
  const std::string d = temporaire.chemin();
  cree(d + "premier");
  cree(d + "ffmpeg");
  cree(d + "Curvalis.exe");
  struct Cas {
    std::vector<FauxRegistre::Valeur> valeurs;
    std::string attendu;
    std::string service;
  };
  const std::string absent = d + "absent/Curvalis.exe";
  // In the first case both keys name existing files, and premier, under Software\\Curvalis, is the
  // one taken.
  const std::vector<Cas> cas = {
      {{{"Software\\Curvalis", "Path", d + "premier"},
        {"Software\\Curvalisffmpeg", "Path", d + "ffmpeg"}},
       d + "premier",
       "PREMIER"},
      // A value naming no file is passed over.
      {{{"Software\\Curvalis", "Path", absent},
        {"Software\\Curvalis\\Curvalis", "Path", d + "ffmpeg"}},
       d + "ffmpeg",
       "FFMPEG"},
      {{{"Software\\Curvalisffmpeg", "Path", d + "ffmpeg"}}, d + "ffmpeg", "FFMPEG"},
      // Nothing in the registry: this program's folder.
      {{}, d + "Curvalis.exe", "CURVALIS"},
  };
  for (const auto& c : cas) {
    Client t;
    FauxRegistre registre;
    registre.valeurs = c.valeurs;
    t.client.MajCurvalis(registre, d, "/nonexistent/Montalbe/Curvalis/");
    EXPECT_EQ(t.client.ServiceApplication(), c.attendu);
    EXPECT_EQ(t.client.Service(), c.service);
  }
  // rmdir needs an empty folder, so every file created above is unlinked first.
  for (const char* f : {"premier", "ffmpeg", "Curvalis.exe"}) ::unlink((d + f).c_str());
  ::rmdir(d.c_str());
}

// The default folder is never created, so none of the candidates built from it can exist.
TEST(MajCurvalis, FoundOnlyUnderCurvalisffmpegOrNowhere) {
  const test::TDossierTemporaire temporaire("curvalis");
  const std::string d = temporaire.chemin();
  const std::string defaut = d + "Montalbe/Curvalis/";
  Client t;
  FauxRegistre vide;
  t.client.MajCurvalis(vide, d, defaut);
  // No candidate exists: the last one stays.
  EXPECT_EQ(t.client.ServiceApplication(), defaut + "Curvalisffmpeg.exe");
  EXPECT_EQ(t.client.Service(), "CURVALISFFMPEG");

  cree(d + "Curvalisffmpeg.exe");
  FauxRegistre registre;
  registre.valeurs = {{"Software\\Curvalisffmpeg", "Path", d + "Curvalisffmpeg.exe"}};
  // A second call on the same client replaces the earlier choice, this time with a registry value
  // whose file exists.
  t.client.MajCurvalis(registre, d, defaut);
  EXPECT_EQ(t.client.Service(), "CURVALISFFMPEG");
  ::unlink((d + "Curvalisffmpeg.exe").c_str());
  ::rmdir(d.c_str());
}

// Sections and keys match whatever their case, values lose the spaces around =, and both CRLF and
// LF line ends are read. A key that is not found, or a missing file, gives an empty string.
TEST(RegistreIni, ReadsKeyPathsAsSections) {
  const test::TDossierTemporaire temporaire("curvalis");
  const std::string d = temporaire.chemin();
  std::ofstream(d + "registre.ini") << "[Software\\Curvalis]\r\nPath=/opt/c/Curvalis\r\n"
                                       "[software\\curvalisffmpeg]\npath = /opt/f\n";
  const TRegistreIni registre(d + "registre.ini");
  EXPECT_EQ(registre.LitChaine("Software\\Curvalis", "Path"), "/opt/c/Curvalis");
  EXPECT_EQ(registre.LitChaine("Software\\Curvalisffmpeg", "Path"), "/opt/f");
  EXPECT_EQ(registre.LitChaine("Software\\Curvalis\\Curvalis", "Path"), "");
  const TRegistreIni absent(d + "absent.ini");
  EXPECT_EQ(absent.LitChaine("Software\\Curvalis", "Path"), "");
  ::unlink((d + "registre.ini").c_str());
  ::rmdir(d.c_str());
}

// The launcher fake reports the program as not running. EnvoieMacro therefore launches the
// configured path, waits 2000 ms on the pump, opens the conversation with service and topic, sends
// the macro text and closes.
TEST(EnvoieMacro, StartsTheProgramWhenItDoesNotRunThenWaitsTwoSeconds) {
  Client t;
  t.client.setServiceApplication("/opt/Montalbe/Curvalis/Curvalis.exe");
  EXPECT_EQ(t.client.EnvoieMacro(TMacroCurvalis::mcClipLoad), TResultatMacro::rmExecutee);
  EXPECT_EQ(t.lanceur.lances, std::vector<std::string>{"/opt/Montalbe/Curvalis/Curvalis.exe"});
  EXPECT_EQ(t.pompe.attentes, std::vector<int>{2000});
  EXPECT_EQ(t.conversation.journal,
            (std::vector<std::string>{"ouvre CURVALIS ServeurDDE", "macro CLIP|LOAD", "ferme"}));
  EXPECT_TRUE(t.dialogues.erreurs.empty());
}

TEST(EnvoieMacro, ARunningProgramIsNotStartedAgain) {
  Client t;
  t.client.setServiceApplication("/x/Curvalis.exe");
  t.lanceur.enMarche = true;
  EXPECT_EQ(t.client.EnvoieMacro(TMacroCurvalis::mcClipAdd), TResultatMacro::rmExecutee);
  EXPECT_TRUE(t.lanceur.lances.empty());
  EXPECT_TRUE(t.pompe.attentes.empty());
  EXPECT_EQ(t.conversation.macros, std::vector<std::string>{"CLIP|ADD"});
}

// ouvertures lists the results of successive opening attempts. false then true makes the first
// attempt fail, the client waits 1000 ms, and the retry succeeds.
TEST(EnvoieMacro, OneRetryAfterASecondThenTheMessage) {
  {
    Client t;
    t.client.setServiceApplication("/x/Curvalis.exe");
    t.lanceur.enMarche = true;
    t.conversation.ouvertures = {false, true};
    EXPECT_EQ(t.client.EnvoieMacro(TMacroCurvalis::mcClipLoad), TResultatMacro::rmExecutee);
    EXPECT_EQ(t.pompe.attentes, std::vector<int>{1000});
    EXPECT_EQ(t.conversation.macros, std::vector<std::string>{"CLIP|LOAD"});
  }
  {
    // Not found: the start fails (no wait), both openings fail.
    Client t;
    t.client.setServiceApplication("/nulle/part/Curvalisffmpeg.exe");
    // The error message is built from the service name, which is taken from the path's file name
    // in capitals.
    t.lanceur.lancable = false;
    t.conversation.ouvertures = {false};
    EXPECT_EQ(t.client.EnvoieMacro(TMacroCurvalis::mcClipLoad),
              TResultatMacro::rmImpossibleDeLancer);
    EXPECT_EQ(t.pompe.attentes, std::vector<int>{1000});
    EXPECT_EQ(t.dialogues.erreurs, std::vector<std::string>{"Impossible de lancer CURVALISFFMPEG"});
    EXPECT_TRUE(t.conversation.macros.empty());
    EXPECT_EQ(t.conversation.journal.size(), 2u);
  }
}

// Even a refused macro ends with ferme, so the conversation never stays open after a failure.
TEST(EnvoieMacro, ARefusedMacroIsReportedAndTheConversationClosed) {
  Client t;
  t.client.setServiceApplication("/x/Curvalis.exe");
  t.lanceur.enMarche = true;
  t.conversation.accepte = false;
  EXPECT_EQ(t.client.EnvoieMacro(TMacroCurvalis::mcFileLoad), TResultatMacro::rmRefusee);
  EXPECT_EQ(t.dialogues.erreurs, std::vector<std::string>{"Transfert non exécuté"});
  EXPECT_EQ(t.conversation.journal.back(), "ferme");
  // A kind outside the four opens and closes, and executes nothing.
  t.conversation.journal.clear();
  // Casting 4 gives a kind beyond the four named ones, whose texts are checked in the next test.
  EXPECT_EQ(t.client.EnvoieMacro(static_cast<TMacroCurvalis>(4)), TResultatMacro::rmSansMacro);
  EXPECT_EQ(t.conversation.journal,
            (std::vector<std::string>{"ouvre CURVALIS ServeurDDE", "ferme"}));
}

TEST(EnvoieMacro, MacroTextsByKind) {
  EXPECT_EQ(TexteMacro(TMacroCurvalis::mcClipAdd), "CLIP|ADD");
  EXPECT_EQ(TexteMacro(TMacroCurvalis::mcClipLoad), "CLIP|LOAD");
  EXPECT_EQ(TexteMacro(TMacroCurvalis::mcClipPlus), "CLIP|PLUS");
  EXPECT_EQ(TexteMacro(TMacroCurvalis::mcFileLoad), "FILE|LOAD");
}

// The cases show focus only for text that splits into exactly one line. That line must equal FOCUS
// or GETDATA, ignoring case, or contain FILE or CONFIG in capitals. A leading space, a second line
// or an empty text each give false.
TEST(ServeurDDE, WhichMacrosBringTheWindowToTheFront) {
  struct Cas {
    const char* texte;
    bool focus;
  };
  const Cas cas[] = {
      {"FOCUS", true},      {"focus", true},           {"GetData", true},  {"GETDATA now", false},
      {"MYFILE", true},     {"FILE|LOAD", true},       {"xCONFIGx", true}, {"config", false},
      {"FOCUS\r\n", true},  {"FOCUS\r\nFOCUS", false}, {"", false},        {" FOCUS", false},
      {"CLIP|LOAD", false},
  };
  for (const auto& c : cas) EXPECT_EQ(MacroDonneLeFocus(LignesMacro(c.texte)), c.focus) << c.texte;
}

// Lines split on CRLF or LF. A final line end adds no empty line, but an empty line before it is
// kept, and an empty text gives no lines.
TEST(ServeurDDE, MacroLines) {
  EXPECT_EQ(LignesMacro("a\r\nb\nc"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(LignesMacro("a\r\n"), std::vector<std::string>{"a"});
  EXPECT_EQ(LignesMacro("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
  EXPECT_TRUE(LignesMacro("").empty());
}
