// SPDX-License-Identifier: GPL-3.0-or-later
// The spectrometer's timing and read commands, byte for byte, and the exposure setters.
#include "capteur/ModeleCapteur.h"

#include <gtest/gtest.h>

#include <string>

namespace vilmaro {
namespace {

// Checks, model by model, the strings Tspectro builds for its timing, ordinary read and Beer read
// commands, and how its exposure setters clamp a request and pick the summed-exposure count. Each
// case builds a fresh Tspectro, sets its model with setPylex, then sets the fields or calls the
// setters the case needs, so cases share no state. The get calls are checked for their side
// effects as well: they reset indice, can rewrite deltatCCD, and zero the count on models whose
// text carries none. octets turns byte lists into strings for the binary model's commands, and
// nomModele labels failures.
std::string octets(std::initializer_list<unsigned char> b) {
  return std::string(b.begin(), b.end());
}

// The names are listed in the enumerators' order, which the cast relies on to index them.
const char* nomModele(Tpylex m) {
  static const char* const noms[] = {"oZVT2", "oZVK", "oAmbulant", "oZVT", "oPylexLab", "oZVK2"};
  return noms[static_cast<int>(m)];
}

// Each row gives the model, the isPylexLab flag and the deltatCCD set before the call, then the
// expected command and deltatCCD after it. The ZVT row sends an empty command and turns 32 into
// 52, the only row where the value changes. In the binary commands deltatCCD is the fifth byte,
// and isPylexLab adds one more byte, so ten bytes become eleven.
TEST(Commandes, TimingCommandByModel) {
  const struct {
    Tpylex modele;
    bool isPylexLab;
    int deltat;
    std::string commande;
    int deltatApres;
  } cas[] = {
      {Tpylex::oZVT2, false, 52, "WPE 1 500 52 1 8", 52},
      {Tpylex::oZVK, false, 52, "YPE 500 0 0 52 A 2", 52},
      {Tpylex::oAmbulant, false, 32, "ZAPL1 0 500 32 1", 32},
      {Tpylex::oZVT, false, 32, "", 52},
      {Tpylex::oZVK2, false, 32, "WPE 1 500 32 1 4", 32},
      {Tpylex::oPylexLab, false, 52,
       octets({0x69, 0x01, 0xF4, 0x01, 52, 0x00, 0x01, 0x00, 0x00, 0x00}), 52},
      {Tpylex::oPylexLab, true, 32,
       octets({0x69, 0x01, 0xF4, 0x01, 32, 0x00, 0x01, 0x00, 0x00, 0x01, 0x00}), 32},
  };
  for (const auto& c : cas) {
    Tspectro s;
    s.setPylex(c.modele);
    s.isPylexLab = c.isPylexLab;
    s.deltatCCD = c.deltat;
    EXPECT_EQ(s.getCommande(), c.commande) << nomModele(c.modele);
    EXPECT_EQ(s.deltatCCD, c.deltatApres) << nomModele(c.modele);
  }
}

// With no setPylex call, couleurSpectro forces the clock value into both the command and
// deltatCCD: csNoirNew gives 32 and csBleu 52, while csAuto keeps the 32 already in place instead
// of resetting it.
TEST(Commandes, ChosenGenerationFixesTheClock) {
  Tspectro s;
  s.couleurSpectro = TcouleurSpectro::csNoirNew;
  EXPECT_EQ(s.getCommande(), "WPE 1 500 32 1 8");
  EXPECT_EQ(s.deltatCCD, 32);
  s.couleurSpectro = TcouleurSpectro::csAuto; // leaves what was recognised
  EXPECT_EQ(s.getCommande(), "WPE 1 500 32 1 8");
  s.couleurSpectro = TcouleurSpectro::csBleu;
  EXPECT_EQ(s.getCommande(), "WPE 1 500 52 1 8");
  EXPECT_EQ(s.deltatCCD, 52);
}

// setPose(11) runs before each read, so the count chosen by the setter shows in the command. On
// the binary model 98 picks a count of 1 where 11 picks 35, and the ZVT text has no count at all.
// Every read resets indice from 321 to 0.
TEST(Commandes, OrdinaryReadCommandByModel) {
  const struct {
    Tpylex modele;
    int pose;
    std::string commande;
  } cas[] = {
      // setPose(11) chooses 35 summed exposures off the ZVT
      {Tpylex::oZVT2, 11, "WSPECTRO 35 11"},
      {Tpylex::oZVK2, 11, "WSPECTRO 35 11"},
      {Tpylex::oZVK, 11, "YTELE A 0 11 35"},
      {Tpylex::oAmbulant, 11, "ZSPECTRO 35 11"},
      {Tpylex::oZVT, 133, "XUTIL1 0 133 1 244"},
      {Tpylex::oPylexLab, 11, octets({0x17, 35, 0x0B, 0x00})},
      {Tpylex::oPylexLab, 98, octets({0x17, 1, 98, 0x00})},
  };
  for (const auto& c : cas) {
    Tspectro s;
    s.setPylex(c.modele);
    s.setPose(c.pose);
    s.indice = 321;
    EXPECT_EQ(s.getLanceSpectre(), c.commande) << nomModele(c.modele);
    EXPECT_EQ(s.indice, 0);
  }
}

// No setPose call is needed: getLanceSpectre takes the count and exposure straight from the
// object's state.
TEST(Commandes, PylexLabReadWithTheCreationCount) {
  Tspectro s;
  s.setPylex(Tpylex::oPylexLab); // count 22 and exposure 11 as created
  EXPECT_EQ(s.getLanceSpectre(), octets({0x17, 0x16, 0x0B, 0x00}));
}

// nbrePose drops from 2 to 0 once the read is built, and the ZVT text carries no count.
TEST(Commandes, ZvtSendsNoCount) {
  Tspectro s;
  s.setPylex(Tpylex::oZVT); // a count of 2 is left from the previous model
  EXPECT_EQ(s.nbrePose(), 2);
  EXPECT_EQ(s.getLanceSpectre(), "XUTIL1 0 11 1 244");
  EXPECT_EQ(s.nbrePose(), 0);
}

// On a fresh object getLanceBeer returns the ordinary read text and clears blancBeerFait,
// blancBeer and indice, whatever they held before.
TEST(Commandes, BeerReadBeforeAnyBeerBlankIsTheOrdinaryRead) {
  Tspectro s;
  s.blancBeerFait = true;
  s.blancBeer = 5000;
  s.indice = 7;
  EXPECT_EQ(s.getLanceBeer(), "WSPECTRO 22 11");
  EXPECT_EQ(s.indice, 0);
  EXPECT_FALSE(s.blancBeerFait);
  EXPECT_EQ(s.blancBeer, 0);
}

// With a Beer exposure of 30 and blancBeerFait already true, every model sends a count of 0 with
// the exposure 30. The flag stays set, the Beer count reads 0 and indice is reset.
TEST(Commandes, BeerReadCommandByModel) {
  const struct {
    Tpylex modele;
    std::string commande;
  } cas[] = {
      {Tpylex::oZVT2, "WSPECTRO 0 30"},    {Tpylex::oZVK2, "WSPECTRO 0 30"},
      {Tpylex::oZVK, "YTELE A 0 30 0"},    {Tpylex::oAmbulant, "ZSPECTRO 0 30"},
      {Tpylex::oZVT, "XUTIL1 0 30 1 244"}, {Tpylex::oPylexLab, octets({0x17, 0x00, 30, 0x00})},
  };
  for (const auto& c : cas) {
    Tspectro s;
    s.setPylex(c.modele);
    s.setPoseBeer(30);
    s.blancBeerFait = true;
    s.indice = 9;
    EXPECT_EQ(s.getLanceBeer(), c.commande) << nomModele(c.modele);
    EXPECT_EQ(s.indice, 0);
    EXPECT_EQ(s.nbrePoseBeer(), 0);
    EXPECT_TRUE(s.blancBeerFait);
  }
}

// Requests below 4 are raised to 4. Off the ZVT, requests above 98 are lowered to 98; the ZVT
// clamps at 255 and keeps its count of 2. Off the ZVT, the count is chosen with the exposure, and
// the row comments trace the products with 0.0104. For example, 3 becomes 4 with a count of 24,
// and 4 × 24 × 0.0104 = 0.9984.
TEST(Commandes, ExposureSetterClampsAndChoosesTheCount) {
  const struct {
    Tpylex modele;
    int demande;
    int pose;
    int nbre;
  } cas[] = {
      {Tpylex::oZVT2, 11, 11, 35}, // 11 x 35 x 0.0104 = 4.004
      {Tpylex::oZVT2, 3, 4, 24},   // 50 counts tried: 4 x 24 x 0.0104 = 0.9984
      {Tpylex::oZVT2, -7, 4, 24},
      {Tpylex::oZVT2, 5, 5, 19}, // 100 counts would find 77 (4.004): at most 50 are tried
      {Tpylex::oZVT2, 7, 7, 41},
      {Tpylex::oZVT2, 98, 98, 1}, // only 5 counts: 1.0192 is the nearest
      {Tpylex::oZVK, 120, 98, 1},
      {Tpylex::oZVT2, 50, 50, 2}, // 10 counts: 1.04
      {Tpylex::oAmbulant, 25, 25, 4},
      {Tpylex::oPylexLab, 20, 20, 24},
      {Tpylex::oZVT, 120, 120, 2}, // the ZVT keeps its count
      {Tpylex::oZVT, 300, 255, 2},
      {Tpylex::oZVT, 1, 4, 2},
  };
  for (const auto& c : cas) {
    Tspectro s;
    s.setPylex(c.modele);
    s.setPose(c.demande);
    EXPECT_EQ(s.pose(), c.pose) << nomModele(c.modele) << " " << c.demande;
    EXPECT_EQ(s.nbrePose(), c.nbre) << nomModele(c.modele) << " " << c.demande;
  }
}

// The Beer setter has a floor of 2 on both models shown. Its ceiling is 98 off the ZVT and 255 on
// it.
TEST(Commandes, BeerExposureSetterClamps) {
  const struct {
    Tpylex modele;
    int demande;
    int pose;
  } cas[] = {
      {Tpylex::oZVT2, 1, 2}, {Tpylex::oZVT2, 2, 2},    {Tpylex::oZVT2, 120, 98},
      {Tpylex::oZVT, 1, 2},  {Tpylex::oZVT, 120, 120}, {Tpylex::oZVT, 300, 255},
  };
  for (const auto& c : cas) {
    Tspectro s;
    s.setPylex(c.modele);
    s.setPoseBeer(c.demande);
    EXPECT_EQ(s.poseBeer(), c.pose) << nomModele(c.modele) << " " << c.demande;
  }
}

// MinMax takes the previous and new values and returns a per-model target. The cases check the
// cap, rounding half to even, and that a new value of 0 returns the cap.
TEST(Commandes, BrightnessTarget) {
  const struct {
    Tpylex modele;
    int ancienne, nouvelle;
    int cible;
  } cas[] = {
      {Tpylex::oZVT2, 20, 21, 54600}, // min(54990, 54600)
      {Tpylex::oZVT2, 21, 20, 54990}, // never above 94 % of saturation
      {Tpylex::oZVT2, 11, 12, 52552}, // 52552.5: half to even
      {Tpylex::oZVK, 10, 20, 14994},  {Tpylex::oAmbulant, 10, 11, 862},
      {Tpylex::oZVT, 20, 21, 219},    {Tpylex::oPylexLab, 50, 45, 3610},
      {Tpylex::oZVT2, 20, 0, 54990}, // no division by zero
  };
  for (const auto& c : cas) {
    Tspectro s;
    s.setPylex(c.modele);
    EXPECT_EQ(s.MinMax(c.ancienne, c.nouvelle), c.cible)
        << nomModele(c.modele) << " " << c.ancienne << " " << c.nouvelle;
  }
}

} // namespace
} // namespace vilmaro
