// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The small enumerations shared by the measurement model, the spectrometer and the
// acquisition control.
namespace vilmaro {

// Index of one of the graph's four channels.
using indiceVoie = int;
inline constexpr indiceVoie voieLongueurOnde = 0; // Tlongueur_onde
inline constexpr indiceVoie voieTemps = 1;        // TbaseDeTemps
inline constexpr indiceVoie voieClavier = 2;      // TentreeClavier
inline constexpr indiceVoie voieSpectre = 3;      // Tspectro
inline constexpr std::size_t NbreVoies = 4;

// Point marks of the graph.
enum class Tmotif : std::uint8_t { mCercle, mCarre };

// Acquisition modes.
enum class TModeAcq : std::uint8_t {
  AcqClavier,
  AcqTempsAbs,
  AcqTempsSpectre,
  AcqSpectre,
  AcqClavierSpectre,
  AcqEmission
};

// Run states.
enum class TetatAcq : std::uint8_t { eaAttenteSynchro, eaAttenteResul, eaTerminee };

// Interface models, in the order the settings file stores them (by index): a new one goes
// at the end, and the count follows the last.
enum class Tpylex : std::uint8_t { oZVT2, oZVK, oAmbulant, oZVT, oPylexLab, oZVK2 };
inline constexpr std::size_t NbreModelesPylex = static_cast<std::size_t>(Tpylex::oZVK2) + 1;

// Spectrometer generation; csAuto lets the program recognise it.
enum class TcouleurSpectro : std::uint8_t { csAuto, csBleu, csNoirNew };

// What the reading under way is for.
enum class TLectureSpectro : std::uint8_t {
  lsBlanc,
  lsNoir,
  lsVert,
  lsSpectre,
  lsBeer,
  lsPose,
  lsBlancBeer,
  lsBlancManuel
};

// The raw row a reading fills.
enum class TcodeSpectre : std::uint8_t { csBlanc, csBrut, csNoir };
inline constexpr std::size_t NbreCodesSpectre = 3;

// Index of a CCD point: readings fill 0..499; point 500 exists and stays 0.
using indiceSpectre = std::uint16_t;
inline constexpr indiceSpectre indiceSpectreMax = 500;
inline constexpr std::size_t NbrePointsSpectre = indiceSpectreMax + 1;

// Display name of a mode ("Cinétique", ...); empty for a value outside the enumeration.
std::string NomModeAcq(TModeAcq mode);

// Status text of a run state; empty for a value outside the enumeration.
std::string TexteEtatAcq(TetatAcq etat);

} // namespace vilmaro
