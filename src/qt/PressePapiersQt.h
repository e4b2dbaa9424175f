// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "export/HoteExport.h"

// The system clipboard, as text.
class PressePapiersQt : public vilmaro::IPressePapiers {
public:
  void setTexte(const std::string& texte) override;
};
