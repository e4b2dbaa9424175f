// SPDX-License-Identifier: GPL-3.0-or-later
// The acquisition's commands: the mode, the scan box, the run's start, stop and wait,
// the keyboard entries, the markers and the Beer-Lambert calculation.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "AnalyseCli.h"
#include "CliVilmaro.h"
#include "Json.h"
#include "OutilsCli.h"
#include "langue/Messages.h"
#include "modele/ProfilMode.h"
#include "modele/ZVTUTIL.h"
#include "session/Limites.h"

using namespace vilmaro;
using namespace outils_cli;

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

// The argument is the duration, then the number of intervals after one or more blanks; `execute`
// has already trimmed both ends, so `nombre` is never empty here. Nothing is applied until both
// values are read and inside the session's limits.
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
  // `std::from_chars` takes no leading '+', so one is stepped over: "+30" reads 30, while "30x" is
  // refused because the parse stops before the end of the text.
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
  acquisition().ChoisitDuree(duree);
  acquisition().ChoisitNombre(nombre);
  // The answer reads the box after both choices, so `deltat` is the value derived from the new
  // duration and number.
  const TBalayage& b = acquisition().Balayage;
  LigneJson r(true);
  r.champ("duree", b.duree()).champ("nombre", b.nombre()).champ("deltat", b.deltat());
  return reponseOuErreur(r);
}

std::string CliVilmaro::cmdAuto(const std::string& arg) {
  // Only the exact words "on" and "off" are taken. This is checked before the session's refusal,
  // so a misspelled word gets the usage text.
  if (arg != "on" && arg != "off") return erreur("auto on|off");
  if (const std::string r = RefusCommande(*session_, TcommandeSession::TempsAuto); !r.empty())
    return erreur(r);
  acquisition().ChoisitTempsAuto(arg == "on");
  LigneJson r(true);
  r.champ("automatique", acquisition().Balayage.automatique());
  return reponseOuErreur(r);
}

