// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "export/ConstantePage.h"
#include "export/FormDDE.h"
#include "export/HoteExport.h"
#include "export/LienCurvalis.h"
#include "plateforme/Dialogues.h"
#include "plateforme/PompeEvenements.h"

// Fakes of the platform around the export: they record what the export asked for.
namespace vilmaro {

// Records each message and question. DemandeConfirmation answers reponse, so a test sets reponse
// to false to take the refusal path.
class FauxDialogues : public IDialogues {
public:
  void AfficheErreur(const std::string& texte) override { erreurs.push_back(texte); }
  bool DemandeConfirmation(const std::string& texte) override {
    questions.push_back(texte);
    return reponse;
  }
  // Answers reponsePerte when set, else "Oui" or "Non" as reponse says.
  TreponsePerte DemandeAvantPerte(const std::string& texte) override {
    questions.push_back(texte);
    if (reponsePerte) return *reponsePerte;
    return reponse ? TreponsePerte::rpOui : TreponsePerte::rpNon;
  }
  // Every special folder is reported as /tmp/, whatever is asked.
  std::string DossierSpecial(TDossier) override { return "/tmp/"; }

  std::vector<std::string> erreurs;
  std::vector<std::string> questions;
  bool reponse = true;
  std::optional<TreponsePerte> reponsePerte;
};

// A clock that moves only when waited on: attendreMs adds n milliseconds and logs n. A polling
// loop therefore ends without real delay, and a test can read the waits it made. ticks derives
// from ms at 55 ms per tick, so ms = 120 gives 2.
class FauxPompe : public IPompeEvenements {
public:
  std::uint32_t ticks() override { return static_cast<std::uint32_t>(ms / 55); }
  std::uint64_t millisecondes() override { return ms; }
  void laisserPasser() override {}
  void attendreMs(int n) override {
    attentes.push_back(n);
    ms += static_cast<std::uint64_t>(n);
  }
  std::uint64_t ms = 0;
  std::vector<int> attentes;
};

// A conversation whose openings succeed or fail as scripted (then as the last entry).
class FausseConversation : public IConversationDDE {
public:
  bool Ouvre(const std::string& service, const std::string& sujet) override {
    journal.push_back("ouvre " + service + " " + sujet);
    // Each opening takes the front of ouvertures, but the last entry is never removed. {false,
    // true} fails once, then succeeds on every later attempt. An empty queue succeeds.
    bool r = ouvertures.empty() ? true : ouvertures.front();
    if (ouvertures.size() > 1) ouvertures.pop_front();
    // ouverte mirrors the last outcome, so a failed reopening also reads as closed.
    ouverte = r;
    return r;
  }
  bool ExecuteMacro(const std::string& macro) override {
    journal.push_back("macro " + macro);
    macros.push_back(macro);
    return accepte;
  }
  void Ferme() override {
    journal.push_back("ferme");
    ouverte = false;
  }
  std::deque<bool> ouvertures;
  bool accepte = true;
  bool ouverte = false;
  // journal interleaves openings, macros and closings in call order; macros keeps only the macro
  // texts.
  std::vector<std::string> journal;
  std::vector<std::string> macros;
};

// Lance records the path it is asked for and succeeds as lancable says. It leaves enMarche
// unchanged.
class FauxLanceur : public ILanceurCurvalis {
public:
  bool EnMarche() override { return enMarche; }
  bool Lance(const std::string& executable) override {
    lances.push_back(executable);
    return lancable;
  }
  bool enMarche = false;
  bool lancable = true;
  std::vector<std::string> lances;
};

class FauxHote : public IHoteExport {
public:
  void SuspendAcq() override { journal.push_back("SuspendAcq"); }
  void ReprendAcq() override { journal.push_back("ReprendAcq"); }
  // Plays the dialog: activation, then the edits of the test, then OK or "Abandon".
  bool ExecuteConstantes(TConstantePage& page) override {
    journal.push_back("Constantes");
    page.FormActivate();
    // saisie lets a test change the page's fields between activation and validation.
    if (saisie) saisie(page);
    if (!ok) {
      page.CancelBtnClick();
      return false;
    }
    // With ok set, the outcome is whatever the page's own OK handler returns, given this host's
    // own FauxDialogues, which is separate from the bench's dialogues.
    return page.OKBtnClick(dialogues);
  }
  // Keeps the requested format for inspection and answers fichier. An unset fichier returns no
  // name.
  std::optional<std::string> DemandeFichier(const TFormatFichier& f) override {
    journal.push_back("DemandeFichier");
    format = f;
    return fichier;
  }
  void setSablier(bool s) override { journal.push_back(s ? "sablier" : "curseur"); }
  void PrendFocus() override { journal.push_back("PrendFocus"); }

  std::vector<std::string> journal;
  bool ok = true;
  void (*saisie)(TConstantePage&) = nullptr;
  std::optional<std::string> fichier;
  TFormatFichier format; // the save dialog's last
  FauxDialogues dialogues;
};

class FauxPressePapiers : public IPressePapiers {
public:
  void setTexte(const std::string& t) override {
    texte = t;
    // copies counts every call, so copying the same text twice still counts two.
    ++copies;
  }
  std::string texte;
  int copies = 0;
};

class FauxRegistre : public IRegistre {
public:
  // Linear search with exact-case comparison. The first matching entry wins among duplicates, and
  // a missing value gives an empty string.
  std::string LitChaine(const std::string& cle, const std::string& nom) const override {
    for (const auto& v : valeurs)
      if (v.cle == cle && v.nom == nom) return v.valeur;
    return {};
  }
  struct Valeur {
    std::string cle, nom, valeur;
  };
  std::vector<Valeur> valeurs;
};

// "Sauver" and its exports wired as the program wires them around a source, over
// the fakes above. The analysis program is already running.
struct BancExport {
  // dde is built from members declared before it, which member order constructs first; moving dde
  // above them would hand it unconstructed objects. lanceur starts out reporting the analysis
  // program as running.
  explicit BancExport(ISourceExport& source)
      : dde{source, page, hote, pressePapiers, dialogues, client} {
    lanceur.enMarche = true;
    dde.cheminExecutable = "/opt/vilmaro/vilmaro";
  }
  // page, client and dde are built from this object's own members, so copying or assigning is
  // refused.
  BancExport(const BancExport&) = delete;
  BancExport& operator=(const BancExport&) = delete;

  std::string nomConstante, uniteConstante, commentaire;
  // page is built from the three strings just above it, which are constructed first.
  TConstantePage page{nomConstante, uniteConstante, commentaire};
  FauxHote hote;
  FauxPressePapiers pressePapiers;
  FauxDialogues dialogues;
  FausseConversation conversation;
  FauxLanceur lanceur;
  FauxPompe pompe;
  // A second dialogs fake, separate from dialogues, so the client's messages are kept apart from
  // the export's.
  FauxDialogues dialoguesClient;
  TClientCurvalis client{conversation, lanceur, pompe, dialoguesClient};
  TFormDDE dde;
};

} // namespace vilmaro
