// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/RegistreIni.h"

namespace vilmaro {

// The INI file is loaded here, once, when the registry object is built.
TRegistreIni::TRegistreIni(const std::string& chemin) : fichier_(chemin) {
  fichier_.charge();
}

// A section or key the file lacks gives back the empty default passed here.
std::string TRegistreIni::LitChaine(const std::string& cle, const std::string& nom) const {
  return fichier_.ReadString(cle, nom, "");
}

} // namespace vilmaro
