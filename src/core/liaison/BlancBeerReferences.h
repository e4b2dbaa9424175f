// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "capteur/FinLecture.h"

namespace vilmaro {

class TLiaisonPylex;

// The Beer blank dialog as its logic sees it.
class VueBlancBeer {
public:
  virtual ~VueBlancBeer() = default;
  // "Référence" and "&Fermer" enabled.
  virtual void boutons(bool actifs) = 0;
  virtual void message(const std::string& texte) = 0;
};

// The logic of the Beer blank dialog: takes the blank at the working wavelength
// with its own exposure, relaunched until valid or given up after 32 refreshes.
class TBlancBeer {
public:
  static constexpr int kRafraichissementsMax = 32;

  TBlancBeer(TLiaisonPylex& liaison, VueBlancBeer& vue);

  // The opener: clears sortieBeer.
  void ouverture();
  // Showing: remembers whether the acquisition timer ran.
  void affichage(bool timerActif);
  // fin (when given) hears how the reading ended, its relaunches with it.
  void BlancBtnClick(FnFinLecture fin = {});
  void MaJ();
  // "&Fermer": abandons the reading under way (then the dialog closes).
  void FermerClick();
  // The close: sets sortieBeer; the acquisition timer is to be restored to the
  // returned state.
  bool fermeture();

  int compteur = 0;
  bool sauveTimer = false;
  bool sortieBeer = false;

private:
  TLiaisonPylex& liaison_;
  VueBlancBeer& vue_;
};

} // namespace vilmaro
