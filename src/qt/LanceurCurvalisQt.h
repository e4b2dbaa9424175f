// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "export/LienCurvalis.h"

// Starts the analysis program and tells whether it runs (see LienCurvalisQt.h).
class LanceurCurvalisQt : public vilmaro::ILanceurCurvalis {
public:
  // Whether the lock "Curvalis" is held by a running copy. The lock is taken only
  // for the test and released at once, so that the program can take it when it starts.
  bool EnMarche() override;
  // QProcess with the executable and an empty argument list, never a shell, in the
  // executable's folder; false when it does not exist or cannot be started.
  bool Lance(const std::string& executable) override;
};
