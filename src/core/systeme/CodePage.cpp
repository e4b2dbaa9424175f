// SPDX-License-Identifier: GPL-3.0-or-later
#include "systeme/CodePage.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <string_view>

namespace vilmaro {

namespace {

constexpr std::string_view kBomUtf8 = "\xEF\xBB\xBF";
constexpr std::string_view kBomUtf16Le = "\xFF\xFE";
constexpr std::string_view kBomUtf16Be = "\xFE\xFF";

// The five bytes that Windows-1252 leaves undefined.
bool estNonDefini1252(unsigned char octet) {
  return octet == 0x81 || octet == 0x8D || octet == 0x8F || octet == 0x90 || octet == 0x9D;
}

void ajouteUtf8(std::string& sortie, char32_t c) {
  if (c < 0x80) {
    sortie += static_cast<char>(c);
  } else if (c < 0x800) {
    sortie += static_cast<char>(0xC0 | (c >> 6));
    sortie += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    sortie += static_cast<char>(0xE0 | (c >> 12));
    sortie += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    sortie += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    sortie += static_cast<char>(0xF0 | (c >> 18));
    sortie += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    sortie += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    sortie += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Length of the valid UTF-8 sequence starting at i and its code point, or 0 when invalid.
std::size_t sequenceUtf8(std::string_view s, std::size_t i, char32_t& c) {
  const auto o = static_cast<unsigned char>(s[i]);
  std::size_t n = 0;
  if (o < 0x80) {
    c = o;
    return 1;
  }
  if ((o & 0xE0) == 0xC0) {
    n = 2;
    c = o & 0x1F;
  } else if ((o & 0xF0) == 0xE0) {
    n = 3;
    c = o & 0x0F;
  } else if ((o & 0xF8) == 0xF0) {
    n = 4;
    c = o & 0x07;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const auto suite = static_cast<unsigned char>(s[i + k]);
    if ((suite & 0xC0) != 0x80) return 0;
    c = (c << 6) | (suite & 0x3F);
  }
  static constexpr char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < minimum[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return n;
}

// Input handed to iconv per call. After refusing a character iconv converts its
// call's input again up to that character, so a text with many refused characters
// given in one call takes time quadratic in its length.
constexpr std::size_t kMorceauConversion = 256;

// Converts piece by piece; on an unconvertible input sequence calls surErreur, which
// consumes input (advancing the pointer) and appends its own replacement.
template <typename SurErreur>
std::string convertit(const char* vers, const char* depuis, std::string_view entree,
                      SurErreur surErreur) {
  iconv_t cd = iconv_open(vers, depuis);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(entree);
  std::string sortie;
  std::string tampon(4096, '\0');
  auto* in = const_cast<char*>(entree.data());
  std::size_t resteIn = entree.size();
  while (resteIn > 0) {
    char* out = tampon.data();
    std::size_t resteOut = tampon.size();
    const std::size_t morceau = std::min(resteIn, kMorceauConversion);
    std::size_t resteMorceau = morceau;
    const std::size_t r = iconv(cd, &in, &resteMorceau, &out, &resteOut);
    resteIn -= morceau - resteMorceau;
    sortie.append(tampon.data(), tampon.size() - resteOut);
    if (r == static_cast<std::size_t>(-1)) {
      if (errno == E2BIG) continue;
      // A sequence cut by the end of the piece, not of the input: the next piece
      // begins with it.
      if (errno == EINVAL && resteMorceau < resteIn) continue;
      surErreur(in, resteIn, sortie); // EILSEQ or EINVAL (truncated input)
    }
  }
  iconv_close(cd);
  return sortie;
}

} // namespace

TEncodage DetecteEncodage(const std::string& octets) {
  const std::string_view s(octets);
  if (s.starts_with(kBomUtf8)) return TEncodage::Utf8Bom;
  if (s.starts_with(kBomUtf16Le)) return TEncodage::Utf16LeBom;
  if (s.starts_with(kBomUtf16Be)) return TEncodage::Utf16BeBom;
  return TEncodage::Windows1252;
}

std::string VersUtf8(const std::string& octets, TEncodage encodage) {
  std::string_view s(octets);
  switch (encodage) {
  case TEncodage::Utf8Bom: {
    if (s.starts_with(kBomUtf8)) s.remove_prefix(kBomUtf8.size());
    // Keep valid sequences; a stray byte is read as Windows-1252.
    std::string sortie;
    for (std::size_t i = 0; i < s.size();) {
      char32_t c = 0;
      const std::size_t n = sequenceUtf8(s, i, c);
      if (n == 0) {
        sortie += VersUtf8(std::string(1, s[i]), TEncodage::Windows1252);
        ++i;
      } else {
        sortie.append(s.substr(i, n));
        i += n;
      }
    }
    return sortie;
  }
  case TEncodage::Utf16LeBom:
  case TEncodage::Utf16BeBom: {
    s.remove_prefix(2);
    const char* depuis = encodage == TEncodage::Utf16LeBom ? "UTF-16LE" : "UTF-16BE";
    return convertit("UTF-8", depuis, s, [](char*& in, std::size_t& reste, std::string& sortie) {
      const std::size_t saut = reste >= 2 ? 2 : reste;
      in += saut;
      reste -= saut;
      sortie += "\xEF\xBF\xBD";
    });
  }
  case TEncodage::Windows1252:
    break;
  }
  return convertit("UTF-8", "WINDOWS-1252", s,
                   [](char*& in, std::size_t& reste, std::string& sortie) {
                     const auto octet = static_cast<unsigned char>(*in);
                     ajouteUtf8(sortie, estNonDefini1252(octet) ? octet : 0xFFFD);
                     ++in;
                     --reste;
                   });
}

std::string DepuisUtf8(const std::string& texte, TEncodage encodage) {
  // First make the text valid UTF-8, so that iconv meets only characters it may refuse.
  std::string propre;
  propre.reserve(texte.size());
  for (std::size_t i = 0; i < texte.size();) {
    char32_t c = 0;
    const std::size_t n = sequenceUtf8(texte, i, c);
    if (n == 0) {
      propre += VersUtf8(std::string(1, texte[i]), TEncodage::Windows1252);
      ++i;
    } else {
      propre.append(texte, i, n);
      i += n;
    }
  }
  switch (encodage) {
  case TEncodage::Utf8Bom:
    return std::string(kBomUtf8) + propre;
  case TEncodage::Utf16LeBom:
    return std::string(kBomUtf16Le) +
           convertit("UTF-16LE", "UTF-8", propre, [](char*& in, std::size_t& reste, std::string&) {
             in += reste;
             reste = 0;
           });
  case TEncodage::Utf16BeBom:
    return std::string(kBomUtf16Be) +
           convertit("UTF-16BE", "UTF-8", propre, [](char*& in, std::size_t& reste, std::string&) {
             in += reste;
             reste = 0;
           });
  case TEncodage::Windows1252:
    break;
  }
  return convertit("WINDOWS-1252", "UTF-8", propre,
                   [](char*& in, std::size_t& reste, std::string& sortie) {
                     char32_t c = 0;
                     std::size_t n = sequenceUtf8(std::string_view(in, reste), 0, c);
                     if (n == 0) n = 1;
                     sortie += (c <= 0xFF && estNonDefini1252(static_cast<unsigned char>(c)))
                                   ? static_cast<char>(c)
                                   : '?';
                     in += n;
                     reste -= n;
                   });
}

} // namespace vilmaro
