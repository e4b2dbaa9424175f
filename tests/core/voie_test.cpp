// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "fakes/SeparateursTest.h"
#include "modele/FichierReglagesMemoire.h"
#include "modele/Repere.h"
#include "modele/ValeurManquante.h"
#include "modele/VoiesNonEA.h"
#include "modele/ZVTDEF.h"
#include "systeme/FichierIni.h"

using namespace vilmaro;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Each kind of channel is built with its own name, unit and range, and a fresh plain Tvoie is
// inactive and unscaled (exposantAff 1, no places counted yet), since only setMinMax sets those
// two fields.
TEST(Voies, ConstructionValues) {
  const Tvoie v;
  EXPECT_EQ(v.nom, "V");
  EXPECT_EQ(v.nomUnite(), "V");
  EXPECT_EQ(v.Mini(), -5);
  EXPECT_EQ(v.Maxi(), 5);
  EXPECT_EQ(v.exposantAff, 1);
  EXPECT_EQ(v.nbreAvantVirgule, 0);
  EXPECT_FALSE(v.active);

  const TCourbe c("A", "", "");
  EXPECT_EQ(c.nom, "A");
  EXPECT_EQ(c.Mini(), -10);
  EXPECT_EQ(c.Maxi(), 10);

  const TentreeClavier clavier;
  EXPECT_EQ(clavier.nom, "c");
  EXPECT_EQ(clavier.nomUnite(), "mol/L");
  EXPECT_EQ(clavier.signif, "concentration");
  EXPECT_EQ(clavier.Mini(), 0);
  EXPECT_EQ(clavier.Maxi(), 0.1);

  const Tlongueur_onde lambda;
  EXPECT_EQ(lambda.nom, "\u02C6");
  EXPECT_EQ(lambda.nomUnite(), "nm");
  EXPECT_EQ(lambda.Puissance, -9);
  EXPECT_EQ(lambda.signif, "Longueur d'onde");
  EXPECT_EQ(lambda.Mini(), 400);
  EXPECT_EQ(lambda.Maxi(), 800);

  const TbaseDeTemps temps;
  EXPECT_EQ(temps.nom, "t");
  EXPECT_EQ(temps.nomUnite(), "s");
  EXPECT_EQ(temps.signif, "durée");
  EXPECT_EQ(temps.Mini(), 0);
  EXPECT_EQ(temps.Maxi(), 1);
}

// One range case: the raw bounds given to setMini and setMaxi, then the Mini, Maxi, display scale
// exposantAff and number of places before the separator expected once setMinMax has run.
struct CasMinMax {
  double mini, maxi;
  double attenduMini, attenduMaxi, exposantAff;
  int nbreAvantVirgule;
};

// Tvoie's setMinMax clamps to -10..10 (-15..15 becomes -10..10), puts an inverted range in order
// (5..-5 becomes -5..5) and picks a display scale from the range: 0..0.5 shows in thousandths
// (exposantAff 1e-3, 4 places), -0.0002..0 in millionths.
TEST(SetMinMax, TvoieClampsOrdersAndScales) {
  const CasMinMax cas[] = {
      {-15, 15, -10, 10, 1, 3},
      {0, 0.5, 0, 0.5, 1e-3, 4},
      {5, -5, -5, 5, 1, 2},
      {-5, 5, -5, 5, 1, 2},
      {0, 0.001, 0, 0.001, 1e-3, 2},
      {0, 0.05, 0, 0.05, 1e-3, 3},
      {-0.0002, 0, -0.0002, 0, 1e-6, 4},
      {0, 0, 0, 0, 1, 2},     // an empty range shows unscaled
      {NaN, 5, 5, NaN, 1, 2}, // as does one that is not a number
  };
  for (const auto& c : cas) {
    Tvoie v;
    v.setMini(c.mini);
    v.setMaxi(c.maxi);
    v.setMinMax();
    // The NaN case comes back with its NaN moved to Maxi (NaN..5 reads as 5..NaN), and a NaN never
    // compares equal, so only std::isnan can check it.
    if (std::isnan(c.attenduMaxi)) {
      EXPECT_TRUE(std::isnan(v.Maxi()));
    } else {
      EXPECT_DOUBLE_EQ(v.Maxi(), c.attenduMaxi) << c.mini << ".." << c.maxi;
    }
    EXPECT_DOUBLE_EQ(v.Mini(), c.attenduMini) << c.mini << ".." << c.maxi;
    EXPECT_DOUBLE_EQ(v.exposantAff, c.exposantAff) << c.mini << ".." << c.maxi;
    EXPECT_EQ(v.nbreAvantVirgule, c.nbreAvantVirgule) << c.mini << ".." << c.maxi;
  }

  // Once its unit is hPa, 900..1100 is kept although it lies beyond the -10..10 clamp that the
  // default volt channel gets, and no places are counted.
  Tvoie pression;
  pression.setNomUnite("hPa");
  pression.setMini(900);
  pression.setMaxi(1100);
  pression.setMinMax();
  EXPECT_EQ(pression.nbreAvantVirgule, 0);
  EXPECT_EQ(pression.Maxi(), 1100); // not clamped
}

