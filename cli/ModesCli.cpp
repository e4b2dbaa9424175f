// The modes by the names the CLI gives them, from the core's table.
#include "CliVilmaro.h"
#include "modele/ProfilMode.h"

using namespace vilmaro;

std::string NomModeCli(TModeAcq mode) {
  return profilMode(mode).nom;
}
