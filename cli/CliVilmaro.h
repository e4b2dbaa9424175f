#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "ListePortsQt.h"
#include "PompeEvenementsQt.h"
#include "PortSerieQt.h"
#include "RecepteurMessagesQt.h"
#include "VueCli.h"
#include "app/FichierIni.h"
#include "app/Reglages.h"
#include "display/Graphe.h"
#include "link/DetectionPylex.h"
#include "link/DialoguesReferences.h"

class LigneJson;

// The options of the command line.
struct OptionsCli {
  std::optional<vilmaro::Tpylex> modele;
  std::string port; // a number or a device path
  std::string reglages;
  char separateur = 0;
};

// Parses the arguments; an error in French when they are wrong.
std::optional<OptionsCli> litOptions(int argc, char* argv[], std::string& erreur);

// vilmaro-cli: reads one command per line on standard input, answers each with
// one line of JSON, over the same core objects as the program.
class CliVilmaro : public QObject, private vilmaro::IFenetreReglages {
  Q_OBJECT
public:
  // Longest reading without a new byte, and longest run of readings (relaunches
  // included), before a command gives up.
  static constexpr std::uint32_t kTicksSansProgres = 55;
  static constexpr std::uint32_t kTicksMaxLectures = 1100;

  explicit CliVilmaro(const OptionsCli& options);
  ~CliVilmaro() override;

  // Starts reading standard input.
  void demarre();

private:
  void lisEntree();
  void traiteFile();
  // Runs one command and writes its answer.
  std::string execute(const std::string& ligne);
  void termine();

  // Waits until no reading is in progress; false (after abandoning it) when a
  // reading made no progress in kTicksSansProgres or the whole ran too long.
  bool attendLectures();
  std::string erreurLecture();
  bool presente(std::string& erreur) const;
  void ajouteMessages(LigneJson& ligne);

  std::string cmdDetect();
  std::string cmdReset();
  std::string cmdNoir();
  std::string cmdBlanc();
  std::string cmdBlancManuel(const std::string& arg);
  std::string cmdVert();
  std::string cmdLongueurOnde(const std::string& arg);
  std::string cmdBlancBeer();
  std::string cmdMesure();
  std::string cmdSpectre();
  std::string cmdTransmittance(const std::string& arg);
  std::string cmdGeneration(const std::string& arg);
  std::string cmdFiltreVert(const std::string& arg);
  std::string cmdStatut();
  // Diagnostic: the raw counts of one row of the last readings.
  std::string cmdBrut(const std::string& arg);

  // IFenetreReglages: the window's own keys, kept as read.
  bool avecReticule() const override { return reticule_; }
  void setAvecReticule(bool actif) override { reticule_ = actif; }
  vilmaro::TetatFenetre etatFenetre() const override { return etat_; }
  void setEtatFenetre(vilmaro::TetatFenetre etat) override { etat_ = etat; }
  vilmaro::TgeometrieFenetre geometrie() const override { return geometrie_; }
  void setGeometrie(const vilmaro::TgeometrieFenetre& g) override { geometrie_ = g; }
  vilmaro::TvaleursReglages valeursReglages();

  vilmaro::TgrapheZVT graphe_;
  PortSerieQt port_;
  PompeEvenementsQt pompe_;
  vilmaro::TPiloteZVK2 pilote_;
  RecepteurMessagesQt recepteur_;
  VueCli vue_;
  vilmaro::TLiaisonPylex liaison_;
  vilmaro::TEtalonnage etalonnage_;
  vilmaro::TChoixLambda lambda_;
  vilmaro::TBlancBeer blancBeer_;
  vilmaro::TDialoguesReferences dialogues_;
  vilmaro::TCorrespondancePorts ports_;
  std::unique_ptr<vilmaro::TDetectionPylex> detection_;
  vilmaro::TFichierIni reglages_;

  std::string nomConstante_, uniteConstante_, commentaire_;
  double deltaAbsMax_ = 0.1;
  bool reticule_ = true;
  vilmaro::TetatFenetre etat_ = vilmaro::TetatFenetre::efNormal;
  vilmaro::TgeometrieFenetre geometrie_;

  std::unique_ptr<QSocketNotifier> notificateur_;
  std::string entree_;
  std::deque<std::string> file_;
  bool occupe_ = false;
  bool finEntree_ = false;
  bool quitte_ = false;
};
