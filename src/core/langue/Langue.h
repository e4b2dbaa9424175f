// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace vilmaro {

// The languages the program speaks. French is the source of every text and the default.
enum class TLangue { Francais, Anglais };

// The setting that forces a language ("fr", "en"), or lets the user's environment choose
// (empty or "auto"); where it is stored.
inline constexpr const char* kSectionLangue = "Affichage";
inline constexpr const char* kCleLangue = "Langue";

struct TEnvironnementLangue {
  std::string language;   // LANGUAGE: a list of languages by preference, "en_GB:fr"
  std::string lcAll;      // LC_ALL
  std::string lcMessages; // LC_MESSAGES
  std::string lang;       // LANG
};

// The environment's variables as the process has them.
TEnvironnementLangue EnvironnementLangue();

// The language to speak: the setting when it names one, else the first language of
// LANGUAGE that the program speaks, else the one of LC_ALL, LC_MESSAGES or LANG (the
// first set, as POSIX reads them), else French: a language it does not speak, "C" too.
TLangue ChoisitLangue(std::string_view reglage, const TEnvironnementLangue& env);

// "fr" or "en".
const char* CodeLangue(TLangue langue);

// The setting's value as the options dialog offers it.
enum class TchoixLangue { Automatique, Francais, Anglais };
TchoixLangue LitChoixLangue(std::string_view reglage);
// "auto", "fr" or "en".
const char* TexteChoixLangue(TchoixLangue choix);

} // namespace vilmaro
