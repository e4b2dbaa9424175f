/*
 * Provides a per-user single-instance lock, the folder that holds such runtime files, and a joined
 * argument text. The lock is an exclusive flock taken without waiting when the object is built; it
 * is held while the object lives, and the destructor closes the descriptor, which releases it.
 * dossierInstance tries XDG_RUNTIME_DIR, then a per-uid folder in /tmp that must belong to this
 * user alone, then .cache/vilmaro under HOME (or /tmp).
 */
#include "app/InstanceUnique.h"

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/EmplacementReglages.h"

namespace vilmaro {

TVerrouInstance::TVerrouInstance(const std::string& chemin) {
  fd_ = ::open(chemin.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ < 0) return;
  // LOCK_NB makes a lock held by another process fail at once instead of blocking.
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    seul_ = false;
    ::close(fd_);
    fd_ = -1;
    return;
  }
  // For whoever looks: the process that holds the lock.
  const std::string pid = std::to_string(::getpid()) + "\n";
  // Truncating first keeps a shorter pid from leaving digits of a longer one behind: "12345\n"
  // overwritten by "987\n" would read "987\n5\n".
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
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/') {
    const std::string dossier = avecBarre(runtime);
    if (creeDossiers(dossier)) return dossier;
  }
  const std::string tmp = "/tmp/vilmaro-" + std::to_string(::getuid()) + "/";
  // The trailing slash is cut so that lstat sees a symlink as a link rather than following it.
  if (creeDossiers(tmp) && aMoiSeul(tmp.substr(0, tmp.size() - 1))) return tmp;
  const char* home = std::getenv("HOME");
  const std::string cache =
      avecBarre(home != nullptr && home[0] == '/' ? std::string(home) : std::string("/tmp")) +
      ".cache/vilmaro/";
  creeDossiers(cache);
  return cache;
}

// Single spaces with no quoting: {"a", "b c"} gives "a b c".
std::string texteArguments(const std::vector<std::string>& arguments) {
  std::string texte;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0) texte += ' ';
    texte += arguments[i];
  }
  return texte;
}

} // namespace vilmaro
