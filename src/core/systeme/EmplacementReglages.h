// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vilmaro {

// Where the settings file lives: beside the program, named after it with the
// extension ".ini", when the program's folder can be written (the file is saved
// through a temporary file in the same folder) and the program is not installed (a
// folder named bin/ with ../share/vilmaro/ beside it); otherwise in the user's
// configuration folder, under "vilmaro/".
//   dossierProgramme, dossierConfiguration: folders ending with '/'.
std::string CheminReglages(const std::string& dossierProgramme, const std::string& nomProgramme,
                           const std::string& dossierConfiguration);

// The running executable's file name without folder and extension ("vilmaro").
std::string nomExecutable();

// Creates a folder and its missing parents (mode 0700 for the new ones); true when
// it exists afterwards.
bool creeDossiers(const std::string& dossier);

} // namespace vilmaro
