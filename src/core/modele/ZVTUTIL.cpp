// SPDX-License-Identifier: GPL-3.0-or-later
#include "modele/ZVTUTIL.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>

namespace vilmaro {

namespace {

// Kept as its two UTF-8 bytes, so that ends_with and find on the byte string match it.
constexpr std::string_view kMicro = "\xC2\xB5"; // µ U+00B5

// The exponent text that replaces a trailing SI prefix letter, or empty.
std::string_view exposantDuPrefixe(char c) {
  // Only single-byte letters are handled here, and µ is checked by the caller before this. 'E' is
  // exa, so "3E" reads as 3E+18, while "3E5" keeps its exponent because it ends with a digit.
  switch (c) {
  case 'y':
    return "E-24";
  case 'z':
    return "E-21";
  case 'a':
    return "E-18";
  case 'f':
    return "E-15";
  case 'p':
    return "E-12";
  case 'n':
    return "E-9";
  case 'm':
    return "E-3";
  case 'k':
    return "E+3";
  case 'M':
    return "E+6";
  case 'G':
    return "E+9";
  case 'T':
    return "E+12";
  case 'P':
    return "E+15";
  case 'E':
    return "E+18";
  default:
    return {};
  }
}

bool estChiffre(char c) {
  return c >= '0' && c <= '9';
}

// Strict conversion of [sign] digits [sep digits] [(E|e) [sign] digits] with at
// least one mantissa digit; the value, or nothing for any other text.
std::optional<double> convertitNombre(std::string_view t, char separateur) {
  std::size_t i = 0;
  bool negatif = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negatif = t[i++] == '-';
  std::string normal; // the same number with '.', for from_chars
  std::size_t chiffresMantisse = 0;
  // Decimal order of the first non-zero digit, to tell overflow from underflow.
  int chiffresAvant = 0, zerosApres = 0;
  bool nonNul = false, apresPoint = false;
  // Example: "0,0012" leaves chiffresAvant 0 and zerosApres 2, which gives order -3; "12,5" gives
  // chiffresAvant 2, which gives order 1.
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (estChiffre(c)) {
      ++chiffresMantisse;
      normal += c;
      if (!apresPoint && (nonNul || c != '0')) {
        nonNul = true;
        ++chiffresAvant;
      } else if (apresPoint && !nonNul) {
        if (c == '0') {
          ++zerosApres;
        } else {
          nonNul = true;
        }
      }
    } else if (c == separateur && !apresPoint) {
      apresPoint = true;
      normal += '.';
    } else {
      break;
    }
  }
  if (chiffresMantisse == 0) return std::nullopt;
  long long exposant = 0;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
    normal += 'e';
    ++i;
    bool exposantNegatif = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
      exposantNegatif = t[i] == '-';
      normal += t[i++];
    }
    std::size_t chiffresExposant = 0;
    for (; i < t.size() && estChiffre(t[i]); ++i, ++chiffresExposant) {
      normal += t[i];
      // Growth stops past 100000 so that a long digit run cannot overflow; beyond that, only the
      // sign of the order decides the outcome.
      if (exposant < 100000) exposant = exposant * 10 + (t[i] - '0');
    }
    if (chiffresExposant == 0) return std::nullopt;
    if (exposantNegatif) exposant = -exposant;
  }
  // Any text left after the number, as in "12abc" or a second separator, rejects the whole text.
  if (i != t.size()) return std::nullopt;

  double valeur = 0;
  const auto r = std::from_chars(normal.data(), normal.data() + normal.size(), valeur);
  if (r.ec == std::errc::result_out_of_range) {
    // Too large is not a number; too small is zero.
    const long long ordre = (chiffresAvant > 0 ? chiffresAvant - 1 : -(zerosApres + 1)) + exposant;
    if (ordre > 0) return std::nullopt;
    valeur = 0;
  } else if (r.ec != std::errc() || r.ptr != normal.data() + normal.size()) {
    return std::nullopt;
  }
  return negatif ? -valeur : valeur;
}

// An integer as the duration reader accepts it: [sign] digits within 32 bits.
std::optional<int> convertitEntier(std::string_view t) {
  std::size_t debut = 0;
  // from_chars takes no leading "+", so it is skipped here; the text must still hold something
  // after it.
  if (!t.empty() && t[0] == '+') debut = 1;
  if (debut == t.size()) return std::nullopt;
  int n = 0;
  const auto r = std::from_chars(t.data() + debut, t.data() + t.size(), n);
  if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
  // After a skipped "+", from_chars would accept "-5", so that pair is refused here.
  if (debut == 1 && t[1] == '-') return std::nullopt; // "+-5"
  return n;
}

