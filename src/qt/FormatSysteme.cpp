// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormatSysteme.h"

#include "modele/FormatNombre.h"

char separateurDecimalDe(const QLocale& locale) {
  const QString point = locale.decimalPoint();
  // Only a single printable ASCII character (codes 33 to 126) is taken; a multi-character or
  // non-ASCII separator falls back to '.'.
  if (point.size() == 1 && point[0].unicode() > 32 && point[0].unicode() < 127) {
    return static_cast<char>(point[0].unicode());
  }
  return '.';
}

char separateurHeureDe(const QString& formatHeure) {
  bool citation = false;
  for (const QChar c : formatHeure) {
    // Quotes open and close a literal run whose characters are skipped; with "H.mm", H is skipped
    // as a letter and '.' is returned.
    if (c == u'\'') {
      citation = !citation;
      continue;
    }
    if (citation || c.isLetter() || c.isSpace()) continue;
    if (c.unicode() > 32 && c.unicode() < 127) return static_cast<char>(c.unicode());
    // The first character that is not a letter, a space or quoted decides; if it is not ASCII the
    // search stops and ':' is used.
    break;
  }
  return ':';
}

void appliqueFormatSysteme(const QLocale& locale) {
  vilmaro::setSeparateurDecimal(separateurDecimalDe(locale));
  vilmaro::setSeparateurHeure(separateurHeureDe(locale.timeFormat(QLocale::ShortFormat)));
}
