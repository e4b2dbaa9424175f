// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Scratch files of the tests that write to disk.
namespace vilmaro::test {

// A new empty folder /tmp/vilmaro-NOM-XXXXXX, removed with all it holds when the
// object goes: a test leaves nothing behind.
class TDossierTemporaire {
public:
  explicit TDossierTemporaire(const std::string& nom) {
    std::string modele = "/tmp/vilmaro-" + nom + "-XXXXXX";
    if (::mkdtemp(modele.data()) != nullptr) chemin_ = modele + "/";
  }
  ~TDossierTemporaire() {
    std::error_code e;
    if (!chemin_.empty()) std::filesystem::remove_all(chemin_, e);
  }
  TDossierTemporaire(const TDossierTemporaire&) = delete;
  TDossierTemporaire& operator=(const TDossierTemporaire&) = delete;

  // The folder's path, ending with "/" ("" when it could not be made).
  const std::string& chemin() const { return chemin_; }

private:
  std::string chemin_;
};

// The whole file's bytes ("" when it cannot be read).
inline std::string LitFichier(const std::string& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

} // namespace vilmaro::test
