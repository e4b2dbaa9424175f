/*
 * Finds the running executable's folder by reading the /proc/self/exe link and keeping the path up
 * to its last slash.
 */
#include "link/DossierProgramme.h"

#include <array>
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

} // namespace vilmaro
