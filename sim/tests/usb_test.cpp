// SPDX-License-Identifier: GPL-3.0-or-later
// The stand-in driver library, loaded as the program loads it, against pylex-sim --model ZVK2.
#include "SimProcess.h"
#include "ZvkCommX.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <thread>

using namespace simtest;
using namespace std::chrono_literals;

namespace {

// The fourteen entry points, looked up by name in the library file.
struct Driver {
  // Loads the driver library with dlopen as the program does, and resolves its entry points by
  // name. The tests drive it against a simulator started with the ZVK2 model and a USB socket in a
  // temporary folder. The UsbLink fixture exports PYLEX_ZVK2_SOCKET, starts the simulator per test
  // with extra arguments, and on teardown closes any open handle before stopping the simulator.
  // The tests cover the open sequence, a command and frame exchange with its journal, device-name
  // selection, StopAcquiLENTE and the end of reception on rupture or unplug.
  decltype(&_SetPortOpen) SetPortOpen;
  decltype(&_ChangeVitesse) ChangeVitesse;
  decltype(&_LanceTHREAD) LanceTHREAD;
  decltype(&_IsRunTHREAD) IsRunTHREAD;
  decltype(&_StopTHREAD) StopTHREAD;
  decltype(&_SetPortClose) SetPortClose;
  decltype(&_SendH8) SendH8;
  decltype(&_EmptyBuffer) EmptyBuffer;
  decltype(&_GetLenH8) GetLenH8;
  decltype(&_GetH8) GetH8;
  decltype(&_StopAcquiLENTE) StopAcquiLENTE;
  // Only their presence is checked, so they stay untyped.
  void* GetVersion;
  void* LanceGenerateur;
  void* StopGenerateur;

  // A function-local static, so the library is loaded and resolved once, on first use; if load
  // throws, the next call tries again.
  static const Driver& get() {
    static const Driver driver = load();
    return driver;
  }

private:
  static Driver load() {
    // RTLD_NOW makes unresolved symbols fail here rather than at first call; the handle is never
    // closed, so the pointers stay valid for the whole run.
    void* library = ::dlopen(ZVKCOMMX_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!library) throw std::runtime_error(::dlerror());
    auto find = [&](const char* name) {
      void* address = ::dlsym(library, name);
      // Any missing entry point makes the load throw, naming that entry point.
      if (!address) throw std::runtime_error(std::string("missing ") + name);
      return address;
    };
    Driver d{};
    d.SetPortOpen = reinterpret_cast<decltype(d.SetPortOpen)>(find("_SetPortOpen"));
    d.ChangeVitesse = reinterpret_cast<decltype(d.ChangeVitesse)>(find("_ChangeVitesse"));
    d.LanceTHREAD = reinterpret_cast<decltype(d.LanceTHREAD)>(find("_LanceTHREAD"));
    d.IsRunTHREAD = reinterpret_cast<decltype(d.IsRunTHREAD)>(find("_IsRunTHREAD"));
    d.StopTHREAD = reinterpret_cast<decltype(d.StopTHREAD)>(find("_StopTHREAD"));
    d.SetPortClose = reinterpret_cast<decltype(d.SetPortClose)>(find("_SetPortClose"));
    d.SendH8 = reinterpret_cast<decltype(d.SendH8)>(find("_SendH8"));
    d.EmptyBuffer = reinterpret_cast<decltype(d.EmptyBuffer)>(find("_EmptyBuffer"));
    d.GetLenH8 = reinterpret_cast<decltype(d.GetLenH8)>(find("_GetLenH8"));
    d.GetH8 = reinterpret_cast<decltype(d.GetH8)>(find("_GetH8"));
    d.StopAcquiLENTE = reinterpret_cast<decltype(d.StopAcquiLENTE)>(find("_StopAcquiLENTE"));
    d.GetVersion = find("_GetVersion");
    d.LanceGenerateur = find("_LanceGenerateur");
    d.StopGenerateur = find("_StopGenerateur");
    return d;
  }
};

std::uint32_t open(const std::u16string& name) {
  // char16_t and uint16_t have the same size, so the zero-terminated UTF-16 name passes as it is;
  // a result of 0 means the open failed.
  return Driver::get().SetPortOpen(reinterpret_cast<const std::uint16_t*>(name.c_str()));
}

void send(const std::string& command) {
  Driver::get().SendH8(reinterpret_cast<const std::uint8_t*>(command.data()),
                       static_cast<std::int32_t>(command.size()));
}

// Takes waiting bytes as the program's result thread does, 512 at most a time.
std::string collect(std::size_t count, std::chrono::milliseconds timeout) {
  std::string out;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // Stops at count bytes or at the deadline, so the result can be short; each take is up to 512
  // bytes regardless of count, so it can also run past count.
  while (out.size() < count && std::chrono::steady_clock::now() < deadline) {
    const int n = Driver::get().GetLenH8();
    if (n > 0) {
      std::uint8_t buffer[512];
      // The driver's _GetH8 ignores the third argument.
      const int got = Driver::get().GetH8(buffer, std::min(n, 512), 0);
      out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(got));
    } else {
      std::this_thread::sleep_for(1ms);
    }
  }
  return out;
}

