// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "modele/ZVTDEF.h"

namespace vilmaro {

class TLiaisonPylex;

// A wavelength typed in an edit: exactly three characters forming an integer within
// the working wavelength's limits (TLambdaTravail); anything else is ignored.
std::optional<int> lambdaTapee(const std::string& texte);

// The wavelength dialog as its logic sees it.
class VueChoixLambda {
public:
  virtual ~VueChoixLambda() = default;
  virtual void redessine() = 0;
  // "Visualiser le spectre" and "&Fermer" enabled.
  virtual void boutons(bool spectre, bool fermer) = 0;
  // The up-down's position, in nm.
  virtual void position(int lambda) = 0;
};

// The logic of the wavelength dialog: reads the sample's spectrum (lsPose) and
// sets the working wavelength.
class TChoixLambda {
public:
  TChoixLambda(TLiaisonPylex& liaison, VueChoixLambda& vue);

  // The opener: abandons any reading and clears sortie.
  void ouverture();
  void activation();
  void MaJ();
  void spectreBtnClick();
  void AbsTransRGClick(int item);
  // The up-down changing to v nm.
  void LambdaUDChanging(int v);
  // A click on the plot at point i.
  void clicGraphe(int i);
  // The cursor readout at point i; empty until a spectrum exists with every
  // reference valid.
  std::string texteCurseur(int i) const;
  // The close query: refused while a reading is in progress.
  bool peutFermer() const;
  void FermerClick();
  // The close: sets sortie.
  void fermeture();
  // The blank, the dark and the green reference are valid.
  bool referencesFaites() const;

  bool sortie = false;

private:
  int lambdaTravail() const;

  TLiaisonPylex& liaison_;
  VueChoixLambda& vue_;
};

} // namespace vilmaro
