// SPDX-License-Identifier: GPL-3.0-or-later
// The spectrometer behind the interface gives readings the program's rules can work with.
#include "Cuvette.h"
#include "CcdSensor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

using namespace pylexsim;

namespace {

// Checks the simulated spectrometer and cuvettes against the rules the program applies to
// readings. The checks cover dark and blank levels inside each model's bounds, counts linear in
// exposure, noise falling with averaging, the wavelength scale, Beer–Lambert absorbance,
// first-order fading, the generation-mismatch rules and the ZVT's masked cells. Helpers build
// requests and wrap a cuvette as a transmittance function. They also restate the program's dark
// and blank rules as plain functions, so each test can feed them simulator output. Most tests zero
// the noise factor so that readings are exact; the noise and mismatch tests keep noise on.
const std::vector<Model> twoByteModels{Model::ZVT2, Model::ZVK, Model::Ambulant, Model::PylexLab,
                                       Model::ZVK2};

// Count and deltat default to a single exposure and 52, the deltat the tests pair with the Old
// generation; New uses 32.
ReadingRequest request(Model model, double exposure, int count = 1, int deltat = 52) {
  ReadingRequest r;
  r.model = model;
  r.exposure = exposure;
  r.exposureCount = count;
  r.deltatCCD = deltat;
  return r;
}

// Captures the cuvette by reference, so the cuvette must outlive the returned function; each call
// samples the transmittance at the current clock time, which matters only for a reaction.
Transmittance of(const Cuvette& cuvette) {
  return [&cuvette](double lambda) { return cuvette.transmittance(lambda, Clock::now()); };
}

// The program's thresholds for each model: its saturation and its dark-validity bounds.
struct Thresholds {
  Model model;
  double saturation, darkLow, darkHigh;
};
// The Ambulant's dark range of 0 to 1e9 and the ZVT's lower bound of 0 leave the dark check nearly
// open for those two models.
const std::vector<Thresholds> programThresholds{
    {Model::ZVT2, 58500, 1024, 16384}, {Model::ZVK, 30600, 1024, 16384},
    {Model::Ambulant, 968, 0, 1e9},    {Model::ZVT, 235, 0, 128},
    {Model::PylexLab, 3840, 64, 1024}, {Model::ZVK2, 58500, 1024, 16384}};

// The dark rule for a generation mismatch: some point of 16..484 below 94 % of the mean.
bool darkLooksNewer(const std::vector<int>& dark) {
  // Cells 16..484 inclusive are 469 values, hence the divisor; the end iterator at 485 is
  // exclusive.
  const long sum = std::accumulate(dark.begin() + 16, dark.begin() + 485, 0L);
  const long mean = sum / 469;
  // The mean is an integer and the cut-off is rounded: a mean of 2000 gives c = 1880, so a single
  // cell at 1879 counts as a mismatch.
  const long c = std::lround(0.94 * static_cast<double>(mean));
  for (int j = 16; j <= 484; ++j)
    if (dark[static_cast<std::size_t>(j)] < c) return true;
  return false;
}

// The blank rule: somewhere in 200..300 a point less than half of the one before.
bool blankLooksNewer(const std::vector<int>& blank) {
  // Reads up to blank[301], so the vector needs at least 302 cells; blank[j] / 2 is integer
  // division, so 101 halves to 50.
  for (std::size_t j = 200; j <= 300; ++j)
    if (blank[j + 1] < blank[j] / 2) return true;
  return false;
}

double absorbanceAt(const std::vector<double>& blank, const std::vector<double>& sample,
                    double dark, std::size_t j) {
  // Absorbance from dark-corrected counts: blank 1100, sample 200 and dark 100 give log10(1000 /
  // 100) = 1.
  return std::log10((blank[j] - dark) / (sample[j] - dark));
}

} // namespace

TEST(Physics, DarkAndGoodBlankFitTheProgramsBoundsForEveryModel) {
  Spectrometer s(1);
  s.setNoiseFactor(0);
  Cuvette black, clear;
  black.setBlackSlide();
  clear.setSolvent();
  // For each model, a black-slide reading at cell 200 must sit inside the dark bounds. A solvent
  // blank at the reference exposure must peak between 88 % and 100 % of saturation, and twice that
  // exposure must clip at countMax.
  for (const Thresholds& t : programThresholds) {
    const ModelTraits& m = traits(t.model);
    const auto dark = s.read(request(t.model, m.referenceExposure), of(black));
    EXPECT_GT(dark[200], t.darkLow) << m.name;
    EXPECT_LT(dark[200], t.darkHigh) << m.name;
    const auto good = s.read(request(t.model, m.referenceExposure), of(clear));
    // Only the first 500 cells count; a ZVT reading is 509 cells long.
    const int peak = *std::max_element(good.begin(), good.begin() + 500);
    EXPECT_LT(peak, t.saturation) << m.name;
    EXPECT_GT(peak, 0.88 * t.saturation) << m.name;
    const auto bright = s.read(request(t.model, 2 * m.referenceExposure), of(clear));
    EXPECT_EQ(*std::max_element(bright.begin(), bright.begin() + 500), m.countMax) << m.name;
    // Even at the smallest exposure the program sends, every lit cell is well above dark.
    const auto dim = s.read(request(t.model, 4), of(clear));
    // For the ZVT only cells 16..484 are compared, the lit range the masked-cell test finds; the
    // other models are compared over all 500 cells.
    for (std::size_t j = (t.model == Model::ZVT ? 16 : 0);
         j < (t.model == Model::ZVT ? 485u : 500u); ++j)
      ASSERT_GT(dim[j], dark[j]) << m.name << " cell " << j;
  }
}

