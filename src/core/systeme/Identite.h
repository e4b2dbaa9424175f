// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// The program's own names, shown by the main window and the About box.
namespace vilmaro {

inline constexpr std::string_view kNomProgramme = "Vilmaro";

// Smallest client size of the main window, in pixels.
inline constexpr int kLargeurMinimale = 550;
inline constexpr int kHauteurMinimale = 380;

std::string_view versionProgramme();

} // namespace vilmaro