// TvoieNonEA keeps the bounds and their order, and only lifts Maxi to Mini + 1 when the range is
// empty or inverted (3..3 gives 3..4, 100..50 gives 100..101); its scale follows the larger
// magnitude, 0..1000 in thousands and -1e6..20 in millions.
TEST(SetMinMax, NonEANeitherClampsNorReorders) {
  const CasMinMax cas[] = {
      {3, 3, 3, 4, 1, 2},        {100, 50, 100, 101, 1, 4},    {0, 1000, 0, 1000, 1000, 2},
      {0, 0.1, 0, 0.1, 1e-3, 4}, {-1e6, 20, -1e6, 20, 1e6, 2},
  };
  for (const auto& c : cas) {
    TvoieNonEA v("x", "", "");
    v.setMini(c.mini);
    v.setMaxi(c.maxi);
    v.setMinMax();
    EXPECT_DOUBLE_EQ(v.Mini(), c.attenduMini);
    EXPECT_DOUBLE_EQ(v.Maxi(), c.attenduMaxi);
    EXPECT_DOUBLE_EQ(v.exposantAff, c.exposantAff) << c.mini << ".." << c.maxi;
    EXPECT_EQ(v.nbreAvantVirgule, c.nbreAvantVirgule) << c.mini << ".." << c.maxi;
  }
}

// An empty or inverted range at any magnitude becomes a range, and the settings' text
// (15 digits) gives it back as it was: where "+ 1" is lost in the rounding (beyond 2^53),
// a step that shows is taken; at the top of the doubles the range goes down instead.
TEST(SetMinMax, NonEAEmptyRangeAtAnyMagnitudeReadsBackAsARange) {
  // Fixes the decimal separator at '.' while this object lives, so that the written and the read
  // text agree.
  SeparateursTest point('.');
  const double grand = 1.79769313486231e308; // the largest that 15 digits write
  // The cases are both extremes inverted, an empty range at -1e308, 1e16 (where Mini + 1 equals
  // Mini), 2^53..0 inverted, and the largest 15-digit double, empty at both signs.
  const double cas[][2] = {{1e308, -1e308},         {-1e308, -1e308}, {1e16, 1e16},
                           {9007199254740992.0, 0}, {grand, grand},   {-grand, -grand}};
  for (const auto& [mini, maxi] : cas) {
    SCOPED_TRACE(testing::Message() << mini << ".." << maxi);
    // The values pass through TFichierIni as text, so they come back rounded to 15 digits, as they
    // would from a saved settings file.
    TFichierIni texte;
    texte.WriteFloat("Clavier", "Mini", mini);
    texte.WriteFloat("Clavier", "Maxi", maxi);
    TentreeClavier v;
    v.load("Clavier", texte);
    // Loading alone must already repair the range: Maxi ends strictly above Mini and both stay
    // finite, even at about ±1.8e308.
    EXPECT_GT(v.Maxi(), v.Mini());
    EXPECT_TRUE(std::isfinite(v.Maxi()) && std::isfinite(v.Mini()));
    TFichierIni sauve;
    v.store("Clavier", sauve);
    TFichierIni relu;
    // The stored text is read back into a fresh file, as a later session would read it.
    relu.lisTexte(sauve.texte());
    TentreeClavier w;
    w.load("Clavier", relu);
    // Once reread, the repaired range must be kept exactly as read, with no second repair, and
    // storing it again must give the same text, so that repeated saves never drift.
    EXPECT_EQ(w.Mini(), relu.ReadFloat("Clavier", "Mini", 0)); // kept as read
    EXPECT_EQ(w.Maxi(), relu.ReadFloat("Clavier", "Maxi", 0));
    EXPECT_GT(w.Maxi(), w.Mini());
    TFichierIni encore;
    w.store("Clavier", encore);
    EXPECT_EQ(encore.texte(), sauve.texte());
  }
}

