// SPDX-License-Identifier: GPL-3.0-or-later
// The local channel between the stand-in USB driver library and pylex-sim --model ZVK2.
// Both directions carry messages: one type byte, a 16-bit little-endian length, the payload.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace usbchannel {

enum class MessageType : std::uint8_t {
  Open = 'O',     // library -> sim: device name; sim -> library: one byte, 1 = opened, 0 = refused
  Data = 'D',     // bytes of the line, either way
  Speed = 'V',    // library -> sim: the value given to _ChangeVitesse (one byte)
  StopSlow = 'S', // library -> sim: _StopAcquiLENTE, drop what is still to be sent
};

struct Message {
  MessageType type;
  std::vector<std::uint8_t> payload;
};

constexpr std::size_t maxPayload = 65535;

// Serialises one message; the payload is cut at maxPayload bytes.
std::vector<std::uint8_t> encode(MessageType type, const std::uint8_t* data, std::size_t size);

// Splits a byte stream back into messages; an unknown type ends the stream as corrupt.
class MessageReader {
public:
  void feed(const std::uint8_t* data, std::size_t size);
  std::optional<Message> next();
  bool corrupt() const { return corrupt_; }

private:
  std::vector<std::uint8_t> pending_;
  bool corrupt_ = false;
};

// The environment variable that names the socket, and the path used without it.
constexpr const char* socketEnvironmentVariable = "PYLEX_ZVK2_SOCKET";

// $PYLEX_ZVK2_SOCKET when set, else $XDG_RUNTIME_DIR/pylex-sim-zvk2.sock when that folder
// exists, else /tmp/pylex-sim-<uid>/zvk2.sock.
std::string defaultSocketPath();

// For a path inside /tmp/pylex-sim-<uid>/: creates that folder (mode 0700) when missing.
// Fails with a message when the socket's folder is not ours alone (another user could
// otherwise stand in for the simulator). Paths elsewhere are left to the caller.
std::optional<std::string> prepareSocketFolder(const std::string& socketPath);
std::optional<std::string> checkSocketFolder(const std::string& socketPath);

} // namespace usbchannel
