// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window as the core's objects see it: one small adapter per view
// interface, each translating the core's calls to the window's controls.

#include "ui/ZVTmainForm.h"

class TZVTmainForm::VueAcq : public vilmaro::IVueAcquisition {
public:
  explicit VueAcq(TZVTmainForm& f) : f_(f) {}

  void setVisible(vilmaro::TControleAcq controle, bool visible) override;
  void setPlace(vilmaro::TControleAcq controle, bool place) override;
  void setEnabled(vilmaro::TControleAcq controle, bool enabled) override;
  void setTexte(vilmaro::TControleAcq controle, const std::string& texte) override;
  void setHint(vilmaro::TControleAcq controle, const std::string& hint) override;
  void setCoche(vilmaro::TControleAcq controle, bool coche) override;
  void setPosition(vilmaro::TControleAcq controle, int position) override;

  void setPanneau(int panneau, const std::string& texte) override;
  void setJaugeMax(int maximum) override;
  void setJaugePosition(int position) override;
  void setSablier(bool sablier) override;

  void Redessine() override;
  void EffaceReticule() override;
  void AfficheReticule() override;
  void TraceUnPoint(vilmaro::indiceVoie voie) override;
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
  bool ExecuteOptions(vilmaro::TmodeAcqDlg& dialogue) override;
  bool ExecuteClavier(vilmaro::TClavierDlg& dialogue) override;

private:
  TZVTmainForm& f_;
};

class TZVTmainForm::VueLien : public vilmaro::VueLiaison {
public:
  explicit VueLien(TZVTmainForm& f) : f_(f) {}
  void panneauStatut(const std::string& texte) override;
  void afficheAbsent(const std::string& etiquette) override;
  void cacheAbsent() override;
  void etiquettesAbsent(bool eteindre, bool deconnecter) override;
  void retireChoixModele(vilmaro::Tpylex modele) override;
  void selectionneModele(vilmaro::Tpylex modele) override;
  void sablier(bool actif) override;
  void panneauAttente(bool visible, const std::string& texte) override;
  void message(const std::string& texte) override;
  void arreteTimer() override;
  void ChangeModeAcq() override;
  void InterfaceTrouvee() override;
  void spectreLu() override;

private:
  TZVTmainForm& f_;
};

// The three dialogs that the end of a reading refreshes.
class TZVTmainForm::Lectures : public vilmaro::DialoguesLecture {
public:
  explicit Lectures(TZVTmainForm& f) : f_(f) {}
  bool sortieEtalon() const override;
  void MaJEtalon() override;
  bool sortieLambda() const override;
  void MaJLambda() override;
  // Before the Beer blank dialog exists no Beer blank reading can have been asked
  // for: a reading of that kind is then only evaluated.
  bool sortieBeer() const override;
  void MaJBlancBeer() override;

private:
  TZVTmainForm& f_;
};

// The window's own settings keys.
class TZVTmainForm::Cycle : public vilmaro::IFenetreReglages {
public:
  explicit Cycle(TZVTmainForm& f) : f_(f) {}

  bool avecReticule() const override;
  void setAvecReticule(bool actif) override;
  vilmaro::TetatFenetre etatFenetre() const override;
  void setEtatFenetre(vilmaro::TetatFenetre etat) override;
  vilmaro::TgeometrieFenetre geometrie() const override;
  void setGeometrie(const vilmaro::TgeometrieFenetre& geometrie) override;

private:
  TZVTmainForm& f_;
};

class TZVTmainForm::Hote : public vilmaro::IHoteExport {
public:
  explicit Hote(TZVTmainForm& f) : f_(f) {}
  void SuspendAcq() override;
  void ReprendAcq() override;
  bool ExecuteConstantes(vilmaro::TConstantePage& page) override;
  std::optional<std::string> DemandeFichier(const vilmaro::TFormatFichier& format) override;
  void setSablier(bool sablier) override;
  void PrendFocus() override;
  // "Ouvrir…": the open dialog over the data files and the text exports; nothing when
  // cancelled.
  std::optional<std::string> DemandeOuverture();

private:
  TZVTmainForm& f_;
};
