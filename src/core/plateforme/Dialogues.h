#pragma once

#include <string>

namespace vilmaro {

// The special folders the program asks the system for.
enum class TDossier { Documents, Programmes, Configuration, Donnees };

// Modal message boxes and special folders, provided by the platform.
class IDialogues {
public:
  virtual ~IDialogues() = default;
  // Error icon, one "OK" button.
  virtual void AfficheErreur(const std::string& texte) = 0;
  // Question icon, "Oui"/"Non"; true for "Oui".
  virtual bool DemandeConfirmation(const std::string& texte) = 0;
  // The folder's path with a trailing separator, or empty when the system has none.
  virtual std::string DossierSpecial(TDossier dossier) = 0;
};

} // namespace vilmaro
