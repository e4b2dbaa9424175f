// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "acquisition/VueAcquisition.h"

namespace vilmaro {

// What one control of the main window shows, as the acquisition set it.
struct TetatControle {
  bool visible = true;
  bool actif = true;
  std::string texte;
  std::string hint;
  bool coche = false;
};

// The acquisition's controls: the acquisition keeps their state here and every
// change goes on to the view, which shows it and is never asked back. The
// window's design-time state is the starting point: the toolbar buttons of a run
// or of stored data, the scan, keyboard and results boxes, the gauge and the
// colour bar hidden.
class TControlesAcq : public IVueAcquisition {
public:
  static constexpr std::size_t NbreControles =
      static_cast<std::size_t>(TControleAcq::CouleursPB) + 1;

  explicit TControlesAcq(IVueAcquisition& vue);

  const TetatControle& etat(TControleAcq c) const { return etats_[indice(c)]; }
  bool estVisible(TControleAcq c) const { return etat(c).visible; }
  bool estActif(TControleAcq c) const { return etat(c).actif; }
  const std::string& texte(TControleAcq c) const { return etat(c).texte; }
  bool estCoche(TControleAcq c) const { return etat(c).coche; }
  // Rows of the Beer-Lambert results grid.
  int lignesBeer() const { return lignesBeer_; }
  const std::array<std::string, 2>& panneaux() const { return panneaux_; }
  // The calibration dialog shows (opened through OuvreEtalonnage, modal).
  bool EtalonnageAffiche() const { return etalonnageAffiche_; }
  IVueAcquisition& vue() { return vue_; }

  void setVisible(TControleAcq controle, bool visible) override;
  void setPlace(TControleAcq controle, bool place) override { vue_.setPlace(controle, place); }
  void setEnabled(TControleAcq controle, bool enabled) override;
  void setTexte(TControleAcq controle, const std::string& texte) override;
  void setHint(TControleAcq controle, const std::string& hint) override;
  void setCoche(TControleAcq controle, bool coche) override;
  void setPosition(TControleAcq controle, int position) override;

  void setPanneau(int panneau, const std::string& texte) override;
  void setJaugeMax(int maximum) override;
  void setJaugePosition(int position) override;
  void setSablier(bool sablier) override;

  void Redessine() override;
  void EffaceReticule() override;
  void AfficheReticule() override;
  void TraceUnPoint(indiceVoie voie) override;
  void TracePointBeer(double concentration, double absorbance) override;

  void setColonnesClavier(int colonnes) override;
  void setCelluleClavier(int colonne, int ligne, const std::string& texte) override;
  void editeCelluleClavier(int colonne, int ligne) override;

  void setLignesBeer(int lignes) override;
  void setCelluleBeer(int colonne, int ligne, const std::string& texte) override;
  void setLigneCouranteBeer(int ligne) override;

  void OuvreEtalonnage() override;
  bool DemandeTexte(const std::string& titre, const std::string& invite,
                    std::string& texte) override;
  bool ExecuteOptions(TmodeAcqDlg& dialogue) override;
  bool ExecuteClavier(TClavierDlg& dialogue) override;

private:
  static std::size_t indice(TControleAcq c) { return static_cast<std::size_t>(c); }

  IVueAcquisition& vue_;
  std::array<TetatControle, NbreControles> etats_{};
  std::array<std::string, 2> panneaux_{};
  int lignesBeer_ = 0;
  bool etalonnageAffiche_ = false;
};

} // namespace vilmaro
