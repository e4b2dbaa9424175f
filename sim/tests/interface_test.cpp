// SPDX-License-Identifier: GPL-3.0-or-later
// The interface's side of the exchanges: what it answers, what it logs, what it ignores.
#include "Control.h"
#include "Simulator.h"

#include <gtest/gtest.h>

#include <string>

using namespace pylexsim;

namespace {

class Line {
public:
  // Noise is off so replies are exact. lab selects the PylexLab variant and is ignored by the
  // other models.
  explicit Line(Model model, bool lab = true) : sim_(options(model, lab)) {
    sim_.spectrometer().setNoiseFactor(0);
  }
  // Sends bytes; returns everything the interface answered.
  std::string send(const std::string& bytes) {
    sim_.onBytes({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, Clock::now());
    // Everything due within an hour is taken and consumed, so replies to earlier sends are never
    // returned again.
    const auto out = sim_.transmitter().due(Clock::now() + std::chrono::hours(1), 1000000);
    sim_.transmitter().consume(out.size());
    return std::string(out.begin(), out.end());
  }
  std::vector<std::string> log() {
    std::vector<std::string> texts;
    // Up to the 1000 most recent commands, oldest first.
    for (const auto& e : sim_.interface().log().last(1000)) texts.push_back(e.text);
    return texts;
  }
  Simulator& sim() { return sim_; }

private:
  static SimulatorOptions options(Model model, bool lab) {
    SimulatorOptions o;
    o.model = model;
    o.labVariant = lab;
    return o;
  }
  Simulator sim_;
};

// An Intel HEX record with a right checksum.
std::string record(int address, const std::vector<int>& data, int type = 0) {
  // The checksum is the negated byte sum of the length, both address bytes, the type and the data,
  // and hex keeps only the low byte. For example, record(0, {}, 1) sums to 1 and ends in FF,
  // giving ":00000001FF", the same end record that image appends.
  int sum = static_cast<int>(data.size()) + (address >> 8) + (address & 0xFF) + type;
  char text[8];
  std::string out = ":";
  auto hex = [&](int byte) {
    std::snprintf(text, sizeof text, "%02X", byte & 0xFF);
    out += text;
  };
  hex(static_cast<int>(data.size()));
  hex(address >> 8);
  hex(address);
  hex(type);
  for (const int b : data) hex(b), sum += b;
  hex(-sum);
  return out;
}

// A utility image as the program sends it: data records, the end record, each with CR.
std::string image(int start, int records, int size) {
  std::string out;
  for (int r = 0; r < records; ++r)
    out += record(start + size * r, std::vector<int>(size, r)) + "\r";
  return out + ":00000001FF\r";
}

} // namespace

TEST(Interface, IdentificationRepliesAreWhatDetectionLooksFor) {
  EXPECT_EQ(Line(Model::ZVT2).send("WVERSION\r"), "PYLEX ZVT2 V2.41\r");
  EXPECT_EQ(Line(Model::ZVK2).send("WVERSION\r"), "PYLEX ZVK2 V1.07\r");
  // ZVK answers its identification in three lines, each ended by CR.
  EXPECT_EQ(Line(Model::ZVK).send("YERR\r"), "PYLEX\rZVK V3.12\rERR 0\r"); // three lines
  EXPECT_EQ(Line(Model::ZVT).send("XERR\r"), "PYLEX ZVT ERR 0\r");
  Line ambulant(Model::Ambulant);
  const std::string first = ambulant.send("ZVERSION\r");
  EXPECT_NE(first.find("Ambulant"), std::string::npos);
  EXPECT_NE(first.find("-V"), std::string::npos);
  EXPECT_EQ(ambulant.send("ZIDENT\r"), "IDENT 10425\r");
  EXPECT_EQ(Line(Model::PylexLab, true).send("\xDE"), "PYLEXLAB V1.30\r");
  EXPECT_EQ(Line(Model::PylexLab, false).send("\xDE"), "mPYLEX2 V1.00\r");
  // Another model's identification gets no answer.
  EXPECT_EQ(Line(Model::ZVT2).send("YERR\rXERR\rZVERSION\r"), "");
  EXPECT_EQ(Line(Model::ZVK).send("WVERSION\r"), "");
}

TEST(Interface, LogKeepsEveryCommandAsSentLineFeedsDroppedBytesEscaped) {
  Line line(Model::ZVT2);
  // The command split across two sends still ends up as one entry. The LF after a CR is dropped,
  // the 0x01 byte is escaped, and the empty command between two CRs is logged as "".
  line.send("WRESET\r\nWB");
  line.send("IN\rWPE 1 500 32 1 8\rWSPECTRO 35 11\rJUNK\x01\r\r");
  EXPECT_EQ(line.log(), (std::vector<std::string>{"WRESET", "WBIN", "WPE 1 500 32 1 8",
                                                  "WSPECTRO 35 11", "JUNK\\x01", ""}));
  EXPECT_EQ(line.sim().interface().deltatCCD(), 32);
  EXPECT_TRUE(line.sim().interface().binary());

  const ControlAnswer answer = executeControl(line.sim(), "journal 2", Clock::now());
  // Entries are numbered from 1 over the whole log. "ok" is followed by the number of entries in
  // the log.
  EXPECT_EQ(answer.lines, (std::vector<std::string>{"5 JUNK\\x01", "6 ", "ok 6"}));
  executeControl(line.sim(), "journal vider", Clock::now());
  EXPECT_EQ(executeControl(line.sim(), "journal", Clock::now()).lines,
            (std::vector<std::string>{"ok 0"}));
}

TEST(Interface, PylexLabBinaryCommandsAreParsedByTheirLength) {
  Line lab(Model::PylexLab, true);
  // timing (11 bytes on the lab), the 'l' command, a reading of 22 x 11, an unknown byte
  const std::string lab11("\x69\x01\xF4\x01\x20\x00\x01\x00\x00\x01\x00", 11);
  const std::string l7("\x6C\x00\x00\x00\x00\x00\x00", 7);
  const std::string read4("\x17\x16\x0B\x00", 4);
  // PylexLab commands have no terminator, so each one ends where its length says. The unknown byte
  // 0x55 is logged on its own, and none of the three commands produces a reply.
  EXPECT_EQ(lab.send(lab11 + l7 + "\x55").size(), 0u);
  EXPECT_EQ(lab.send(read4.substr(0, 2)).size(), 0u); // incomplete: waits for the rest
  EXPECT_EQ(lab.send(read4.substr(2)).size(), 1000u);
  EXPECT_EQ(lab.log(),
            (std::vector<std::string>{"hex:69 01 F4 01 20 00 01 00 00 01 00",
                                      "hex:6C 00 00 00 00 00 00", "hex:55", "hex:17 16 0B 00"}));
  EXPECT_EQ(lab.sim().interface().deltatCCD(), 32);

  // The mPYLEX2 takes 10 timing bytes: an 11-byte command leaves one byte over.
  Line mini(Model::PylexLab, false);
  // The leftover 0x00 is logged as a command of its own, and the reading after it is still
  // recognized.
  EXPECT_EQ(mini.send(lab11 + read4).size(), 1000u);
  EXPECT_EQ(mini.log(), (std::vector<std::string>{"hex:69 01 F4 01 20 00 01 00 00 01", "hex:00",
                                                  "hex:17 16 0B 00"}));
}

TEST(Interface, ZvkReadsOnlyThroughItsLoadedUtility) {
  Line zvk(Model::ZVK);
  const std::string setup = "YRESET\rYBUFFER 0 16146 1024\rXSTOPS 0\rYINTEGER\rYCAL 2 1\r";
  // The loading commands are lowercase, and a utility needs both its L and H halves. The start
  // 0x9800 is 38912, the address YUTIL must call.
  const std::string low = "yutil 0 L\r" + image(0x9800, 8, 29);
  const std::string high = "yutil 0 H\r" + image(0x9800, 8, 29);
  const std::string read = "YBIN\rYPE 500 0 0 52 A 2\rYTELE A 0 11 35\rYUTIL 0 I 38912\r";

  EXPECT_EQ(zvk.send(setup + read), "");       // no utility yet
  EXPECT_EQ(zvk.send(setup + low + read), ""); // half of it
  EXPECT_EQ(zvk.send(setup + low + high).size(), 0u);
  EXPECT_TRUE(zvk.sim().interface().utilityLoaded());
  EXPECT_EQ(zvk.send(read).size(), 1000u);
  EXPECT_EQ(zvk.send("YTELE A 0 11 35\rYUTIL 0 I 1234\r"), ""); // another address
  EXPECT_EQ(zvk.send("YRESET\r" + read), "");                   // a reset forgets the utility

  // A record with a wrong checksum spoils its image.
  std::string spoilt = image(0x9800, 8, 29);
  // Changes a hex digit of the first record's address without updating its checksum.
  spoilt[3] = spoilt[3] == '0' ? '1' : '0';
  zvk.send("yutil 0 L\r" + spoilt + high);
  EXPECT_FALSE(zvk.sim().interface().utilityLoaded());
}

TEST(Interface, ZvtUtilityIsConfirmedWithUtilAndSurvivesAReset) {
  Line zvt(Model::ZVT);
  EXPECT_EQ(zvt.send("XUTIL1 0 133 1 244\r"), ""); // nothing loaded
  std::string load = ":043E3B0012203521FB\r";
  // Twenty records of 16 bytes and a last one of 3, starting at 0x2000, follow the header record.
  for (int r = 0; r < 21; ++r)
    load += record(0x2000 + 16 * r, std::vector<int>(r == 20 ? 3 : 16, 0x11)) + "\r";
  load += ":00000001FF\r";
  const std::string reply = zvt.send(load);
  EXPECT_NE(reply.find("UTIL"), std::string::npos);
  // XRESET keeps the ZVT utility. The 509-byte reading proves it is still loaded.
  EXPECT_EQ(zvt.send("XRESET\rXBIN\rXUTIL1 0 133 1 244\r").size(), 509u);

  Line bad(Model::ZVT);
  // The same header record with a different checksum digit gets no UTIL confirmation and loads
  // nothing.
  EXPECT_EQ(bad.send(":043E3B0012203521FA\r:00000001FF\r").find("UTIL"), std::string::npos);
  EXPECT_EQ(bad.send("XUTIL1 0 133 1 244\r"), "");
}

TEST(Interface, TimingCommandSetsPointsAndClockOfTheNextReading) {
  Line line(Model::ZVT2);
  // A point count of 120 gives a frame of 240 bytes, two per point.
  EXPECT_EQ(line.send("WBIN\rWPE 1 120 52 1 8\rWSPECTRO 1 11\r").size(), 240u);
  EXPECT_EQ(line.send("WRESET\rWSPECTRO 1 11\r").size(), 1000u); // reset: 500 again
  // The reading after the reset had no WBIN before it, and it is counted.
  EXPECT_EQ(line.sim().interface().readingsWithoutBin(), 1u);
  // Commands with malformed fields get no reply and change nothing, so deltatCCD still holds the
  // 52 set earlier.
  EXPECT_EQ(line.send("WPE 1 500 XX 1 8\rWSPECTRO x 11\rWSPECTRO 1\r"), ""); // not understood
  EXPECT_EQ(line.sim().interface().deltatCCD(), 52);
}

TEST(Interface, IdentityOverrideAndCrLf) {
  Line zvk(Model::ZVK);
  executeControl(zvk.sim(), "ident PYLEX|ZVK", Clock::now());
  // The override gives the reply lines, split at '|'. A plain "ident" afterwards restores the
  // default identification.
  EXPECT_EQ(zvk.send("YERR\r"), "PYLEX\rZVK\r");
  executeControl(zvk.sim(), "finligne crlf", Clock::now());
  executeControl(zvk.sim(), "ident", Clock::now());
  EXPECT_EQ(zvk.send("YERR\r"), "PYLEX\r\nZVK V3.12\r\nERR 0\r\n");
}

TEST(Interface, UnpluggedInterfaceHearsButNeverAnswers) {
  Line line(Model::ZVT2);
  // Unplugging asks the caller to reset the line. Commands are still logged but get no reply.
  EXPECT_EQ(executeControl(line.sim(), "debrancher", Clock::now()).lineReset, true);
  EXPECT_EQ(line.send("WVERSION\r"), "");
  EXPECT_EQ(line.log().back(), "WVERSION");
  executeControl(line.sim(), "brancher", Clock::now());
  EXPECT_EQ(line.send("WVERSION\r"), "PYLEX ZVT2 V2.41\r");
}

TEST(Interface, ControlCommandsRejectBadInputWithAMessage) {
  Line line(Model::ZVT2);
  for (const char* bad :
       {"solution vert 0.1", "solution bleu -1", "solution bleu abc", "reaction bleu 0.02",
        "reaction rouge 0.4 x", "cadence peut-etre", "bruit -2", "generation moyenne",
        "modele ZVK2", "modele XYZ", "faute", "faute perte x", "faute tonnerre",
        "faute ajout 1 300", "journal x", "nimportequoi", "noir 2"}) {
    // Every rejected control command answers with exactly one line, which begins "erreur : ".
    const auto lines = executeControl(line.sim(), bad, Clock::now()).lines;
    ASSERT_EQ(lines.size(), 1u) << bad;
    EXPECT_EQ(lines[0].rfind("erreur : ", 0), 0u) << bad << " -> " << lines[0];
  }
  // A decimal comma is accepted, and the value is echoed with a point.
  const auto ok = executeControl(line.sim(), "solution bleu 0,02", Clock::now()).lines;
  EXPECT_EQ(ok, (std::vector<std::string>{"ok solution bleu 0.02"}));
  const auto help = executeControl(line.sim(), "aide", Clock::now()).lines;
  EXPECT_GT(help.size(), 20u);
  EXPECT_EQ(help.back(), "ok");
}

TEST(Interface, FailingLampAlternatesFromOneReadingToTheNext) {
  Line line(Model::ZVT2);
  // The peak cell (600 nm) of a ZVT2 frame: w = 65536 - c, low byte first.
  auto peak = [&line] {
    const std::string frame = line.send("WSPECTRO 1 10\r");
    // (600 - 410) / 0.8 + 0.5 truncates to 238, so the peak word is at bytes 476 and 477.
    const int j = static_cast<int>((600.0 - 410.0) / 0.8 + 0.5);
    const auto lo = static_cast<unsigned char>(frame.at(2 * j));
    const auto hi = static_cast<unsigned char>(frame.at(2 * j + 1));
    return 65536 - (lo | hi << 8);
  };
  const int steady = peak();
  const auto on = executeControl(line.sim(), "lampe alterne 2 0,5", Clock::now()).lines;
  EXPECT_EQ(on, (std::vector<std::string>{"ok alterne 2 0.5"}));
  // The factors multiply only the signal above this dark level.
  const int dark = 10400;
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) seen.push_back(peak() - dark);
  EXPECT_NEAR(seen[0], 2.0 * (steady - dark), 2);
  EXPECT_NEAR(seen[1], 0.5 * (steady - dark), 2);
  // The two factors take turns, so the third and fourth readings repeat the first and second.
  EXPECT_EQ(seen[2], seen[0]);
  EXPECT_EQ(seen[3], seen[1]);
  const auto state = executeControl(line.sim(), "etat", Clock::now()).lines;
  EXPECT_NE(state.at(0).find(" lampe=alterne:2/0.5 "), std::string::npos) << state.at(0);
  // A steady factor ends the alternation.
  executeControl(line.sim(), "lampe 1", Clock::now());
  EXPECT_EQ(peak(), steady);
  EXPECT_EQ(peak(), steady);
  for (const char* bad : {"lampe alterne 2", "lampe alterne 2 x", "lampe alterne -1 1",
                          "lampe alterne 1 2000", "lampe alterne 1 2 3"}) {
    const auto lines = executeControl(line.sim(), bad, Clock::now()).lines;
    ASSERT_EQ(lines.size(), 1u) << bad;
    EXPECT_EQ(lines[0].rfind("erreur : ", 0), 0u) << bad << " -> " << lines[0];
  }
}
