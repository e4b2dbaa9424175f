// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliVilmaro.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <iostream>
#include <string_view>
#include <unistd.h>
#include <utility>

#include "AnalyseCli.h"
#include "ImageGraphe.h"
#include "Json.h"
#include "ModelesCli.h"
#include "OutilsCli.h"
#include "acquisition/RaiesLues.h"
#include "capteur/ModeleCapteur.h"
#include "export/EcritureFichier.h"
#include "langue/Messages.h"
#include "liaison/DossierProgramme.h"
#include "modele/ZVTUTIL.h"
#include "session/Limites.h"
#include "systeme/EmplacementReglages.h"

using namespace vilmaro;
using namespace outils_cli;

namespace {

std::string nomModele(Tpylex m) {
  // An out-of-range model value gives an empty name instead of indexing past the profiles.
  return static_cast<std::size_t>(m) < NbreModelesPylex ? profilModele(m).nomCourt : "";
}

// "ZVT2, ZVK, ...": the models' short names in their order.
std::string nomsModeles() {
  std::string noms;
  for (std::size_t i = 0; i < NbreModelesPylex; ++i)
    noms += (i ? ", " : "") + nomModele(static_cast<Tpylex>(i));
  return noms;
}

// The start of a text an error quotes: at most 64 bytes, cut before a character's
// continuation bytes, "…" after a cut.
std::string debut(const std::string& texte) {
  constexpr std::size_t kCite = 64;
  if (texte.size() <= kCite) return texte;
  std::size_t n = kCite;
  while (n > 0 && (static_cast<unsigned char>(texte[n]) & 0xC0) == 0x80) --n;
  return texte.substr(0, n) + "…";
}

// A port given as digits (a sign allowed) is a number, which the program maps in
// 1..50; any other text is a device path.
bool numeroDePortValide(const std::string& texte) {
  // One leading sign is stepped over only to check whether the rest is all digits; any text that
  // is not all digits is taken as a device path and accepted.
  const std::string_view chiffres =
      std::string_view(texte).substr(!texte.empty() && (texte[0] == '-' || texte[0] == '+'));
  if (chiffres.empty() || chiffres.find_first_not_of("0123456789") != std::string_view::npos)
    return true;
  int n = 0;
  const auto [fin, ec] =
      std::from_chars(texte.data() + (texte[0] == '+'), texte.data() + texte.size(), n);
  return ec == std::errc() && fin == texte.data() + texte.size() && n >= 1 &&
         n <= TCorrespondancePorts::kNumeroScanMax;
}

} // namespace

std::optional<OptionsCli> litOptions(int argc, char* argv[], std::string& message) {
  OptionsCli o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the argument that follows and moves `i` past it; with none left, the message names the
    // option and nothing is returned.
    const auto valeur = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) {
        message = Texte(TMessage::CliValeurManquante, {a});
        return std::nullopt;
      }
      return std::string(argv[++i]);
    };
    if (a == "--model") {
      const auto v = valeur();
      if (!v) return std::nullopt;
      Tpylex m{};
      // `o.modele` stays empty when the short name is unknown, so the test below catches it; the
      // message lists every known short name.
      if (modeleDeNomCourt(*v, m)) o.modele = m;
      if (!o.modele) {
        message = Texte(TMessage::CliModeleInconnu, {*v, nomsModeles()});
        return std::nullopt;
      }
    } else if (a == "--port") {
      const auto v = valeur();
      if (!v) return std::nullopt;
      if (!numeroDePortValide(*v)) {
        message = Texte(TMessage::CliNumeroPort,
                        {std::to_string(TCorrespondancePorts::kNumeroScanMax), *v});
        return std::nullopt;
      }
      o.port = *v;
    } else if (a == "--settings") {
      const auto v = valeur();
      if (!v) return std::nullopt;
      o.reglages = *v;
    } else if (a == "--separator") {
      const auto v = valeur();
      if (!v) return std::nullopt;
      if (*v != "," && *v != ".") {
        message = Texte(TMessage::CliSeparateur);
        return std::nullopt;
      }
      // Only "," or "." passes, so the first character is the whole value.
      o.separateur = (*v)[0];
    } else if (a == "--help" || a == "-h") {
      // Help ends parsing with no options, just like an error, leaving the help text in `message`.
      message = Texte(TMessage::CliAide);
      return std::nullopt;
    } else {
      message = Texte(TMessage::CliOptionInconnue, {a});
      return std::nullopt;
    }
  }
  return o;
}

