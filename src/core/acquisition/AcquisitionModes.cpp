// SPDX-License-Identifier: GPL-3.0-or-later
// The acquisition's mode and state: the mode's panel, the grid, the buttons, the run's life.
#include "acquisition/Acquisition.h"

#include <algorithm>

#include "acquisition/Minuterie.h"
#include "acquisition/VueAcquisition.h"
#include "affichage/Graphe.h"
#include "langue/Messages.h"
#include "modele/ZVTUTIL.h"
#include "plateforme/Dialogues.h"

namespace vilmaro {

using C = TControleAcq;

void TAcquisition::ChangeModeAcq() {
  donnees_.voieAbscisse = profil().voieAbscisse();
  // Markers stay only where the mode places them.
  if (!profil().boutons.repere) donnees_.ListeRepere.clear();
  if (!profil().cinetique()) donnees_.GardePremiereSerie();
  donnees_.abscisse().active = true;
  MajPanneauMode();
  if (vue_.estVisible(C::ResetBtn))
    RemetAZero(false);
  else
    InitModeAcq();
  vue_.setVisible(C::CouleursPB, donnees_.voieAbscisse == voieLongueurOnde);
}

void TAcquisition::ApresDetection() {
  const bool enCours = etatAcq == TetatAcq::eaAttenteResul;
  if (!enCours && donnees_.Nbre == 0) {
    ChangeModeAcq();
    return;
  }
  if (enCours)
    Arrete();
  else
    MajBoutons();
}

void TAcquisition::InterfacePerdue() {
  SuspendAcq();
  if (etatAcq == TetatAcq::eaAttenteResul) etatAcq = TetatAcq::eaTerminee;
  MajBoutons();
  for (C c : {C::ResetBtn, C::EnregistreBtn, C::StopBtn, C::UndoBtn}) vue_.setVisible(c, false);
}

void TAcquisition::SpectreLu() {
  if (profil().parametre != TparametreMode::pmAucun) return;
  // Each spectrum read replaces the one shown: it is new data.
  enregistre_ = false;
  if (spectreLu_) return;
  spectreLu_ = true;
  MajBoutons();
}

void TAcquisition::DonneesEnregistrees() {
  enregistre_ = true;
}

bool TAcquisition::DonneesNonEnregistrees() const {
  // A live emission spectrum is a view of the source, replaced at every tick: closing or
  // changing the mode asks nothing for it.
  if (enregistre_ || profil().emission()) return false;
  return nbreReleves() > 0;
}

void TAcquisition::DonneesOuvertes() {
  etatAcq = TetatAcq::eaTerminee;
  spectreLu_ = profil().parametre == TparametreMode::pmAucun;
  if (modeClavier()) {
    const bool absorbance = colonneAbsorbance();
    const int n = std::clamp(donnees_.Nbre, 0, NbreMaxiClavier);
    for (int k = 0; k < n; ++k) {
      const auto i = static_cast<std::size_t>(k);
      vue_.setCelluleClavier(0, PremiereLigneClavier + k,
                             FloatToStrWin(donnees_.entreeClavier().vecteurAff[i]));
      if (absorbance)
        vue_.setCelluleClavier(1, PremiereLigneClavier + k, FloatToStrWin(spectro().vecteurAff[i]));
    }
    PrepareSaisie();
  }
  MajBoutons();
  enregistre_ = true;
  vue_.Redessine();
}

bool TAcquisition::AccepteLaPerte(TMessage question) {
  if (!DonneesNonEnregistrees()) return true;
  switch (dialogues_.DemandeAvantPerte(Texte(question))) {
  case TreponsePerte::rpOui:
    return true;
  case TreponsePerte::rpNon:
    return false;
  case TreponsePerte::rpEnregistrer:
    if (enregistreAvantPerte) enregistreAvantPerte();
    // Only data an export took may go.
    return !DonneesNonEnregistrees();
  }
  return false;
}

std::string TAcquisition::RefusCurvalis() const {
  if (sauverCurvalis_) return {};
  if (profil().cinetique() && etatAcq == TetatAcq::eaAttenteResul)
    return Texte(TMessage::AcquisitionEnCours);
  return Texte(profil().refusCurvalis);
}

void TAcquisition::MajPanneauMode() {
  const TModeAcq m = mode();
  const TprofilMode& p = profil();
  vue_.setVisible(C::BalayageGB, p.cadres.balayage);
  vue_.setVisible(C::TempsAutoCB, p.cadres.tempsAuto);
  if (!p.cadres.tempsAuto) vue_.setCoche(C::TempsAutoCB, false);
  vue_.setVisible(C::RepereBtn, p.boutons.repere);
  vue_.setVisible(C::ClavierGB, p.cadres.clavier);
  for (C c : {C::SpectroLabel, C::LambdaEdit, C::LambdaUD, C::LambdaBtn, C::ZeroBtn})
    vue_.setVisible(c, p.cadres.beer);
  vue_.setVisible(C::beerCalcGrid, p.cadres.calculBeer && graphe_.avecBeer);
  vue_.setVisible(C::ProgressBar, p.cadres.balayage);
  // The toolbar buttons of the mode, as MajBoutons may show them.
  vue_.setPlace(C::EnregistreBtn, p.boutons.acquisition);
  vue_.setPlace(C::StopBtn, p.boutons.stop);
  vue_.setPlace(C::ResetBtn, p.boutons.raz);
  vue_.setPlace(C::UndoBtn, p.boutons.defaire);
  vue_.setPlace(C::RepereBtn, p.boutons.repere);
  vue_.setPlace(C::SauverBtn, true);

  donnees_.entreeClavier().active = modeClavier();
  donnees_.longueurOnde().active = p.spectre();

  vue_.setTexte(C::ModeLabel, NomModeAcq(m));
  vue_.setTexte(C::GenerationLabel, spectro().getNomSpectro());
  vue_.setTexte(C::TempsLabel, "");

  if (modeTemps()) Balayage.TextesPanneau();
  Balayage.RemplitEchelle();

  Tspectro& s = spectro();
  // Entering emission, the exposure follows the light again.
  if (p.emission() && !s.isEmission) s.poseFixe = false;
  NommeMesure();

  // The gauge starts empty in every mode, scaled to this mode's run even when the
  // number of intervals did not change.
  vue_.setJaugePosition(0);
  if (modeTemps()) {
    Balayage.ReprendNombre();
    vue_.setJaugeMax(graphe_.NbreInter());
    Balayage.AfficheValeurs();
  } else if (p.parametre == TparametreMode::pmAucun) {
    s.setLectureSpectro(TLectureSpectro::lsSpectre);
    graphe_.setNbreInter(500);
    vue_.setJaugeMax(graphe_.NbreInter());
  } else {
    vue_.setTexte(C::ClavierGB, Texte(TMessage::CadreClavier, {donnees_.entreeClavier().nom}));
  }

  graphe_.oTraceLigne = p.spectre();
  graphe_.oTracePoints = !p.spectre();
  minuterie_.setPeriode(PeriodeTimer);
  vue_.setPosition(C::LambdaUD, s.getLambdaBeer());
}

void TAcquisition::prepareGrille() {
  const bool absorbance = colonneAbsorbance();
  vue_.setColonnesClavier(absorbance ? 2 : 1);
  vue_.setCelluleClavier(0, 0, donnees_.entreeClavier().nom);
  vue_.setCelluleClavier(0, 1, donnees_.entreeClavier().nomUnite());
  if (absorbance) {
    vue_.setCelluleClavier(1, 0, spectro().nom);
    vue_.setCelluleClavier(1, 1, "");
  }
  PrepareSaisie();
}

void TAcquisition::InitModeAcq() {
  limiteMesure();
  // A new mode, scan or run shows the channels' own ranges again.
  graphe_.SansAjustement();
  const TprofilMode& p = profil();
  if (p.parametre != TparametreMode::pmAucun) spectreLu_ = false;
  switch (p.parametre) {
  case TparametreMode::pmTemps:
    // The stored spectra stay until a new series starts or "RàZ" clears them.
    vue_.setPanneau(0, Texte(TMessage::InviteDemarrage));
    etatAcq = TetatAcq::eaAttenteSynchro;
    if (p.cadres.tempsAuto) vue_.setEnabled(C::TempsAutoCB, true);
    if (!p.boutons.repere) donnees_.ListeRepere.clear();
    break;
  case TparametreMode::pmAucun:
    vue_.setPanneau(0, "");
    break;
  case TparametreMode::pmClavier: {
    vue_.setPanneau(0, Texte(TMessage::InviteClavier));
    vue_.EffaceReticule();
    TentreeClavier& c = donnees_.entreeClavier();
    c.ValeurCourante = c.Mini();
    c.valeurAff = c.Mini();
    // The reticle at the axis's start and the absorbance read now.
    spectro().valeurAff = spectro().ValeurCourante;
    if (!p.spectre()) vue_.AfficheReticule();
    prepareGrille();
    break;
  }
  }
  MajBoutons();
  activeSpins(true);
  vue_.setPanneau(1, "");
  vue_.Redessine();
}

void TAcquisition::MajBoutons() {
  const TprofilMode& p = profil();
  // A spectrum alone counts the one read: another mode's data are no spectrum of it.
  const int N = nbreReleves();
  bool acquisition = false;
  bool raz = false;
  bool defaire = false;
  bool stop = false;
  bool sauver = N > 0;                 // the file and the clipboard: one record is enough
  bool curvalis = N >= p.nbreCurvalis; // the analysis program: its own number
  bool acquisitionActive = true;
  std::string legende = Texte(TMessage::LegendeAcquisition);
  std::string hint = Texte(TMessage::HintLanceAcquisition);
  std::string panneau;
  switch (p.parametre) {
  case TparametreMode::pmClavier:
    // Typed entries: "Acquisition" is the Beer-Lambert "Calcul" where the mode has it.
    if (p.boutons.acquisition) {
      acquisition = graphe_.avecBeer && N > 3;
      legende = Texte(TMessage::LegendeCalcul);
      hint = Texte(TMessage::HintCalculConcentration);
    }
    raz = N > 2;
    defaire = N > 0;
    break;
  case TparametreMode::pmTemps:
    if (etatAcq == TetatAcq::eaTerminee && N == 0) etatAcq = TetatAcq::eaAttenteSynchro;
    acquisition = etatAcq == TetatAcq::eaAttenteSynchro;
    raz = etatAcq == TetatAcq::eaTerminee && N > 0;
    stop = etatAcq == TetatAcq::eaAttenteResul;
    // The kinetics' points leave only once the run is over.
    if (p.cinetique() && stop) sauver = curvalis = false;
    panneau = TexteEtatAcq(etatAcq);
    break;
  case TparametreMode::pmAucun:
    // An emission spectrum is read live, without a button.
    acquisition = p.boutons.acquisition;
    acquisitionActive = present_ && referencesFaites() && !vue_.EtalonnageAffiche();
    hint = Texte(acquisitionActive ? TMessage::HintAcquerirSpectre
                                   : TMessage::HintEtalonnageNonEffectue);
    break;
  }
  sauverCurvalis_ = curvalis;
  vue_.setVisible(C::EnregistreBtn, acquisition);
  vue_.setEnabled(C::EnregistreBtn, acquisitionActive);
  vue_.setTexte(C::EnregistreBtn, legende);
  vue_.setHint(C::EnregistreBtn, hint);
  vue_.setVisible(C::ResetBtn, raz);
  vue_.setVisible(C::UndoBtn, defaire);
  vue_.setVisible(C::StopBtn, stop);
  vue_.setVisible(C::SauverBtn, sauver || curvalis);
  vue_.setEnabled(C::EnregistrerItem, sauver);
  vue_.setEnabled(C::CopierItem, sauver);
  vue_.setEnabled(C::TableurItem, sauver);
  vue_.setPanneau(0, panneau);
  appliqueTimer();
}

} // namespace vilmaro