// A time of day "h:m", "h:m:s" or "h:m:s<decimal separator>ms" in the system time
// format, as a fraction of a day.
std::optional<double> convertitHeure(std::string_view t, char separateur) {
  int champs[3] = {0, 0, 0};
  int nbreChamps = 0;
  std::size_t i = 0;
  int millisecondes = 0;
  while (true) {
    std::size_t debut = i;
    int valeur = 0;
    while (i < t.size() && estChiffre(t[i]) && i - debut < 4) valeur = valeur * 10 + (t[i++] - '0');
    if (i == debut) return std::nullopt;
    champs[nbreChamps++] = valeur;
    if (i == t.size()) break;
    if (t[i] == separateur && nbreChamps < 3) {
      ++i;
      continue;
    }
    // Milliseconds come only after the third field, with weights 100, 10 and 1: a single digit 5
    // is 500 ms, and 05 is 50 ms; a fourth digit rejects the text.
    if (t[i] == SeparateurDecimal() && nbreChamps == 3) {
      ++i;
      const std::size_t debutMs = i;
      int facteur = 100;
      while (i < t.size() && estChiffre(t[i]) && i - debutMs < 3) {
        millisecondes += (t[i++] - '0') * facteur;
        facteur /= 10;
      }
      if (i == debutMs || i != t.size()) return std::nullopt;
      break;
    }
    return std::nullopt;
  }
  if (nbreChamps < 2) return std::nullopt;
  // Example: "1:30:15" gives 5415 s, or 0.0627 of a day; hours above 23, or minutes or seconds
  // above 59, are refused.
  if (champs[0] > 23 || champs[1] > 59 || champs[2] > 59) return std::nullopt;
  const double secondes = champs[0] * 3600.0 + champs[1] * 60.0 + champs[2] + millisecondes * 0.001;
  return secondes / 86400.0;
}

} // namespace

void SupprimeBlancs(std::string& texte) {
  // The cast matters where char is signed: bytes from 128 up, as in the UTF-8 sequence of µ, would
  // otherwise count as blanks and be erased.
  std::erase_if(texte, [](char c) { return static_cast<unsigned char>(c) <= 32; });
}

double StrToFloatWin(std::string texte) {
  SupprimeBlancs(texte);
  const char separateur = SeparateurDecimal();
  // Only the first separator of the other kind is swapped, so "1.5" and "1,5" read alike under
  // either system setting, while "1.000,5" keeps a second separator and is rejected.
  if (separateur == '.') {
    if (const auto v = texte.find(','); v != std::string::npos) texte[v] = '.';
  } else {
    if (const auto p = texte.find('.'); p != std::string::npos) texte[p] = separateur;
  }
  // Tested after the blanks are removed and before back(), which an empty string cannot give.
  if (texte.empty()) return ValeurManquante;
  if (texte.ends_with(kMicro)) {
    texte.replace(texte.size() - kMicro.size(), kMicro.size(), "E-6");
  } else if (const auto exposant = exposantDuPrefixe(texte.back()); !exposant.empty()) {
    texte.replace(texte.size() - 1, 1, exposant);
  }
  return convertitNombre(texte, separateur).value_or(ValeurManquante);
}

std::string FloatToStrPoint(double x) {
  if (std::isnan(x)) return {};
  return FormatGeneral(x, 7, 2, '.');
}

std::string FloatToStrPrec(double x, int P) {
  if (std::isnan(x)) return " ";
  const double m = std::fabs(x);
  const int chiffresExposant = (m < 1e-10 || m >= 1e10) ? 2 : 1;
  return FormatGeneral(x, P, chiffresExposant, SeparateurDecimal());
}

std::string FloatToStrWin(double x) {
  return FloatToStrPrec(x, 5);
}

std::string EntierExposant(int n) {
  static constexpr std::string_view exposants[10] = {"\u2070", "\u00B9", "\u00B2", "\u00B3",
                                                     "\u2074", "\u2075", "\u2076", "\u2077",
                                                     "\u2078", "\u2079"};
  if (n == 0) return {};
  std::string texte;
  for (const char c : std::to_string(n)) {
    if (c == '+') {
      texte += "\u207A";
    } else if (c == '-') {
      texte += "\u207B";
    } else {
      texte += exposants[c - '0'];
    }
  }
  return texte;
}

