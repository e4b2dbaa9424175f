// SPDX-License-Identifier: GPL-3.0-or-later
// The text of the CLI's JSON: numbers, texts and the tree around them.
#include "Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "modele/ValeurManquante.h"

namespace {

// Length of the valid UTF-8 sequence at s[i], 0 when there is none.
std::size_t longueurSequence(const std::string& s, std::size_t i) {
  const auto u = static_cast<unsigned char>(s[i]);
  // The lead byte gives the length: F0 to F4 start four bytes, E0 to EF three, C2 to DF two. Any
  // other byte at or above 0x80 gives 0. For example, "é" is C3 A9, so 2.
  const std::size_t n = (u >= 0xF0 && u <= 0xF4)  ? 4
                        : (u >= 0xE0 && u < 0xF0) ? 3
                        : (u >= 0xC2 && u < 0xE0) ? 2
                                                  : 0;
  // A sequence cut short by the end of the string counts as invalid.
  if (n == 0 || i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
  return n;
}

// Writes recursively into one buffer. Object fields keep ordered_json's insertion order, and keys
// are quoted the same way as string values.
void ecrit(const Json& v, std::string& sortie) {
  switch (v.type()) {
  case Json::value_t::object: {
    sortie += '{';
    bool premier = true;
    for (const auto& [nom, champ] : v.items()) {
      if (!premier) sortie += ',';
      premier = false;
      sortie += LigneJson::texte(nom);
      sortie += ':';
      ecrit(champ, sortie);
    }
    sortie += '}';
    return;
  }
  case Json::value_t::array: {
    sortie += '[';
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (i) sortie += ',';
      ecrit(v[i], sortie);
    }
    sortie += ']';
    return;
  }
  case Json::value_t::string:
    sortie += LigneJson::texte(v.get_ref<const std::string&>());
    return;
  case Json::value_t::boolean:
    sortie += v.get<bool>() ? "true" : "false";
    return;
  case Json::value_t::number_integer:
    sortie += std::to_string(v.get<std::int64_t>());
    return;
  case Json::value_t::number_unsigned:
    sortie += std::to_string(v.get<std::uint64_t>());
    return;
  case Json::value_t::number_float:
    // Floats go through nombre, so 3.0 is written as 3 and NaN as null.
    sortie += LigneJson::nombre(v.get<double>());
    return;
  case Json::value_t::null:
  case Json::value_t::binary:
  case Json::value_t::discarded:
    sortie += "null";
    return;
  }
}

} // namespace

std::string EcritJson(const Json& valeur) {
  std::string sortie;
  ecrit(valeur, sortie);
  return sortie;
}

std::string LigneJson::nombre(double v) {
  if (v == vilmaro::ValeurManquante || !std::isfinite(v)) return "null";
  // -0.0 compares equal to 0, so both are written as "0".
  if (v == 0) return "0";
  char tampon[32];
  // Without a format argument, to_chars writes the shortest form that reads back as the same
  // double. Any double's shortest form fits in 32 bytes.
  const auto fin = std::to_chars(tampon, tampon + sizeof tampon, v).ptr;
  return std::string(tampon, fin);
}

std::string LigneJson::texte(const std::string& s) {
  std::string r = "\"";
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80) {
      const std::size_t n = longueurSequence(s, i);
      // A valid sequence is copied whole, and i jumps to its last byte before the loop's ++i. An
      // invalid byte becomes one U+FFFD, and the scan goes on at the next byte.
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
