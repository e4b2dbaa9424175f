#include "systeme/RaisonSysteme.h"

#include <cerrno>

namespace vilmaro {

std::string RaisonSysteme(int e) {
  switch (e) {
  case EACCES:
  case EPERM:
    return "accès refusé";
  case ENOENT:
  case ENOTDIR:
    return "dossier introuvable";
  case EROFS:
    return "support en lecture seule";
  case ENOSPC:
  case EDQUOT:
    return "plus de place sur le disque";
  case EFBIG:
    return "fichier trop gros pour le support";
  case EISDIR:
    return "c'est un dossier";
  case ENAMETOOLONG:
    return "nom trop long";
  case EEXIST:
    return "un fichier du même nom existe déjà";
  case EMFILE:
  case ENFILE:
    return "trop de fichiers ouverts";
  case EIO:
    return "erreur d'entrée-sortie";
  case ELOOP:
    return "trop de liens symboliques";
  case kPasFichierOrdinaire:
    return "ce n'est pas un fichier ordinaire";
  case kLienSansCible:
    return "lien symbolique vers un fichier absent";
  default:
    // Never the system's English text.
    return "erreur système " + std::to_string(e);
  }
}

} // namespace vilmaro
