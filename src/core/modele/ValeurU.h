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

// A channel that can be a plot axis: value-to-pixel mapping, tick step and labels.
// The graph renderer sets a, b, courbeBottom and courbeTop and then calls setDelta.
class TCourbe : public Tvoie {
public:
  TCourbe(const std::string& Anom, const std::string& Aunite, const std::string& Asignif);

  // Orders the range (Maxi := Mini + 1 when equal) and computes axeDateTime,
  // deltaAxe, pointDebut, exposant and NbreChiffre. grandAxe: room for finer ticks.
  void setDelta(bool grandAxe);
  // Tick label of x: a duration on a time axis, else x / exposant with NbreChiffre
  // significant digits.
  std::string FormatAxe(double x) const;
  // Axis title: "t/s", "ˆ/nm", "c(mmol/L)".
  std::string NomAxe();
  // Pixel of r, -1 when r is missing or not a number; kept within +-2^30 so that the
  // renderer's pixel arithmetic cannot overflow.
  std::int32_t XWindow(double r) const;
  // Value at pixel xi.
  double XMonde(std::int32_t xi) const;

  double a = 1;        // pixels per unit value (negative on a vertical axis)
  double b = 0;        // pixel of the value 0
  double exposant = 1; // tick labels show value / exposant
  std::int32_t NbreChiffre = 3;
  bool axeDateTime = false;
  double deltaAxe = 1;
  double pointDebut = 0;
  std::int32_t courbeBottom = 0;
  std::int32_t courbeTop = 0;
};

} // namespace vilmaro
