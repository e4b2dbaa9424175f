// SPDX-License-Identifier: GPL-3.0-or-later
#include "systeme/FichierIni.h"
#include "langue/Messages.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string_view>

#include "modele/ZVTUTIL.h"
#include "systeme/RaisonSysteme.h"
#include "systeme/RemplacementFichier.h"

namespace vilmaro {

namespace {

// Spaces and tabs are trimmed at both ends, and CR only at the end, so a CR left before a line's
// end never stays in a key or value.
std::string_view rogne(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Lower case of one UTF-8 character for name comparison: ASCII, and the Latin-1
// capitals U+00C0..U+00DE (except U+00D7) that French names use.
std::string minuscules(const std::string& s) {
  std::string r;
  r.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 'A' && c <= 'Z') {
      r += static_cast<char>(c + 32);
    } else if (c == 0xC3 && i + 1 < s.size()) {
      auto suite = static_cast<unsigned char>(s[i + 1]);
      // In UTF-8 the capitals U+00C0..U+00DE are C3 80..C3 9E, and their lower cases are 0x20
      // higher: C3 89 becomes C3 A9. C3 97, the multiplication sign, is left as it is.
      if (suite >= 0x80 && suite <= 0x9E && suite != 0x97) suite += 0x20;
      r += static_cast<char>(c);
      r += static_cast<char>(suite);
      ++i;
    } else {
      r += static_cast<char>(c);
    }
  }
  return r;
}

bool lisEntier(std::string_view s, int& valeur) {
  s = rogne(s);
  // from_chars refuses a leading '+', so it is removed first. A space after it still fails: "+ 5"
  // is not read.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  const auto [fin, ec] = std::from_chars(s.data(), s.data() + s.size(), valeur);
  // The whole text must be the number, so "12abc" and a value outside int's range both give false.
  return ec == std::errc() && fin == s.data() + s.size();
}

// A real written with the system separator: sign, digits with at most one separator,
// optional exponent. Nothing else is accepted.
bool lisReel(std::string_view s, char separateur, double& valeur) {
  s = rogne(s);
  std::string t(s);
  if (separateur != '.') {
    // With another separator, a dot is refused outright. Only the first separator becomes a dot,
    // so "1,2,3" stops at the second comma and fails the end check.
    if (t.find('.') != std::string::npos) return false;
    const auto p = t.find(separateur);
    if (p != std::string::npos) t[p] = '.';
  }
  if (!t.empty() && t.front() == '+') t.erase(0, 1);
  // Letters that could spell nan, inf or a hexadecimal form are refused before parsing. The 'e' of
  // an exponent is still allowed.
  if (t.empty() || t.find_first_of("nNiIxXpP") != std::string::npos) return false;
  const auto [fin, ec] =
      std::from_chars(t.data(), t.data() + t.size(), valeur, std::chars_format::general);
  return ec == std::errc() && fin == t.data() + t.size() && std::isfinite(valeur);
}

} // namespace

bool MemeNom(const std::string& a, const std::string& b) {
  // minuscules keeps each string's byte length, so strings of different lengths can never match.
  // Otherwise the comparison ignores case for ASCII and the Latin-1 capitals.
  return a.size() == b.size() ? minuscules(a) == minuscules(b) : false;
}

bool TFichierIni::charge() {
  entete_.clear();
  sections_.clear();
  encodage_ = TEncodage::Windows1252;
  erreur_.clear();
  std::string octets;
  const int e = LitFichier(chemin_, octets);
  // A missing file is not an error: the contents stay empty and erreur_ stays clear, so a later
  // enregistre may create the file.
  if (e == ENOENT || e == ENOTDIR) return false; // nothing there yet: it will be made
  if (e != 0) {
    illisible_ = true;
    erreur_ = Texte(TMessage::ReglagesIllisibles, {chemin_, RaisonSysteme(e)});
    return false;
  }
  lisOctets(octets);
  // When the parsed contents fail the check, illisible_ makes enregistre refuse to write over the
  // file.
  if (!ressembleADesReglages()) {
    // Written over, what it holds would be lost: it is kept as it is, as an unreadable one.
    entete_.clear();
    sections_.clear();
    illisible_ = true;
    erreur_ = Texte(TMessage::ReglagesIllisibles, {chemin_, RaisonSysteme(kPasDesReglages)});
    return false;
  }
  return true;
}

