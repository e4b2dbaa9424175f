#include "modele/ZVTDEF.h"

namespace vilmaro {

std::string NomModeAcq(TModeAcq mode) {
  switch (mode) {
  case TModeAcq::AcqClavier:
    return "Absorbance=f(c)";
  case TModeAcq::AcqTempsAbs:
    return "Cinétique";
  case TModeAcq::AcqTempsSpectre:
    return "Spectre=f(temps)";
  case TModeAcq::AcqSpectre:
    return "Spectrophotomètre";
  case TModeAcq::AcqClavierSpectre:
    return "Spectre=f(param)";
  }
  return {};
}

std::string TexteEtatAcq(TetatAcq etat) {
  switch (etat) {
  case TetatAcq::eaAttenteSynchro:
    return "Démarrage par barre d'espace ou bouton \"enregistrer\"";
  case TetatAcq::eaAttenteResul:
    return "Enregistrement en cours";
  case TetatAcq::eaTerminee:
    return "Acquisition terminée";
  }
  return {};
}

} // namespace vilmaro
