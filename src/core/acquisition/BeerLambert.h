// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "analyse/Ajustement.h"
#include "langue/Messages.h"
#include "modele/Vecteur.h"

namespace vilmaro {

class TControlesAcq;

// The unit of a slope in absorbance per concentration unit: "L/mmol" for "mmol/L",
// "1/ppm" for "ppm", "1/(mol.L-1)" for a product; empty without a unit.
std::string UnitePente(const std::string& uniteConcentration);

// The Beer-Lambert calibration of the "Clavier" mode: the line A = Pente x c through
// the origin and the concentrations computed from it ("Calcul"). The results last
// for the program's run.
class TBeerLambert {
public:
  // A calibration point takes part in the fit only above both thresholds, and
  // below the reading's ceiling.
  static constexpr double ConcentrationMini = SeuilConcentrationBeer;
  static constexpr double AbsorbanceMini = SeuilAbsorbanceBeer;

  enum class TresultatCalcul { rcFait, rcPenteNulle, rcListePleine };
  static constexpr TMessage MessagePenteNulle = TMessage::CalculPenteNulle;
  static constexpr TMessage MessageListePleine = TMessage::CalculListePleine;

  // The fit over the points 0..Nbre-1: ratio of the summed absorbances to the summed
  // concentrations of the points that qualify (a reading held at the ceiling does
  // not), 0 when none does. When one does,
  // every stored result's concentration is computed again.
  void CalculePente(const Vecteur& concentrations, const Vecteur& absorbances, int Nbre);

  // "Calcul": one result from the current absorbance, written to the results grid
  // and drawn. Refused (nothing stored) when the slope is 0 or the list is full.
  TresultatCalcul Calcul(double absorbance, TControlesAcq& vue);

  // At every repaint in "Clavier": the results grid rewritten (the plot view draws
  // the results and the line).
  void RafraichitGrille(TControlesAcq& vue) const;

  // The concentration of an absorbance with the current slope; missing with it.
  double Concentration(double absorbance) const;
  // Grid text of a value: 5 significant digits, "Erreur" when missing.
  static std::string TexteResultat(double valeur);

  double Pente = 0;
  int NbreCalc = 0;
  Vecteur AbsCalc{};
  Vecteur ConcCalc{};
};

} // namespace vilmaro