bool TFichierIni::ressembleADesReglages() const {
  // A NUL byte in any section name, key or value means the file holds binary data rather than
  // text.
  const auto nul = [](const std::string& t) { return t.find('\0') != std::string::npos; };
  for (const auto& s : sections_) {
    if (nul(s.nom)) return false;
    for (const auto& l : s.lignes)
      if (nul(l.cle) || nul(l.valeur)) return false;
  }
  // Before the first section only blank lines and comments: anything else means the
  // sections were not seen (a binary file, or lines this reader could not split).
  for (const auto& l : entete_) {
    const std::string_view net = rogne(l.valeur);
    if (!net.empty() && net.front() != ';' && net.front() != '#') return false;
  }
  return true;
}

void TFichierIni::lisOctets(const std::string& octets) {
  encodage_ = DetecteEncodage(octets);
  lisTexte(VersUtf8(octets, encodage_));
}

void TFichierIni::lisTexte(const std::string& utf8) {
  entete_.clear();
  sections_.clear();
  std::string_view reste(utf8);
  while (!reste.empty()) {
    // A line ends at CR LF, LF or CR alone (an old Mac's file).
    const auto fin = reste.find_first_of("\r\n");
    const std::string_view ligne = reste.substr(0, fin);
    // The last line may have no ending, and the rest of the text is then consumed whole.
    if (fin == std::string_view::npos)
      reste = {};
    else
      reste.remove_prefix(fin + (reste.compare(fin, 2, "\r\n") == 0 ? 2 : 1));
    const std::string_view net = rogne(ligne);
    // A header is a trimmed line with brackets at both ends. The name inside is trimmed too, so "[
    // a ]" names "a".
    if (net.size() >= 2 && net.front() == '[' && net.back() == ']') {
      sections_.push_back({std::string(rogne(net.substr(1, net.size() - 2))), {}});
      continue;
    }
    Ligne l;
    const auto egal = ligne.find('=');
    // A line becomes a key only inside a section, with an '=' present and not starting with ';'.
    // Key and value are each trimmed.
    if (egal != std::string_view::npos && !net.starts_with(';') && !sections_.empty()) {
      l.estCle = true;
      l.cle = std::string(rogne(ligne.substr(0, egal)));
      l.valeur = std::string(rogne(ligne.substr(egal + 1)));
    } else {
      // Other lines, such as comments, blanks and the text before the first section, keep their
      // raw untrimmed text, so texte() writes them back as they were read.
      l.valeur = std::string(ligne);
    }
    (sections_.empty() ? entete_ : sections_.back().lignes).push_back(std::move(l));
  }
}

std::string TFichierIni::texte() const {
  std::string t;
  // Every line is written with CR LF, whatever ending it had when read.
  for (const auto& l : entete_) t += l.valeur + "\r\n";
  for (const auto& s : sections_) {
    t += "[" + s.nom + "]\r\n";
    for (const auto& l : s.lignes)
      t += l.estCle ? l.cle + "=" + l.valeur + "\r\n" : l.valeur + "\r\n";
  }
  return t;
}

bool TFichierIni::enregistre() {
  erreur_.clear();
  // An unreadable file is never replaced, so it survives as it was. The changes held in memory are
  // not written.
  if (illisible_) {
    erreur_ = Texte(TMessage::ReglagesNonEnregistresIllisibles, {chemin_});
    return false;
  }
  // A nonzero code from RemplaceFichier is an errno-style reason, which becomes the message in
  // erreur_.
  const int e = RemplaceFichier(chemin_, octets());
  if (e != 0) erreur_ = Texte(TMessage::ReglagesNonEnregistres, {chemin_, RaisonSysteme(e)});
  return e == 0;
}