std::string cheminReglages(const OptionsCli& options) {
  // An explicit `--settings` path is used as given; otherwise the path is built from the program's
  // folder and the user's writable config folder, with a '/' appended.
  if (!options.reglages.empty()) return options.reglages;
  const std::string config =
      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString() + "/";
  return CheminReglages(dossierProgramme(), "vilmaro", config);
}

CliVilmaro::CliVilmaro(const OptionsCli& options)
    : minuterie_([this] { tick(); }),
      dialoguesCli_([this](const std::string& texte) { vue_.message(texte); }),
      hote_([this] { acquisition().SuspendAcq(); }, [this] { acquisition().ReprendAcq(); }),
      session_(std::make_unique<TSession>(
          TPlateformeSession{port_, pompe_, dialoguesCli_, minuterie_, recepteur_, conversation_,
                             lanceur_, pressePapiers_, hote_},
          TVuesSession{vueAcq_, vue_, *this},
          TOptionsSession{dossierProgramme(), cheminReglages(options), peripheriquesSerie})),
      etalonnage_(liaison(), vue_), lambda_(liaison(), vue_), blancBeer_(liaison(), vue_),
      dialogues_(etalonnage_, lambda_, blancBeer_), vueGraphe_(graphe()) {
  session_->relieVueGraphe(vueGraphe_);
  if (options.separateur != 0) setSeparateurDecimal(options.separateur);
  liaison().setDialogues(&dialogues_);
  session_->page().FormCreate();
  formDDE().cheminExecutable = dossierProgramme() + nomExecutable();
  formDDE().dossierDonnees = dialoguesCli_.DossierSpecial(TDossier::Donnees);
  recepteur_.setTraitement(
      [this](std::uint32_t m, std::uint32_t p) { liaison().messageZVK2(m, p); });
  if (!session_->pilote().present())
    std::cerr << Texte(TMessage::CliJournalPilote, {session_->pilote().raisonAbsence()})
              << std::endl;
  if (!session_->erreurUtilitaires().empty())
    std::cerr << session_->erreurUtilitaires() << std::endl;

  // Settings are loaded first, and only then are the model and port options applied, so those
  // options win over what the settings set.
  session_->cycle().ChargeReglages();
  if (options.modele) donnees().spectro().setPylex(*options.modele);
  if (!options.port.empty()) {
    // A positive number is used directly as the port number; any other text, such as a device
    // path, gets the number that the port table maps it to.
    if (const auto n = entier(options.port); n && *n > 0)
      detection().NumCom = *n;
    else
      detection().NumCom = session_->ports().numeroPour(options.port);
  }
  detection().PreparePylexChoix();
  // Messages posted during start-up have no command to answer, so they go to standard error.
  for (const std::string& m : vue_.prendMessages())
    std::cerr << Texte(TMessage::CliJournalMessage, {m}) << std::endl;
}

CliVilmaro::~CliVilmaro() {
  // Detaches `dialogues_` from the link before the members are destroyed.
  liaison().setDialogues(nullptr);
}

void CliVilmaro::demarre() {
  // Standard input is read only when it is ready, so the event loop, the timer and the commands'
  // pumped waits keep running between lines.
  notificateur_ = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
  connect(notificateur_.get(), &QSocketNotifier::activated, this, &CliVilmaro::lisEntree);
}

void CliVilmaro::lisEntree() {
  char tampon[65536];
  const ssize_t n = ::read(STDIN_FILENO, tampon, sizeof tampon);
  // An interrupted or would-block read is tried again on the next notification. A read of zero, or
  // any other failure, counts as the end of input.
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (n <= 0) {
    notificateur_->setEnabled(false);
    finEntree_ = true;
    // A last line with no newline is still run at the end of input, unless it belongs to an
    // over-long line already answered.
    if (!entree_.empty() && !sauteLigne_) file_.push_back({std::exchange(entree_, {})});
  } else {
    decoupeLignes(std::string_view(tampon, static_cast<std::size_t>(n)));
  }
  traiteFile();
}

