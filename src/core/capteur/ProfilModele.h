// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "capteur/ConstantesCapteur.h"
#include "langue/Messages.h"
#include "modele/ZVTDEF.h"

// What sets one interface model apart from the others, in one row per model: the
// code asks the row instead of testing the model. A new model is a new row, its
// point decoder, its identification and its command builders.
namespace vilmaro {

// How the interface's bytes travel: a serial line, or the USB driver library.
enum class TvoiePylex : std::uint8_t { serie, usb };

// The exposure steps after a blank (and a Beer blank) reading.
enum class TreglageBlanc : std::uint8_t {
  progressif, // two progressive steps, then a dichotomy
  ambulant,   // one step up or down a unit
  uneFois,    // the one-byte interface: its own steps, its usable zone refined
};

// The spectrometer utility the interface loads after a reset.
enum class TutilitairePylex : std::uint8_t { aucun, imageZVK, imageZVT };

// Points of the dark row that set the dark level, and its check range.
struct TzoneNoir {
  int debut, fin;          // points used
  std::int64_t miniDepart; // starting minimum
  int diviseur;            // of the mean used by the generation recognition
  int debutTest, finTest;  // points checked against 94 % of the mean
};

// An inclusive range of integers.
struct TplageEntiers {
  std::int32_t mini, maxi;
  constexpr bool contient(std::int64_t v) const { return v >= mini && v <= maxi; }
};

// What the identification exchange may do on the open line.
class IEchangeIdentification {
public:
  virtual ~IEchangeIdentification() = default;
  // Sends commande, then waits at most ticks for lignes lines; true when they came
  // and the line is still open.
  virtual bool echange(std::string_view commande, int lignes, std::uint32_t ticks) = 0;
  // The text received since the last exchange began.
  virtual const std::string& reponse() const = 0;
  virtual void viderEntree() = 0;
  virtual bool voieOuverte() const = 0;
};

// What an identification found: the interface, its text (8-bit, at most 255
// characters), and whether it is the later variant of its model.
struct Tidentification {
  bool trouve = false;
  std::string version;
  std::optional<bool> variante; // only for a model that has variants
};

using FnIdentifie = Tidentification (*)(IEchangeIdentification& echange);
// Value of a point from its first and second bytes (the ZVT: one byte, the second unused).
using FnValeurPoint = std::int32_t (*)(std::uint8_t premier, std::uint8_t second);
// Whether a whole frame of the model's bytes can be a reading: false when a stretch of it
// is shifted by a lost and an added byte (the frames carry no check of their own).
using FnTrameVraisemblable = bool (*)(std::span<const std::uint8_t> trame);
// The CCD timing command for that many points at that clock; variante: the model's later
// variant (identification).
using FnCommandeHorloge = std::string (*)(int points, int deltat, bool variante);
// The command of a reading of n exposures of p units.
using FnCommandeLecture = std::string (*)(int n, int p);

struct TprofilModele {
  Tpylex modele;
  const char* nom;      // in messages ("Pylex ZVT II")
  TMessage itemChoix;   // in the model radio group ("ZVT II prise G")
  const char* nomCourt; // in the CLI ("ZVT2")

  // --- the line
  TvoiePylex voie;
  int vitesse;               // baud; the USB model is given the slowest serial speed
  bool finDeLigne;           // serial commands end with a carriage return
  const char* commandeReset; // empty: none
  const char* commandeBinaire;
  // Sent after the timing command, before a reading, and after a reset; with its
  // pause on either side when it is sent before a reading (ms).
  std::string_view commandeArmement;
  int pauseArmementMs;
  const char* commandeApresLancement; // after the reading's command; empty: none
  bool resetALaFermeture;             // the interface is reset when the program closes
  bool conseilDebrancher; // the absent panel says to unplug it rather than switch it off
  TutilitairePylex utilitaire;
  // Sent after the reset, before the ZVK image loads (the buffers it works in).
  std::span<const std::string_view> commandesPreparation;
  FnIdentifie identifie;

  // --- the frame
  int octetsTrame;
  int octetsParPoint;
  FnValeurPoint valeurPoint;
  std::int32_t motMaxi;                    // highest two-byte word a point can give
  FnTrameVraisemblable trameVraisemblable; // null: no check beyond motMaxi

  // --- the CCD and its references
  std::int32_t saturation;    // highest raw value accepted in a blank
  std::int32_t signalMini;    // least mean dark-corrected value per point, for an absorbance
  std::int32_t pleineEchelle; // of the raw rows' drawing
  TzoneNoir zoneNoir;
  TplageEntiers noirFait;      // a dark level that stands for a dark reference
  TplageEntiers zeroPlausible; // a stored dark level that can come from the model
  int poseMaxi;                // exposure units
  // One exposure a reading, no count (its high byte is the Beer count), its own
  // wavelength zone from the blank; no timing command, its clock fixed at 52.
  bool poseUnique;
  TreglageBlanc reglageBlanc;
  FnCommandeHorloge commandeHorloge; // null: the model takes none
  FnCommandeLecture commandeLecture;
};

// The row of a model; a value outside the enumeration gets the first model's.
const TprofilModele& profilModele(Tpylex modele);

// Highest raw value accepted in a blank; least mean dark-corrected value per point, in
// sample and blank, for an absorbance.
inline std::int32_t saturation(Tpylex modele) {
  return profilModele(modele).saturation;
}
inline std::int32_t signalMini(Tpylex modele) {
  return profilModele(modele).signalMini;
}

// Whether a whole frame received can be a reading of the model: every word within its
// range, and no stretch shifted by a lost and an added byte.
bool trameRecevable(const TprofilModele& profil, std::span<const std::uint8_t> trame);

// The model whose short name is nom (exact); false when none is.
bool modeleDeNomCourt(std::string_view nom, Tpylex& modele);

} // namespace vilmaro
