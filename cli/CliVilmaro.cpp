#include "CliVilmaro.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <cmath>
#include <iostream>
#include <unistd.h>

#include "Json.h"
#include "app/EmplacementReglages.h"
#include "link/DossierProgramme.h"
#include "model/ZVTUTIL.h"
#include "spectro/Arrondi.h"
#include "spectro/Tspectro.h"

using namespace vilmaro;

namespace {

struct NomModele {
  const char* nom;
  Tpylex modele;
};
constexpr NomModele kModeles[] = {{"ZVT2", Tpylex::oZVT2},         {"ZVK", Tpylex::oZVK},
                                  {"Ambulant", Tpylex::oAmbulant}, {"ZVT", Tpylex::oZVT},
                                  {"PylexLab", Tpylex::oPylexLab}, {"ZVK2", Tpylex::oZVK2}};

std::string nomModele(Tpylex m) {
  for (const auto& n : kModeles)
    if (n.modele == m) return n.nom;
  return {};
}

std::string erreur(const std::string& texte) {
  return LigneJson(false).champ("error", texte).str();
}

// A typed integer; nullopt when the text is not one.
std::optional<int> entier(const std::string& texte) {
  const double v = StrToFloatWin(texte);
  if (v == ValeurManquante || !std::isfinite(v) || std::fabs(v) > 1e6) return std::nullopt;
  if (v != std::floor(v)) return std::nullopt;
  return static_cast<int>(v);
}

} // namespace

std::optional<OptionsCli> litOptions(int argc, char* argv[], std::string& message) {
  OptionsCli o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const auto valeur = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) {
        message = "Valeur manquante après " + a;
        return std::nullopt;
      }
      return std::string(argv[++i]);
    };
    if (a == "--model") {
      const auto v = valeur();
      if (!v) return std::nullopt;
      for (const auto& n : kModeles)
        if (*v == n.nom) o.modele = n.modele;
      if (!o.modele) {
        message = "Modèle inconnu : " + *v + " (ZVT2, ZVK, Ambulant, ZVT, PylexLab, ZVK2)";
        return std::nullopt;
      }
    } else if (a == "--port") {
      const auto v = valeur();
      if (!v) return std::nullopt;
      o.port = *v;
    } else if (a == "--settings") {
      const auto v = valeur();
      if (!v) return std::nullopt;
      o.reglages = *v;
    } else if (a == "--separator") {
      const auto v = valeur();
      if (!v) return std::nullopt;
      if (*v != "," && *v != ".") {
        message = "Séparateur décimal : \",\" ou \".\"";
        return std::nullopt;
      }
      o.separateur = (*v)[0];
    } else if (a == "--help" || a == "-h") {
      message = "vilmaro-cli [--model ZVT2|ZVK|Ambulant|ZVT|PylexLab|ZVK2] [--port N|CHEMIN]\n"
                "            [--settings FICHIER] [--separator ,|.]\n"
                "Une commande par ligne sur l'entrée standard, une ligne JSON par réponse.";
      return std::nullopt;
    } else {
      message = "Option inconnue : " + a;
      return std::nullopt;
    }
  }
  return o;
}

CliVilmaro::CliVilmaro(const OptionsCli& options)
    : pilote_(dossierProgramme()), liaison_(port_, pompe_, graphe_.spectro(), vue_),
      etalonnage_(liaison_, vue_), lambda_(liaison_, vue_), blancBeer_(liaison_, vue_),
      dialogues_(etalonnage_, lambda_, blancBeer_) {
  if (options.separateur != 0) setSeparateurDecimal(options.separateur);
  liaison_.setDialogues(&dialogues_);
  recepteur_.setTraitement(
      [this](std::uint32_t m, std::uint32_t p) { liaison_.messageZVK2(m, p); });
  if (!pilote_.present()) std::cerr << "pilote USB : " << pilote_.raisonAbsence() << std::endl;

  std::string chemin = options.reglages;
  if (chemin.empty()) {
    const std::string config =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString() + "/";
    chemin = CheminReglages(dossierProgramme(), "vilmaro", config);
  }
  reglages_ = TFichierIni(chemin);
  reglages_.charge();

  const auto utilitaires = TUtilitairesPylex::charge(dossierProgramme());
  if (!utilitaires.erreur.empty()) std::cerr << utilitaires.erreur << std::endl;
  detection_ =
      std::make_unique<TDetectionPylex>(liaison_, ports_, pilote_, recepteur_, utilitaires);
  ChargeReglages(reglages_, valeursReglages());
  ports_ = TCorrespondancePorts::depuisReglages(reglages_, peripheriquesSerie);

  if (options.modele) graphe_.spectro().setPylex(*options.modele);
  if (!options.port.empty()) {
    if (const auto n = entier(options.port); n && *n > 0)
      detection_->NumCom = *n;
    else
      detection_->NumCom = ports_.numeroPour(options.port);
  }
  detection_->PreparePylexChoix();
  for (const std::string& m : vue_.prendMessages()) std::cerr << "message : " << m << std::endl;
}

