// SPDX-License-Identifier: GPL-3.0-or-later
// The CCD spectrometer behind the interface: wavelength scale, lamp, dark level, noise.
#pragma once

#include "LightSource.h"
#include "Model.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace pylexsim {

enum class Generation { Old, New }; // older: 0.8 nm per cell; newer: 0.98 nm per cell

struct ReadingRequest {
  Model model = Model::ZVT2;
  int points = 500;      // cells asked for by the timing command (the ZVT always sends 509)
  int deltatCCD = 52;    // CCD clock parameter of the last timing command
  double exposure = 11;  // exposure units (on the ZVT: 256 x high byte + low byte)
  int exposureCount = 1; // readings averaged by the interface; 0 counts as 1
};

using Transmittance = std::function<double(double lambdaNm)>;

class Spectrometer {
public:
  explicit Spectrometer(std::uint64_t seed) : rng_(seed) {}

  void setGeneration(Generation g) { generation_ = g; }
  Generation generation() const { return generation_; }
  void setNoiseFactor(double f) { noiseFactor_ = f; }
  double noiseFactor() const { return noiseFactor_; }
  // A steady lamp; ends any alternation.
  void setLampFactor(double f) {
    lampFactor_ = f;
    alternation_.reset();
  }
  double lampFactor() const { return lampFactor_; }
  // A failing lamp: successive readings see first, second, first... (dark readings too,
  // though they see no light), so that an exposure search never meets the same lamp twice.
  void setLampAlternating(double first, double second) {
    alternation_ = std::make_pair(first, second);
    secondNext_ = false;
  }
  const std::optional<std::pair<double, double>>& lampAlternation() const { return alternation_; }
  // The factor the next reading will see.
  double nextLampFactor() const {
    if (!alternation_) return lampFactor_;
    return secondNext_ ? alternation_->second : alternation_->first;
  }

  // What enters the slit: the own lamp through the cuvette, or a lamp held before it (the
  // cuvette's content then makes no difference, except the black slide, which covers it).
  void setSource(LightSource s) { source_ = s; }
  LightSource source() const { return source_; }

  static double wavelength(Generation g, int cell);
  static double lampProfile(double lambdaNm);
  // The newer CCD needs the clock parameter 32; the older one works with either.
  static bool timingMatches(Generation g, int deltatCCD);
  // Time the interface spends exposing: count x exposure x 104 us.
  static std::chrono::microseconds exposureDuration(const ReadingRequest& request);

  // Mean value of every cell of the next reading, before noise and clamping.
  std::vector<double> expected(const ReadingRequest& request, const Transmittance& t) const;
  // One reading: expected values plus noise, rounded and clamped to the frame's range.
  std::vector<int> read(const ReadingRequest& request, const Transmittance& t);

private:
  Generation generation_ = Generation::Old;
  double noiseFactor_ = 1.0;
  double lampFactor_ = 1.0;
  LightSource source_ = LightSource::OwnLamp;
  std::optional<std::pair<double, double>> alternation_;
  bool secondNext_ = false;
  std::mt19937_64 rng_;
};

} // namespace pylexsim
