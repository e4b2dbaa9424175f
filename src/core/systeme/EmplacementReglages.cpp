// SPDX-License-Identifier: GPL-3.0-or-later
#include "systeme/EmplacementReglages.h"

#include <array>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace vilmaro {

namespace {

bool inscriptible(const std::string& chemin) {
  return ::access(chemin.c_str(), W_OK) == 0;
}

bool existe(const std::string& chemin) {
  struct stat s {};
  return ::stat(chemin.c_str(), &s) == 0;
}

std::string sansExtension(std::string nom) {
  const auto point = nom.rfind('.');
  // The condition point > 0 keeps a name with a leading dot, such as ".x", whole. Only the last
  // extension is removed, so "a.b.exe" gives "a.b".
  if (point != std::string::npos && point > 0) nom.erase(point);
  return nom;
}

// An installed program: its executable in a prefix's bin/ with the prefix's
// share/vilmaro/ beside it. A build or a portable folder has no such layout.
bool installe(const std::string& dossierProgramme) {
  const std::string bin = "/bin/";
  // The folder must end exactly in "/bin/". After that, ../share/vilmaro must exist as a
  // directory.
  if (dossierProgramme.size() < bin.size() ||
      dossierProgramme.compare(dossierProgramme.size() - bin.size(), bin.size(), bin) != 0)
    return false;
  struct stat s {};
  return ::stat((dossierProgramme + "../share/vilmaro").c_str(), &s) == 0 && S_ISDIR(s.st_mode);
}

} // namespace

std::string CheminReglages(const std::string& dossierProgramme, const std::string& nomProgramme,
                           const std::string& dossierConfiguration) {
  const std::string fichier = sansExtension(nomProgramme) + ".ini";
  // An installed program never writes beside its executable, even as root.
  if (!dossierProgramme.empty() && !installe(dossierProgramme) && inscriptible(dossierProgramme)) {
    const std::string voisin = dossierProgramme + fichier;
    // The file beside the program is used when it is absent or writable. An existing read-only one
    // sends the settings to the configuration folder instead.
    if (!existe(voisin) || inscriptible(voisin)) return voisin;
  }
  return dossierConfiguration + "vilmaro/" + fichier;
}

std::string nomExecutable() {
  std::array<char, 4096> tampon{};
  // readlink adds no terminator, so one byte is kept free and exactly n bytes are copied. A
  // failure, or a name that ends up empty, falls back to "vilmaro".
  const ssize_t n = ::readlink("/proc/self/exe", tampon.data(), tampon.size() - 1);
  if (n <= 0) return "vilmaro";
  std::string chemin(tampon.data(), static_cast<std::size_t>(n));
  const auto barre = chemin.rfind('/');
  if (barre != std::string::npos) chemin.erase(0, barre + 1);
  chemin = sansExtension(chemin);
  return chemin.empty() ? "vilmaro" : chemin;
}

bool creeDossiers(const std::string& dossier) {
  if (dossier.empty()) return false;
  std::string partiel;
  std::size_t debut = 0;
  // Each prefix ending before a '/' is made in turn, then the whole path. "/a/b/" tries "", "/a",
  // "/a/b" and "/a/b/", and the empty leading piece is skipped.
  while (debut <= dossier.size()) {
    auto fin = dossier.find('/', debut);
    if (fin == std::string::npos) fin = dossier.size();
    partiel = dossier.substr(0, fin);
    // EEXIST is tolerated, because the folder may appear between the existence check and mkdir.
    if (!partiel.empty() && !existe(partiel) && ::mkdir(partiel.c_str(), 0700) != 0 &&
        errno != EEXIST)
      return false;
    debut = fin + 1;
  }
  struct stat s {};
  // Success is judged by the final state: the path must be a directory, whatever the mkdir calls
  // returned.
  return ::stat(dossier.c_str(), &s) == 0 && S_ISDIR(s.st_mode);
}

} // namespace vilmaro
