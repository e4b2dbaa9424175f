// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated interface and everything behind it, without any I/O: bytes in, bytes out.
#pragma once

#include "Cuvette.h"
#include "FaultPlan.h"
#include "PylexInterface.h"
#include "CcdSensor.h"
#include "Transmitter.h"

#include <cstdint>
#include <random>

namespace pylexsim {

struct SimulatorOptions {
  Model model = Model::ZVT2;
  Generation generation = Generation::Old;
  bool pacing = false;
  std::uint64_t seed = 1;
  bool labVariant = true;
  bool crlf = false;
  std::size_t logCapacity = 500;
};

class Simulator {
public:
  explicit Simulator(const SimulatorOptions& options);

  // Bytes the program sent; the replies go to the transmitter.
  void onBytes(std::span<const std::uint8_t> bytes, Clock::time_point now);

  PylexInterface& interface() { return interface_; }
  Spectrometer& spectrometer() { return spectrometer_; }
  Cuvette& cuvette() { return cuvette_; }
  FaultPlan& faults() { return faults_; }
  Transmitter& transmitter() { return transmitter_; }
  const Transmitter& transmitter() const { return transmitter_; }

  void setModel(Model model);
  Model model() const { return interface_.model(); }

  // Paced: bytes leave at the line's speed and readings take their exposure time.
  void setPacing(bool on);
  bool pacing() const { return pacing_; }
  // Line speed in bytes per second when paced: baud / 10 (8N1), USB 64 kB/s.
  double lineRate() const;

  // Unplugged: the interface hears nothing and answers nothing.
  void setPlugged(bool on);
  bool plugged() const { return plugged_; }

  std::uint64_t repliesSent() const { return repliesSent_; }

private:
  Spectrometer spectrometer_;
  Cuvette cuvette_;
  PylexInterface interface_;
  FaultPlan faults_;
  Transmitter transmitter_;
  std::mt19937_64 faultRng_;
  bool pacing_ = false;
  bool plugged_ = true;
  std::uint64_t repliesSent_ = 0;
};

} // namespace pylexsim