void CliVilmaro::decoupeLignes(std::string_view octets) {
  while (!octets.empty()) {
    const auto fin = octets.find('\n');
    const std::string_view morceau = octets.substr(0, fin);
    if (!sauteLigne_) {
      // The check includes what is already held, so a line that arrives over several reads is
      // measured as a whole.
      if (entree_.size() + morceau.size() > kLigneMaxi) {
        // Answered now, in its turn; only its start is kept to be quoted.
        entree_.append(morceau.substr(0, 80));
        entree_.resize(std::min<std::size_t>(entree_.size(), 80));
        file_.push_back({std::exchange(entree_, {}), true});
        sauteLigne_ = true;
      } else {
        entree_.append(morceau);
      }
    }
    // No newline in this chunk: the partial line waits in `entree_` for the next read.
    if (fin == std::string_view::npos) return;
    // A skipped line was queued when it became too long, so its newline adds nothing; the flag
    // ends with the line.
    if (!sauteLigne_) file_.push_back({std::exchange(entree_, {})});
    sauteLigne_ = false;
    octets.remove_prefix(fin + 1);
  }
}

std::string CliVilmaro::repond(const std::string& ligne, bool tropLongue) {
  if (tropLongue)
    return erreur(Texte(TMessage::CliLigneTropLongue, {std::to_string(kLigneMaxi), debut(ligne)}));
  // The system would cut a path there, and a text would not read back as typed.
  if (const auto nul = ligne.find('\0'); nul != std::string::npos)
    return erreur(Texte(TMessage::CliCaractereNul, {std::to_string(nul + 1)}));
  return execute(ligne);
}

void CliVilmaro::traiteFile() {
  // Commands and ticks wait by running events: a line read meanwhile waits its turn.
  if (occupe_ || dansTick_) return;
  occupe_ = true;
  while (!file_.empty() && !quitte_) {
    LigneLue lue = std::move(file_.front());
    file_.pop_front();
    std::string& ligne = lue.texte;
    // Lines ending in CRLF lose the '\r', so a command typed on such a terminal matches.
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    // Blank lines get no answer. An over-long line is always answered, even when its kept start is
    // blank.
    if (!lue.tropLongue && ligne.find_first_not_of(" \t") == std::string::npos) continue;
    std::cout << repond(ligne, lue.tropLongue) << '\n' << std::flush;
    if (!std::cout) {
      // Nobody reads the answers any more: the end, as at the end of the input, but
      // the commands not yet answered are not run.
      std::cerr << Texte(TMessage::CliSortieFermee) << std::endl;
      file_.clear();
      occupe_ = false;
      // Exit code 1 when standard output fails, unlike the normal end.
      termine(1);
      return;
    }
  }
  occupe_ = false;
  // The program ends once a quit has been asked, or once input is over and every queued line has
  // been answered.
  if (quitte_ || (finEntree_ && file_.empty())) termine();
}

void CliVilmaro::tick() {
  // Only "wait" lets the run go on while a command is under way: another command's
  // own readings would meet the tick's.
  if (dansTick_ || (occupe_ && !attenteRun_) || quitte_) return;
  dansTick_ = true;
  acquisition().TimerTimer();
  dansTick_ = false;
  // A `traiteFile` call that arrived during the tick returned early, so it is posted again to
  // answer the lines that waited.
  if (!occupe_ && (!file_.empty() || finEntree_ || quitte_))
    QTimer::singleShot(0, this, &CliVilmaro::traiteFile);
}

void CliVilmaro::arretDemande() {
  quitte_ = true;
  // Within a command or a tick, their own end comes here again.
  QTimer::singleShot(0, this, &CliVilmaro::traiteFile);
}

void CliVilmaro::termine(int code) {
  // Reached from several paths (end of input, closed output, a quit), but the settings are saved
  // and the loop exited only once.
  if (termine_) return;
  termine_ = true;
  if (notificateur_) notificateur_->setEnabled(false);
  minuterie_.setActive(false);
  // As the program leaves the interface and saves its settings when its window closes.
  if (!session_->cycle().FormClose())
    std::cerr << Texte(TMessage::CliJournalReglages, {session_->fichierReglages().erreur()})
              << std::endl;
  QCoreApplication::exit(code);
}

