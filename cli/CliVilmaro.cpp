#include "CliVilmaro.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <functional>
#include <iostream>
#include <string_view>
#include <unistd.h>
#include <utility>

#include "AnalyseCli.h"
#include "ImageGraphe.h"
#include "Json.h"
#include "ModelesCli.h"
#include "capteur/Arrondi.h"
#include "capteur/ModeleCapteur.h"
#include "export/EcritureFichier.h"
#include "langue/Messages.h"
#include "liaison/DossierProgramme.h"
#include "modele/ProfilMode.h"
#include "modele/ZVTUTIL.h"
#include "session/Limites.h"
#include "systeme/EmplacementReglages.h"

using namespace vilmaro;

namespace {

std::string nomModele(Tpylex m) {
  return static_cast<std::size_t>(m) < NbreModelesPylex ? profilModele(m).nomCourt : "";
}

// "ZVT2, ZVK, ...": the models' short names in their order.
std::string nomsModeles() {
  std::string noms;
  for (std::size_t i = 0; i < NbreModelesPylex; ++i)
    noms += (i ? ", " : "") + nomModele(static_cast<Tpylex>(i));
  return noms;
}

std::string erreur(const std::string& texte) {
  return LigneJson(false).champ("error", texte).str();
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

// A typed integer; nullopt when the text is not one.
std::optional<int> entier(const std::string& texte) {
  const double v = StrToFloatWin(texte);
  if (v == ValeurManquante || !std::isfinite(v) || std::fabs(v) > 1e6) return std::nullopt;
  if (v != std::floor(v)) return std::nullopt;
  return static_cast<int>(v);
}

// A port given as digits (a sign allowed) is a number, which the program maps in
// 1..50; any other text is a device path.
bool numeroDePortValide(const std::string& texte) {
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

// Runs a closing action on every way out of a command.
class EnSortant {
public:
  explicit EnSortant(std::function<void()> action) : action_(std::move(action)) {}
  EnSortant(const EnSortant&) = delete;
  EnSortant& operator=(const EnSortant&) = delete;
  ~EnSortant() { action_(); }

private:
  std::function<void()> action_;
};

// "de 450 à 700": the ends of a range as the messages write them.
std::string horsLimites(TMessage message, const TLimite& l) {
  return Texte(message, {FloatToStrWin(l.mini), FloatToStrWin(l.maxi)});
}

std::string nomEtat(TetatAcq etat) {
  switch (etat) {
  case TetatAcq::eaAttenteSynchro:
    return "attente";
  case TetatAcq::eaAttenteResul:
    return "en-cours";
  case TetatAcq::eaTerminee:
    return "terminee";
  }
  return {};
}

} // namespace

std::optional<OptionsCli> litOptions(int argc, char* argv[], std::string& message) {
  OptionsCli o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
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
      o.separateur = (*v)[0];
    } else if (a == "--help" || a == "-h") {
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

  session_->cycle().ChargeReglages();
  if (options.modele) donnees().spectro().setPylex(*options.modele);
  if (!options.port.empty()) {
    if (const auto n = entier(options.port); n && *n > 0)
      detection().NumCom = *n;
    else
      detection().NumCom = session_->ports().numeroPour(options.port);
  }
  detection().PreparePylexChoix();
  for (const std::string& m : vue_.prendMessages())
    std::cerr << Texte(TMessage::CliJournalMessage, {m}) << std::endl;
}

CliVilmaro::~CliVilmaro() {
  liaison().setDialogues(nullptr);
}

void CliVilmaro::demarre() {
  notificateur_ = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
  connect(notificateur_.get(), &QSocketNotifier::activated, this, &CliVilmaro::lisEntree);
}

void CliVilmaro::lisEntree() {
  char tampon[65536];
  const ssize_t n = ::read(STDIN_FILENO, tampon, sizeof tampon);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (n <= 0) {
    notificateur_->setEnabled(false);
    finEntree_ = true;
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
    if (fin == std::string_view::npos) return;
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
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    if (!lue.tropLongue && ligne.find_first_not_of(" \t") == std::string::npos) continue;
    std::cout << repond(ligne, lue.tropLongue) << '\n' << std::flush;
    if (!std::cout) {
      // Nobody reads the answers any more: the end, as at the end of the input, but
      // the commands not yet answered are not run.
      std::cerr << Texte(TMessage::CliSortieFermee) << std::endl;
      file_.clear();
      occupe_ = false;
      termine(1);
      return;
    }
  }
  occupe_ = false;
  if (quitte_ || (finEntree_ && file_.empty())) termine();
}

void CliVilmaro::tick() {
  // Only "wait" lets the run go on while a command is under way: another command's
  // own readings would meet the tick's.
  if (dansTick_ || (occupe_ && !attenteRun_) || quitte_) return;
  dansTick_ = true;
  acquisition().TimerTimer();
  dansTick_ = false;
  if (!occupe_ && (!file_.empty() || finEntree_ || quitte_))
    QTimer::singleShot(0, this, &CliVilmaro::traiteFile);
}

void CliVilmaro::arretDemande() {
  quitte_ = true;
  // Within a command or a tick, their own end comes here again.
  QTimer::singleShot(0, this, &CliVilmaro::traiteFile);
}

void CliVilmaro::termine(int code) {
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

std::string CliVilmaro::execute(const std::string& ligne) {
  std::string commande = ligne.substr(ligne.find_first_not_of(" \t"));
  std::string arg;
  if (const auto e = commande.find_first_of(" \t"); e != std::string::npos) {
    arg = commande.substr(e);
    commande.erase(e);
    arg.erase(0, arg.find_first_not_of(" \t"));
    while (!arg.empty() && (arg.back() == ' ' || arg.back() == '\t')) arg.pop_back();
  }
  vue_.prendMessages();
  if (commande == "detect") return cmdDetect();
  if (commande == "reset") return cmdReset();
  if (commande == "dark") return cmdNoir();
  if (commande == "blank") return cmdBlanc();
  if (commande == "blank-manual") return cmdBlancManuel(arg);
  if (commande == "green") return cmdVert();
  if (commande == "wavelength") return cmdLongueurOnde(arg);
  if (commande == "beer-blank") return cmdBlancBeer();
  if (commande == "measure") return cmdMesure();
  if (commande == "spectrum") return cmdSpectre();
  if (commande == "transmittance") return cmdTransmittance(arg);
  if (commande == "generation") return cmdGeneration(arg);
  if (commande == "green-filter") return cmdFiltreVert(arg);
  if (commande == "status") return cmdStatut();
  if (commande == "models") return ReponseModeles();
  if (commande == "raw") return cmdBrut(arg);
  if (commande == "mode") return cmdMode(arg);
  if (commande == "modes") return cmdModes();
  if (commande == "scan") return cmdBalayage(arg);
  if (commande == "auto") return cmdAuto(arg);
  if (commande == "deltaabs") return cmdDeltaAbs(arg);
  if (commande == "start") return cmdDemarre();
  if (commande == "stop") return cmdStop();
  if (commande == "wait") return cmdAttends();
  if (commande == "enter") return cmdSaisie(arg);
  if (commande == "undo") return cmdDefaire();
  if (commande == "reset-data") return cmdRaz();
  if (commande == "marker") return cmdRepere(arg);
  if (commande == "markers") return cmdReperes();
  if (commande == "calcul") return cmdCalcul();
  if (commande == "fit") return cmdAjuste(arg);
  if (commande == "peak") return cmdPic();
  if (commande == "results") return cmdResultats(arg);
  if (commande == "export") return cmdExporte(arg);
  if (commande == "clip") return cmdCopie();
  if (commande == "open") return cmdOuvre(arg);
  if (commande == "limits") return cmdLimites();
  if (commande == "quit") {
    quitte_ = true;
    return LigneJson(true).str();
  }
  return erreur(Texte(TMessage::CliCommandeInconnue, {debut(commande)}));
}

bool CliVilmaro::presente(std::string& texte) {
  if (detection().PylexPresent) return true;
  texte = erreur(vue_.etiquetteAbsent.empty() ? Texte(TMessage::CliPylexNonConnectee)
                                              : vue_.etiquetteAbsent);
  return false;
}

void CliVilmaro::ajouteMessages(LigneJson& ligne) {
  const auto m = vue_.prendMessages();
  if (!m.empty()) ligne.champ("messages", m);
}

std::string CliVilmaro::erreurLecture(const TfinLecture& fin) {
  vue_.prendMessages();
  return erreur(fin.message);
}

std::string CliVilmaro::cmdDetect() {
  detection().DetectePylex();
  const Tpylex m = donnees().spectro().pylex();
  LigneJson r(true);
  r.champ("found", detection().PylexPresent).champ("model", nomModele(m));
  if (profilModele(m).voie == TvoiePylex::usb) {
    r.brut("port", "null");
  } else {
    r.champ("port", detection().NumCom).champ("path", session_->ports().chemin(detection().NumCom));
  }
  r.champ("version", detection().VersionPylex);
  if (!detection().PylexPresent) r.champ("absent", vue_.etiquetteAbsent);
  ajouteMessages(r);
  return r.str();
}

std::string CliVilmaro::cmdReset() {
  std::string e;
  if (!presente(e)) return e;
  detection().ResetPylexClick();
  const auto m = vue_.prendMessages();
  if (!m.empty()) return erreur(m.front());
  return LigneJson(true).str();
}

std::string CliVilmaro::cmdNoir() {
  std::string e;
  if (!presente(e)) return e;
  avantReferences();
  const EnSortant apres([this] { apresReferences(); });
  etalonnage_.sortie = false;
  const TfinLecture fin =
      session_->LitReferences([this](FnFinLecture f) { etalonnage_.NoirBtnClick(std::move(f)); });
  if (!fin.faite()) return erreurLecture(fin);
  const Tspectro& s = donnees().spectro();
  LigneJson r(true);
  r.champ("zero", s.zeroSpectro).champ("valid", s.getNoirFait()).champ("deltatCCD", s.deltatCCD);
  ajouteMessages(r);
  return r.str();
}

std::string CliVilmaro::cmdBlanc() {
  std::string e;
  if (!presente(e)) return e;
  avantReferences();
  const EnSortant apres([this] { apresReferences(); });
  if (const std::string r = RefusCommande(*session_, TcommandeSession::Blanc); !r.empty())
    return erreur(r);
  etalonnage_.sortie = false;
  const TfinLecture fin =
      session_->LitReferences([this](FnFinLecture f) { etalonnage_.BlancBtnClick(std::move(f)); });
  if (!fin.faite()) return erreurLecture(fin);
  const Tspectro& s = donnees().spectro();
  LigneJson r(true);
  r.champ("pose", s.pose())
      .champ("nbrePose", s.nbrePose())
      .champ("valid", s.blancFait)
      .champ("abandoned", s.abandonBlanc())
      .champ("evaluations", s.compteurBlanc);
  ajouteMessages(r);
  return r.str();
}

std::string CliVilmaro::cmdBlancManuel(const std::string& arg) {
  std::string e;
  if (!presente(e)) return e;
  avantReferences();
  const EnSortant apres([this] { apresReferences(); });
  const auto p = entier(arg);
  if (!p) return erreur(Texte(TMessage::CliNombreMalEcrit));
  if (const TLimite l = Limites(*session_).pose; !l.contient(*p))
    return erreur(horsLimites(TMessage::CliPoseHorsPlage, l));
  etalonnage_.sortie = false;
  const int pose = *p;
  const TfinLecture fin = session_->LitReferences(
      [this, pose](FnFinLecture f) { etalonnage_.BlancManuelBtnClick(pose, std::move(f)); });
  if (!fin.faite()) return erreurLecture(fin);
  const Tspectro& s = donnees().spectro();
  LigneJson r(true);
  r.champ("pose", s.pose()).champ("nbrePose", s.nbrePose()).champ("valid", s.blancFait);
  ajouteMessages(r);
  return r.str();
}

std::string CliVilmaro::cmdVert() {
  std::string e;
  if (!presente(e)) return e;
  avantReferences();
  const EnSortant apres([this] { apresReferences(); });
  const Tspectro& s = donnees().spectro();
  if (const std::string r = RefusCommande(*session_, TcommandeSession::Vert); !r.empty())
    return erreur(r);
  etalonnage_.sortie = false;
  const TfinLecture fin =
      session_->LitReferences([this](FnFinLecture f) { etalonnage_.VertBtnClick(std::move(f)); });
  if (!fin.faite()) return erreurLecture(fin);
  LigneJson r(true);
  r.champ("indiceVert", static_cast<int>(s.indiceVert))
      .champ("valid", s.getVertFait())
      .champ("lambda", static_cast<int>(arrondiPair(s.getLambda(s.indiceVert))));
  ajouteMessages(r);
  return r.str();
}

std::string CliVilmaro::cmdLongueurOnde(const std::string& arg) {
  const double v = StrToFloatWin(arg);
  if (arg.empty() || v == ValeurManquante) return erreur(Texte(TMessage::CliNombreMalEcrit));
  if (const TLimite l = Limites(*session_).lambdaTravail; !l.contient(v))
    return erreur(horsLimites(TMessage::CliLambdaHorsPlage, l));
  if (const std::string r = RefusCommande(*session_, TcommandeSession::LongueurOnde); !r.empty())
    return erreur(r);
  Tspectro& s = donnees().spectro();
  avantReferences();
  const EnSortant apres([this] { apresReferences(); });
  s.setIndiceBeer(s.IndiceLambda(v));
  return LigneJson(true)
      .champ("indiceBeer", static_cast<int>(s.indiceBeer()))
      .champ("lambdaBeer", s.getLambdaBeer())
      .str();
}

std::string CliVilmaro::cmdBlancBeer() {
  std::string e;
  if (!presente(e)) return e;
  const bool timer = session_->AvantBlancBeer();
  const EnSortant apres([this, timer] { session_->ApresBlancBeer(timer); });
  blancBeer_.ouverture();
  blancBeer_.affichage(timer);
  const TfinLecture fin =
      session_->LitReferences([this](FnFinLecture f) { blancBeer_.BlancBtnClick(std::move(f)); });
  if (!fin.faite()) return erreurLecture(fin);
  const Tspectro& s = donnees().spectro();
  LigneJson r(true);
  r.champ("poseBeer", s.poseBeer()).champ("valid", s.blancBeerFait);
  ajouteMessages(r);
  return r.str();
}

std::string CliVilmaro::cmdMesure() {
  std::string e;
  if (!presente(e)) return e;
  Tspectro& s = donnees().spectro();
  if (const std::string r = RefusCommande(*session_, TcommandeSession::Mesure); !r.empty())
    return erreur(r);
  if (const TfinLecture fin = session_->LitMaintenant(TLectureSpectro::lsBeer); !fin.faite())
    return erreurLecture(fin);
  return LigneJson(true).champ("absorbance", s.ValeurCourante).str();
}

std::string CliVilmaro::cmdSpectre() {
  std::string e;
  if (!presente(e)) return e;
  if (const TfinLecture fin = session_->LitMaintenant(TLectureSpectro::lsSpectre); !fin.faite())
    return erreurLecture(fin);
  const Tspectro& s = donnees().spectro();
  std::string points = "[";
  for (int i = s.getIndiceBleu(); i <= s.getIndiceRouge(); ++i) {
    const auto p = static_cast<indiceSpectre>(i);
    points += (i == s.getIndiceBleu() ? "[" : ",[") + LigneJson::nombre(s.getLambda(p)) + "," +
              LigneJson::nombre(s.vecteurAff[p]) + "]";
  }
  return LigneJson(true).brut("points", points + "]").str();
}

std::string CliVilmaro::cmdTransmittance(const std::string& arg) {
  avantReferences();
  const EnSortant apres([this] { apresReferences(); });
  if (arg != "on" && arg != "off") return erreur("transmittance on|off");
  etalonnage_.AbsTransRGClick(arg == "on" ? 1 : 0);
  return LigneJson(true).str();
}

std::string CliVilmaro::cmdGeneration(const std::string& arg) {
  avantReferences();
  const EnSortant apres([this] { apresReferences(); });
  const int item = arg == "auto" ? 0 : arg == "old" ? 1 : arg == "new" ? 2 : -1;
  if (item < 0) return erreur("generation auto|old|new");
  etalonnage_.CouleurSpectroRGClick(item);
  return LigneJson(true).champ("deltatCCD", donnees().spectro().deltatCCD).str();
}

std::string CliVilmaro::cmdFiltreVert(const std::string& arg) {
  const auto nm = entier(arg);
  if (!nm) return erreur(Texte(TMessage::CliNombreMalEcrit));
  if (const TLimite l = Limites(*session_).filtreVert; !l.contient(*nm))
    return erreur(horsLimites(TMessage::CliFiltreVertHorsPlage, l));
  etalonnage_.filtreVertSEChange(*nm);
  return LigneJson(true).champ("lambdaFiltreVert", lambdaFiltreVert).str();
}

std::string CliVilmaro::cmdStatut() {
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
      .brut("sante", analyse_cli::sante(acquisition().SanteMesure()));
  return r.str();
}

std::string CliVilmaro::cmdBrut(const std::string& arg) {
  const TcodeSpectre code = arg == "blanc"  ? TcodeSpectre::csBlanc
                            : arg == "noir" ? TcodeSpectre::csNoir
                                            : TcodeSpectre::csBrut;
  if (arg != "blanc" && arg != "noir" && arg != "brut") return erreur("raw blanc|brut|noir");
  const auto& rangee = donnees().spectro().rangee(code);
  std::string valeurs = "[";
  for (int i = 0; i < 500; ++i) valeurs += (i ? "," : "") + std::to_string(rangee[i]);
  return LigneJson(true).brut("values", valeurs + "]").str();
}

// --- the acquisition control

void CliVilmaro::avantReferences() {
  // As the window before a reference dialog: the live reading under way gives up.
  session_->AvantReferences();
}

void CliVilmaro::apresReferences() {
  session_->ApresReferences();
}

std::string CliVilmaro::reponseOuErreur(LigneJson& ligne) {
  const auto m = vue_.prendMessages();
  if (!m.empty()) return erreur(m.front());
  return ligne.str();
}

std::string CliVilmaro::cmdMode(const std::string& arg) {
  const std::optional<TModeAcq> mode = modeDeNom(arg);
  if (!mode) {
    std::string noms;
    for (const TprofilMode& p : profilsModes())
      noms += (noms.empty() ? "" : "|") + std::string(p.nom);
    return erreur("mode " + noms);
  }
  vueAcq_.modeDemande = *mode;
  acquisition().ModeItemClick();
  vueAcq_.modeDemande.reset();
  LigneJson r(true);
  r.champ("mode", NomModeCli(donnees().ModeAcq)).champ("state", nomEtat(acquisition().etatAcq));
  return reponseOuErreur(r);
}

std::string CliVilmaro::cmdBalayage(const std::string& arg) {
  if (const std::string r = RefusCommande(*session_, TcommandeSession::Balayage); !r.empty())
    return erreur(r);
  const auto espace = arg.find_first_of(" \t");
  if (espace == std::string::npos) return erreur(Texte(TMessage::CliScanUsage));
  const std::string duree = arg.substr(0, espace);
  const std::string nombre = arg.substr(arg.find_first_not_of(" \t", espace));
  // The edits would quietly show their old values again: a script is told.
  const double secondes = DureeEnSecondes(duree);
  if (secondes == ValeurManquante || !std::isfinite(secondes) || secondes < 0)
    return erreur(Texte(TMessage::CliDureeMalEcrite, {duree}));
  int n = 0;
  const char* debutNombre = nombre.data() + (nombre.front() == '+');
  if (const auto [fin, ec] = std::from_chars(debutNombre, nombre.data() + nombre.size(), n);
      ec != std::errc() || fin != nombre.data() + nombre.size())
    return erreur(Texte(TMessage::CliIntervallesMalEcrits, {nombre}));
  const TLimites limites = Limites(*session_);
  if (!limites.duree.contient(secondes))
    return erreur(horsLimites(TMessage::CliDureeHorsPlage, limites.duree));
  if (!limites.nombre.contient(n))
    return erreur(horsLimites(TMessage::CliNombreHorsPlage, limites.nombre));
  // Applied as leaving each edit applies its text.
  acquisition().DureeEditExit(duree);
  acquisition().NbreEditExit(nombre);
  const TBalayage& b = acquisition().Balayage;
  LigneJson r(true);
  r.champ("duree", b.duree()).champ("nombre", b.nombre()).champ("deltat", b.deltat());
  return reponseOuErreur(r);
}

std::string CliVilmaro::cmdAuto(const std::string& arg) {
  if (arg != "on" && arg != "off") return erreur("auto on|off");
  if (const std::string r = RefusCommande(*session_, TcommandeSession::TempsAuto); !r.empty())
    return erreur(r);
  acquisition().TempsAutoCBClick(arg == "on");
  LigneJson r(true);
  r.champ("automatique", acquisition().Balayage.automatique());
  return reponseOuErreur(r);
}

std::string CliVilmaro::cmdDeltaAbs(const std::string& arg) {
  const double v = StrToFloatWin(arg);
  if (arg.empty() || v == ValeurManquante || !std::isfinite(v))
    return erreur(Texte(TMessage::CliNombreMalEcrit));
  if (const TLimite l = Limites(*session_).deltaAbs; !l.contient(v))
    return erreur(horsLimites(TMessage::CliDeltaAbsHorsPlage, l));
  TBalayage& b = acquisition().Balayage;
  b.ChoisitDeltaAbs(v);
  LigneJson r(true);
  r.champ("deltaAbsMax", b.deltaAbsMax);
  return reponseOuErreur(r);
}

std::string CliVilmaro::cmdDemarre() {
  std::string e;
  if (!presente(e)) return e;
  if (const std::string r = RefusCommande(*session_, TcommandeSession::Demarre); !r.empty())
    return erreur(r);
  if (const TfinLecture fin = session_->Demarre(); !fin.faite()) return erreurLecture(fin);
  LigneJson r(true);
  r.champ("state", nomEtat(acquisition().etatAcq)).champ("Nbre", donnees().Nbre);
  return reponseOuErreur(r);
}

std::string CliVilmaro::cmdStop() {
  if (const std::string r = RefusCommande(*session_, TcommandeSession::Stop); !r.empty())
    return erreur(r);
  acquisition().StopBtnClick();
  LigneJson r(true);
  r.champ("state", nomEtat(acquisition().etatAcq)).champ("Nbre", donnees().Nbre);
  return reponseOuErreur(r);
}

std::string CliVilmaro::cmdAttends() {
  if (acquisition().etatAcq == TetatAcq::eaAttenteResul) {
    // The run's own duration from its start, its last reading's bound (a reading
    // that started just before the end), and a margin for a busy machine.
    const double ecoule = acquisition().SecondesDepuis(acquisition().DebutAcquisition);
    const double reste = std::max(0.0, acquisition().Balayage.duree() - ecoule);
    const TLectureSpectro lecture = profilMode(donnees().ModeAcq).spectre()
                                        ? TLectureSpectro::lsSpectre
                                        : TLectureSpectro::lsBeer;
    const std::uint64_t fin = pompe_.millisecondes() + static_cast<std::uint64_t>(reste * 1000) +
                              delaiLectureMs(donnees().spectro(), lecture) + kMargeAttenteMs;
    attenteRun_ = true;
    // A missed reading is a missed point and the run goes on; only a lost interface
    // ends it before its time (its points stay).
    while (acquisition().etatAcq == TetatAcq::eaAttenteResul && pompe_.millisecondes() < fin &&
           detection().PylexPresent)
      pompe_.laisserPasser();
    attenteRun_ = false;
  }
  const bool fini = acquisition().etatAcq != TetatAcq::eaAttenteResul;
  LigneJson r(fini);
  if (!fini) r.champ("error", Texte(TMessage::CliPasTerminee));
  r.champ("state", nomEtat(acquisition().etatAcq)).champ("Nbre", donnees().Nbre);
  ajouteMessages(r);
  return r.str();
}

std::string CliVilmaro::cmdSaisie(const std::string& arg) {
  if (const std::string r = RefusCommande(*session_, TcommandeSession::Saisie); !r.empty())
    return erreur(r);
  const TprofilMode& mode = profilMode(donnees().ModeAcq);
  // Typed in the free row, as the window's grid has it: the point takes the last live
  // reading, and with every row taken the last point's value changes.
  const TresultatSaisie saisie = acquisition().SaisitValeur(arg);
  vue_.prendMessages();
  if (saisie.issue != TissueSaisie::isEnregistree && saisie.issue != TissueSaisie::isModifiee)
    return erreur(saisie.message.empty() ? Texte(TMessage::PointNonAjoute) : saisie.message);
  LigneJson r(true);
  r.champ("Nbre", donnees().Nbre);
  if (!mode.spectre())
    r.champ("absorbance",
            donnees().spectro().vecteurAff[static_cast<std::size_t>(donnees().Nbre - 1)]);
  else
    r.brut("absorbance", "null");
  return r.str();
}

std::string CliVilmaro::cmdDefaire() {
  if (const std::string r = RefusCommande(*session_, TcommandeSession::Defaire); !r.empty())
    return erreur(r);
  acquisition().UndoBtnClick();
  LigneJson r(true);
  r.champ("Nbre", donnees().Nbre);
  return reponseOuErreur(r);
}

std::string CliVilmaro::cmdRaz() {
  if (const std::string r = RefusCommande(*session_, TcommandeSession::Raz); !r.empty())
    return erreur(r);
  acquisition().ResetBtnClick(true);
  LigneJson r(true);
  r.champ("Nbre", donnees().Nbre).champ("state", nomEtat(acquisition().etatAcq));
  return reponseOuErreur(r);
}

std::string CliVilmaro::cmdRepere(const std::string& arg) {
  if (const std::string r = RefusCommande(*session_, TcommandeSession::Repere); !r.empty())
    return erreur(r);
  vueAcq_.texteRepere = arg;
  acquisition().RepereBtnClick();
  vueAcq_.texteRepere.reset();
  LigneJson r(true);
  r.champ("markers", static_cast<int>(donnees().ListeRepere.size()));
  return reponseOuErreur(r);
}

std::string CliVilmaro::cmdReperes() {
  std::string liste = "[";
  for (const Trepere& r : donnees().ListeRepere)
    liste += (liste.size() > 1 ? ",[" : "[") + LigneJson::nombre(r.Valeur) + "," +
             LigneJson::texte(r.Text) + "]";
  return LigneJson(true).brut("markers", liste + "]").str();
}

std::string CliVilmaro::cmdCalcul() {
  std::string e;
  if (!presente(e)) return e;
  if (const std::string r = RefusCommande(*session_, TcommandeSession::Calcul); !r.empty())
    return erreur(r);
  const Tspectro& s = donnees().spectro();
  if (s.blancFait && s.getNoirFait()) {
    // The live reading the window shows when the button is clicked.
    if (const TfinLecture fin = session_->LitMaintenant(TLectureSpectro::lsBeer); !fin.faite())
      return erreurLecture(fin);
  }
  const int avant = acquisition().Beer.NbreCalc;
  acquisition().EnregistreBtnClick();
  const auto m = vue_.prendMessages();
  if (!m.empty()) return erreur(m.front());
  const TBeerLambert& b = acquisition().Beer;
  if (b.NbreCalc <= avant) return erreur(Texte(TMessage::CliCalculNonFait));
  const auto n = static_cast<std::size_t>(b.NbreCalc - 1);
  return LigneJson(true)
      .champ("concentration", b.ConcCalc[n])
      .champ("absorbance", b.AbsCalc[n])
      .champ("pente", b.Pente)
      .brut("droite",
            analyse_cli::concentrationDroite(acquisition().AnalyseEtalonnage(), b.AbsCalc[n]))
      .str();
}

namespace {

// What comes before the last two words ("a b.png 800 600" gives "a b.png"); empty without them.
std::string avantDeuxMots(const std::string& texte) {
  const auto fin = texte.find_last_of(' ');
  if (fin == std::string::npos || fin == 0) return {};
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
  hote_.fichier = arg;
  formDDE().FileSaveBtnClick();
  hote_.fichier.reset();
  const auto m = vue_.prendMessages();
  if (!m.empty()) return erreur(m.front());
  if (formDDE().DernierFichier().empty()) return erreur(Texte(TMessage::CliDonneesNonEnregistrees));
  return LigneJson(true)
      .champ("file", formDDE().DernierFichier())
      .champ("reperesPerdus", perdus)
      .str();
}

std::string CliVilmaro::cmdExporteImage(const std::string& arg) {
  // The size is two numbers after the name, which may itself hold spaces.
  std::string fichier = arg;
  int largeur = 1280, hauteur = 720;
  if (!FormatImageDe(arg)) {
    fichier = avantDeuxMots(arg);
    if (!FormatImageDe(fichier)) return erreur(Texte(TMessage::CliExportImageUsage));
    const auto fin = arg.find_last_of(' ');
    const std::string l = arg.substr(fichier.size() + 1, fin - fichier.size() - 1);
    const std::string h = arg.substr(fin + 1);
    const auto entier = [](const std::string& t, int& v) {
      const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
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

std::string CliVilmaro::cmdCopie() {
  if (const std::string r = RefusCommande(*session_, TcommandeSession::Copie); !r.empty())
    return erreur(r);
  pressePapiers_.prendTexte();
  formDDE().ClipSaveBtnClick();
  const auto m = vue_.prendMessages();
  if (!m.empty()) return erreur(m.front());
  const auto texte = pressePapiers_.prendTexte();
  if (!texte) return erreur(Texte(TMessage::CliRienCopie));
  return LigneJson(true).champ("text", *texte).str();
}
