// SPDX-License-Identifier: GPL-3.0-or-later
#include "modele/ProfilMode.h"

#include <array>

#include "modele/Vecteur.h"

namespace vilmaro {

namespace {

using enum TreleveMode;
using enum TparametreMode;
using enum TexportMode;
using enum TanalyseMode;

// One row per TModeAcq value. Fields left out keep TprofilMode's defaults, so every row except the
// emission one has grandeur gmAbsorbance, and any button or box not named stays false.
constexpr std::array kProfils{
    TprofilMode{.mode = TModeAcq::AcqClavier,
                .nom = "clavier",
                .texte = TMessage::ModeClavier,
                .choix = TMessage::ChoixModeClavier,
                .releve = rmPoint,
                .parametre = pmClavier,
                .nbreMaxi = LignesClavierMaxi,
                .boutons = {.acquisition = true, .raz = true, .defaire = true},
                .cadres = {.clavier = true, .beer = true, .calculBeer = true},
                .exportation = exPoints,
                .analyse = amDroiteBeer,
                .nbreCurvalis = 3,
                .refusCurvalis = TMessage::CurvalisTroisPoints},
    TprofilMode{.mode = TModeAcq::AcqTempsAbs,
                .nom = "cinetique",
                .texte = TMessage::ModeCinetique,
                .choix = TMessage::ChoixModeCinetique,
                .releve = rmPoint,
                .parametre = pmTemps,
                .nbreMaxi = TailleVecteur,
                .boutons = {.acquisition = true, .stop = true, .raz = true, .repere = true},
                .cadres = {.balayage = true, .tempsAuto = true, .beer = true},
                .exportation = exPoints,
                .analyse = amCinetique,
                .nbreCurvalis = 7,
                .refusCurvalis = TMessage::CurvalisSeptPoints},
    TprofilMode{.mode = TModeAcq::AcqTempsSpectre,
                .nom = "spectre-temps",
                .texte = TMessage::ModeSpectreTemps,
                .choix = TMessage::ModeSpectreTemps,
                .releve = rmSpectre,
                .parametre = pmTemps,
                .nbreMaxi = SpectresSerieMaxi,
                .boutons = {.acquisition = true, .stop = true, .raz = true},
                .cadres = {.balayage = true},
                .exportation = exSerie,
                .analyse = amPic,
                .nbreCurvalis = 3,
                .refusCurvalis = TMessage::CurvalisTroisSpectres},
    TprofilMode{.mode = TModeAcq::AcqSpectre,
                .nom = "spectre",
                .texte = TMessage::ModeSpectre,
                .choix = TMessage::ChoixModeSpectre,
                .releve = rmSpectre,
                .parametre = pmAucun,
                .nbreMaxi = 1,
                .boutons = {.acquisition = true},
                .cadres = {},
                .exportation = exSpectre,
                .analyse = amPic,
                .nbreCurvalis = 1,
                .refusCurvalis = TMessage::AucunSpectreLu},
    TprofilMode{.mode = TModeAcq::AcqClavierSpectre,
                .nom = "spectre-clavier",
                .texte = TMessage::ModeSpectreClavier,
                .choix = TMessage::ModeSpectreClavier,
                .releve = rmSpectre,
                .parametre = pmClavier,
                .nbreMaxi = SpectresSerieMaxi,
                .boutons = {.raz = true, .defaire = true},
                .cadres = {.clavier = true},
                .exportation = exSerie,
                .analyse = amPic,
                .nbreCurvalis = 3,
                .refusCurvalis = TMessage::CurvalisTroisSpectres},
    TprofilMode{.mode = TModeAcq::AcqEmission,
                .nom = "emission",
                .texte = TMessage::ModeEmission,
                .choix = TMessage::ModeEmission,
                .releve = rmSpectre,
                .parametre = pmAucun,
                .nbreMaxi = 1,
                .boutons = {},
                .cadres = {},
                .exportation = exSpectre,
                .analyse = amPic,
                .nbreCurvalis = 1,
                .refusCurvalis = TMessage::AucunSpectreLu,
                .grandeur = TgrandeurMode::gmIntensite},
};

// Being constexpr, the check runs at compile time: a row added out of order stops the build
// instead of making profilMode return the wrong row.
constexpr bool rangesDansLOrdre() {
  for (std::size_t i = 0; i < kProfils.size(); ++i)
    if (static_cast<std::size_t>(kProfils[i].mode) != i) return false;
  return true;
}
static_assert(rangesDansLOrdre(), "one row per mode, in the order of TModeAcq");

} // namespace

// Any spectrum row, series or not, takes the wavelength; of the point rows, the keyboard one takes
// voieClavier and the kinetics one voieTemps.
indiceVoie TprofilMode::voieAbscisse() const {
  if (spectre()) return voieLongueurOnde;
  return clavier() ? voieClavier : voieTemps;
}

// The span views the static table, so it stays valid for the whole run.
std::span<const TprofilMode> profilsModes() {
  return kProfils;
}

// Rows are found by index alone, which rangesDansLOrdre guarantees; an index past the table, from
// a cast value, falls back to row 0, the keyboard mode.
const TprofilMode& profilMode(TModeAcq mode) {
  const auto i = static_cast<std::size_t>(mode);
  return kProfils[i < kProfils.size() ? i : 0];
}

// Both ends are checked because the index comes from a settings file: -1, or 6 and above, gives
// nullopt.
std::optional<TModeAcq> modeDIndice(int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= kProfils.size()) return std::nullopt;
  return kProfils[static_cast<std::size_t>(i)].mode;
}

// The match is exact and case-sensitive: "Spectre" finds nothing.
std::optional<TModeAcq> modeDeNom(std::string_view nom) {
  for (const TprofilMode& p : kProfils)
    if (nom == p.nom) return p.mode;
  return std::nullopt;
}

// Each of the six rows has a distinct triple, so every one can be found; grandeur alone tells
// spectre from emission, both spectra against nothing. A pair no row has, such as points against
// nothing, falls back to the keyboard mode.
TModeAcq modeDeGenre(TreleveMode releve, TparametreMode parametre, TgrandeurMode grandeur) {
  for (const TprofilMode& p : kProfils)
    if (p.releve == releve && p.parametre == parametre && p.grandeur == grandeur) return p.mode;
  return kProfils[0].mode;
}

} // namespace vilmaro
