#include "export/EcritureFichier.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/CodePage.h"
#include "app/RaisonSysteme.h"

namespace vilmaro {

namespace {

bool ecritTout(int fd, const std::string& octets) {
  std::size_t ecrit = 0;
  while (ecrit < octets.size()) {
    const ssize_t r = ::write(fd, octets.data() + ecrit, octets.size() - ecrit);
    if (r < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    ecrit += static_cast<std::size_t>(r);
  }
  return true;
}

std::string::size_type debutNom(const std::string& chemin) {
  const auto barre = chemin.find_last_of('/');
  return barre == std::string::npos ? 0 : barre + 1;
}

} // namespace

std::string JoindreLignes(const std::vector<std::string>& lignes) {
  std::string texte;
  std::size_t taille = 0;
  for (const auto& l : lignes) taille += l.size() + 2;
  texte.reserve(taille);
  for (const auto& l : lignes) {
    texte += l;
    texte += "\r\n";
  }
  return texte;
}

std::string OctetsExport(const std::vector<std::string>& lignes) {
  return DepuisUtf8(JoindreLignes(lignes), TEncodage::Windows1252);
}

std::string MessageCreationImpossible(const std::string& chemin, int numeroErreur) {
  return "Impossible de créer le fichier « " + chemin + " » : " + RaisonSysteme(numeroErreur);
}

bool EcritFichierAtomique(const std::string& chemin, const std::string& octets,
                          std::string& erreur) {
  erreur.clear();
  struct stat existant {};
  const bool remplace = ::stat(chemin.c_str(), &existant) == 0;
  if (remplace && S_ISDIR(existant.st_mode)) {
    erreur = MessageCreationImpossible(chemin, EISDIR);
    return false;
  }
  static std::atomic<unsigned> compteur{0};
  const std::string temporaire =
      chemin + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(compteur++);
  const int fd = ::open(temporaire.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    erreur = MessageCreationImpossible(chemin, errno);
    return false;
  }
  bool ok = ecritTout(fd, octets);
  if (ok && remplace) ::fchmod(fd, existant.st_mode & 07777); // best effort
  if (ok && ::fsync(fd) != 0) ok = false;
  int e = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    e = errno;
  }
  if (ok && ::rename(temporaire.c_str(), chemin.c_str()) != 0) {
    ok = false;
    e = errno;
  }
  if (!ok) {
    ::unlink(temporaire.c_str());
    erreur = MessageCreationImpossible(chemin, e);
    return false;
  }
  // The rename itself reaches the disk with the folder.
  const std::string dossier = DossierDe(chemin);
  const int fdDossier =
      ::open(dossier.empty() ? "." : dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fdDossier >= 0) {
    ::fsync(fdDossier);
    ::close(fdDossier);
  }
  return true;
}

std::string ChangeExtension(const std::string& chemin, const std::string& extension) {
  const auto nom = debutNom(chemin);
  const auto point = chemin.find_last_of('.');
  if (point == std::string::npos || point < nom) return chemin + extension;
  return chemin.substr(0, point) + extension;
}

std::string DossierDe(const std::string& chemin) {
  return chemin.substr(0, debutNom(chemin));
}

std::string NomSansExtension(const std::string& chemin) {
  const std::string nom = chemin.substr(debutNom(chemin));
  const auto point = nom.find_last_of('.');
  return point == std::string::npos ? nom : nom.substr(0, point);
}

} // namespace vilmaro
