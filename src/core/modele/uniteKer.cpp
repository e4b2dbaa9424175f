// SPDX-License-Identifier: GPL-3.0-or-later
#include "modele/uniteKer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string_view>

#include "modele/FormatNombre.h"
#include "modele/Utf8.h"
#include "modele/ValeurManquante.h"
#include "modele/ZVTUTIL.h"

namespace vilmaro {

namespace {

// Raised inside the name reader only; the setter catches it.
class EUniteError : public std::runtime_error {
public:
  EUniteError() : std::runtime_error("Erreur unité") {}
};

constexpr char32_t kMicro = U'\u00B5';

// The fifteen decimal prefixes: letter and power.
struct Prefixe {
  char32_t lettre;
  int puissance;
};
// Besides the thousand steps, the table has h, d and c, and has no y or z; each letter and each
// power appears once, so the two lookups below are unambiguous.
constexpr Prefixe kPrefixes[] = {{U'E', 18},   {U'P', 15}, {U'T', 12},  {U'G', 9},   {U'M', 6},
                                 {U'k', 3},    {U'h', 2},  {U'd', -1},  {U'c', -2},  {U'm', -3},
                                 {kMicro, -6}, {U'n', -9}, {U'p', -12}, {U'f', -15}, {U'a', -18}};

const Prefixe* prefixeDeLettre(char32_t c) {
  for (const Prefixe& p : kPrefixes) {
    if (p.lettre == c) return &p;
  }
  return nullptr;
}

const Prefixe* prefixeDePuissance(long long a) {
  for (const Prefixe& p : kPrefixes) {
    if (p.puissance == a) return &p;
  }
  return nullptr;
}

bool estLettre(char32_t c) {
  return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}

// Initials of the known units: a prefix letter before one of them is a prefix.
bool estInitiale(char32_t c) {
  // Example: in "mA" the 'A' is an initial, so 'm' reads as milli; in "min" the 'i' is not, so
  // nothing is taken as a prefix.
  return c < 128 && std::string_view("ACFHJKLNPSTVWbcdglmrs").find(static_cast<char>(c)) !=
                        std::string_view::npos;
}

// Index i names the base unit whose exponent is value i+1 of a table row: "m" has d1 = 1, "g" has
// d2 = 1 with power -3, and "s" has d3 = 1.
constexpr const char* kNomsBase[NbreDimensions] = {"m", "kg", "s", "A", "K", "mol", "cd"};

std::string nomSansDim(TuniteSansDim s) {
  switch (s) {
  case TuniteSansDim::tuVide:
    return "";
  case TuniteSansDim::tuDegre:
    return "\u00B0";
  case TuniteSansDim::tuRadian:
    return "rad";
  case TuniteSansDim::tuDecibel:
    return "dB";
  case TuniteSansDim::tuPourCent:
    return "%";
  }
  return "";
}

// Superscript text of a power that may not fit an int.
std::string exposantTexte(long long n) {
  if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) {
    return EntierExposant(static_cast<int>(n));
  }
  std::string texte;
  for (const char c : std::to_string(n)) texte += EntierExposant(c == '-' ? -1 : c - '0');
  return texte;
}

// "10ⁿ N", or "10ⁿ S.I." when that would pass 20 characters.
std::string formePuissance(const std::string& N, long long a) {
  // Example: N "kg" with a = -5 gives "10⁻⁵ kg", which is 7 code points; "S.I." replaces N only
  // when the total passes 20.
  if (a == 0) return N;
  const std::string texte = "10" + exposantTexte(a) + " ";
  if (LongueurUtf8(texte) + LongueurUtf8(N) <= 20) return texte + N;
  return texte + "S.I.";
}

// N with the prefix of power a, merged with a prefix N already carries.
std::string formePrefixee(std::string N, long long a) {
  // Empty N gives "" for a = 0, and otherwise the power alone followed by a space.
  if (N.empty()) return formePuissance(N, a);
  const std::u32string cps = DecodeUtf8(N);
  // A leading prefix letter counts only when it stands before an initial, and its power is folded
  // into a. Example: "mA" with a = 6 becomes "A" with a = 3, hence "kA"; "m" with a = -4 has no
  // prefix of that power and gives "10⁻⁴ m".
  if (cps.size() >= 2 && estInitiale(cps[1])) {
    if (const Prefixe* p = prefixeDeLettre(cps[0])) {
      a += p->puissance;
      N = EncodeUtf8(cps.substr(1));
    }
  }
  if (a == 0) return N;
  if (const Prefixe* p = prefixeDePuissance(a)) return EncodeUtf8(std::u32string(1, p->lettre)) + N;
  return formePuissance(N, a);
}

bool estPuissancePrefixe(long long a) {
  // True for exactly the powers in kPrefixes and for 0.
  return a >= -18 && a <= 18 && (a % 3 == 0 || a == -2 || a == -1 || a == 2);
}

const Tunite* chercheDans(const std::vector<Tunite>& table, const std::string& nom) {
  for (const Tunite& u : table) {
    // Names are compared byte for byte, so "mol/l" and "mol/L" are separate rows; the first row
    // that matches wins.
    if (u.nomUnite() == nom) return &u;
  }
  return nullptr;
}

const Tunite* chercheUnite(const std::string& nom) {
  if (const Tunite* u = chercheDans(UnitesSI(), nom)) return u;
  return chercheDans(UnitesAutres(), nom);
}

Tunite ligne(const char* nom, int p, std::int8_t d1, std::int8_t d2, std::int8_t d3, std::int8_t d4,
             std::int8_t d5, std::int8_t d6, std::int8_t d7,
             TuniteSansDim sansDim = TuniteSansDim::tuVide) {
  Tunite u;
  // setUniteComplet leaves the flags of a fresh Tunite, with Correct true and UniteDonnee false;
  // only SansDim is set afterwards.
  u.setUniteComplet(nom, p, d1, d2, d3, d4, d5, d6, d7);
  u.SansDim = sansDim;
  return u;
}

// Characters of the longest name in the tables.
std::size_t longueurMaxiNoms() {
  // Computed once, on the first call, from both tables.
  static const std::size_t longueur = [] {
    std::size_t l = 0;
    for (const auto* table : {&UnitesSI(), &UnitesAutres()}) {
      for (const Tunite& u : *table) l = std::max(l, LongueurUtf8(u.nomUnite()));
    }
    return l;
  }();
  return longueur;
}

bool ajouteBorne(std::int32_t& cible, long long terme) {
  // The sum is taken in long long so it cannot overflow; cible is written only when the result
  // fits.
  const long long s = static_cast<long long>(cible) + terme;
  if (s < std::numeric_limits<std::int32_t>::min() || s > std::numeric_limits<std::int32_t>::max())
    return false;
  cible = static_cast<std::int32_t>(s);
  return true;
}

bool dansInt8(long long v) {
  return v >= -128 && v <= 127;
}

// T^e: power and exponents times e; a power other than 1 is no longer dimensionless
// of a kind. False when a value leaves its range.
bool eleve(Tunite& T, int e) {
  // Results go to locals first, so T is left untouched when false is returned. Example: "cm"
  // (power -2, length 1) with e = 2 becomes power -4, length 2.
  const long long p = static_cast<long long>(T.Puissance) * e;
  if (p < std::numeric_limits<std::int32_t>::min() || p > std::numeric_limits<std::int32_t>::max())
    return false;
  TDimension d{};
  for (int i = 0; i < NbreDimensions; ++i) {
    const long long v = static_cast<long long>(T.Dimension[i]) * e;
    if (!dansInt8(v)) return false;
    d[i] = static_cast<std::int8_t>(v);
  }
  T.Puissance = static_cast<std::int32_t>(p);
  T.Dimension = d;
  if (e != 1) T.SansDim = TuniteSansDim::tuVide;
  return true;
}

std::string entierArrondi(double x) {
  if (!std::isfinite(x)) return "???";
  char tampon[400];
  // nearbyint follows the current rounding mode, which ties to even by default, so 2.5 prints "2".
  // The buffer holds any finite double written with no decimals, and -0.4 rounds to -0, which is
  // printed "-0" and turned into "0".
  std::snprintf(tampon, sizeof tampon, "%.0f", std::nearbyint(x));
  return std::string(tampon) == "-0" ? "0" : tampon;
}

// Scales a magnitude into 0.999..999 by thousands: k = 9 is no prefix.
int indiceEchelle(double& x) {
  int k = 9;
  // Example: 12345 becomes 12.345 with k = 10, which is power 3; 0.005 becomes 5 with k = 8, which
  // is power -3. k stays within 0..18, so powers stay within -27..27.
  while (x >= 999 && k < 18) {
    x /= 1000;
    ++k;
  }
  while (x < 0.999 && k > 0) {
    x *= 1000;
    --k;
  }
  return k;
}

// Reads a name that is not a table row whole, into u; throws EUniteError.
class LecteurNom {
public:
  LecteurNom(Tunite& u, const std::u32string& s) : u_(u), s_(s), n_(s.size()) {}

