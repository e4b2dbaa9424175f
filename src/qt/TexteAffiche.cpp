// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/TexteAffiche.h"

QString texteAffiche(const std::string& texte) {
  QString resultat = QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size()));
  // Every U+02C6 is replaced in place; text without it comes back as decoded.
  resultat.replace(QChar(0x02C6), QChar(0x03BB));
  return resultat;
}
