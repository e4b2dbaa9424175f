// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Fakes of the acquisition control's surroundings: the window, the readings of the
// link, the timer, the event pump with its clock, and the message boxes. The pump's
// clock moves only when a test or a wait moves it; a reading completes at the first
// laisserPasser after its launch unless the source is told to stay silent.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "acquisition/Acquisition.h"
#include "acquisition/Minuterie.h"
#include "acquisition/SourceLecture.h"
#include "acquisition/VueAcquisition.h"
#include "affichage/Graphe.h"
#include "modele/ValeurManquante.h"
#include "plateforme/Dialogues.h"
#include "plateforme/PompeEvenements.h"

namespace vilmaro::faux {

class Pompe : public IPompeEvenements {
public:
  std::uint32_t ticks() override { return static_cast<std::uint32_t>(ms / 55); }
  std::uint64_t millisecondes() override { return ms; }
  void laisserPasser() override {
    ms += pasMs;
    ++passages;
    if (evenement) evenement();
  }
  void attendreMs(int duree) override { ms += static_cast<std::uint64_t>(duree); }

  std::uint64_t ms = 1'000'000;
  std::uint64_t pasMs = 20;
  int passages = 0;
  // What the events of one laisserPasser do (the reading completes, a click comes).
  std::function<void()> evenement;
};

class Source : public ISourceLecture {
public:
  explicit Source(TdonneesRun& donnees) : donnees_(donnees) {}
  void LanceSpectre(TLectureSpectro lecture, FnFinLecture f) override {
    lancements.push_back(lecture);
    enCours = true;
    type = lecture;
    fin = std::move(f);
  }
  bool LectureEnCours() const override { return enCours; }
  void ArretLecture() override {
    ++arrets;
    if (enCours) finit(TfinLecture{TissueLecture::ilAbandonnee, TRejetLecture::aucun, {}});
    enCours = false;
  }
  void PasseEnBinaire() override { ++binaire; }
  void RazIndexOctet() override { ++razIndex; }

  // The reply decoder's end of reading.
  void termine() {
    if (!enCours || silencieux) return;
    Tspectro& s = donnees_.spectro();
    if (type == TLectureSpectro::lsBeer) {
      s.ValeurCourante = absorbance ? absorbance() : 0.5;
      s.suivi.derniereMesure = TLectureSpectro::lsBeer;
    } else if (type == TLectureSpectro::lsSpectre) {
      ++spectresLus;
      for (int i = 0; i < 500; ++i)
        s.vecteurAff[static_cast<std::size_t>(i)] = spectresLus + i * 1e-3;
      s.suivi.spectreLu = true;
      s.suivi.derniereMesure = TLectureSpectro::lsSpectre;
    }
    enCours = false;
    finit(TfinLecture{});
  }
  // The link gives the reading up past its bound: its result reads as missing.
  void abandonne() {
    if (!enCours) return;
    Tspectro& s = donnees_.spectro();
    if (type == TLectureSpectro::lsBeer) s.ValeurCourante = ValeurManquante;
    if (type == TLectureSpectro::lsSpectre) std::fill_n(s.vecteurAff.begin(), 500, ValeurManquante);
    enCours = false;
    finit(TfinLecture{TissueLecture::ilRejetee, TRejetLecture::lectureLente, "lente"});
  }

