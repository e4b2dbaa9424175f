// SPDX-License-Identifier: GPL-3.0-or-later
// The acquisition's construction and the small helpers its other files share.
#include "acquisition/Acquisition.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "acquisition/Minuterie.h"
#include "acquisition/SourceLecture.h"
#include "acquisition/VueAcquisition.h"
#include "affichage/Graphe.h"
#include "modele/ZVTUTIL.h"
#include "plateforme/PompeEvenements.h"

namespace vilmaro {

using C = TControleAcq;

// The initialisers run in the order the members are declared, not the order written here; vue_ is
// declared first, so it exists before Balayage receives it.
TAcquisition::TAcquisition(TdonneesRun& donnees, TgrapheZVT& graphe, IVueAcquisition& vue,
                           ISourceLecture& source, IMinuterie& minuterie, IPompeEvenements& pompe,
                           IDialogues& dialogues, const bool& pylexPresent)
    : vue_(vue), Balayage(donnees, graphe, vue_), modeAcqDlg(donnees, graphe),
      clavierDlg(donnees.entreeClavier()), donnees_(donnees), graphe_(graphe), source_(source),
      minuterie_(minuterie), pompe_(pompe), dialogues_(dialogues), present_(pylexPresent) {
  // Both the run's start and InstantDebut begin at the event pump's current millisecond count, so
  // elapsed times read about zero until a run resets them.
  DebutAcquisition = pompe_.millisecondes();
  InstantDebut = DebutAcquisition;
  vue_.setTexte(C::DeltatLabel, "δt(s)");
  graphe_.setNbreInter(40);
  donnees_.baseDeTemps().setDureeBalayage(120);
  // This reads the two values set just above, so it must come after them: 120 s over 40 intervals
  // gives a Deltat of 3 s.
  donnees_.baseDeTemps().Deltat = donnees_.baseDeTemps().DureeBalayage() / graphe_.NbreInter();
  donnees_.ModeAcq = TModeAcq::AcqSpectre;
  minuterie_.setActive(false);
  // The timer stays stopped, but its 2000 ms period is already in place for the first time
  // appliqueTimer starts it.
  minuterie_.setPeriode(PeriodeTimer);
}

// --- helpers

TModeAcq TAcquisition::mode() const {
  return donnees_.ModeAcq;
}
const TprofilMode& TAcquisition::profil() const {
  return profilMode(donnees_.ModeAcq);
}
Tspectro& TAcquisition::spectro() {
  return donnees_.spectro();
}
const Tspectro& TAcquisition::spectro() const {
  return donnees_.spectro();
}

bool TAcquisition::modeClavier() const {
  return profil().clavier();
}

bool TAcquisition::modeTemps() const {
  return profil().temps();
}

bool TAcquisition::colonneAbsorbance() const {
  return profil().clavier() && !profil().spectre();
}

int TAcquisition::nbreReleves() const {
  // A spectrum alone keeps no count in Nbre: it has 1 record once a spectrum was read in this
  // mode, else 0.
  if (profil().parametre == TparametreMode::pmAucun) return spectreLu_ ? 1 : 0;
  return donnees_.Nbre;
}

bool TAcquisition::referencesFaites() const {
  const Tspectro& s = spectro();
  // A source's light needs only the dark under it.
  if (profil().emission()) return s.getNoirFait();
  // Absorbance and transmittance need all three references: blancFait, getNoirFait and getVertFait
  // must all be true.
  return s.blancFait && s.getNoirFait() && s.getVertFait();
}

double TAcquisition::SecondesDepuis(std::uint64_t instant) const {
  return SecondesEntreInstants(instant, pompe_.millisecondes());
}

double TAcquisition::SecondesEntreInstants(std::uint64_t debut, std::uint64_t fin) const {
  using namespace std::chrono;
  // Milliseconds become system_clock time points counted from the clock's epoch, so both instants
  // share one origin before SecondesEntre compares them.
  const auto instant = [](std::uint64_t ms) {
    return system_clock::time_point{
        duration_cast<system_clock::duration>(milliseconds(static_cast<milliseconds::rep>(ms)))};
  };
  return SecondesEntre(instant(debut), instant(fin));
}

bool TAcquisition::tempsFixeEnCours() const {
  // Fixed timing applies only while results are awaited in a time mode, and only for a spectrum
  // series or a kinetics run whose times are not automatic.
  return etatAcq == TetatAcq::eaAttenteResul && modeTemps() &&
         (profil().spectre() || !Balayage.automatique());
}

void TAcquisition::programmeTick() {
  // Point number Nbre falls due at Nbre × deltat seconds after the run's start. For example, with
  // Nbre 5 and deltat 3 s, the point is due at 15 s; if 14.2 s have passed, the wait is 800 ms.
  const double prochain = donnees_.Nbre * Balayage.deltat();
  const double attente = (prochain - SecondesDepuis(DebutAcquisition)) * 1000;
  // An overdue point gives a negative wait, which is clamped up to 1 ms; a point far ahead waits
  // at most one 2000 ms period.
  const int delai = static_cast<int>(std::ceil(std::clamp(attente, 1.0, double(PeriodeTimer))));
  // Started again: the wait counts from now, not from the last tick.
  minuterie_.setActive(false);
  minuterie_.setPeriode(delai);
  minuterie_.setActive(true);
}

void TAcquisition::appliqueTimer() {
  // Outside fixed timing the period goes back to 2000 ms, undoing what programmeTick may have set.
  if (!tempsFixeEnCours()) minuterie_.setPeriode(PeriodeTimer);
  // A spectrum alone is read by its button; the timer only opens the references. An
  // emission spectrum is read at each tick.
  if (profil().parametre == TparametreMode::pmAucun && !profil().emission())
    minuterie_.setActive(present_ && !referencesFaites());
  else
    minuterie_.setActive(present_);
}

void TAcquisition::limiteMesure() {
  const Tspectro& s = spectro();
  // The range's top follows the measurement: 100 in emission or transmittance, 1.9 in absorbance.
  spectro().setMaxi(s.isEmission        ? MaxiIntensite
                    : s.isTransmittance ? MaxiTransmittance
                                        : MaxiAbsorbance);
}

void TAcquisition::NommeMesure() {
  Tspectro& s = spectro();
  // Only emission is taken from the mode's profile; isTransmittance keeps whatever it was set to.
  // Emission is tested first, so it wins when both are set.
  s.isEmission = profil().emission();
  if (s.isEmission) {
    s.nom = "I";
    s.setNomUnite("%");
  } else if (s.isTransmittance) {
    s.nom = "T";
    s.setNomUnite("%");
  } else {
    s.nom = "A";
    s.setNomUnite("");
  }
  s.setMini(0);
  limiteMesure();
}

void TAcquisition::activeSpins(bool actifs) {
  for (C c : {C::DureeSpin, C::NbreSpin, C::DeltatSpin}) vue_.setEnabled(c, actifs);
}

void TAcquisition::attendLecture(bool avecTimer, int ticksMax) {
  const std::uint32_t debut = pompe_.ticks();
  while (source_.LectureEnCours()) {
    if (avecTimer && !minuterie_.estActive()) break;
    // A negative ticksMax means no tick bound. With 18, the wait ends once more than 18 ticks have
    // passed since it began.
    if (ticksMax >= 0 && pompe_.ticks() > debut + static_cast<std::uint32_t>(ticksMax)) break;
    // The loop returns only when the reading ends, the timer is found stopped (with avecTimer), or
    // the tick bound is passed.
    pompe_.laisserPasser();
  }
}

} // namespace vilmaro
