// SPDX-License-Identifier: GPL-3.0-or-later
// A frame decodes back to the counts with the program's own formulas, written here afresh.
#include "FrameEncoder.h"
#include "Simulator.h"

#include <gtest/gtest.h>

#include <string>

using namespace pylexsim;

namespace {

// The decoding the program applies to a reading, one formula per model.
std::vector<int> decode(Model model, const std::vector<std::uint8_t>& frame) {
  // Each formula turns what the model sent back into counts, the inverse of encodeFrame. The tests
  // compare the two.
  std::vector<int> values;
  if (model == Model::ZVT) {
    // ZVT sends one inverted byte per point and only the first 500 bytes are points. For example,
    // byte 0x10 decodes to 239.
    for (std::size_t i = 0; i < frame.size() && i < 500; ++i) values.push_back(255 - frame[i]);
    return values;
  }
  // Points are two bytes, low byte first. A trailing odd byte is ignored.
  for (std::size_t i = 0; i + 1 < frame.size(); i += 2) {
    const unsigned first = frame[i], second = frame[i + 1];
    const unsigned w = first + 256 * second;
    switch (model) {
    case Model::ZVT2:
    case Model::ZVK2:
      // For example, bytes 0x34 and 0x12 give w = 4660, and the count is 65536 - 4660 = 60876.
      values.push_back(static_cast<int>(65536 - w));
      break;
    case Model::ZVK:
      // A word above 32767 cannot come from a valid count and is decoded as -1.
      values.push_back(w > 32767 ? -1 : static_cast<int>(32767 - w));
      break;
    case Model::Ambulant: {
      // The count lies in the second byte and the top two bits of the first. For example, first
      // 0x40 and second 2 give v = 9, and the count is 1015.
      const std::uint16_t v = static_cast<std::uint16_t>(4 * second + (first >> 6));
      values.push_back(static_cast<std::uint16_t>(1024 - v));
      break;
    }
    case Model::PylexLab:
      // The unsigned arithmetic wraps before the modulo. For example, w = 4095 gives 1 and w = 0
      // gives 4096.
      values.push_back(static_cast<int>((4096u - w) % 65536u));
      break;
    // ZVT has already returned above. This case only completes the switch.
    case Model::ZVT:
      break;
    }
  }
  return values;
}

// One count together with the exact bytes its one-point frame must have.
struct Known {
  Model model;
  int count;
  std::vector<std::uint8_t> bytes;
};

} // namespace

TEST(Frame, KnownPointsEncodeAsTheProgramDecodesThem) {
  const std::vector<Known> table = {
      {Model::ZVT2, 65536, {0x00, 0x00}},
      {Model::ZVT2, 1, {0xFF, 0xFF}},
      {Model::ZVT2, 32768, {0x00, 0x80}},
      {Model::ZVK2, 1, {0xFF, 0xFF}},
      {Model::ZVK, 0, {0xFF, 0x7F}},
      {Model::ZVK, 32767, {0x00, 0x00}},
      {Model::Ambulant, 1, {0xC0, 0xFF}},
      {Model::Ambulant, 1024, {0x00, 0x00}},
      {Model::PylexLab, 4096, {0x00, 0x00}},
      {Model::PylexLab, 1, {0xFF, 0x0F}},
      {Model::ZVT, 255, {0x00}},
      {Model::ZVT, 0, {0xFF}},
  };
  for (const Known& k : table) {
    const std::vector<int> one{k.count};
    EXPECT_EQ(encodeFrame(k.model, one), k.bytes) << traits(k.model).name << " " << k.count;
  }
}

TEST(Frame, EveryCountOfEveryModelRoundTrips) {
  for (const Model model :
       {Model::ZVT2, Model::ZVK, Model::Ambulant, Model::ZVT, Model::PylexLab, Model::ZVK2}) {
    const ModelTraits& t = traits(model);
    std::vector<int> counts;
    // Models whose count range goes past 5000 are sampled every 7 counts to keep the frame small.
    // countMax is always added at the end, so the top of the range is always tested.
    for (int c = t.countMin; c <= t.countMax; c += (t.countMax > 5000 ? 7 : 1)) counts.push_back(c);
    counts.push_back(t.countMax);
    const auto frame = encodeFrame(model, counts);
    ASSERT_EQ(frame.size(), counts.size() * (t.twoBytePoints ? 2 : 1));
    const auto back = decode(model, frame);
    // decode keeps only 500 ZVT points, so the expected list is cut the same way.
    std::vector<int> expected(counts.begin(),
                              counts.begin() +
                                  static_cast<long>(std::min<std::size_t>(
                                      counts.size(), model == Model::ZVT ? 500 : counts.size())));
    EXPECT_EQ(back, expected) << t.name;
  }
}