  std::vector<TLectureSpectro> lancements;
  TLectureSpectro type = TLectureSpectro::lsBlanc;
  bool enCours = false;
  bool silencieux = false;
  int arrets = 0;
  int binaire = 0;
  int razIndex = 0;
  int spectresLus = 0;
  std::function<double()> absorbance;
  FnFinLecture fin;

private:
  void finit(const TfinLecture& f) {
    if (FnFinLecture rappel = std::exchange(fin, {})) rappel(f);
  }
  TdonneesRun& donnees_;
};

class Minuterie : public IMinuterie {
public:
  void setActive(bool a) override { active = a; }
  bool estActive() const override { return active; }
  void setPeriode(int ms) override { periodeMs = ms; }
  int periode() const override { return periodeMs; }
  bool active = false;
  int periodeMs = 0;
};

class Dialogues : public IDialogues {
public:
  void AfficheErreur(const std::string& texte) override { erreurs.push_back(texte); }
  bool DemandeConfirmation(const std::string& texte) override {
    questions.push_back(texte);
    return reponse;
  }
  // Answers reponsePerte when set, else "Oui" or "Non" as reponse says.
  TreponsePerte DemandeAvantPerte(const std::string& texte) override {
    questions.push_back(texte);
    if (reponsePerte) return *reponsePerte;
    return reponse ? TreponsePerte::rpOui : TreponsePerte::rpNon;
  }
  std::string DossierSpecial(TDossier) override { return {}; }
  std::vector<std::string> erreurs;
  std::vector<std::string> questions;
  bool reponse = true;
  std::optional<TreponsePerte> reponsePerte;
};

class Vue : public IVueAcquisition {
public:
  void setVisible(TControleAcq c, bool v) override { visible[c] = v; }
  bool estVisible(TControleAcq c) const {
    const auto it = visible.find(c);
    return it != visible.end() && it->second;
  }
  void setEnabled(TControleAcq c, bool e) override { enabled[c] = e; }
  void setTexte(TControleAcq c, const std::string& t) override { textes[c] = t; }
  std::string texte(TControleAcq c) const {
    const auto it = textes.find(c);
    return it == textes.end() ? std::string() : it->second;
  }
  void setHint(TControleAcq c, const std::string& h) override { hints[c] = h; }
  void setCoche(TControleAcq c, bool v) override { coches[c] = v; }
  bool estCoche(TControleAcq c) const {
    const auto it = coches.find(c);
    return it != coches.end() && it->second;
  }
  void setPosition(TControleAcq c, int p) override { positions[c] = p; }
  void setPanneau(int p, const std::string& t) override { panneaux[p] = t; }
  void setJaugeMax(int m) override { jaugeMax = m; }
  void setJaugePosition(int p) override { jauge = p; }
  void setSablier(bool s) override { sablier = s; }
  void Redessine() override { ++redessins; }
  void EffaceReticule() override { reticule = false; }
  void AfficheReticule() override { reticule = true; }
  void TraceUnPoint(indiceVoie v) override { pointsTraces.push_back(v); }
  void TracePointBeer(double c, double a) override { pointsBeer.emplace_back(c, a); }
  void setColonnesClavier(int n) override { colonnesClavier = n; }
  std::string celluleClavier(int c, int l) const {
    const auto it = grille.find({c, l});
    return it == grille.end() ? std::string() : it->second;
  }
  void setCelluleClavier(int c, int l, const std::string& t) override { grille[{c, l}] = t; }
  void editeCelluleClavier(int c, int l) override { celluleCourante = {c, l}; }
  void setLignesBeer(int n) override { nbreLignesBeer = n; }
  void setCelluleBeer(int c, int l, const std::string& t) override { grilleBeer[{c, l}] = t; }
  void setLigneCouranteBeer(int l) override { ligneBeer = l; }
  void OuvreEtalonnage() override {
    ++etalonnages;
    if (etalonnage) etalonnage();
  }
  bool DemandeTexte(const std::string& titre, const std::string& invite, std::string& t) override {
    demandes.emplace_back(titre, invite);
    if (!texteSaisi) return false;
    t = *texteSaisi;
    return true;
  }
  bool ExecuteOptions(TmodeAcqDlg& d) override { return options ? options(d) : false; }
  bool ExecuteClavier(TClavierDlg& d) override { return clavier ? clavier(d) : false; }

  // Types a text in the keyboard grid's cell, as the in-place editor does.
  void tape(int ligne, const std::string& t) { grille[{0, ligne}] = t; }
  std::string beer(int c, int l) const {
    const auto it = grilleBeer.find({c, l});
    return it == grilleBeer.end() ? std::string() : it->second;
  }
  std::string cellule(int c, int l) const { return celluleClavier(c, l); }
  bool actif(TControleAcq c) const {
    const auto it = enabled.find(c);
    return it == enabled.end() || it->second;
  }

  std::map<TControleAcq, bool> visible;
  std::map<TControleAcq, bool> enabled;
  std::map<TControleAcq, std::string> textes;
  std::map<TControleAcq, std::string> hints;
  std::map<TControleAcq, bool> coches;
  std::map<TControleAcq, int> positions;
  std::map<int, std::string> panneaux;
  int jaugeMax = 256;
  int jauge = 0;
  bool sablier = false;
  int redessins = 0;
  bool reticule = false;
  std::vector<indiceVoie> pointsTraces;
  std::vector<std::pair<double, double>> pointsBeer;
  int colonnesClavier = 0;
  std::map<std::pair<int, int>, std::string> grille;
  std::pair<int, int> celluleCourante{-1, -1};
  int nbreLignesBeer = 4;
  std::map<std::pair<int, int>, std::string> grilleBeer;
  int ligneBeer = -1;
  int etalonnages = 0;
  std::function<void()> etalonnage;
  std::vector<std::pair<std::string, std::string>> demandes;
  std::optional<std::string> texteSaisi;
  std::function<bool(TmodeAcqDlg&)> options;
  std::function<bool(TClavierDlg&)> clavier;
};

// The acquisition control among its fakes, calibrated and with the interface present.
struct Banc {
  Banc() {
    pompe.evenement = [this] { source.termine(); };
    donnees.spectro().zeroSpectro = 10421; // a dark taken; green 154 comes with the model
    donnees.spectro().blancFait = true;
    present = true;
  }

  // Switches to a mode as the options dialog does.
  void mode(TModeAcq m) {
    donnees.ModeAcq = m;
    acq.ChangeModeAcq();
  }
  // One timer tick, period after the previous one.
  void tick() {
    pompe.ms += static_cast<std::uint64_t>(minuterie.periodeMs > 0 ? minuterie.periodeMs : 2000);
    acq.TimerTimer();
  }
  // Types a value in the next free row of the keyboard grid and presses Enter.
  void saisit(const std::string& texte) {
    vue.tape(acq.RowEdit, texte);
    acq.ClavierGridKeyDown(13, texte);
  }

  TdonneesRun donnees;

  TgrapheZVT graphe{donnees};
  Vue vue;
  Source source{donnees};
  Minuterie minuterie;
  Pompe pompe;
  Dialogues dialogues;
  // The detection's answer, which the acquisition reads.
  bool present = false;
  TAcquisition acq{donnees, graphe, vue, source, minuterie, pompe, dialogues, present};
};

} // namespace vilmaro::faux
