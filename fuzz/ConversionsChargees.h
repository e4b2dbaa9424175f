// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Each text conversion of the core opens its converter and closes it again, which
// unloads the character-set module when nothing else holds it; a fuzz target runs
// thousands of conversions a second, so it keeps one converter of each kind open
// for its whole run and the modules stay loaded.
#include <iconv.h>

namespace vilmaro::fuzz {

inline void gardeConversionsChargees() {
  static const iconv_t gardes[] = {
      iconv_open("UTF-8", "WINDOWS-1252"), iconv_open("WINDOWS-1252", "UTF-8"),
      iconv_open("UTF-8", "UTF-16LE"),     iconv_open("UTF-16LE", "UTF-8"),
      iconv_open("UTF-8", "UTF-16BE"),     iconv_open("UTF-16BE", "UTF-8")};
  (void)gardes;
}

} // namespace vilmaro::fuzz