class UsbLink : public ::testing::Test {
protected:
  // Exported before any test opens the device; TearDown removes it.
  void SetUp() override { ::setenv("PYLEX_ZVK2_SOCKET", socket_.c_str(), 1); }
  void start(std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"--model", "ZVK2", "--usb-socket", socket_, "--seed", "1"};
    args.insert(args.end(), extra.begin(), extra.end());
    // emplace lets each test start the simulator with its own arguments, or leave it unstarted.
    sim_.emplace(args);
  }
  // Opens as the program does: the first name, then the second, then speed and reception.
  std::uint32_t openLikeTheProgram() {
    // A zero handle means refused, so the second name is tried only then.
    std::uint32_t handle = open(u"PylexZVK2-0");
    if (handle == 0) handle = open(u"PylexZVK2-1");
    if (handle == 0) return 0;
    Driver::get().ChangeVitesse(handle, 1);
    Driver::get().LanceTHREAD(handle);
    return handle;
  }
  void TearDown() override {
    // Closes before the simulator is stopped, so the driver's thread ends through its wake pipe
    // rather than through a dropped line.
    if (handle_ != 0) Driver::get().SetPortClose(handle_);
    sim_.reset();
    ::unsetenv("PYLEX_ZVK2_SOCKET");
  }

  TempFolder dir_;
  // Initialized from dir_, which works only because dir_ is declared first.
  const std::string socket_ = dir_ / "zvk2.sock";
  std::optional<SimProcess> sim_;
  // 0 means no open handle; tests that close by hand reset it so that TearDown does not close
  // twice.
  std::uint32_t handle_ = 0;
};

} // namespace

