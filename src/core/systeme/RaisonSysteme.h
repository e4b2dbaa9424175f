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

} // namespace vilmaro
