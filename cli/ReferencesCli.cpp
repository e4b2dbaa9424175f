// SPDX-License-Identifier: GPL-3.0-or-later
// The references' commands: the dark, the blanks, the green, the working wavelength(s)
// and the sensor's settings, each between the steps the reference dialogs take.
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "CliVilmaro.h"
#include "Json.h"
#include "OutilsCli.h"
#include "capteur/Arrondi.h"
#include "langue/Messages.h"
#include "modele/ProfilMode.h"
#include "modele/ValeurManquante.h"
#include "modele/ZVTUTIL.h"
#include "session/Limites.h"

using namespace vilmaro;
using namespace outils_cli;

// Each reference command here calls avantReferences and then holds an EnSortant that calls
// apresReferences on every return, the early error returns included. LitReferences hands the
// lambda a completion callback, which goes on to the calibration object, and returns how the
// reading ended.
std::string CliVilmaro::cmdNoir(const std::string&) {
  avantReferences();
  const EnSortant apres([this] { apresReferences(); });
  etalonnage_.sortie = false;
  const TfinLecture fin =
      session_->LitReferences([this](FnFinLecture f) { etalonnage_.LitNoir(std::move(f)); });
  // An unfinished reading answers with erreurLecture's text, and ajouteMessages is not called.
  if (!fin.faite()) return erreurLecture(fin);
  const Tspectro& s = donnees().spectro();
  LigneJson r(true);
  r.champ("zero", s.zeroSpectro).champ("valid", s.getNoirFait()).champ("deltatCCD", s.deltatCCD);
  ajouteMessages(r);
  return r.str();
}

std::string CliVilmaro::cmdBlanc(const std::string&) {
  avantReferences();
  const EnSortant apres([this] { apresReferences(); });
  // The refusal is checked after avantReferences, so a refused blank still interrupts the live
  // reading, and apresReferences still runs on the way out.
  if (const std::string r = RefusCommande(*session_, TcommandeSession::Blanc); !r.empty())
    return erreur(r);
  etalonnage_.sortie = false;
  const TfinLecture fin =
      session_->LitReferences([this](FnFinLecture f) { etalonnage_.LitBlanc(std::move(f)); });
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
  avantReferences();
  const EnSortant apres([this] { apresReferences(); });
  // The exposure must be a whole number within Limites(...).pose before any reading starts. A
  // malformed number and an out-of-range one give different messages.
  const auto p = entier(arg);
  if (!p) return erreur(Texte(TMessage::CliNombreMalEcrit));
  if (const TLimite l = Limites(*session_).pose; !l.contient(*p))
    return erreur(horsLimites(TMessage::CliPoseHorsPlage, l));
  etalonnage_.sortie = false;
  // Copied into a plain int so the lambda captures the value itself, not the optional.
  const int pose = *p;
  const TfinLecture fin = session_->LitReferences(
      [this, pose](FnFinLecture f) { etalonnage_.LitBlancManuel(pose, std::move(f)); });
  if (!fin.faite()) return erreurLecture(fin);
  const Tspectro& s = donnees().spectro();
  LigneJson r(true);
  r.champ("pose", s.pose()).champ("nbrePose", s.nbrePose()).champ("valid", s.blancFait);
  ajouteMessages(r);
  return r.str();
}

std::string CliVilmaro::cmdVert(const std::string&) {
  avantReferences();
  const EnSortant apres([this] { apresReferences(); });
  // s is a reference taken before the reading, so the answer below reads indiceVert as LitVert
  // left it.
  const Tspectro& s = donnees().spectro();
  if (const std::string r = RefusCommande(*session_, TcommandeSession::Vert); !r.empty())
    return erreur(r);
  etalonnage_.sortie = false;
  const TfinLecture fin =
      session_->LitReferences([this](FnFinLecture f) { etalonnage_.LitVert(std::move(f)); });
  if (!fin.faite()) return erreurLecture(fin);
  LigneJson r(true);
  r.champ("indiceVert", static_cast<int>(s.indiceVert))
      .champ("valid", s.getVertFait())
      .champ("lambda", static_cast<int>(arrondiPair(s.getLambda(s.indiceVert))));
  ajouteMessages(r);
  return r.str();
}

// The checks run in this order: number, range, then the core's refusal. Only when all three pass
// does avantReferences run, so a rejected wavelength leaves the live reading going.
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
  // The typed wavelength becomes the index IndiceLambda maps it to. The answer reports that index
  // and getLambdaBeer, which need not equal the typed value.
  s.setIndiceBeer(s.IndiceLambda(v));
  return LigneJson(true)
      .champ("indiceBeer", static_cast<int>(s.indiceBeer()))
      .champ("lambdaBeer", s.getLambdaBeer())
      .str();
}

