// SPDX-License-Identifier: GPL-3.0-or-later
#include "donnees/DonneesRun.h"

#include <algorithm>

#include "modele/ProfilMode.h"

namespace vilmaro {

TdonneesRun::TdonneesRun()
    : FbaseDeTemps(std::make_unique<TbaseDeTemps>()), Fspectro(std::make_unique<Tspectro>()),
      FlongueurOnde(std::make_unique<Tlongueur_onde>()),
      FentreeClavier(std::make_unique<TentreeClavier>()) {
  voiePylex[voieTemps] = FbaseDeTemps.get();
  voiePylex[voieSpectre] = Fspectro.get();
  voiePylex[voieLongueurOnde] = FlongueurOnde.get();
  voiePylex[voieClavier] = FentreeClavier.get();
  voiePylex[voieSpectre]->active = true;
}

indiceVoie TdonneesRun::voieTracee() const {
  return profilMode(ModeAcq).spectre() ? voieLongueurOnde : voieAbscisse;
}

bool TdonneesRun::spectreDirectTrace() const {
  if (voieTracee() != voieLongueurOnde) return false;
  const TsuiviMesures& suivi = spectro().suivi;
  return suivi.spectreLu && !(profilMode(ModeAcq).serie() && suivi.directMasque);
}

TdonneesRun::TspectreNomme TdonneesRun::spectreNomme() const {
  const Tspectro& s = spectro();
  if (profilMode(ModeAcq).serie() && Nbre > 0) {
    const auto k = std::min(static_cast<std::size_t>(Nbre), NbreSpectresCinetique) - 1;
    return {s.spectreCinetique[k].data(), s.sombresCinetique[k]};
  }
  if (!spectreDirectTrace()) return {};
  return {s.vecteurAff.data(), s.suivi.pointsSombres};
}

void TdonneesRun::AjouteRepere(float V, const std::string& T) {
  ListeRepere.push_back(Trepere{V, T});
}

} // namespace vilmaro
