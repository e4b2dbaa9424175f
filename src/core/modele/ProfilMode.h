// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "langue/Messages.h"
#include "modele/ZVTDEF.h"

// What sets one acquisition mode apart from the others, in one row per mode: the code
// asks the row instead of testing the mode. A new mode is a new row at the end of the
// table; it is saved, read back, offered, drawn, exported and listed as its row says.
namespace vilmaro {

// The keyboard grid's rows, and the spectra a series keeps.
inline constexpr std::size_t LignesClavierMaxi = 32;
inline constexpr std::size_t SpectresSerieMaxi = 32;
// The wavelengths a kinetics run reads at once, the working wavelength the first.
inline constexpr std::size_t LambdasCinetiqueMaxi = 3;

// What the mode records at each step.
enum class TreleveMode : std::uint8_t {
  rmPoint,   // one absorbance at the working wavelength
  rmSpectre, // a whole spectrum
};

// What the records stand against.
enum class TparametreMode : std::uint8_t {
  pmAucun,   // nothing: one spectrum, replaced at each reading
  pmClavier, // a value typed for each record
  pmTemps,   // the time since the run's start, on the scan's schedule
};

// How the run leaves the program as a file or as text.
enum class TexportMode : std::uint8_t {
  exPoints,  // two columns, one row a point (and the Beer-Lambert results after them)
  exSpectre, // two columns along the wavelength
  exSerie,   // the series of spectra: the data file, a column per spectrum
};

// The analysis the run's data get.
enum class TanalyseMode : std::uint8_t {
  amDroiteBeer, // the calibration line and the unknown's concentration
  amCinetique,  // the kinetics fits of order 0, 1 and 2
  amPic,        // λmax of the last spectrum, of each stored one in a series
};

// What the spectrum's values are.
enum class TgrandeurMode : std::uint8_t {
  gmAbsorbance, // the sample's absorbance (or transmittance) against the blank
  gmIntensite,  // the light entering the spectrometer, in % of saturation above the dark
};

// The toolbar buttons the mode may show (each keeps its place while hidden).
struct TboutonsMode {
  bool acquisition = false; // "Acquisition" (or "Calcul")
  bool stop = false;
  bool raz = false;
  bool defaire = false;
  bool repere = false;
};

// The boxes of the mode's panel.
struct TcadresMode {
  bool balayage = false;   // the scan box and the gauge's run
  bool tempsAuto = false;  // "automatique"
  bool clavier = false;    // the keyboard entries
  bool beer = false;       // the live reading at the working wavelength and its choice
  bool calculBeer = false; // the Beer-Lambert results (when the options show them)
};

struct TprofilMode {
  TModeAcq mode;
  const char* nom; // the CLI's name
  TMessage texte;  // the mode panel, the graph's description
  TMessage choix;  // the options dialog's choice
  TreleveMode releve;
  TparametreMode parametre;
  std::size_t nbreMaxi; // records a run holds: points, or spectra
  TboutonsMode boutons;
  TcadresMode cadres;
  TexportMode exportation;
  TanalyseMode analyse;
  int nbreCurvalis;       // records the analysis program needs
  TMessage refusCurvalis; // why it cannot have them yet
  TgrandeurMode grandeur = TgrandeurMode::gmAbsorbance;

  bool spectre() const { return releve == TreleveMode::rmSpectre; }
  // A series of spectra, each against a value.
  bool serie() const { return spectre() && parametre != TparametreMode::pmAucun; }
  bool clavier() const { return parametre == TparametreMode::pmClavier; }
  bool temps() const { return parametre == TparametreMode::pmTemps; }
  // The light of a source, read live at each tick; the dark is its only reference and
  // the exposure follows the light.
  bool emission() const { return grandeur == TgrandeurMode::gmIntensite; }
  // Points against time: the kinetics.
  bool cinetique() const { return !spectre() && temps(); }
  // The channel the records are stored against: the wavelength for a spectrum alone,
  // else the typed value or the time.
  indiceVoie voieAbscisse() const;
};

// Every mode, in the order of TModeAcq (the settings file stores the index).
std::span<const TprofilMode> profilsModes();
// The row of a mode; the first one's for a value outside the table.
const TprofilMode& profilMode(TModeAcq mode);
// The mode stored as index i, if the table has it.
std::optional<TModeAcq> modeDIndice(int i);
// The mode the CLI names so.
std::optional<TModeAcq> modeDeNom(std::string_view nom);
// The first mode that records so against that, of that quantity (a file tells no more);
// the first row when none does.
TModeAcq modeDeGenre(TreleveMode releve, TparametreMode parametre,
                     TgrandeurMode grandeur = TgrandeurMode::gmAbsorbance);

} // namespace vilmaro