  void lit() {
    std::size_t p = 1;
    bool inverse = false;
    // A leading "1E" sets the power of ten: "1E3 m" gives Puissance 3, skips the blank, then reads
    // "m".
    if (n_ >= 2 && at(1) == U'1' && at(2) == U'E') {
      p = 3;
      while (p < n_ && (at(p) == U'+' || at(p) == U'-' || (at(p) >= U'0' && at(p) <= U'9'))) ++p;
      if (p > 3) u_.Puissance = entier(3, p);
      if (at(p) == U' ') ++p;
    }
    while (p <= n_) {
      Tunite T;
      // inverse is never reset: once a "/" is seen, every later factor is divided, so "J/kg.K"
      // divides by K as well.
      if (at(p) == U'/') {
        ++p;
        inverse = true;
      }
      // A prefix letter counts only when a letter or µ follows it, so a lone "m" is the metre.
      if (p < n_ && prefixeDeLettre(at(p)) && (estLettre(at(p + 1)) || at(p + 1) == kMicro)) {
        T.Puissance = prefixeDeLettre(at(p))->puissance;
        ++p;
      }
      // A "/" at the very end leaves no word to read.
      if (p > n_) throw EUniteError();
      T.Multiplie(mot(p));
      if (p > n_) {
        if (inverse && !eleve(T, -1)) throw EUniteError();
      } else {
        bool moins = false;
        if (at(p) == U'^') {
          if (++p > n_) throw EUniteError();
        }
        if (estSigne(at(p))) {
          moins = at(p) == U'-' || at(p) == U'\u207B';
          if (++p > n_) throw EUniteError();
        }
        int e = 1;
        // Only one digit is read: in "m10" the exponent is 1, and the next pass finds no word for
        // "0", so the name is rejected. A superscript minus also counts as a sign, so "m⁻²" gives
        // -2.
        if (const int c = chiffre(at(p)); c >= 0) {
          e = moins ? -c : c;
          ++p;
        }
        if (inverse) e = -e;
        if (!eleve(T, e)) throw EUniteError();
      }
      u_.Multiplie(T);
      if (!u_.Correct) throw EUniteError();
      if (p < n_ && at(p) == U'.') ++p;
    }
  }

private:
  // Character at 1-based position p, 0 past the end.
  char32_t at(std::size_t p) const { return p >= 1 && p <= n_ ? s_[p - 1] : U'\0'; }

