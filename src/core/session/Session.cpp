// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/Session.h"
#include "langue/Messages.h"

#include <utility>

#include "acquisition/ApresReferences.h"
#include "acquisition/Minuterie.h"
#include "acquisition/RaiesLues.h"
#include "acquisition/TexteResultats.h"
#include "affichage/VueGraphe.h"
#include "export/EcritureFichier.h"
#include "export/ResultatsClasseur.h"
#include "liaison/UtilitairesPylex.h"
#include "modele/ProfilMode.h"
#include "plateforme/Dialogues.h"
#include "session/Limites.h"

namespace vilmaro {

// Members are built in their declaration order, so fichier_ can use options_ and liaison_ can use
// donnees_. The body then builds the owned parts in dependency order: detection, acquisition,
// cycle, page, export source, client, DDE form and analysis display.
TSession::TSession(const TPlateformeSession& p, const TVuesSession& vues, TOptionsSession options)
    : vues_(vues), options_(std::move(options)), minuterie_(p.minuterie),
      pressePapiers_(p.pressePapiers), dialogues_(p.dialogues), pompe_(p.pompe),
      fichier_(options_.cheminReglages), pilote_(options_.dossierProgramme),
      liaison_(p.port, p.pompe, donnees_.spectro(), *this), source_(liaison_),
      lambdaTravail_(donnees_.spectro()) {
  // The machine's serial devices are listed once the settings are read, before the
  // first detection: listing them here too was a good part of the start-up.
  ports_ = TCorrespondancePorts::depuisReglages(fichier_, nullptr);
  // The utilities are loaded from the program's folder. Their error is kept for
  // erreurUtilitaires(), and the utilities themselves are moved into the detection.
  TUtilitairesPylex utilitaires = TUtilitairesPylex::charge(options_.dossierProgramme);
  erreurUtilitaires_ = utilitaires.erreur;
  detection_ = std::make_unique<TDetectionPylex>(liaison_, ports_, pilote_, p.recepteur,
                                                 std::move(utilitaires));
  acquisition_ =
      std::make_unique<TAcquisition>(donnees_, graphe_, vues_.acquisition, source_, p.minuterie,
                                     p.pompe, p.dialogues, detection_->PylexPresent);
  // The session passes itself as the cycle's view. The cycle is given the settings references from
  // valeursReglages(), which point into members of this session.
  IVueCycle& vueCycle = *this;
  cycle_ = std::make_unique<TCycleFenetre>(*acquisition_, *detection_, fichier_, valeursReglages(),
                                           vueCycle);
  page_ = std::make_unique<TConstantePage>(acquisition_->nomConstante, acquisition_->uniteConstante,
                                           acquisition_->commentaire);
  sourceExport_ = std::make_unique<TSourceExportZVT>(donnees_, acquisition_->Beer);
  // These callbacks capture this, so they read the session's pump and analysis display at the
  // moment they are called.
  sourceExport_->horloge = [this] { return pompe_.millisecondes(); };
  sourceExport_->resultats = [this] {
    return ResultatsClasseur(*acquisition_, donnees_, affichageAnalyse_->ordre());
  };
  client_ = std::make_unique<TClientCurvalis>(p.conversation, p.lanceur, p.pompe, p.dialogues);
  formDDE_ = std::make_unique<TFormDDE>(*sourceExport_, *page_, p.hote, p.pressePapiers,
                                        p.dialogues, *client_);
  formDDE_->apresEnregistrement = [this] { acquisition_->DonneesEnregistrees(); };
  // "Enregistrer d'abord" before data are lost: the "Sauver" button's own path.
  acquisition_->enregistreAvantPerte = [this] { SauverClick(); };
  // Writes the program's own file for the DDE form. A failure is shown through the dialogues, and
  // the form is told whether the file was written.
  formDDE_->ecritVilmaro = [this](const std::string& chemin) {
    const std::string erreur = Enregistre(chemin);
    if (!erreur.empty()) dialogues_.AfficheErreur(erreur);
    return erreur.empty();
  };
  affichageAnalyse_ = std::make_unique<TaffichageAnalyse>(*acquisition_, graphe_);
}

// Stops the timer and detaches the link's dialogues before the members are destroyed, which
// happens after this body runs.
TSession::~TSession() {
  minuterie_.setActive(false);
  liaison_.setDialogues(nullptr);
}

void TSession::SauverClick() {
  formDDE_->SauverClick(acquisition_->RefusCurvalis(),
                        acquisition_->controles().estActif(TControleAcq::EnregistrerItem));
}

// On an error the status bar shows it and the clipboard is left untouched.
void TSession::CopieResultats() {
  const TtexteResultats r = TexteResultats(*acquisition_, graphe_, affichageAnalyse_->ordre());
  if (!r.erreur.empty()) {
    vues_.liaison.panneauStatut(r.erreur);
    return;
  }
  pressePapiers_.setTexte(r.texte);
  vues_.liaison.panneauStatut(Texte(TMessage::ResultatsCopies));
}

// The extension picks the reader. The result stays ioRefuse unless a run or an export was read,
// and then the acquisition is suspended before the loss question is asked.
TresultatOuverture TSession::Ouvre(const std::string& chemin) {
  TresultatOuverture r;
  // Everything is read and checked before the question and before anything changes.
  std::optional<TrunVilmaro> run;
  std::optional<TExportLu> lu;
  if (ExtensionMinuscule(chemin) == ExtensionVilmaro) {
    TlectureVilmaro lecture = LitFichierVilmaro(chemin);
    r.erreur = std::move(lecture.erreur);
    run = std::move(lecture.run);
  } else {
    TResultatLecture lecture = LitFichierExport(chemin);
    r.erreur = std::move(lecture.erreur);
    lu = std::move(lecture.lu);
  }
  if (!run && !lu) return r;
  acquisition_->SuspendAcq();
  if (!acquisition_->AccepteLaPerte(TAcquisition::MessageSuppression)) {
    // When the user keeps the current run, the acquisition resumes with its data kept and nothing
    // is loaded.
    acquisition_->ReprendAcq(TrepriseAcq::raConservation);
    r.issue = TissueOuverture::ioAnnule;
    return r;
  }
  // The program's own file is installed with the current millisecond clock; a text export goes
  // through ChargeRun.
  if (run)
    InstalleRun(*run, partiesRun(), pompe_.millisecondes());
  else
    ChargeRun(*lu, donnees_, *acquisition_, *page_);
  r.issue = TissueOuverture::ioOuvert;
  return r;
}

TpartiesRun TSession::partiesRun() {
  return TpartiesRun{donnees_, *acquisition_, graphe_, *affichageAnalyse_, note_};
}

// The run is captured and serialised, then written atomically. It counts as saved only when the
// write succeeds; otherwise the writer's error is returned.
std::string TSession::Enregistre(const std::string& chemin) {
  const std::string octets = OctetsVilmaro(CaptureRun(partiesRun(), pompe_.millisecondes()));
  std::string erreur;
  if (!EcritFichierAtomique(chemin, octets, erreur)) return erreur;
  acquisition_->DonneesEnregistrees();
  return {};
}

// --- readings asked for by a command

TfinLecture TSession::LitMaintenant(TLectureSpectro lecture) {
  // The timer's state is saved before it is turned off. It is turned back on only if it was
  // running and the interface is still present after the wait.
  const bool timer = minuterie_.estActive();
  minuterie_.setActive(false);
  const TattenteLecture attente;
  liaison_.LanceSpectre(lecture, attente.completion());
  const TfinLecture fin = attendLectures(attente);
  // A lost interface stopped the acquisition: its timer stays off.
  minuterie_.setActive(timer && detection_->PylexPresent);
  return fin;
}

TfinLecture TSession::LitSpectre() {
  const Tspectro& s = donnees_.spectro();
  TfinLecture fin;
  // A reading is repeated only when it completed, the mode is emission and the exposure changed.
  // Outside emission one reading is made; when the exposure keeps moving, the sixth reading is
  // kept.
  for (int k = 0; k < EssaisPoseEmission; ++k) {
    const int pose = s.pose();
    fin = LitMaintenant(TLectureSpectro::lsSpectre);
    if (!fin.faite() || !profilMode(donnees_.ModeAcq).emission() || s.pose() == pose) break;
  }
  return fin;
}

TetalonnageLampe TSession::EtalonneParLampe() {
  TetalonnageLampe e;
  // The command's refusal is checked before any reading is made.
  if (e.erreur = RefusCommande(*this, TcommandeSession::EtalonnageRaies); !e.erreur.empty())
    return e;
  if (const TfinLecture fin = LitSpectre(); !fin.faite()) {
    e.erreur = fin.message;
    return e;
  }
  return vilmaro::EtalonneParLampe(donnees().spectro(), DateLocale());
}

TfinLecture TSession::LitReferences(const std::function<void(FnFinLecture)>& lance) {
  const TattenteLecture attente;
  lance(attente.completion());
  return attendLectures(attente);
}

// Pumps events while a reading runs and lets the link check its own bound. For example, with debut
// at 5000 the readings are given up once ticks exceed 6100 and one is still under way.
TfinLecture TSession::attendLectures(const TattenteLecture& attente) {
  const std::uint32_t debut = pompe_.ticks();
  while (liaison_.lectureEnCours()) {
    pompe_.laisserPasser();
    // Each reading has its own bound, from its frame at the line's speed and its
    // exposure: past it, the link gives it up and says why.
    liaison_.surveilleLecture();
    if (liaison_.lectureEnCours() && pompe_.ticks() > debut + kTicksMaxLectures) {
      liaison_.AbandonneLecture();
      break;
    }
  }
  // Nothing was launched: nothing failed.
  return ditEchec(attente.fin().value_or(TfinLecture{}));
}

// A completed reading whose interface has gone becomes ilVoiePerdue. A failure that has no message
// gets the no-answer message.
TfinLecture TSession::ditEchec(TfinLecture fin) const {
  if (fin.faite() && !detection_->PylexPresent) fin.issue = TissueLecture::ilVoiePerdue;
  // A reading given up without a reason of the link's own had no answer in time.
  if (!fin.faite() && fin.message.empty()) fin.message = messageRejet(TRejetLecture::sansReponse);
  return fin;
}

void TSession::AvantReferences() {
  acquisition_->SuspendAcq();
}

void TSession::ApresReferences() {
  ApresDialogueReferences(*acquisition_, donnees_);
}

// The timer's state is read before the suspension, so the value returned is the one from before
// the dialog, for ApresBlancBeer.
bool TSession::AvantBlancBeer() {
  const bool timer = minuterie_.estActive();
  acquisition_->SuspendAcq();
  return timer;
}

void TSession::ApresBlancBeer(bool timerActif) {
  vilmaro::ApresBlancBeer(minuterie_, *acquisition_, timerActif);
  acquisition_->ReprendSaisie();
}

// The checks run in this order, so the first reason found wins. A keyboard mode without references
// gives rdModeClavier, and a start button that is hidden or disabled gives rdDejaLance.
TrefusDemarrage TSession::RefusDemarrage() const {
  if (profilMode(donnees_.ModeAcq).clavier()) return TrefusDemarrage::rdModeClavier;
  if (!acquisition_->referencesFaites()) return TrefusDemarrage::rdReferences;
  const TControlesAcq& c = acquisition_->controles();
  if (!c.estVisible(TControleAcq::EnregistreBtn) || !c.estActif(TControleAcq::EnregistreBtn))
    return TrefusDemarrage::rdDejaLance;
  return TrefusDemarrage::rdAucun;
}

// Only a mode without a parameter reads a spectrum; the other modes return a default end. A
// missing spectrum end is given up and reported as ilAbandonnee, and ditEchec then gives it a
// message if it has none.
TfinLecture TSession::Demarre() {
  const bool spectre = profilMode(donnees_.ModeAcq).parametre == TparametreMode::pmAucun;
  acquisition_->EnregistreBtnClick();
  if (!spectre) return {};
  // The window gives the button back and lets the reading go on; a command that
  // answers now gives it up, as after any other wait.
  if (!acquisition_->finSpectreUnique()) liaison_.AbandonneLecture();
  return ditEchec(acquisition_->finSpectreUnique().value_or(
      TfinLecture{TissueLecture::ilAbandonnee, TRejetLecture::aucun, {}}));
}

// The view's callbacks capture this and read the acquisition and the analysis display each time
// they are called.
void TSession::relieVueGraphe(TvueGraphe& vue) {
  vue.etatAcq = [this] { return acquisition_->etatAcq; };
  vue.resultatsBeer = [this] { return acquisition_->RafraichitBeer(); };
  vue.surimpression = [this] { return &affichageAnalyse_->surimpression(); };
}

// Every field is a reference into this session or its owned parts, so the values stay valid only
// while the session lives.
TvaleursReglages TSession::valeursReglages() {
  return TvaleursReglages{donnees_,
                          graphe_,
                          detection_->NumCom,
                          acquisition_->nomConstante,
                          acquisition_->uniteConstante,
                          acquisition_->commentaire,
                          acquisition_->Balayage.deltaAbsMax,
                          vues_.fenetre,
                          acquisition_->modeAcqDlg.langue};
}

// --- what the link says

void TSession::panneauStatut(const std::string& texte) {
  vues_.liaison.panneauStatut(texte);
}

// The flag is set and the acquisition stopped before the face shows the panel, so both faces see a
// stopped acquisition.
void TSession::afficheAbsent(const std::string& etiquette) {
  absent_ = true;
  acquisition_->InterfacePerdue();
  vues_.liaison.afficheAbsent(etiquette);
}

void TSession::cacheAbsent() {
  absent_ = false;
  vues_.liaison.cacheAbsent();
}

void TSession::etiquettesAbsent(bool eteindre, bool deconnecter) {
  vues_.liaison.etiquettesAbsent(eteindre, deconnecter);
}

void TSession::retireChoixModele(Tpylex modele) {
  vues_.liaison.retireChoixModele(modele);
}

void TSession::selectionneModele(Tpylex modele) {
  vues_.liaison.selectionneModele(modele);
}

void TSession::sablier(bool actif) {
  vues_.liaison.sablier(actif);
}

void TSession::panneauAttente(bool visible, const std::string& texte) {
  vues_.liaison.panneauAttente(visible, texte);
}

void TSession::message(const std::string& texte) {
  vues_.liaison.message(texte);
}

void TSession::arreteTimer() {
  minuterie_.setActive(false);
}

void TSession::ChangeModeAcq() {
  acquisition_->ChangeModeAcq();
}

void TSession::InterfaceTrouvee() {
  acquisition_->ApresDetection();
}

// The acquisition handles the spectrum before the face is told of it.
void TSession::spectreLu() {
  acquisition_->SpectreLu();
  vues_.liaison.spectreLu();
}

// --- the window's life

bool TSession::stopVisible() const {
  return acquisition_->controles().estVisible(TControleAcq::StopBtn);
}

void TSession::reglagesIllisibles(const std::string& message) {
  vues_.liaison.message(Texte(TMessage::ReglagesParDefaut, {message}));
}

// Lists the ports again, now with the machine's serial devices, which the constructor's first
// listing left out.
void TSession::reglagesLus() {
  ports_ = TCorrespondancePorts::depuisReglages(fichier_, options_.peripheriques);
}

} // namespace vilmaro
