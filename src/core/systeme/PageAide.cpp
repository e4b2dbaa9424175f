// SPDX-License-Identifier: GPL-3.0-or-later
#include "systeme/PageAide.h"

namespace vilmaro {

const char* FichierAide(TLangue langue) {
  return langue == TLangue::Anglais ? kFichierAideAnglais : kFichierAide;
}

TPageAide PageAide(TContexteAide contexte, TLangue langue) {
  // The first three anchors are the windows' old help contexts: pages written for a
  // browser link to them.
  const char* ancre = "contexte-1";
  switch (contexte) {
  case TContexteAide::Fenetre:
    ancre = "contexte-1";
    break;
  case TContexteAide::Etalonnage:
    ancre = "contexte-2";
    break;
  case TContexteAide::Options:
    ancre = "contexte-20";
    break;
  case TContexteAide::ModeAcquisition:
    ancre = "mode-d-acquisition";
    break;
  case TContexteAide::Balayage:
    ancre = "balayage";
    break;
  }
  return {FichierAide(langue), ancre};
}

} // namespace vilmaro