namespace {

// Whether a command runs only with the interface there.
enum class Tbesoin { libre, interface };

// One command of the CLI: its name, what it needs, its handler.
struct Commande {
  std::string_view nom;
  Tbesoin besoin;
  std::string (CliVilmaro::*traite)(const std::string& arg);
};

} // namespace

std::string CliVilmaro::execute(const std::string& ligne) {
  static constexpr Commande kCommandes[] = {
      {"detect", Tbesoin::libre, &CliVilmaro::cmdDetect},
      {"reset", Tbesoin::interface, &CliVilmaro::cmdReset},
      {"dark", Tbesoin::interface, &CliVilmaro::cmdNoir},
      {"blank", Tbesoin::interface, &CliVilmaro::cmdBlanc},
      {"blank-manual", Tbesoin::interface, &CliVilmaro::cmdBlancManuel},
      {"green", Tbesoin::interface, &CliVilmaro::cmdVert},
      {"wavelength", Tbesoin::libre, &CliVilmaro::cmdLongueurOnde},
      {"kinetics-wavelengths", Tbesoin::libre, &CliVilmaro::cmdLambdasCinetique},
      {"beer-blank", Tbesoin::interface, &CliVilmaro::cmdBlancBeer},
      {"measure", Tbesoin::interface, &CliVilmaro::cmdMesure},
      {"spectrum", Tbesoin::interface, &CliVilmaro::cmdSpectre},
      {"lines", Tbesoin::interface, &CliVilmaro::cmdRaies},
      {"calibrate-lines", Tbesoin::interface, &CliVilmaro::cmdEtalonnageRaies},
      {"transmittance", Tbesoin::libre, &CliVilmaro::cmdTransmittance},
      {"generation", Tbesoin::libre, &CliVilmaro::cmdGeneration},
      {"green-filter", Tbesoin::libre, &CliVilmaro::cmdFiltreVert},
      {"status", Tbesoin::libre, &CliVilmaro::cmdStatut},
      {"models", Tbesoin::libre, &CliVilmaro::cmdModeles},
      {"raw", Tbesoin::libre, &CliVilmaro::cmdBrut},
      {"mode", Tbesoin::libre, &CliVilmaro::cmdMode},
      {"modes", Tbesoin::libre, &CliVilmaro::cmdModes},
      {"scan", Tbesoin::libre, &CliVilmaro::cmdBalayage},
      {"auto", Tbesoin::libre, &CliVilmaro::cmdAuto},
      {"deltaabs", Tbesoin::libre, &CliVilmaro::cmdDeltaAbs},
      {"start", Tbesoin::interface, &CliVilmaro::cmdDemarre},
      {"stop", Tbesoin::libre, &CliVilmaro::cmdStop},
      {"wait", Tbesoin::libre, &CliVilmaro::cmdAttends},
      {"enter", Tbesoin::libre, &CliVilmaro::cmdSaisie},
      {"undo", Tbesoin::libre, &CliVilmaro::cmdDefaire},
      {"reset-data", Tbesoin::libre, &CliVilmaro::cmdRaz},
      {"marker", Tbesoin::libre, &CliVilmaro::cmdRepere},
      {"markers", Tbesoin::libre, &CliVilmaro::cmdReperes},
      {"calcul", Tbesoin::interface, &CliVilmaro::cmdCalcul},
      {"fit", Tbesoin::libre, &CliVilmaro::cmdAjuste},
      {"peak", Tbesoin::libre, &CliVilmaro::cmdPic},
      {"colour", Tbesoin::libre, &CliVilmaro::cmdCouleur},
      {"results", Tbesoin::libre, &CliVilmaro::cmdResultats},
      {"export", Tbesoin::libre, &CliVilmaro::cmdExporte},
      {"clip", Tbesoin::libre, &CliVilmaro::cmdCopie},
      {"open", Tbesoin::libre, &CliVilmaro::cmdOuvre},
      {"save", Tbesoin::libre, &CliVilmaro::cmdEnregistre},
      {"note", Tbesoin::libre, &CliVilmaro::cmdNote},
      {"limits", Tbesoin::libre, &CliVilmaro::cmdLimites},
      {"quit", Tbesoin::libre, &CliVilmaro::cmdQuitte},
  };
  // `traiteFile` skips blank lines, so there is always a first non-blank character here.
  std::string commande = ligne.substr(ligne.find_first_not_of(" \t"));
  std::string arg;
  // Splits at the first blank: the command is the first word, and the argument is the rest with
  // blanks trimmed at both ends but kept inside. Example: "export  a b.png " gives "export" and "a
  // b.png".
  if (const auto e = commande.find_first_of(" \t"); e != std::string::npos) {
    arg = commande.substr(e);
    commande.erase(e);
    arg.erase(0, arg.find_first_not_of(" \t"));
    while (!arg.empty() && (arg.back() == ' ' || arg.back() == '\t')) arg.pop_back();
  }
  // Stale messages are dropped, so the ones read after the handler come only from this command.
  vue_.prendMessages();
  const auto c = std::find_if(std::begin(kCommandes), std::end(kCommandes),
                              [&](const Commande& c) { return c.nom == commande; });
  if (c == std::end(kCommandes))
    return erreur(Texte(TMessage::CliCommandeInconnue, {debut(commande)}));
  // Commands marked `interface` are refused while no interface is present. The reason the view
  // shows is preferred over the generic text.
  if (c->besoin == Tbesoin::interface && !detection().PylexPresent)
    return erreur(vue_.etiquetteAbsent.empty() ? Texte(TMessage::CliPylexNonConnectee)
                                               : vue_.etiquetteAbsent);
  return (this->*(c->traite))(arg);
}

