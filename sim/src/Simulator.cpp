// SPDX-License-Identifier: GPL-3.0-or-later
#include "Simulator.h"

namespace pylexsim {

// Members are built in declaration order, so spectrometer_ and cuvette_ exist before interface_
// takes references to them. The fault generator is seeded with the seed XORed by a fixed constant,
// so its stream differs from the spectrometer's.
Simulator::Simulator(const SimulatorOptions& options)
    : spectrometer_(options.seed), interface_(options.model, spectrometer_, cuvette_),
      faultRng_(options.seed ^ 0x9E3779B97F4A7C15ull) {
  spectrometer_.setGeneration(options.generation);
  interface_.setLabVariant(options.labVariant);
  interface_.setCrLf(options.crlf);
  interface_.log() = CommandLog(options.logCapacity);
  setPacing(options.pacing);
}

void Simulator::onBytes(std::span<const std::uint8_t> bytes, Clock::time_point now) {
  const std::vector<Reply> replies = interface_.receive(bytes, now);
  // A RESET drops what was still queued before this batch's replies are enqueued, so replies after
  // the RESET still go out.
  if (interface_.takeRestart()) transmitter_.clear();
  // When unplugged, the replies are built and then discarded.
  if (!plugged_) return;
  for (const Reply& reply : replies) {
    auto out = faults_.apply(reply, faultRng_);
    // apply may swallow a reply; only the replies that survive are counted.
    if (!out) continue;
    if (pacing_) out->delay += reply.exposure;
    transmitter_.enqueue(*out, now);
    ++repliesSent_;
  }
}

void Simulator::setModel(Model model) {
  interface_.setModel(model);
  transmitter_.clear();
  // The line rate depends on the model, so a paced transmitter needs its rate set again.
  setPacing(pacing_);
}

double Simulator::lineRate() const {
  return pylexsim::lineRate(interface_.model());
}

void Simulator::setPacing(bool on) {
  pacing_ = on;
  transmitter_.setRate(on ? lineRate() : 0.0);
}

void Simulator::setPlugged(bool on) {
  plugged_ = on;
  if (!on) transmitter_.clear();
}

} // namespace pylexsim
