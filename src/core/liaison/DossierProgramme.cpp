// SPDX-License-Identifier: GPL-3.0-or-later
#include "liaison/DossierProgramme.h"

#include <array>
#include <sys/stat.h>
#include <unistd.h>

namespace vilmaro {

std::string dossierProgramme() {
  std::array<char, 4096> tampon{};
  const ssize_t n = ::readlink("/proc/self/exe", tampon.data(), tampon.size() - 1);
  if (n <= 0) return {};
  std::string chemin(tampon.data(), static_cast<std::size_t>(n));
  const auto barre = chemin.rfind('/');
  return barre == std::string::npos ? std::string() : chemin.substr(0, barre + 1);
}

namespace {

bool estFichier(const std::string& chemin) {
  struct stat s {};
  return ::stat(chemin.c_str(), &s) == 0 && S_ISREG(s.st_mode);
}

// "/usr/bin/" -> "/usr/"; the folder comes from the system's own path of the
// executable, so a textual parent is the real one.
std::string dossierParent(const std::string& dossier) {
  if (dossier.empty()) return "../";
  const auto fin = dossier.find_last_not_of('/');
  if (fin == std::string::npos) return "/";
  const auto barre = dossier.rfind('/', fin);
  return barre == std::string::npos ? std::string() : dossier.substr(0, barre + 1);
}

} // namespace

std::string cheminDonnee(const std::string& dossier, const std::string& nom) {
  const std::string voisin = dossier + nom;
  if (estFichier(voisin)) return voisin;
  const std::string installe = dossierParent(dossier) + "share/vilmaro/" + nom;
  return estFichier(installe) ? installe : voisin;
}

} // namespace vilmaro