double SecondesEntre(std::chrono::system_clock::time_point debut,
                     std::chrono::system_clock::time_point fin) {
  using namespace std::chrono;
  constexpr std::int64_t msParJour = 86'400'000;
  std::int64_t ms = duration_cast<milliseconds>(fin - debut).count();
  // The sign of the difference is dropped, so the order of the arguments does not matter; after
  // the modulo, 25 h 3 s counts as 3603 s.
  if (ms < 0) ms = -ms;
  ms %= msParJour;
  // Whole seconds and milliseconds are converted separately: 3603250 ms gives 3603 + 0.25.
  return static_cast<double>(ms / 1000) + static_cast<double>(ms % 1000) * 0.001;
}

double SecondesDepuis(std::chrono::system_clock::time_point t) {
  return SecondesEntre(t, std::chrono::system_clock::now());
}

int ChiffreDe(char c) {
  return estChiffre(c) ? c - '0' : 0;
}

int PosDepuis(const std::string& sub, const std::string& texte, int offset) {
  if (offset < 0) offset = 0;
  // Example: PosDepuis("b", "abcb", 2) searches from index 2, finds index 3 and returns 4; an
  // offset past the end returns 0 at once.
  if (static_cast<std::size_t>(offset) > texte.size()) return 0;
  const auto p = texte.find(sub, static_cast<std::size_t>(offset));
  if (p == std::string::npos) return 0;
  return static_cast<int>(p) + 1;
}

double DureeEnSecondes(std::string texte) {
  SupprimeBlancs(texte);
  // Without ':' the suffixes are taken in the order j, h, min, m, µ, s, and each erase drops
  // everything up to and including its suffix. "min" must come before "m", whose search would
  // otherwise stop on its first letter. Example: "2min30" adds 2 * 60, leaves "30", then adds 30,
  // giving 150 s.
  if (texte.find(':') == std::string::npos) {
    double resultat = 0;
    if (const auto b = texte.find('j'); b != std::string::npos) {
      if (b >= 1)
        resultat = convertitEntier(std::string_view(texte).substr(0, b)).value_or(0) * 86400.0;
      texte.erase(0, b + 1);
    }
    if (const auto c = texte.find('h'); c != std::string::npos) {
      if (c >= 1) {
        if (const auto h = convertitEntier(std::string_view(texte).substr(0, c)))
          resultat += *h * 3600.0;
      }
      texte.erase(0, c + 1);
    }
    if (const auto d = texte.find("min"); d != std::string::npos) {
      if (d >= 1) resultat += StrToFloatWin(texte.substr(0, d)) * 60;
      texte.erase(0, d + 3);
    }
    if (const auto e = texte.find('m'); e != std::string::npos) {
      // Example: "5ms" adds 5 * 0.001 here and leaves "s", which the next step erases; the total
      // is 0.005.
      if (e >= 1) resultat += StrToFloatWin(texte.substr(0, e)) * 0.001;
      texte.erase(0, e + 1);
    }
    if (const auto f = texte.find(kMicro); f != std::string::npos) {
      if (f >= 1) resultat += StrToFloatWin(texte.substr(0, f)) * 1e-6;
      texte.erase(0, f + kMicro.size());
    }
    if (const auto s = texte.find('s'); s != std::string::npos) texte.erase(s, 1);
    if (!texte.empty()) resultat += StrToFloatWin(texte);
    // A total of exactly 0, from the empty text or from "0", becomes 0.1 s.
    return resultat == 0 ? 0.1 : resultat;
  }

  double jours = 0;
  // Example: "1j2:00" gives one day plus "2:00" read as hours and minutes, which is 93600 s.
  if (const auto b = texte.find('j'); b != std::string::npos) {
    if (b >= 1) jours = convertitEntier(std::string_view(texte).substr(0, b)).value_or(0);
    texte.erase(0, b + 1);
  } else if (texte.find(':', 2) == std::string::npos) {
    texte.insert(0, "0:"); // "5:30" is minutes and seconds
  }
  const auto heure = convertitHeure(texte, SeparateurHeure());
  if (!heure) return 0;
  return (jours + *heure) * 86400;
}

void OrdonneReels(double& a, double& b) {
  // Example: (5, -5) becomes (-5, 5); (NaN, 3) becomes (3, NaN), and (3, NaN) becomes (NaN, 3).
  if (a > b || std::isnan(a) || std::isnan(b)) std::swap(a, b);
}

} // namespace vilmaro
