// SPDX-License-Identifier: GPL-3.0-or-later
// The acquisition's commands: the buttons and keys a face forwards, the Beer-Lambert calculation.
#include "acquisition/Acquisition.h"

#include "acquisition/FiltresSaisie.h"
#include "acquisition/Minuterie.h"
#include "acquisition/SourceLecture.h"
#include "acquisition/VueAcquisition.h"
#include "affichage/Graphe.h"
#include "langue/Messages.h"
#include "plateforme/Dialogues.h"
#include "plateforme/PompeEvenements.h"

namespace vilmaro {

using C = TControleAcq;

void TAcquisition::Acquiert() {
  const TprofilMode& p = profil();
  switch (p.parametre) {
  case TparametreMode::pmClavier:
    if (p.analyse == TanalyseMode::amDroiteBeer) Calcul();
    break;
  case TparametreMode::pmTemps:
    // The button shows only while waiting for the start.
    if (etatAcq != TetatAcq::eaAttenteSynchro) break;
    if (p.spectre())
      DebutSpectreTemps();
    else
      DebutCinetique();
    break;
  case TparametreMode::pmAucun:
    if (!referencesFaites()) break;
    // The bounded wait may give the button back just before the frame ends: that
    // reading ends (or is abandoned) before the next, which would else begin with
    // its last bytes.
    if (source_.LectureEnCours()) source_.ArretLecture();
    vue_.setSablier(true);
    vue_.setEnabled(C::EnregistreBtn, false);
    spectreUnique_ = TattenteLecture();
    source_.LanceSpectre(TLectureSpectro::lsSpectre, spectreUnique_.completion());
    attendLecture(false, TicksSpectreMax);
    vue_.setEnabled(C::EnregistreBtn, true);
    vue_.setSablier(false);
    vue_.Redessine();
    break;
  }
}

void TAcquisition::recalculePente() {
  // Below 3 points there is no line: the slope and the results stay as they were.
  if (profil().analyse != TanalyseMode::amDroiteBeer || donnees_.Nbre <= 2) return;
  Beer.CalculePente(donnees_.entreeClavier().vecteurAff, spectro().vecteurAff, donnees_.Nbre);
}

void TAcquisition::Calcul() {
  if (donnees_.Nbre <= 2) return;
  switch (Beer.Calcul(spectro().ValeurCourante, vue_)) {
  case TBeerLambert::TresultatCalcul::rcFait:
    break;
  case TBeerLambert::TresultatCalcul::rcPenteNulle:
    dialogues_.AfficheErreur(Texte(TBeerLambert::MessagePenteNulle));
    break;
  case TBeerLambert::TresultatCalcul::rcListePleine:
    dialogues_.AfficheErreur(Texte(TBeerLambert::MessageListePleine));
    break;
  }
}

void TAcquisition::DebutCinetique() {
  minuterie_.setActive(false);
  oldValeurAbs = -1;
  InstantDebut = pompe_.millisecondes();
  RazDonnees();
  source_.PasseEnBinaire();
  etatAcq = TetatAcq::eaAttenteResul;
  source_.RazIndexOctet();
  vue_.setJaugePosition(0);
  DebutAcquisition = pompe_.millisecondes();
  vue_.setPanneau(0, Texte(TMessage::EtatEnregistrement));
  vue_.setVisible(C::EnregistreBtn, false);
  vue_.setVisible(C::StopBtn, true);
  // The first point at once, every run from a schedule of its own.
  if (Balayage.automatique())
    minuterie_.setActive(true);
  else
    programmeTick();
  vue_.setPanneau(1, "");
  vue_.setEnabled(C::TempsAutoCB, false);
}

void TAcquisition::DebutSpectreTemps() {
  minuterie_.setActive(false);
  donnees_.Nbre = 0;
  spectro().suivi.directMasque = false;
  vue_.setJaugeMax(graphe_.NbreInter());
  vue_.setVisible(C::EnregistreBtn, false);
  vue_.setVisible(C::StopBtn, true);
  etatAcq = TetatAcq::eaAttenteResul;
  vue_.setPanneau(0, "");
  DebutAcquisition = pompe_.millisecondes();
  // Page 0 is the spectrum read at once, after the start.
  programmeTick();
}

void TAcquisition::Arrete() {
  etatAcq = TetatAcq::eaTerminee;
  MajBoutons();
  activeSpins(true);
  vue_.setEnabled(C::TempsAutoCB, true);
  if (profil().cinetique() && donnees_.Nbre == 0) InitModeAcq();
}

void TAcquisition::RemetAZero(bool demande) {
  // The user's "RàZ" always asks, kinetics included: one key would lose a run.
  if (demande && !dialogues_.DemandeConfirmation(Texte(MessageSuppression))) return;
  RazDonnees();
  vue_.Redessine();
  InitModeAcq();
}

void TAcquisition::RazDonnees() {
  donnees_.Nbre = 0;
  spectreLu_ = false;
  // What vecteurAff holds is the old run's until a spectrum is read again.
  spectro().suivi.spectreLu = false;
  spectro().suivi.directMasque = false;
  enregistre_ = false;
  donnees_.ListeRepere.clear();
  vue_.setVisible(C::SauverBtn, false);
  vue_.setVisible(C::ResetBtn, false);
  vue_.setVisible(C::UndoBtn, false);
  vue_.setEnabled(C::EnregistrerItem, false);
  vue_.setEnabled(C::CopierItem, false);
  vue_.setEnabled(C::TableurItem, false);
  if (modeClavier()) {
    const bool absorbance = colonneAbsorbance();
    for (int r = PremiereLigneClavier; r <= DerniereLigneClavier; ++r) {
      vue_.setCelluleClavier(0, r, "");
      if (absorbance) vue_.setCelluleClavier(1, r, "");
    }
  }
}

void TAcquisition::Defait() {
  if (donnees_.Nbre <= 0) return;
  --donnees_.Nbre;
  // "Calcul" and the shown results use the line without the point undone.
  recalculePente();
  vue_.Redessine();
  MajBoutons();
  if (modeClavier()) PrepareSaisie();
}

void TAcquisition::PoseRepere() {
  const double t = SecondesDepuis(InstantDebut);
  std::string texte;
  // A cancelled box still adds the marker, with an empty text.
  if (!vue_.DemandeTexte(Texte(TMessage::RepereTitre), Texte(TMessage::RepereSignification), texte))
    texte.clear();
  donnees_.AjouteRepere(static_cast<float>(t), texte);
  graphe_.TraceRepere(donnees_.ListeRepere.back());
}

bool TAcquisition::FormKeyDown(int touche) {
  if (touche != static_cast<int>(ToucheEspace)) return false;
  if (vue_.estVisible(C::EnregistreBtn)) {
    if (vue_.estActif(C::EnregistreBtn)) Acquiert();
  } else if (vue_.estVisible(C::ResetBtn)) {
    RemetAZero(true);
  } else if (vue_.estVisible(C::StopBtn)) {
    Arrete();
  } else {
    return false;
  }
  return true;
}

void TAcquisition::ChoisitTempsAuto(bool automatique) {
  vue_.setCoche(C::TempsAutoCB, automatique);
  ChangeModeAcq();
}

void TAcquisition::ModeItemClick() {
  SuspendAcq();
  // Judged in the mode the data belong to: the dialog's "&OK" sets the new one.
  const TModeAcq ancien = mode();
  const bool ok = vue_.ExecuteOptions(modeAcqDlg);
  if (ok && modeAcqDlg.modifAcq) {
    // The question, and a save before the change, are about the data in their own
    // mode. "Non" keeps the points and their mode; the dialog's other choices stay.
    const TModeAcq nouveau = mode();
    donnees_.ModeAcq = ancien;
    if (AccepteLaPerte(MessageSuppression))
      donnees_.ModeAcq = nouveau;
    else
      modeAcqDlg.modifAcq = false;
  }
  if (ok && modeAcqDlg.modifAcq) {
    RazDonnees();
    ChangeModeAcq();
  } else {
    ReprendAcq(TrepriseAcq::raConservation);
  }
  // The windows' texts are made once, at start.
  if (ok && modeAcqDlg.langueChangee)
    vue_.setPanneau(1, Texte(TMessage::LangueAuProchainDemarrage));
}

} // namespace vilmaro
