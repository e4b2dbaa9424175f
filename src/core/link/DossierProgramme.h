#pragma once

#include <string>

namespace vilmaro {

// The folder of the running executable, ending with '/'; empty when the system
// cannot tell.
std::string dossierProgramme();

} // namespace vilmaro
