// SPDX-License-Identifier: GPL-3.0-or-later
#include "modele/ZVTDEF.h"

#include "langue/Messages.h"
#include "modele/ProfilMode.h"

namespace vilmaro {

std::string NomModeAcq(TModeAcq mode) {
  // A value that modeDIndice rejects returns the empty name before profilMode is called.
  if (!modeDIndice(static_cast<int>(mode))) return {};
  return Texte(profilMode(mode).texte);
}

std::string TexteEtatAcq(TetatAcq etat) {
  switch (etat) {
  case TetatAcq::eaAttenteSynchro:
    return Texte(TMessage::EtatAttenteSynchro);
  case TetatAcq::eaAttenteResul:
    return Texte(TMessage::EtatEnregistrement);
  case TetatAcq::eaTerminee:
    return Texte(TMessage::EtatTerminee);
  }
  // Reached only by a value outside the three enumerators, such as one cast from an unchecked
  // integer.
  return {};
}

} // namespace vilmaro
