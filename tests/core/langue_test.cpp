// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "langue/Langue.h"
#include "langue/Messages.h"

using namespace vilmaro;

namespace {

struct CasLangue {
  const char* reglage;
  TEnvironnementLangue env;
  TLangue attendue;
};

} // namespace

TEST(Langue, TheSettingThenLanguageThenTheLocaleChoose) {
  const TLangue fr = TLangue::Francais, en = TLangue::Anglais;
  const CasLangue cas[] = {
      {"", {}, fr},                          // nothing said: French
      {"", {"", "", "", "en_GB.UTF-8"}, en}, // LANG
      {"", {"", "", "", "fr_FR.UTF-8"}, fr},
      {"", {"", "", "", "de_DE.UTF-8"}, fr}, // not spoken: French
      {"", {"", "", "", "C.UTF-8"}, fr},
      {"", {"en", "", "", "fr_FR.UTF-8"}, en},               // LANGUAGE before LANG
      {"", {"de:en_US:fr", "", "", "de_DE.UTF-8"}, en},      // the first one spoken
      {"", {"de", "", "", "en_US.UTF-8"}, en},               // none spoken: the locale's
      {"", {"", "fr_CA.UTF-8", "en_US", "en_US.UTF-8"}, fr}, // LC_ALL first
      {"", {"", "", "en_US", "fr_FR.UTF-8"}, en},            // then LC_MESSAGES
      {"fr", {"en", "", "", "en_US.UTF-8"}, fr},             // the setting forces
      {"en", {"fr", "", "", "fr_FR.UTF-8"}, en},
      {"EN", {}, en},
      {"auto", {"en", "", "", ""}, en},       // "auto": the environment
      {"klingon", {"", "", "", "fr_FR"}, fr}, // a setting it cannot read
  };
  for (const CasLangue& c : cas)
    EXPECT_EQ(ChoisitLangue(c.reglage, c.env), c.attendue)
        << "reglage=" << c.reglage << " LANGUAGE=" << c.env.language << " LC_ALL=" << c.env.lcAll
        << " LC_MESSAGES=" << c.env.lcMessages << " LANG=" << c.env.lang;
  EXPECT_STREQ(CodeLangue(en), "en");
  EXPECT_STREQ(CodeLangue(fr), "fr");
}

TEST(Messages, FrenchByDefaultTranslatedOnceInstalledValuesInTheirPlaces) {
  // Every message has its own name and a source.
  std::set<std::string_view> noms;
  for (int i = 0; i < static_cast<int>(TMessage::Nombre_); ++i) {
    const auto m = static_cast<TMessage>(i);
    EXPECT_TRUE(noms.insert(NomMessage(m)).second) << NomMessage(m);
    EXPECT_FALSE(SourceMessage(m).empty()) << NomMessage(m);
  }
  EXPECT_EQ(Texte(TMessage::SuppressionAcquisition), "Suppression de l'acquisition courante");

  InstalleTraducteur([](std::string_view source) {
    if (source == "Résultats copiés") return std::string("%2 results copied (%1)");
    return std::string(source);
  });
  // Values go where the translation puts them, in its order; a "%" that names no value
  // given stays as it is.
  EXPECT_EQ(Texte(TMessage::ResultatsCopies, {"a", "b"}), "b results copied (a)");
  EXPECT_EQ(Texte(TMessage::ResultatsCopies, {"a"}), "%2 results copied (a)");
  InstalleTraducteur(nullptr);
  EXPECT_EQ(Texte(TMessage::ResultatsCopies), "Résultats copiés");
}
