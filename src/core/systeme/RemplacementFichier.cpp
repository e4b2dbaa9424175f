// SPDX-License-Identifier: GPL-3.0-or-later
#include "systeme/RemplacementFichier.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "systeme/RaisonSysteme.h"

namespace vilmaro {

namespace {

constexpr std::string_view SuffixeCopie = ".tmp-";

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

bool queChiffres(std::string_view s) {
  if (s.empty()) return false;
  for (const char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// The writer's process of a copy named "PID-N" (or "PID"), or 0 for another name.
pid_t processusDeLaCopie(std::string_view reste) {
  const auto tiret = reste.find('-');
  const std::string_view pid = reste.substr(0, tiret);
  if (!queChiffres(pid) || pid.size() > 9) return 0;
  if (tiret != std::string_view::npos && !queChiffres(reste.substr(tiret + 1))) return 0;
  pid_t n = 0;
  for (const char c : pid) n = n * 10 + (c - '0');
  return n;
}

// A copy stays while its writer may still be saving: only a process that no
// longer exists left it for good.
void supprimeCopiesAbandonnees(const std::string& dossier, const std::string& nom) {
  DIR* d = ::opendir(dossier.empty() ? "." : dossier.c_str());
  if (d == nullptr) return;
  const std::string prefixe = nom + std::string(SuffixeCopie);
  while (const dirent* e = ::readdir(d)) {
    const std::string_view n = e->d_name;
    if (n.size() <= prefixe.size() || n.substr(0, prefixe.size()) != prefixe) continue;
    const pid_t pid = processusDeLaCopie(n.substr(prefixe.size()));
    if (pid <= 0 || pid == ::getpid()) continue;
    if (::kill(pid, 0) == 0 || errno != ESRCH) continue;
    ::unlinkat(::dirfd(d), e->d_name, 0);
  }
  ::closedir(d);
}

// The path of the file to replace: chemin itself, or for a symbolic link the file it
// names, so that the link stays a link. 0, or the error number.
int cibleDe(const std::string& chemin, std::string& cible) {
  cible = chemin;
  struct stat lien {};
  if (::lstat(chemin.c_str(), &lien) != 0 || !S_ISLNK(lien.st_mode)) return 0;
  const std::unique_ptr<char, decltype(&std::free)> vrai(::realpath(chemin.c_str(), nullptr),
                                                         &std::free);
  if (vrai == nullptr) return errno == ENOENT ? kLienSansCible : errno;
  cible = vrai.get();
  return 0;
}

int typeRefuse(const struct stat& s) {
  if (S_ISDIR(s.st_mode)) return EISDIR;
  return S_ISREG(s.st_mode) ? 0 : kPasFichierOrdinaire;
}

// A file nobody may write (mode 444, whoever runs this), or this user may not: the
// rename would replace it all the same when the folder is writable, which is not
// what its owner meant.
bool lectureSeule(const std::string& chemin, const struct stat& s) {
  if ((s.st_mode & 0222) == 0) return true;
  return ::faccessat(AT_FDCWD, chemin.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

// The system would take the name only up to its first NUL byte.
bool nomCoupe(const std::string& chemin) {
  return chemin.find('\0') != std::string::npos;
}

} // namespace

int LitFichier(const std::string& chemin, std::string& octets) {
  octets.clear();
  if (nomCoupe(chemin)) return kCaractereNul;
  // Looked at before opening: opening a pipe blocks, opening a device may act on it.
  struct stat avant {};
  if (::stat(chemin.c_str(), &avant) != 0) return errno;
  if (const int e = typeRefuse(avant); e != 0) return e;
  const int fd = ::open(chemin.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno;
  // The path may have changed between the look and the opening.
  struct stat s {};
  int e = ::fstat(fd, &s) != 0 ? errno : typeRefuse(s);
  if (e == 0) {
    if (s.st_size > 0) octets.reserve(static_cast<std::size_t>(s.st_size));
    char tampon[65536];
    for (;;) {
      const ssize_t n = ::read(fd, tampon, sizeof tampon);
      if (n == 0) break;
      if (n < 0) {
        if (errno == EINTR) continue;
        e = errno;
        break;
      }
      octets.append(tampon, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  if (e != 0) octets.clear();
  return e;
}

int RemplaceFichier(const std::string& lien, const std::string& octets) {
  if (nomCoupe(lien)) return kCaractereNul;
  std::string chemin;
  if (const int e = cibleDe(lien, chemin); e != 0) return e;
  struct stat existant {};
  const bool remplace = ::lstat(chemin.c_str(), &existant) == 0;
  if (remplace) {
    if (const int e = typeRefuse(existant); e != 0) return e;
    if (lectureSeule(chemin, existant)) return kFichierLectureSeule;
  }
  static std::atomic<unsigned> compteur{0};
  const std::string temporaire = chemin + std::string(SuffixeCopie) + std::to_string(::getpid()) +
                                 "-" + std::to_string(compteur++);
  const int fd = ::open(temporaire.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  bool ok = ecritTout(fd, octets);
  if (ok && remplace) ::fchmod(fd, existant.st_mode & 07777); // best effort
  // A full disk may show only at fsync or close.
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
    return e;
  }
  const auto barre = chemin.find_last_of('/');
  const std::string dossier = barre == std::string::npos ? "" : chemin.substr(0, barre + 1);
  const int fdDossier =
      ::open(dossier.empty() ? "." : dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fdDossier >= 0) {
    ::fsync(fdDossier);
    ::close(fdDossier);
  }
  supprimeCopiesAbandonnees(dossier, chemin.substr(barre == std::string::npos ? 0 : barre + 1));
  return 0;
}

} // namespace vilmaro
