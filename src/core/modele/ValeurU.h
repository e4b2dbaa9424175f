// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "modele/Vecteur.h"
#include "modele/uniteKer.h"
#include "plateforme/FichierReglages.h"

// Channels: a quantity with its unit, display range, current value, recorded points
// and settings; and channels that are also plot axes.
namespace vilmaro {

class Tvoie : public Tunite {
public:
  Tvoie(); // "V", unit "V", range -5..5
  Tvoie(const Tvoie&) = default;
  Tvoie& operator=(const Tvoie&) = default;

  double Mini() const { return Fmini; }
  void setMini(double v) { Fmini = v; }
  double Maxi() const { return Fmaxi; }
  void setMaxi(double v) { Fmaxi = v; }

  // Readout text of valeurAff, aligned on the decimal separator; "  Erreur" when
  // the value is missing.
  virtual std::string AffVoltmetre();
  // A raw value read as a quantity: ValeurVolt by default.
  virtual double ValeurReal(int V) const;
  // A signed 16-bit code over a 20 V span.
  virtual double ValeurVolt(int V) const;
  // Clamps the range to -10..10, orders it and computes the readout scale.
  virtual void setMinMax();
  // Reads Nom, Unite, Signif, Mini, Maxi, Active from section Avoie, then setMinMax.
  virtual void load(const std::string& Avoie, const IFichierReglages& fichier);
  // Writes the same six keys.
  virtual void store(const std::string& Avoie, IFichierReglages& fichier) const;
  // Text of the range: "±5.00 V", "10.0 +-2.0 V" or one end.
  virtual std::string calibreVoie();

  // Clears both vectors.
  void RazVecteur();

  double Fmini = -5;
  double Fmaxi = 5;
  double ValeurCourante = 0;
  double valeurAff = 0;
  std::string signif;
  std::string aide;
  double exposantAff = 1;
  std::int32_t nbreAvantVirgule = 0;
  Vecteur vecteurAff{};
  VecteurInt vecteurCourant{};
  bool active = false;

protected:
  // exposantAff and nbreAvantVirgule from the larger end of the range; an empty or
  // unreadable range shows unscaled.
  void calculeEchelleAffichage();
};

// A channel that can be a plot axis (its mapping is the graph's, see affichage/Echelle).
class TCourbe : public Tvoie {
public:
  TCourbe(const std::string& Anom, const std::string& Aunite, const std::string& Asignif);
};

} // namespace vilmaro