TEST(Physics, CountsGrowWithExposureAndAveragingOnlyLowersTheNoise) {
  Spectrometer s(7);
  Cuvette clear;
  clear.setSolvent();
  s.setNoiseFactor(0);
  const double dark = traits(Model::ZVT2).dark;
  const auto at10 = s.expected(request(Model::ZVT2, 10), of(clear));
  // The second request also asks for 35 exposures; the ratio above dark still being exactly 1.5
  // shows that the count averages rather than sums.
  const auto at15 = s.expected(request(Model::ZVT2, 15, 35), of(clear));
  for (const std::size_t j : {0u, 190u, 499u})
    EXPECT_NEAR((at15[j] - dark) / (at10[j] - dark), 1.5, 1e-9);

  s.setNoiseFactor(1);
  Cuvette black;
  black.setBlackSlide();
  // Population standard deviation of one black reading across all of its cells.
  auto spread = [&](int count) {
    const auto v = s.read(request(Model::ZVT2, 11, count), of(black));
    const double mean = std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
    double sq = 0;
    for (const int x : v) sq += (x - mean) * (x - mean);
    return std::sqrt(sq / static_cast<double>(v.size()));
  };
  const double single = spread(1), averaged = spread(25);
  EXPECT_NEAR(single, traits(Model::ZVT2).readNoise, 2.0);
  // Averaging 25 exposures would ideally cut the spread by sqrt(25) = 5; the test asks for better
  // than 3.
  EXPECT_LT(averaged, single / 3);
}

TEST(Physics, GreenFilterPeaksAt534nmOnBothGenerations) {
  for (const Generation g : {Generation::Old, Generation::New}) {
    Spectrometer s(1);
    s.setNoiseFactor(0);
    s.setGeneration(g);
    Cuvette clear, green;
    clear.setSolvent();
    green.setGreenFilter();
    // Each generation is read with its own deltat, 52 for Old and 32 for New.
    const auto r = request(Model::ZVT2, 20, 1, g == Generation::Old ? 52 : 32);
    const auto b = s.expected(r, of(clear));
    const auto v = s.expected(r, of(green));
    const double dark = traits(Model::ZVT2).dark;
    // Picks the cell in 100..350 with the highest dark-corrected green-to-clear ratio, which is
    // the filter's transmission peak.
    std::size_t best = 100;
    for (std::size_t j = 100; j <= 350; ++j)
      if ((v[j] - dark) / (b[j] - dark) > (v[best] - dark) / (b[best] - dark)) best = j;
    const double step = g == Generation::Old ? 0.8 : 0.98;
    // The peak cell must land within half a cell step of 534 nm; the next check fixes the step
    // itself.
    EXPECT_NEAR(Spectrometer::wavelength(g, static_cast<int>(best)), 534.0, step / 2 + 1e-9);
    EXPECT_NEAR(Spectrometer::wavelength(g, 1) - Spectrometer::wavelength(g, 0), step, 1e-12);
  }
}

