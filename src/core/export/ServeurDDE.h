// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// The macros the analysis program may send to this program's server.
namespace vilmaro {

// A macro's text as a list of lines (CR LF or LF); a final line break adds no line.
std::vector<std::string> LignesMacro(const std::string& texte);

// Whether a macro asks for the main window: exactly one line that contains "CONFIG"
// or "FILE", or equals "FOCUS" or "GETDATA" without regard to case.
bool MacroDonneLeFocus(const std::vector<std::string>& macro);

} // namespace vilmaro