TEST_F(UsbLink, OpensExchangesAndReadsAFrame) {
  start();
  EXPECT_EQ(sim_->announced("usb"), socket_);
  handle_ = openLikeTheProgram();
  ASSERT_NE(handle_, 0u);
  EXPECT_EQ(Driver::get().IsRunTHREAD(), 1);
  // The driver's EmptyBuffer always returns 0.
  EXPECT_EQ(Driver::get().EmptyBuffer(), 0);

  send("WVERSION\r");
  EXPECT_EQ(collect(17, 2s), "PYLEX ZVK2 V1.07\r"); // CR alone: nothing left over for a frame
  send("WBIN\r");
  send("WPE 1 500 32 1 4\r");
  send("WSPECTRO 22 11\r");
  const std::string frame = collect(1000, 2s);
  ASSERT_EQ(frame.size(), 1000u);
  for (std::size_t i = 0; i < 1000; i += 2) { // every point decodes into the ZVK2's range
    // Little-endian pairs: bytes 0x10 and 0x27 give 10000, and 65536 - w ≥ 1000 means that w is at
    // most 64536.
    const unsigned w =
        static_cast<unsigned char>(frame[i]) + 256u * static_cast<unsigned char>(frame[i + 1]);
    ASSERT_GE(65536 - static_cast<int>(w), 1000);
  }
  // The whole frame was taken, so nothing waits and a further take returns 0.
  EXPECT_EQ(Driver::get().GetLenH8(), 0);
  std::uint8_t none[4];
  EXPECT_EQ(Driver::get().GetH8(none, 4, 0), 0);

  // Driver calls appear in the journal with a usb: prefix beside the commands; starting the thread
  // sends no message, so it does not appear.
  EXPECT_EQ(sim_->command("journal 6"),
            "1 usb:SetPortOpen PylexZVK2-0 ok\n2 usb:ChangeVitesse 1\n3 WVERSION\n4 WBIN\n"
            "5 WPE 1 500 32 1 4\n6 WSPECTRO 22 11\nok 6\n");
  EXPECT_EQ(Driver::get().SetPortClose(handle_), 1);
  handle_ = 0;
  EXPECT_EQ(Driver::get().IsRunTHREAD(), 0);
}

TEST_F(UsbLink, OnlyTheConfiguredDeviceNameOpens) {
  EXPECT_EQ(open(u"PylexZVK2-0"), 0u); // no simulator at all
  start({"--usb-device", "1"});
  EXPECT_EQ(open(u"PylexZVK2-0"), 0u);
  handle_ = open(u"PylexZVK2-1");
  EXPECT_NE(handle_, 0u);
  EXPECT_EQ(open(u"PylexZVK2-1"), 0u); // one device at a time
  // The refused first name is still journalled.
  EXPECT_NE(sim_->command("journal 2").find("1 usb:SetPortOpen PylexZVK2-0 refuse\n"),
            std::string::npos);
}

TEST_F(UsbLink, StopAcquiLenteDropsTheRestOfAReading) {
  start({"--pacing"});
  handle_ = openLikeTheProgram();
  ASSERT_NE(handle_, 0u);
  send("WSPECTRO 50 98\r"); // 50 x 98 x 104 us: half a second of exposure
  std::this_thread::sleep_for(100ms);
  // The stop is sent 100 ms in, inside the exposure, and no part of the frame may arrive
  // afterwards.
  EXPECT_EQ(Driver::get().StopAcquiLENTE(), 1);
  EXPECT_EQ(collect(1000, 1500ms).size(), 0u);
  EXPECT_NE(sim_->command("journal 1").find("usb:StopAcquiLENTE"), std::string::npos);
}

TEST_F(UsbLink, RuptureAndUnplugEndTheDriversReception) {
  start();
  handle_ = openLikeTheProgram();
  ASSERT_NE(handle_, 0u);
  // The cut after 300 bytes must deliver exactly those bytes, and the driver's thread must then
  // end within 1 s of polling.
  sim_->command("faute rupture 300");
  send("WSPECTRO 22 11\r");
  EXPECT_EQ(collect(1000, 1s).size(), 300u);
  for (int i = 0; i < 100 && Driver::get().IsRunTHREAD() == 1; ++i)
    std::this_thread::sleep_for(10ms);
  EXPECT_EQ(Driver::get().IsRunTHREAD(), 0);
  Driver::get().SetPortClose(handle_);

  handle_ = openLikeTheProgram(); // plugged in again
  ASSERT_NE(handle_, 0u);
  // Unplugging ends reception the same way, and afterwards no name opens.
  EXPECT_EQ(sim_->command("debrancher"), "ok debranche\n");
  for (int i = 0; i < 100 && Driver::get().IsRunTHREAD() == 1; ++i)
    std::this_thread::sleep_for(10ms);
  EXPECT_EQ(Driver::get().IsRunTHREAD(), 0);
  Driver::get().SetPortClose(handle_);
  handle_ = openLikeTheProgram();
  EXPECT_EQ(handle_, 0u); // unplugged: nothing opens
}
