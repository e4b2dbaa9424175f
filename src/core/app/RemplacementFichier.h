#pragma once

#include <string>

namespace vilmaro {

// Replaces the file at chemin atomically: the bytes go to a new file beside it
// ("NAME.tmp-PID-N"), reach the disk, then take its name, and the rename reaches
// the disk with the folder. An existing file keeps its permissions. Gives 0, or
// the system error number; on failure the old file is untouched and nothing of
// the new text is left. After a success, the unfinished copies that writers
// killed while saving left beside the file are removed.
int RemplaceFichier(const std::string& chemin, const std::string& octets);

} // namespace vilmaro