TEST(Physics, DyesFollowBeerLambertUpToAbsorbanceTwoThenBend) {
  Spectrometer s(1);
  s.setNoiseFactor(0);
  Cuvette clear;
  clear.setSolvent();
  const double dark = traits(Model::ZVT2).dark;
  const auto r = request(Model::ZVT2, 20);
  const auto blank = s.expected(r, of(clear));
  struct Band {
    Dye dye;
    double lo, hi;    // where the absorption maximum must lie
    double reference; // a concentration whose absorbance stays below 1
  };
  // Each dye's reference concentration puts its peak absorbance between 0.3 and 1, where the
  // response is still linear.
  for (const Band band : {Band{Dye::Blue, 590, 620, 0.01}, Band{Dye::Red, 515, 535, 0.2}}) {
    Cuvette cuvette;
    cuvette.setSolution(band.dye, band.reference);
    const auto one = s.expected(r, of(cuvette));
    std::size_t peak = 0;
    for (std::size_t j = 0; j < 500; ++j)
      if (absorbanceAt(blank, one, dark, j) > absorbanceAt(blank, one, dark, peak)) peak = j;
    EXPECT_GE(Spectrometer::wavelength(Generation::Old, static_cast<int>(peak)), band.lo);
    EXPECT_LE(Spectrometer::wavelength(Generation::Old, static_cast<int>(peak)), band.hi);
    // absorbance per mmol/L at the peak, from the reference reading
    const double unit = absorbanceAt(blank, one, dark, peak) / band.reference;
    EXPECT_GT(unit * band.reference, 0.3);
    EXPECT_LT(unit * band.reference, 1.0);
    for (const double a : {0.05, 0.5, 1.0, 1.5, 2.0}) {
      // The concentration is scaled to hit absorbance a: with unit = 50 per mmol/L, a = 1.5 needs
      // 0.03 mmol/L.
      cuvette.setSolution(band.dye, a / unit);
      const auto quantised = s.read(r, of(cuvette)); // rounded counts, as the program sees them
      const double measured = std::log10((blank[peak] - dark) / (quantised[peak] - dark));
      // The tolerance is 1 % of a, so at A = 2 the rounded counts must still give 1.98..2.02.
      EXPECT_NEAR(measured, a, 0.01 * a) << dyeName(band.dye) << " A=" << a;
    }
    // Asking for 3 must come out between 2 and 2.8, so the response bends below the straight line
    // past 2.
    cuvette.setSolution(band.dye, 3.0 / unit);
    const double beyond = absorbanceAt(blank, s.expected(r, of(cuvette)), dark, peak);
    EXPECT_GT(beyond, 2.0);
    EXPECT_LT(beyond, 2.8);
  }
}

TEST(Physics, ReactionFadesWithFirstOrderKinetics) {
  Cuvette cuvette;
  const auto t0 = Clock::now();
  cuvette.setReaction(Dye::Blue, 0.02, 0.05, t0);
  auto absorbance = [&](double seconds) {
    const auto t =
        t0 + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    return -std::log10(cuvette.transmittance(610, t));
  };
  const double a0 = absorbance(0);
  // At time zero the absorbance is the concentration times the absorptivity at 610 nm, with no
  // fading yet.
  EXPECT_NEAR(a0, 0.02 * dyeAbsorptivity(Dye::Blue, 610), 1e-12);
  // Fades as exp(-0.05 t): at 10 s the ratio is exp(-0.5), about 0.607.
  for (const double t : {10.0, 30.0, 60.0})
    EXPECT_NEAR(absorbance(t) / a0, std::exp(-0.05 * t), 1e-9);
}

TEST(Physics, NewerCcdOnTheOlderClockIsRecognisedAndOnlyThen) {
  for (const Model model : twoByteModels) {
    Spectrometer s(11);
    Cuvette black, clear;
    black.setBlackSlide();
    clear.setSolvent();
    const double p = traits(model).referenceExposure;
    s.setGeneration(Generation::New);
    // A New-generation CCD clocked with the Old deltat of 52 must trip both rules, at the smallest
    // exposure and at the reference one, for every two-byte model.
    for (const double exposure : {4.0, p}) {
      EXPECT_TRUE(darkLooksNewer(s.read(request(model, exposure, 1, 52), of(black))))
          << traits(model).name;
      EXPECT_TRUE(blankLooksNewer(s.read(request(model, exposure, 1, 52), of(clear))))
          << traits(model).name;
    }
    // With noise, many readings of a well-clocked CCD never trip either rule.
    for (int i = 0; i < 20; ++i) {
      for (const Generation g : {Generation::Old, Generation::New}) {
        s.setGeneration(g);
        const int deltat = g == Generation::Old ? 52 : 32;
        ASSERT_FALSE(darkLooksNewer(s.read(request(model, p, 1, deltat), of(black))))
            << traits(model).name;
        ASSERT_FALSE(blankLooksNewer(s.read(request(model, 4, 1, deltat), of(clear))))
            << traits(model).name;
      }
    }
  }
}

TEST(Physics, ZvtMaskedCellsGiveTheUsefulRangeTheProgramFinds) {
  Spectrometer s(5);
  Cuvette black;
  black.setBlackSlide();
  const auto noir = s.read(request(Model::ZVT, 60), of(black));
  ASSERT_EQ(noir.size(), 509u);
  const int m = *std::max_element(noir.begin(), noir.begin() + 500);
  const long c = std::lround(0.9 * m);
  // Scans inward from cells 4 and 492 for the first cell above 90 % of the brightest, giving up
  // past 32 or below 300; the masked cells must put the edges at 16 and 484.
  int debut = 4, fin = 492;
  while (!(noir[static_cast<std::size_t>(debut)] > c || debut > 32)) ++debut;
  while (!(noir[static_cast<std::size_t>(fin)] > c || fin < 300)) --fin;
  EXPECT_EQ(debut, 16);
  EXPECT_EQ(fin, 484);
}
