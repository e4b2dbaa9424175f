// SPDX-License-Identifier: GPL-3.0-or-later
#include "modele/Utf8.h"

namespace vilmaro {

// Each malformed byte becomes one U+FFFD and decoding resumes at the next byte: a text ending in
// "\xE2\x82" yields two U+FFFD, one per byte.
std::u32string DecodeUtf8(const std::string& t) {
  std::u32string resultat;
  resultat.reserve(t.size());
  std::size_t i = 0;
  while (i < t.size()) {
    const unsigned char c = static_cast<unsigned char>(t[i]);
    int suite = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      cp = c;
    } else if (c >= 0xC2 && c <= 0xDF) {
      suite = 1;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      suite = 2;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      suite = 3;
      cp = c & 0x07;
    } else {
      resultat += U'\uFFFD';
      ++i;
      continue;
    }
    // The bound check comes first so the loop never reads past the end.
    bool valide = i + static_cast<std::size_t>(suite) < t.size();
    for (int k = 1; valide && k <= suite; ++k) {
      const unsigned char s = static_cast<unsigned char>(t[i + static_cast<std::size_t>(k)]);
      valide = (s & 0xC0) == 0x80;
      cp = (cp << 6) | (s & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are malformed too.
    if (valide && ((suite == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
                   (suite == 3 && (cp < 0x10000 || cp > 0x10FFFF)))) {
      valide = false;
    }
    if (!valide) {
      resultat += U'\uFFFD';
      ++i;
      continue;
    }
    resultat += cp;
    i += static_cast<std::size_t>(suite) + 1;
  }
  return resultat;
}

// Example: U+00E9 gives 0xC3 0xA9. reserve(t.size()) is a lower bound, one byte per code point.
std::string EncodeUtf8(const std::u32string& t) {
  std::string resultat;
  resultat.reserve(t.size());
  for (const char32_t cp : t) {
    if (cp < 0x80) {
      resultat += static_cast<char>(cp);
    } else if (cp < 0x800) {
      resultat += static_cast<char>(0xC0 | (cp >> 6));
      resultat += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      resultat += static_cast<char>(0xE0 | (cp >> 12));
      resultat += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      resultat += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      resultat += static_cast<char>(0xF0 | (cp >> 18));
      resultat += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      resultat += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      resultat += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return resultat;
}

// Counts code points as DecodeUtf8 yields them, each malformed byte counting as one.
std::size_t LongueurUtf8(const std::string& t) {
  return DecodeUtf8(t).size();
}

} // namespace vilmaro