const TFichierIni::Ligne* TFichierIni::trouve(const std::string& section,
                                              const std::string& cle) const {
  for (const auto& s : sections_) {
    // Every section with a matching name is searched in file order, and the first matching key
    // wins, even when a later duplicate section holds the same key.
    if (!MemeNom(s.nom, section)) continue;
    for (const auto& l : s.lignes)
      if (l.estCle && MemeNom(l.cle, cle)) return &l;
  }
  return nullptr;
}

bool TFichierIni::ValueExists(const std::string& section, const std::string& cle) const {
  return trouve(section, cle) != nullptr;
}

std::string TFichierIni::ReadString(const std::string& section, const std::string& cle,
                                    const std::string& defaut) const {
  const Ligne* l = trouve(section, cle);
  return l == nullptr ? defaut : l->valeur;
}

int TFichierIni::ReadInteger(const std::string& section, const std::string& cle, int defaut) const {
  const Ligne* l = trouve(section, cle);
  int v = 0;
  // A present value that is not an integer, such as "1.5", gives the default just as an absent key
  // does.
  return l != nullptr && lisEntier(l->valeur, v) ? v : defaut;
}

bool TFichierIni::ReadBool(const std::string& section, const std::string& cle, bool defaut) const {
  // Any nonzero integer reads as true, including "-1". A value that is not an integer falls back
  // to defaut.
  return ReadInteger(section, cle, defaut ? 1 : 0) != 0;
}

double TFichierIni::ReadFloat(const std::string& section, const std::string& cle,
                              double defaut) const {
  const Ligne* l = trouve(section, cle);
  double v = 0;
  // The value must use SeparateurDecimal(). When that separator is a comma, "1.5" is refused and
  // gives the default.
  return l != nullptr && lisReel(l->valeur, SeparateurDecimal(), v) ? v : defaut;
}

void TFichierIni::WriteString(const std::string& section, const std::string& cle,
                              const std::string& valeur) {
  // Line breaks would split the entry: a value is one line.
  std::string propre = valeur;
  for (char& c : propre)
    if (c == '\r' || c == '\n') c = ' ';
  Section* cible = nullptr;
  for (auto& s : sections_) {
    if (!MemeNom(s.nom, section)) continue;
    // New keys go into the first section with that name, but a key already present in a later
    // duplicate section is updated where it is.
    if (cible == nullptr) cible = &s;
    for (auto& l : s.lignes)
      if (l.estCle && MemeNom(l.cle, cle)) {
        l.valeur = propre;
        return;
      }
  }
  if (cible == nullptr) {
    // A new section is appended at the end, named with the caller's spelling.
    sections_.push_back({section, {}});
    cible = &sections_.back();
  }
  // After the section's last key, so blank lines between sections stay where they are.
  auto pos = cible->lignes.end();
  // The insertion point steps back over blank non-key lines only. With the lines k=1, "", "" the
  // new key goes at index 1, and a trailing comment line stops the scan.
  while (pos != cible->lignes.begin() && !std::prev(pos)->estCle &&
         rogne(std::prev(pos)->valeur).empty())
    --pos;
  cible->lignes.insert(pos, Ligne{true, cle, propre});
}

void TFichierIni::WriteInteger(const std::string& section, const std::string& cle, int valeur) {
  WriteString(section, cle, std::to_string(valeur));
}

void TFichierIni::WriteBool(const std::string& section, const std::string& cle, bool valeur) {
  WriteString(section, cle, valeur ? "1" : "0");
}

void TFichierIni::WriteFloat(const std::string& section, const std::string& cle, double valeur) {
  WriteString(section, cle, FloatToStrPrec(valeur, 15));
}

} // namespace vilmaro
