// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

#include "plateforme/Dialogues.h"

// Message boxes and special folders through Qt. Folders: Documents is the user's
// documents folder; Programmes is /opt/ (where add-on programs such as the
// analysis program are installed); Configuration and Donnees are the user's
// generic configuration and data folders (~/.config/, ~/.local/share/), to which
// callers add their program's name.
class DialoguesQt : public vilmaro::IDialogues {
public:
  explicit DialoguesQt(QWidget* parent = nullptr);
  void setParent(QWidget* parent) { parent_ = parent; }

  void AfficheErreur(const std::string& texte) override;
  bool DemandeConfirmation(const std::string& texte) override;
  vilmaro::TreponsePerte DemandeAvantPerte(const std::string& texte) override;
  std::string DossierSpecial(vilmaro::TDossier dossier) override;

  // The folder path with one trailing "/", empty for an empty path.
  static std::string avecSeparateurFinal(const QString& chemin);

private:
  QPointer<QWidget> parent_;
};