CliVilmaro::~CliVilmaro() = default;

TvaleursReglages CliVilmaro::valeursReglages() {
  return TvaleursReglages{graphe_,      detection_->NumCom, nomConstante_, uniteConstante_,
                          commentaire_, deltaAbsMax_,       *this};
}

void CliVilmaro::demarre() {
  notificateur_ = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
  connect(notificateur_.get(), &QSocketNotifier::activated, this, &CliVilmaro::lisEntree);
}

void CliVilmaro::lisEntree() {
  char tampon[4096];
  const ssize_t n = ::read(STDIN_FILENO, tampon, sizeof tampon);
  if (n <= 0) {
    notificateur_->setEnabled(false);
    finEntree_ = true;
    if (!entree_.empty()) file_.push_back(std::exchange(entree_, {}));
  } else {
    entree_.append(tampon, static_cast<std::size_t>(n));
    std::size_t fin;
    while ((fin = entree_.find('\n')) != std::string::npos) {
      file_.push_back(entree_.substr(0, fin));
      entree_.erase(0, fin + 1);
    }
  }
  traiteFile();
}

void CliVilmaro::traiteFile() {
  // Commands wait by running events: a line read meanwhile waits its turn.
  if (occupe_) return;
  occupe_ = true;
  while (!file_.empty() && !quitte_) {
    std::string ligne = file_.front();
    file_.pop_front();
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    if (ligne.find_first_not_of(" \t") == std::string::npos) continue;
    std::cout << execute(ligne) << '\n' << std::flush;
  }
  occupe_ = false;
  if (quitte_ || (finEntree_ && file_.empty())) termine();
}

void CliVilmaro::termine() {
  if (notificateur_) notificateur_->setEnabled(false);
  // As the program leaves the interface when its window closes.
  detection_->FermeturePylex();
  SauveReglages(reglages_, valeursReglages());
  if (!reglages_.enregistre())
    std::cerr << "réglages non enregistrés : " << reglages_.erreur() << std::endl;
  QCoreApplication::exit(0);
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
  if (commande == "raw") return cmdBrut(arg);
  if (commande == "quit") {
    quitte_ = true;
    return LigneJson(true).str();
  }
  return erreur("Commande inconnue : " + commande);
}

bool CliVilmaro::presente(std::string& texte) const {
  if (detection_->PylexPresent) return true;
  texte = erreur(vue_.etiquetteAbsent.empty() ? "Pylex non connectée" : vue_.etiquetteAbsent);
  return false;
}

void CliVilmaro::ajouteMessages(LigneJson& ligne) {
  const auto m = vue_.prendMessages();
  if (!m.empty()) ligne.champ("messages", m);
}

bool CliVilmaro::attendLectures() {
  const Tspectro& s = graphe_.spectro();
  const std::uint32_t debut = pompe_.ticks();
  std::uint32_t progres = debut;
  int indice = s.indice;
  std::uint64_t fins = liaison_.nbreFinLectures();
  while (liaison_.LectureEnCours) {
    pompe_.laisserPasser();
    const std::uint32_t t = pompe_.ticks();
    if (s.indice != indice || liaison_.nbreFinLectures() != fins) {
      indice = s.indice;
      fins = liaison_.nbreFinLectures();
      progres = t;
    }
    if (liaison_.LectureEnCours &&
        (t > progres + kTicksSansProgres || t > debut + kTicksMaxLectures)) {
      liaison_.ArretLecture();
      liaison_.LectureEnCours = false;
      return false;
    }
  }
  return detection_->PylexPresent;
}

