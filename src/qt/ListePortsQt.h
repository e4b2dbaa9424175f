// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// The machine's serial devices that the system knows (device paths).
std::vector<std::string> peripheriquesSerie();
