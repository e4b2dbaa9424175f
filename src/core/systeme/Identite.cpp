// SPDX-License-Identifier: GPL-3.0-or-later
#include "systeme/Identite.h"

namespace vilmaro {

std::string_view versionProgramme() {
  return VILMARO_VERSION;
}

} // namespace vilmaro