// AffVoltmetre keeps the separator in the same column whatever the sign: a space stands where a
// minus would be. 1.234 is rounded to three significant digits and then padded to three decimals,
// which gives 1.230.
TEST(Affichage, AffVoltmetreAlignsOnTheSeparator) {
  for (const char separateur : {'.', ','}) {
    SeparateursTest garde(separateur);
    const auto avec = [&](std::string t) {
      for (char& ch : t) {
        if (ch == '.') ch = separateur;
      }
      return t;
    };
    Tvoie v;
    v.setMinMax(); // -5..5: unscaled, two places before the separator
    v.valeurAff = 1.234;
    EXPECT_EQ(v.AffVoltmetre(), avec(" 1.230 V"));
    v.valeurAff = -1.234;
    EXPECT_EQ(v.AffVoltmetre(), avec("-1.230 V"));
    // A missing value shows as the word Erreur, padded to the same eight characters as " 1.230 V".
    v.valeurAff = ValeurManquante;
    EXPECT_EQ(v.AffVoltmetre(), "  Erreur");

    // The keyboard entry's 0..0.1 range is shown in thousandths, so 0.05 appears as 50.0.
    TentreeClavier clavier; // unit name longer than 3: no unit
    clavier.setMinMax();
    clavier.valeurAff = 0.05;
    EXPECT_EQ(clavier.AffVoltmetre(), avec("  50.0"));
  }
}

// calibreVoie works on the raw bounds, without setMinMax. A symmetric or nearly symmetric range
// (-5..5, -4.5..5) shows as ±5.00 V. Otherwise the text is the larger bound followed by +- and the
// smaller one, with the same decimals (-2..8 gives 8.0 +-2.0 V, -1..15 gives 15 +-1 V). When one
// bound is zero or both are negative, only the bound of greater size is shown.
TEST(Affichage, CalibreVoie) {
  SeparateursTest point('.');
  struct Cas {
    double mini, maxi;
    const char* attendu;
  };
  const Cas cas[] = {
      {-5, 5, "\u00B15.00 V"}, {-2, 8, "8.0 +-2.0 V"},    {0, 5, "5.00 V"},
      {-5, 0, "-5.00 V"},      {-5, -1, "-5.00 V"},       {-1, 8, "8.0 +-1.0 V"},
      {-1, 15, "15 +-1 V"},    {-4.5, 5, "\u00B15.00 V"},
  };
  for (const auto& c : cas) {
    Tvoie v;
    v.setMini(c.mini);
    v.setMaxi(c.maxi);
    EXPECT_EQ(v.calibreVoie(), c.attendu) << c.mini << ".." << c.maxi;
  }
}

// This runs under both separators, so the stored numbers must read back whatever the system uses.
// store writes six keys. load finds "Voie1" under "VOIE1", takes the power (-3) again from the
// unit name mV, and runs setMinMax, so -0.25..0.75 returns in thousandths with 4 places.
TEST(Reglages, LoadAndStoreThroughTheSettingsFile) {
  for (const char separateur : {'.', ','}) {
    SeparateursTest garde(separateur);
    FichierReglagesMemoire fichier;
    Tvoie source;
    source.nom = "U";
    source.setNomUnite("mV");
    source.signif = "tension";
    source.setMini(-0.25);
    source.setMaxi(0.75);
    source.active = true;
    source.store("Voie1", fichier);
    EXPECT_EQ(fichier.NbreCles(), 6u);

    Tvoie relue;
    relue.load("VOIE1", fichier); // sections and keys without case
    EXPECT_EQ(relue.nom, "U");
    EXPECT_EQ(relue.nomUnite(), "mV");
    EXPECT_EQ(relue.Puissance, -3); // parsed again
    EXPECT_EQ(relue.signif, "tension");
    EXPECT_DOUBLE_EQ(relue.Mini(), -0.25);
    EXPECT_DOUBLE_EQ(relue.Maxi(), 0.75);
    EXPECT_TRUE(relue.active);
    EXPECT_DOUBLE_EQ(relue.exposantAff, 1e-3); // setMinMax ran
    EXPECT_EQ(relue.nbreAvantVirgule, 4);
  }
}

TEST(Reglages, DefaultsWhenTheSectionIsMissing) {
  FichierReglagesMemoire vide;
  Tvoie v;
  v.nom = "X";
  v.setNomUnite("A");
  v.signif = "avant";
  v.setMini(1);
  v.active = true;
  v.load("Absente", vide);
  EXPECT_EQ(v.nom, "X");
  EXPECT_EQ(v.nomUnite(), "A");
  EXPECT_EQ(v.signif, "");
  EXPECT_EQ(v.Mini(), -5);
  EXPECT_EQ(v.Maxi(), 5);
  EXPECT_FALSE(v.active);

  FichierReglagesMemoire mal;
  mal.WriteString("V", "Mini", "beaucoup");
  mal.WriteString("V", "Unite", "Pa.s");
  Tvoie w;
  w.load("V", mal);
  EXPECT_EQ(w.Mini(), -5);
  EXPECT_FALSE(w.Correct);
  EXPECT_EQ(w.nomUnite(), "Pa.s");
}

