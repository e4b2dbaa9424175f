// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "session/Reglages.h"

namespace vilmaro {

class TAcquisition;
class TDetectionPylex;
class TFichierIni;

// What the life of the main window asks of the window itself.
class IVueCycle {
public:
  virtual ~IVueCycle() = default;
  // The red panel "no interface found" shows.
  virtual bool absentAffiche() const = 0;
  // "Stop" is visible: a run is under way.
  virtual bool stopVisible() const = 0;
  virtual void sablier(bool actif) = 0;
  // The settings have been read (the window may now rebuild what depends on them,
  // such as the port numbers).
  virtual void reglagesLus() = 0;
  // The settings file is there but could not be read: the program runs on its
  // defaults and leaves the file as it is. message names the file and the reason.
  virtual void reglagesIllisibles(const std::string& message) = 0;
};

// The main window's life: the first activation reads the settings and finds the
// interface, the closing stops the interface cleanly and saves the settings.
class TCycleFenetre {
public:
  TCycleFenetre(TAcquisition& acquisition, TDetectionPylex& detection, TFichierIni& fichier,
                const TvaleursReglages& valeurs, IVueCycle& vue);

  // Only the first call does anything: settings, the model choice, detection.
  void FormActivate();
  // The settings read and applied (a missing or unreadable file leaves every
  // creation value); false when none could be read.
  bool ChargeReglages();
  // Asked before the window closes: true when nothing unsaved is lost or the user
  // accepts losing it; false keeps the window open.
  bool FormCloseQuery();
  // Stops the interface (unless it was never found) and saves the settings;
  // false when they could not be written (the file's erreur() says why).
  bool FormClose();
  // "Abandon" of the absent panel: the program ends without the closing steps.
  void EscapeBtnClick() { abandon = true; }

  bool premiereFois = true;
  bool abandon = false;

private:
  TAcquisition& acquisition_;
  TDetectionPylex& detection_;
  TFichierIni& fichier_;
  TvaleursReglages valeurs_;
  IVueCycle& vue_;
  bool ferme_ = false;
};

} // namespace vilmaro
