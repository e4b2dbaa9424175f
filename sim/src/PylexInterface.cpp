// SPDX-License-Identifier: GPL-3.0-or-later
#include "PylexInterface.h"

#include "FrameEncoder.h"

#include <cctype>
#include <sstream>

namespace pylexsim {

namespace {

// Longest command line kept; further bytes before the CR are dropped.
constexpr std::size_t maxLine = 255;
constexpr int zvkUtilityAddress = 38912;

std::string upper(std::string text) {
  for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return text;
}

// Splits on whitespace and upper-cases each word, so text commands match whatever their case.
std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(upper(w));
  return out;
}

// Decimal without sign, as the program writes its numbers.
std::optional<int> number(const std::string& text) {
  // At most nine digits, so 999999999 still fits an int. A sign or any other character rejects the
  // text.
  if (text.empty() || text.size() > 9) return std::nullopt;
  int value = 0;
  for (const char ch : text) {
    if (ch < '0' || ch > '9') return std::nullopt;
    value = value * 10 + (ch - '0');
  }
  return value;
}

int hexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return -1;
}

// An Intel HEX record ":LLAAAATT<data>CC": its bytes when well formed with a right checksum.
std::optional<std::vector<std::uint8_t>> hexRecord(const std::string& line) {
  // The leading ':' is skipped, and trailing spaces and CR are trimmed.
  std::string body = line.substr(1);
  while (!body.empty() && std::isspace(static_cast<unsigned char>(body.back()))) body.pop_back();
  // Ten hex digits is the smallest record: the count, two address bytes, the type and the
  // checksum.
  if (body.size() < 10 || body.size() % 2 != 0) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  unsigned sum = 0;
  for (std::size_t i = 0; i < body.size(); i += 2) {
    const int hi = hexDigit(body[i]), lo = hexDigit(body[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes.push_back(static_cast<std::uint8_t>(16 * hi + lo));
    sum += bytes.back();
  }
  // The count byte must match the data length, and all bytes, checksum included, must sum to 0
  // modulo 256. ":00000001FF" gives 00 00 00 01 FF, with size 5 = 5 + 0 and sum 0x100, so it
  // passes.
  if (bytes.size() != 5u + bytes[0] || (sum & 0xFF) != 0) return std::nullopt;
  return bytes;
}

} // namespace

PylexInterface::PylexInterface(Model model, Spectrometer& spectrometer, Cuvette& cuvette)
    : model_(model), spectrometer_(spectrometer), cuvette_(cuvette) {}

// Pending input and all hex images are dropped, beyond what resetLine clears.
void PylexInterface::setModel(Model model) {
  model_ = model;
  line_.clear();
  binaryIn_.clear();
  zvt_ = zvkLow_ = zvkHigh_ = HexImage{};
  resetLine();
}

// Back to text mode, 500 points and clock 52. The hex target is forgotten, so stray records are
// ignored.
void PylexInterface::resetLine() {
  binary_ = false;
  deltat_ = 52;
  points_ = 500;
  hexTarget_ = HexTarget::None;
  if (model_ == Model::ZVK) {
    // The ZVK forgets its utility on reset; the program loads it again after every reset.
    zvkLow_ = zvkHigh_ = HexImage{};
    zvkTele_.reset();
  }
}

std::string PylexInterface::identity() const {
  // An identity set by setIdentity wins over the model's built-in reply.
  if (identity_) return *identity_;
  switch (model_) {
  case Model::ZVT2:
    return "PYLEX ZVT2 V2.41";
  case Model::ZVK:
    return "PYLEX|ZVK V3.12|ERR 0";
  case Model::Ambulant:
    return "PYLEX Ambulant II-V2.05";
  case Model::ZVT:
    return "PYLEX ZVT ERR 0";
  case Model::PylexLab:
    return lab_ ? "PYLEXLAB V1.30" : "mPYLEX2 V1.00";
  case Model::ZVK2:
    return "PYLEX ZVK2 V1.07";
  }
  return "";
}

// Only the ZVT and the ZVK need a loaded utility, and on the ZVK both halves must be complete and
// good.
bool PylexInterface::utilityLoaded() const {
  switch (model_) {
  case Model::ZVT:
    return zvt_.complete && !zvt_.bad;
  case Model::ZVK:
    return zvkLow_.complete && !zvkLow_.bad && zvkHigh_.complete && !zvkHigh_.bad;
  default:
    return true;
  }
}

Reply PylexInterface::text(const std::string& lines) const {
  // "PYLEX|ZVK V3.12|ERR 0" gives three lines, each followed by the terminator. On the ZVK2 the
  // terminator is always CR alone, whatever crlf_ says.
  const std::string end = (crlf_ && model_ != Model::ZVK2) ? "\r\n" : "\r";
  Reply reply;
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = lines.find('|', start);
    // With no bar left, substr takes the rest of the text.
    const std::string one = lines.substr(start, bar == std::string::npos ? bar : bar - start);
    reply.bytes.insert(reply.bytes.end(), one.begin(), one.end());
    reply.bytes.insert(reply.bytes.end(), end.begin(), end.end());
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return reply;
}

Reply PylexInterface::reading(double exposure, int count, Clock::time_point now) {
  ReadingRequest request;
  request.model = model_;
  request.points = points_;
  request.deltatCCD = deltat_;
  request.exposure = exposure;
  request.exposureCount = count;
  const auto duration = Spectrometer::exposureDuration(request);
  // The cuvette is sampled at the middle of the exposure, so a cuvette that changes with time
  // shows its state half-way through.
  const Clock::time_point middle = now + duration / 2;
  const Cuvette& cuvette = cuvette_;
  const std::vector<int> counts = spectrometer_.read(
      request, [&](double lambda) { return cuvette.transmittance(lambda, middle); });
  ++frames_;
  // Counts text-model readings taken while binary mode is off.
  if (!binary_ && model_ != Model::PylexLab) ++readingsWithoutBin_;
  // The exposure duration travels with the reply, so a paced run can delay the frame by it.
  return Reply{encodeFrame(model_, counts), duration, true};
}

std::vector<Reply> PylexInterface::receive(std::span<const std::uint8_t> bytes,
                                           Clock::time_point now) {
  std::vector<Reply> out;
  if (model_ == Model::PylexLab) {
    binaryIn_.insert(binaryIn_.end(), bytes.begin(), bytes.end());
    handlePylexLab(now, out);
    return out;
  }
  for (const std::uint8_t byte : bytes) {
    // CR ends a command and LF is dropped. A line longer than maxLine keeps only its first 255
    // bytes.
    if (byte == 13) {
      // A moved-from string has no specified content, hence the clear that follows.
      const std::string line = std::move(line_);
      line_.clear();
      handleLine(line, now, out);
    } else if (byte != 10 && line_.size() < maxLine) {
      line_ += static_cast<char>(byte);
    }
  }
  return out;
}

void PylexInterface::handlePylexLab(Clock::time_point now, std::vector<Reply>& out) {
  // take removes the first n buffered bytes and logs them as one command.
  auto take = [&](std::size_t n) {
    std::vector<std::uint8_t> command(binaryIn_.begin(), binaryIn_.begin() + static_cast<long>(n));
    binaryIn_.erase(binaryIn_.begin(), binaryIn_.begin() + static_cast<long>(n));
    log_.add(CommandLog::renderBinary(command));
    return command;
  };
  auto known = [](std::uint8_t b) { return b == 0xDE || b == 0x69 || b == 0x6C || b == 0x17; };
  // An incomplete command returns with its bytes kept, so it can finish on the next receive.
  while (!binaryIn_.empty()) {
    const std::uint8_t first = binaryIn_[0];
    if (first == 0xDE) { // identification
      take(1);
      out.push_back(text(identity()));
    } else if (first == 0x69) { // 'i': points, CCD clock, 1 on 24 bits, [1 on the lab], 0
      const std::size_t size = lab_ ? 11 : 10;
      if (binaryIn_.size() < size) return;
      const auto c = take(size);
      // Little-endian: bytes F4 01 34 00 give 500 points and clock 52.
      points_ = c[2] + 256 * c[3];
      deltat_ = c[4] + 256 * c[5];
    } else if (first == 0x6C) { // 'l' and six zero bytes
      if (binaryIn_.size() < 7) return;
      take(7);
    } else if (first == 0x17) { // reading: count, exposure on 16 bits
      if (binaryIn_.size() < 4) return;
      const auto c = take(4);
      // The count is in byte 1 and the exposure in bytes 2-3, little-endian.
      out.push_back(reading(c[2] + 256 * c[3], c[1], now));
    } else {
      // Skips ahead to the next byte that starts a known command, so the parser regains step after
      // garbage.
      std::size_t n = 1;
      while (n < binaryIn_.size() && !known(binaryIn_[n])) ++n;
      take(n); // not understood: logged and ignored
    }
  }
}

void PylexInterface::handleHexRecord(const std::string& line, std::vector<Reply>& out) {
  HexImage* image = nullptr;
  // ZVT records always go to its image. ZVK records go to an image only after YUTIL L or H has
  // chosen one; in any other case they are ignored.
  if (model_ == Model::ZVT)
    image = &zvt_;
  else if (model_ == Model::ZVK && hexTarget_ == HexTarget::ZvkLow)
    image = &zvkLow_;
  else if (model_ == Model::ZVK && hexTarget_ == HexTarget::ZvkHigh)
    image = &zvkHigh_;
  if (!image) return;
  if (image->complete) *image = HexImage{}; // a new load starts a new image
  const auto record = hexRecord(line);
  // Every record counts, a malformed one too. A malformed record marks the image bad until a fresh
  // load starts.
  ++image->records;
  if (!record) {
    image->bad = true;
    return;
  }
  // Only the end record (type 01) finishes the image; data records are only counted.
  if ((*record)[3] != 0x01) return;
  image->complete = true;
  if (image->records < 2) image->bad = true; // an end record alone loads nothing
  // The ZVT answers the load. The ZVK stays silent and stops routing records until the next YUTIL
  // L or H.
  if (model_ == Model::ZVT)
    out.push_back(text(image->bad ? "ERR HEX" : "UTIL OK"));
  else
    hexTarget_ = HexTarget::None;
}

void PylexInterface::handleLine(const std::string& line, Clock::time_point now,
                                std::vector<Reply>& out) {
  // The raw line is logged before any parsing, so ignored lines are logged too.
  log_.add(CommandLog::renderText(line));
  std::size_t start = 0;
  while (start < line.size() && std::isspace(static_cast<unsigned char>(line[start]))) ++start;
  // Hex records are recognised before word splitting, even after leading spaces.
  if (start < line.size() && line[start] == ':') {
    handleHexRecord(line.substr(start), out);
    return;
  }
  const std::vector<std::string> w = words(line);
  if (w.empty()) return;
  const char letter = traits(model_).letter;
  if (w[0][0] != letter) return; // another model's command: ignored (XSTOPS on the ZVK too)
  // "WSPECTRO 3 200" gives the word SPECTRO and the args 3 and 200, hence a reading with exposure
  // 200 and count 3.
  const std::string word = w[0].substr(1);
  const std::vector<std::string> args(w.begin() + 1, w.end());
  // A missing or non-numeric argument gives nullopt, so the branches below leave their state
  // unchanged. XUTIL1 3 232 thus reads one exposure of 256 x 3 + 232 = 1000.
  auto arg = [&](std::size_t i) { return i < args.size() ? number(args[i]) : std::nullopt; };

  if (word == "RESET") {
    resetLine();
    // takeRestart reports this once, so the simulator can drop the queued output.
    restarted_ = true;
  } else if (word == "BIN") {
    binary_ = true;
  } else if ((word == "VERSION" && (letter == 'W' || letter == 'Z')) ||
             (word == "ERR" && (letter == 'Y' || letter == 'X'))) {
    out.push_back(text(identity()));
  } else if (word == "IDENT" && letter == 'Z') {
    out.push_back(text("IDENT 10425"));
  } else if (word == "PE" && letter == 'W' && args.size() == 5) {
    // WPE 1 <points> <clock> 1 8 (ZVK2: ... 1 4)
    if (arg(1) && arg(2)) points_ = *arg(1), deltat_ = *arg(2);
  } else if (word == "PE" && letter == 'Y' && args.size() == 6) {
    // YPE <points> 0 0 <clock> A 2
    if (arg(0) && arg(3)) points_ = *arg(0), deltat_ = *arg(3);
  } else if (word == "APL1" && letter == 'Z' && args.size() == 4) {
    // ZAPL1 0 <points> <clock> 1
    if (arg(1) && arg(2)) points_ = *arg(1), deltat_ = *arg(2);
  } else if (word == "SPECTRO" && (letter == 'W' || letter == 'Z') && args.size() == 2) {
    // <count> <exposure>
    if (arg(0) && arg(1)) out.push_back(reading(*arg(1), *arg(0), now));
  } else if (word == "TELE" && letter == 'Y' && args.size() == 4 && args[0] == "A") {
    // YTELE A 0 <exposure> <count>: the utility reads with these at its next start
    if (arg(2) && arg(3)) zvkTele_ = std::make_pair(*arg(2), *arg(3));
  } else if (word == "UTIL" && letter == 'Y' && args.size() >= 2) {
    if (args[1] == "L")
      hexTarget_ = HexTarget::ZvkLow, zvkLow_ = HexImage{};
    else if (args[1] == "H")
      hexTarget_ = HexTarget::ZvkHigh, zvkHigh_ = HexImage{};
    else if (args[1] == "I" && arg(2) == zvkUtilityAddress && utilityLoaded() && zvkTele_)
      out.push_back(reading(zvkTele_->first, zvkTele_->second, now));
  } else if (word == "UTIL1" && letter == 'X' && args.size() == 4) {
    // XUTIL1 <high byte> <low byte> 1 244: one exposure of 256 x high + low
    if (arg(0) && arg(1) && utilityLoaded())
      out.push_back(reading(256.0 * *arg(0) + *arg(1), 1, now));
  }
  // Everything else (YBUFFER, YINTEGER, YCAL, unknown words) is accepted silently.
}

} // namespace pylexsim
