// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "export/ExportClasseur.h"
#include "export/ExportJcamp.h"
#include "export/FichierCurvalis.h"
#include "export/TexteExport.h"
#include "langue/Messages.h"
#include "modele/ZVTDEF.h"

// What the export asks of the main window, of the clipboard and of the data.
namespace vilmaro {

class TConstantePage;

// A kind of file the export writes: its name in the save dialog's filter and its
// extension without the dot.
struct TFormatFichier {
  std::string nom;
  std::string extension;
  // The dialog's title.
  std::string titre = Texte(TMessage::TitreEnregistrerDonnees);
  // The other kinds the dialog offers after this one: their names and extensions.
  std::vector<std::pair<std::string, std::string>> autres = {};
  bool operator==(const TFormatFichier&) const = default;
};

class IHoteExport {
public:
  virtual ~IHoteExport() = default;
  // Around the dialogs of the export (the acquisition control's own operations).
  virtual void SuspendAcq() = 0;
  virtual void ReprendAcq() = 0;
  // The page constants dialog, modal: the window calls the page's FormActivate on
  // showing and its OKBtnClick / CancelBtnClick; true when closed with "&OK".
  virtual bool ExecuteConstantes(TConstantePage& page) = 0;
  // The save dialog for a file of this format (its filter and default extension),
  // asks before replacing a file; nothing when cancelled.
  virtual std::optional<std::string> DemandeFichier(const TFormatFichier& format) = 0;
  virtual void setSablier(bool sablier) = 0;
  // Brings the main window to the front and gives it the focus.
  virtual void PrendFocus() = 0;
};

class IPressePapiers {
public:
  virtual ~IPressePapiers() = default;
  // Replaces the clipboard's contents with this UTF-8 text.
  virtual void setTexte(const std::string& texte) = 0;
};

// The data as they stand when the export runs.
class ISourceExport {
public:
  virtual ~ISourceExport() = default;
  virtual TModeAcq ModeAcq() const = 0;
  // The two columns of "Clavier", "Cinétique" and "Spectre".
  virtual TTexteExport Texte() const = 0;
  // The stored spectra of the two spectrum-series modes.
  virtual TSerieSpectres Serie() const = 0;
  // The measurement's record: the model, the exposure, the references' ages, now.
  virtual TReleveMesure Releve() const { return {}; }
  // The analyses of the mode, for the workbook.
  virtual std::vector<TResultatClasseur> Resultats() const { return {}; }
};

} // namespace vilmaro