  // Signs "+", "-" and, so that names built with superscripts read back, "⁺", "⁻".
  static bool estSigne(char32_t c) {
    return c == U'+' || c == U'-' || c == U'\u207A' || c == U'\u207B';
  }
  // A digit 0..9 or its superscript form, else -1.
  static int chiffre(char32_t c) {
    if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
    static constexpr char32_t exposants[10] = {U'\u2070', U'\u00B9', U'\u00B2', U'\u00B3',
                                               U'\u2074', U'\u2075', U'\u2076', U'\u2077',
                                               U'\u2078', U'\u2079'};
    for (int i = 0; i < 10; ++i) {
      if (exposants[i] == c) return i;
    }
    return -1;
  }

  // Positions debut..fin-1 as a signed 32-bit integer.
  std::int32_t entier(std::size_t debut, std::size_t fin) const {
    const std::string texte = EncodeUtf8(s_.substr(debut - 1, fin - debut));
    std::size_t i = 0;
    bool negatif = false;
    if (i < texte.size() && (texte[i] == '+' || texte[i] == '-')) negatif = texte[i++] == '-';
    if (i == texte.size()) throw EUniteError();
    long long v = 0;
    for (; i < texte.size(); ++i) {
      if (texte[i] < '0' || texte[i] > '9') throw EUniteError();
      v = v * 10 + (texte[i] - '0');
      // Growth stops at 2^31, so v cannot overflow and "-2147483648" still fits once negated; the
      // positive 2^31 is refused after the loop.
      if (v > 2147483648LL) throw EUniteError();
    }
    v = negatif ? -v : v;
    if (v > std::numeric_limits<std::int32_t>::max()) throw EUniteError();
    return static_cast<std::int32_t>(v);
  }

