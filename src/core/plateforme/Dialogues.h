// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vilmaro {

// The special folders the program asks the system for.
enum class TDossier { Documents, Programmes, Configuration, Donnees };

// The answer to a question asked before unsaved data are lost.
enum class TreponsePerte {
  rpOui,        // go on: the data are lost
  rpNon,        // keep the data: the action does not happen
  rpEnregistrer // save them first ("Enregistrer d'abord"), then go on
};

// Modal message boxes and special folders, provided by the platform.
class IDialogues {
public:
  virtual ~IDialogues() = default;
  // Error icon, one "OK" button.
  virtual void AfficheErreur(const std::string& texte) = 0;
  // Question icon, "Oui"/"Non"; true for "Oui". "Non" is the default: every question
  // asked this way deletes something.
  virtual bool DemandeConfirmation(const std::string& texte) = 0;
  // Question icon, "Enregistrer d'abord", "Oui" and "Non" (the default).
  virtual TreponsePerte DemandeAvantPerte(const std::string& texte) = 0;
  // The folder's path with a trailing separator, or empty when the system has none.
  virtual std::string DossierSpecial(TDossier dossier) = 0;
};

} // namespace vilmaro
