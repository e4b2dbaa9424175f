// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "acquisition/Acquisition.h"
#include "acquisition/VueAcquisition.h"

// The main window's controls for the acquisition control, without a window: there
// is nothing to show but the status panels (on standard error). The modal dialogs
// take the answers the command under way prepared.
class VueAcqCli : public vilmaro::IVueAcquisition {
public:
  void setVisible(vilmaro::TControleAcq, bool) override {}
  void setEnabled(vilmaro::TControleAcq, bool) override {}
  void setTexte(vilmaro::TControleAcq, const std::string&) override {}
  void setHint(vilmaro::TControleAcq, const std::string&) override {}
  void setCoche(vilmaro::TControleAcq, bool) override {}
  void setPosition(vilmaro::TControleAcq, int) override {}

  void setPanneau(int panneau, const std::string& texte) override;
  void setJaugeMax(int) override {}
  void setJaugePosition(int) override {}
  void setSablier(bool) override {}

  void Redessine() override {}
  void EffaceReticule() override {}
  void AfficheReticule() override {}
  void TraceUnPoint(vilmaro::indiceVoie) override {}
  void TracePointBeer(double, double) override {}

  void setColonnesClavier(int) override {}
  void setCelluleClavier(int, int, const std::string&) override {}
  void editeCelluleClavier(int, int) override {}

  void setLignesBeer(int) override {}
  void setCelluleBeer(int, int, const std::string&) override {}
  void setLigneCouranteBeer(int) override {}

  // No calibration dialog: the references are taken by their own commands.
  void OuvreEtalonnage() override {}
  // The marker's text prepared by the command; cancelled without one.
  bool DemandeTexte(const std::string& titre, const std::string& invite,
                    std::string& texte) override;
  // The options dialog closed with "&OK" on the mode prepared by the command, the
  // other choices as they were; the keyboard quantity is kept.
  bool ExecuteOptions(vilmaro::TmodeAcqDlg& dialogue) override;
  bool ExecuteClavier(vilmaro::TClavierDlg&) override { return false; }

  std::optional<std::string> texteRepere;
  std::optional<vilmaro::TModeAcq> modeDemande;

private:
  std::string panneaux_[2];
};
