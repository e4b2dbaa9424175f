// SPDX-License-Identifier: GPL-3.0-or-later
#include "PressePapiersQt.h"

#include <QClipboard>
#include <QGuiApplication>

// When clipboard() gives null, the text is dropped; the byte length is passed, so the whole string
// is decoded as UTF-8.
void PressePapiersQt::setTexte(const std::string& texte) {
  if (QClipboard* pp = QGuiApplication::clipboard())
    pp->setText(QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size())));
}
