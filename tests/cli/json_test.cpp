// SPDX-License-Identifier: GPL-3.0-or-later
// The CLI's JSON text: the bytes its answers always had, read back by the library.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "Json.h"
#include "modele/ValeurManquante.h"

namespace {

struct CasNombre {
  double valeur;
  const char* texte;
};

// The shortest text that reads back as the same double, as std::to_chars chooses it
// (fixed or scientific, whichever is shorter); where the library's dump writes another.
const CasNombre kNombres[] = {
    {3.0, "3"},     // dump: 3.0
    {610.0, "610"}, // dump: 610.0
    {-2.5, "-2.5"},
    {0.1, "0.1"},
    {0.1 + 0.2, "0.30000000000000004"},
    {0.0001, "1e-04"}, // dump: 0.0001
    {1e-7, "1e-07"},
    {1e15, "1e+15"},
    {1e23, "1e+23"}, // dump: 9.999999999999999e+22
    {9007199254740992.0, "9007199254740992"},
    {std::numeric_limits<double>::denorm_min(), "5e-324"},
    {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
    {50.88360607657236, "50.88360607657236"},
    {0.0, "0"},
    {-0.0, "0"}, // never -0
    {vilmaro::ValeurManquante, "null"},
    {std::numeric_limits<double>::quiet_NaN(), "null"},
    {std::numeric_limits<double>::infinity(), "null"},
    {-std::numeric_limits<double>::infinity(), "null"},
};

TEST(JsonCli, NombresCommeToujours) {
  for (const CasNombre& c : kNombres) {
    const Json v = c.valeur;
    EXPECT_EQ(EcritJson(v), c.texte) << c.texte;
    EXPECT_EQ(EcritJson(Json::array({c.valeur, 1})), std::string("[") + c.texte + ",1]");
  }
}

// Every finite double written reads back through the library as the very same bits,
// without a minus sign on zero.
TEST(JsonCli, ChaqueNombreRevientIdentique) {
  std::mt19937_64 alea(12345);
  for (int i = 0; i < 200000; ++i) {
    const double v = std::bit_cast<double>(alea());
    if (!std::isfinite(v) || v == vilmaro::ValeurManquante) continue;
    const std::string texte = EcritJson(v);
    const double relu = Json::parse(texte).get<double>();
    if (v == 0)
      EXPECT_EQ(texte, "0");
    else
      EXPECT_EQ(std::bit_cast<std::uint64_t>(relu), std::bit_cast<std::uint64_t>(v)) << texte;
  }
}

struct CasTexte {
  std::string brut;
  std::string json;
};

TEST(JsonCli, TextesEnUtf8) {
  const CasTexte cas[] = {
      {"« 2 mL », λ = 610 nm, 🧪",
       "\"« 2 mL », λ = 610 nm, 🧪\""}, // kept, not \u escapes
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"t\tn\nr\r\x01\x1f", "\"t\\u0009n\\u000ar\\u000d\\u0001\\u001f\""},
      {"\x7f/", "\"\x7f/\""},
      // A byte outside a whole sequence is U+FFFD, and the next byte starts again.
      {"\xff\xfe", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"\xc3", "\"\xEF\xBF\xBD\""},                 // cut short at the end
      {"\xc3x", "\"\xEF\xBF\xBDx\""},               // cut short by a plain byte
      {"\xe2\x82", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""}, // a lone continuation after the cut
      {"\xc0\xaf", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""}, // overlong
      {"\xf5\x80\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {std::string("a\0b", 3), "\"a\\u0000b\""},
  };
  for (const CasTexte& c : cas) {
    EXPECT_EQ(EcritJson(c.brut), c.json);
    // The library reads it back: what was valid UTF-8 is the same text.
    const std::string relu = Json::parse(c.json).get<std::string>();
    if (c.json.find("\xEF\xBF\xBD") == std::string::npos) {
      EXPECT_EQ(relu, c.brut);
    }
  }
}

// An answer keeps its fields in the order given, whatever their names, nested or not,
// and a field given again keeps its place.
TEST(JsonCli, OrdreDesChamps) {
  LigneJson r(true);
  r.champ("zeta", 1)
      .champ("alpha", 2.5)
      .champ("texte", "é")
      .champ("liste", std::vector<std::string>{"b", "a"})
      .champ("objet", {{"z", nullptr}, {"a", false}, {"m", Json::array({0.5, -0.0})}})
      .brut("brut", "{\"y\":1,\"x\":[1e-04,null]}")
      .champ("alpha", 3);
  EXPECT_EQ(r.str(), "{\"ok\":true,\"zeta\":1,\"alpha\":3,\"texte\":\"é\",\"liste\":[\"b\",\"a\"],"
                     "\"objet\":{\"z\":null,\"a\":false,\"m\":[0.5,0]},"
                     "\"brut\":{\"y\":1,\"x\":[1e-04,null]}}");
  EXPECT_EQ(LigneJson(false).champ("error", "Durée hors de 30 à 14400 s").str(),
            "{\"ok\":false,\"error\":\"Durée hors de 30 à 14400 s\"}");
}

} // namespace
