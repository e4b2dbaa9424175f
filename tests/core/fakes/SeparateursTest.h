// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "modele/FormatNombre.h"

namespace vilmaro {

// Sets the system decimal and time separators for one test and restores them.
class SeparateursTest {
public:
  explicit SeparateursTest(char decimal, char heure = ':')
      : decimal_(SeparateurDecimal()), heure_(SeparateurHeure()) {
    setSeparateurDecimal(decimal);
    setSeparateurHeure(heure);
  }
  ~SeparateursTest() {
    setSeparateurDecimal(decimal_);
    setSeparateurHeure(heure_);
  }
  SeparateursTest(const SeparateursTest&) = delete;
  SeparateursTest& operator=(const SeparateursTest&) = delete;

private:
  char decimal_;
  char heure_;
};

} // namespace vilmaro
