// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "acquisition/Acquisition.h"
#include "acquisition/AffichageAnalyse.h"
#include "affichage/Graphe.h"
#include "capteur/FinLecture.h"
#include "capteur/LambdaTravail.h"
#include "export/ClientCurvalis.h"
#include "export/ConstantePage.h"
#include "export/FormDDE.h"
#include "export/SourceExportZVT.h"
#include "fichier/FichierVilmaro.h"
#include "liaison/CorrespondancePorts.h"
#include "liaison/DetectionPylex.h"
#include "liaison/LiaisonPylex.h"
#include "liaison/VueLiaison.h"
#include "liaison/zvk2_dynamique.h"
#include "session/CycleFenetre.h"
#include "session/OuvertureRun.h"
#include "session/Reglages.h"
#include "session/SourceLiaison.h"
#include "systeme/FichierIni.h"

namespace vilmaro {

struct TetalonnageLampe;
class IConversationDDE;
class IDialogues;
class IHoteExport;
class ILanceurCurvalis;
class IMinuterie;
class IPompeEvenements;
class IPortSerie;
class IPressePapiers;
class IRecepteurMessages;
class IVueAcquisition;
class TvueGraphe;

// The platform under a session, as the window or the CLI gives it.
struct TPlateformeSession {
  IPortSerie& port;
  IPompeEvenements& pompe;
  IDialogues& dialogues;
  // The acquisition's timer; its ticks go to the acquisition (TimerTimer), through
  // whatever the face puts around them.
  IMinuterie& minuterie;
  IRecepteurMessages& recepteur;
  IConversationDDE& conversation;
  ILanceurCurvalis& lanceur;
  IPressePapiers& pressePapiers;
  IHoteExport& hote;
};

// What the session shows through its face.
struct TVuesSession {
  IVueAcquisition& acquisition;
  VueLiaison& liaison;
  // The window's own settings keys (cursor, size and place).
  IFenetreReglages& fenetre;
};

struct TOptionsSession {
  // The program's folder, ending with '/': the USB driver library, the utilities.
  std::string dossierProgramme;
  // The settings file; empty: none.
  std::string cheminReglages;
  // The machine's serial devices, listed once the settings are read (none when empty).
  std::function<std::vector<std::string>()> peripheriques;
};

// Why "Démarrer" cannot start a run now.
enum class TrefusDemarrage {
  rdAucun,
  rdModeClavier, // the keyboard modes take their points from the keyboard
  rdReferences,  // the references are not done
  rdDejaLance,   // a run is under way, or its points wait to be cleared
};

// One run of the program under its face: the run's data and the graph over them, the link and the
// reading source, the detection, the acquisition, the window's life and its
// settings, and the export, built and wired once for the window and the CLI. What
// the link tells goes through the session first: the interface's presence is the
// detection's alone, a lost interface stops the acquisition and hides its commands
// in both faces, and only then does the face show it.
class TSession : private VueLiaison, private IVueCycle {
public:
  // Longest run of readings (relaunches included) a wait lets go on before it gives
  // them up; each reading has the link's own bound besides.
  static constexpr std::uint32_t kTicksMaxLectures = 1100;

  TSession(const TPlateformeSession& plateforme, const TVuesSession& vues, TOptionsSession options);
  ~TSession() override;
  TSession(const TSession&) = delete;
  TSession& operator=(const TSession&) = delete;

  // The run's data: what the acquisition, the opening and the settings change.
  TdonneesRun& donnees() { return donnees_; }
  // The plot over them, which only reads them.
  TgrapheZVT& graphe() { return graphe_; }
  TLiaisonPylex& liaison() { return liaison_; }
  TSourceLiaison& source() { return source_; }
  TDetectionPylex& detection() { return *detection_; }
  TAcquisition& acquisition() { return *acquisition_; }
  TCycleFenetre& cycle() { return *cycle_; }
  TCorrespondancePorts& ports() { return ports_; }
  const TPiloteZVK2& pilote() const { return pilote_; }
  TFichierIni& fichierReglages() { return fichier_; }
  TLambdaTravail& lambdaTravail() { return lambdaTravail_; }
  TConstantePage& page() { return *page_; }
  TSourceExportZVT& sourceExport() { return *sourceExport_; }
  TClientCurvalis& client() { return *client_; }
  TFormDDE& formDDE() { return *formDDE_; }
  TvaleursReglages valeursReglages();
  // A plot view over this session's graph: its run state and Beer-Lambert results.
  void relieVueGraphe(TvueGraphe& vue);
  // "Sauver" and "Données vers Curvalis": to the analysis program when the run has
  // the points it needs, else the reason; to a file when none is installed.
  void SauverClick();
  // "Copier les résultats": the run's analyses as plain text to the clipboard, said in the
  // status bar (or why there is nothing to copy); the kinetics with the order chosen.
  void CopieResultats();
  // "Ajuster": the plot's axes fitted to the data drawn, said in the status bar (or that
  // there is nothing to fit); a mode change or "RàZ" returns to the channels' ranges.
  bool AjusteAxes();
  // "Ouvrir…": a data file or a text export this program wrote becomes the current run,
  // after the usual question when the current one has unsaved data. A file that cannot
  // be read changes nothing; the face shows the message.
  // A ".vilmaro" file (the program's own) gives the whole run back as it was saved.
  TresultatOuverture Ouvre(const std::string& chemin);
  // The program's own file: the whole run written to chemin. The French error, empty
  // when written (the run then counts as saved).
  std::string Enregistre(const std::string& chemin);
  // The run's free note, kept in the program's own file.
  std::string& note() { return note_; }
  // The analyses as the plot shows them, and the kinetics' order chosen in the window.
  TaffichageAnalyse& affichageAnalyse() { return *affichageAnalyse_; }
  // The spectrum's maximum becomes the working wavelength, said in the status bar (or why
  // not); the new wavelength.
  std::optional<int> PrendLambdaPic();

