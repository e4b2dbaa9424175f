// SPDX-License-Identifier: GPL-3.0-or-later
// A frame with a lost and an added byte is refused; a clean frame never is. The frames are
// the simulator's own (its spectrometer and its encoder), not the program's.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include "CcdSensor.h"
#include "Cuvette.h"
#include "FrameEncoder.h"
#include "capteur/ProfilModele.h"

using namespace vilmaro;

namespace {

struct CasModele {
  Tpylex modele;
  pylexsim::Model sim;
};

const CasModele kModeles[] = {
    {Tpylex::oZVT2, pylexsim::Model::ZVT2},         {Tpylex::oZVK, pylexsim::Model::ZVK},
    {Tpylex::oAmbulant, pylexsim::Model::Ambulant}, {Tpylex::oZVT, pylexsim::Model::ZVT},
    {Tpylex::oPylexLab, pylexsim::Model::PylexLab}, {Tpylex::oZVK2, pylexsim::Model::ZVK2}};

enum class Eclairage { noir, vide };

// Exposure at which the empty cuvette's peak reaches the highest the automatic blank accepts.
double poseLaPlusClaire(const CasModele& c) {
  return (profilModele(c.modele).saturation - pylexsim::traits(c.sim).dark) /
         pylexsim::sensitivity(c.sim);
}

// One reading of the simulator's spectrometer through t at that exposure.
std::vector<std::uint8_t> trameSimulee(pylexsim::Spectrometer& s, const CasModele& c, double pose,
                                       const pylexsim::Transmittance& t, int deltat = 52) {
  pylexsim::ReadingRequest r;
  r.model = c.sim;
  r.deltatCCD = deltat;
  r.exposure = pose;
  return pylexsim::encodeFrame(c.sim, s.read(r, t));
}

// The black slide at the longest exposure, or the empty cuvette at the brightest.
std::vector<std::uint8_t> trameSimulee(pylexsim::Spectrometer& s, const CasModele& c, Eclairage e,
                                       int deltat = 52) {
  if (e == Eclairage::noir)
    return trameSimulee(
        s, c, profilModele(c.modele).poseMaxi, [](double) { return 0.0; }, deltat);
  return trameSimulee(
      s, c, poseLaPlusClaire(c), [](double) { return 1.0; }, deltat);
}

bool recevable(const CasModele& c, const std::vector<std::uint8_t>& t) {
  return trameRecevable(profilModele(c.modele), t);
}

std::string nom(const CasModele& c) {
  return profilModele(c.modele).nomCourt;
}

} // namespace

TEST(TrameDecalee, CleanFramesAreAllAccepted) {
  for (const CasModele& c : kModeles) {
    pylexsim::Spectrometer s(7);
    int refusees = 0;
    for (int i = 0; i < 10000; ++i)
      refusees += !recevable(c, trameSimulee(s, c, i % 2 ? Eclairage::vide : Eclairage::noir));
    std::printf("%s: %d of 10000 clean frames refused\n", nom(c).c_str(), refusees);
    EXPECT_EQ(refusees, 0) << nom(c);
  }
}

// Other readings a run meets: the newer spectrometer at the older clock (the readings that make
// the program switch clocks), exact readings, the green filter, a dye, a saturated blank.
TEST(TrameDecalee, OtherCleanReadingsAreAccepted) {
  struct Cas {
    const char* nom;
    pylexsim::Generation generation;
    int deltat;
    double bruit;
    double facteurPose;
    std::function<double(double)> transmittance;
  };
  pylexsim::Cuvette vert, bleu;
  vert.setGreenFilter();
  bleu.setSolution(pylexsim::Dye::Blue, 0.03);
  const auto par = [](const pylexsim::Cuvette& cuvette) {
    return [&cuvette](double l) { return cuvette.transmittance(l, pylexsim::Clock::now()); };
  };
  const auto vide = [](double) { return 1.0; };
  const auto noir = [](double) { return 0.0; };
  const Cas cas[] = {
      {"newer_old_clock_blank", pylexsim::Generation::New, 52, 1, 1, vide},
      {"newer_old_clock_dark", pylexsim::Generation::New, 52, 1, 1, noir},
      {"newer_own_clock_blank", pylexsim::Generation::New, 32, 1, 1, vide},
      {"exact_blank", pylexsim::Generation::Old, 52, 0, 1, vide},
      {"exact_dark", pylexsim::Generation::Old, 52, 0, 1, noir},
      {"green_filter", pylexsim::Generation::Old, 52, 1, 1, par(vert)},
      {"blue_dye", pylexsim::Generation::Old, 52, 1, 1, par(bleu)},
      {"saturated_blank", pylexsim::Generation::Old, 52, 1, 2, vide},
  };
  for (const CasModele& c : kModeles) {
    for (const Cas& k : cas) {
      // The ZVT has no clock to set and its scale steps 0.8 or 1.6 nm: it carries the older
      // spectrometer only, and a newer one at the older clock reads every eighth cell dark.
      if (c.modele == Tpylex::oZVT && k.generation == pylexsim::Generation::New && k.deltat != 32)
        continue;
      pylexsim::Spectrometer s(3);
      s.setGeneration(k.generation);
      s.setNoiseFactor(k.bruit);
      int refusees = 0;
      for (int i = 0; i < 500; ++i)
        refusees += !recevable(
            c, trameSimulee(s, c, k.facteurPose * poseLaPlusClaire(c), k.transmittance, k.deltat));
      EXPECT_EQ(refusees, 0) << nom(c) << " " << k.nom;
    }
  }
}

