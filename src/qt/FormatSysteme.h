// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>

// Hands the user's number and time format to the core, once at start-up.
void appliqueFormatSysteme(const QLocale& locale = QLocale::system());

// The decimal separator of a locale as one character; "." when it is not one
// ASCII character.
char separateurDecimalDe(const QLocale& locale);

// The separator of a time format ("HH:mm" gives ":", "H.mm" gives "."): its first
// character that is no letter, quote or space; ":" when there is none.
char separateurHeureDe(const QString& formatHeure);
