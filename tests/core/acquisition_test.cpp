// SPDX-License-Identifier: GPL-3.0-or-later
// The acquisition control's state machine: the toolbar of each mode and state, the
// runs under fixed and automatic timing, the spectrum series, the single spectrum,
// clearing and shortening, the space bar, markers, and the acquisition around
// dialogs.

#include <gtest/gtest.h>

#include <algorithm>

#include "FauxAcquisition.h"
#include "acquisition/ApresReferences.h"
#include "langue/Messages.h"
#include "modele/FormatNombre.h"
#include "modele/ValeurManquante.h"
#include "modele/uniteKer.h"

namespace vilmaro {
namespace {

using C = TControleAcq;
using M = TModeAcq;
using E = TetatAcq;

void remplitLigne(RangeeSpectre& r, std::int32_t v) {
  std::fill(r.begin(), r.end(), v);
}

class Acquisition : public ::testing::Test {
protected:
  void SetUp() override { setSeparateurDecimal('.'); }

  // Sets the scan as the edits would, in the current mode.
  void scan(double duree, double deltat) {
    banc.donnees.baseDeTemps().setDureeBalayage(duree);
    banc.donnees.baseDeTemps().Deltat = deltat;
    banc.acq.MajDeltat();
  }
  void cinetique(double duree, double deltat) {
    banc.mode(M::AcqTempsAbs);
    scan(duree, deltat);
    banc.acq.EnregistreBtnClick();
  }
  // Ticks until the run ends, at most n ticks; the number of ticks run.
  int tourne(int n) {
    int i = 0;
    while (i < n && banc.acq.etatAcq == E::eaAttenteResul) {
      banc.tick();
      ++i;
    }
    return i;
  }
  // Seconds of the pump's clock since the run's start.
  double ecoule() { return (banc.pompe.ms - banc.acq.DebutAcquisition) / 1000.0; }
  TbaseDeTemps& temps() { return banc.donnees.baseDeTemps(); }

