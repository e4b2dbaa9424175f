#pragma once

#include <string>
#include <vector>

// The machine's serial devices that the system knows (device paths).
std::vector<std::string> peripheriquesSerie();