  // The word at p: the character there and the letters after it, or else its
  // shortest leading part that is a known name. p moves past what was matched.
  const Tunite& mot(std::size_t& p) const {
    std::size_t fin = p + 1;
    while (fin <= n_ && estLettre(at(fin))) ++fin;
    // The whole letter run is tried first. The character at p need not be a letter: "°C" matches
    // as one word, and "%" as a single character.
    if (const Tunite* u = chercheUnite(EncodeUtf8(s_.substr(p - 1, fin - p)))) {
      p = fin;
      return *u;
    }
    // No known name is longer than the longest row: a long run stops there.
    const std::size_t finCourte = std::min(fin, p + 1 + longueurMaxiNoms());
    // Example: "Nm" is not a row, so lengths 1, 2 and so on are tried; "N" matches and leaves p on
    // the "m", which is why a '.' between factors is optional.
    for (std::size_t l = p + 1; l < finCourte; ++l) {
      if (const Tunite* u = chercheUnite(EncodeUtf8(s_.substr(p - 1, l - p)))) {
        p = l;
        return *u;
      }
    }
    throw EUniteError();
  }

  Tunite& u_;
  const std::u32string& s_;
  const std::size_t n_;
};

} // namespace

const std::vector<Tunite>& UnitesSI() {
  // Row order matters: lookups and NomAff take the first match, so J wins over N.m and cd wins
  // over lm for a shared dimension, and FormatTemps takes row 15, "s", by index. "g" carries power
  // -3 because the mass exponent counts kilograms.
  static const std::vector<Tunite> table = {
      ligne("m", 0, 1, 0, 0, 0, 0, 0, 0),
      ligne("A", 0, 0, 0, 0, 1, 0, 0, 0),
      ligne("g", -3, 0, 1, 0, 0, 0, 0, 0),
      ligne("K", 0, 0, 0, 0, 0, 1, 0, 0),
      ligne("mol", 0, 0, 0, 0, 0, 0, 1, 0),
      ligne("cd", 0, 0, 0, 0, 0, 0, 0, 1),
      ligne("H", 0, 2, 1, -2, -2, 0, 0, 0),
      ligne("mol/l", 3, -3, 0, 0, 0, 0, 1, 0),
      ligne("F", 0, -2, -1, 4, 2, 0, 0, 0),
      ligne("N", 0, 1, 1, -2, 0, 0, 0, 0),
      // "W" twice: this first row has the ohm's dimension and is the one lookup finds.
      ligne("W", 0, 2, 1, -3, -2, 0, 0, 0),
      ligne("S", 0, -2, -1, 3, 2, 0, 0, 0),
      ligne("T", 0, 0, 1, -2, -1, 0, 0, 0),
      ligne("V", 0, 2, 1, -3, -1, 0, 0, 0),
      ligne("Hz", 0, 0, 0, -1, 0, 0, 0, 0),
      ligne("s", 0, 0, 0, 1, 0, 0, 0, 0),
      ligne("Pa", 0, -1, 1, -2, 0, 0, 0, 0),
      ligne("J", 0, 2, 1, -2, 0, 0, 0, 0),
      ligne("W", 0, 2, 1, -3, 0, 0, 0, 0),
      ligne("C", 0, 0, 0, 1, 1, 0, 0, 0),
      ligne("Wb", 0, 2, 1, -2, -1, 0, 0, 0),
      ligne("lm", 0, 0, 0, 0, 0, 0, 0, 1),
      ligne("N/m", 0, 0, 1, -2, 0, 0, 0, 0),
      ligne("J/K", 0, 2, 1, -2, 0, -1, 0, 0),
      ligne("J/(kg.K)", 0, 2, 0, -2, 0, -1, 0, 0),
      ligne("V/m", 0, 1, 1, -3, -1, 0, 0, 0),
      ligne("S/m", 0, -3, -1, 3, 2, 0, 0, 0),
      ligne("W/(m.K)", 0, 1, 1, -3, 0, -1, 0, 0),
      ligne("C.m", 0, 1, 0, 1, 1, 0, 0, 0),
      ligne("Wm", 0, 3, 1, -3, -2, 0, 0, 0),
      ligne("N.m", 0, 2, 1, -2, 0, 0, 0, 0),
  };
  return table;
}