// Words are split on whitespace. Each must be a number inside lambdaTravail, and the first bad one
// ends the command before anything changes. With "500 600 650", 500 sets the Beer index as
// cmdLongueurOnde does, and 600 and 650 go to ChoisitLambdasCinetique.
std::string CliVilmaro::cmdLambdasCinetique(const std::string& arg) {
  std::vector<double> lambdas;
  std::istringstream mots(arg);
  for (std::string mot; mots >> mot;) {
    const double v = StrToFloatWin(mot);
    if (v == ValeurManquante) return erreur(Texte(TMessage::CliNombreMalEcrit));
    if (const TLimite l = Limites(*session_).lambdaTravail; !l.contient(v))
      return erreur(horsLimites(TMessage::CliLambdaHorsPlage, l));
    lambdas.push_back(v);
  }
  // Between one and LambdasCinetiqueMaxi wavelengths; an empty argument fails here.
  if (lambdas.empty() || lambdas.size() > LambdasCinetiqueMaxi)
    return erreur(Texte(TMessage::CliLambdasCinetiqueNombre));
  if (const std::string r = RefusCommande(*session_, TcommandeSession::LambdasCinetique);
      !r.empty())
    return erreur(r);
  Tspectro& s = donnees().spectro();
  {
    avantReferences();
    const EnSortant apres([this] { apresReferences(); });
    s.setIndiceBeer(s.IndiceLambda(lambdas.front()));
  }
  // The first wavelength is left out here, since setIndiceBeer has already applied it.
  acquisition().ChoisitLambdasCinetique({lambdas.begin() + 1, lambdas.end()});
  std::string liste = "[";
  // The answer lists LambdaSerie for each series the data hold, as a JSON array built by hand and
  // inserted raw.
  for (std::size_t k = 0; k < donnees().series().size(); ++k)
    liste += (k ? "," : "") + LigneJson::nombre(acquisition().LambdaSerie(k));
  return LigneJson(true).brut("lambdas", liste + "]").str();
}

std::string CliVilmaro::cmdBlancBeer(const std::string&) {
  // AvantBlancBeer returns a flag that affichage receives and that ApresBlancBeer gets back on
  // every way out.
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

std::string CliVilmaro::cmdTransmittance(const std::string& arg) {
  avantReferences();
  const EnSortant apres([this] { apresReferences(); });
  // The argument is checked only after avantReferences, so even a misspelt argument interrupts the
  // live reading.
  if (arg != "on" && arg != "off") return erreur("transmittance on|off");
  etalonnage_.ChoisitTransmittance(arg == "on");
  return LigneJson(true).str();
}

std::string CliVilmaro::cmdGeneration(const std::string& arg) {
  avantReferences();
  const EnSortant apres([this] { apresReferences(); });
  // auto, old and new map to csAuto, csBleu and csNoirNew; any other word leaves the optional
  // empty.
  std::optional<TcouleurSpectro> generation;
  if (arg == "auto")
    generation = TcouleurSpectro::csAuto;
  else if (arg == "old")
    generation = TcouleurSpectro::csBleu;
  else if (arg == "new")
    generation = TcouleurSpectro::csNoirNew;
  if (!generation) return erreur("generation auto|old|new");
  etalonnage_.ChoisitGeneration(*generation);
  // Reports deltatCCD as it stands after the choice.
  return LigneJson(true).champ("deltatCCD", donnees().spectro().deltatCCD).str();
}

// No avantReferences here: the green filter is set without interrupting the live reading, and the
// answer reports the global lambdaFiltreVert.
std::string CliVilmaro::cmdFiltreVert(const std::string& arg) {
  const auto nm = entier(arg);
  if (!nm) return erreur(Texte(TMessage::CliNombreMalEcrit));
  if (const TLimite l = Limites(*session_).filtreVert; !l.contient(*nm))
    return erreur(horsLimites(TMessage::CliFiltreVertHorsPlage, l));
  etalonnage_.ChoisitFiltreVert(*nm);
  return LigneJson(true).champ("lambdaFiltreVert", lambdaFiltreVert).str();
}

void CliVilmaro::avantReferences() {
  // As the window before a reference dialog: the live reading under way gives up.
  session_->AvantReferences();
}

void CliVilmaro::apresReferences() {
  session_->ApresReferences();
}
