// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// Places a window at the centre of the screen that shows its parent (the primary
// screen without one), as the dialogs that are centred on the screen appear. Called
// as it shows, it takes effect before the window maps.
void centreSurEcran(QWidget* fenetre);
