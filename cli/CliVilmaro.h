// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ExportCli.h"
#include "ListePortsQt.h"
#include "MinuterieQt.h"
#include "PompeEvenementsQt.h"
#include "PortSerieQt.h"
#include "RecepteurMessagesQt.h"
#include "VueAcqCli.h"
#include "VueCli.h"
#include "acquisition/Acquisition.h"
#include "affichage/Graphe.h"
#include "affichage/VueGraphe.h"
#include "export/ClientCurvalis.h"
#include "export/ConstantePage.h"
#include "export/FormDDE.h"
#include "export/SourceExportZVT.h"
#include "liaison/DetectionPylex.h"
#include "liaison/DialoguesReferences.h"
#include "session/Reglages.h"
#include "session/Session.h"
#include "session/SourceLiaison.h"
#include "systeme/FichierIni.h"

class LigneJson;

// The options of the command line.
struct OptionsCli {
  std::optional<vilmaro::Tpylex> modele;
  std::string port; // a number or a device path
  std::string reglages;
  char separateur = 0;
};

// The CLI's name of a mode ("clavier", "cinetique", ...).
std::string NomModeCli(vilmaro::TModeAcq mode);

// Parses the arguments; an error in French when they are wrong.
std::optional<OptionsCli> litOptions(int argc, char* argv[], std::string& erreur);
// The settings file the CLI reads and writes: --settings's, else the program's own.
std::string cheminReglages(const OptionsCli& options);

// vilmaro-cli: reads one command per line on standard input, answers each with
// one line of JSON, over the same core objects as the program.
class CliVilmaro : public QObject, private vilmaro::IFenetreReglages {
  Q_OBJECT
public:
  // Beyond the run's own duration and its last reading's bound, how long "wait" lets
  // it end by itself (ms): a busy machine's late ticks.
  static constexpr int kMargeAttenteMs = 15000;
  // The longest command line (bytes, without its newline): a longer one is answered
  // with an error and dropped, and the next line is read as usual.
  static constexpr std::size_t kLigneMaxi = std::size_t{1} << 20;

  explicit CliVilmaro(const OptionsCli& options);
  ~CliVilmaro() override;

  // Starts reading standard input.
  void demarre();
  // SIGTERM or Ctrl-C: ends as "quit" does, once the command under way has answered.
  void arretDemande();

private:
  void lisEntree();
  // Cuts the bytes read into lines; each byte is looked at once.
  void decoupeLignes(std::string_view octets);
  void traiteFile();
  // Runs one command and writes its answer.
  std::string execute(const std::string& ligne);
  // The answer of one line read: an error for a line that was too long or holds a NUL.
  std::string repond(const std::string& ligne, bool tropLongue);
  // Ends as the window closes: the interface left, the settings saved.
  void termine(int code = 0);

  // The answer of a command whose reading did not complete: the session's message.
  std::string erreurLecture(const vilmaro::TfinLecture& fin);
  void ajouteMessages(LigneJson& ligne);

