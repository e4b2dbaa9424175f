// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "export/HoteExport.h"
#include "export/LienCurvalis.h"
#include "plateforme/Dialogues.h"

// The platform around the export and the dialogs, without a window.

// The clipboard: the text is kept for the "clip" command.
class PressePapiersCli : public vilmaro::IPressePapiers {
public:
  void setTexte(const std::string& texte) override { texte_ = texte; }
  std::optional<std::string> prendTexte() { return std::exchange(texte_, std::nullopt); }

private:
  std::optional<std::string> texte_;
};

// Message boxes collected for the command's answer; every question answered "Oui"
// (a command is the user's confirmed click).
class DialoguesCli : public vilmaro::IDialogues {
public:
  explicit DialoguesCli(std::function<void(const std::string&)> message)
      : message_(std::move(message)) {}
  void AfficheErreur(const std::string& texte) override { message_(texte); }
  bool DemandeConfirmation(const std::string& texte) override;
  // Goes on without saving: the command says what to do.
  vilmaro::TreponsePerte DemandeAvantPerte(const std::string& texte) override;
  std::string DossierSpecial(vilmaro::TDossier dossier) override;

private:
  std::function<void(const std::string&)> message_;
};

// The window's part of the export: the file name given by the command, the page
// constants as they stand.
class HoteExportCli : public vilmaro::IHoteExport {
public:
  HoteExportCli(std::function<void()> suspend, std::function<void()> reprend)
      : suspend_(std::move(suspend)), reprend_(std::move(reprend)) {}
  void SuspendAcq() override { suspend_(); }
  void ReprendAcq() override { reprend_(); }
  bool ExecuteConstantes(vilmaro::TConstantePage&) override { return false; }
  std::optional<std::string> DemandeFichier(const vilmaro::TFormatFichier&) override {
    return std::exchange(fichier, std::nullopt);
  }
  void setSablier(bool) override {}
  void PrendFocus() override {}

  std::optional<std::string> fichier;

private:
  std::function<void()> suspend_, reprend_;
};

// No analysis program is reached from the CLI: the exports go to files and text.
class ConversationCli : public vilmaro::IConversationDDE {
public:
  bool Ouvre(const std::string&, const std::string&) override { return false; }
  bool ExecuteMacro(const std::string&) override { return false; }
  void Ferme() override {}
};

class LanceurCli : public vilmaro::ILanceurCurvalis {
public:
  bool EnMarche() override { return false; }
  bool Lance(const std::string&) override { return false; }
};
