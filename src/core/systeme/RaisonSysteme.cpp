// SPDX-License-Identifier: GPL-3.0-or-later
#include "systeme/RaisonSysteme.h"

#include <cerrno>

#include "langue/Messages.h"

namespace vilmaro {

// Turns an errno value, or one of the program's own negative reason codes, into the translated
// text the user reads. Several system numbers share one message: EACCES and EPERM both give the
// access-refused reason, and ENOSPC and EDQUOT both give the full-disk reason.
std::string RaisonSysteme(int e) {
  switch (e) {
  case EACCES:
  case EPERM:
    return Texte(TMessage::RaisonAccesRefuse);
  case ENOENT:
  case ENOTDIR:
    return Texte(TMessage::RaisonDossierIntrouvable);
  case EROFS:
    return Texte(TMessage::RaisonLectureSeule);
  case ENOSPC:
  case EDQUOT:
    return Texte(TMessage::RaisonDisquePlein);
  case EFBIG:
    return Texte(TMessage::RaisonFichierTropGros);
  case EISDIR:
    return Texte(TMessage::RaisonEstUnDossier);
  case ENAMETOOLONG:
    return Texte(TMessage::RaisonNomTropLong);
  case EEXIST:
    return Texte(TMessage::RaisonFichierExiste);
  case EMFILE:
  case ENFILE:
    return Texte(TMessage::RaisonTropDeFichiers);
  case EIO:
    return Texte(TMessage::RaisonEntreeSortie);
  case ELOOP:
    return Texte(TMessage::RaisonTropDeLiens);
  // The program's own codes are negative, so they can never match a system number in this switch.
  case kPasFichierOrdinaire:
    return Texte(TMessage::RaisonPasFichierOrdinaire);
  case kLienSansCible:
    return Texte(TMessage::RaisonLienSansCible);
  case kFichierLectureSeule:
    return Texte(TMessage::RaisonFichierLectureSeule);
  case kCaractereNul:
    return Texte(TMessage::RaisonCaractereNul);
  case kPasDesReglages:
    return Texte(TMessage::RaisonPasDesReglages);
  // Any number not listed still gives a readable reason, with the number itself as the message's
  // only argument.
  default:
    // Never the system's English text.
    return Texte(TMessage::RaisonErreurSysteme, {std::to_string(e)});
  }
}

} // namespace vilmaro
