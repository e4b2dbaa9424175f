// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QTranslator>

#include <memory>
#include <vector>

#include "langue/Langue.h"

// The program's language chosen from its setting and the environment, read once at start
// before any text is made (the window's and the CLI's alike).
vilmaro::TLangue langueDuProgramme(const QString& cheminReglages);

// Installs what makes every text speak langue: for French, Qt's own French texts
// (buttons, file and input dialogs: Debian ships them in qt6-translations-l10n) so that
// every dialog speaks the program's language whatever the desktop's; for English, the
// program's translation (built into it). The core's messages go through the same
// translations. The caller keeps the translators for as long as the application runs;
// manque says which translation could not be loaded (Qt's French texts may be absent).
// A face without Qt's dialogs (the CLI) leaves Qt's own texts out.
enum class TtextesDeQt { Charges, Omis };
struct TTraductions {
  std::vector<std::unique_ptr<QTranslator>> traducteurs;
  QString manque;
};
TTraductions installeTraductions(vilmaro::TLangue langue,
                                 TtextesDeQt textesDeQt = TtextesDeQt::Charges);

// The language installed last (French before any), and its locale for dates and month
// names in texts; numbers keep the system's format.
vilmaro::TLangue langueInstallee();
QLocale localeDesTextes();
