// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <string>

// A core text (UTF-8) as shown on screen. The wavelength's name is the
// character "ˆ" (U+02C6) everywhere in the data; on screen it is "λ".
QString texteAffiche(const std::string& texte);