// store and load are called through a Tvoie reference, yet they still write and read the time
// base's seventh key, Durée. Loading a duration of 1200 sets the range to 0..1200; without that
// key, Maxi stays 1.
TEST(Reglages, TimeBaseAddsItsDuration) {
  FichierReglagesMemoire fichier;
  TbaseDeTemps source;
  source.setDureeBalayage(600);
  Tvoie& commeVoie = source; // the settings code holds channels by their base
  commeVoie.store("Temps", fichier);
  EXPECT_EQ(fichier.NbreCles(), 7u);
  EXPECT_DOUBLE_EQ(fichier.ReadFloat("Temps", "Durée", 0), 600);

  fichier.WriteFloat("Temps", "Durée", 1200);
  TbaseDeTemps relue;
  Tvoie& relueCommeVoie = relue;
  relueCommeVoie.load("Temps", fichier);
  EXPECT_EQ(relue.Mini(), 0);
  EXPECT_EQ(relue.Maxi(), 1200);

  FichierReglagesMemoire sansDuree;
  TbaseDeTemps defaut;
  defaut.load("Temps", sansDuree);
  EXPECT_EQ(defaut.Maxi(), 1);
}

// setDureeBalayage keeps the duration within 30..14400 s, and NaN or a negative value gives 30.
// The range follows it, from 0 up to the kept duration.
TEST(TbaseDeTemps, DureeBalayageIsClamped) {
  const std::pair<double, double> cas[] = {{10, 30},       {20000, 14400}, {600, 600}, {30, 30},
                                           {14400, 14400}, {NaN, 30},      {-5, 30}};
  for (const auto& [donnee, attendue] : cas) {
    TbaseDeTemps t;
    t.setDureeBalayage(donnee);
    EXPECT_EQ(t.DureeBalayage(), attendue) << donnee;
    EXPECT_EQ(t.Mini(), 0);
    EXPECT_EQ(t.Maxi(), attendue);
  }
}

// Raw 16-bit codes map to ±10 V, that is 20 V over 65536 steps: 32768 gives 10, -32768 gives -10,
// and 3277 gives 3277·20/65536 ≈ 1.0. RazVecteur zeroes both vectors up to and including
// IndiceVecteurMax.
TEST(Voies, RawValuesAndVectors) {
  Tvoie v;
  EXPECT_DOUBLE_EQ(v.ValeurVolt(32768), 10);
  EXPECT_DOUBLE_EQ(v.ValeurReal(-32768), -10);
  EXPECT_DOUBLE_EQ(v.ValeurReal(3277), 3277 * 20.0 / 65536);
  v.vecteurAff[0] = 1;
  v.vecteurAff[IndiceVecteurMax] = 2;
  v.vecteurCourant[512] = 3;
  v.RazVecteur();
  for (IndiceVecteur i = 0; i <= IndiceVecteurMax; ++i) {
    ASSERT_EQ(v.vecteurAff[i], 0);
    ASSERT_EQ(v.vecteurCourant[i], 0);
  }
}

// Each kind of channel is held through a TCourbe pointer, and calls made through it must reach the
// derived class's own rule.
TEST(Voies, OwnedThroughTheAxisBase) {
  std::unique_ptr<TCourbe> voies[] = {std::make_unique<Tlongueur_onde>(),
                                      std::make_unique<TbaseDeTemps>(),
                                      std::make_unique<TentreeClavier>()};
  voies[1]->setMini(7);
  voies[1]->setMaxi(7);
  voies[1]->setMinMax(); // TvoieNonEA's: no clamping, Mini + 1
  EXPECT_EQ(voies[1]->Maxi(), 8);
  Trepere repere{2.5f, "ajout"};
  EXPECT_EQ(repere.Text, "ajout");
}

// Each acquisition mode has its displayed name, and a value outside the modes (9) gives empty
// text. Each acquisition state has its status-line text.
TEST(Textes, ModesAndStates) {
  EXPECT_EQ(NomModeAcq(TModeAcq::AcqClavier), "Absorbance=f(c)");
  EXPECT_EQ(NomModeAcq(TModeAcq::AcqTempsAbs), "Cinétique");
  EXPECT_EQ(NomModeAcq(TModeAcq::AcqTempsSpectre), "Spectre=f(temps)");
  EXPECT_EQ(NomModeAcq(TModeAcq::AcqSpectre), "Spectrophotomètre");
  EXPECT_EQ(NomModeAcq(TModeAcq::AcqClavierSpectre), "Spectre=f(clavier)");
  EXPECT_EQ(NomModeAcq(static_cast<TModeAcq>(9)), "");
  EXPECT_EQ(TexteEtatAcq(TetatAcq::eaAttenteSynchro),
            "Démarrage par barre d'espace ou bouton \"Acquisition\"");
  EXPECT_EQ(TexteEtatAcq(TetatAcq::eaAttenteResul), "Enregistrement en cours");
  EXPECT_EQ(TexteEtatAcq(TetatAcq::eaTerminee), "Acquisition terminée");
}

} // namespace
