// SPDX-License-Identifier: GPL-3.0-or-later
#include "acquisition/Balayage.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "acquisition/ControlesAcq.h"
#include "affichage/Graphe.h"
#include "langue/Messages.h"
#include "modele/ProfilMode.h"
#include "modele/ValeurManquante.h"
#include "modele/ZVTUTIL.h"
#include "modele/uniteKer.h"

namespace vilmaro {

namespace {

// Bound that keeps a double well inside the int range, so the truncating and rounding conversions
// below are defined.
constexpr double BorneEntier = 1e9;

// A double kept where an int conversion is defined.
double borne(double x) {
  // std::clamp leaves a NaN unchanged, so it is caught first and read as 0; infinities clamp to
  // ±1e9.
  if (std::isnan(x)) return 0;
  return std::clamp(x, -BorneEntier, BorneEntier);
}

// Truncates toward zero after bounding: 2.9 gives 2, -2.9 gives -2, NaN gives 0.
int TronqueEntier(double x) {
  return static_cast<int>(std::trunc(borne(x)));
}

// A typed duration that can be taken: the reader's marker (not a duration) and
// negative or infinite values are refused.
bool dureeLisible(double v) {
  // Zero is accepted, so a zero duration or interval is passed on to the callers' clamps.
  return v != ValeurManquante && std::isfinite(v) && v >= 0;
}

// A whole number typed in an edit, blanks around it allowed.
bool LitEntier(const std::string& texte, int& n) {
  // An all-blank text is refused. Inner blanks and trailing junk are refused because from_chars
  // must consume the whole trimmed text: "  +12 " gives 12, "12a" fails, and an overflowing number
  // fails with result_out_of_range.
  const auto debut = texte.find_first_not_of(" \t");
  if (debut == std::string::npos) return false;
  const auto fin = texte.find_last_not_of(" \t") + 1;
  const char* premier = texte.data() + debut;
  const char* dernier = texte.data() + fin;
  if (*premier == '+') ++premier;
  const auto [p, ec] = std::from_chars(premier, dernier, n);
  return ec == std::errc() && p == dernier;
}

} // namespace

// std::nearbyint follows the current rounding mode; under the default one, halves go to the even
// neighbour (2.5 gives 2, 3.5 gives 4).
int ArrondiEntier(double x) {
  return static_cast<int>(std::nearbyint(borne(x)));
}

// Modes with a parameter use the plot's own count. Time modes derive it from the time base, e.g.
// 600 s at Deltat 5 s gives 120, kept within the plot's limits.
int NombreDuBalayage(const TgrapheZVT& graphe) {
  const TdonneesRun& donnees = graphe.donnees();
  if (profilMode(donnees.ModeAcq).parametre != TparametreMode::pmAucun) return graphe.NbreInter();
  const TbaseDeTemps& base = donnees.baseDeTemps();
  return std::clamp(ArrondiEntier(base.DureeBalayage() / base.Deltat), TgrapheZVT::NbreInterMini,
                    TgrapheZVT::NbreInterMaxi);
}

// base_ is the time base the run returns at construction; every later read and write of duration,
// Deltat and the time scale goes through it.
TBalayage::TBalayage(TdonneesRun& donnees, TgrapheZVT& graphe, TControlesAcq& vue)
    : donnees_(donnees), graphe_(graphe), base_(donnees.baseDeTemps()), vue_(vue) {}

bool TBalayage::automatique() const {
  return vue_.estCoche(TControleAcq::TempsAutoCB);
}

double TBalayage::duree() const {
  return base_.DureeBalayage();
}
double TBalayage::deltat() const {
  return base_.Deltat;
}
int TBalayage::nombre() const {
  return graphe_.NbreInter();
}

// Series in the time modes are capped lower than the plot's own maximum.
int TBalayage::nombreMaxi() const {
  return enSerie() ? NbreMaxiSerie : TgrapheZVT::NbreInterMaxi;
}

// The duration edit shows the absorbance step only in automatic timing, so it is refreshed only
// then.
void TBalayage::ChoisitDeltaAbs(double v) {
  setDeltaAbsMax(v);
  if (automatique()) vue_.setTexte(TControleAcq::DureeEdit, texteDuree());
}

// True only for series modes that are also timed; other series are not capped by NbreMaxiSerie.
bool TBalayage::enSerie() const {
  const TprofilMode& p = profilMode(donnees_.ModeAcq);
  return p.serie() && p.temps();
}

// Goes through TronqueEntier, so a fractional, NaN or huge count reaches the plot as a bounded
// int.
void TBalayage::setNombre(double n) {
  graphe_.setNbreInter(TronqueEntier(n));
}

void TBalayage::setDuree(double d) {
  base_.setDureeBalayage(d);
}

void TBalayage::setDeltaAbsMax(double v) {
  deltaAbsMax = std::clamp(v, DeltaAbsMini, DeltaAbsMaxi);
}

std::string TBalayage::texteDuree() const {
  // In automatic timing the duration row edits the absorbance step.
  return automatique() ? FloatToStrWin(deltaAbsMax) : FormatTemps(duree());
}

// which 0 or 1: the count follows from duration over Deltat, truncated; other values: the duration
// follows from Deltat × count. E.g. 100 s at 3 s gives 33 points, then Deltat = round(100/33) = 3,
// clamped to DeltatMini..DeltatMaxi.
void TBalayage::CalculeBalayage(int which) {
  if (which == 0 || which == 1) {
    setNombre(std::trunc(borne(duree() / deltat())));
  } else {
    setDuree(deltat() * nombre());
  }
  if (enSerie() && nombre() > NbreMaxiSerie) setNombre(NbreMaxiSerie);
  base_.Deltat =
      std::clamp(static_cast<double>(ArrondiEntier(duree() / nombre())), DeltatMini, DeltatMaxi);
}

// Only the time modes tie duration, count and Deltat together. E.g. 120 s over 60 points gives
// Deltat 2, then CalculeBalayage(2) sets the duration to 2 × 60 = 120.
bool TBalayage::MajNombre() {
  if (profilMode(donnees_.ModeAcq).temps()) {
    if (enSerie() && nombre() > NbreMaxiSerie) setNombre(NbreMaxiSerie);
    base_.Deltat = duree() / nombre();
    CalculeBalayage(2);
  }
  return MajDeltat();
}

// which 1 means Deltat changed, so the count is re-derived from the duration before
// CalculeBalayage. Deltat is left unrounded here; MajDeltat then rounds and clamps it.
bool TBalayage::MajDuree(int which) {
  if (!automatique()) {
    if (which == 1) setNombre(ArrondiEntier(duree() / deltat()));
    CalculeBalayage(which);
    setNombre(ArrondiEntier(duree() / deltat()));
    base_.Deltat = duree() / nombre();
  }
  return MajDeltat();
}

// Always returns true. In manual timing the count is re-derived and capped, then the duration is
// set to count × Deltat so the three edits agree. The gauge restarts at 0 with the new count as
// its maximum.
bool TBalayage::MajDeltat() {
  base_.Deltat = std::clamp(static_cast<double>(ArrondiEntier(deltat())), DeltatMini, DeltatMaxi);
  vue_.setTexte(TControleAcq::DeltatEdit, FormatTemps(deltat()));
  if (!automatique()) {
    setNombre(ArrondiEntier(duree() / deltat()));
    if (enSerie() && nombre() > NbreMaxiSerie) setNombre(NbreMaxiSerie);
    setDuree(nombre() * deltat());
    vue_.setTexte(TControleAcq::NbreEdit, std::to_string(nombre()));
    vue_.setTexte(TControleAcq::DureeEdit, FormatTemps(duree()));
    RemplitEchelle();
    vue_.setJaugePosition(0);
    vue_.setJaugeMax(nombre());
  }
  return true;
}

// Fills point i with i × Deltat from the first point not yet taken (a negative Nbre counts as 0);
// e.g. at Deltat 5, point 3 gets 15.
void TBalayage::RemplitEchelle() {
  // The times of the points already taken are what was measured: they stay.
  for (std::size_t i = static_cast<std::size_t>(std::max(donnees_.Nbre, 0));
       i < base_.vecteurAff.size(); ++i)
    base_.vecteurAff[i] = static_cast<double>(i) * deltat();
}

// Changes only the step, clamped, and reports false like the other automatic branches.
bool TBalayage::changeDeltaAbs(double pas) {
  setDeltaAbsMax(deltaAbsMax + pas);
  vue_.setTexte(TControleAcq::DureeEdit, texteDuree());
  return false;
}

// In automatic timing the spin moves the absorbance step by PasDeltaAbs; otherwise it scales the
// duration by FacteurSpin, rounded with Arrondi125.
bool TBalayage::DureeSpinUpClick() {
  if (automatique()) return changeDeltaAbs(PasDeltaAbs);
  setDuree(Arrondi125(duree() * FacteurSpin));
  return MajDuree(0);
}

bool TBalayage::DureeSpinDownClick() {
  if (automatique()) return changeDeltaAbs(-PasDeltaAbs);
  setDuree(Arrondi125(duree() / FacteurSpin));
  return MajDuree(0);
}

bool TBalayage::NombreUpClick() {
  setNombre(static_cast<double>(nombre()) * 2);
  return MajNombre();
}

// Integer halving: 7 points become 3.
bool TBalayage::NombreDownClick() {
  setNombre(nombre() / 2);
  return MajNombre();
}

// The new interval keeps the duration; MajDuree(1) recomputes the count from it.
bool TBalayage::DeltatSpinUpClick() {
  base_.Deltat = Arrondi125(deltat() * FacteurSpin);
  return MajDuree(1);
}

bool TBalayage::DeltatSpinDownClick() {
  base_.Deltat = Arrondi125(deltat() / FacteurSpin);
  return MajDuree(1);
}

// Unreadable text puts the current value back. Without entree an unchanged value does nothing;
// with entree it is applied again. In automatic timing the value is the absorbance step.
bool TBalayage::AppliqueDuree(bool entree, const std::string& texte) {
  const double v = DureeEnSecondes(texte);
  if (!dureeLisible(v)) {
    vue_.setTexte(TControleAcq::DureeEdit, texteDuree());
    return false;
  }
  if (automatique()) {
    if (entree || v != deltaAbsMax) setDeltaAbsMax(v);
    vue_.setTexte(TControleAcq::DureeEdit, texteDuree());
    return false;
  }
  if (!entree && v == duree()) return false;
  setDuree(v);
  return MajDuree(0);
}

bool TBalayage::AppliqueNombre(bool entree, const std::string& texte) {
  int n = 0;
  // With entree set, unreadable text is left in the edit as typed.
  if (!LitEntier(texte, n)) {
    if (!entree) vue_.setTexte(TControleAcq::NbreEdit, std::to_string(nombre()));
    return false;
  }
  if (!entree && n == nombre()) return false;
  setNombre(n);
  return MajNombre();
}

// The interval is stored as typed; MajDuree(1) then rounds and clamps it.
bool TBalayage::AppliqueDeltat(bool entree, const std::string& texte) {
  const double v = DureeEnSecondes(texte);
  if (!dureeLisible(v)) {
    vue_.setTexte(TControleAcq::DeltatEdit, FormatTemps(deltat()));
    return false;
  }
  if (!entree && v == deltat()) return false;
  base_.Deltat = v;
  return MajDuree(1);
}

// Labels and hints follow the timing mode, and the count row is hidden in automatic timing.
void TBalayage::TextesPanneau() {
  using C = TControleAcq;
  const bool autom = automatique();
  const std::string hintDeltat = Texte(autom ? TMessage::HintDeltatMaxi : TMessage::HintIntervalle);
  const std::string hintDuree =
      Texte(autom ? TMessage::HintEcartAbsorbanceMaxi : TMessage::HintDureeAcquisition);
  vue_.setTexte(C::DeltatLabel, autom ? "ƒtMax(s)" : "ƒt(s)");
  vue_.setHint(C::DeltatLabel, hintDeltat);
  vue_.setHint(C::DeltatEdit, hintDeltat);
  vue_.setTexte(C::DureeLabel, autom ? std::string("ƒAbsMax") : Texte(TMessage::LibelleDuree));
  vue_.setHint(C::DureeLabel, hintDuree);
  vue_.setHint(C::DureeEdit, hintDuree);
  vue_.setVisible(C::NbreLabel, !autom);
  vue_.setVisible(C::NbreEdit, !autom);
  // The duration row stays: in automatic timing it edits the absorbance step.
  for (C c : {C::DureeLabel, C::DureeEdit, C::DureeSpin, C::DeltatLabel, C::DeltatEdit,
              C::DeltatSpin, C::NbreSpin})
    vue_.setVisible(c, true);
}

void TBalayage::AfficheValeurs() {
  using C = TControleAcq;
  setNombre(nombre());
  vue_.setTexte(C::DureeEdit, texteDuree());
  vue_.setTexte(C::NbreEdit, std::to_string(nombre()));
  vue_.setTexte(C::DeltatEdit, FormatTemps(deltat()));
  vue_.setEnabled(C::DeltatEdit, true);
  vue_.setEnabled(C::NbreEdit, true);
  vue_.setEnabled(C::NbreSpin, true);
  vue_.setVisible(C::NbreSpin, true);
}

// Manual timing only; the gauge's maximum is reset only when the derived count differs.
void TBalayage::ReprendNombre() {
  if (automatique()) return;
  const int n = ArrondiEntier(duree() / deltat());
  if (n == nombre()) return;
  setNombre(n);
  vue_.setJaugeMax(nombre());
}

} // namespace vilmaro
