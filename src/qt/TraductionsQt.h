#pragma once

#include <QTranslator>

#include <memory>

// Qt's own French texts (buttons, file and input dialogs), so that every dialog speaks
// the program's language whatever the desktop's: Debian ships them in
// qt6-translations-l10n. Null when they are not installed; the caller keeps the
// translator for as long as the application runs.
std::unique_ptr<QTranslator> installeTraductionsQt();
