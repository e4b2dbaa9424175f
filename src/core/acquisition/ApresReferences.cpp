#include "acquisition/ApresReferences.h"

#include <algorithm>

#include "acquisition/Acquisition.h"
#include "acquisition/Minuterie.h"
#include "capteur/LambdaTravail.h"
#include "donnees/DonneesRun.h"

namespace vilmaro {

namespace {

void activeSpins(TControlesAcq& vue) {
  for (TControleAcq c : {TControleAcq::DureeSpin, TControleAcq::NbreSpin, TControleAcq::DeltatSpin})
    vue.setEnabled(c, true);
}

} // namespace

void ApresDialogueReferences(TAcquisition& acquisition, TdonneesRun& donnees) {
  TControlesAcq& vue = acquisition.controles();
  Tspectro& s = donnees.spectro();
  const TModeAcq m = donnees.ModeAcq;
  const bool spectre = m == TModeAcq::AcqTempsSpectre || m == TModeAcq::AcqSpectre ||
                       m == TModeAcq::AcqClavierSpectre;
  if (!spectre) s.isTransmittance = false;
  if (s.isTransmittance) {
    s.nom = "T";
    s.setNomUnite("%");
    s.setMini(0);
    s.setMaxi(TAcquisition::MaxiTransmittance);
  } else {
    s.nom = "A";
    s.setNomUnite("");
    s.setMini(0);
    s.setMaxi(TAcquisition::MaxiAbsorbance);
  }
  // A new green reference moves the scale under the working point: it is brought
  // back into the up-down's range, and the window shows the wavelength measured.
  if (s.getVertFait()) {
    const int l = s.getLambdaBeer();
    const int c = std::clamp(l, TLambdaTravail::Mini, TLambdaTravail::Maxi);
    if (c != l) s.setIndiceBeer(s.IndiceLambda(c));
  }
  vue.setPosition(TControleAcq::LambdaUD, s.getLambdaBeer());
  acquisition.MajBoutons();
  activeSpins(vue);
  vue.Redessine();
}

void ApresBlancBeer(IMinuterie& minuterie, TAcquisition& acquisition, bool sauveTimer) {
  minuterie.setActive(sauveTimer);
  activeSpins(acquisition.controles());
}

} // namespace vilmaro
