#include "acquisition/Acquisition.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "acquisition/DrapeauLeve.h"
#include "acquisition/FiltresSaisie.h"
#include "acquisition/Minuterie.h"
#include "acquisition/SourceLecture.h"
#include "acquisition/TexteResultats.h"
#include "acquisition/VueAcquisition.h"
#include "affichage/Graphe.h"
#include "langue/Messages.h"
#include "modele/ValeurManquante.h"
#include "modele/ZVTUTIL.h"
#include "modele/uniteKer.h"
#include "plateforme/Dialogues.h"
#include "plateforme/PompeEvenements.h"

namespace vilmaro {

using C = TControleAcq;

TAcquisition::TAcquisition(TdonneesRun& donnees, TgrapheZVT& graphe, IVueAcquisition& vue,
                           ISourceLecture& source, IMinuterie& minuterie, IPompeEvenements& pompe,
                           IDialogues& dialogues, const bool& pylexPresent)
    : vue_(vue), Balayage(donnees, graphe, vue_), modeAcqDlg(donnees, graphe),
      clavierDlg(donnees.entreeClavier()), donnees_(donnees), graphe_(graphe), source_(source),
      minuterie_(minuterie), pompe_(pompe), dialogues_(dialogues), present_(pylexPresent) {
  DebutAcquisition = pompe_.millisecondes();
  InstantDebut = DebutAcquisition;
  vue_.setTexte(C::DeltatLabel, "δt(s)");
  graphe_.setNbreInter(40);
  donnees_.baseDeTemps().setDureeBalayage(120);
  donnees_.baseDeTemps().Deltat = donnees_.baseDeTemps().DureeBalayage() / graphe_.NbreInter();
  donnees_.ModeAcq = TModeAcq::AcqSpectre;
  minuterie_.setActive(false);
  minuterie_.setPeriode(PeriodeTimer);
}

// --- helpers

TModeAcq TAcquisition::mode() const {
  return donnees_.ModeAcq;
}
const TprofilMode& TAcquisition::profil() const {
  return profilMode(donnees_.ModeAcq);
}
Tspectro& TAcquisition::spectro() {
  return donnees_.spectro();
}
const Tspectro& TAcquisition::spectro() const {
  return donnees_.spectro();
}

bool TAcquisition::modeClavier() const {
  return profil().clavier();
}

bool TAcquisition::modeTemps() const {
  return profil().temps();
}

bool TAcquisition::colonneAbsorbance() const {
  return profil().clavier() && !profil().spectre();
}

int TAcquisition::nbreReleves() const {
  if (profil().parametre == TparametreMode::pmAucun) return spectreLu_ ? 1 : 0;
  return donnees_.Nbre;
}

bool TAcquisition::referencesFaites() const {
  const Tspectro& s = spectro();
  return s.blancFait && s.getNoirFait() && s.getVertFait();
}

double TAcquisition::SecondesDepuis(std::uint64_t instant) const {
  return SecondesEntreInstants(instant, pompe_.millisecondes());
}

double TAcquisition::SecondesEntreInstants(std::uint64_t debut, std::uint64_t fin) const {
  using namespace std::chrono;
  const auto instant = [](std::uint64_t ms) {
    return system_clock::time_point{
        duration_cast<system_clock::duration>(milliseconds(static_cast<milliseconds::rep>(ms)))};
  };
  return SecondesEntre(instant(debut), instant(fin));
}

bool TAcquisition::tempsFixeEnCours() const {
  return etatAcq == TetatAcq::eaAttenteResul && modeTemps() &&
         (profil().spectre() || !Balayage.automatique());
}

void TAcquisition::programmeTick() {
  const double prochain = donnees_.Nbre * Balayage.deltat();
  const double attente = (prochain - SecondesDepuis(DebutAcquisition)) * 1000;
  const int delai = static_cast<int>(std::ceil(std::clamp(attente, 1.0, double(PeriodeTimer))));
  // Started again: the wait counts from now, not from the last tick.
  minuterie_.setActive(false);
  minuterie_.setPeriode(delai);
  minuterie_.setActive(true);
}

void TAcquisition::appliqueTimer() {
  if (!tempsFixeEnCours()) minuterie_.setPeriode(PeriodeTimer);
  // A spectrum alone is read by its button; the timer only opens the references.
  if (profil().parametre == TparametreMode::pmAucun)
    minuterie_.setActive(present_ && !referencesFaites());
  else
    minuterie_.setActive(present_);
}

void TAcquisition::limiteMesure() {
  spectro().setMaxi(spectro().isTransmittance ? MaxiTransmittance : MaxiAbsorbance);
}

void TAcquisition::activeSpins(bool actifs) {
  for (C c : {C::DureeSpin, C::NbreSpin, C::DeltatSpin}) vue_.setEnabled(c, actifs);
}

void TAcquisition::attendLecture(bool avecTimer, int ticksMax) {
  const std::uint32_t debut = pompe_.ticks();
  while (source_.LectureEnCours()) {
    if (avecTimer && !minuterie_.estActive()) break;
    if (ticksMax >= 0 && pompe_.ticks() > debut + static_cast<std::uint32_t>(ticksMax)) break;
    pompe_.laisserPasser();
  }
}

// --- modes and state

void TAcquisition::ChangeModeAcq() {
  donnees_.voieAbscisse = profil().voieAbscisse();
  // Markers stay only where the mode places them.
  if (!profil().boutons.repere) donnees_.ListeRepere.clear();
  donnees_.abscisse().active = true;
  MajPanneauMode();
  if (vue_.estVisible(C::ResetBtn))
    ResetBtnClick(false);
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
    StopBtnClick();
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
  if (enregistre_) return false;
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
  if (s.isTransmittance) {
    s.nom = "T";
    s.setNomUnite("%");
    s.setMini(0);
    s.setMaxi(MaxiTransmittance);
  } else {
    s.nom = "A";
    s.setNomUnite("");
    s.setMini(0);
    s.setMaxi(MaxiAbsorbance);
  }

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
    acquisition = true;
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

// --- timer and readings

void TAcquisition::TimerTimer() {
  // A tick that comes while the previous one still waits for its reading is skipped.
  if (tickEnCours_) return;
  const TDrapeauLeve garde(tickEnCours_);
  if (!referencesFaites() && !vue_.EtalonnageAffiche()) OuvreEtalonnage();
  // From here on, a suspension means that the tick's wait was taken over.
  const std::uint64_t suspensions = suspensions_;
  const TprofilMode& p = profil();
  if (!p.spectre()) {
    // The live reading at the working wavelength; against time, it is the run's point.
    const std::uint64_t lance = pompe_.millisecondes();
    LectureCourante();
    if (suspensions != suspensions_) return;
    if (p.temps() && etatAcq == TetatAcq::eaAttenteResul) {
      if (Balayage.automatique())
        TempsAuto();
      else
        TempsFixe(lance);
    } else if (p.temps() && etatAcq == TetatAcq::eaTerminee) {
      vue_.setEnabled(C::TempsAutoCB, true);
    }
  } else if (p.serie()) {
    tickSpectre();
  }
  // A dialog or the closing window took the acquisition over during the wait: it
  // resumes the acquisition itself.
  if (suspensions != suspensions_) return;
  MajBoutons();
}

void TAcquisition::tickSpectre() {
  if (!referencesFaites()) {
    vue_.setTexte(C::TempsLabel, "");
    return;
  }
  const std::uint64_t suspensions = suspensions_;
  const std::uint64_t lance = pompe_.millisecondes();
  const TattenteLecture lecture;
  vue_.setSablier(true);
  source_.LanceSpectre(TLectureSpectro::lsSpectre, lecture.completion());
  attendLecture(true);
  vue_.setSablier(false);
  if (suspensions != suspensions_) return;
  if (modeTemps() && etatAcq == TetatAcq::eaAttenteResul) {
    // Only a spectrum whose reading started with the run is one of its pages; a
    // reading given up is a missed page (the link said why), taken at the next tick.
    const double tLance = SecondesEntreInstants(DebutAcquisition, lance);
    if (lance >= DebutAcquisition && tLance + AvanceTick >= donnees_.Nbre * Balayage.deltat() &&
        lecture.faite())
      AjouteSpectre(tLance);
    const double t = SecondesDepuis(DebutAcquisition);
    vue_.setTexte(C::TempsLabel, FormatTemps(t));
    if (t >= Balayage.duree()) {
      etatAcq = TetatAcq::eaTerminee;
      MajBoutons();
    } else if (etatAcq == TetatAcq::eaAttenteResul) {
      programmeTick();
    }
  } else {
    vue_.setTexte(C::TempsLabel, "");
  }
  vue_.Redessine();
}

void TAcquisition::LectureCourante() {
  minuterie_.setActive(false);
  const std::uint64_t suspensions = suspensions_;
  const Tspectro& s = spectro();
  if (s.blancFait && s.getNoirFait()) {
    source_.LanceSpectre(TLectureSpectro::lsBeer, {});
    attendLecture(false);
  }
  // Suspended meanwhile: whoever suspended restarts the timer.
  if (suspensions != suspensions_) return;
  if (etatAcq != TetatAcq::eaAttenteResul) {
    vue_.EffaceReticule();
    donnees_.baseDeTemps().ValeurCourante = 0;
    for (indiceVoie i = 0; i < static_cast<indiceVoie>(NbreVoies); ++i)
      donnees_.voie(i).valeurAff = donnees_.voie(i).ValeurCourante;
    vue_.AfficheReticule();
  }
  minuterie_.setActive(true);
}

void TAcquisition::TempsFixe(std::uint64_t lance) {
  // Point i is taken at i x interval from the start: the reading that starts then
  // is its measurement, and the point keeps the instant it really started.
  const double tLance = SecondesEntreInstants(DebutAcquisition, lance);
  TbaseDeTemps& base = donnees_.baseDeTemps();
  if (donnees_.Nbre < static_cast<int>(TailleVecteur) && lance >= DebutAcquisition &&
      tLance + AvanceTick >= donnees_.Nbre * Balayage.deltat()) {
    base.ValeurCourante = tLance;
    AjoutePoint();
  }
  const double t = SecondesDepuis(DebutAcquisition);
  vue_.setTexte(C::TempsLabel, FormatTemps(t));
  if (t >= Balayage.duree()) {
    vue_.setTexte(C::TempsLabel, "");
    etatAcq = TetatAcq::eaTerminee;
    vue_.Redessine();
  } else if (donnees_.Nbre >= static_cast<int>(TailleVecteur)) {
    finCapacite();
  } else {
    programmeTick();
  }
}

void TAcquisition::TempsAuto() {
  const double t = SecondesDepuis(DebutAcquisition);
  TbaseDeTemps& base = donnees_.baseDeTemps();
  const int N = donnees_.Nbre;
  const double A = spectro().ValeurCourante;
  const bool du = N == 0 ||
                  t - base.vecteurAff[static_cast<std::size_t>(N - 1)] > Balayage.deltat() ||
                  A - oldValeurAbs > Balayage.deltaAbsMax;
  if (du && N < static_cast<int>(TailleVecteur)) {
    base.ValeurCourante = t;
    AjoutePoint();
    oldValeurAbs = A;
  }
  vue_.setTexte(C::TempsLabel, FormatTemps(t));
  if (donnees_.Nbre >= static_cast<int>(TailleVecteur)) finCapacite();
}

void TAcquisition::finCapacite() {
  // The channels' vectors are full: the run ends as "Stop" ends it.
  StopBtnClick();
}

bool TAcquisition::AjoutePoint() {
  if (spectro().ValeurCourante == ValeurManquante) {
    // A reading without enough light has no absorbance: no point, and why.
    const bool sombre = spectro().suivi.derniereMesure == TLectureSpectro::lsBeer &&
                        spectro().lumiereInsuffisanteBeer();
    vue_.setPanneau(1, Texte(sombre ? TMessage::SanteLumiereFaible : MessageValeurIncorrecte));
    return false;
  }
  if (donnees_.Nbre < 0 || donnees_.Nbre >= static_cast<int>(TailleVecteur)) return false;
  vue_.setPanneau(1, "");
  vue_.EffaceReticule();
  const auto n = static_cast<std::size_t>(donnees_.Nbre);
  for (indiceVoie i = 0; i < static_cast<indiceVoie>(NbreVoies); ++i) {
    TCourbe& v = donnees_.voie(i);
    if (!v.active) continue;
    v.vecteurAff[n] = v.ValeurCourante;
    v.valeurAff = v.ValeurCourante;
    if (i != donnees_.voieAbscisse) vue_.TraceUnPoint(i);
  }
  ++donnees_.Nbre;
  enregistre_ = false;
  if (profil().cinetique()) vue_.setJaugePosition(donnees_.Nbre);
  if (colonneAbsorbance()) {
    donnees_.Nbre = std::min(donnees_.Nbre, static_cast<int>(profil().nbreMaxi));
    recalculePente();
    vue_.Redessine();
  }
  vue_.AfficheReticule();
  MajBoutons();
  return true;
}

void TAcquisition::AjouteSpectre() {
  AjouteSpectre(SecondesDepuis(DebutAcquisition));
}

void TAcquisition::AjouteSpectre(double temps) {
  Tspectro& s = spectro();
  const auto n = static_cast<std::size_t>(std::clamp(donnees_.Nbre, 0, NbreMaxiSpectres));
  std::copy_n(s.vecteurAff.begin(), indiceSpectreMax, s.spectreCinetique[n].begin());
  s.sombresCinetique[n] = s.suivi.pointsSombres;
  // The live spectrum is this run's again.
  s.suivi.directMasque = false;
  const TprofilMode& p = profil();
  if (p.serie() && p.temps())
    donnees_.baseDeTemps().vecteurAff[n] = temps;
  else if (p.serie() && p.clavier())
    donnees_.entreeClavier().vecteurAff[n] = donnees_.entreeClavier().ValeurCourante;
  if (donnees_.Nbre < NbreMaxiSpectres) ++donnees_.Nbre;
  enregistre_ = false;
  vue_.setJaugePosition(donnees_.Nbre);
  if (p.serie() && p.temps() &&
      (donnees_.Nbre >= graphe_.NbreInter() || donnees_.Nbre >= NbreMaxiSpectres))
    etatAcq = TetatAcq::eaTerminee;
}

// --- commands

void TAcquisition::EnregistreBtnClick() {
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

void TAcquisition::StopBtnClick() {
  etatAcq = TetatAcq::eaTerminee;
  MajBoutons();
  activeSpins(true);
  vue_.setEnabled(C::TempsAutoCB, true);
  if (profil().cinetique() && donnees_.Nbre == 0) InitModeAcq();
}

void TAcquisition::ResetBtnClick(bool demande) {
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

void TAcquisition::UndoBtnClick() {
  if (donnees_.Nbre <= 0) return;
  --donnees_.Nbre;
  // "Calcul" and the shown results use the line without the point undone.
  recalculePente();
  vue_.Redessine();
  MajBoutons();
  if (modeClavier()) PrepareSaisie();
}

void TAcquisition::RepereBtnClick() {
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
    if (vue_.estActif(C::EnregistreBtn)) EnregistreBtnClick();
  } else if (vue_.estVisible(C::ResetBtn)) {
    ResetBtnClick(true);
  } else if (vue_.estVisible(C::StopBtn)) {
    StopBtnClick();
  } else {
    return false;
  }
  return true;
}

void TAcquisition::TempsAutoCBClick(bool coche) {
  vue_.setCoche(C::TempsAutoCB, coche);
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

// --- around dialogs

void TAcquisition::OuvreEtalonnage() {
  vue_.OuvreEtalonnage();
  // Once the dialog is gone: "Acquisition" in "Spectre" waits for it no more.
  MajBoutons();
}

void TAcquisition::SuspendAcq() {
  ++suspensions_;
  activeSpins(false);
  minuterie_.setActive(false);
  source_.ArretLecture();
}

void TAcquisition::ReprendAcq(TrepriseAcq raison) {
  appliqueTimer();
  activeSpins(true);
  limiteMesure();
  if (present_ && profil().cadres.calculBeer) {
    vue_.setVisible(C::beerCalcGrid, graphe_.avecBeer);
    vue_.setVisible(C::EnregistreBtn, graphe_.avecBeer && donnees_.Nbre > 3);
  }
  vue_.Redessine();
  if (!present_) return;
  // A run goes on under a dialog that did not need the interface.
  if (modeTemps() && etatAcq == TetatAcq::eaAttenteResul && raison == TrepriseAcq::raConservation) {
    MajBoutons();
    if (tempsFixeEnCours())
      programmeTick();
    else
      minuterie_.setActive(true);
    return;
  }
  if (!vue_.estVisible(C::ResetBtn))
    InitModeAcq();
  else if (raison == TrepriseAcq::raEffacement)
    ResetBtnClick(false);
  else
    reprendSansEffacer();
}

void TAcquisition::reprendSansEffacer() {
  // A finished run stays finished, with its data: only the toolbar and the panels
  // are brought up to date.
  if (modeTemps() && etatAcq == TetatAcq::eaTerminee) {
    MajBoutons();
    activeSpins(true);
    vue_.setPanneau(1, "");
    vue_.Redessine();
  } else {
    InitModeAcq();
  }
}

// --- scan box

void TAcquisition::MajNombre() {
  if (Balayage.MajNombre()) InitModeAcq();
}

void TAcquisition::MajDuree(int which) {
  if (Balayage.MajDuree(which)) InitModeAcq();
}

void TAcquisition::MajDeltat() {
  if (Balayage.MajDeltat()) InitModeAcq();
}

void TAcquisition::DureeSpinUpClick() {
  if (Balayage.DureeSpinUpClick()) InitModeAcq();
}
void TAcquisition::DureeSpinDownClick() {
  if (Balayage.DureeSpinDownClick()) InitModeAcq();
}
void TAcquisition::NombreUpClick() {
  if (Balayage.NombreUpClick()) InitModeAcq();
}
void TAcquisition::NombreDownClick() {
  if (Balayage.NombreDownClick()) InitModeAcq();
}
void TAcquisition::DeltatSpinUpClick() {
  if (Balayage.DeltatSpinUpClick()) InitModeAcq();
}
void TAcquisition::DeltatSpinDownClick() {
  if (Balayage.DeltatSpinDownClick()) InitModeAcq();
}

char32_t TAcquisition::DureeEditKeyPress(char32_t c, const std::string& texte) {
  if (c == ToucheEntree) {
    if (Balayage.AppliqueDuree(true, texte)) InitModeAcq();
    return 0;
  }
  return FiltreDureeEdit(c);
}

char32_t TAcquisition::NbreEditKeyPress(char32_t c, const std::string& texte) {
  if (c == ToucheEntree) {
    if (Balayage.AppliqueNombre(true, texte)) InitModeAcq();
    return 0;
  }
  return FiltreNbreEdit(c);
}

char32_t TAcquisition::DeltatEditKeyPress(char32_t c, const std::string& texte) {
  if (c == ToucheEntree) {
    if (Balayage.AppliqueDeltat(true, texte)) InitModeAcq();
    return 0;
  }
  return FiltreDeltatEdit(c);
}

void TAcquisition::DureeEditExit(const std::string& texte) {
  if (Balayage.AppliqueDuree(false, texte)) InitModeAcq();
}
void TAcquisition::NbreEditExit(const std::string& texte) {
  if (Balayage.AppliqueNombre(false, texte)) InitModeAcq();
}
void TAcquisition::DeltatEditExit(const std::string& texte) {
  if (Balayage.AppliqueDeltat(false, texte)) InitModeAcq();
}

// --- keyboard entries

TresultatSaisie TAcquisition::ValideSaisie(const std::string& texte, bool refocus) {
  TentreeClavier& clavier = donnees_.entreeClavier();
  const int libre = donnees_.Nbre + PremiereLigneClavier;
  const double v = StrToFloatWin(texte);
  TresultatSaisie r;
  bool mesureRefusee = false; // the entry is right, the reading is not
  const auto refuse = [&](const std::string& message) {
    r = {TissueSaisie::isRefusee, message};
    dialogues_.AfficheErreur(message);
  };
  if (v == ValeurManquante) {
    if (RowEdit == libre) clavier.ValeurCourante = ValeurManquante;
    refuse(Texte(MessageNombreMalEcrit));
  } else if (v < clavier.Mini() || v > clavier.Maxi()) {
    refuse(FloatToStrWin(clavier.Mini()) + "< " + clavier.nom + " <" +
           FloatToStrWin(clavier.Maxi()));
  } else if (RowEdit == libre) {
    clavier.ValeurCourante = v;
    if (colonneAbsorbance()) {
      if (AjoutePoint()) {
        const auto n = static_cast<std::size_t>(RowEdit - PremiereLigneClavier);
        vue_.setCelluleClavier(1, RowEdit, FloatToStrWin(spectro().vecteurAff[n]));
        r.issue = TissueSaisie::isEnregistree;
      } else {
        r = {TissueSaisie::isRefusee,
             vue_.panneaux()[1].empty() ? Texte(TMessage::PointNonAjoute) : vue_.panneaux()[1]};
        mesureRefusee = true;
      }
    } else if (modeClavier()) {
      // A saturated spectrum is no measurement: refused as a standard without light is,
      // the value typed kept for a retry.
      std::string refus;
      if (!spectro().suivi.spectreLu)
        refus = Texte(MessageAucunSpectre);
      else if (SanteMesure().saturation)
        refus = Texte(TMessage::SanteSaturation);
      if (!refus.empty()) {
        vue_.setPanneau(1, refus);
        r = {TissueSaisie::isRefusee, refus};
        mesureRefusee = true;
      } else {
        vue_.setPanneau(1, "");
        const int avant = donnees_.Nbre;
        AjouteSpectre();
        MajBoutons();
        if (donnees_.Nbre > avant) r.issue = TissueSaisie::isEnregistree;
      }
    }
  } else if (RowEdit >= PremiereLigneClavier && RowEdit <= DerniereLigneClavier) {
    clavier.vecteurAff[static_cast<std::size_t>(RowEdit - PremiereLigneClavier)] = v;
    enregistre_ = false;
    recalculePente();
    vue_.Redessine();
    r.issue = TissueSaisie::isModifiee;
  }
  if (refocus) PrepareSaisie(mesureRefusee ? texte : std::string());
  return r;
}

TresultatSaisie TAcquisition::SaisitValeur(const std::string& texte) {
  PrepareSaisie();
  return ValideSaisie(texte, true);
}

void TAcquisition::PrepareSaisie(const std::string& texte) {
  const int ligne = std::min(donnees_.Nbre + PremiereLigneClavier, DerniereLigneClavier);
  vue_.setCelluleClavier(0, ligne, texte);
  if (colonneAbsorbance()) vue_.setCelluleClavier(1, ligne, "");
  RowEdit = ligne;
  vue_.editeCelluleClavier(0, ligne);
}

void TAcquisition::ReprendSaisie() {
  if (modeClavier()) PrepareSaisie();
}

char32_t TAcquisition::ClavierGridKeyPress(char32_t c, int colonne, int ligne) {
  return FiltreClavierGrid(c, colonne, ligne);
}

void TAcquisition::ClavierGridKeyDown(int touche, const std::string& texte) {
  if (touche == static_cast<int>(ToucheEntree)) ValideSaisie(texte, true);
}

bool TAcquisition::ClavierGridSelectCell(int colonne, int ligne) {
  if (ligne == 0) {
    ClavierGBClick();
    return false;
  }
  if (colonne != 0 || ligne < PremiereLigneClavier || ligne > DerniereLigneClavier) return false;
  RowEdit = ligne;
  return true;
}

std::string TAcquisition::ClavierGridGetEditText(int colonne, int ligne) {
  const int point = ligne - PremiereLigneClavier;
  if (point < 0 || point >= donnees_.Nbre || ligne > DerniereLigneClavier) return {};
  const auto n = static_cast<std::size_t>(point);
  if (colonne == 0) return FloatToStrWin(donnees_.entreeClavier().vecteurAff[n]);
  if (colonne == 1) return FloatToStrWin(spectro().vecteurAff[n]);
  return {};
}

void TAcquisition::ClavierGridExit(const std::string& texte) {
  if (!modeClavier()) return;
  // Leaving an empty free row is no entry: only typed text is validated on the way out.
  const bool vide = texte.find_first_not_of(" \t") == std::string::npos;
  if (vide && RowEdit == donnees_.Nbre + PremiereLigneClavier) return;
  // The next value typed goes to the next free row, not over the one just taken
  // (the view leaves the focus where the user sent it). A refused text stays.
  const TissueSaisie issue = ValideSaisie(texte, false).issue;
  if (issue == TissueSaisie::isEnregistree || issue == TissueSaisie::isModifiee) PrepareSaisie();
}

void TAcquisition::ClavierGBClick() {
  SuspendAcq();
  const bool ok = vue_.ExecuteClavier(clavierDlg);
  ReprendAcq(ok && clavierDlg.modifie() ? TrepriseAcq::raEffacement : TrepriseAcq::raConservation);
}

TresultatsBeer TAcquisition::RafraichitBeer() {
  Beer.RafraichitGrille(vue_);
  const auto n =
      static_cast<std::size_t>(std::clamp(Beer.NbreCalc, 0, static_cast<int>(TailleVecteur)));
  return {std::span<const double>(Beer.ConcCalc.data(), n),
          std::span<const double>(Beer.AbsCalc.data(), n), Beer.Pente};
}

} // namespace vilmaro