std::string CliVilmaro::cmdModeles(const std::string&) {
  return ReponseModeles();
}

std::string CliVilmaro::cmdQuitte(const std::string&) {
  quitte_ = true;
  return LigneJson(true).str();
}

void CliVilmaro::ajouteMessages(LigneJson& ligne) {
  const auto m = vue_.prendMessages();
  // The `messages` field is added only when there is something in it.
  if (!m.empty()) ligne.champ("messages", m);
}

std::string CliVilmaro::erreurLecture(const TfinLecture& fin) {
  vue_.prendMessages();
  return erreur(fin.message);
}

std::string CliVilmaro::cmdDetect(const std::string&) {
  detection().DetectePylex();
  const Tpylex m = donnees().spectro().pylex();
  LigneJson r(true);
  r.champ("found", detection().PylexPresent).champ("model", nomModele(m));
  // A USB model has no port number, so `port` is null and no device path is given.
  if (profilModele(m).voie == TvoiePylex::usb) {
    r.champ("port", nullptr);
  } else {
    r.champ("port", detection().NumCom).champ("path", session_->ports().chemin(detection().NumCom));
  }
  r.champ("version", detection().VersionPylex);
  if (!detection().PylexPresent) r.champ("absent", vue_.etiquetteAbsent);
  ajouteMessages(r);
  return r.str();
}

std::string CliVilmaro::cmdReset(const std::string&) {
  detection().ResetPylexClick();
  const auto m = vue_.prendMessages();
  if (!m.empty()) return erreur(m.front());
  return LigneJson(true).str();
}

std::string CliVilmaro::cmdMesure(const std::string&) {
  Tspectro& s = donnees().spectro();
  if (const std::string r = RefusCommande(*session_, TcommandeSession::Mesure); !r.empty())
    return erreur(r);
  if (const TfinLecture fin = session_->LitMaintenant(TLectureSpectro::lsBeer); !fin.faite())
    return erreurLecture(fin);
  return LigneJson(true).champ("absorbance", s.ValeurCourante).str();
}

