// SPDX-License-Identifier: GPL-3.0-or-later
// "Acquisition" in "Spectre" over the real link, the frame arriving at 9600 baud: the
// button comes back after its bounded wait, a little before the frame ends. A click
// then must not read the old frame's last bytes as the start of the new spectrum.

#include <gtest/gtest.h>

#include <deque>

#include "FauxAcquisition.h"
#include "capteur/ModeleCapteur.h"
#include "liaison/LiaisonPylex.h"
#include "link_fakes.h"
#include "session/SourceLiaison.h"

namespace vilmaro {
namespace {

constexpr double MsParOctet = 10.0 * 1000.0 / 9600.0; // 8N1
constexpr std::uint64_t PoseMs = 20;

class SpectreUnique : public ::testing::Test {
protected:
  SpectreUnique() {
    port.ouvrir("/dev/ttyS0", 9600);
    // Every read command sends, after the exposure, 500 equal words (low byte first):
    // the first frame reads 1000 everywhere, the second 2000, ...
    port.repondeur = [this](const std::string& commande) {
      if (commande.rfind("WSPECTRO", 0) == 0) {
        const auto mot = static_cast<std::uint16_t>(65536 - 1000 * ++trames);
        const std::uint64_t debut = pompe.ms + PoseMs;
        for (int i = 0; i < 1000; ++i)
          enRoute.push_back({debut + static_cast<std::uint64_t>(i * MsParOctet),
                             static_cast<char>(i % 2 == 0 ? mot & 0xFF : mot >> 8)});
      }
      return std::string();
    };
    // The bytes whose time has come arrive when events run.
    pompe.evenements = [this] {
      std::string arrives;
      while (!enRoute.empty() && enRoute.front().ms <= pompe.ms) {
        arrives += enRoute.front().c;
        enRoute.pop_front();
      }
      if (!arrives.empty()) port.recoit(arrives);
    };
    donnees.spectro().setPylex(Tpylex::oZVT2);
    donnees.spectro().zeroSpectro = 10421; // a dark taken
    donnees.spectro().blancFait = true;
    present = true;
    donnees.ModeAcq = TModeAcq::AcqSpectre;
    acq.ChangeModeAcq();
  }

  struct Octet {
    std::uint64_t ms;
    char c;
  };
  std::deque<Octet> enRoute;
  int trames = 0;

  test::FausseHorloge pompe;
  test::FaussePort port;
  test::FausseVue vueLien;
  TdonneesRun donnees;
  TgrapheZVT graphe{donnees};
  TLiaisonPylex liaison{port, pompe, donnees.spectro(), vueLien};
  TSourceLiaison source{liaison};
  faux::Vue vue;
  faux::Minuterie minuterie;
  faux::Dialogues dialogues;
  bool present = false;
  TAcquisition acq{donnees, graphe, vue, source, minuterie, pompe, dialogues, present};
};

TEST_F(SpectreUnique, UnClicAvantLaFinDeLaTrameNeMelangePasDeuxSpectres) {
  acq.EnregistreBtnClick();
  // The bounded wait gave the button back while the frame was still coming.
  ASSERT_TRUE(liaison.lectureEnCours());
  ASSERT_FALSE(enRoute.empty());
  ASSERT_TRUE(vue.actif(TControleAcq::EnregistreBtn));

  acq.EnregistreBtnClick();
  for (int i = 0; i < 2000 && liaison.lectureEnCours(); ++i) pompe.laisserPasser();
  ASSERT_FALSE(liaison.lectureEnCours());
  ASSERT_EQ(trames, 2);
  const auto& brut = donnees.spectro().rangee(TcodeSpectre::csBrut);
  int autres = 0;
  for (int i = 0; i < 500; ++i)
    if (brut[static_cast<std::size_t>(i)] != 2000) ++autres;
  EXPECT_EQ(autres, 0) << "point 0 : " << brut[0];
  // The first reading ended with its own bytes before the second was launched.
  EXPECT_EQ(vueLien.spectresLus, 2);
}

} // namespace
} // namespace vilmaro
