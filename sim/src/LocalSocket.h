// SPDX-License-Identifier: GPL-3.0-or-later
// Unix-domain stream sockets for the control interface and the USB channel.
#pragma once

#include "Fd.h"

#include <optional>
#include <string>

namespace pylexsim {

// Listens at path. A stale socket file is replaced; a live one (another simulator) or a
// file that is not a socket is an error.
std::optional<Fd> listenAt(const std::string& path, std::string& error);

// Accepts one connection, non-blocking; an invalid Fd when none waits.
Fd acceptFrom(int listener);

} // namespace pylexsim
