// SPDX-License-Identifier: GPL-3.0-or-later
#include "acquisition/ApresReferences.h"

#include <algorithm>
#include <cmath>

#include "acquisition/Acquisition.h"
#include "acquisition/Minuterie.h"
#include "capteur/LambdaTravail.h"
#include "donnees/DonneesRun.h"
#include "modele/ProfilMode.h"
#include "modele/ValeurManquante.h"

namespace vilmaro {

namespace {

void activeSpins(TControlesAcq& vue) {
  for (TControleAcq c : {TControleAcq::DureeSpin, TControleAcq::NbreSpin, TControleAcq::DeltatSpin})
    vue.setEnabled(c, true);
}

// One value read in the other measurement, with the reading's own bounds: a
// transmittance above 100 % or an absorbance below 0 is no reading, an absorbance
// above 2 reads 2.
double convertit(double v, bool versTransmittance) {
  if (v == ValeurManquante) return v;
  if (versTransmittance) return 100 * std::pow(10.0, -v);
  if (!(v > 0) || v > 100) return ValeurManquante;
  return std::min(-std::log10(v / 100), 2.0);
}

// The spectra already read follow a change of measurement, so that what is drawn and
// exported under "T (%)" or "A" is that quantity.
void convertitSpectres(Tspectro& s, TdonneesRun& donnees, bool versTransmittance) {
  const indiceSpectre bleu = s.getIndiceBleu();
  const indiceSpectre rouge = std::min<indiceSpectre>(s.getIndiceRouge(), indiceSpectreMax);
  const auto rangee = [&](auto& valeurs) {
    for (indiceSpectre i = bleu; i <= rouge; ++i)
      valeurs[i] = convertit(valeurs[i], versTransmittance);
  };
  rangee(s.vecteurAff);
  if (!profilMode(donnees.ModeAcq).serie()) return;
  const auto n = static_cast<std::size_t>(
      std::clamp<std::int32_t>(donnees.Nbre, 0, static_cast<std::int32_t>(NbreSpectresCinetique)));
  for (std::size_t k = 0; k < n; ++k) rangee(donnees.spectres().valeurs(k));
}

} // namespace

void ApresDialogueReferences(TAcquisition& acquisition, TdonneesRun& donnees) {
  TControlesAcq& vue = acquisition.controles();
  Tspectro& s = donnees.spectro();
  const bool spectre = profilMode(donnees.ModeAcq).spectre();
  if (!spectre) s.isTransmittance = false;
  // The channel's name still tells the measurement the stored spectra were read in.
  // An emission spectrum is no absorbance: the measurement's choice leaves it as it is.
  if (spectre && !profilMode(donnees.ModeAcq).emission() && (s.nom == "T") != s.isTransmittance)
    convertitSpectres(s, donnees, s.isTransmittance);
  acquisition.NommeMesure();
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
