// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vilmaro {

class IDialogues;

// The analysis program's folders, computed once before any window exists.
struct TdossiersCurvalis {
  // Where the analysis program is installed by default: program files + "Montalbe/Curvalis/".
  std::string defaut;
  // The user's data folder: documents + "Curvalis/", created when missing.
  std::string donnees;
};

TdossiersCurvalis PrepareDossiersCurvalis(IDialogues& systeme);

} // namespace vilmaro
