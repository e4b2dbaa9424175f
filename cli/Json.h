// SPDX-License-Identifier: GPL-3.0-or-later
// The CLI's answers: trees of the JSON library, written as one line each.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

// Objects keep their fields in the order they were given: the answers' order is part of
// what scripts read.
using Json = nlohmann::ordered_json;

// One line of JSON text for a value. The library builds the tree; the text is ours, because
// its dump writes other bytes than the CLI always answered: 3.0 for 3, 0.0001 for 1e-04,
// -0.0, digits beyond the shortest (9.999999999999999e+22 for 1e+23), \n for \u000a, and it
// throws on invalid UTF-8.
std::string EcritJson(const Json& valeur);

// One answer line: an object that starts with "ok", built field by field.
class LigneJson {
public:
  explicit LigneJson(bool ok) { champ("ok", ok); }

  // A bool, an int, a double, a text, a list of texts or a tree.
  LigneJson& champ(const std::string& nom, Json valeur) {
    objet_[nom] = std::move(valeur);
    return *this;
  }
  // A value already written as JSON, read into the tree.
  LigneJson& brut(const std::string& nom, const std::string& json) {
    return champ(nom, Json::parse(json));
  }
  std::string str() const { return EcritJson(objet_); }

  // A number in the shortest form that reads back as the same double; the missing-value
  // marker and non-finite values are null, and zero is never "-0".
  static std::string nombre(double v);
  // A quoted text: whole UTF-8 sequences pass as they are, any other byte becomes U+FFFD,
  // control characters are \u escapes.
  static std::string texte(const std::string& s);

private:
  Json objet_ = Json::object();
};
