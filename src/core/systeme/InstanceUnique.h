#pragma once

#include <string>
#include <vector>

namespace vilmaro {

// The single-instance rule: the first copy of the program holds an exclusive lock on
// a file of the user's runtime folder. The system releases the lock when the copy
// ends, however it ends, so a crashed copy never leaves it taken. A later copy finds
// the lock held, hands its arguments to the running copy over a local socket beside
// the lock, and ends.
class TVerrouInstance {
public:
  // Tries to take the lock file `chemin` (its folder must exist).
  explicit TVerrouInstance(const std::string& chemin);
  ~TVerrouInstance();
  TVerrouInstance(const TVerrouInstance&) = delete;
  TVerrouInstance& operator=(const TVerrouInstance&) = delete;

  // No other copy holds the lock. Also true when the lock file cannot be made at
  // all, or what sits at its path is not this user's regular file (it is then
  // left untouched): the program then starts, as it would without the rule.
  bool seul() const { return seul_; }

private:
  int fd_ = -1;
  bool seul_ = true;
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
