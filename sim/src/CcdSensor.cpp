// SPDX-License-Identifier: GPL-3.0-or-later
#include "CcdSensor.h"

#include "FrameEncoder.h"

#include <algorithm>
#include <cmath>

namespace pylexsim {

// Linear scale per cell. Cell 100 lies at 410 + 80 = 490 nm on the older generation and at 360 +
// 98 = 458 nm on the newer one.
double Spectrometer::wavelength(Generation g, int cell) {
  return g == Generation::Old ? 410.0 + 0.8 * cell : 360.0 + 0.98 * cell;
}

// Gaussian centred on 600 nm with width 130 nm and peak 1. At 730 nm, u = 1 and the profile is
// exp(-0.5) ≈ 0.61.
double Spectrometer::lampProfile(double lambdaNm) {
  const double u = (lambdaNm - 600.0) / 130.0;
  return std::exp(-0.5 * u * u);
}

bool Spectrometer::timingMatches(Generation g, int deltatCCD) {
  return g == Generation::Old || deltatCCD == 32;
}

// A count below 1 counts as 1 and a negative exposure as 0. For example, count 4 with exposure 11
// gives 4 × 11 × 104 = 4576 µs.
std::chrono::microseconds Spectrometer::exposureDuration(const ReadingRequest& request) {
  const double count = std::max(1, request.exposureCount);
  return std::chrono::microseconds(
      static_cast<long long>(count * std::max(0.0, request.exposure) * 104.0));
}

// Models with two-byte points return the number of cells asked for, clamped to 1..500; the others
// return their fixed frame size. The lamp factor is only looked at here, while read() advances the
// alternation.
std::vector<double> Spectrometer::expected(const ReadingRequest& request,
                                           const Transmittance& t) const {
  const ModelTraits& m = traits(request.model);
  const int cells = m.twoBytePoints ? std::clamp(request.points, 1, 500) : m.frameCells;
  const bool timingOk = timingMatches(generation_, request.deltatCCD);
  const double gain =
      sensitivity(request.model) * nextLampFactor() * std::max(0.0, request.exposure);
  std::vector<double> values(static_cast<std::size_t>(cells));
  for (int j = 0; j < cells; ++j) {
    double value;
    if (!m.twoBytePoints && (j < 16 || j > 484)) {
      value = m.darkMasked; // the ZVT's masked cells at both ends see no light
    } else if (!timingOk && (j % 8 == 0 || j >= 250)) {
      value = 0.7 * m.dark; // newer CCD on the older clock: cells read before they settle
    } else {
      const double lambda = wavelength(generation_, j);
      const double through = std::clamp(t(lambda), 0.0, 1.0);
      const double light = source_ == LightSource::OwnLamp ? lampProfile(lambda) * through
                           : through == 0.0                ? 0.0
                                                           : sourceEmission(source_, lambda);
      value = m.dark + gain * light;
    }
    values[static_cast<std::size_t>(j)] = value;
  }
  return values;
}

// The noise sigma combines read noise with a term growing with the signal above dark, divided by
// the square root of the count. With exposureCount 4 it is halved, and with noiseFactor 0 only the
// rounded, clamped mean is left.
std::vector<int> Spectrometer::read(const ReadingRequest& request, const Transmittance& t) {
  const ModelTraits& m = traits(request.model);
  const std::vector<double> mean = expected(request, t);
  const double averaged = std::sqrt(static_cast<double>(std::max(1, request.exposureCount)));
  std::normal_distribution<double> normal(0.0, 1.0);
  std::vector<int> counts(mean.size());
  for (std::size_t j = 0; j < mean.size(); ++j) {
    double value = mean[j];
    if (noiseFactor_ > 0.0) {
      const double signal = std::max(0.0, value - m.dark);
      const double sigma =
          noiseFactor_ * std::sqrt(m.readNoise * m.readNoise + 1e-6 * signal * m.countMax);
      value += sigma / averaged * normal(rng_);
    }
    counts[j] = clampCount(request.model, std::llround(value));
  }
  // Toggled after every reading, dark ones included, so successive readings see the first and
  // second factors in turn.
  if (alternation_) secondNext_ = !secondNext_;
  return counts;
}

} // namespace pylexsim
