// SPDX-License-Identifier: GPL-3.0-or-later
#include "systeme/DossiersCurvalis.h"

#include "plateforme/Dialogues.h"
#include "systeme/EmplacementReglages.h"

namespace vilmaro {

// The default install folder is always set. The data folder stays empty when the system gives no
// documents folder, and a failure of creeDossiers is not reported here.
TdossiersCurvalis PrepareDossiersCurvalis(IDialogues& systeme) {
  TdossiersCurvalis d;
  d.defaut = systeme.DossierSpecial(TDossier::Programmes) + "Montalbe/Curvalis/";
  const std::string documents = systeme.DossierSpecial(TDossier::Documents);
  if (!documents.empty()) {
    d.donnees = documents + "Curvalis/";
    creeDossiers(d.donnees);
  }
  return d;
}

} // namespace vilmaro
