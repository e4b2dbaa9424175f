// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cctype>
#include <charconv>
#include <map>
#include <string>
#include <utility>

#include "modele/ZVTUTIL.h"
#include "plateforme/FichierReglages.h"

namespace vilmaro {

// A settings file held in memory: for tests, and wherever settings need not
// survive the run. Section and key names are compared without ASCII case; values
// are kept as text, reals written with the system decimal separator.
class FichierReglagesMemoire : public IFichierReglages {
public:
  std::string ReadString(const std::string& section, const std::string& cle,
                         const std::string& defaut) const override {
    const std::string* v = trouve(section, cle);
    return v ? *v : defaut;
  }
  // Accepts only a whole integer once blanks are removed; from_chars takes no '+', so one is
  // skipped first. "+12" gives 12, while "12a", "+", an empty text or a value beyond int give
  // defaut.
  int ReadInteger(const std::string& section, const std::string& cle, int defaut) const override {
    const std::string* v = trouve(section, cle);
    if (!v) return defaut;
    std::string t = *v;
    SupprimeBlancs(t);
    const char* debut = t.data();
    if (!t.empty() && t[0] == '+') ++debut;
    int n = 0;
    auto [fin, erreur] = std::from_chars(debut, t.data() + t.size(), n);
    if (erreur != std::errc() || fin != t.data() + t.size() || debut == fin) return defaut;
    return n;
  }
  bool ReadBool(const std::string& section, const std::string& cle, bool defaut) const override {
    // Any nonzero integer reads true; text that is not an integer, such as "true", gives defaut.
    return ReadInteger(section, cle, defaut ? 1 : 0) != 0;
  }
  double ReadFloat(const std::string& section, const std::string& cle,
                   double defaut) const override {
    const std::string* v = trouve(section, cle);
    if (!v) return defaut;
    // Any result equal to ValeurManquante, whatever the stored text, gives defaut.
    const double x = StrToFloatWin(*v);
    return x == ValeurManquante ? defaut : x;
  }
  bool ValueExists(const std::string& section, const std::string& cle) const override {
    return trouve(section, cle) != nullptr;
  }

  void WriteString(const std::string& section, const std::string& cle,
                   const std::string& valeur) override {
    // Section and key are stored lowercased, so writing "Voie"/"Max" and then "voie"/"max" keeps
    // one entry holding the later value.
    sections_[minuscules(section)][minuscules(cle)] = valeur;
  }
  void WriteInteger(const std::string& section, const std::string& cle, int valeur) override {
    WriteString(section, cle, std::to_string(valeur));
  }
  void WriteBool(const std::string& section, const std::string& cle, bool valeur) override {
    WriteString(section, cle, valeur ? "1" : "0");
  }
  void WriteFloat(const std::string& section, const std::string& cle, double valeur) override {
    // 17 significant digits are enough to tell any two finite doubles apart.
    WriteString(section, cle, FormatGeneral(valeur, 17, 1));
  }

  // Number of keys written, all sections together.
  std::size_t NbreCles() const {
    std::size_t n = 0;
    for (const auto& s : sections_) n += s.second.size();
    return n;
  }

private:
  static std::string minuscules(std::string t) {
    // The cast to unsigned char keeps bytes above 0x7F from reaching std::tolower as negative
    // values, which it does not accept.
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t;
  }
  // The pointer points into sections_ and stays valid while the object lives, since std::map keeps
  // element addresses across other insertions; a later write to the same key changes the text it
  // shows.
  const std::string* trouve(const std::string& section, const std::string& cle) const {
    auto s = sections_.find(minuscules(section));
    if (s == sections_.end()) return nullptr;
    auto k = s->second.find(minuscules(cle));
    return k == s->second.end() ? nullptr : &k->second;
  }

  std::map<std::string, std::map<std::string, std::string>> sections_;
};

} // namespace vilmaro
