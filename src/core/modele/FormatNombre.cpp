// SPDX-License-Identifier: GPL-3.0-or-later
#include "modele/FormatNombre.h"

#include "modele/ZVTUTIL.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace vilmaro {

namespace {

// Program-wide: the user's number format, set once at start-up.
std::atomic<char> separateurDecimal{'.'};
// Relaxed atomics let any thread read the separators without a data race; they order no other
// memory.
std::atomic<char> separateurHeure{':'};

// Example: 1500 at precision 4 becomes chiffres "15" and exposant10 3.
struct Chiffres {
  std::string chiffres; // significant digits, no trailing zeros (at least one)
  int exposant10 = 0;   // the value is d.ddd x 10^exposant10
};

// The magnitude rounded to `precision` significant digits (rounding the binary
// value correctly, exact ties to even). to_chars, unlike printf, ignores the C
// locale, which a Qt program sets from the desktop (a French one writes "1,5").
Chiffres chiffresSignificatifs(double magnitude, int precision) {
  char tampon[64];
  // The last byte is held back for the terminating NUL that the scan below stops on; atoi reads
  // the exponent's sign and leading zeros, as in "1.235e+03".
  const auto fin = std::to_chars(tampon, tampon + sizeof tampon - 1, magnitude,
                                 std::chars_format::scientific, precision - 1);
  *fin.ptr = '\0';
  Chiffres c;
  const char* p = tampon;
  for (; *p != 'e' && *p != '\0'; ++p) {
    if (*p >= '0' && *p <= '9') c.chiffres.push_back(*p);
  }
  if (*p == 'e') c.exposant10 = std::atoi(p + 1);
  while (c.chiffres.size() > 1 && c.chiffres.back() == '0') c.chiffres.pop_back();
  return c;
}

std::string texteNonFini(double x) {
  if (std::isnan(x)) return "NAN";
  return x < 0 ? "-INF" : "INF";
}

} // namespace

char SeparateurDecimal() {
  return separateurDecimal.load(std::memory_order_relaxed);
}
void setSeparateurDecimal(char separateur) {
  separateurDecimal.store(separateur, std::memory_order_relaxed);
}
char SeparateurHeure() {
  return separateurHeure.load(std::memory_order_relaxed);
}
void setSeparateurHeure(char separateur) {
  separateurHeure.store(separateur, std::memory_order_relaxed);
}

// Going through the text "1e<n>" lets from_chars do the correctly rounded conversion; out of range
// it leaves valeur untouched and only reports the error, hence the explicit HUGE_VAL or 0.
double Puissance10(int n) {
  const std::string texte = "1e" + std::to_string(n);
  double valeur = 0;
  const auto resultat = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
  if (resultat.ec == std::errc::result_out_of_range) return n > 0 ? HUGE_VAL : 0.0;
  return valeur;
}

std::string FormatGeneral(double x, int precision, int chiffresExposant, char separateur,
                          int exposantMiniFixe) {
  if (!std::isfinite(x)) return texteNonFini(x);
  precision = std::clamp(precision, 1, 18);
  if (x == 0) return "0";
  const Chiffres c = chiffresSignificatifs(std::fabs(x), precision);
  const std::string& s = c.chiffres;
  const int n = static_cast<int>(s.size());
  const int e = c.exposant10 + 1; // the value is 0.d1d2... x 10^e
  std::string texte = x < 0 ? "-" : "";
  if (e >= exposantMiniFixe && e <= precision) {
    if (e <= 0) {
      texte += '0';
      texte += separateur;
      texte.append(static_cast<std::size_t>(-e), '0');
      texte += s;
    } else if (e >= n) {
      texte += s;
      texte.append(static_cast<std::size_t>(e - n), '0');
    } else {
      texte.append(s, 0, static_cast<std::size_t>(e));
      texte += separateur;
      texte.append(s, static_cast<std::size_t>(e));
    }
    return texte;
  }
  texte += s[0];
  if (n > 1) {
    texte += separateur;
    texte.append(s, 1);
  }
  texte += 'E';
  if (c.exposant10 < 0) texte += '-';
  std::string exposant = std::to_string(std::abs(c.exposant10));
  if (static_cast<int>(exposant.size()) < chiffresExposant) {
    exposant.insert(0, static_cast<std::size_t>(chiffresExposant) - exposant.size(), '0');
  }
  return texte + exposant;
}

std::string FormatLisible(double x, int precision, char separateur) {
  const std::string t = FormatGeneral(x, precision, 1, separateur);
  const auto e = t.find('E');
  if (e == std::string::npos) return t;
  // The mantissa is kept and only the 'E' part is rewritten: "6.36E-6" becomes "6.36·10" followed
  // by EntierExposant(-6).
  return t.substr(0, e) + "·10" + EntierExposant(std::stoi(t.substr(e + 1)));
}

std::string FormatSecondes(double t, char separateur) {
  if (!std::isfinite(t)) return texteNonFini(t);
  // nearbyint rounds in the current mode, to even by default: 15.002 gives 150, a whole second
  // written without decimals as "15"; 12.46 gives 125, written "12.5".
  const double dixiemes = std::nearbyint(t * 10);
  if (std::fmod(dixiemes, 10) == 0) return FormatFixe(dixiemes / 10, 18, 0, separateur);
  return FormatFixe(dixiemes / 10, 18, 1, separateur);
}

std::string FormatFixe(double x, int precision, int decimales, char separateur) {
  if (!std::isfinite(x)) return texteNonFini(x);
  precision = std::clamp(precision, 1, 18);
  decimales = std::clamp(decimales, 0, 30);
  const double magnitude = std::fabs(x);
  // rang becomes the coarser of the two limits: 3.14159 with P = 2 and D = 3 rounds at 10^-1 to
  // "3.1" and is padded to "3.100"; 123456.789 with P = 4 gets rang 2 and is written in scientific
  // notation.
  int rang = -decimales; // rounding position: 10^rang
  if (magnitude != 0) {
    const int exposant = chiffresSignificatifs(magnitude, 17).exposant10;
    rang = std::max(rang, exposant - precision + 1);
  }
  if (rang > 0) return FormatGeneral(x, precision, 1, separateur);

  char tampon[512];
  const auto fin =
      std::to_chars(tampon, tampon + sizeof tampon, magnitude, std::chars_format::fixed, -rang);
  std::string arrondi(tampon, fin.ptr);
  const std::size_t point = arrondi.find('.');
  const std::size_t chiffresEntiers = point == std::string::npos ? arrondi.size() : point;
  // Rounding can add a digit: 9999.6 with P = 4 and D = 0 becomes "10000", five integer digits, so
  // scientific notation is used.
  if (chiffresEntiers > static_cast<std::size_t>(precision)) {
    return FormatGeneral(x, precision, 1, separateur);
  }
  std::size_t faites = 0;
  if (point != std::string::npos) {
    arrondi[point] = separateur;
    faites = arrondi.size() - point - 1;
  } else if (decimales > 0) {
    arrondi += separateur;
  }
  arrondi.append(static_cast<std::size_t>(decimales) - faites, '0');
  // A value rounded to all zeros loses its sign: -0.001 with two decimals gives "0.00", not
  // "-0.00".
  const bool nul = arrondi.find_first_of("123456789") == std::string::npos;
  return (x < 0 && !nul) ? "-" + arrondi : arrondi;
}

} // namespace vilmaro