const std::vector<Tunite>& UnitesAutres() {
  using enum TuniteSansDim;
  // NomAff keeps a name from this table and only prefixes it: "bar" at value power 3 shows "kbar".
  // A volume reaches the pure-length case first, so "L" at value power -3 shows "cm³".
  static const std::vector<Tunite> table = {
      ligne("L", -3, 3, 0, 0, 0, 0, 0, 0),
      ligne("rad", 0, 0, 0, 0, 0, 0, 0, 0, tuRadian),
      ligne("\u00B0C", 0, 0, 0, 0, 0, 1, 0, 0), // no offset: a temperature difference
      ligne("bar", 5, -1, 1, -2, 0, 0, 0, 0),
      ligne("dB", 0, 0, 0, 0, 0, 0, 0, 0, tuDecibel),
      ligne("\u00B0", 0, 0, 0, 0, 0, 0, 0, 0, tuDegre),
      ligne("%", 0, 0, 0, 0, 0, 0, 0, 0, tuPourCent),
      ligne("lux", 0, -2, 0, 0, 0, 0, 0, 1),
      ligne("mol/L", 3, -3, 0, 0, 0, 0, 1, 0),
  };
  return table;
}

Tunite::Tunite() {
  Init();
}

void Tunite::Init() {
  FnomUnite.clear();
  nom.clear();
  Puissance = 0;
  SansDim = TuniteSansDim::tuVide;
  Dimension = {};
  Correct = true;
  Adaptable = false;
  UniteDonnee = false;
  Indifferent = false;
}

void Tunite::setUniteComplet(const std::string& nu, int p, std::int8_t d1, std::int8_t d2,
                             std::int8_t d3, std::int8_t d4, std::int8_t d5, std::int8_t d6,
                             std::int8_t d7) {
  FnomUnite = nu;
  Puissance = p;
  Dimension = {d1, d2, d3, d4, d5, d6, d7};
}

void Tunite::RecopieUnite(const Tunite& U) {
  FnomUnite = U.FnomUnite;
  Puissance = U.Puissance;
  SansDim = U.SansDim;
  Dimension = U.Dimension;
  Correct = U.Correct;
  Adaptable = U.Adaptable;
  Indifferent = U.Indifferent;
  UniteDonnee = U.UniteDonnee;
}

void Tunite::Assign(const Tunite& U) {
  RecopieUnite(U);
  nom = U.nom;
}

void Tunite::setNomUnite(const std::string& nu) {
  FnomUnite = nu;
  SansDim = TuniteSansDim::tuVide;
  Puissance = 0;
  Correct = true;
  Dimension = {};
  UniteDonnee = !nu.empty();
  if (nu.empty()) return;
  if (const Tunite* ligneTable = chercheUnite(nu)) {
    // RecopieUnite also copies the row's UniteDonnee, which is false, so NomAff may rename a name
    // found in a table, while a parsed name keeps UniteDonnee true.
    RecopieUnite(*ligneTable);
    return;
  }
  try {
    const std::u32string texte = DecodeUtf8(nu);
    // LecteurNom writes into this Tunite as it reads and holds a reference to texte, which lives
    // until lit returns. On failure, the partial power and dimension stay, Correct turns false,
    // and NomAff shows the name as given.
    LecteurNom(*this, texte).lit();
  } catch (const EUniteError&) {
    Correct = false;
  }
}

void Tunite::Multiplie(const Tunite& B) {
  Correct = Correct && B.Correct;
  if (!Correct) return;
  // Computed on copies, so a value leaving its range changes only Correct.
  std::int32_t puissance = Puissance;
  TDimension dimension = Dimension;
  bool dansLesBornes = ajouteBorne(puissance, B.Puissance);
  for (int i = 0; i < NbreDimensions && dansLesBornes; ++i) {
    const long long v = static_cast<long long>(dimension[i]) + B.Dimension[i];
    dansLesBornes = dansInt8(v);
    dimension[i] = static_cast<std::int8_t>(v);
  }
  if (!dansLesBornes) { // a power or an exponent that no unit has
    Correct = false;
    return;
  }
  Puissance = puissance;
  Dimension = dimension;
  // Example: "%" times "°" gives tuVide, while "%" times "m" keeps tuPourCent.
  if (B.SansDim != TuniteSansDim::tuVide) {
    SansDim = SansDim == TuniteSansDim::tuVide ? B.SansDim : TuniteSansDim::tuVide;
  }
  Adaptable = Adaptable || B.Adaptable;
  Indifferent = Indifferent && B.Indifferent;
}