  faux::Banc banc;
};

TEST_F(Acquisition, BarreDOutilsParModeEtEtat) {
  struct Cas {
    const char* nom;
    M mode;
    E etat;
    int N;
    bool beer;
    // Expected: "Acquisition", "RàZ", "Défaire", "Stop"; the file and the clipboard
    // (from one point on), the analysis program (its own number).
    bool acq, raz, defaire, stop, sauver, curvalis;
    E etatApres;
    const char* panneau;
  };
  const char* synchro = "Démarrage par barre d'espace ou bouton \"Acquisition\"";
  const Cas cas[] = {
      {"clavier 4 points", M::AcqClavier, E::eaTerminee, 4, true, 1, 1, 1, 0, 1, 1, E::eaTerminee,
       ""},
      {"clavier sans Beer", M::AcqClavier, E::eaTerminee, 4, false, 0, 1, 1, 0, 1, 1, E::eaTerminee,
       ""},
      {"clavier 3 points", M::AcqClavier, E::eaTerminee, 3, true, 0, 1, 1, 0, 1, 1, E::eaTerminee,
       ""},
      {"clavier 2 points", M::AcqClavier, E::eaTerminee, 2, true, 0, 0, 1, 0, 1, 0, E::eaTerminee,
       ""},
      {"clavier vide", M::AcqClavier, E::eaTerminee, 0, true, 0, 0, 0, 0, 0, 0, E::eaTerminee, ""},
      {"cinétique prête", M::AcqTempsAbs, E::eaAttenteSynchro, 0, true, 1, 0, 0, 0, 0, 0,
       E::eaAttenteSynchro, synchro},
      {"cinétique en cours", M::AcqTempsAbs, E::eaAttenteResul, 9, true, 0, 0, 0, 1, 0, 0,
       E::eaAttenteResul, "Enregistrement en cours"},
      {"cinétique finie 7 points", M::AcqTempsAbs, E::eaTerminee, 7, true, 0, 1, 0, 0, 1, 1,
       E::eaTerminee, "Acquisition terminée"},
      {"cinétique finie 6 points", M::AcqTempsAbs, E::eaTerminee, 6, true, 0, 1, 0, 0, 1, 0,
       E::eaTerminee, "Acquisition terminée"},
      {"cinétique finie vide", M::AcqTempsAbs, E::eaTerminee, 0, true, 1, 0, 0, 0, 0, 0,
       E::eaAttenteSynchro, synchro},
      {"cinétique prête avec points", M::AcqTempsAbs, E::eaAttenteSynchro, 7, true, 1, 0, 0, 0, 1,
       1, E::eaAttenteSynchro, synchro},
      {"série en cours", M::AcqTempsSpectre, E::eaAttenteResul, 3, true, 0, 0, 0, 1, 1, 1,
       E::eaAttenteResul, "Enregistrement en cours"},
      {"série finie 2 spectres", M::AcqTempsSpectre, E::eaTerminee, 2, true, 0, 1, 0, 0, 1, 0,
       E::eaTerminee, "Acquisition terminée"},
      // Nothing read in this mode yet: nothing to save.
      {"spectre", M::AcqSpectre, E::eaTerminee, 0, true, 1, 0, 0, 0, 0, 0, E::eaTerminee, ""},
      {"spectre=f(clavier) 3", M::AcqClavierSpectre, E::eaTerminee, 3, true, 0, 1, 1, 0, 1, 1,
       E::eaTerminee, ""},
      {"spectre=f(clavier) 1", M::AcqClavierSpectre, E::eaTerminee, 1, true, 0, 0, 1, 0, 1, 0,
       E::eaTerminee, ""},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    banc.donnees.ModeAcq = k.mode;
    banc.graphe.avecBeer = k.beer;
    banc.donnees.Nbre = k.N;
    banc.acq.etatAcq = k.etat;
    banc.acq.MajBoutons();
    EXPECT_EQ(banc.vue.estVisible(C::EnregistreBtn), k.acq);
    EXPECT_EQ(banc.vue.estVisible(C::ResetBtn), k.raz);
    EXPECT_EQ(banc.vue.estVisible(C::UndoBtn), k.defaire);
    EXPECT_EQ(banc.vue.estVisible(C::StopBtn), k.stop);
    EXPECT_EQ(banc.vue.estVisible(C::SauverBtn), k.sauver || k.curvalis);
    EXPECT_EQ(banc.vue.actif(C::EnregistrerItem), k.sauver);
    EXPECT_EQ(banc.vue.actif(C::CopierItem), k.sauver);
    EXPECT_EQ(banc.acq.RefusCurvalis().empty(), k.curvalis);
    EXPECT_EQ(banc.acq.etatAcq, k.etatApres);
    EXPECT_EQ(banc.vue.panneaux[0], k.panneau);
    EXPECT_EQ(banc.vue.texte(C::EnregistreBtn), k.mode == M::AcqClavier ? "Calcul" : "Acquisition");
    // Calibrated: the timer runs everywhere but in "Spectre".
    EXPECT_EQ(banc.minuterie.active, k.mode != M::AcqSpectre);
    if (k.mode == M::AcqSpectre) {
      EXPECT_EQ(banc.vue.hints[C::EnregistreBtn], "Acquérir le spectre");
    } else if (k.mode == M::AcqTempsAbs) {
      EXPECT_EQ(banc.vue.hints[C::EnregistreBtn], "|Lance l'acquisition");
    }
  }
}

TEST_F(Acquisition, SpectreUniqueSelonLEtalonnage) {
  banc.mode(M::AcqSpectre);
  EXPECT_TRUE(banc.vue.actif(C::EnregistreBtn));
  EXPECT_FALSE(banc.minuterie.active);
  EXPECT_EQ(banc.graphe.NbreInter(), 500);

  banc.donnees.spectro().blancFait = false;
  banc.acq.MajBoutons();
  EXPECT_FALSE(banc.vue.actif(C::EnregistreBtn));
  EXPECT_EQ(banc.vue.hints[C::EnregistreBtn], "Impossible : étalonnage non effectué");
  EXPECT_TRUE(banc.minuterie.active);
  // Its ticks open the calibration dialog, but not while it shows.
  banc.tick();
  EXPECT_EQ(banc.vue.etalonnages, 1);
  // Opened by its button: while it shows, a tick does not open it again and
  // "Acquisition" stays disabled.
  banc.vue.etalonnage = [&] {
    banc.tick();
    EXPECT_EQ(banc.vue.etalonnages, 2);
    banc.donnees.spectro().blancFait = true;
    banc.acq.MajBoutons();
    EXPECT_FALSE(banc.vue.actif(C::EnregistreBtn));
  };
  banc.acq.OuvreEtalonnage();
  // The dialog gone, the button follows the references it took, and the space bar
  // reads as the button does.
  EXPECT_TRUE(banc.vue.actif(C::EnregistreBtn));
  EXPECT_EQ(banc.vue.hints[C::EnregistreBtn], "Acquérir le spectre");
  const int lus = banc.source.spectresLus;
  EXPECT_TRUE(banc.acq.FormKeyDown(32));
  EXPECT_EQ(banc.source.spectresLus, lus + 1);
  banc.vue.etalonnage = nullptr;
  // Without the references the button is disabled: the space bar takes the key and
  // reads nothing either.
  banc.donnees.spectro().blancFait = false;
  banc.acq.MajBoutons();
  ASSERT_FALSE(banc.vue.actif(C::EnregistreBtn));
  const auto lancements = banc.source.lancements.size();
  EXPECT_TRUE(banc.acq.FormKeyDown(32));
  EXPECT_EQ(banc.source.lancements.size(), lancements);
  banc.donnees.spectro().blancFait = true;
  banc.present = false;
  banc.acq.MajBoutons();
  EXPECT_FALSE(banc.vue.actif(C::EnregistreBtn));
  EXPECT_FALSE(banc.minuterie.active);
}

TEST_F(Acquisition, SpectreUniqueAttendAuPlus18Ticks) {
  banc.mode(M::AcqSpectre);
  const int redessins = banc.vue.redessins;
  banc.acq.EnregistreBtnClick();
  EXPECT_EQ(banc.source.spectresLus, 1);
  EXPECT_EQ(banc.vue.redessins, redessins + 1);

  banc.source.silencieux = true;
  const std::uint32_t debut = banc.pompe.ticks();
  banc.acq.EnregistreBtnClick();
  EXPECT_EQ(banc.pompe.ticks(), debut + 19);
  EXPECT_TRUE(banc.vue.actif(C::EnregistreBtn));
  EXPECT_FALSE(banc.vue.sablier);
  // Without the references nothing is read.
  banc.donnees.spectro().blancFait = false;
  const auto lancements = banc.source.lancements.size();
  banc.acq.EnregistreBtnClick();
  EXPECT_EQ(banc.source.lancements.size(), lancements);
}

TEST_F(Acquisition, ChangementDeMode) {
  struct Cas {
    M mode;
    indiceVoie abscisse;
    bool ligne, balayage, clavier, spectro, jauge, couleurs;
    const char* nom;
  };
  const Cas cas[] = {
      {M::AcqClavier, voieClavier, false, false, true, true, false, false, "Absorbance=f(c)"},
      {M::AcqTempsAbs, voieTemps, false, true, false, true, true, false, "Cinétique"},
      {M::AcqTempsSpectre, voieLongueurOnde, true, true, false, false, true, true,
       "Spectre=f(temps)"},
      {M::AcqSpectre, voieLongueurOnde, true, false, false, false, false, true,
       "Spectrophotomètre"},
      {M::AcqClavierSpectre, voieLongueurOnde, true, false, true, false, false, true,
       "Spectre=f(clavier)"},
      {M::AcqEmission, voieLongueurOnde, true, false, false, false, false, true, "Émission"},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    banc.donnees.ListeRepere.push_back({1, "x"});
    banc.mode(k.mode);
    EXPECT_EQ(banc.donnees.voieAbscisse, k.abscisse);
    EXPECT_TRUE(banc.graphe.abscisse().active);
    EXPECT_EQ(banc.graphe.oTraceLigne, k.ligne);
    EXPECT_EQ(banc.graphe.oTracePoints, !k.ligne);
    EXPECT_EQ(banc.vue.estVisible(C::BalayageGB), k.balayage);
    EXPECT_EQ(banc.vue.estVisible(C::ClavierGB), k.clavier);
    EXPECT_EQ(banc.vue.estVisible(C::SpectroLabel), k.spectro);
    EXPECT_EQ(banc.vue.estVisible(C::ProgressBar), k.jauge);
    EXPECT_EQ(banc.vue.estVisible(C::CouleursPB), k.couleurs);
    EXPECT_EQ(banc.vue.estVisible(C::TempsAutoCB), k.mode == M::AcqTempsAbs);
    EXPECT_EQ(banc.vue.estVisible(C::RepereBtn), k.mode == M::AcqTempsAbs);
    EXPECT_EQ(banc.donnees.ListeRepere.empty(), k.mode != M::AcqTempsAbs);
    EXPECT_EQ(banc.vue.texte(C::ModeLabel), k.nom);
    EXPECT_EQ(banc.vue.texte(C::GenerationLabel), "spectro bleu reconnu ?");
    EXPECT_EQ(banc.minuterie.periodeMs, 2000);
    EXPECT_EQ(banc.vue.positions[C::LambdaUD], banc.donnees.spectro().getLambdaBeer());
  }
  // Transmittance names the measured channel "T" in %.
  banc.donnees.spectro().isTransmittance = true;
  banc.mode(M::AcqTempsAbs);
  EXPECT_EQ(banc.donnees.spectro().nom, "T");
  EXPECT_EQ(banc.donnees.spectro().nomUnite(), "%");
  EXPECT_EQ(banc.donnees.spectro().Maxi(), 100);
}

// Emission reads the source's light live, from a dark alone, under "I" in %, whatever
// the measurement's choice; the other spectrum modes still wait for all the references.
TEST_F(Acquisition, EmissionEnDirectApresLeNoirSeul) {
  Tspectro& s = banc.donnees.spectro();
  s.blancFait = false;
  s.indiceVert = 0;
  s.isTransmittance = true;
  banc.mode(M::AcqSpectre);
  EXPECT_FALSE(banc.acq.referencesFaites());
  banc.mode(M::AcqEmission);
  EXPECT_TRUE(banc.acq.referencesFaites());
  EXPECT_TRUE(s.isEmission);
  EXPECT_EQ(s.nom, "I");
  EXPECT_EQ(s.nomUnite(), "%");
  EXPECT_EQ(s.Mini(), 0);
  EXPECT_EQ(s.Maxi(), 100);
  EXPECT_FALSE(banc.vue.estVisible(C::EnregistreBtn));
  EXPECT_TRUE(banc.minuterie.active);
  const auto avant = banc.source.lancements.size();
  banc.tick();
  banc.tick();
  ASSERT_EQ(banc.source.lancements.size(), avant + 2);
  EXPECT_EQ(banc.source.lancements.back(), TLectureSpectro::lsSpectre);
  EXPECT_EQ(banc.vue.etalonnages, 0);
  // Without the dark there is nothing to count the light from: the references first.
  s.zeroSpectro = 0;
  banc.tick();
  EXPECT_EQ(banc.source.lancements.size(), avant + 2);
  EXPECT_EQ(banc.vue.etalonnages, 1);
  // Back to absorbance, the channel is the measurement's again.
  s.zeroSpectro = 10421;
  banc.mode(M::AcqSpectre);
  EXPECT_FALSE(s.isEmission);
  EXPECT_EQ(s.nom, "T");
}

TEST_F(Acquisition, CinetiqueAIntervallesFixes) {
  cinetique(120, 10);
  EXPECT_EQ(banc.acq.etatAcq, E::eaAttenteResul);
  EXPECT_EQ(banc.source.binaire, 1);
  EXPECT_EQ(banc.source.razIndex, 1);
  EXPECT_TRUE(banc.vue.estVisible(C::StopBtn));
  EXPECT_FALSE(banc.vue.estVisible(C::EnregistreBtn));
  EXPECT_FALSE(banc.vue.actif(C::TempsAutoCB));
  EXPECT_EQ(banc.vue.panneaux[0], "Enregistrement en cours");

  // During a run the live reading leaves the shown values to the stored points.
  banc.tick();
  banc.donnees.spectro().valeurAff = -7;
  banc.tick(); // 4 s: no point due
  EXPECT_EQ(banc.donnees.spectro().valeurAff, -7);
  EXPECT_EQ(banc.vue.texte(C::TempsLabel), FormatTemps(ecoule()));

  tourne(100);
  EXPECT_EQ(banc.acq.etatAcq, E::eaTerminee);
  ASSERT_EQ(banc.donnees.Nbre, 13);
  for (int k = 0; k < 13; ++k) {
    SCOPED_TRACE(k);
    // The first tick at or after k x 10 s; ticks come every 2 s.
    EXPECT_GE(temps().vecteurAff[k], 10.0 * k);
    EXPECT_LT(temps().vecteurAff[k], 10.0 * k + 2.1);
    EXPECT_EQ(banc.donnees.spectro().vecteurAff[k], 0.5);
  }
  EXPECT_GE(ecoule(), 120);
  EXPECT_TRUE(banc.vue.estVisible(C::SauverBtn));
  EXPECT_TRUE(banc.vue.estVisible(C::ResetBtn));
  EXPECT_EQ(banc.vue.texte(C::TempsLabel), "");
  EXPECT_EQ(banc.vue.jauge, 13);
  for (auto l : banc.source.lancements) EXPECT_EQ(l, TLectureSpectro::lsBeer);
  // The finished run's ticks go on reading and free "automatique".
  banc.tick();
  EXPECT_TRUE(banc.vue.actif(C::TempsAutoCB));
  EXPECT_EQ(banc.donnees.Nbre, 13);
}

TEST_F(Acquisition, AfterTheReferencesTheWindowShowsTheWavelengthMeasured) {
  banc.mode(M::AcqClavier);
  Tspectro& s = banc.donnees.spectro();
  // A new green reference moves the scale under the working point.
  struct Cas {
    indiceSpectre vert;
    int lambda;
  };
  for (const Cas& k : {Cas{150, 700}, Cas{160, 692}, Cas{140, 700}}) {
    SCOPED_TRACE(k.vert);
    s.indiceVert = k.vert;
    s.setIndiceBeer(358);
    ApresDialogueReferences(banc.acq, banc.donnees);
    EXPECT_EQ(s.getLambdaBeer(), k.lambda);
    EXPECT_EQ(banc.vue.positions[C::LambdaUD], k.lambda);
  }
}

TEST_F(Acquisition, GaugeScaledToTheRunFullAtItsEndEmptyInTheNextMode) {
  // The scan as the settings leave it, without its edits: 40 intervals of 2 s.
  banc.donnees.baseDeTemps().setDureeBalayage(80);
  banc.donnees.baseDeTemps().Deltat = 2;
  banc.graphe.setNbreInter(40);
  banc.mode(M::AcqTempsAbs);
  EXPECT_EQ(banc.vue.jaugeMax, 40);
  banc.acq.EnregistreBtnClick();
  tourne(200);
  ASSERT_EQ(banc.acq.etatAcq, E::eaTerminee);
  EXPECT_GE(banc.vue.jauge, banc.vue.jaugeMax);
  banc.mode(M::AcqClavier);
  EXPECT_EQ(banc.vue.jauge, 0);
}

TEST_F(Acquisition, CinetiqueCourteSauveeMaisPasVersCurvalis) {
  cinetique(30, 10);
  tourne(100);
  EXPECT_EQ(banc.donnees.Nbre, 4);
  // The file and the clipboard from one point on; the analysis program wants 7.
  EXPECT_TRUE(banc.vue.estVisible(C::SauverBtn));
  EXPECT_TRUE(banc.vue.actif(C::EnregistrerItem));
  EXPECT_TRUE(banc.vue.actif(C::CopierItem));
  EXPECT_EQ(banc.acq.RefusCurvalis(), "Curvalis : 7 points au moins");
  EXPECT_TRUE(banc.vue.estVisible(C::ResetBtn));
}

TEST_F(Acquisition, LectureEchoueeNeStockeRien) {
  cinetique(120, 10);
  // A failed reading, not a dark one: the rows hold light.
  Tspectro& S = banc.donnees.spectro();
  remplitLigne(S.rangee(TcodeSpectre::csBlanc), S.zeroSpectro + 20000);
  remplitLigne(S.rangee(TcodeSpectre::csBrut), S.zeroSpectro + 10000);
  bool echec = true;
  banc.source.absorbance = [&] { return echec ? ValeurManquante : 0.4; };
  banc.tick();
  EXPECT_EQ(banc.donnees.Nbre, 0);
  EXPECT_EQ(banc.vue.panneaux[1], "Valeur mesurée incorrecte");
  echec = false;
  banc.tick();
  EXPECT_EQ(banc.donnees.Nbre, 1);
  EXPECT_EQ(banc.vue.panneaux[1], "");
}

TEST_F(Acquisition, CinetiqueEnTempsAutomatique) {
  banc.mode(M::AcqTempsAbs);
  banc.acq.TempsAutoCBClick(true);
  scan(120, 30);
  banc.acq.Balayage.deltaAbsMax = 0.1;
  double A = 0.1;
  double pas = 0.04;
  banc.source.absorbance = [&] { return A += pas; };
  banc.acq.EnregistreBtnClick();
  std::vector<int> ticksDesPoints;
  for (int i = 1; i <= 12; ++i) {
    const int avant = banc.donnees.Nbre;
    banc.tick();
    if (banc.donnees.Nbre > avant) ticksDesPoints.push_back(i);
  }
  EXPECT_EQ(ticksDesPoints, (std::vector<int>{1, 4, 7, 10}));

  // Falling: a point only at the first tick more than 30 s after the last one.
  pas = -0.3;
  const double dernier = temps().vecteurAff[static_cast<std::size_t>(banc.donnees.Nbre - 1)];
  ticksDesPoints.clear();
  for (int i = 1; i <= 20; ++i) {
    const int avant = banc.donnees.Nbre;
    banc.tick();
    if (banc.donnees.Nbre > avant) ticksDesPoints.push_back(i);
  }
  ASSERT_EQ(ticksDesPoints.size(), 1u);
  const double t = temps().vecteurAff[static_cast<std::size_t>(banc.donnees.Nbre - 1)];
  EXPECT_GT(t - dernier, 30);
  EXPECT_LT(t - dernier, 32.1);
  // No end of its own, the duration past.
  while (ecoule() <= 130) banc.tick();
  EXPECT_EQ(banc.acq.etatAcq, E::eaAttenteResul);
}

TEST_F(Acquisition, TempsAutomatiqueSeuilStrict) {
  banc.mode(M::AcqTempsAbs);
  banc.acq.TempsAutoCBClick(true);
  scan(120, 30);
  banc.acq.Balayage.deltaAbsMax = 0.125;
  double A = 0;
  banc.source.absorbance = [&] { return A += 0.125; }; // exact in binary
  banc.acq.EnregistreBtnClick();
  banc.tick();
  banc.tick();
  EXPECT_EQ(banc.donnees.Nbre, 1); // a rise equal to the step is not enough
  banc.tick();
  EXPECT_EQ(banc.donnees.Nbre, 2);
}

TEST_F(Acquisition, TempsAutomatiqueSArreteAuxVecteursPleins) {
  banc.mode(M::AcqTempsAbs);
  banc.acq.TempsAutoCBClick(true);
  banc.acq.Balayage.deltaAbsMax = 0.01;
  double A = 0;
  banc.source.absorbance = [&] { return A += 0.02; };
  banc.acq.EnregistreBtnClick();
  for (int i = 0; i < 1024; ++i) banc.tick();
  EXPECT_EQ(banc.donnees.Nbre, 1024);
  EXPECT_EQ(banc.acq.etatAcq, E::eaAttenteResul);
  banc.tick();
  EXPECT_EQ(banc.donnees.Nbre, 1025);
  EXPECT_EQ(banc.acq.etatAcq, E::eaTerminee);
  EXPECT_FALSE(banc.vue.estVisible(C::StopBtn));
  EXPECT_TRUE(banc.vue.actif(C::TempsAutoCB));
  banc.tick();
  EXPECT_EQ(banc.donnees.Nbre, 1025);
  // Storing directly beyond the vectors is refused too.
  EXPECT_FALSE(banc.acq.AjoutePoint());
  EXPECT_EQ(banc.donnees.Nbre, 1025);
}

TEST_F(Acquisition, SerieDeSpectres) {
  banc.mode(M::AcqTempsSpectre);
  scan(120, 12);
  ASSERT_EQ(banc.graphe.NbreInter(), 10);
  banc.tick(); // the spectrum before the start
  const int avant = banc.source.spectresLus;
  banc.acq.EnregistreBtnClick();
  // Page 0 is read after the start, at once: not the spectrum read before.
  EXPECT_EQ(banc.donnees.Nbre, 0);
  banc.tick();
  ASSERT_EQ(banc.donnees.Nbre, 1);
  EXPECT_LT(temps().vecteurAff[0], 0.1);
  EXPECT_EQ(banc.donnees.spectres().valeurs(0)[0], avant + 1);
  EXPECT_EQ(banc.vue.jaugeMax, 10);
  tourne(200);
  EXPECT_EQ(banc.acq.etatAcq, E::eaTerminee);
  EXPECT_EQ(banc.donnees.Nbre, 10);
  EXPECT_LT(ecoule(), 120);
  EXPECT_GE(temps().vecteurAff[9], 108);
  for (int k = 1; k < 10; ++k)
    EXPECT_GT(banc.donnees.spectres().valeurs(k)[0], banc.donnees.spectres().valeurs(k - 1)[0]);
  EXPECT_EQ(banc.vue.jauge, 10);
  EXPECT_TRUE(banc.vue.estVisible(C::SauverBtn));
  EXPECT_TRUE(banc.vue.estVisible(C::ResetBtn));
}

TEST_F(Acquisition, SerieUneLectureAbandonneeEstUnePageManquee) {
  banc.mode(M::AcqTempsSpectre);
  scan(120, 12);
  banc.acq.EnregistreBtnClick();
  for (int i = 0; i < 20 && banc.donnees.Nbre < 2; ++i) banc.tick();
  ASSERT_EQ(banc.donnees.Nbre, 2);
  // The link gives page 2's reading up: no page of missing values, the run goes on.
  banc.pompe.evenement = [&] { banc.source.abandonne(); };
  banc.pompe.ms = banc.acq.DebutAcquisition + 24'000;
  banc.acq.TimerTimer();
  EXPECT_EQ(banc.donnees.Nbre, 2);
  EXPECT_EQ(banc.acq.etatAcq, E::eaAttenteResul);
  banc.pompe.evenement = [&] { banc.source.termine(); };
  tourne(200);
  EXPECT_EQ(banc.acq.etatAcq, E::eaTerminee);
  for (int k = 0; k < banc.donnees.Nbre; ++k)
    EXPECT_NE(banc.donnees.spectres().valeurs(k)[0], ValeurManquante) << k;
  EXPECT_GE(banc.donnees.Nbre, 9);
}

TEST_F(Acquisition, SerieLimiteeA32Spectres) {
  // The number kept from the kinetics (40) is not cut when the mode panel shows it.
  banc.mode(M::AcqTempsAbs);
  scan(14400, 360);
  ASSERT_EQ(banc.graphe.NbreInter(), 40);
  banc.mode(M::AcqTempsSpectre);
  ASSERT_EQ(banc.graphe.NbreInter(), 40);
  banc.acq.EnregistreBtnClick();
  for (int i = 0; i < 40 && banc.acq.etatAcq == E::eaAttenteResul; ++i) {
    banc.pompe.ms += 360'000;
    banc.acq.TimerTimer();
  }
  EXPECT_EQ(banc.donnees.Nbre, 32);
  EXPECT_EQ(banc.acq.etatAcq, E::eaTerminee);
  // A spectrum stored beyond goes to the last row, not counted.
  banc.acq.AjouteSpectre();
  EXPECT_EQ(banc.donnees.Nbre, 32);
}

TEST_F(Acquisition, TickSauteSiLaLecturePrecedenteAttend) {
  banc.mode(M::AcqTempsSpectre);
  banc.source.silencieux = true;
  int imbriques = 0;
  banc.pompe.evenement = [&] {
    if (banc.pompe.passages == 3) {
      ++imbriques;
      banc.acq.TimerTimer(); // the timer keeps running during the wait
    }
    if (banc.pompe.passages == 6) banc.source.silencieux = false;
    banc.source.termine();
  };
  banc.tick();
  EXPECT_EQ(imbriques, 1);
  EXPECT_EQ(banc.source.lancements.size(), 1u);
  EXPECT_EQ(banc.source.spectresLus, 1);
  // The next tick reads again.
  banc.tick();
  EXPECT_EQ(banc.source.lancements.size(), 2u);
}

TEST_F(Acquisition, LectureCouranteEtReticule) {
  banc.mode(M::AcqClavier);
  bool timerPendantLecture = true;
  banc.pompe.evenement = [&] {
    timerPendantLecture = banc.minuterie.active;
    banc.source.termine();
  };
  banc.source.absorbance = [] { return 0.8; };
  banc.donnees.baseDeTemps().ValeurCourante = 42;
  banc.tick();
  EXPECT_FALSE(timerPendantLecture);
  EXPECT_TRUE(banc.minuterie.active);
  EXPECT_EQ(banc.donnees.spectro().valeurAff, 0.8);
  EXPECT_EQ(banc.donnees.baseDeTemps().valeurAff, 0);
  EXPECT_TRUE(banc.vue.reticule);
  // The live reading needs only the blank and the dark.
  banc.donnees.spectro().indiceVert = 0;
  banc.tick();
  EXPECT_EQ(banc.source.lancements.size(), 2u);
  banc.donnees.spectro().blancFait = false;
  banc.tick();
  EXPECT_EQ(banc.source.lancements.size(), 2u);
  EXPECT_TRUE(banc.minuterie.active);
}

TEST_F(Acquisition, EtalonnageOuvertParUnTick) {
  // The calibration dialog suspends the acquisition around itself and takes the
  // references: the tick that opened it then reads.
  banc.mode(M::AcqClavier);
  banc.donnees.spectro().blancFait = false;
  banc.vue.etalonnage = [&] {
    banc.acq.SuspendAcq();
    banc.donnees.spectro().blancFait = true;
    banc.acq.ReprendAcq();
  };
  banc.tick();
  EXPECT_EQ(banc.vue.etalonnages, 1);
  EXPECT_EQ(banc.source.lancements, std::vector<TLectureSpectro>{TLectureSpectro::lsBeer});
  EXPECT_TRUE(banc.minuterie.active);
}

TEST_F(Acquisition, FermetureDuranteLaLecture) {
  // The window closes (it suspends the acquisition) while a tick waits for its
  // reading: the tick does not start the timer again.
  banc.mode(M::AcqTempsAbs);
  banc.source.silencieux = true;
  banc.pompe.evenement = [&] {
    if (banc.pompe.passages == 2) banc.acq.SuspendAcq();
  };
  banc.tick();
  EXPECT_FALSE(banc.minuterie.active);
  EXPECT_EQ(banc.source.arrets, 1);
  EXPECT_FALSE(banc.vue.actif(C::DureeSpin));

  // The same during a spectrum-mode tick, whose wait keeps the timer running.
  banc.mode(M::AcqTempsSpectre);
  banc.acq.EnregistreBtnClick();
  const int nbre = banc.donnees.Nbre;
  banc.pompe.passages = 0;
  banc.tick();
  EXPECT_FALSE(banc.minuterie.active);
  EXPECT_EQ(banc.donnees.Nbre, nbre);
}

TEST_F(Acquisition, StopEtRaz) {
  cinetique(120, 10);
  tourne(6); // points at 2 s and 10 s
  banc.acq.StopBtnClick();
  EXPECT_EQ(banc.acq.etatAcq, E::eaTerminee);
  EXPECT_EQ(banc.donnees.Nbre, 2);
  EXPECT_TRUE(banc.vue.estVisible(C::ResetBtn));
  EXPECT_TRUE(banc.vue.actif(C::TempsAutoCB));

  // "RàZ" asks, in kinetics too; "Non" keeps everything.
  banc.dialogues.reponse = false;
  banc.acq.ResetBtnClick(true);
  EXPECT_EQ(banc.dialogues.questions,
            std::vector<std::string>{"Suppression de l'acquisition courante"});
  EXPECT_EQ(banc.donnees.Nbre, 2);
  banc.dialogues.reponse = true;
  ASSERT_TRUE(banc.acq.FormKeyDown(32));
  EXPECT_EQ(banc.dialogues.questions.size(), 2u);
  EXPECT_EQ(banc.donnees.Nbre, 0);
  EXPECT_EQ(banc.acq.etatAcq, E::eaAttenteSynchro);
  EXPECT_TRUE(banc.vue.estVisible(C::EnregistreBtn));

  // "Stop" before any point sets the mode state up again.
  banc.source.absorbance = [] { return ValeurManquante; };
  banc.acq.EnregistreBtnClick();
  banc.tick();
  banc.acq.StopBtnClick();
  EXPECT_EQ(banc.acq.etatAcq, E::eaAttenteSynchro);
}

TEST_F(Acquisition, BarreDEspace) {
  banc.mode(M::AcqTempsAbs);
  scan(120, 10);
  EXPECT_FALSE(banc.acq.FormKeyDown(13));
  ASSERT_TRUE(banc.acq.FormKeyDown(32));
  EXPECT_EQ(banc.acq.etatAcq, E::eaAttenteResul);
  tourne(2);
  ASSERT_TRUE(banc.acq.FormKeyDown(32));
  EXPECT_EQ(banc.acq.etatAcq, E::eaTerminee);
  EXPECT_TRUE(banc.dialogues.questions.empty());
  // Nothing visible: the key is not used.
  banc.mode(M::AcqClavierSpectre);
  EXPECT_FALSE(banc.acq.FormKeyDown(32));
}

// A reading that is no measurement is refused with why, the value typed left in its row
// for a retry: a saturated spectrum typed in, a standard read without light.
TEST_F(Acquisition, MesureRefuseeGardeLaSaisie) {
  Tspectro& S = banc.donnees.spectro();
  banc.mode(M::AcqClavierSpectre);
  banc.tick();
  const TresultatSaisie premier = banc.acq.ValideSaisie("0.01", true);
  ASSERT_EQ(banc.donnees.Nbre, 1) << premier.message << " " << banc.vue.panneaux[1];
  banc.tick();
  // The live reading's raw row reaches the saturation level inside 400..800 nm.
  S.rangee(TcodeSpectre::csBrut)[S.getIndiceBleu() + 40u] = saturation(S.pylex());
  const int ligne = banc.acq.RowEdit;
  const TresultatSaisie r = banc.acq.ValideSaisie("0.02", true);
  EXPECT_EQ(r.issue, TissueSaisie::isRefusee);
  EXPECT_EQ(r.message, Texte(TMessage::SanteSaturation));
  EXPECT_EQ(banc.donnees.Nbre, 1);
  EXPECT_EQ(banc.acq.RowEdit, ligne);
  EXPECT_EQ((banc.vue.grille[{0, ligne}]), "0.02");
  S.rangee(TcodeSpectre::csBrut)[S.getIndiceBleu() + 40u] = 0;
  EXPECT_EQ(banc.acq.ValideSaisie("0.02", true).issue, TissueSaisie::isEnregistree);
  EXPECT_EQ(banc.donnees.Nbre, 2);

  // "Clavier": the reading had no light (its absorbance missing).
  banc.acq.RazDonnees();
  banc.mode(M::AcqClavier);
  banc.source.absorbance = [] { return ValeurManquante; };
  remplitLigne(S.rangee(TcodeSpectre::csBrut), S.zeroSpectro);
  banc.tick();
  const TresultatSaisie noir = banc.acq.ValideSaisie("0.01", true);
  EXPECT_EQ(noir.issue, TissueSaisie::isRefusee);
  EXPECT_EQ(noir.message, Texte(TMessage::SanteLumiereFaible));
  EXPECT_EQ(banc.donnees.Nbre, 0);
  EXPECT_EQ((banc.vue.grille[{0, banc.acq.RowEdit}]), "0.01");
}

TEST_F(Acquisition, Reperes) {
  cinetique(120, 10);
  const std::uint64_t debut = banc.pompe.ms;
  banc.pompe.ms += 25'500;
  banc.acq.RepereBtnClick();
  banc.vue.texteSaisi = "ajout de soude";
  banc.pompe.ms += 1'000;
  banc.acq.RepereBtnClick();
  ASSERT_EQ(banc.donnees.ListeRepere.size(), 2u);
  EXPECT_NEAR(banc.donnees.ListeRepere[0].Valeur, (banc.pompe.ms - 1000 - debut) / 1000.0, 0.05);
  EXPECT_EQ(banc.donnees.ListeRepere[0].Text, "");
  EXPECT_EQ(banc.donnees.ListeRepere[1].Text, "ajout de soude");
  EXPECT_EQ(banc.vue.demandes[0],
            std::make_pair(std::string("Création d'un repère"), std::string("Signification")));
  EXPECT_EQ(banc.acq.etatAcq, E::eaAttenteResul);
}

// A dialog (About box, options cancelled, text export, "Sauver") around a finished
// run keeps it; around a run under way it ends the run and keeps its points.
TEST_F(Acquisition, DialoguesGardentLesDonnees) {
  cinetique(120, 10);
  tourne(100);
  ASSERT_EQ(banc.donnees.Nbre, 13);
  banc.acq.SuspendAcq();
  EXPECT_FALSE(banc.minuterie.active);
  EXPECT_FALSE(banc.vue.actif(C::NbreSpin));
  banc.acq.ReprendAcq();
  EXPECT_EQ(banc.donnees.Nbre, 13);
  EXPECT_EQ(banc.acq.etatAcq, E::eaTerminee);
  EXPECT_TRUE(banc.vue.estVisible(C::SauverBtn));
  EXPECT_TRUE(banc.vue.estVisible(C::ResetBtn));
  EXPECT_TRUE(banc.minuterie.active);
  EXPECT_TRUE(banc.vue.actif(C::NbreSpin));

  banc.acq.ResetBtnClick(false);
  banc.acq.EnregistreBtnClick();
  tourne(11); // points at 0, 10 and 20 s
  // A dialog that does not need the interface ("A propos") leaves the run going.
  banc.acq.SuspendAcq();
  banc.acq.ReprendAcq();
  EXPECT_EQ(banc.acq.etatAcq, E::eaAttenteResul);
  EXPECT_EQ(banc.donnees.Nbre, 3);
  EXPECT_TRUE(banc.vue.estVisible(C::StopBtn));
  EXPECT_TRUE(banc.minuterie.active);
  tourne(100);
  EXPECT_EQ(banc.donnees.Nbre, 13);
  // A reading given up under the run ends its wait, as before.
  banc.acq.ResetBtnClick(false);
  banc.acq.EnregistreBtnClick();
  tourne(3);
  banc.acq.SuspendAcq();
  banc.acq.ReprendAcq(TrepriseAcq::raInterruption);
  EXPECT_EQ(banc.acq.etatAcq, E::eaAttenteSynchro);

  // The spectrum series likewise, and a scan change after it.
  banc.mode(M::AcqTempsSpectre);
  scan(120, 12);
  banc.acq.EnregistreBtnClick();
  tourne(200);
  ASSERT_EQ(banc.donnees.Nbre, 10);
  banc.acq.SuspendAcq();
  banc.acq.ReprendAcq();
  EXPECT_EQ(banc.donnees.Nbre, 10);
  EXPECT_EQ(banc.acq.etatAcq, E::eaTerminee);
  banc.acq.DeltatSpinUpClick();
  EXPECT_EQ(banc.acq.etatAcq, E::eaAttenteSynchro);
  EXPECT_EQ(banc.donnees.Nbre, 10);
  EXPECT_TRUE(banc.vue.estVisible(C::SauverBtn));
  banc.acq.EnregistreBtnClick();
  EXPECT_EQ(banc.donnees.Nbre, 0); // page 0 comes with the first reading after the start

  // A scan change during a run ends it.
  tourne(1);
  banc.acq.NombreDownClick();
  EXPECT_EQ(banc.acq.etatAcq, E::eaAttenteSynchro);
  EXPECT_GE(banc.donnees.Nbre, 1);
}

TEST_F(Acquisition, AutomatiqueApresUneCinetiqueFinieLEfface) {
  cinetique(30, 10);
  tourne(100);
  ASSERT_EQ(banc.donnees.Nbre, 4);
  banc.acq.TempsAutoCBClick(true);
  EXPECT_EQ(banc.donnees.Nbre, 0);
  EXPECT_TRUE(banc.dialogues.questions.empty());
}

// The language is chosen in the options dialog and spoken from the next start: the
// status bar says so, and nothing else changes.
TEST_F(Acquisition, LaLangueChoisieDansLesOptionsSAppliqueAuProchainDemarrage) {
  cinetique(30, 10);
  tourne(100);
  ASSERT_EQ(banc.donnees.Nbre, 4);
  TchoixOptions vu;
  banc.vue.options = [&](TmodeAcqDlg& d) {
    vu = d.FormActivate();
    TchoixOptions c = vu;
    c.langue = TchoixLangue::Anglais;
    d.OKBtnClick(c);
    return true;
  };
  banc.acq.ModeItemClick();
  EXPECT_EQ(vu.langue, TchoixLangue::Automatique);
  EXPECT_EQ(banc.acq.modeAcqDlg.langue, TchoixLangue::Anglais);
  EXPECT_EQ(banc.vue.panneaux[1], "La langue choisie s'appliquera au prochain démarrage.");
  EXPECT_EQ(banc.donnees.Nbre, 4);
  EXPECT_TRUE(banc.dialogues.questions.empty());
  // The same language again says nothing.
  banc.vue.panneaux[1].clear();
  banc.acq.ModeItemClick();
  EXPECT_EQ(vu.langue, TchoixLangue::Anglais);
  EXPECT_EQ(banc.vue.panneaux[1], "");
}

TEST_F(Acquisition, DialogueDesOptions) {
  cinetique(30, 10);
  tourne(100);
  ASSERT_EQ(banc.donnees.Nbre, 4);
  TchoixOptions vu;
  // The mode already in use and "&OK": display settings applied, data kept.
  banc.vue.options = [&](TmodeAcqDlg& d) {
    vu = d.FormActivate();
    TchoixOptions c = vu;
    c.grille = true;
    c.dimPoint = 9;
    EXPECT_FALSE(d.OKBtnClick(c));
    return true;
  };
  banc.acq.ModeItemClick();
  EXPECT_EQ(vu.mode, M::AcqTempsAbs);
  EXPECT_TRUE(banc.graphe.quadrillage);
  EXPECT_EQ(banc.graphe.DimPoint, 5);
  EXPECT_EQ(banc.donnees.Nbre, 4);
  EXPECT_EQ(banc.acq.etatAcq, E::eaTerminee);

  // "&Abandon" after choosing another mode: nothing changes.
  banc.vue.options = [&](TmodeAcqDlg& d) {
    d.FormActivate();
    return false;
  };
  banc.acq.ModeItemClick();
  EXPECT_EQ(banc.donnees.ModeAcq, M::AcqTempsAbs);
  EXPECT_EQ(banc.donnees.Nbre, 4);

  // "Clavier" from another mode: the keyboard-quantity dialog first, then the
  // keyboard mode with no points.
  bool clavierOuvert = false;
  banc.vue.options = [&](TmodeAcqDlg& d) {
    TchoixOptions c = d.FormActivate();
    c.mode = M::AcqClavier;
    EXPECT_TRUE(TmodeAcqDlg::BeerVisible(c.mode));
    if (d.OKBtnClick(c)) clavierOuvert = banc.vue.ExecuteClavier(banc.acq.clavierDlg) || true;
    return true;
  };
  banc.acq.ModeItemClick();
  EXPECT_TRUE(clavierOuvert);
  EXPECT_TRUE(banc.acq.modeAcqDlg.modifAcq);
  EXPECT_EQ(banc.donnees.ModeAcq, M::AcqClavier);
  EXPECT_EQ(banc.donnees.Nbre, 0);
  EXPECT_EQ(banc.donnees.voieAbscisse, voieClavier);
  EXPECT_EQ(banc.acq.RowEdit, 2);
  EXPECT_TRUE(banc.minuterie.active);
  EXPECT_FALSE(TmodeAcqDlg::BeerVisible(M::AcqTempsAbs));
}

TEST_F(Acquisition, EtiquetteDeGeneration) {
  TmodeAcqDlg d(banc.donnees, banc.graphe);
  EXPECT_TRUE(d.generationVisible());
  EXPECT_EQ(d.generation(), "spectro bleu reconnu ?");
  banc.donnees.spectro().couleurSpectro = TcouleurSpectro::csBleu;
  EXPECT_FALSE(d.generationVisible());
  banc.donnees.spectro().couleurSpectro = TcouleurSpectro::csAuto;
  banc.donnees.spectro().indiceVert = 0;
  EXPECT_FALSE(d.generationVisible());
  banc.donnees.spectro().indiceVert = 154;
  banc.donnees.spectro().setPylex(Tpylex::oZVT);
  EXPECT_FALSE(d.generationVisible());
}

// The times of the points taken are what was measured: a new scan is for the next
// run and leaves them, in the kinetics and in the spectrum series.
TEST_F(Acquisition, ChangerLeBalayageGardeLesTempsMesures) {
  cinetique(30, 3);
  tourne(100);
  ASSERT_EQ(banc.donnees.Nbre, 11);
  std::vector<double> avant(temps().vecteurAff.begin(), temps().vecteurAff.begin() + 11);
  scan(60, 6);
  EXPECT_EQ(banc.donnees.Nbre, 11);
  EXPECT_EQ(std::vector<double>(temps().vecteurAff.begin(), temps().vecteurAff.begin() + 11),
            avant);

  banc.mode(M::AcqTempsSpectre);
  scan(30, 10);
  banc.acq.EnregistreBtnClick();
  tourne(100);
  ASSERT_EQ(banc.donnees.Nbre, 3);
  avant.assign(temps().vecteurAff.begin(), temps().vecteurAff.begin() + 3);
  banc.acq.DeltatSpinUpClick();
  EXPECT_EQ(banc.donnees.Nbre, 3);
  EXPECT_EQ(std::vector<double>(temps().vecteurAff.begin(), temps().vecteurAff.begin() + 3), avant);
}

// Point i at i x interval from the start, the first at once, every run from a
// schedule of its own: three runs separated by "RàZ" take the same points.
TEST_F(Acquisition, PointsALHeurePrevueAChaqueRun) {
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE(run);
    if (run == 0)
      cinetique(30, 3);
    else {
      banc.pompe.ms += 1300; // the user's click comes at any phase of the timer
      banc.acq.ResetBtnClick(false);
      banc.acq.EnregistreBtnClick();
    }
    tourne(100);
    ASSERT_EQ(banc.donnees.Nbre, 11);
    for (int k = 0; k < 11; ++k) {
      SCOPED_TRACE(k);
      EXPECT_GE(temps().vecteurAff[k], 3.0 * k);
      EXPECT_LT(temps().vecteurAff[k], 3.0 * k + 0.01);
    }
  }
  // Outside a run the timer keeps its period.
  EXPECT_EQ(banc.minuterie.periodeMs, TAcquisition::PeriodeTimer);
}

// "Spectre" saves nothing of another mode: only once a spectrum was read there.
TEST_F(Acquisition, SpectreSansLectureNExportePasLesRestes) {
  banc.mode(M::AcqClavier);
  for (const char* c : {"0.01", "0.02", "0.03"}) banc.saisit(c);
  ASSERT_TRUE(banc.vue.actif(C::EnregistrerItem));
  banc.donnees.ModeAcq = M::AcqSpectre;
  banc.acq.RazDonnees();
  banc.acq.ChangeModeAcq();
  EXPECT_FALSE(banc.vue.estVisible(C::SauverBtn));
  EXPECT_FALSE(banc.vue.actif(C::EnregistrerItem));
  EXPECT_EQ(banc.acq.RefusCurvalis(), "Aucun spectre lu");
  banc.acq.SpectreLu();
  EXPECT_TRUE(banc.vue.estVisible(C::SauverBtn));
  EXPECT_TRUE(banc.vue.actif(C::EnregistrerItem));
  EXPECT_EQ(banc.acq.RefusCurvalis(), "");
  // A new visit to the mode starts with nothing read again.
  banc.mode(M::AcqTempsAbs);
  banc.mode(M::AcqSpectre);
  EXPECT_FALSE(banc.vue.actif(C::EnregistrerItem));
}

// The interface lost mid-run: the run ends with its points, which can be saved;
// found again, they are all there and the run is over.
TEST_F(Acquisition, InterfacePerdueEnCoursDeRun) {
  cinetique(120, 10);
  tourne(11);
  ASSERT_EQ(banc.donnees.Nbre, 3);
  banc.present = false;
  banc.acq.InterfacePerdue();
  EXPECT_EQ(banc.acq.etatAcq, E::eaTerminee);
  EXPECT_FALSE(banc.minuterie.active);
  EXPECT_FALSE(banc.vue.estVisible(C::StopBtn));
  EXPECT_FALSE(banc.vue.estVisible(C::ResetBtn));
  EXPECT_TRUE(banc.vue.estVisible(C::SauverBtn));
  EXPECT_TRUE(banc.vue.actif(C::EnregistrerItem));
  banc.present = true;
  banc.acq.ApresDetection();
  EXPECT_EQ(banc.acq.etatAcq, E::eaTerminee);
  EXPECT_EQ(banc.donnees.Nbre, 3);
  EXPECT_TRUE(banc.vue.estVisible(C::ResetBtn));
  EXPECT_TRUE(banc.vue.actif(C::EnregistrerItem));
}

// A mode change asks before it clears points no export has taken since they last
// changed; "Non" keeps the points, the mode and the run's state.
TEST_F(Acquisition, ChangerDeModeDemandeAvantDePerdreDesPointsNonEnregistres) {
  struct Cas {
    const char* nom;
    bool enregistre;  // an export took the data
    bool pointDeplus; // then one more point
    bool reponse;     // "Oui"
    bool question;    // asked
    M modeApres;
    int nbreApres;
  };
  const Cas cas[] = {
      {"non enregistre, Non", false, false, false, true, M::AcqClavier, 3},
      {"non enregistre, Oui", false, false, true, true, M::AcqSpectre, 0},
      {"enregistre", true, false, false, false, M::AcqSpectre, 0},
      {"enregistre puis un point", true, true, false, true, M::AcqClavier, 4},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    faux::Banc b;
    b.mode(M::AcqClavier);
    for (const char* v : {"0.01", "0.02", "0.03"}) b.saisit(v);
    ASSERT_EQ(b.donnees.Nbre, 3);
    if (c.enregistre) b.acq.DonneesEnregistrees();
    if (c.pointDeplus) b.saisit("0.04");
    b.dialogues.reponse = c.reponse;
    b.vue.options = [](TmodeAcqDlg& d) {
      TchoixOptions o = d.FormActivate();
      o.mode = M::AcqSpectre;
      o.grille = true;
      d.OKBtnClick(o);
      return true;
    };
    b.acq.ModeItemClick();
    EXPECT_EQ(b.dialogues.questions,
              c.question ? std::vector<std::string>{Texte(TAcquisition::MessageSuppression)}
                         : std::vector<std::string>{});
    EXPECT_EQ(b.donnees.ModeAcq, c.modeApres);
    EXPECT_EQ(b.donnees.Nbre, c.nbreApres);
    EXPECT_TRUE(b.graphe.quadrillage); // the dialog's other choices stay
    EXPECT_TRUE(b.vue.estVisible(C::ClavierGB) == (c.modeApres == M::AcqClavier));
  }
}

// "Enregistrer d'abord" saves through the "Sauver" path and goes on only once an
// export took the data; a save that fails or is cancelled loses nothing.
TEST_F(Acquisition, EnregistrerDAbordNeContinueQueSiLaSauvegardeAPris) {
  struct Cas {
    const char* nom;
    TreponsePerte reponse;
    bool sauvegardeReussie; // the save took the data
    bool accepte;
    int sauvegardes;
  };
  const Cas cas[] = {
      {"Oui", TreponsePerte::rpOui, true, true, 0},
      {"Non", TreponsePerte::rpNon, true, false, 0},
      {"Enregistrer, réussi", TreponsePerte::rpEnregistrer, true, true, 1},
      {"Enregistrer, échec ou abandon", TreponsePerte::rpEnregistrer, false, false, 1},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    faux::Banc b;
    b.mode(M::AcqClavier);
    for (const char* v : {"0.01", "0.02", "0.03"}) b.saisit(v);
    int sauvegardes = 0;
    b.acq.enregistreAvantPerte = [&] {
      ++sauvegardes;
      if (c.sauvegardeReussie) b.acq.DonneesEnregistrees();
    };
    b.dialogues.reponsePerte = c.reponse;
    EXPECT_EQ(b.acq.AccepteLaPerte(TAcquisition::MessageQuitter), c.accepte);
    EXPECT_EQ(sauvegardes, c.sauvegardes);
    EXPECT_EQ(b.dialogues.questions, std::vector<std::string>{Texte(TAcquisition::MessageQuitter)});
    EXPECT_EQ(b.donnees.Nbre, 3);
  }
  // Without a way to save, nothing is lost either.
  faux::Banc b;
  b.mode(M::AcqClavier);
  b.saisit("0.01");
  b.dialogues.reponsePerte = TreponsePerte::rpEnregistrer;
  EXPECT_FALSE(b.acq.AccepteLaPerte(TAcquisition::MessageQuitter));
}

// A mode change saved first saves the points in their own mode, then changes it; a
// failed save keeps the mode and the points.
TEST_F(Acquisition, ChangerDeModeEnregistreDAbordDansLAncienMode) {
  for (const bool reussie : {true, false}) {
    SCOPED_TRACE(reussie ? "réussie" : "échouée");
    faux::Banc b;
    b.mode(M::AcqClavier);
    for (const char* v : {"0.01", "0.02", "0.03"}) b.saisit(v);
    std::vector<M> modesSauves;
    b.acq.enregistreAvantPerte = [&] {
      modesSauves.push_back(b.donnees.ModeAcq);
      if (reussie) b.acq.DonneesEnregistrees();
    };
    b.dialogues.reponsePerte = TreponsePerte::rpEnregistrer;
    b.vue.options = [](TmodeAcqDlg& d) {
      TchoixOptions o = d.FormActivate();
      o.mode = M::AcqTempsAbs;
      d.OKBtnClick(o);
      return true;
    };
    b.acq.ModeItemClick();
    EXPECT_EQ(modesSauves, std::vector<M>{M::AcqClavier});
    EXPECT_EQ(b.donnees.ModeAcq, reussie ? M::AcqTempsAbs : M::AcqClavier);
    EXPECT_EQ(b.donnees.Nbre, reussie ? 0 : 3);
  }
}

// Quitting asks the same way; a run under way has unsaved points, and "Non" leaves
// it running. In "Spectre" a spectrum read is the data.
TEST_F(Acquisition, QuitterDemandeSiDesDonneesNeSontPasEnregistrees) {
  EXPECT_TRUE(banc.acq.AccepteLaPerte(TAcquisition::MessageQuitter));
  EXPECT_TRUE(banc.dialogues.questions.empty());
  cinetique(120, 10);
  tourne(2);
  ASSERT_GE(banc.donnees.Nbre, 1);
  banc.dialogues.reponse = false;
  EXPECT_FALSE(banc.acq.AccepteLaPerte(TAcquisition::MessageQuitter));
  EXPECT_EQ(banc.dialogues.questions,
            std::vector<std::string>{"Données non enregistrées : quitter quand même ?"});
  EXPECT_EQ(banc.acq.etatAcq, E::eaAttenteResul);

  banc.donnees.ModeAcq = M::AcqSpectre;
  banc.acq.RazDonnees();
  banc.acq.ChangeModeAcq();
  banc.dialogues.questions.clear();
  EXPECT_TRUE(banc.acq.AccepteLaPerte(TAcquisition::MessageQuitter));
  banc.acq.SpectreLu();
  EXPECT_FALSE(banc.acq.AccepteLaPerte(TAcquisition::MessageQuitter));
  banc.acq.DonneesEnregistrees();
  EXPECT_TRUE(banc.acq.AccepteLaPerte(TAcquisition::MessageQuitter));
  banc.acq.SpectreLu(); // another spectrum replaces the saved one
  EXPECT_FALSE(banc.acq.AccepteLaPerte(TAcquisition::MessageQuitter));
  EXPECT_EQ(banc.dialogues.questions.size(), 2u);
}

} // namespace
} // namespace vilmaro
