// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/ServeurDDE.h"

namespace vilmaro {

namespace {

// Compares a with b, raising only a's ASCII lower-case letters, so b must already be in capitals;
// both must end together, so "getdata" matches "GETDATA" but "FOCUS1" does not match "FOCUS".
bool memeTexteSansCasse(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    char c = a[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != b[i]) return false;
  }
  return i == a.size() && b[i] == '\0';
}

} // namespace

std::vector<std::string> LignesMacro(const std::string& texte) {
  std::vector<std::string> lignes;
  std::size_t debut = 0;
  // Empty text gives no line, and the step past the last "\n" ends the loop, so "A\r\nB\r\n" gives
  // the two lines "A" and "B", the CR being dropped from each.
  while (debut < texte.size()) {
    auto fin = texte.find('\n', debut);
    if (fin == std::string::npos) fin = texte.size();
    std::string ligne = texte.substr(debut, fin - debut);
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    lignes.push_back(std::move(ligne));
    debut = fin + 1;
  }
  return lignes;
}

bool MacroDonneLeFocus(const std::vector<std::string>& macro) {
  if (macro.size() != 1) return false;
  const std::string& ligne = macro.front();
  // The keywords found anywhere are matched as written, in capitals.
  return ligne.find("CONFIG") != std::string::npos || ligne.find("FILE") != std::string::npos ||
         memeTexteSansCasse(ligne, "FOCUS") || memeTexteSansCasse(ligne, "GETDATA");
}

} // namespace vilmaro