std::string Tunite::NomAff(int puissValeur) {
  // The cases run in order: the given name kept as is, an unreadable unit, a dimensionless kind, a
  // pure length, the other table, a named SI unit, a unit per second, and finally base units. The
  // branches that build a new name write it into FnomUnite, so later calls start from it.
  if (UniteDonnee && puissValeur == 0) return FnomUnite;
  if (!Correct) {
    if (!UniteDonnee) FnomUnite = std::string(1, '?');
    return formePuissance(FnomUnite, puissValeur);
  }
  bool sansDimension = true;
  for (const std::int8_t d : Dimension) sansDimension = sansDimension && d == 0;
  if (sansDimension) {
    if (!UniteDonnee) FnomUnite = nomSansDim(SansDim);
    return formePrefixee(FnomUnite, puissValeur);
  }
  // q adds the value's power to the unit's: "g" (power -3) at value power 0 has q = -3, and the
  // "g" row gives back -3 + 3, so plain "g" is shown.
  const long long q = static_cast<long long>(puissValeur) + Puissance;

  const int L = Dimension[dimLongueur];
  bool longueurSeule = L != 0 && L != 1;
  for (int i = 1; i < NbreDimensions; ++i) longueurSeule = longueurSeule && Dimension[i] == 0;
  // Example: an area held as power -4 and length 2 has q / L = -2, which is a prefix power, so it
  // shows "cm²"; L = 1 is left to the table rows.
  if (longueurSeule && q % L == 0 && estPuissancePrefixe(q / L)) {
    return formePrefixee("m", q / L) + EntierExposant(L);
  }
  if (chercheDans(UnitesAutres(), FnomUnite)) return formePrefixee(FnomUnite, q - Puissance);
  if (SansDim == TuniteSansDim::tuVide) {
    for (const Tunite& R : UnitesSI()) {
      // Example: "V" at value power 3 matches the V row and shows "kV".
      if (R.Dimension == Dimension) return formePrefixee(R.FnomUnite, q - R.Puissance);
    }
    for (const Tunite& R : UnitesSI()) {
      // Hz is skipped so that s⁻² is spelled from base units rather than as Hz per second.
      if (R.FnomUnite == "Hz") continue;
      TDimension parSeconde = R.Dimension;
      --parSeconde[dimTemps];
      if (parSeconde == Dimension) {
        // Example: V/s matches the V row with one time exponent less and shows "Vs⁻¹".
        return formePrefixee(R.FnomUnite, q - R.Puissance) + "s" + EntierExposant(-1);
      }
    }
  }
  if (UniteDonnee) return formePuissance(FnomUnite, q);

  std::string positifs, negatifs;
  for (int i = 0; i < NbreDimensions; ++i) {
    const int d = Dimension[i];
    if (d > 0) {
      if (!positifs.empty()) positifs += '.';
      positifs += kNomsBase[i];
      if (d > 1) positifs += EntierExposant(d);
    } else if (d < 0) {
      if (!negatifs.empty()) negatifs += '.';
      // Negative exponents keep their superscript even for -1, so a dimension of m·s⁻³ is written
      // "m.s⁻³".
      negatifs += kNomsBase[i] + EntierExposant(d);
    }
  }
  FnomUnite =
      positifs.empty() || negatifs.empty() ? positifs + negatifs : positifs + "." + negatifs;
  return formePuissance(FnomUnite, q);
}

std::string Tunite::formatUnite(double nombre) {
  if (nombre == ValeurManquante) return {};
  if (std::isnan(nombre)) return "???";
  if (std::fabs(nombre) < 1e-12) return "0 " + NomAff(0);
  if (std::fabs(nombre) > 1e12) return "???";
  if (FnomUnite == "hPa") return entierArrondi(nombre) + " hPa";
  double x = std::fabs(nombre);
  const int k = indiceEchelle(x);
  const int D = x < 10 ? 2 : (x < 100 ? 1 : 0);
  std::string texte = FormatFixe(x, 5 - D, D);
  if (nombre < 0) texte = "-" + texte;
  return texte + " " + NomAff(3 * (k - 9));
}

