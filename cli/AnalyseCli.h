// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Json.h"
#include "analyse/Ajustement.h"
#include "analyse/Sante.h"

// The analyses' answers as JSON trees, shared by the commands that show them.
namespace analyse_cli {

// {saturation, lumiereFaible, blancAge, noirAge, deriveLampe}
Json sante(const vilmaro::Tsante& s);
// {concentration, incertitude} of an absorbance by the calibration's least-squares
// line; both null without one.
Json concentrationDroite(const vilmaro::TanalyseBeer& a, double absorbance);

} // namespace analyse_cli