std::string CliVilmaro::erreurLecture() {
  vue_.prendMessages();
  if (!detection_->PylexPresent && !vue_.statut.empty()) return erreur(vue_.statut);
  return erreur("Pas de réponse de Pylex : lecture abandonnée");
}

std::string CliVilmaro::cmdDetect() {
  detection_->DetectePylex();
  const Tpylex m = graphe_.spectro().pylex();
  LigneJson r(true);
  r.champ("found", detection_->PylexPresent).champ("model", nomModele(m));
  if (m == Tpylex::oZVK2) {
    r.brut("port", "null");
  } else {
    r.champ("port", detection_->NumCom).champ("path", ports_.chemin(detection_->NumCom));
  }
  r.champ("version", detection_->VersionPylex);
  if (!detection_->PylexPresent) r.champ("absent", vue_.etiquetteAbsent);
  ajouteMessages(r);
  return r.str();
}

std::string CliVilmaro::cmdReset() {
  std::string e;
  if (!presente(e)) return e;
  detection_->ResetPylexClick();
  const auto m = vue_.prendMessages();
  if (!m.empty()) return erreur(m.front());
  return LigneJson(true).str();
}

std::string CliVilmaro::cmdNoir() {
  std::string e;
  if (!presente(e)) return e;
  etalonnage_.sortie = false;
  etalonnage_.NoirBtnClick();
  if (!attendLectures()) return erreurLecture();
  const Tspectro& s = graphe_.spectro();
  LigneJson r(true);
  r.champ("zero", s.zeroSpectro).champ("valid", s.getNoirFait()).champ("deltatCCD", s.deltatCCD);
  ajouteMessages(r);
  return r.str();
}

std::string CliVilmaro::cmdBlanc() {
  std::string e;
  if (!presente(e)) return e;
  if (!graphe_.spectro().getNoirFait()) return erreur("Le noir doit avoir été fait");
  etalonnage_.sortie = false;
  etalonnage_.BlancBtnClick();
  if (!attendLectures()) return erreurLecture();
  const Tspectro& s = graphe_.spectro();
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
  const auto p = entier(arg);
  if (!p) return erreur("Nombre mal écrit");
  etalonnage_.sortie = false;
  // The spin edit keeps the exposure within its limits.
  etalonnage_.BlancManuelBtnClick(std::clamp(*p, 4, etalonnage_.poseMax()));
  if (!attendLectures()) return erreurLecture();
  const Tspectro& s = graphe_.spectro();
  LigneJson r(true);
  r.champ("pose", s.pose()).champ("nbrePose", s.nbrePose()).champ("valid", s.blancFait);
  ajouteMessages(r);
  return r.str();
}

std::string CliVilmaro::cmdVert() {
  std::string e;
  if (!presente(e)) return e;
  const Tspectro& s = graphe_.spectro();
  if (!s.blancFait || !s.getNoirFait()) return erreur("Le blanc doit avoir été fait");
  etalonnage_.sortie = false;
  etalonnage_.VertBtnClick();
  if (!attendLectures()) return erreurLecture();
  LigneJson r(true);
  r.champ("indiceVert", static_cast<int>(s.indiceVert))
      .champ("valid", s.getVertFait())
      .champ("lambda", static_cast<int>(arrondiPair(s.getLambda(s.indiceVert))));
  ajouteMessages(r);
  return r.str();
}

std::string CliVilmaro::cmdLongueurOnde(const std::string& arg) {
  const double v = StrToFloatWin(arg);
  if (arg.empty() || v == ValeurManquante) return erreur("Nombre mal écrit");
  if (v < 400 || v > 800) return erreur("Longueur d'onde hors de 400 à 800 nm");
  Tspectro& s = graphe_.spectro();
  s.setIndiceBeer(s.IndiceLambda(v));
  return LigneJson(true)
      .champ("indiceBeer", static_cast<int>(s.indiceBeer()))
      .champ("lambdaBeer", s.getLambdaBeer())
      .str();
}

