// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>

#include <string>
#include <vector>

#include "ui/ZVTmainForm.h"

namespace test {

// The window's options with no interface to find: no machine port is probed, no server,
// the settings in `reglages` (the program's own when empty).
inline TOptionsFenetre sansInterface(const QString& reglages = {}) {
  TOptionsFenetre o;
  o.cheminReglages = reglages;
  o.dossierProgramme = QCoreApplication::applicationDirPath();
  o.serveurDDE = false;
  o.peripheriques = [] { return std::vector<std::string>{}; };
  return o;
}

} // namespace test
