// SPDX-License-Identifier: GPL-3.0-or-later
// Whatever bytes the settings file holds (any encoding, byte-order marks, zeros,
// huge lines), reading it, writing it back and reading that again must give the
// same contents: what the reader kept survives a save. Nothing may crash or take
// more than linear time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ConversionsChargees.h"
#include "modele/FormatNombre.h"
#include "systeme/FichierIni.h"

using namespace vilmaro;

namespace {

void verifie(bool condition) {
  if (!condition) std::abort();
}

std::string_view rogne(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Section and key pairs to look up: some the program reads, and those the text
// itself seems to hold (a few dozen at most, so the lookups stay cheap).
using Noms = std::vector<std::pair<std::string, std::string>>;

Noms nomsDuTexte(const std::string& texte) {
  Noms n{{"Spectro", "Pylex"}, {"BALAYAGE", "durée"}, {"Constante", "Unité"}, {"x", ""}};
  std::string section;
  std::string_view reste(texte);
  for (int lignes = 0; !reste.empty() && lignes < 12 && n.size() < 12; ++lignes) {
    const auto fin = reste.find('\n');
    const std::string_view ligne = rogne(reste.substr(0, fin));
    reste = fin == std::string_view::npos ? std::string_view() : reste.substr(fin + 1);
    if (ligne.size() >= 2 && ligne.front() == '[' && ligne.back() == ']')
      section = std::string(rogne(ligne.substr(1, ligne.size() - 2)));
    else if (const auto egal = ligne.find('='); egal != std::string_view::npos)
      n.emplace_back(section, std::string(rogne(ligne.substr(0, egal))));
  }
  return n;
}

// Both files answer every lookup alike.
void memesReponses(const TFichierIni& a, const TFichierIni& b, const Noms& noms) {
  for (const auto& [s, c] : noms) {
    verifie(a.ValueExists(s, c) == b.ValueExists(s, c));
    verifie(a.ReadString(s, c, "\x01") == b.ReadString(s, c, "\x01"));
    verifie(a.ReadInteger(s, c, -7) == b.ReadInteger(s, c, -7));
    const double x = a.ReadFloat(s, c, -7.5);
    verifie(x == b.ReadFloat(s, c, -7.5));
    verifie(x == x); // never a NaN
  }
}

// Reads bytes, writes them back, reads again: the contents and the encoding stay.
TFichierIni allerRetour(const TFichierIni& a) {
  const std::string octets = a.octets();
  TFichierIni b;
  b.lisOctets(octets);
  verifie(b.encodage() == a.encodage());
  verifie(b.texte() == a.texte());
  verifie(b.octets() == octets);
  return b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  if (taille == 0) return 0;
  fuzz::gardeConversionsChargees();
  // The first byte: the system separator, and a line break inside a written value.
  const std::uint8_t choix = donnees[0];
  setSeparateurDecimal((choix & 1) ? ',' : '.');
  std::string octets(reinterpret_cast<const char*>(donnees) + 1, taille - 1);
  // Bytes that begin with "GRAND" (a seed does): the rest, followed by one huge line
  // of 16 KiB made of the same bytes (of "=" when there are none).
  const bool grand = octets.starts_with("GRAND");
  if (grand) {
    constexpr std::size_t kTailleGrandeLigne = 16 * 1024;
    octets.erase(0, 5);
    std::string ligne = octets.empty() ? std::string("=") : octets;
    for (char& c : ligne)
      if (c == '\n') c = '=';
    std::string repete = octets + "\n";
    repete.reserve(kTailleGrandeLigne + ligne.size());
    while (repete.size() < kTailleGrandeLigne) repete += ligne;
    octets.swap(repete);
  }

  TFichierIni a;
  a.lisOctets(octets);
  const TFichierIni b = allerRetour(a);
  const Noms noms = nomsDuTexte(a.texte());
  memesReponses(a, b, noms);

  // Writing values into whatever the file held: a written key reads back as it was
  // given (a line break within it becomes a blank), and the file still survives a
  // save. The value comes from the file itself, so its encoding can hold it.
  TFichierIni c = b;
  const std::string texte = a.texte();
  std::string valeur = texte.substr(0, texte.find("\r\n"));
  if (choix & 2) valeur += "\r\n[Spectro]\r\nPylex=3";
  c.WriteString("Constante", "Nom", valeur);
  const int entier = static_cast<int>(taille) - 1000;
  c.WriteInteger("Spectro", "Pylex", entier);
  const double reel = 0.1 * static_cast<double>(taille);
  c.WriteFloat("Balayage", "Durée", reel);
  std::string attendu = valeur;
  for (char& x : attendu)
    if (x == '\r' || x == '\n') x = ' ';
  attendu = std::string(rogne(attendu));
  // The reader trims the blanks around a value, so the file read back is compared
  // with its own next round trip.
  TFichierIni d;
  d.lisOctets(c.octets());
  const TFichierIni e = allerRetour(d);
  const TFichierIni& dc = d;
  for (const TFichierIni* f : {static_cast<const TFichierIni*>(&c), &dc, &e}) {
    verifie(std::string(rogne(f->ReadString("CONSTANTE", "nom", "\x01"))) == attendu);
    verifie(f->ReadInteger("SPECTRO", "pylex", 12345) == entier);
    const double relu = f->ReadFloat("balayage", "DURÉE", -1);
    verifie(relu >= reel * (1 - 1e-14) && relu <= reel * (1 + 1e-14));
  }
  verifie(d.ReadString("Constante", "Nom", "\x01") == attendu);
  memesReponses(d, e, noms);
  setSeparateurDecimal('.');
  return 0;
}
