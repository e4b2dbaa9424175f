// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vilmaro {

// The French reason a user reads for a system error met while writing a file
// ("plus de place sur le disque", "accès refusé", ...).
std::string RaisonSysteme(int numeroErreur);

// Reasons of this program's own, beside the system's error numbers (which are positive).
// Something other than a regular file sits at the path: a device, a pipe, a socket.
inline constexpr int kPasFichierOrdinaire = -1;
// A symbolic link that names no existing file.
inline constexpr int kLienSansCible = -2;
// A file the user may not write to (no write permission for anyone, or not for this
// user): it is left as it is, as editors do, although its folder would let it be replaced.
inline constexpr int kFichierLectureSeule = -3;
// A path holding a NUL byte, which the system would cut there.
inline constexpr int kCaractereNul = -4;
// A file whose text is not settings (no section, or binary bytes).
inline constexpr int kPasDesReglages = -5;

} // namespace vilmaro
