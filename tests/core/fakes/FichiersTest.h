#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

// Scratch files of the tests that write to disk.
namespace vilmaro::test {

// A new empty folder /tmp/vilmaro-NOM-XXXXXX, its path ending with "/".
inline std::string DossierTemporaire(const std::string& nom) {
  std::string modele = "/tmp/vilmaro-" + nom + "-XXXXXX";
  const char* d = ::mkdtemp(modele.data());
  return d != nullptr ? std::string(d) + "/" : std::string("/tmp/");
}

// The whole file's bytes ("" when it cannot be read).
inline std::string LitFichier(const std::string& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

} // namespace vilmaro::test
