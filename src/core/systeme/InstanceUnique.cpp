// SPDX-License-Identifier: GPL-3.0-or-later
#include "systeme/InstanceUnique.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "systeme/EmplacementReglages.h"

namespace vilmaro {

TVerrouInstance::TVerrouInstance(const std::string& chemin) {
  // Never through a link, and only a regular file of this user: the file is
  // emptied and written below, and another user's planted link or file must not be.
  constexpr int kOptions = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  fd_ = ::open(chemin.c_str(), kOptions | O_CREAT | O_EXCL, 0600);
  if (fd_ < 0 && errno == EEXIST) fd_ = ::open(chemin.c_str(), kOptions);
  if (fd_ < 0) return;
  struct stat s {};
  if (::fstat(fd_, &s) != 0 || !S_ISREG(s.st_mode) || s.st_uid != ::getuid()) {
    ::close(fd_);
    fd_ = -1;
    return;
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) etat_ = TEtatVerrou::Pris;
    ::close(fd_);
    fd_ = -1;
    return;
  }
  etat_ = TEtatVerrou::Tenu;
  // For whoever looks: the process that holds the lock.
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd_, 0) == 0) {
    [[maybe_unused]] const ssize_t n = ::write(fd_, pid.data(), pid.size());
  }
}

TVerrouInstance::~TVerrouInstance() {
  if (fd_ >= 0) ::close(fd_);
}

int TPlaceSocket::place() {
  // Bound under a name of this process, then renamed over the path: the path never
  // stays empty, and a stale file there needs no removal first.
  const std::string provisoire = chemin_ + "." + std::to_string(::getpid());
  sockaddr_un adresse{};
  adresse.sun_family = AF_UNIX;
  if (provisoire.size() >= sizeof adresse.sun_path) {
    errno = ENAMETOOLONG;
    return -1;
  }
  std::memcpy(adresse.sun_path, provisoire.c_str(), provisoire.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  ::unlink(provisoire.c_str());
  struct stat s {};
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) != 0 ||
      ::chmod(provisoire.c_str(), 0600) != 0 || ::listen(fd, 64) != 0 ||
      ::lstat(provisoire.c_str(), &s) != 0 || ::rename(provisoire.c_str(), chemin_.c_str()) != 0) {
    const int erreur = errno;
    ::unlink(provisoire.c_str());
    ::close(fd);
    errno = erreur;
    return -1;
  }
  dev_ = s.st_dev;
  ino_ = s.st_ino;
  placee_ = true;
  return fd;
}

bool TPlaceSocket::estLaMienne() const {
  struct stat s {};
  return placee_ && ::lstat(chemin_.c_str(), &s) == 0 && s.st_dev == dev_ && s.st_ino == ino_;
}

bool TPlaceSocket::libreOuMienne() const {
  struct stat s {};
  return estLaMienne() || (::lstat(chemin_.c_str(), &s) != 0 && errno == ENOENT);
}

void TPlaceSocket::libere() {
  if (estLaMienne()) ::unlink(chemin_.c_str());
  placee_ = false;
}

namespace {

// A folder of this user alone: another user's folder could hold a fake lock or socket.
bool aMoiSeul(const std::string& dossier) {
  struct stat s {};
  return ::lstat(dossier.c_str(), &s) == 0 && S_ISDIR(s.st_mode) && s.st_uid == ::getuid() &&
         (s.st_mode & 077) == 0;
}

std::string avecBarre(std::string dossier) {
  if (dossier.back() != '/') dossier += '/';
  return dossier;
}

} // namespace

std::string dossierInstance() {
  // After su without "-", the runtime folder named by the environment is the other
  // user's: it is used only when it is this user's alone.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/') {
    std::string dossier = runtime;
    while (dossier.size() > 1 && dossier.back() == '/') dossier.pop_back();
    if (creeDossiers(dossier) && aMoiSeul(dossier)) return avecBarre(dossier);
  }
  const std::string tmp = "/tmp/vilmaro-" + std::to_string(::getuid()) + "/";
  if (creeDossiers(tmp) && aMoiSeul(tmp.substr(0, tmp.size() - 1))) return tmp;
  const char* home = std::getenv("HOME");
  const std::string cache =
      avecBarre(home != nullptr && home[0] == '/' ? std::string(home) : std::string("/tmp")) +
      ".cache/vilmaro/";
  creeDossiers(cache);
  return cache;
}

std::string texteArguments(const std::vector<std::string>& arguments) {
  std::string texte;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0) texte += ' ';
    texte += arguments[i];
  }
  return texte;
}

} // namespace vilmaro
