// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "capteur/ModeleCapteur.h"
#include "donnees/SerieRun.h"
#include "donnees/StockSerie.h"
#include "modele/Repere.h"
#include "modele/VoiesNonEA.h"
#include "modele/ZVTDEF.h"

namespace vilmaro {

// What a run is made of: the four channels (wavelength, time base, keyboard quantity,
// spectrum), its ordinate series (the first the spectrum channel), the spectra a series
// mode stores, its recorded point count, its markers, its mode and the channel it is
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
  // Channel i: 0 wavelength, 1 time, 2 keyboard quantity, 3 spectrum.
  TCourbe& voie(indiceVoie i) { return *voiePylex[static_cast<std::size_t>(i)]; }
  const TCourbe& voie(indiceVoie i) const { return *voiePylex[static_cast<std::size_t>(i)]; }
  // The channel the run is plotted against: the wavelength in the spectrum modes
  // whatever voieAbscisse says, else voieAbscisse.
  indiceVoie voieTracee() const;
  TCourbe& abscisse() { return voie(voieTracee()); }
  const TCourbe& abscisse() const { return voie(voieTracee()); }
  // The ordinates, each against the abscissa: the first is always the spectrum
  // channel; the others are added (AjouteSerie) and dropped (GardePremiereSerie).
  std::vector<TserieRun>& series() { return Fseries; }
  const std::vector<TserieRun>& series() const { return Fseries; }
  TserieRun& AjouteSerie(std::optional<double> lambda);
  void GardePremiereSerie();
  // The first ordinate, the spectrum channel.
  TCourbe& ordonnee() { return voie(voieSpectre); }
  const TCourbe& ordonnee() const { return voie(voieSpectre); }

  // The spectra of a series mode, and the channel of the time or typed value each one
  // stands against (mode: the run's unless given).
  TspectresSerie& spectres() { return Fspectres; }
  const TspectresSerie& spectres() const { return Fspectres; }
  TCourbe& voieParametre(TModeAcq mode);
  TCourbe& voieParametre() { return voieParametre(ModeAcq); }
  const TCourbe& voieParametre() const;
  double parametreSpectre(std::size_t k) const { return voieParametre().vecteurAff[k]; }

  // Whether vecteurAff holds a spectrum of this run to draw: one read in this mode (not
  // the points of another mode's run), and not the live one under a series from a file.
  bool spectreDirectTrace() const;
  // The spectrum the plot and the analyses call the last one: in a series the last one
  // stored (the live one before the first), else the one read; none before a spectrum.
  struct TspectreNomme {
    const double* valeurs = nullptr; // points 0..500
    int sombres = 0;                 // its points missing for too little light
  };
  TspectreNomme spectreNomme() const;

  // Appends a marker at value V of the abscissa.
  void AjouteRepere(float V, const std::string& T);

  // Recorded points, kept by the acquisition control.
  std::int32_t Nbre = 0;
  indiceVoie voieAbscisse = voieTemps;
  TModeAcq ModeAcq = TModeAcq::AcqClavier;
  std::vector<Trepere> ListeRepere;

private:
  // By index; the objects are owned below.
  std::array<TCourbe*, NbreVoies> voiePylex{};
  std::unique_ptr<TbaseDeTemps> FbaseDeTemps;
  std::unique_ptr<Tspectro> Fspectro;
  std::unique_ptr<Tlongueur_onde> FlongueurOnde;
  std::unique_ptr<TentreeClavier> FentreeClavier;
  std::vector<TserieRun> Fseries;
  TspectresSerie Fspectres;
};

} // namespace vilmaro