  // The commands' handlers, all of one shape for execute's table; a command without
  // an argument ignores it. The interface's own, the readings and the files:
  std::string cmdDetect(const std::string& arg);
  std::string cmdReset(const std::string& arg);
  std::string cmdMesure(const std::string& arg);
  std::string cmdSpectre(const std::string& arg);
  std::string cmdStatut(const std::string& arg);
  // Diagnostic: the raw counts of one row of the last readings.
  std::string cmdBrut(const std::string& arg);
  std::string cmdModeles(const std::string& arg);
  std::string cmdExporte(const std::string& arg);
  // "FILE.png|FILE.svg [W H]": the plot as an image.
  std::string cmdExporteImage(const std::string& arg);
  std::string cmdCopie(const std::string& arg);
  std::string cmdQuitte(const std::string& arg);
  // The references (ReferencesCli.cpp).
  std::string cmdNoir(const std::string& arg);
  std::string cmdBlanc(const std::string& arg);
  std::string cmdBlancManuel(const std::string& arg);
  std::string cmdVert(const std::string& arg);
  std::string cmdLongueurOnde(const std::string& arg);
  std::string cmdLambdasCinetique(const std::string& arg);
  std::string cmdBlancBeer(const std::string& arg);
  std::string cmdTransmittance(const std::string& arg);
  std::string cmdGeneration(const std::string& arg);
  std::string cmdFiltreVert(const std::string& arg);
  // Around the reference commands, as around the reference dialogs.
  void avantReferences();
  void apresReferences();
  // The acquisition (AcquisitionCli.cpp).
  std::string cmdMode(const std::string& arg);
  std::string cmdBalayage(const std::string& arg);
  std::string cmdAuto(const std::string& arg);
  std::string cmdDeltaAbs(const std::string& arg);
  std::string cmdDemarre(const std::string& arg);
  std::string cmdStop(const std::string& arg);
  std::string cmdAttends(const std::string& arg);
  std::string cmdSaisie(const std::string& arg);
  std::string cmdDefaire(const std::string& arg);
  std::string cmdRaz(const std::string& arg);
  std::string cmdRepere(const std::string& arg);
  // The graph's markers as they stand: time from the run's start and text.
  std::string cmdReperes(const std::string& arg);
  std::string cmdCalcul(const std::string& arg);
  // The analyses (AnalyseCli.cpp): the calibration's or the kinetics' fits, and the
  // spectra's maxima.
  std::string cmdAjuste(const std::string& arg);
  std::string cmdPic(const std::string& arg);
  std::string cmdCouleur(const std::string& arg);
  std::string cmdRaies(const std::string& arg);
  std::string cmdEtalonnageRaies(const std::string& arg);
  // "Copier les résultats": the analyses as the window copies them.
  std::string cmdResultats(const std::string& arg);
  // "limits" (LimitesCli.cpp): what the core allows now.
  std::string cmdLimites(const std::string& arg);
  // "modes" (ModesCli.cpp): every acquisition mode, as "mode" names it.
  std::string cmdModes(const std::string& arg);
  // "open FILE" (OuvertureCli.cpp): the file becomes the current run.
  std::string cmdOuvre(const std::string& arg);
  // "save FILE.vilmaro": the program's own file; "note TEXT": the run's free note.
  std::string cmdEnregistre(const std::string& arg);
  std::string cmdNote(const std::string& arg);
  // The answer of a command whose message boxes are errors.
  std::string reponseOuErreur(LigneJson& ligne);
  // One acquisition timer tick, never with a command under way. Its reading has the
  // link's bound: a reading given up is a missed point and the run goes on, as in
  // the window; commands that came meanwhile wait for the tick's end.
  void tick();

  vilmaro::TdonneesRun& donnees() { return session_->donnees(); }
  vilmaro::TgrapheZVT& graphe() { return session_->graphe(); }
  vilmaro::TLiaisonPylex& liaison() { return session_->liaison(); }
  vilmaro::TDetectionPylex& detection() { return session_->detection(); }
  vilmaro::TAcquisition& acquisition() { return session_->acquisition(); }
  vilmaro::TFormDDE& formDDE() { return session_->formDDE(); }

  // IFenetreReglages: the window's own keys, kept as read.
  bool avecReticule() const override { return reticule_; }
  void setAvecReticule(bool actif) override { reticule_ = actif; }
  vilmaro::TetatFenetre etatFenetre() const override { return etat_; }
  void setEtatFenetre(vilmaro::TetatFenetre etat) override { etat_ = etat; }
  vilmaro::TgeometrieFenetre geometrie() const override { return geometrie_; }
  void setGeometrie(const vilmaro::TgeometrieFenetre& g) override { geometrie_ = g; }

  // The platform under the session, the CLI's views of it, then the session.
  PortSerieQt port_;
  PompeEvenementsQt pompe_;
  RecepteurMessagesQt recepteur_;
  VueCli vue_;
  VueAcqCli vueAcq_;
  TMinuterieQt minuterie_;
  DialoguesCli dialoguesCli_;
  ConversationCli conversation_;
  LanceurCli lanceur_;
  HoteExportCli hote_;
  PressePapiersCli pressePapiers_;
  std::unique_ptr<vilmaro::TSession> session_;
  // The reference dialogs' logic, which the window's dialogs hold.
  vilmaro::TEtalonnage etalonnage_;
  vilmaro::TChoixLambda lambda_;
  vilmaro::TBlancBeer blancBeer_;
  vilmaro::TDialoguesReferences dialogues_;
  // The plot as the window draws it, for the image exports.
  vilmaro::TvueGraphe vueGraphe_;
  bool dansTick_ = false;
  bool attenteRun_ = false; // "wait" lets the ticks run

  bool reticule_ = true;
  vilmaro::TetatFenetre etat_ = vilmaro::TetatFenetre::efNormal;
  vilmaro::TgeometrieFenetre geometrie_;

  // A line read, or the start of one that was too long.
  struct LigneLue {
    std::string texte;
    bool tropLongue = false;
  };
  std::unique_ptr<QSocketNotifier> notificateur_;
  std::string entree_;      // the line being read, never beyond kLigneMaxi
  bool sauteLigne_ = false; // the rest of a too long line, up to its newline
  std::deque<LigneLue> file_;
  bool occupe_ = false;
  bool finEntree_ = false;
  bool quitte_ = false;
  bool termine_ = false;
};
