#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "capteur/ModeleCapteur.h"
#include "modele/Repere.h"
#include "modele/VoiesNonEA.h"
#include "modele/ZVTDEF.h"

namespace vilmaro {

// What a run is made of: the four channels (wavelength, time base, keyboard quantity,
// spectrum), its recorded point count, its markers, its mode and the channel it is
// plotted against. The session owns one; the acquisition, the opening of a file and the
// settings change it, the export and the plot read it.
class TdonneesRun {
public:
  TdonneesRun();
  TdonneesRun(const TdonneesRun&) = delete;
  TdonneesRun& operator=(const TdonneesRun&) = delete;

  // The channels by their kind.
  Tlongueur_onde& longueurOnde() { return *FlongueurOnde; }
  const Tlongueur_onde& longueurOnde() const { return *FlongueurOnde; }
  TbaseDeTemps& baseDeTemps() { return *FbaseDeTemps; }
  const TbaseDeTemps& baseDeTemps() const { return *FbaseDeTemps; }
  TentreeClavier& entreeClavier() { return *FentreeClavier; }
  const TentreeClavier& entreeClavier() const { return *FentreeClavier; }
  Tspectro& spectro() { return *Fspectro; }
  const Tspectro& spectro() const { return *Fspectro; }
  // The abscissa channel and the ordinate (always the spectrum channel).
  TCourbe& abscisse() { return *voiePylex[static_cast<std::size_t>(voieAbscisse)]; }
  const TCourbe& abscisse() const { return *voiePylex[static_cast<std::size_t>(voieAbscisse)]; }
  TCourbe& ordonnee() { return *voiePylex[voieSpectre]; }
  const TCourbe& ordonnee() const { return *voiePylex[voieSpectre]; }

  // Appends a marker at value V of the abscissa.
  void AjouteRepere(float V, const std::string& T);

  // 0 wavelength, 1 time, 2 keyboard quantity, 3 spectrum; the objects are owned below.
  std::array<TCourbe*, NbreVoies> voiePylex{};
  // Recorded points, kept by the acquisition control.
  std::int32_t Nbre = 0;
  indiceVoie voieAbscisse = voieTemps;
  TModeAcq ModeAcq = TModeAcq::AcqClavier;
  std::vector<Trepere> ListeRepere;

private:
  std::unique_ptr<TbaseDeTemps> FbaseDeTemps;
  std::unique_ptr<Tspectro> Fspectro;
  std::unique_ptr<Tlongueur_onde> FlongueurOnde;
  std::unique_ptr<TentreeClavier> FentreeClavier;
};

} // namespace vilmaro
