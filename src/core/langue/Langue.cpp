// SPDX-License-Identifier: GPL-3.0-or-later
#include "langue/Langue.h"

#include <cctype>
#include <cstdlib>
#include <optional>

namespace vilmaro {

namespace {

// Gives an empty string for an unset variable, so ChoisitLangue treats unset and empty alike.
std::string variable(const char* nom) {
  const char* v = std::getenv(nom);
  return v ? std::string(v) : std::string();
}

// The language of a locale name or a LANGUAGE entry: "en_GB.UTF-8" is "en".
std::string_view codeDe(std::string_view locale) {
  // Counts the leading letters only, which cuts off what follows '_', '.' or '@'. For example,
  // "C.UTF-8" gives "C".
  std::size_t fin = 0;
  while (fin < locale.size() && std::isalpha(static_cast<unsigned char>(locale[fin]))) ++fin;
  return locale.substr(0, fin);
}

// Ignores case, so "FR" and "Fr" both give French. "auto", "C" and an empty code give no language,
// which the callers here read as no choice.
std::optional<TLangue> langueDe(std::string_view code) {
  std::string minuscule;
  for (const char c : code)
    minuscule += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (minuscule == "fr") return TLangue::Francais;
  if (minuscule == "en") return TLangue::Anglais;
  return std::nullopt;
}

} // namespace

TEnvironnementLangue EnvironnementLangue() {
  return {variable("LANGUAGE"), variable("LC_ALL"), variable("LC_MESSAGES"), variable("LANG")};
}

TLangue ChoisitLangue(std::string_view reglage, const TEnvironnementLangue& env) {
  if (const auto forcee = langueDe(reglage)) return *forcee;
  std::string_view liste = env.language;
  // Tries the entries in order: "de:en_GB:fr" passes over "de" and returns English at "en_GB". An
  // empty entry, as in "::fr", gives an empty code and is skipped.
  while (!liste.empty()) {
    const std::size_t deuxPoints = liste.find(':');
    if (const auto l = langueDe(codeDe(liste.substr(0, deuxPoints)))) return *l;
    if (deuxPoints == std::string_view::npos) break;
    liste.remove_prefix(deuxPoints + 1);
  }
  // Only the first of these that is not empty is read. So LC_ALL=C hides LANG=en_US.UTF-8, and
  // since "C" names no language spoken here, the result is French.
  const std::string& locale = !env.lcAll.empty()        ? env.lcAll
                              : !env.lcMessages.empty() ? env.lcMessages
                                                        : env.lang;
  return langueDe(codeDe(locale)).value_or(TLangue::Francais);
}

TchoixLangue LitChoixLangue(std::string_view reglage) {
  const auto l = langueDe(reglage);
  if (!l) return TchoixLangue::Automatique;
  return *l == TLangue::Anglais ? TchoixLangue::Anglais : TchoixLangue::Francais;
}

const char* TexteChoixLangue(TchoixLangue choix) {
  switch (choix) {
  case TchoixLangue::Francais:
    return "fr";
  case TchoixLangue::Anglais:
    return "en";
  case TchoixLangue::Automatique:
    break;
  }
  return "auto";
}

const char* CodeLangue(TLangue langue) {
  return langue == TLangue::Anglais ? "en" : "fr";
}

} // namespace vilmaro
