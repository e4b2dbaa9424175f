#include "systeme/InstanceUnique.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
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
    seul_ = false;
    ::close(fd_);
    fd_ = -1;
    return;
  }
  // For whoever looks: the process that holds the lock.
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd_, 0) == 0) {
    [[maybe_unused]] const ssize_t n = ::write(fd_, pid.data(), pid.size());
  }
}

TVerrouInstance::~TVerrouInstance() {
  if (fd_ >= 0) ::close(fd_);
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
