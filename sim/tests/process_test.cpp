// SPDX-License-Identifier: GPL-3.0-or-later
// The real pylex-sim over its pseudo-terminal and its control socket.
#include "SimProcess.h"

#include <gtest/gtest.h>

#include <climits>
#include <thread>

using namespace simtest;
using namespace std::chrono_literals;

namespace {

// Runs the simulator as a child process and drives it as the program would, through the
// pseudo-terminal that its --link symlink points to. It checks the replies, the control socket's
// journal and state, injected rupture, pacing times, CPU use and strict port speed. SimProcess
// starts the process and gives its announcements, stdin commands, pid and CPU ticks. SerialSide
// opens the linked port, ControlClient talks to the control socket, and TempFolder gives each test
// its own paths. linkTarget resolves the symlink so that it can be compared with the announced
// pty, and returns an empty string when readlink fails.
std::string linkTarget(const std::string& link) {
  char buffer[PATH_MAX] = {};
  const ssize_t n = ::readlink(link.c_str(), buffer, sizeof buffer - 1);
  return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : "";
}

// Three commands in one send, each ended by CR; the simulator answers the whole sequence with a
// 1000-byte frame.
const std::string readCommand = "WBIN\rWPE 1 500 52 1 8\rWSPECTRO 35 11\r";

} // namespace

TEST(Process, AnswersOnItsLinkAndReportsWhatItHeardOnTheControlSocket) {
  TempFolder dir;
  SimProcess sim({"--link", dir / "port", "--control", dir / "ctl", "--seed", "1"});
  EXPECT_EQ(linkTarget(dir / "port"), sim.announced("pty"));
  SerialSide serial(dir / "port");
  serial.send("WVERSION\r");
  EXPECT_EQ(serial.receive(17, 2s), "PYLEX ZVT2 V2.41\r");
  serial.send(readCommand);
  EXPECT_EQ(serial.receive(1000, 2s).size(), 1000u);

  ControlClient control(dir / "ctl");
  // The journal numbers every command it hears; WVERSION was entry 1, so the last three are 2..4,
  // followed by ok and the newest number.
  EXPECT_EQ(control.command("journal 3"), "2 WBIN\n3 WPE 1 500 52 1 8\n4 WSPECTRO 35 11\nok 4\n");
  EXPECT_EQ(sim.command("solution rouge 0.4"), "ok solution rouge 0.4\n"); // stdin too
  EXPECT_NE(control.command("etat").find("cuvette=\"solution rouge 0.4\""), std::string::npos);

  EXPECT_EQ(control.command("quitter"), "ok fin\n");
  int status = -1;
  // Polls waitpid without blocking for up to 50 × 20 ms = 1 s; status stays -1 if the process has
  // not exited by then, which fails the check.
  for (int i = 0; i < 50 && ::waitpid(sim.pid(), &status, WNOHANG) == 0; ++i)
    std::this_thread::sleep_for(20ms);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(::access((dir / "port").c_str(), F_OK), -1); // its link is gone
}

TEST(Process, RuptureHangsUpThePortAndALinkedFreshPortAnswers) {
  TempFolder dir;
  SimProcess sim({"--link", dir / "port", "--seed", "1"});
  const std::string first = sim.announced("pty");
  {
    SerialSide serial(dir / "port");
    // Armed before the request, so the cut comes 300 bytes into the frame.
    EXPECT_EQ(sim.command("faute rupture 300"), "ok rupture:300\n");
    serial.send(readCommand);
    bool eof = false;
    const std::string part = serial.receive(1000, 2s, &eof);
    EXPECT_EQ(part.size(), 300u);
    EXPECT_TRUE(eof); // the program's read fails: the line is gone
  }
  // After the cut the simulator opens a new pty, announces it on stdout and re-points the link, so
  // the second target must differ from the first.
  const std::string announced = sim.readStdout("pty ", 2s);
  const std::string second = linkTarget(dir / "port");
  EXPECT_NE(second, first);
  EXPECT_NE(announced.find("pty " + second), std::string::npos) << announced;
  SerialSide again(dir / "port");
  again.send("WVERSION\r");
  EXPECT_EQ(again.receive(17, 2s), "PYLEX ZVT2 V2.41\r");
}

TEST(Process, PacedReadingTakesTheLinesTimeFastOneDoesNot) {
  struct Case {
    std::vector<std::string> args;
    std::string read;
    double least, most; // seconds
  };
  const std::vector<Case> cases = {
      // The upper bounds leave room for a loaded machine; each stays below the next
      // slower pace, which is what they tell apart.
      {{"--pacing"}, readCommand, 1.07, 2.5}, // 40 ms + 1000 bytes at 960 B/s
      {{}, readCommand, 0.0, 0.9},
      {{"--pacing", "--model", "PylexLab"}, // 11 x 22 x 104 us + 1000 bytes at 11520 B/s
       std::string("\x17\x16\x0B\x00", 4),
       0.108,
       0.9},
  };
  for (const Case& c : cases) {
    TempFolder dir;
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--link", dir / "port"});
    SimProcess sim(args);
    SerialSide serial(dir / "port");
    const auto start = std::chrono::steady_clock::now();
    // The PylexLab request is a four-byte string built with an explicit length, so its zero byte
    // is sent too.
    serial.send(c.read);
    const std::string frame = serial.receive(1000, 3s);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(frame.size(), 1000u);
    // The number of arguments tells the three cases apart in failure messages. The paced case
    // needs 40 ms plus 1000/960 s, about 1.082 s, and the PylexLab case about 25 ms plus 87 ms,
    // about 0.112 s.
    EXPECT_GE(seconds, c.least) << c.args.size();
    EXPECT_LE(seconds, c.most) << c.args.size();
  }
}

TEST(Process, NeverSpinsWhileIdleOrWhilePacing) {
  TempFolder dir;
  SimProcess sim({"--pacing", "--link", dir / "port", "--control", dir / "ctl"});
  SerialSide serial(dir / "port"); // opened, then idle: the port stays quiet
  const long idleStart = sim.cpuTicks();
  std::this_thread::sleep_for(1s);
  // Three 10 ms ticks allow 30 ms of CPU over a one-second idle wait.
  EXPECT_LE(sim.cpuTicks() - idleStart, 3); // ticks of 10 ms
  const long pacedStart = sim.cpuTicks();
  serial.send(readCommand);
  EXPECT_EQ(serial.receive(1000, 3s).size(), 1000u);
  EXPECT_LE(sim.cpuTicks() - pacedStart, 25); // a 1 s reading costs well under a quarter of a core
}

TEST(Process, StrictSpeedIgnoresAPortSetToTheWrongSpeed) {
  TempFolder dir;
  SimProcess sim({"--model", "PylexLab", "--strict-speed", "--link", dir / "port"});
  SerialSide serial(dir / "port");
  // At 9600, against the 115200 that --strict-speed enforces for this model, the byte is dropped.
  // Nothing comes back within 300 ms, and the state and the journal record the mismatch.
  serial.setSpeed(B9600);
  serial.send("\xDE");
  EXPECT_EQ(serial.receive(1, 300ms), "");
  EXPECT_NE(sim.command("etat").find("vitesse_port=9600"), std::string::npos);
  EXPECT_NE(sim.command("journal 1").find("1 vitesse:9600 au lieu de 115200, 1 octets perdus"),
            std::string::npos);
  // Once the speed matches, the same byte gets the version reply.
  serial.setSpeed(B115200);
  serial.send("\xDE");
  EXPECT_EQ(serial.receive(15, 2s), "PYLEXLAB V1.30\r");
}