// The lamps held before the slit: narrow lines stand far out of their neighbours, as a few
// shifted words would, but on flanks of their own; a white LED and a filament. Not on the
// ZVT: one byte a point leaves nothing to tell a line's top from an added byte.
TEST(TrameDecalee, LampsLinesAreAccepted) {
  using pylexsim::LightSource;
  for (const CasModele& c : kModeles) {
    if (c.modele == Tpylex::oZVT) continue;
    for (const LightSource l :
         {LightSource::Mercury, LightSource::Sodium, LightSource::Hydrogen, LightSource::Helium,
          LightSource::Neon, LightSource::WhiteLed, LightSource::Incandescent}) {
      for (const pylexsim::Generation g : {pylexsim::Generation::Old, pylexsim::Generation::New}) {
        pylexsim::Spectrometer s(5);
        s.setGeneration(g);
        s.setSource(l);
        int refusees = 0;
        // From a dim lamp to one that saturates its strongest line.
        for (int i = 0; i < 300; ++i)
          refusees += !recevable(c, trameSimulee(
                                        s, c, (0.2 + 0.01 * i) * poseLaPlusClaire(c),
                                        [](double) { return 1.0; },
                                        g == pylexsim::Generation::New ? 32 : 52));
        // The Ambulant's 10-bit counts leave a narrow line's tails a few counts above the
        // dark, as flat as its noise: now and then a frame of close lines is refused.
        EXPECT_LE(refusees, c.modele == Tpylex::oAmbulant ? 3 : 0)
            << nom(c) << " " << pylexsim::lightSourceName(l) << " "
            << (g == pylexsim::Generation::New ? "new" : "old");
      }
    }
  }
}

TEST(TrameDecalee, ALostAndAnAddedByteAreRefused) {
  std::mt19937_64 alea(2027);
  for (const CasModele& c : kModeles) {
    pylexsim::Spectrometer s(11);
    const std::size_t points = profilModele(c.modele).octetsTrame == 509 ? 500 : 1000;
    int essais = 0, refusees = 0, ecartAdmis = 0, bordsAdmis = 0;
    while (essais < 1000) {
      const std::vector<std::uint8_t> propre =
          trameSimulee(s, c, essais % 2 ? Eclairage::vide : Eclairage::noir);
      std::vector<std::uint8_t> t = propre;
      // As the simulator's faults do: the byte lost first, then one added in what is left.
      const auto perdu = std::uniform_int_distribution<std::size_t>(0, t.size() - 1)(alea);
      t.erase(t.begin() + static_cast<long>(perdu));
      const auto ajout = std::uniform_int_distribution<std::size_t>(0, t.size())(alea);
      const auto valeur =
          static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 255)(alea));
      t.insert(t.begin() + static_cast<long>(ajout), valeur);
      // A pair that leaves every point as it was is no fault.
      if (std::equal(t.begin(), t.begin() + static_cast<long>(points), propre.begin())) continue;
      ++essais;
      if (!recevable(c, t)) {
        ++refusees;
        continue;
      }
      if (c.modele != Tpylex::oZVT) continue;
      // The simulator's ZVT sees light on cells 16..484, the range its dark finds.
      for (std::size_t i = 17; i < 484; ++i)
        ecartAdmis = std::max(ecartAdmis, std::abs(int(t[i]) - int(propre[i])));
      bordsAdmis += t[16] != propre[16] || t[484] != propre[484];
    }
    std::printf("%s: %d of 1000 shifted frames refused\n", nom(c).c_str(), refusees);
    if (c.modele != Tpylex::oZVT) {
      EXPECT_GE(refusees, 990) << nom(c);
      continue;
    }
    // One byte a point: a lost byte in a smooth stretch is invisible, and an added one only
    // when it stands out of the noise. What gets through is a stretch shifted by one cell
    // (0.8 nm) and one cell near its neighbours: a few counts of 255 inside the lit range; only
    // its two edge cells can take a masked neighbour's value.
    std::printf("ZVT: accepted shifted frames differ by at most %d counts inside the lit range;"
                " %d of them changed an edge cell\n",
                ecartAdmis, bordsAdmis);
    EXPECT_GE(refusees, 950);
    EXPECT_LE(ecartAdmis, 8);
  }
}
