// SPDX-License-Identifier: GPL-3.0-or-later
#include "liaison/UtilitairesPylex.h"

#include "langue/Messages.h"
#include "liaison/DossierProgramme.h"

#include <cctype>
#include <fstream>

namespace vilmaro {

namespace {

// Returns the byte 0–255 spelled by the hex digits at s[i] and s[i + 1], in either case, or -1 if
// either is not a hex digit; "3e" gives 3*16 + 14 = 62. s must hold index i + 1.
int hex2(const std::string& s, std::size_t i) {
  const auto chiffre = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    const int u = std::toupper(static_cast<unsigned char>(c));
    return (u >= 'A' && u <= 'F') ? u - 'A' + 10 : -1;
  };
  const int h = chiffre(s[i]);
  const int l = chiffre(s[i + 1]);
  return (h < 0 || l < 0) ? -1 : h * 16 + l;
}

// Appends each non-empty line with its trailing carriage returns and spaces removed, so that CRLF
// files compare equal to the expected lines. Returns false only when the file cannot be opened.
bool litLignes(const std::string& chemin, std::vector<std::string>& lignes) {
  std::ifstream f(chemin);
  if (!f) return false;
  std::string l;
  while (std::getline(f, l)) {
    while (!l.empty() && (l.back() == '\r' || l.back() == ' ')) l.pop_back();
    if (!l.empty()) lignes.push_back(l);
  }
  return true;
}

// The Intel HEX end-of-file record; the last line of each image must match it exactly.
constexpr const char* kFinHex = ":00000001FF";

// lignes: an optional header line, then records ending with the end record.
bool imageValide(const std::vector<std::string>& lignes, std::size_t nbre,
                 const std::string& premiere, std::size_t longueurMax) {
  // Needs the exact line count, first line and end record. The loop then allows a non-record line
  // only at index 0, and checks every record's checksum.
  if (lignes.size() != nbre || lignes.front() != premiere || lignes.back() != kFinHex) return false;
  for (std::size_t i = 0; i < lignes.size(); ++i) {
    if (lignes[i].size() > longueurMax) return false;
    if (lignes[i][0] == ':' && !enregistrementHexValide(lignes[i])) return false;
    if (lignes[i][0] != ':' && i != 0) return false;
  }
  return true;
}

void chargeImage(const std::string& dossier, const char* fichier, std::size_t nbre,
                 const std::string& premiere, std::size_t longueurMax,
                 std::vector<std::string>& image, std::string& erreur) {
  std::vector<std::string> lignes;
  const std::string chemin = cheminDonnee(dossier, fichier);
  const auto ajoute = [&erreur](const std::string& raison) {
    // With several bad images, the first reason stands alone and each later one is joined to it by
    // AvisEtAvis.
    erreur = erreur.empty() ? raison : Texte(TMessage::AvisEtAvis, {erreur, raison});
  };
  if (!litLignes(chemin, lignes)) {
    ajoute(Texte(TMessage::UtilitaireIntrouvable, {chemin}));
    return;
  }
  if (!imageValide(lignes, nbre, premiere, longueurMax)) {
    ajoute(Texte(TMessage::UtilitaireIncorrect, {chemin}));
    return;
  }
  // image is filled only when the whole file passed; otherwise it keeps its former contents.
  image = std::move(lignes);
}

} // namespace

bool enregistrementHexValide(const std::string& ligne) {
  // The shortest record has 11 characters: a colon, then five hex bytes; an odd count after the
  // colon cannot be whole bytes.
  if (ligne.size() < 11 || ligne[0] != ':' || (ligne.size() - 1) % 2 != 0) return false;
  int somme = 0;
  for (std::size_t i = 1; i < ligne.size(); i += 2) {
    const int b = hex2(ligne, i);
    if (b < 0) return false;
    somme += b;
  }
  const int longueur = hex2(ligne, 1);
  // All bytes, checksum included, must sum to 0 modulo 256, and the data count must match the
  // length: a count of 4 needs 11 + 8 = 19 characters.
  return (somme & 0xFF) == 0 && ligne.size() == 11 + 2 * static_cast<std::size_t>(longueur);
}

TUtilitairesPylex TUtilitairesPylex::charge(const std::string& dossier) {
  TUtilitairesPylex u;
  // All three loads run even after a failure, so erreur names every bad image.
  chargeImage(dossier, kFichierZVT, 23, ":043E3B0012203521FB", 64, u.zvt, u.erreur);
  chargeImage(dossier, kFichierZVKBas, 10, "yutil 0 L", 80, u.zvkBas, u.erreur);
  chargeImage(dossier, kFichierZVKHaut, 10, "yutil 0 H", 80, u.zvkHaut, u.erreur);
  return u;
}

} // namespace vilmaro
