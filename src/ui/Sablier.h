// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class QString;
class QWidget;

// The hourglass cursor of the whole program, on or off. Calls need not pair: a
// second "on" changes nothing, and "off" restores the cursor once. The hourglass
// shows once the wait has lasted a tenth of a second (sablierActif is at once).
void curseurSablier(bool actif);
bool sablierActif();

// An information box shown with the normal cursor; the hourglass, if it was on,
// comes back once the box is closed.
void messageSansSablier(QWidget* parent, const QString& titre, const std::string& texte);