std::string Tunite::formatUniteDouble(double mini, double maxi) {
  if (FnomUnite == "hPa") return entierArrondi(mini) + ".." + entierArrondi(maxi) + " hPa";
  double x = std::fmax(std::fabs(mini), std::fabs(maxi));
  const int k = indiceEchelle(x);
  // The larger magnitude picks one scale for both ends. Example: 10 and -2 keep k = 9 and D = 0,
  // with no prefix.
  const int D = x < 10 ? 1 : 0;
  const double echelle = Puissance10(3 * (k - 9));
  return FormatFixe(mini / echelle, 5 - D, D) + " +" + FormatFixe(maxi / echelle, 5 - D, D) + " " +
         NomAff(3 * (k - 9));
}

std::string Tunite::FormatUniteExp(double Nombre, double Exposant, int NbreAvantVirgule) {
  if (Nombre == ValeurManquante) return {};
  if (FnomUnite == "hPa") return entierArrondi(Nombre) + " hPa";
  // The channels keep a positive power of ten here; anything else shows unscaled.
  if (!(Exposant > 0) || !std::isfinite(Exposant)) Exposant = 1;
  // The small margin keeps an exact power of ten from landing just below its log.
  const int k = static_cast<int>(std::floor(std::log10(Exposant) + 1e-9)) / 3 + 9;
  // k follows exposantAff: 1e-3 gives k = 8 and NomAff(-3), while 1e3 gives k = 10 and NomAff(3);
  // k reaches 0 for an exponent near 1e-27.
  if (k == 0) return "0 " + NomAff(0);
  return FormatFixe(Nombre / Exposant, 3, 5 - NbreAvantVirgule) + " " + NomAff(3 * (k - 9));
}

std::string Tunite::NomValeurUnite(double nombre) {
  return nom + "=" + formatUnite(nombre);
}

std::string FormatTemps(double x) {
  // The 1e15 limit keeps x * 1000 within long long for llround.
  if (!std::isfinite(x) || x >= 1e15) return "???";
  if (x < 1) {
    // A copy of the row is used, because formatUnite goes through NomAff, which may rewrite
    // FnomUnite.
    Tunite seconde = UnitesSI()[15]; // the "s" row
    return seconde.formatUnite(x);
  }
  if (x < 300) return entierArrondi(x);
  // Past 2 h the time rounds to 15 s, and past 12 h to the minute. Example: 900 s prints
  // "0:15:00", 4000 s prints "01h06", and 90000 s prints "1j 01h".
  if (x > 2 * 3600) x = std::nearbyint(x / 15) * 15;
  if (x > 12 * 3600) x = std::nearbyint(x / 60) * 60;
  const long long ms = std::llround(x * 1000);
  const long long jours = ms / 86'400'000;
  const long long reste = ms % 86'400'000;
  const long long heures = reste / 3'600'000;
  const long long minutes = reste / 60'000 % 60;
  const long long secondes = reste / 1000 % 60;
  char tampon[64];
  if (jours > 0) {
    std::snprintf(tampon, sizeof tampon, "%lldj %02lldh", jours, heures);
  } else if (x < 3600) {
    std::snprintf(tampon, sizeof tampon, "%lld:%02lld:%02lld", heures, minutes, secondes);
  } else {
    std::snprintf(tampon, sizeof tampon, "%02lldh%02lld", heures, minutes);
  }
  return tampon;
}

double Arrondi125(double x) {
  if (!std::isfinite(x)) return x;
  const double a = std::fabs(x);
  if (a < 1e-6) return 0;
  const double p = Puissance10(static_cast<int>(std::floor(std::log10(a))));
  // m is the leading digit rounded, from 1 to 10, and is then mapped to 1, 2, 5 or 10. Example:
  // 0.037 gives p = 0.01 and m = 4, hence 0.05; 7.2 gives 10.
  double m = std::nearbyint(a / p);
  if (m >= 6) {
    m = 10;
  } else if (m >= 3) {
    m = 5;
  }
  return std::copysign(m * p, x);
}

} // namespace vilmaro
