// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vilmaro {

// The folder of the running executable, ending with '/'; empty when the system
// cannot tell.
std::string dossierProgramme();

// Where a data file the program keeps "beside itself" is: dossier + nom when it is
// there (a build, a copy in one folder), else the installed place
// <dossier>/../share/vilmaro/nom when that exists, else dossier + nom again, so
// that a message names the usual place.
//   dossier: the program's folder, ending with '/' (empty for the current folder).
std::string cheminDonnee(const std::string& dossier, const std::string& nom);

} // namespace vilmaro
