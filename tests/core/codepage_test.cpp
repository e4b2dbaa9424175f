// SPDX-License-Identifier: GPL-3.0-or-later
// Conversions at the file boundary on large texts: characters that straddle the
// converter's pieces, and texts full of characters the code page refuses, which must
// convert in time proportional to their length.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "systeme/CodePage.h"
#include "systeme/FichierIni.h"

using namespace vilmaro;

namespace {

std::string repete(const std::string& motif, std::size_t taille) {
  std::string t;
  while (t.size() < taille) t += motif;
  return t;
}

} // namespace

TEST(CodePage, LongTextsRoundTripInEveryEncodingWhateverTheCharacterWidths) {
  // One-, two-, three- and four-byte characters at every offset of the pieces.
  const std::string texte = repete("a\u00E9\u20AC\U0001F600b\u00E9\u00E9", 20000);
  for (const TEncodage e : {TEncodage::Utf8Bom, TEncodage::Utf16LeBom, TEncodage::Utf16BeBom}) {
    SCOPED_TRACE(static_cast<int>(e));
    const std::string octets = DepuisUtf8(texte, e);
    EXPECT_EQ(DetecteEncodage(octets), e);
    EXPECT_EQ(VersUtf8(octets, e), texte);
  }
  // Windows-1252 holds all of it but the emoji, written "?".
  const std::string latin = repete("a\u00E9\u20ACb\u0153\u00FF", 30000);
  EXPECT_EQ(VersUtf8(DepuisUtf8(latin, TEncodage::Windows1252), TEncodage::Windows1252), latin);
  EXPECT_EQ(DepuisUtf8("x\U0001F600y", TEncodage::Windows1252), "x?y");
}

TEST(CodePage, ASettingsFileFullOfRefusedBytesIsReadAndWrittenBackQuickly) {
  // The five bytes the code page leaves undefined, between others, filling a file
  // of a quarter of a mebibyte: each one is refused by the converter.
  const std::string octets =
      "[Constante]\r\nComm=" + repete("\x81\x8D\x8F\x90\x9D\xE9", std::size_t{1} << 18);
  // Processor time, so that a busy machine does not count.
  const std::clock_t debut = std::clock();
  TFichierIni f;
  f.lisOctets(octets);
  const std::string ecrit = f.octets();
  const double secondes = static_cast<double>(std::clock() - debut) / CLOCKS_PER_SEC;
  EXPECT_EQ(ecrit, octets + "\r\n");
  // Piece by piece this takes a fraction of a second; handing iconv the whole text
  // in one call took some twenty seconds.
  EXPECT_LT(secondes, 5.0);
}
