// SPDX-License-Identifier: GPL-3.0-or-later
// Each fault does what it says, once, to the reply it concerns; pacing follows the line speed.
#include "Control.h"
#include "Simulator.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace pylexsim;
using namespace std::chrono_literals;

namespace {

// Binary mode, a timing command and a reading. In these tests, an untouched reply to it is a
// 1000-byte frame.
constexpr const char* readZvt2 = "WBIN\rWPE 1 500 52 1 8\rWSPECTRO 35 11\r";

class FaultyLine : public ::testing::Test {
protected:
  // With no noise, this simulator and the one in cleanFrame give identical frames, which the
  // byte-by-byte comparisons depend on.
  FaultyLine() : sim_(SimulatorOptions{}) { sim_.spectrometer().setNoiseFactor(0); }

  void control(const std::string& line) {
    const auto answer = executeControl(sim_, line, Clock::now());
    // An ASSERT in a void helper only returns from the helper. The test goes on, but it is already
    // marked as failed.
    ASSERT_EQ(answer.lines.back().rfind("ok", 0), 0u) << line << ": " << answer.lines.back();
  }
  // Sends a command; returns every byte due before a line break, and whether one follows.
  std::vector<std::uint8_t> exchange(const std::string& bytes, bool* lineBreak = nullptr) {
    const auto now = Clock::now();
    sim_.onBytes({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, now);
    // Looking an hour ahead makes every byte due, even for paced or slowed replies. Up to
    // 1,000,000 bytes are taken and consumed, and clear drops any remainder, so each exchange
    // starts with an empty transmitter.
    const auto later = now + 1h;
    auto out = sim_.transmitter().due(later, 1000000);
    sim_.transmitter().consume(out.size());
    if (lineBreak) *lineBreak = sim_.transmitter().breakDue(later);
    sim_.transmitter().clear();
    return out;
  }
  std::vector<std::uint8_t> cleanFrame() {
    // A fresh simulator with no faults gives the reference frame. Nothing is consumed because it
    // is thrown away.
    Simulator clean{SimulatorOptions{}};
    clean.spectrometer().setNoiseFactor(0);
    const std::string c = readZvt2;
    clean.onBytes({reinterpret_cast<const std::uint8_t*>(c.data()), c.size()}, Clock::now());
    return clean.transmitter().due(Clock::now() + 1h, 100000);
  }

  Simulator sim_;
};

} // namespace

TEST_F(FaultyLine, LostByteShiftsTheRestOfTheFrame) {
  control("faute perte 501");
  const auto frame = exchange(readZvt2);
  const auto clean = cleanFrame();
  ASSERT_EQ(frame.size(), 999u);
  // Losing byte 501 keeps bytes 0 to 500, then shifts the rest: frame[501] is clean[502], which
  // leaves 999 bytes.
  EXPECT_TRUE(std::equal(frame.begin(), frame.begin() + 501, clean.begin()));
  EXPECT_TRUE(std::equal(frame.begin() + 501, frame.end(), clean.begin() + 502));
  EXPECT_EQ(exchange(readZvt2).size(), 1000u); // once only
}

TEST_F(FaultyLine, AddedByteLandsWhereAsked) {
  control("faute ajout 010 0xAA"); // decimal ten, hexadecimal value
  const auto frame = exchange(readZvt2);
  const auto clean = cleanFrame();
  ASSERT_EQ(frame.size(), 1001u);
  EXPECT_EQ(frame[10], 0xAA);
  // The added byte takes index 10, so everything after it is the clean frame moved one place:
  // frame[11] is clean[10].
  EXPECT_TRUE(std::equal(frame.begin() + 11, frame.end(), clean.begin() + 10));
}

TEST_F(FaultyLine, FrameFaultsWaitForAFrameTextFaultsTakeTheNextReply) {
  // Without a position, "perte" is held until a frame is sent. "coupe 5" acts on the very next
  // reply, the version text, which keeps its first 5 bytes.
  control("faute perte");
  control("faute coupe 5");
  // The text reply is cut but keeps all its bytes otherwise; the frame then loses one.
  const auto version = exchange("WVERSION\r");
  EXPECT_EQ(std::string(version.begin(), version.end()), "PYLEX");
  EXPECT_EQ(exchange(readZvt2).size(), 999u);
  control("faute coupe");
  EXPECT_EQ(exchange(readZvt2).size(), 500u); // half by default
}

TEST_F(FaultyLine, MuteSwallowsTheGivenNumberOfReplies) {
  control("faute muet 2");
  // The two swallowed replies can be of any kind, here one text reply and one frame. The third
  // reply comes through whole.
  EXPECT_TRUE(exchange("WVERSION\r").empty());
  EXPECT_TRUE(exchange(readZvt2).empty());
  EXPECT_EQ(exchange(readZvt2).size(), 1000u);
  EXPECT_EQ(sim_.interface().log().last(1).front().text, "WSPECTRO 35 11"); // still heard
}

TEST_F(FaultyLine, GarbageComesFirstAndNeverAddsALine) {
  control("faute parasite 200");
  const auto reply = exchange("WVERSION\r");
  ASSERT_EQ(reply.size(), 200u + 17u);
  // The 217 bytes hold a single CR, which belongs to the version line, so the garbage never
  // contains byte 13.
  EXPECT_EQ(std::count(reply.begin(), reply.end(), 13), 1);
  EXPECT_EQ(std::string(reply.end() - 17, reply.end()), "PYLEX ZVT2 V2.41\r");
}

TEST_F(FaultyLine, RuptureClosesTheLineInsideTheFrame) {
  control("faute rupture 300");
  bool lineBreak = false;
  const auto part = exchange(readZvt2, &lineBreak);
  // The frame stops after 300 bytes and a line break is due. "aucune" removes the fault, so the
  // next frame is whole with no break.
  EXPECT_EQ(part.size(), 300u);
  EXPECT_TRUE(lineBreak);
  control("faute aucune");
  EXPECT_EQ(exchange(readZvt2, &lineBreak).size(), 1000u);
  EXPECT_FALSE(lineBreak);
}

TEST_F(FaultyLine, SlowReplyStartsLate) {
  control("faute lent 300");
  const auto now = Clock::now();
  const std::string v = "WVERSION\r";
  sim_.onBytes({reinterpret_cast<const std::uint8_t*>(v.data()), v.size()}, now);
  // With "lent 300", the whole 17-byte reply becomes due at once, 300 ms after the command.
  EXPECT_TRUE(sim_.transmitter().due(now + 299ms).empty());
  EXPECT_EQ(sim_.transmitter().due(now + 301ms).size(), 17u);
}

TEST_F(FaultyLine, SlowReplyWithAStepTrickles) {
  control("faute lent 100 20");
  const auto now = Clock::now();
  const std::string v = "WVERSION\r";
  sim_.onBytes({reinterpret_cast<const std::uint8_t*>(v.data()), v.size()}, now);
  EXPECT_TRUE(sim_.transmitter().due(now + 99ms).empty());
  // The first byte is due at 100 ms, then one more every 20 ms. By 141 ms, bytes at 100, 120 and
  // 140 ms are due, which makes 3. The last of the 17 is due at 420 ms. Nothing is consumed, so
  // each count includes the earlier bytes.
  EXPECT_EQ(sim_.transmitter().due(now + 101ms).size(), 1u);
  EXPECT_EQ(sim_.transmitter().due(now + 141ms).size(), 3u);
  EXPECT_EQ(sim_.transmitter().due(now + 500ms).size(), 17u);
}

TEST_F(FaultyLine, ClearedFaultsAreGoneAndStatusShowsPendingOnes) {
  control("faute perte 3");
  control("faute muet 4");
  const auto status = executeControl(sim_, "etat", Clock::now()).lines.back();
  // "etat" lists the faults still pending, with their arguments.
  EXPECT_NE(status.find("fautes=muet:4,perte:3"), std::string::npos) << status;
  control("faute aucune");
  EXPECT_EQ(exchange(readZvt2).size(), 1000u);
}

TEST(Pacing, BytesLeaveAtTheLineSpeedAfterTheExposure) {
  SimulatorOptions options;
  options.pacing = true;
  Simulator sim(options);
  const auto now = Clock::now();
  const std::string c = readZvt2; // 35 x 11 units of 104 us: 40 ms of exposure
  sim.onBytes({reinterpret_cast<const std::uint8_t*>(c.data()), c.size()}, now);
  EXPECT_TRUE(sim.transmitter().due(now + 39ms).empty());
  // 9600 baud, 10 bits a byte: 1000 bytes take 1.0417 s
  EXPECT_NEAR(static_cast<double>(sim.transmitter().due(now + 40ms + 500ms, 5000).size()), 480.0,
              2.0);
  EXPECT_LT(sim.transmitter().due(now + 40ms + 1040ms, 5000).size(), 1000u);
  EXPECT_EQ(sim.transmitter().due(now + 40ms + 1043ms, 5000).size(), 1000u);

  sim.onBytes({reinterpret_cast<const std::uint8_t*>("WRESET\r"), 7}, now + 100ms);
  // The reset comes before the paced frame has finished, and the transmitter is emptied.
  EXPECT_TRUE(sim.transmitter().empty()); // a reset stops the frame being sent

  Simulator fast{SimulatorOptions{}};
  fast.onBytes({reinterpret_cast<const std::uint8_t*>(c.data()), c.size()}, now);
  // Without pacing, the whole frame is due at the instant of the command.
  EXPECT_EQ(fast.transmitter().due(now, 5000).size(), 1000u);
}
