// SPDX-License-Identifier: GPL-3.0-or-later
// Prints where the program, run from this executable's folder, finds its help: the
// same lookup as the program's, from the same place.
#include "liaison/DossierProgramme.h"
#include "systeme/PageAide.h"

#include <iostream>

int main() {
  std::cout << vilmaro::cheminDonnee(vilmaro::dossierProgramme(), vilmaro::kFichierAide) << '\n';
  return 0;
}
