// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace vilmaro {

// The spectrometer utilities that the reset loads into the ZVT and the ZVK: text
// lines of Intel HEX records, kept as data files beside the program.
struct TUtilitairesPylex {
  static constexpr const char* kFichierZVT = "utilitaire-zvt.hex";
  static constexpr const char* kFichierZVKBas = "utilitaire-zvk-bas.hex";
  static constexpr const char* kFichierZVKHaut = "utilitaire-zvk-haut.hex";

  std::vector<std::string> zvt;     // 23 lines
  std::vector<std::string> zvkBas;  // "yutil 0 L", 8 records, end record
  std::vector<std::string> zvkHaut; // "yutil 0 H", 8 records, end record
  // Why an image could not be used (French); empty when all three are good.
  std::string erreur;

  // Reads the three files beside the program in dossier (ending with '/'), or from
  // its installed data folder (cheminDonnee). An image whose file is missing or
  // malformed stays empty and is named in erreur.
  static TUtilitairesPylex charge(const std::string& dossier);
};

// Whether a line is an Intel HEX record with a correct length and checksum.
bool enregistrementHexValide(const std::string& ligne);

} // namespace vilmaro
