#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "acquisition/Acquisition.h"
#include "acquisition/VueAcquisition.h"

// The main window's controls for the acquisition control, without a window: what
// is shown, enabled, checked and written is kept so that commands can read it back.
// The modal dialogs take the answers the command under way prepared.
class VueAcqCli : public vilmaro::IVueAcquisition {
public:
  void setVisible(vilmaro::TControleAcq c, bool visible) override { etat(c).visible = visible; }
  bool estVisible(vilmaro::TControleAcq c) const override { return etat(c).visible; }
  void setEnabled(vilmaro::TControleAcq c, bool enabled) override { etat(c).actif = enabled; }
  bool estActif(vilmaro::TControleAcq c) const { return etat(c).actif; }
  void setTexte(vilmaro::TControleAcq c, const std::string& texte) override {
    etat(c).texte = texte;
  }
  std::string texte(vilmaro::TControleAcq c) const override { return etat(c).texte; }
  void setHint(vilmaro::TControleAcq, const std::string&) override {}
  void setCoche(vilmaro::TControleAcq c, bool coche) override { etat(c).coche = coche; }
  bool estCoche(vilmaro::TControleAcq c) const override { return etat(c).coche; }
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
  std::string celluleClavier(int colonne, int ligne) const override;
  void setCelluleClavier(int colonne, int ligne, const std::string& texte) override;
  void editeCelluleClavier(int, int) override {}

  int lignesBeer() const override { return lignesBeer_; }
  void setLignesBeer(int lignes) override { lignesBeer_ = lignes; }
  void setCelluleBeer(int, int, const std::string&) override {}
  void setLigneCouranteBeer(int) override {}

  // No calibration dialog: the references are taken by their own commands.
  void OuvreEtalonnage() override {}
  bool EtalonnageAffiche() const override { return false; }
  // The marker's text prepared by the command; cancelled without one.
  bool DemandeTexte(const std::string& titre, const std::string& invite,
                    std::string& texte) override;
  // The options dialog closed with "&OK" on the mode prepared by the command, the
  // other choices as they were; the keyboard quantity is kept.
  bool ExecuteOptions(vilmaro::TmodeAcqDlg& dialogue) override;
  bool ExecuteClavier(vilmaro::TClavierDlg&) override { return false; }

  std::optional<std::string> texteRepere;
  std::optional<vilmaro::TModeAcq> modeDemande;
  std::array<std::string, 2> panneaux;

private:
  struct Etat {
    bool visible = false;
    bool actif = true;
    bool coche = false;
    std::string texte;
  };
  Etat& etat(vilmaro::TControleAcq c) { return etats_[static_cast<std::size_t>(c)]; }
  const Etat& etat(vilmaro::TControleAcq c) const { return etats_[static_cast<std::size_t>(c)]; }

  std::array<Etat, static_cast<std::size_t>(vilmaro::TControleAcq::CouleursPB) + 1> etats_{};
  std::array<std::array<std::string, vilmaro::TAcquisition::LignesClavier>, 2> clavier_{};
  int lignesBeer_ = 1;
};
