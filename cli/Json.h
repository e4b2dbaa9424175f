// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "modele/ValeurManquante.h"

// One line of JSON: an object built field by field, written in insertion order.
class LigneJson {
public:
  explicit LigneJson(bool ok) { champ("ok", ok); }

  LigneJson& champ(const std::string& nom, bool v) { return brut(nom, v ? "true" : "false"); }
  LigneJson& champ(const std::string& nom, int v) { return brut(nom, std::to_string(v)); }
  LigneJson& champ(const std::string& nom, double v) { return brut(nom, nombre(v)); }
  LigneJson& champ(const std::string& nom, const std::string& v) { return brut(nom, texte(v)); }
  LigneJson& champ(const std::string& nom, const char* v) { return champ(nom, std::string(v)); }
  LigneJson& champ(const std::string& nom, const std::vector<std::string>& v) {
    std::string s = "[";
    for (std::size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + texte(v[i]);
    return brut(nom, s + "]");
  }
  // A value already written as JSON.
  LigneJson& brut(const std::string& nom, const std::string& json) {
    corps_ += (corps_.empty() ? "" : ",") + texte(nom) + ":" + json;
    return *this;
  }
  std::string str() const { return "{" + corps_ + "}"; }

  // A number, in the shortest form that reads back as the same double; the
  // missing-value marker and non-finite values are null, and zero is never "-0".
  static std::string nombre(double v) {
    if (v == vilmaro::ValeurManquante || !std::isfinite(v)) return "null";
    if (v == 0) return "0";
    char tampon[32];
    const auto fin = std::to_chars(tampon, tampon + sizeof tampon, v).ptr;
    return std::string(tampon, fin);
  }
  static std::string texte(const std::string& s) {
    std::string r = "\"";
    for (std::size_t i = 0; i < s.size(); ++i) {
      const char c = s[i];
      const auto u = static_cast<unsigned char>(c);
      if (u >= 0x80) {
        // Whole UTF-8 sequences pass; any other byte becomes U+FFFD.
        const std::size_t n = longueurSequence(s, i);
        r += n ? s.substr(i, n) : "\uFFFD";
        if (n) i += n - 1;
        continue;
      }
      if (c == '"' || c == '\\') {
        r += '\\';
        r += c;
      } else if (u < 0x20) {
        char e[8];
        std::snprintf(e, sizeof e, "\\u%04x", u);
        r += e;
      } else {
        r += c;
      }
    }
    return r + "\"";
  }

private:
  // Length of the valid UTF-8 sequence at s[i], 0 when there is none.
  static std::size_t longueurSequence(const std::string& s, std::size_t i) {
    const auto u = static_cast<unsigned char>(s[i]);
    const std::size_t n = (u >= 0xF0 && u <= 0xF4)  ? 4
                          : (u >= 0xE0 && u < 0xF0) ? 3
                          : (u >= 0xC2 && u < 0xE0) ? 2
                                                    : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    return n;
  }

  std::string corps_;
};
