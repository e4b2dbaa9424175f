// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vilmaro {

// A marker on the abscissa: a position in value units and its text.
struct Trepere {
  float Valeur = 0;
  std::string Text;
};

} // namespace vilmaro
