// SPDX-License-Identifier: GPL-3.0-or-later
// The acquisition's timing engine: the timer's ticks, the live reading, fixed and automatic times.
#include "acquisition/Acquisition.h"

#include <algorithm>

#include "acquisition/DrapeauLeve.h"
#include "acquisition/Minuterie.h"
#include "acquisition/SourceLecture.h"
#include "acquisition/VueAcquisition.h"
#include "modele/ValeurManquante.h"
#include "modele/uniteKer.h"
#include "plateforme/PompeEvenements.h"

namespace vilmaro {

using C = TControleAcq;

void TAcquisition::TimerTimer() {
  // A tick that comes while the previous one still waits for its reading is skipped.
  if (tickEnCours_) return;
  const TDrapeauLeve garde(tickEnCours_);
  if (!referencesFaites() && !vue_.EtalonnageAffiche()) OuvreEtalonnage();
  // From here on, a suspension means that the tick's wait was taken over.
  const std::uint64_t suspensions = suspensions_;
  const TprofilMode& p = profil();
  if (!p.spectre()) {
    // The live reading at the working wavelength; against time, it is the run's point.
    const std::uint64_t lance = pompe_.millisecondes();
    LectureCourante();
    if (suspensions != suspensions_) return;
    if (p.temps() && etatAcq == TetatAcq::eaAttenteResul) {
      if (Balayage.automatique())
        TempsAuto();
      else
        TempsFixe(lance);
    } else if (p.temps() && etatAcq == TetatAcq::eaTerminee) {
      vue_.setEnabled(C::TempsAutoCB, true);
    }
  } else if (p.serie() || p.emission()) {
    tickSpectre();
  }
  // A dialog or the closing window took the acquisition over during the wait: it
  // resumes the acquisition itself.
  if (suspensions != suspensions_) return;
  MajBoutons();
}

void TAcquisition::tickSpectre() {
  if (!referencesFaites()) {
    vue_.setTexte(C::TempsLabel, "");
    return;
  }
  const std::uint64_t suspensions = suspensions_;
  const std::uint64_t lance = pompe_.millisecondes();
  const TattenteLecture lecture;
  vue_.setSablier(true);
  source_.LanceSpectre(TLectureSpectro::lsSpectre, lecture.completion());
  attendLecture(true);
  vue_.setSablier(false);
  if (suspensions != suspensions_) return;
  if (modeTemps() && etatAcq == TetatAcq::eaAttenteResul) {
    // Only a spectrum whose reading started with the run is one of its pages; a
    // reading given up is a missed page (the link said why), taken at the next tick.
    const double tLance = SecondesEntreInstants(DebutAcquisition, lance);
    if (lance >= DebutAcquisition && tLance + AvanceTick >= donnees_.Nbre * Balayage.deltat() &&
        lecture.faite())
      AjouteSpectre(tLance);
    const double t = SecondesDepuis(DebutAcquisition);
    vue_.setTexte(C::TempsLabel, FormatTemps(t));
    if (t >= Balayage.duree()) {
      etatAcq = TetatAcq::eaTerminee;
      MajBoutons();
    } else if (etatAcq == TetatAcq::eaAttenteResul) {
      programmeTick();
    }
  } else {
    vue_.setTexte(C::TempsLabel, "");
  }
  vue_.Redessine();
}

void TAcquisition::LectureCourante() {
  minuterie_.setActive(false);
  const std::uint64_t suspensions = suspensions_;
  const Tspectro& s = spectro();
  if (s.blancFait && s.getNoirFait()) {
    source_.LanceSpectre(TLectureSpectro::lsBeer, {});
    attendLecture(false);
    // The further wavelengths from the same frame, at the same instant.
    for (std::size_t k = 1; k < donnees_.series().size(); ++k)
      donnees_.series()[k].voie().ValeurCourante =
          s.ValeurCourante == ValeurManquante ? ValeurManquante
                                              : s.AbsBeerEn(s.IndiceLambda(LambdaSerie(k)));
  }
  // Suspended meanwhile: whoever suspended restarts the timer.
  if (suspensions != suspensions_) return;
  if (etatAcq != TetatAcq::eaAttenteResul) {
    vue_.EffaceReticule();
    donnees_.baseDeTemps().ValeurCourante = 0;
    for (indiceVoie i = 0; i < static_cast<indiceVoie>(NbreVoies); ++i)
      donnees_.voie(i).valeurAff = donnees_.voie(i).ValeurCourante;
    vue_.AfficheReticule();
  }
  minuterie_.setActive(true);
}

void TAcquisition::ChoisitLambdasCinetique(const std::vector<double>& autres) {
  donnees_.GardePremiereSerie();
  const auto n =
      static_cast<std::size_t>(std::clamp<int>(donnees_.Nbre, 0, static_cast<int>(TailleVecteur)));
  const Tspectro& s = spectro();
  for (const double l : autres) {
    if (donnees_.series().size() >= LambdasCinetiqueMaxi) break;
    // Read at the scale's point nearest to the wavelength asked for.
    TCourbe& v = donnees_.AjouteSerie(s.getLambda(s.IndiceLambda(l))).voie();
    std::fill_n(v.vecteurAff.begin(), n, ValeurManquante);
  }
}

double TAcquisition::LambdaSerie(std::size_t s) const {
  if (s == 0 || s >= donnees_.series().size() || !donnees_.series()[s].lambda())
    return spectro().getLambdaBeer();
  return *donnees_.series()[s].lambda();
}

void TAcquisition::TempsFixe(std::uint64_t lance) {
  // Point i is taken at i x interval from the start: the reading that starts then
  // is its measurement, and the point keeps the instant it really started.
  const double tLance = SecondesEntreInstants(DebutAcquisition, lance);
  TbaseDeTemps& base = donnees_.baseDeTemps();
  if (donnees_.Nbre < static_cast<int>(TailleVecteur) && lance >= DebutAcquisition &&
      tLance + AvanceTick >= donnees_.Nbre * Balayage.deltat()) {
    base.ValeurCourante = tLance;
    AjoutePoint();
  }
  const double t = SecondesDepuis(DebutAcquisition);
  vue_.setTexte(C::TempsLabel, FormatTemps(t));
  if (t >= Balayage.duree()) {
    vue_.setTexte(C::TempsLabel, "");
    etatAcq = TetatAcq::eaTerminee;
    vue_.Redessine();
  } else if (donnees_.Nbre >= static_cast<int>(TailleVecteur)) {
    finCapacite();
  } else {
    programmeTick();
  }
}

void TAcquisition::TempsAuto() {
  const double t = SecondesDepuis(DebutAcquisition);
  TbaseDeTemps& base = donnees_.baseDeTemps();
  const int N = donnees_.Nbre;
  const double A = spectro().ValeurCourante;
  const bool du = N == 0 ||
                  t - base.vecteurAff[static_cast<std::size_t>(N - 1)] > Balayage.deltat() ||
                  A - oldValeurAbs > Balayage.deltaAbsMax;
  if (du && N < static_cast<int>(TailleVecteur)) {
    base.ValeurCourante = t;
    AjoutePoint();
    oldValeurAbs = A;
  }
  vue_.setTexte(C::TempsLabel, FormatTemps(t));
  if (donnees_.Nbre >= static_cast<int>(TailleVecteur)) finCapacite();
}

} // namespace vilmaro
