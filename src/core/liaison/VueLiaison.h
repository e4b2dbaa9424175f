// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "modele/ZVTDEF.h"

namespace vilmaro {

// What the link and the detection tell the main window (or the CLI, or a test).
class VueLiaison {
public:
  virtual ~VueLiaison() = default;
  // Status bar panel 0.
  virtual void panneauStatut(const std::string& texte) = 0;
  // The red absent panel: shown with its first label, the acquisition commands
  // hidden and the focus given to the panel; or hidden again.
  virtual void afficheAbsent(const std::string& etiquette) = 0;
  virtual void cacheAbsent() = 0;
  // The absent panel's two hint labels ("Eteindre Pylex ..." and "Déconnecter ...").
  virtual void etiquettesAbsent(bool eteindre, bool deconnecter) = 0;
  // The model radio group: drop a model's item (one on the USB driver when the driver
  // library is missing), select a model.
  virtual void retireChoixModele(Tpylex modele) = 0;
  virtual void selectionneModele(Tpylex modele) = 0;
  // Hourglass cursor on or off.
  virtual void sablier(bool actif) = 0;
  // The wait panel, with its first label ("Patientez" below it).
  virtual void panneauAttente(bool visible, const std::string& texte) = 0;
  // A plain message box with an OK button.
  virtual void message(const std::string& texte) = 0;
  // The acquisition control: switch off its timer; set the mode up again.
  virtual void arreteTimer() = 0;
  virtual void ChangeModeAcq() = 0;
  // The interface was found (at start, or again after a lost line): the mode is set up
  // again, without losing the points already taken.
  virtual void InterfaceTrouvee() { ChangeModeAcq(); }
  // A whole spectrum has been read into the measured channel's display vector:
  // in the mode "Spectre" the plot is redrawn.
  virtual void spectreLu() = 0;
};

// The modal dialogs that readings refresh, and their closing flags, as the end of
// a reading sees them.
class DialoguesLecture {
public:
  virtual ~DialoguesLecture() = default;
  virtual bool sortieEtalon() const = 0; // calibration dialog closing
  virtual void MaJEtalon() = 0;
  virtual bool sortieLambda() const = 0; // wavelength dialog closing
  virtual void MaJLambda() = 0;
  virtual bool sortieBeer() const = 0; // Beer blank dialog closing
  virtual void MaJBlancBeer() = 0;
};

} // namespace vilmaro
