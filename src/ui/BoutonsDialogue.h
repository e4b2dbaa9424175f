// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "systeme/PageAide.h"

class QDialog;
class QDialogButtonBox;
class TAide;

// The "&OK" (default) and "&Abandon" row of a dialog, wired to its accept and
// reject; with aide, an "A&ide" button too (Alt+A stays "Abandon") that opens the
// help at contexte. The buttons are named OKBtn, CancelBtn and HelpBtn.
QDialogButtonBox*
boutonsOkAbandon(QDialog* dialogue, const TAide* aide = nullptr,
                 vilmaro::TContexteAide contexte = vilmaro::TContexteAide::Fenetre);