TEST(Frame, OutOfRangeValuesSaturateAtTheModelsFullScale) {
  // Both values are outside every model's range. Each one must come back as that model's lowest or
  // highest count.
  const std::vector<int> extremes{-50, 1 << 20};
  EXPECT_EQ(decode(Model::ZVT2, encodeFrame(Model::ZVT2, extremes)), (std::vector<int>{1, 65536}));
  EXPECT_EQ(decode(Model::ZVK, encodeFrame(Model::ZVK, extremes)), (std::vector<int>{0, 32767}));
  EXPECT_EQ(decode(Model::Ambulant, encodeFrame(Model::Ambulant, extremes)),
            (std::vector<int>{1, 1024}));
  EXPECT_EQ(decode(Model::PylexLab, encodeFrame(Model::PylexLab, extremes)),
            (std::vector<int>{1, 4096}));
  EXPECT_EQ(decode(Model::ZVT, encodeFrame(Model::ZVT, extremes)), (std::vector<int>{0, 255}));
}

// A whole reading, through the interface's parser: the frame has the model's size and its
// points are the spectrometer's values for that request.
TEST(Frame, ReadingsOfEveryModelDecodeToTheSpectrometersCounts) {
  // frameBytes, exposure and count must agree with what the command string asks for.
  struct Case {
    Model model;
    std::string commands;
    std::size_t frameBytes;
    double exposure;
    int count;
  };
  const std::vector<Case> cases = {
      {Model::ZVT2, "WBIN\rWPE 1 500 52 1 8\rWSPECTRO 35 11\r", 1000, 11, 35},
      {Model::ZVK2, "WBIN\rWPE 1 500 52 1 4\rWSPECTRO 0 20\r", 1000, 20, 0},
      {Model::Ambulant, "ZBIN\rZAPL1 0 500 52 1\rZSPECTRO 22 15\r", 1000, 15, 22},
      {Model::ZVT, "XBIN\rXUTIL1 0 133 1 244\r", 509, 133, 1},
      {Model::PylexLab,
       std::string("\x69\x01\xF4\x01\x34\x00\x01\x00\x00\x01\x00\x17\x16\x0B\x00", 15), 1000, 11,
       22},
  };
  for (const Case& c : cases) {
    SimulatorOptions options;
    options.model = c.model;
    Simulator sim(options);
    sim.spectrometer().setNoiseFactor(0);
    if (c.model == Model::ZVT) { // the ZVT reads only once its utility is loaded
      const std::string load = ":043E3B0012203521FB\r:00000001FF\r";
      sim.onBytes({reinterpret_cast<const std::uint8_t*>(load.data()), load.size()}, Clock::now());
      sim.transmitter().clear();
    }
    const auto now = Clock::now();
    sim.onBytes({reinterpret_cast<const std::uint8_t*>(c.commands.data()), c.commands.size()}, now);
    const auto frame = sim.transmitter().due(now + std::chrono::hours(1), 100000);
    ASSERT_EQ(frame.size(), c.frameBytes) << traits(c.model).name;

    ReadingRequest request;
    request.model = c.model;
    request.exposure = c.exposure;
    request.exposureCount = c.count;
    // The lamp function returns 1 for any argument. With no noise, each frame point must equal the
    // expected mean, rounded and then clamped to the model's range.
    const auto mean = sim.spectrometer().expected(request, [](double) { return 1.0; });
    const auto decoded = decode(c.model, frame);
    ASSERT_EQ(decoded.size(), 500u);
    for (std::size_t j = 0; j < 500; ++j)
      ASSERT_EQ(decoded[j], clampCount(c.model, std::llround(mean[j])))
          << traits(c.model).name << " point " << j;
  }
}
