// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// "models": every interface model from the table of profiles, in the order the settings
// file stores them: {nom (as --model takes it), texte, liaison (serie|usb), vitesse (baud)}.
std::string ReponseModeles();
