// SPDX-License-Identifier: GPL-3.0-or-later
#include "liaison/DecodagePylex.h"

#include "capteur/ProfilModele.h"

namespace vilmaro {

// Only the first two bytes are passed on; the model's profile decides how they combine.
std::int32_t valeurPointMot(Tpylex modele, const pseudoWord& mot) {
  return profilModele(modele).valeurPoint(mot.octets[0], mot.octets[1]);
}

} // namespace vilmaro
