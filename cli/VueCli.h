// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "liaison/BlancBeerReferences.h"
#include "liaison/ChoixLambdaTravail.h"
#include "liaison/EtalonnageReferences.h"
#include "liaison/VueLiaison.h"

// What the window and the dialogs would show, for a headless run: message boxes
// are collected for the answer of the command under way, the status panel and
// the absent panel go to standard error.
class VueCli : public vilmaro::VueLiaison,
               public vilmaro::VueEtalonnage,
               public vilmaro::VueChoixLambda,
               public vilmaro::VueBlancBeer {
public:
  // VueLiaison
  void panneauStatut(const std::string& texte) override;
  void afficheAbsent(const std::string& etiquette) override;
  void cacheAbsent() override { absent = false; }
  void etiquettesAbsent(bool, bool) override {}
  void retireChoixModele(vilmaro::Tpylex) override {}
  void selectionneModele(vilmaro::Tpylex) override {}
  void sablier(bool) override {}
  void panneauAttente(bool visible, const std::string& texte) override;
  void message(const std::string& texte) override;
  // The session stops the timer and sets the mode up itself.
  void arreteTimer() override {}
  void ChangeModeAcq() override {}
  void InterfaceTrouvee() override {}
  void spectreLu() override {}
  // VueEtalonnage
  void redessine() override {}
  void boutons(const vilmaro::EtatBoutonsEtalon&) override {}
  void exposition(int, int) override {}
  void blancCoche() override {}
  // VueChoixLambda
  void boutons(bool, bool) override {}
  void position(int) override {}
  // VueBlancBeer
  void boutons(bool) override {}

  // Message boxes shown since the last call.
  std::vector<std::string> prendMessages();

  std::string statut;
  bool absent = false;
  std::string etiquetteAbsent;

private:
  std::vector<std::string> messages_;
};