std::string CliVilmaro::cmdSpectre(const std::string&) {
  if (const std::string r = RefusCommande(*session_, TcommandeSession::Spectre); !r.empty())
    return erreur(r);
  if (const TfinLecture fin = session_->LitSpectre(); !fin.faite()) return erreurLecture(fin);
  const Tspectro& s = donnees().spectro();
  Json points = Json::array();
  // From the blue index to the red index, both included; each point is `[wavelength, displayed
  // value]`.
  for (int i = s.getIndiceBleu(); i <= s.getIndiceRouge(); ++i) {
    const auto p = static_cast<indiceSpectre>(i);
    points.push_back(Json::array({s.getLambda(p), s.vecteurAff[p]}));
  }
  LigneJson r(true);
  r.champ("points", std::move(points));
  // The exposure the spectrum was read at, which the light chose in emission.
  if (profilMode(donnees().ModeAcq).emission()) r.champ("pose", s.suivi.poseEmission);
  return r.str();
}

std::string CliVilmaro::cmdStatut(const std::string&) {
  const Tspectro& s = donnees().spectro();
  LigneJson r(true);
  r.champ("mode", NomModeCli(donnees().ModeAcq))
      .champ("state", nomEtat(acquisition().etatAcq))
      .champ("Nbre", donnees().Nbre)
      .champ("noir", s.getNoirFait())
      .champ("blanc", s.blancFait)
      .champ("vert", s.getVertFait())
      .champ("lambdaBeer", s.getLambdaBeer())
      .champ("model", nomModele(s.pylex()))
      .champ("present", detection().PylexPresent)
      .champ("transmittance", s.isTransmittance)
      .champ("deltatCCD", s.deltatCCD)
      .champ("echelle", TexteEchelle(s))
      .champ("echelleLampe", s.echelleLampe() ? Json(s.echelleLampe()->date) : Json(nullptr))
      .champ("sante", analyse_cli::sante(acquisition().SanteMesure()));
  return r.str();
}

std::string CliVilmaro::cmdBrut(const std::string& arg) {
  const TcodeSpectre code = arg == "blanc"  ? TcodeSpectre::csBlanc
                            : arg == "noir" ? TcodeSpectre::csNoir
                                            : TcodeSpectre::csBrut;
  // Names other than "blanc", "noir" and "brut" are refused here, before any row is read.
  if (arg != "blanc" && arg != "noir" && arg != "brut") return erreur("raw blanc|brut|noir");
  const auto& rangee = donnees().spectro().rangee(code);
  Json valeurs = Json::array();
  for (int i = 0; i < 500; ++i) valeurs.push_back(rangee[i]);
  return LigneJson(true).champ("values", std::move(valeurs)).str();
}

std::string CliVilmaro::reponseOuErreur(LigneJson& ligne) {
  const auto m = vue_.prendMessages();
  // A command that otherwise succeeded is answered with an error when it posted any message; only
  // the first is shown.
  if (!m.empty()) return erreur(m.front());
  return ligne.str();
}

namespace {

// What comes before the last two words ("a b.png 800 600" gives "a b.png"); empty without them.
std::string avantDeuxMots(const std::string& texte) {
  const auto fin = texte.find_last_of(' ');
  // A space at position 0 leaves no room for a second word before it, and stops `fin - 1` from
  // wrapping around.
  if (fin == std::string::npos || fin == 0) return {};
  // Example: in "a b.png 800 600" the last space is at 11 and the one before it at 7, so the
  // result is "a b.png".
  const auto milieu = texte.find_last_of(' ', fin - 1);
  return milieu == std::string::npos ? std::string() : texte.substr(0, milieu);
}

} // namespace

