// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/CycleFenetre.h"

#include "acquisition/Acquisition.h"
#include "liaison/DetectionPylex.h"
#include "session/Reglages.h"
#include "systeme/EmplacementReglages.h"
#include "systeme/FichierIni.h"

namespace vilmaro {

TCycleFenetre::TCycleFenetre(TAcquisition& acquisition, TDetectionPylex& detection,
                             TFichierIni& fichier, const TvaleursReglages& valeurs, IVueCycle& vue)
    : acquisition_(acquisition), detection_(detection), fichier_(fichier), valeurs_(valeurs),
      vue_(vue) {}

bool TCycleFenetre::ChargeReglages() {
  const bool lu = fichier_.charge();
  if (lu) vilmaro::ChargeReglages(fichier_, valeurs_);
  vue_.reglagesLus();
  if (fichier_.illisible()) vue_.reglagesIllisibles(fichier_.erreur());
  return lu;
}

void TCycleFenetre::FormActivate() {
  if (!premiereFois) return;
  premiereFois = false;
  ChargeReglages();
  detection_.PreparePylexChoix();
  if (!detection_.PylexPresent) detection_.DetectePylex();
}

bool TCycleFenetre::FormCloseQuery() {
  return ferme_ || acquisition_.AccepteLaPerte(TAcquisition::MessageQuitter);
}

bool TCycleFenetre::FormClose() {
  // A detection under way (the closing came through its waits) ends without waiting.
  detection_.AbandonneDetection();
  if (ferme_ || abandon) return true;
  ferme_ = true;
  if (!vue_.absentAffiche()) {
    vue_.sablier(true);
    acquisition_.SuspendAcq(); // timer off, reading abandoned
    if (vue_.stopVisible()) acquisition_.StopBtnClick();
    // Ending the run may have started the timer again.
    acquisition_.SuspendAcq();
    detection_.FermeturePylex(); // 18 ticks at most, "XRESET" on the ZVT, USB closed
    vue_.sablier(false);
  }
  // The file is read again whole, so that what others wrote meanwhile survives;
  // a failure to write is not reported. A file that could not be read is not
  // written (TFichierIni keeps it).
  fichier_.charge();
  SauveReglages(fichier_, valeurs_);
  const std::string& chemin = fichier_.chemin();
  const auto barre = chemin.rfind('/');
  if (barre != std::string::npos && barre > 0) creeDossiers(chemin.substr(0, barre));
  return fichier_.enregistre();
}

} // namespace vilmaro
