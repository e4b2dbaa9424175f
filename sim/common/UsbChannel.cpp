// SPDX-License-Identifier: GPL-3.0-or-later
#include "UsbChannel.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace usbchannel {

// A frame is one type byte, then the payload length as two little-endian bytes, then the payload,
// which is cut to maxPayload. For example a size of 300 gives the bytes 0x2C, 0x01.
std::vector<std::uint8_t> encode(MessageType type, const std::uint8_t* data, std::size_t size) {
  if (size > maxPayload) size = maxPayload;
  std::vector<std::uint8_t> out;
  out.reserve(size + 3);
  out.push_back(static_cast<std::uint8_t>(type));
  out.push_back(static_cast<std::uint8_t>(size & 0xFF));
  out.push_back(static_cast<std::uint8_t>(size >> 8));
  if (size > 0) out.insert(out.end(), data, data + size);
  return out;
}

// Bytes are only queued here; frames are cut out of them by next.
void MessageReader::feed(const std::uint8_t* data, std::size_t size) {
  pending_.insert(pending_.end(), data, data + size);
}

// It returns nothing while the header or payload is incomplete, and it keeps the bytes for a later
// call. An unknown type sets corrupt_, and from then on every call returns nothing.
std::optional<Message> MessageReader::next() {
  if (corrupt_ || pending_.size() < 3) return std::nullopt;
  const auto type = static_cast<MessageType>(pending_[0]);
  switch (type) {
  case MessageType::Open:
  case MessageType::Data:
  case MessageType::Speed:
  case MessageType::StopSlow:
    break;
  default:
    corrupt_ = true;
    return std::nullopt;
  }
  const std::size_t size = pending_[1] + 256u * pending_[2];
  if (pending_.size() < 3 + size) return std::nullopt;
  Message message{type, std::vector<std::uint8_t>(pending_.begin() + 3,
                                                  pending_.begin() + 3 + static_cast<long>(size))};
  // Removing the consumed frame puts the next frame's header at the front.
  pending_.erase(pending_.begin(), pending_.begin() + 3 + static_cast<long>(size));
  return message;
}

namespace {

std::string privateTmpFolder() {
  return "/tmp/pylex-sim-" + std::to_string(::getuid());
}

std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

} // namespace

// The socket path is chosen in order: a non-empty environment variable, then XDG_RUNTIME_DIR if it
// is absolute and an existing directory, and otherwise the per-user folder under /tmp.
std::string defaultSocketPath() {
  if (const char* env = std::getenv(socketEnvironmentVariable); env && *env) return env;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/') {
    struct stat st {};
    if (::stat(runtime, &st) == 0 && S_ISDIR(st.st_mode))
      return std::string(runtime) + "/pylex-sim-zvk2.sock";
  }
  return privateTmpFolder() + "/zvk2.sock";
}

// Only the per-user /tmp folder is checked, and any other folder passes. lstat does not follow a
// link, so a link fails S_ISDIR. The folder must belong to the current user and give no permission
// to group or others.
std::optional<std::string> checkSocketFolder(const std::string& socketPath) {
  const std::string folder = folderOf(socketPath);
  if (folder != privateTmpFolder()) return std::nullopt;
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0) return "dossier " + folder + " : " + std::strerror(errno);
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 077) != 0)
    return "le dossier " + folder + " n'appartient pas à l'utilisateur seul";
  return std::nullopt;
}

// A folder that already exists is accepted by mkdir, and then it goes through the same owner and
// mode check.
std::optional<std::string> prepareSocketFolder(const std::string& socketPath) {
  const std::string folder = folderOf(socketPath);
  if (folder == privateTmpFolder() && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    return "impossible de créer " + folder + " : " + std::strerror(errno);
  return checkSocketFolder(socketPath);
}

} // namespace usbchannel
