// SPDX-License-Identifier: GPL-3.0-or-later
#include "donnees/DonneesRun.h"

#include <algorithm>

#include "modele/ProfilMode.h"

namespace vilmaro {

// The channels are owned by the unique pointers and reached by index through voiePylex; the
// spectrum channel starts active and becomes the first series, the one GardePremiereSerie keeps.
TdonneesRun::TdonneesRun()
    : FbaseDeTemps(std::make_unique<TbaseDeTemps>()), Fspectro(std::make_unique<Tspectro>()),
      FlongueurOnde(std::make_unique<Tlongueur_onde>()),
      FentreeClavier(std::make_unique<TentreeClavier>()) {
  voiePylex[voieTemps] = FbaseDeTemps.get();
  voiePylex[voieSpectre] = Fspectro.get();
  voiePylex[voieLongueurOnde] = FlongueurOnde.get();
  voiePylex[voieClavier] = FentreeClavier.get();
  voiePylex[voieSpectre]->active = true;
  Fseries.emplace_back(*Fspectro);
}

TserieRun& TdonneesRun::AjouteSerie(std::optional<double> lambda) {
  // The reference returned can be invalidated by a later AjouteSerie that makes the vector grow.
  return Fseries.emplace_back(static_cast<const TCourbe&>(*Fspectro), lambda);
}

void TdonneesRun::GardePremiereSerie() {
  // Fseries is never empty here, since the constructor adds the spectrum series; with only that
  // series left, the erased range is empty.
  Fseries.erase(Fseries.begin() + 1, Fseries.end());
}

TCourbe& TdonneesRun::voieParametre(TModeAcq mode) {
  if (profilMode(mode).clavier()) return *FentreeClavier;
  return *FbaseDeTemps;
}

const TCourbe& TdonneesRun::voieParametre() const {
  if (profilMode(ModeAcq).clavier()) return *FentreeClavier;
  return *FbaseDeTemps;
}

indiceVoie TdonneesRun::voieTracee() const {
  return profilMode(ModeAcq).spectre() ? voieLongueurOnde : voieAbscisse;
}

bool TdonneesRun::spectreDirectTrace() const {
  if (voieTracee() != voieLongueurOnde) return false;
  const TsuiviMesures& suivi = spectro().suivi;
  // In a series mode directMasque hides the live spectrum; in the other modes it is drawn as soon
  // as spectreLu is set.
  return suivi.spectreLu && !(profilMode(ModeAcq).serie() && suivi.directMasque);
}

TdonneesRun::TspectreNomme TdonneesRun::spectreNomme() const {
  const Tspectro& s = spectro();
  if (profilMode(ModeAcq).serie() && Nbre > 0) {
    // Nbre counts from 1 and is capped at the stored spectra: Nbre 3 gives index 2, and any count
    // past NbreSpectresCinetique gives the last slot.
    const auto k = std::min(static_cast<std::size_t>(Nbre), NbreSpectresCinetique) - 1;
    return {Fspectres.valeurs(k).data(), Fspectres.sombres(k)};
  }
  if (!spectreDirectTrace()) return {};
  return {s.vecteurAff.data(), s.suivi.pointsSombres};
}

void TdonneesRun::AjouteRepere(float V, const std::string& T) {
  ListeRepere.push_back(Trepere{V, T});
}

} // namespace vilmaro