std::string CliVilmaro::cmdDeltaAbs(const std::string& arg) {
  const double v = StrToFloatWin(arg);
  // An empty argument is refused by its own test, before `StrToFloatWin`'s result is even looked
  // at.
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

std::string CliVilmaro::cmdDemarre(const std::string&) {
  if (const std::string r = RefusCommande(*session_, TcommandeSession::Demarre); !r.empty())
    return erreur(r);
  // The session's own start can fail on its first reading; that reading's message becomes the
  // answer.
  if (const TfinLecture fin = session_->Demarre(); !fin.faite()) return erreurLecture(fin);
  LigneJson r(true);
  r.champ("state", nomEtat(acquisition().etatAcq)).champ("Nbre", donnees().Nbre);
  return reponseOuErreur(r);
}

std::string CliVilmaro::cmdStop(const std::string&) {
  if (const std::string r = RefusCommande(*session_, TcommandeSession::Stop); !r.empty())
    return erreur(r);
  // `RefusCommande` already decided whether a stop is allowed now; `Arrete` runs unconditionally
  // once it passes.
  acquisition().Arrete();
  LigneJson r(true);
  r.champ("state", nomEtat(acquisition().etatAcq)).champ("Nbre", donnees().Nbre);
  return reponseOuErreur(r);
}

std::string CliVilmaro::cmdAttends(const std::string&) {
  // Only a run still waiting for its readings is waited on; otherwise the answer is given at once
  // from the current state.
  if (acquisition().etatAcq == TetatAcq::eaAttenteResul) {
    // The run's own duration from its start, its last reading's bound (a reading
    // that started just before the end), and a margin for a busy machine.
    const double ecoule = acquisition().SecondesDepuis(acquisition().DebutAcquisition);
    const double reste = std::max(0.0, acquisition().Balayage.duree() - ecoule);
    const TLectureSpectro lecture = profilMode(donnees().ModeAcq).spectre()
                                        ? TLectureSpectro::lsSpectre
                                        : TLectureSpectro::lsBeer;
    // Worked example: a 60 s run with 45.2 s gone leaves 14.8 s, that is 14800 ms, plus the
    // reading delay and the margin. The deadline is taken on the pump's clock, which is the same
    // clock the loop below tests.
    const std::uint64_t fin = pompe_.millisecondes() + static_cast<std::uint64_t>(reste * 1000) +
                              delaiLectureMs(donnees().spectro(), lecture) + kMargeAttenteMs;
    // While this flag is set, `tick` runs the acquisition's timer even though a command is under
    // way, so the pumped events below actually advance the run.
    attenteRun_ = true;
    // A missed reading is a missed point and the run goes on; only a lost interface
    // ends it before its time (its points stay).
    while (acquisition().etatAcq == TetatAcq::eaAttenteResul && pompe_.millisecondes() < fin &&
           detection().PylexPresent)
      pompe_.laisserPasser();
    attenteRun_ = false;
  }
  // The answer succeeds only when the run has left its waiting state; a timeout or a lost
  // interface answers with an error, but still gives the state and the points counted.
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
  // Messages that the entry posted are dropped; the entry's own result carries the message that a
  // refusal shows.
  vue_.prendMessages();
  if (saisie.issue != TissueSaisie::isEnregistree && saisie.issue != TissueSaisie::isModifiee)
    return erreur(saisie.message.empty() ? Texte(TMessage::PointNonAjoute) : saisie.message);
  LigneJson r(true);
  r.champ("Nbre", donnees().Nbre);
  // In a single-value mode, the answer reports the absorbance of the point at index `Nbre - 1`,
  // the last one entered or changed. A spectrum mode has no single value, so it answers null.
  if (!mode.spectre())
    r.champ("absorbance",
            donnees().spectro().vecteurAff[static_cast<std::size_t>(donnees().Nbre - 1)]);
  else
    r.champ("absorbance", nullptr);
  return r.str();
}

std::string CliVilmaro::cmdDefaire(const std::string&) {
  if (const std::string r = RefusCommande(*session_, TcommandeSession::Defaire); !r.empty())
    return erreur(r);
  acquisition().Defait();
  LigneJson r(true);
  r.champ("Nbre", donnees().Nbre);
  return reponseOuErreur(r);
}

std::string CliVilmaro::cmdRaz(const std::string&) {
  if (const std::string r = RefusCommande(*session_, TcommandeSession::Raz); !r.empty())
    return erreur(r);
  acquisition().RemetAZero(true);
  LigneJson r(true);
  r.champ("Nbre", donnees().Nbre).champ("state", nomEtat(acquisition().etatAcq));
  return reponseOuErreur(r);
}

std::string CliVilmaro::cmdRepere(const std::string& arg) {
  if (const std::string r = RefusCommande(*session_, TcommandeSession::Repere); !r.empty())
    return erreur(r);
  // The marker's text is handed over the way the window's input would supply it, then cleared so a
  // later marker from the window does not reuse it.
  vueAcq_.texteRepere = arg;
  acquisition().PoseRepere();
  vueAcq_.texteRepere.reset();
  LigneJson r(true);
  r.champ("markers", static_cast<int>(donnees().ListeRepere.size()));
  return reponseOuErreur(r);
}

std::string CliVilmaro::cmdReperes(const std::string&) {
  Json liste = Json::array();
  // Each marker is a two-item array of the marker's value and its text.
  for (const Trepere& r : donnees().ListeRepere) liste.push_back(Json::array({r.Valeur, r.Text}));
  return LigneJson(true).champ("markers", std::move(liste)).str();
}

std::string CliVilmaro::cmdCalcul(const std::string&) {
  if (const std::string r = RefusCommande(*session_, TcommandeSession::Calcul); !r.empty())
    return erreur(r);
  const Tspectro& s = donnees().spectro();
  // A live reading is taken only when both the blank and the dark are done. Otherwise `Acquiert`
  // runs on what is already held, and its message explains the refusal.
  if (s.blancFait && s.getNoirFait()) {
    // The live reading the window shows when the button is clicked.
    if (const TfinLecture fin = session_->LitMaintenant(TLectureSpectro::lsBeer); !fin.faite())
      return erreurLecture(fin);
  }
  // The calculation counter is compared before and after the run: if it has not grown, no new
  // calculation was stored, even when no message explains why.
  const int avant = acquisition().Beer.NbreCalc;
  acquisition().Acquiert();
  const auto m = vue_.prendMessages();
  if (!m.empty()) return erreur(m.front());
  const TBeerLambert& b = acquisition().Beer;
  if (b.NbreCalc <= avant) return erreur(Texte(TMessage::CliCalculNonFait));
  // The index of the calculation just added, used for its concentration, its absorbance and the
  // line's estimate below.
  const auto n = static_cast<std::size_t>(b.NbreCalc - 1);
  return LigneJson(true)
      .champ("concentration", b.ConcCalc[n])
      .champ("absorbance", b.AbsCalc[n])
      .champ("pente", b.Pente)
      .champ("droite",
             analyse_cli::concentrationDroite(acquisition().AnalyseEtalonnage(), b.AbsCalc[n]))
      .str();
}
