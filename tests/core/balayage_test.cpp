// SPDX-License-Identifier: GPL-3.0-or-later
// The scan box: duration, number of intervals and interval kept consistent, the
// spin buttons, the typed edits and the absorbance step of automatic timing.

#include <gtest/gtest.h>

#include "FauxAcquisition.h"
#include "acquisition/FiltresSaisie.h"
#include "modele/FormatNombre.h"
#include "modele/uniteKer.h"

namespace vilmaro {
namespace {

using C = TControleAcq;

class Balayage : public ::testing::Test {
protected:
  void SetUp() override {
    setSeparateurDecimal('.');
    banc.mode(TModeAcq::AcqTempsAbs);
  }
  double duree() { return banc.acq.Balayage.duree(); }
  double deltat() { return banc.acq.Balayage.deltat(); }
  int nombre() { return banc.acq.Balayage.nombre(); }
  // Sets the three numbers as a recomputation would leave them.
  void regle(double d, double dt) {
    banc.donnees.baseDeTemps().setDureeBalayage(d);
    banc.donnees.baseDeTemps().Deltat = dt;
    banc.acq.MajDeltat();
  }
  void tapeEtEntree(C edit, const std::string& texte) {
    banc.vue.setTexte(edit, texte);
    if (edit == C::DureeEdit) banc.acq.DureeEditKeyPress(ToucheEntree, texte);
    if (edit == C::NbreEdit) banc.acq.NbreEditKeyPress(ToucheEntree, texte);
    if (edit == C::DeltatEdit) banc.acq.DeltatEditKeyPress(ToucheEntree, texte);
  }
  faux::Banc banc;
};

TEST_F(Balayage, DefautsDeCreation) {
  EXPECT_EQ(duree(), 120);
  EXPECT_EQ(nombre(), 40);
  EXPECT_EQ(deltat(), 3);
  banc.acq.MajDeltat();
  EXPECT_EQ(banc.vue.texte(C::DeltatEdit), "3");
  EXPECT_EQ(banc.vue.texte(C::NbreEdit), "40");
  EXPECT_EQ(banc.vue.texte(C::DureeEdit), "120");
  EXPECT_EQ(banc.vue.jaugeMax, 40);
  // The schedule of fixed timing follows the interval.
  EXPECT_EQ(banc.donnees.baseDeTemps().vecteurAff[7], 21);
  EXPECT_EQ(banc.donnees.baseDeTemps().vecteurAff[1024], 3072);
}

TEST_F(Balayage, BoutonsFlechesSuivent125) {
  struct Cas {
    const char* nom;
    double duree, deltat;
    void (TAcquisition::*clic)();
    double dureeAttendue, deltatAttendu;
    int nombreAttendu;
  };
  const Cas cas[] = {
      {"intervalle plus, de 3 s", 120, 3, &TAcquisition::DeltatSpinUpClick, 120, 10, 12},
      {"intervalle moins, de 10 s", 120, 10, &TAcquisition::DeltatSpinDownClick, 120, 5, 24},
      {"nombre plus, de 12", 120, 10, &TAcquisition::NombreUpClick, 120, 5, 24},
      {"nombre moins, de 12", 120, 10, &TAcquisition::NombreDownClick, 120, 20, 6},
      {"durée plus, de 120 s", 120, 10, &TAcquisition::DureeSpinUpClick, 500, 10, 50},
      {"durée moins, de 120 s", 120, 10, &TAcquisition::DureeSpinDownClick, 100, 10, 10},
      {"durée moins, de 100 s", 100, 10, &TAcquisition::DureeSpinDownClick, 50, 10, 5},
      {"durée moins, de 50 s: 20 s gardés à 30 s", 50, 10, &TAcquisition::DureeSpinDownClick, 30,
       10, 3},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    regle(c.duree, c.deltat);
    (banc.acq.*c.clic)();
    EXPECT_EQ(duree(), c.dureeAttendue);
    EXPECT_EQ(deltat(), c.deltatAttendu);
    EXPECT_EQ(nombre(), c.nombreAttendu);
    EXPECT_EQ(banc.vue.texte(C::DureeEdit), FormatTemps(c.dureeAttendue));
    EXPECT_EQ(banc.vue.texte(C::NbreEdit), std::to_string(c.nombreAttendu));
  }
}

TEST_F(Balayage, SaisiesAppliquees) {
  // Interval "0": the reader gives 0.1, rounding and clamping give 3 s.
  regle(120, 10);
  tapeEtEntree(C::DeltatEdit, "0");
  EXPECT_EQ(deltat(), 3);
  EXPECT_EQ(nombre(), 40);
  EXPECT_EQ(banc.vue.texte(C::DeltatEdit), "3");

  // Interval "1000" over 14400 s: 600 s and 24 intervals.
  regle(120, 10);
  banc.donnees.baseDeTemps().setDureeBalayage(14400);
  tapeEtEntree(C::DeltatEdit, "1000");
  EXPECT_EQ(deltat(), 600);
  EXPECT_EQ(nombre(), 24);
  EXPECT_EQ(duree(), 14400);

  // Duration "2min".
  regle(500, 10);
  tapeEtEntree(C::DureeEdit, "2min");
  EXPECT_EQ(duree(), 120);
  EXPECT_EQ(nombre(), 12);

  // Number "40" in a spectrum series: at most 32.
  banc.mode(TModeAcq::AcqTempsSpectre);
  regle(120, 3);
  tapeEtEntree(C::NbreEdit, "40");
  EXPECT_EQ(nombre(), 32);
  banc.acq.NombreUpClick();
  EXPECT_EQ(nombre(), 32);
}

TEST_F(Balayage, SaisiesIllisibles) {
  regle(120, 10);
  const int redessins = banc.vue.redessins;
  // A number that is not an integer: ignored on Enter, replaced on leaving.
  tapeEtEntree(C::NbreEdit, "12a");
  EXPECT_EQ(nombre(), 12);
  EXPECT_EQ(banc.vue.texte(C::NbreEdit), "12a");
  banc.acq.NbreEditExit(banc.vue.texte(C::NbreEdit));
  EXPECT_EQ(banc.vue.texte(C::NbreEdit), "12");
  // A text that is no duration puts the current value back and changes nothing.
  tapeEtEntree(C::DeltatEdit, "abc");
  EXPECT_EQ(deltat(), 10);
  EXPECT_EQ(banc.vue.texte(C::DeltatEdit), "10");
  tapeEtEntree(C::DureeEdit, "abc");
  EXPECT_EQ(duree(), 120);
  EXPECT_EQ(banc.vue.texte(C::DureeEdit), "120");
  // Leaving an edit whose value did not change does not set the mode up again.
  banc.acq.DureeEditExit(banc.vue.texte(C::DureeEdit));
  banc.acq.DeltatEditExit(banc.vue.texte(C::DeltatEdit));
  banc.acq.NbreEditExit(banc.vue.texte(C::NbreEdit));
  EXPECT_EQ(banc.vue.redessins, redessins);
}

TEST_F(Balayage, EcartAbsorbanceEnTempsAutomatique) {
  banc.acq.TempsAutoCBClick(true);
  EXPECT_EQ(banc.vue.texte(C::DureeLabel), "ƒAbsMax");
  EXPECT_EQ(banc.vue.texte(C::DeltatLabel), "ƒtMax(s)");
  EXPECT_FALSE(banc.vue.estVisible(C::NbreEdit));
  EXPECT_TRUE(banc.vue.estVisible(C::DureeEdit));
  EXPECT_TRUE(banc.vue.estVisible(C::NbreSpin));
  EXPECT_EQ(banc.vue.texte(C::DureeEdit), "0.1");

  auto& dAbs = banc.acq.Balayage.deltaAbsMax;
  dAbs = 0.2;
  banc.acq.DureeSpinUpClick();
  EXPECT_DOUBLE_EQ(dAbs, 0.2);
  dAbs = 0.01;
  banc.acq.DureeSpinDownClick();
  EXPECT_DOUBLE_EQ(dAbs, 0.01);
  banc.acq.DureeSpinUpClick();
  EXPECT_DOUBLE_EQ(dAbs, 0.02);
  EXPECT_EQ(duree(), 120); // the duration is not the row's value any more

  // Typed: read as the step and kept within 0.01..0.2.
  tapeEtEntree(C::DureeEdit, "0,05");
  EXPECT_DOUBLE_EQ(dAbs, 0.05);
  tapeEtEntree(C::DureeEdit, "3");
  EXPECT_DOUBLE_EQ(dAbs, 0.2);
  EXPECT_EQ(banc.vue.texte(C::DureeEdit), "0.2");

  // The interval is then the longest one; the number stays.
  banc.acq.DeltatSpinUpClick();
  EXPECT_EQ(deltat(), 10);
  EXPECT_EQ(nombre(), 40);
}

TEST_F(Balayage, RetourDUnSpectreUniqueRedonneLeBalayage) {
  // "Spectre" takes the number of intervals for its 500 points; a time mode
  // entered afterwards shows the scan's own again, and the gauge counts its points.
  struct Cas {
    const char* nom;
    TModeAcq mode;
    int nombre;
    double duree;
  };
  const Cas cas[] = {
      {"cinétique", TModeAcq::AcqTempsAbs, 40, 120},
      {"spectres en fonction du temps, comme après la cinétique", TModeAcq::AcqTempsSpectre, 40,
       120},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    banc.mode(TModeAcq::AcqTempsAbs);
    regle(120, 3);
    banc.mode(TModeAcq::AcqSpectre);
    EXPECT_EQ(nombre(), 500);
    banc.mode(c.mode);
    EXPECT_EQ(nombre(), c.nombre);
    EXPECT_EQ(deltat(), 3);
    EXPECT_EQ(duree(), c.duree);
    EXPECT_EQ(banc.vue.texte(C::NbreEdit), std::to_string(c.nombre));
    EXPECT_EQ(banc.vue.texte(C::DureeEdit), FormatTemps(c.duree));
    EXPECT_EQ(banc.vue.jaugeMax, c.nombre);
  }
}

TEST_F(Balayage, TextesDuPanneauSansAutomatique) {
  EXPECT_EQ(banc.vue.texte(C::DureeLabel), "Durée");
  EXPECT_EQ(banc.vue.texte(C::DeltatLabel), "ƒt(s)");
  EXPECT_EQ(banc.vue.hints[C::DureeEdit], "Durée de l'acquisition");
  EXPECT_EQ(banc.vue.hints[C::DeltatEdit], "Intervalle de temps entre deux points");
  EXPECT_TRUE(banc.vue.estVisible(C::NbreEdit));
}

TEST(FiltresBalayage, CaracteresLaissesPasser) {
  setSeparateurDecimal(',');
  struct Cas {
    char32_t c;
    char32_t duree, nombre, deltat;
  };
  const Cas cas[] = {
      {U'5', U'5', U'5', U'5'}, {U'.', U',', 0, 0}, {U',', U',', 0, 0}, {U' ', U' ', 0, U' '},
      {U'm', U'm', 0, 0},       {U'i', U'i', 0, 0}, {U'n', U'n', 0, 0}, {U's', U's', 0, U's'},
      {U'h', 0, 0, 0},          {U':', 0, 0, 0},    {U'-', 0, 0, 0},    {8, 8, 8, 8},
      {12, 12, 12, 12},         {37, 37, 37, 37},   {39, 39, 39, 39},   {U'a', 0, 0, 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(static_cast<int>(c.c));
    EXPECT_EQ(FiltreDureeEdit(c.c), c.duree);
    EXPECT_EQ(FiltreNbreEdit(c.c), c.nombre);
    EXPECT_EQ(FiltreDeltatEdit(c.c), c.deltat);
  }
  setSeparateurDecimal('.');
}

} // namespace
} // namespace vilmaro
