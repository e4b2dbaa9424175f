#include "donnees/DonneesRun.h"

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
  switch (ModeAcq) {
  case TModeAcq::AcqTempsSpectre:
  case TModeAcq::AcqSpectre:
  case TModeAcq::AcqClavierSpectre:
    return voieLongueurOnde;
  case TModeAcq::AcqClavier:
  case TModeAcq::AcqTempsAbs:
    break;
  }
  return voieAbscisse;
}

void TdonneesRun::AjouteRepere(float V, const std::string& T) {
  ListeRepere.push_back(Trepere{V, T});
}

} // namespace vilmaro
