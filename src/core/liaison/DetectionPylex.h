// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "liaison/CorrespondancePorts.h"
#include "liaison/LiaisonPylex.h"
#include "liaison/RecepteurMessages.h"
#include "liaison/UtilitairesPylex.h"
#include "liaison/ZVK2comp.h"
#include "liaison/zvk2_dynamique.h"

namespace vilmaro {

// Name of a model in messages ("Pylex ZVT II", ...).
std::string nomPylex(Tpylex modele);
// Item of the model radio group ("ZVT II prise G", ...).
std::string itemChoixPylex(Tpylex modele);
// Serial speed of a model.
int vitessePylex(Tpylex modele);

// Finds the interface of the chosen model on the serial ports (or behind the USB
// driver), resets it and loads its spectrometer utility.
class TDetectionPylex {
public:
  TDetectionPylex(TLiaisonPylex& liaison, TCorrespondancePorts& ports, const TPiloteZVK2& pilote,
                  IRecepteurMessages& fenetre, TUtilitairesPylex utilitaires);
  ~TDetectionPylex();
  TDetectionPylex(const TDetectionPylex&) = delete;
  TDetectionPylex& operator=(const TDetectionPylex&) = delete;

  void DetectePylex();
  // Probes port n with the current model's identification; true when it answered.
  bool SondePort(int n);
  // The identification exchange of the current model on the open port.
  bool identifie();
  bool sondeUSB();
  void PylexTrouvee();
  void ReinitPylex();
  void ResetPylexClick();
  void ChargeUtilitaireZVK();
  void ChargeUtilitaireZVT();
  void PreparePylexChoix();
  // A click on the model radio group (index of the selected item) or on the
  // absent panel's button.
  void ComBtnClick(int index);
  // What closing the program does to the interface: abandon the reading, give
  // it 18 ticks, reset a ZVT, close the USB link.
  void FermeturePylex();
  // The program closes while a detection may be under way (its waits let the closing
  // run): its exchanges end at once, it probes no further port, closes the one it
  // probes, and neither shows nor prepares anything more. The closing itself then
  // leaves the interface as it leaves it at any other time.
  void AbandonneDetection() { liaison_.abandonneAttentes(); }
  bool detectionAbandonnee() const { return liaison_.attentesAbandonnees(); }

  bool PylexPresent = false;
  int NumCom = 1;
  // The identification text (at most 255 characters), in UTF-8.
  std::string VersionPylex;
  bool utilSpectroCharge = false;

  // The number the serial port last held, and the USB link once created.
  int numeroVoie() const { return numeroVoie_; }
  TZVK2* zvk2() const { return zvk2_.get(); }
  const TPiloteZVK2& pilote() const { return pilote_; }

private:
  bool echange(const std::string& commande, int lignes, std::uint32_t ticks);
  void envoieLigneAttendSortie(const std::string& ligne);
  void afficheAbsent();

  TLiaisonPylex& liaison_;
  TCorrespondancePorts& ports_;
  const TPiloteZVK2& pilote_;
  IRecepteurMessages& fenetre_;
  TUtilitairesPylex utilitaires_;
  std::unique_ptr<TZVK2> zvk2_;
  int numeroVoie_ = 1;
  int vitesse_ = 9600;
};

} // namespace vilmaro
