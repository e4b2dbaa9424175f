// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace vilmaro {

// The single-instance rule: the first copy of the program holds an exclusive lock on
// a file of the user's runtime folder. The system releases the lock when the copy
// ends, however it ends, so a crashed copy never leaves it taken. A later copy finds
// the lock held, hands its arguments to the running copy over a local socket beside
// the lock, and ends.
enum class TEtatVerrou {
  Tenu,      // this copy holds the lock
  Pris,      // another process holds it
  Impossible // no lock file can be made, or its path holds something else (left untouched)
};

class TVerrouInstance {
public:
  // Tries to take the lock file `chemin` (its folder must exist).
  explicit TVerrouInstance(const std::string& chemin);
  ~TVerrouInstance();
  TVerrouInstance(const TVerrouInstance&) = delete;
  TVerrouInstance& operator=(const TVerrouInstance&) = delete;

  TEtatVerrou etat() const { return etat_; }
  bool tenu() const { return etat_ == TEtatVerrou::Tenu; }

private:
  int fd_ = -1;
  TEtatVerrou etat_ = TEtatVerrou::Impossible;
};

// The running copy's listening socket at a path of the runtime folder. A copy puts
// its socket there by a rename over what was there (a crashed copy's file never
// blocks it), and removes at the end only the socket it put there itself, known by
// its device and inode: a copy that started without the lock, or a later copy that
// took the place, keeps its own.
class TPlaceSocket {
public:
  explicit TPlaceSocket(std::string chemin) : chemin_(std::move(chemin)) {}
  ~TPlaceSocket() { libere(); }
  TPlaceSocket(const TPlaceSocket&) = delete;
  TPlaceSocket& operator=(const TPlaceSocket&) = delete;

  // A new listening socket (only this user may connect) at the path; its descriptor,
  // which the caller's server owns from then on, or -1 (errno says why).
  int place();
  // The path holds the socket placed last here.
  bool estLaMienne() const;
  // Nothing at the path, or the socket placed here: placing again takes no one's place.
  bool libreOuMienne() const;
  // Removes the path when it still holds the socket placed here.
  void libere();
  const std::string& chemin() const { return chemin_; }

private:
  std::string chemin_;
  dev_t dev_ = 0;
  ino_t ino_ = 0;
  bool placee_ = false;
};

// The user's runtime folder for the lock and the socket, ending with '/', created
// when missing: $XDG_RUNTIME_DIR/ when it is a folder of this user that no one
// else may enter, else /tmp/vilmaro-<uid>/ (mode 0700) under the same rule.
std::string dossierInstance();
inline constexpr const char* kFichierVerrou = "vilmaro.lock";
inline constexpr const char* kSocketInstance = "vilmaro.sock";

// A second start's arguments as handed over: joined with single blanks.
std::string texteArguments(const std::vector<std::string>& arguments);

} // namespace vilmaro
