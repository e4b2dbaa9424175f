#include "modele/ZVTDEF.h"

#include "langue/Messages.h"

namespace vilmaro {

std::string NomModeAcq(TModeAcq mode) {
  switch (mode) {
  case TModeAcq::AcqClavier:
    return Texte(TMessage::ModeClavier);
  case TModeAcq::AcqTempsAbs:
    return Texte(TMessage::ModeCinetique);
  case TModeAcq::AcqTempsSpectre:
    return Texte(TMessage::ModeSpectreTemps);
  case TModeAcq::AcqSpectre:
    return Texte(TMessage::ModeSpectre);
  case TModeAcq::AcqClavierSpectre:
    return Texte(TMessage::ModeSpectreClavier);
  }
  return {};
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
  return {};
}

} // namespace vilmaro
