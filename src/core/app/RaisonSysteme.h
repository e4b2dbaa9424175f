#pragma once

#include <string>

namespace vilmaro {

// The French reason a user reads for a system error met while writing a file
// ("plus de place sur le disque", "accès refusé", ...).
std::string RaisonSysteme(int numeroErreur);

} // namespace vilmaro
