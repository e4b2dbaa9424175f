// SPDX-License-Identifier: GPL-3.0-or-later
// One Pylex interface: parses what the program sends and builds the replies, byte for byte.
#pragma once

#include "CommandLog.h"
#include "Cuvette.h"
#include "Model.h"
#include "Reply.h"
#include "CcdSensor.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace pylexsim {

class PylexInterface {
public:
  PylexInterface(Model model, Spectrometer& spectrometer, Cuvette& cuvette);

  // Feeds received bytes; returns the replies they call for, in order.
  std::vector<Reply> receive(std::span<const std::uint8_t> bytes, Clock::time_point now);

  Model model() const { return model_; }
  // Changes the model in place (serial models); the line state starts afresh.
  void setModel(Model model);

  // PylexLab: the lab variant answers "PYLEXLAB" and takes an 11-byte timing command;
  // the other answers "mPYLEX2" and takes 10 bytes.
  void setLabVariant(bool lab) { lab_ = lab; }
  bool labVariant() const { return lab_; }
  // Replaces the identification reply; lines are separated by '|'. nullopt restores it.
  void setIdentity(std::optional<std::string> text) { identity_ = std::move(text); }
  std::string identity() const;
  // Text replies end with CR, or CR LF when set (never on the USB model).
  void setCrLf(bool on) { crlf_ = on; }
  bool crlf() const { return crlf_; }

  CommandLog& log() { return log_; }
  const CommandLog& log() const { return log_; }

  bool binary() const { return binary_; }
  int deltatCCD() const { return deltat_; }
  int points() const { return points_; }
  bool utilityLoaded() const;
  std::uint64_t framesBuilt() const { return frames_; }
  std::uint64_t readingsWithoutBin() const { return readingsWithoutBin_; }
  // True once after a RESET: the interface restarted, so what it was sending stops.
  bool takeRestart() { return std::exchange(restarted_, false); }

private:
  struct HexImage {
    int records = 0;
    bool bad = false;
    bool complete = false;
  };
  enum class HexTarget { None, ZvtImage, ZvkLow, ZvkHigh };

  void handleLine(const std::string& line, Clock::time_point now, std::vector<Reply>& out);
  void handleHexRecord(const std::string& line, std::vector<Reply>& out);
  void handlePylexLab(Clock::time_point now, std::vector<Reply>& out);
  void resetLine();
  Reply text(const std::string& lines) const; // '|' separates lines
  Reply reading(double exposure, int count, Clock::time_point now);

  Model model_;
  Spectrometer& spectrometer_;
  Cuvette& cuvette_;
  CommandLog log_;
  bool lab_ = true;
  bool crlf_ = false;
  std::optional<std::string> identity_;

  std::string line_;                   // text models: bytes since the last CR
  std::vector<std::uint8_t> binaryIn_; // PylexLab: bytes of an incomplete command
  bool binary_ = false;
  int deltat_ = 52;
  int points_ = 500;
  HexImage zvt_, zvkLow_, zvkHigh_;
  HexTarget hexTarget_ = HexTarget::None;
  std::optional<std::pair<int, int>> zvkTele_; // exposure, count of the last YTELE
  std::uint64_t frames_ = 0;
  std::uint64_t readingsWithoutBin_ = 0;
  bool restarted_ = false;
};

} // namespace pylexsim