  // Reads the sample now, its Beer value or its spectrum, and waits for it: the
  // acquisition's timer is off meanwhile and back as it was after; the reading has the
  // link's bound and the wait kTicksMaxLectures. How it ended, with the French message
  // when it did not complete (the interface lost, the reading given up, and why).
  TfinLecture LitMaintenant(TLectureSpectro lecture);
  // One spectrum read now. In emission the exposure follows each reading: while it
  // moves, the spectrum is read again (at most EssaisPoseEmission readings), so that
  // the one kept was read at an exposure that puts its highest point in its window.
  TfinLecture LitSpectre();
  static constexpr int EssaisPoseEmission = 6;
  // A spectrum read now and the mercury lamp's scale fitted on its lines, made the scale in
  // use when accepted; refused as RefusCommande says, a failed reading is the refusal's
  // reason. Both faces' command.
  TetalonnageLampe EtalonneParLampe();
  // The same wait for the readings a reference command starts through lance, which is
  // given the completion to start them with (their relaunches end with them).
  TfinLecture LitReferences(const std::function<void(FnFinLecture)>& lance);
  // Around a reference dialog or command: before, a live reading under way gives up and
  // no tick starts one (no live reading may replace a reference reading); after, the
  // working point and the controls follow the new references.
  void AvantReferences();
  void ApresReferences();
  // Around the Beer blank dialog or command: before, the live readings wait (they would
  // replace the blank's); whether the timer ran, for after, which puts it back as it was
  // and, in the keyboard modes, makes the free row ready for the next standard.
  bool AvantBlancBeer();
  void ApresBlancBeer(bool timerActif);
  // Why "Démarrer" cannot start now (rdAucun: it can).
  TrefusDemarrage RefusDemarrage() const;
  // "Démarrer": the run starts. In the "Spectre" mode it reads its spectrum, given up
  // when the button's bounded wait ended without it; how that reading ended (done in the
  // other modes).
  TfinLecture Demarre();

  bool PylexPresent() const { return detection_->PylexPresent; }
  // The absent panel shows.
  bool absentAffiche() const override { return absent_; }
  // Why the utilities could not be read (empty when they were).
  const std::string& erreurUtilitaires() const { return erreurUtilitaires_; }

private:
  // VueLiaison: what the link says, handled here, then shown by the face.
  void panneauStatut(const std::string& texte) override;
  void afficheAbsent(const std::string& etiquette) override;
  void cacheAbsent() override;
  void etiquettesAbsent(bool eteindre, bool deconnecter) override;
  void retireChoixModele(Tpylex modele) override;
  void selectionneModele(Tpylex modele) override;
  void sablier(bool actif) override;
  void panneauAttente(bool visible, const std::string& texte) override;
  void message(const std::string& texte) override;
  void arreteTimer() override;
  void ChangeModeAcq() override;
  void InterfaceTrouvee() override;
  void spectreLu() override;
  // IVueCycle.
  bool stopVisible() const override;
  void reglagesLus() override;
  void reglagesIllisibles(const std::string& message) override;
  // Waits while a reading is under way, within kTicksMaxLectures; how the one attente
  // was launched for ended, its failure said.
  TfinLecture attendLectures(const TattenteLecture& attente);
  TfinLecture ditEchec(TfinLecture fin) const;
  // The run's parts the program's own file captures and installs.
  TpartiesRun partiesRun();

  TVuesSession vues_;
  TOptionsSession options_;
  IMinuterie& minuterie_;
  IPressePapiers& pressePapiers_;
  IDialogues& dialogues_;
  IPompeEvenements& pompe_;
  TdonneesRun donnees_;
  TgrapheZVT graphe_{donnees_};
  TFichierIni fichier_;
  TPiloteZVK2 pilote_;
  TCorrespondancePorts ports_;
  TLiaisonPylex liaison_;
  TSourceLiaison source_;
  std::string erreurUtilitaires_;
  std::unique_ptr<TDetectionPylex> detection_;
  std::unique_ptr<TAcquisition> acquisition_;
  std::unique_ptr<TCycleFenetre> cycle_;
  TLambdaTravail lambdaTravail_;
  std::unique_ptr<TConstantePage> page_;
  std::unique_ptr<TSourceExportZVT> sourceExport_;
  std::unique_ptr<TClientCurvalis> client_;
  std::unique_ptr<TFormDDE> formDDE_;
  std::unique_ptr<TaffichageAnalyse> affichageAnalyse_;
  bool absent_ = false;
  std::string note_;
};

} // namespace vilmaro