std::string CliVilmaro::cmdBlancBeer() {
  std::string e;
  if (!presente(e)) return e;
  blancBeer_.ouverture();
  blancBeer_.BlancBtnClick();
  if (!attendLectures()) return erreurLecture();
  const Tspectro& s = graphe_.spectro();
  LigneJson r(true);
  r.champ("poseBeer", s.poseBeer()).champ("valid", s.blancBeerFait);
  ajouteMessages(r);
  return r.str();
}

std::string CliVilmaro::cmdMesure() {
  std::string e;
  if (!presente(e)) return e;
  Tspectro& s = graphe_.spectro();
  if (!s.blancFait || !s.getNoirFait())
    return erreur("Le noir et le blanc doivent avoir été faits");
  liaison_.LanceSpectre(TLectureSpectro::lsBeer);
  if (!attendLectures()) return erreurLecture();
  return LigneJson(true).champ("absorbance", s.ValeurCourante).str();
}

std::string CliVilmaro::cmdSpectre() {
  std::string e;
  if (!presente(e)) return e;
  liaison_.LanceSpectre(TLectureSpectro::lsSpectre);
  if (!attendLectures()) return erreurLecture();
  const Tspectro& s = graphe_.spectro();
  std::string points = "[";
  for (int i = s.getIndiceBleu(); i <= s.getIndiceRouge(); ++i) {
    const auto p = static_cast<indiceSpectre>(i);
    points += (i == s.getIndiceBleu() ? "[" : ",[") + LigneJson::nombre(s.getLambda(p)) + "," +
              LigneJson::nombre(s.vecteurAff[p]) + "]";
  }
  return LigneJson(true).brut("points", points + "]").str();
}

std::string CliVilmaro::cmdTransmittance(const std::string& arg) {
  if (arg != "on" && arg != "off") return erreur("transmittance on|off");
  etalonnage_.AbsTransRGClick(arg == "on" ? 1 : 0);
  return LigneJson(true).str();
}

std::string CliVilmaro::cmdGeneration(const std::string& arg) {
  const int item = arg == "auto" ? 0 : arg == "old" ? 1 : arg == "new" ? 2 : -1;
  if (item < 0) return erreur("generation auto|old|new");
  etalonnage_.CouleurSpectroRGClick(item);
  Tspectro& s = graphe_.spectro();
  // The timing of the next reading, which the next command build fixes.
  if (s.couleurSpectro == TcouleurSpectro::csBleu)
    s.deltatCCD = 52;
  else if (s.couleurSpectro == TcouleurSpectro::csNoirNew)
    s.deltatCCD = 32;
  return LigneJson(true).champ("deltatCCD", s.deltatCCD).str();
}

std::string CliVilmaro::cmdFiltreVert(const std::string& arg) {
  const auto nm = entier(arg);
  if (!nm) return erreur("Nombre mal écrit");
  etalonnage_.filtreVertSEChange(std::clamp(*nm, 520, 550));
  return LigneJson(true).champ("lambdaFiltreVert", lambdaFiltreVert).str();
}

std::string CliVilmaro::cmdStatut() {
  const Tspectro& s = graphe_.spectro();
  LigneJson r(true);
  r.champ("mode", NomModeAcq(graphe_.ModeAcq))
      .champ("Nbre", graphe_.Nbre)
      .champ("noir", s.getNoirFait())
      .champ("blanc", s.blancFait)
      .champ("vert", s.getVertFait())
      .champ("lambdaBeer", s.getLambdaBeer())
      .champ("model", nomModele(s.pylex()))
      .champ("present", detection_->PylexPresent)
      .champ("transmittance", s.isTransmittance)
      .champ("deltatCCD", s.deltatCCD);
  return r.str();
}

std::string CliVilmaro::cmdBrut(const std::string& arg) {
  const TcodeSpectre code = arg == "blanc"  ? TcodeSpectre::csBlanc
                            : arg == "noir" ? TcodeSpectre::csNoir
                                            : TcodeSpectre::csBrut;
  if (arg != "blanc" && arg != "noir" && arg != "brut") return erreur("raw blanc|brut|noir");
  const auto& rangee = graphe_.spectro().rangee(code);
  std::string valeurs = "[";
  for (int i = 0; i < 500; ++i) valeurs += (i ? "," : "") + std::to_string(rangee[i]);
  return LigneJson(true).brut("values", valeurs + "]").str();
}
