// SPDX-License-Identifier: GPL-3.0-or-later
// The emission mode's core: the light as a percentage of saturation above the dark, the
// exposure that follows it, the mode's row, its health and its peak's text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "acquisition/AffichageAnalyse.h"
#include "analyse/Sante.h"
#include "capteur/ConstantesCapteur.h"
#include "capteur/ModeleCapteur.h"
#include "capteur/PoseEmission.h"
#include "modele/FormatNombre.h"
#include "modele/ProfilMode.h"
#include "modele/ValeurManquante.h"

namespace vilmaro {
namespace {

// A spectrometer of the model whose dark was taken at its usual level.
Tspectro spectro(Tpylex modele) {
  Tspectro s;
  s.setPylex(modele);
  const TplageEntiers& noir = s.profil().noirFait;
  s.zeroSpectro = std::max(noir.mini, std::min(noir.maxi, saturation(modele) / 6));
  return s;
}

TEST(Emission, IntensiteDepuisLeNoirJusquALaSaturation) {
  Tspectro s;
  // Before a dark there is no level to count from.
  EXPECT_EQ(s.getIntensite(100), ValeurManquante);
  s.zeroSpectro = 10400;
  auto& brut = s.rangee(TcodeSpectre::csBrut);
  brut[10] = 10400;
  brut[11] = 58500;
  brut[12] = 34450;
  brut[13] = 9400;  // below the dark: the noise, kept as it is
  brut[14] = 65535; // past saturation: above 100 %, which the health tells
  EXPECT_DOUBLE_EQ(s.getIntensite(10), 0);
  EXPECT_DOUBLE_EQ(s.getIntensite(11), 100);
  EXPECT_DOUBLE_EQ(s.getIntensite(12), 50);
  EXPECT_LT(s.getIntensite(13), 0);
  EXPECT_GT(s.getIntensite(14), 100);
  // The row's last cell holds no point.
  EXPECT_EQ(s.getIntensite(NbrePointsLus), ValeurManquante);
  // One CCD point each, no smoothing: a line one point wide keeps its height.
  brut.fill(10400);
  brut[200] = 34450;
  EXPECT_DOUBLE_EQ(s.getIntensite(200), 50);
  EXPECT_DOUBLE_EQ(s.getIntensite(199), 0);
  EXPECT_DOUBLE_EQ(s.picEmission(), 50);
  EXPECT_FALSE(s.emissionSaturee());
  brut[300] = 58500;
  EXPECT_TRUE(s.emissionSaturee());
}

TEST(Emission, PoseSuivanteViseLeMilieuDeLaFenetre) {
  struct Cas {
    const char* nom;
    int pose;
    double pic;
    bool sature;
    int attendue;
  };
  const Cas cas[] = {
      {"in the window: kept", 20, 75, false, 20},
      {"at the window's low end", 20, 60, false, 20},
      {"at its high end", 20, 90, false, 20},
      {"too bright, in proportion", 20, 94, false, 16},
      {"too dim, in proportion", 10, 30, false, 25},
      {"saturated: well down", 30, 100, true, 10},
      {"saturated at the shortest: stays", 4, 100, true, 4},
      {"no light: eight times at most", 10, 0.5, false, 80},
      {"dim at the longest: stays", 98, 3, false, 98},
      {"longer than the longest: to it", 60, 20, false, 98},
      {"a short exposure still moves", 4, 57, false, 5},
      {"and down", 5, 95, false, 4},
      {"no value read", 20, ValeurManquante, false, 20},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(PoseEmissionSuivante(c.pose, c.pic, c.sature, poseMini, 98), c.attendue);
  }
}

// Counts in proportion to the exposure, as a CCD gives them, up to its full scale: from
// any exposure and brightness the exposure settles within a few readings with the
// highest point in the window, on every model; or at an end when the light allows no
// better.
TEST(Emission, LaPoseConvergeSurChaqueModele) {
  for (std::size_t m = 0; m < NbreModelesPylex; ++m) {
    const auto modele = static_cast<Tpylex>(m);
    for (const double eclat : {0.001, 0.2, 0.5, 2.0, 40.0}) {
      for (const int depart : {poseMini, 11, 60}) {
        Tspectro s = spectro(modele);
        SCOPED_TRACE(std::string(s.profil().nomCourt) + " light " + std::to_string(eclat) +
                     " from " + std::to_string(depart));
        s.setPose(depart);
        const double plage = saturation(modele) - s.zeroSpectro;
        const int pleine = s.profil().motMaxi;
        const auto lit = [&] {
          // A bell of light peaking at the middle of the spectrum, eclat x range at exposure 20.
          auto& brut = s.rangee(TcodeSpectre::csBrut);
          for (int i = 0; i < NbrePointsLus; ++i) {
            const double forme = std::exp(-0.5 * std::pow((i - 250) / 120.0, 2));
            const double v = s.zeroSpectro + eclat * plage * forme * s.pose() / 20.0;
            brut[i] = static_cast<std::int32_t>(std::min<double>(std::lround(v), pleine));
          }
        };
        int lectures = 0;
        do {
          lit();
          ++lectures;
        } while (s.ajustePoseEmission() && lectures < 10);
        EXPECT_LE(lectures, 6);
        const double pic = s.picEmission();
        const bool dansFenetre =
            !s.emissionSaturee() && pic >= PicEmissionMini && pic <= PicEmissionMaxi;
        const bool aUneBorne = s.pose() == poseMini || s.pose() == s.profil().poseMaxi;
        EXPECT_TRUE(dansFenetre || aUneBorne) << "pose " << s.pose() << ", pic " << pic;
        // Exposures of 4..98 reach the window from 0.2 to 2 times the range at 20.
        if (eclat >= 0.2 && eclat <= 2.0) {
          EXPECT_TRUE(dansFenetre) << "pic " << pic;
        }
      }
    }
  }
}

TEST(Emission, LaPoseDonneeALaMainResteJusquAuBlancAutomatique) {
  Tspectro s = spectro(Tpylex::oZVT2);
  s.setPose(30);
  s.affecteBlancManuel();
  s.rangee(TcodeSpectre::csBrut).fill(saturation(Tpylex::oZVT2));
  EXPECT_FALSE(s.ajustePoseEmission());
  EXPECT_EQ(s.pose(), 30);
  s.debutBlanc();
  EXPECT_TRUE(s.ajustePoseEmission());
  EXPECT_EQ(s.pose(), 10);
}

TEST(Emission, LeModeEstUneRangeeDeLaTable) {
  const TprofilMode& p = profilMode(TModeAcq::AcqEmission);
  EXPECT_EQ(modeDeNom("emission"), TModeAcq::AcqEmission);
  EXPECT_TRUE(p.emission());
  EXPECT_TRUE(p.spectre());
  EXPECT_FALSE(p.serie());
  EXPECT_EQ(p.exportation, TexportMode::exSpectre);
  EXPECT_EQ(p.analyse, TanalyseMode::amPic);
  EXPECT_FALSE(p.boutons.acquisition);
  EXPECT_EQ(Texte(p.texte), "Émission");
  // The last row, so that the settings' indices of the others stay.
  EXPECT_EQ(&p, &profilsModes().back());
  for (const TprofilMode& m : profilsModes())
    if (&m != &p) {
      EXPECT_FALSE(m.emission()) << m.nom;
    }
  // A file tells the quantity: an intensity along the wavelength is emission, an
  // absorbance the spectrum mode as before.
  EXPECT_EQ(
      modeDeGenre(TreleveMode::rmSpectre, TparametreMode::pmAucun, TgrandeurMode::gmIntensite),
      TModeAcq::AcqEmission);
  EXPECT_EQ(modeDeGenre(TreleveMode::rmSpectre, TparametreMode::pmAucun), TModeAcq::AcqSpectre);
}

TEST(Emission, LaSanteDitLaSaturationEtLeManqueDeLumiere) {
  Tspectro s = spectro(Tpylex::oZVT2);
  s.isEmission = true;
  s.suivi.derniereMesure = TLectureSpectro::lsSpectre;
  s.suivi.instantBlanc = 0;
  s.suivi.instantNoir = 3'600'000;
  s.blancFait = true;
  auto& brut = s.rangee(TcodeSpectre::csBrut);
  const double plage = saturation(Tpylex::oZVT2) - s.zeroSpectro;
  const auto remplit = [&](double pourcent) {
    brut.fill(s.zeroSpectro);
    brut[250] = static_cast<std::int32_t>(s.zeroSpectro + pourcent / 100 * plage);
  };
  struct Cas {
    double pic;
    bool saturation;
    bool faible;
    const char* texte;
  };
  const Cas cas[] = {
      {75, false, false, ""},
      {100, true, false, "Saturation : éloigner la source de la fente"},
      {4, false, true, "Trop peu de lumière : approcher la source de la fente"},
      {LumiereEmissionMini + 1, false, false, ""},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.pic);
    remplit(c.pic);
    // An hour after a blank that emission does not use: only the dark's age counts.
    const Tsante sante = EvalueSante(s, 3'600'000 + 1000);
    EXPECT_TRUE(sante.emission);
    EXPECT_EQ(sante.saturation, c.saturation);
    EXPECT_EQ(sante.lumiereFaible > 0, c.faible);
    EXPECT_EQ(TexteSante(sante), c.texte);
  }
}

TEST(Emission, LeTexteDuPicDitLIntensite) {
  setSeparateurDecimal(',');
  Tpic p;
  p.lambdaMax = 546.07;
  p.aMax = 74.84;
  EXPECT_EQ(TextePic(p, true), "λmax = 546 nm, I = 74,8 %");
  p.aMax = 0.834;
  EXPECT_EQ(TextePic(p), "λmax = 546 nm, A = 0,83");
  setSeparateurDecimal('.');
}

} // namespace
} // namespace vilmaro
