// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "export/LienCurvalis.h"
#include "systeme/FichierIni.h"

namespace vilmaro {

// The per-user registry stand-in: an INI file whose sections are the key paths
// ("[Software\Curvalis]") and whose keys are the value names ("Path=...").
class TRegistreIni : public IRegistre {
public:
  // Reads the file at once; a missing or unreadable file reads as an empty registry.
  explicit TRegistreIni(const std::string& chemin);
  std::string LitChaine(const std::string& cle, const std::string& nom) const override;

private:
  TFichierIni fichier_;
};

} // namespace vilmaro