std::string CliVilmaro::cmdExporte(const std::string& arg) {
  if (arg.empty()) return erreur(Texte(TMessage::CliExportUsage));
  // An image of the plot is there in every mode, points or not.
  if (FormatImageDe(arg) || FormatImageDe(avantDeuxMots(arg)) ||
      FormatImageDe(arg.substr(0, arg.find_last_of(' '))))
    return cmdExporteImage(arg);
  // Spectra only: outside a spectrum mode, or before one is read, the file says why not.
  const bool jcamp = ExtensionMinuscule(arg) == "jdx";
  if (jcamp) {
    // The JCAMP refusal is checked before the session's own, so it is the reason given when both
    // apply.
    if (const std::string r = formDDE().RefusJcamp(); !r.empty()) return erreur(r);
  }
  if (const std::string r = RefusCommande(*session_, TcommandeSession::Enregistre); !r.empty())
    return erreur(r);
  if (jcamp) {
    if (!formDDE().EcritJcamp(arg)) {
      const auto m = vue_.prendMessages();
      return erreur(m.empty() ? Texte(TMessage::CliDonneesNonEnregistrees) : m.front());
    }
    return LigneJson(true)
        .champ("file", formDDE().DernierFichier())
        .champ("blocs", static_cast<int>(formDDE().DerniersBlocs()))
        .str();
  }
  if (ExtensionMinuscule(arg) == "xlsx") {
    if (!formDDE().EcritClasseur(arg)) {
      const auto m = vue_.prendMessages();
      return erreur(m.empty() ? Texte(TMessage::CliDonneesNonEnregistrees) : m.front());
    }
    return LigneJson(true)
        .champ("file", formDDE().DernierFichier())
        .champ("lignes", static_cast<int>(formDDE().DernieresLignes()))
        .str();
  }
  // "x.CSV" is a spreadsheet file too.
  // A file that keeps no markers says how many it left out.
  const auto perdus = static_cast<int>(formDDE().ReperesPerdusEnFichier());
  if (ExtensionMinuscule(arg) == "csv") {
    if (!formDDE().EcritTableur(arg)) {
      const auto m = vue_.prendMessages();
      return erreur(m.empty() ? Texte(TMessage::CliDonneesNonEnregistrees) : m.front());
    }
    return LigneJson(true)
        .champ("file", formDDE().DernierFichier())
        .champ("reperesPerdus", perdus)
        .str();
  }
  // The file name is offered through the host for the save button's own dialog, then cleared so a
  // later save from the window asks again.
  hote_.fichier = arg;
  formDDE().FileSaveBtnClick();
  hote_.fichier.reset();
  const auto m = vue_.prendMessages();
  if (!m.empty()) return erreur(m.front());
  // No message and no file recorded still counts as a failure, not as a silent success.
  if (formDDE().DernierFichier().empty()) return erreur(Texte(TMessage::CliDonneesNonEnregistrees));
  return LigneJson(true)
      .champ("file", formDDE().DernierFichier())
      .champ("reperesPerdus", perdus)
      .str();
}

std::string CliVilmaro::cmdExporteImage(const std::string& arg) {
  // The size is two numbers after the name, which may itself hold spaces.
  std::string fichier = arg;
  // The default size, kept when the argument is just an image name.
  int largeur = 1280, hauteur = 720;
  if (!FormatImageDe(arg)) {
    fichier = avantDeuxMots(arg);
    if (!FormatImageDe(fichier)) return erreur(Texte(TMessage::CliExportImageUsage));
    const auto fin = arg.find_last_of(' ');
    // The width is the word between the name and the last space. Example: "a b.png 800 600" has a
    // name of length 7 and its last space at 11, so the width is "800" and the height is "600".
    const std::string l = arg.substr(fichier.size() + 1, fin - fichier.size() - 1);
    const std::string h = arg.substr(fin + 1);
    const auto entier = [](const std::string& t, int& v) {
      const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
      // An empty word, trailing characters or a value out of range for `int` all count as
      // malformed.
      return !t.empty() && r.ec == std::errc() && r.ptr == t.data() + t.size();
    };
    if (!entier(l, largeur) || !entier(h, hauteur))
      return erreur(Texte(TMessage::CliExportImageUsage));
  }
  std::string message;
  if (!EnregistreGraphe(vueGraphe_, fichier, largeur, hauteur, message)) return erreur(message);
  return LigneJson(true)
      .champ("file", fichier)
      .champ("width", largeur)
      .champ("height", hauteur)
      .str();
}

std::string CliVilmaro::cmdCopie(const std::string&) {
  if (const std::string r = RefusCommande(*session_, TcommandeSession::Copie); !r.empty())
    return erreur(r);
  // Any text already waiting is taken first and thrown away, so the read below sees only what the
  // copy put there.
  pressePapiers_.prendTexte();
  formDDE().ClipSaveBtnClick();
  const auto m = vue_.prendMessages();
  if (!m.empty()) return erreur(m.front());
  const auto texte = pressePapiers_.prendTexte();
  if (!texte) return erreur(Texte(TMessage::CliRienCopie));
  return LigneJson(true).champ("text", *texte).str();
}
