// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vilmaro {

// Replaces the file at chemin atomically: the bytes go to a new file beside it
// ("NAME.tmp-PID-N"), reach the disk, then take its name, and the rename reaches
// the disk with the folder. An existing file keeps its permissions. Only a regular
// file is replaced: a symbolic link is followed to the file it names, which is
// replaced in its own folder (the link stays); a device, a pipe or a socket is
// refused (kPasFichierOrdinaire) without being opened, and so is a file this user
// may not write (kFichierLectureSeule), and a path holding a NUL byte
// (kCaractereNul). Gives 0, or the error
// number (see RaisonSysteme); on failure the old file is untouched and nothing of
// the new text is left. After a success, the unfinished copies that writers
// killed while saving left beside the file are removed.
int RemplaceFichier(const std::string& chemin, const std::string& octets);

// Reads the whole regular file at chemin (a symbolic link is followed) into octets,
// in time linear in its size. Anything else (or a path holding a NUL) is refused before it is
// opened, and never blocks (a pipe, a device). Gives 0, or the error number (ENOENT when nothing is
// there); octets is then empty.
int LitFichier(const std::string& chemin, std::string& octets);

} // namespace vilmaro
