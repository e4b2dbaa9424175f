// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "modele/ValeurU.h"

// The axis channels that do not come from a measurement: keyboard quantity,
// wavelength and time base.
namespace vilmaro {

// An axis channel whose range is neither clamped nor reordered: an empty range
// becomes Mini..Mini + 1 (a larger step where Mini is too large for "+ 1" to show).
class TvoieNonEA : public TCourbe {
public:
  TvoieNonEA(const std::string& Anom, const std::string& Aunite, const std::string& Asignif);
  void setMinMax() override;
};

// The quantity typed on the keyboard: "c" in mol/L, 0..0.1.
class TentreeClavier : public TvoieNonEA {
public:
  TentreeClavier();
};

// The wavelength: "ˆ" (drawn as lambda) in nm, 400..800.
class Tlongueur_onde : public TvoieNonEA {
public:
  Tlongueur_onde();
};

// The time base: "t" in s, 0..1, with the scan duration.
class TbaseDeTemps : public TvoieNonEA {
public:
  TbaseDeTemps();

  static constexpr double DureeMini = 30;
  static constexpr double DureeMaxi = 14400;

  double DureeBalayage() const { return FDureeBalayage; }
  // Clamps to 30..14400 s, stores it and makes the range 0..duration.
  void setDureeBalayage(double duree);

  // The six keys, then Maxi from "Durée" (default 1).
  void load(const std::string& Avoie, const IFichierReglages& fichier) override;
  // The six keys and "Durée" = Maxi.
  void store(const std::string& Avoie, IFichierReglages& fichier) const override;

  double FDureeBalayage = 0;
  // Seconds between two points of a timed scan.
  double Deltat = 0;
};

} // namespace vilmaro
