// SPDX-License-Identifier: GPL-3.0-or-later
// The running simulator: the serial line or the USB channel, the control inputs, one poll loop.
#pragma once

#include "../common/UsbChannel.h"
#include "Fd.h"
#include "PseudoTerminal.h"
#include "Simulator.h"

#include <list>
#include <optional>
#include <string>
#include <vector>

namespace pylexsim {

struct AppOptions {
  SimulatorOptions simulator;
  double noise = 1.0;
  double lamp = 1.0;
  std::string link;      // symbolic link to the pty's slave
  std::string control;   // control socket
  std::string usbSocket; // ZVK2 channel
  int usbDevice = 0;     // answers "PylexZVK2-<usbDevice>"
  bool prompt = true;
  bool quitOnEof = false;
  bool verbose = false;
  bool strictSpeed = false; // a port set to another speed than the model's hears nothing
};

class App {
public:
  explicit App(AppOptions options);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  int run(); // 0 on a normal end

private:
  struct Client {
    Fd fd;
    std::string in, out;
    bool closing = false;
  };
  struct UsbClient {
    // Declared, so that std::optional can build one while App is still incomplete
    // (clang does not see the implicit one there).
    UsbClient() {}
    Fd fd;
    usbchannel::MessageReader reader;
    std::vector<std::uint8_t> out;
    bool opened = false;
  };

  bool start();
  bool openLine();
  void breakLine();
  void flushLine(Clock::time_point now);
  void readLine(Clock::time_point now);
  void readUsb(Clock::time_point now);
  void writeUsb();
  void dropUsb();
  void handleStdin();
  void readClient(Client& client, Clock::time_point now);
  void writeClient(Client& client);
  std::vector<std::string> execute(const std::string& line);
  void bytesFromProgram(std::span<const std::uint8_t> bytes, Clock::time_point now);
  void say(const std::string& text); // a line for the person or script on stdout
  void showPrompt();
  int timeoutMs(Clock::time_point now) const;

  AppOptions options_;
  Simulator sim_;
  std::optional<PseudoTerminal> pty_;
  bool lineBlocked_ = false; // the pty is full: wait until it can be written
  // A line break waits until the program has read the bytes before it (or 2 s).
  std::optional<Clock::time_point> breakWaitingSince_;
  Fd controlListener_, usbListener_, signalRead_, signalWrite_;
  std::list<Client> clients_;
  std::optional<UsbClient> usb_;
  bool stdinOpen_ = true;
  bool stdinTty_ = false;
  std::string stdinBuffer_;
  bool quit_ = false;
  bool createdLink_ = false;
};

} // namespace pylexsim
