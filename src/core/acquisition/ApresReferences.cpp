#include "acquisition/ApresReferences.h"

#include "acquisition/Acquisition.h"
#include "acquisition/Minuterie.h"
#include "affichage/Graphe.h"

namespace vilmaro {

namespace {

void activeSpins(TControlesAcq& vue) {
  for (TControleAcq c : {TControleAcq::DureeSpin, TControleAcq::NbreSpin, TControleAcq::DeltatSpin})
    vue.setEnabled(c, true);
}

} // namespace

void ApresDialogueReferences(TAcquisition& acquisition, TgrapheZVT& graphe) {
  TControlesAcq& vue = acquisition.controles();
  Tspectro& s = graphe.spectro();
  const TModeAcq m = graphe.ModeAcq;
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
  acquisition.MajBoutons();
  activeSpins(vue);
  vue.Redessine();
}

void ApresBlancBeer(IMinuterie& minuterie, TAcquisition& acquisition, bool sauveTimer) {
  minuterie.setActive(sauveTimer);
  activeSpins(acquisition.controles());
}

} // namespace vilmaro
