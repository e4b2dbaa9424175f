// SPDX-License-Identifier: GPL-3.0-or-later
// The interface found again after a lost line: the points already taken stay, in every
// mode that keeps points; with none, the mode is set up as at start.

#include <gtest/gtest.h>

#include "FauxAcquisition.h"
#include "modele/FormatNombre.h"

namespace vilmaro {
namespace {

using C = TControleAcq;
using M = TModeAcq;
using E = TetatAcq;

struct Cas {
  const char* nom;
  M mode;
  bool course; // a timed run, cut while under way
};

class Redetection : public ::testing::TestWithParam<Cas> {
protected:
  void SetUp() override { setSeparateurDecimal('.'); }
  faux::Banc banc;
};

TEST_P(Redetection, LesPointsPrisRestent) {
  const Cas& k = GetParam();
  banc.mode(k.mode);
  if (k.course) {
    banc.donnees.baseDeTemps().setDureeBalayage(120);
    banc.donnees.baseDeTemps().Deltat = 10;
    banc.acq.MajDeltat();
    banc.acq.EnregistreBtnClick();
    for (int i = 0; i < 12; ++i) banc.tick();
    ASSERT_EQ(banc.acq.etatAcq, E::eaAttenteResul);
  } else {
    banc.tick(); // a reading to record
    for (const char* c : {"0", "0.01", "0.02", "0.03"}) banc.saisit(c);
  }
  const int points = banc.donnees.Nbre;
  ASSERT_GE(points, 3);

  banc.acq.ApresDetection();
  EXPECT_EQ(banc.donnees.Nbre, points);
  if (k.course) {
    // The cut run ends with its points, which can be saved or cleared by the user.
    EXPECT_EQ(banc.acq.etatAcq, E::eaTerminee);
    EXPECT_FALSE(banc.vue.estVisible(C::StopBtn));
  }
  EXPECT_TRUE(banc.vue.estVisible(C::ResetBtn));
  // A second detection changes nothing more.
  banc.acq.ApresDetection();
  EXPECT_EQ(banc.donnees.Nbre, points);
  // The user's RàZ still clears them.
  banc.acq.ResetBtnClick(false);
  EXPECT_EQ(banc.donnees.Nbre, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, Redetection,
                         ::testing::Values(Cas{"cinetique", M::AcqTempsAbs, true},
                                           Cas{"spectres_temps", M::AcqTempsSpectre, true},
                                           Cas{"clavier", M::AcqClavier, false},
                                           Cas{"spectres_clavier", M::AcqClavierSpectre, false}),
                         [](const ::testing::TestParamInfo<Cas>& i) {
                           return std::string(i.param.nom);
                         });

TEST(RedetectionSansPoints, MetLeModeEnPlaceCommeAuDemarrage) {
  setSeparateurDecimal('.');
  faux::Banc banc;
  banc.mode(M::AcqTempsAbs);
  banc.donnees.voieAbscisse = voieLongueurOnde;
  banc.acq.ApresDetection();
  EXPECT_EQ(banc.donnees.voieAbscisse, voieTemps);
  EXPECT_EQ(banc.acq.etatAcq, E::eaAttenteSynchro);
  EXPECT_TRUE(banc.vue.estVisible(C::EnregistreBtn));
}

} // namespace
} // namespace vilmaro
