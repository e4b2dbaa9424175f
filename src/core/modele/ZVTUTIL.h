// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <string>

#include "modele/FormatNombre.h"
#include "modele/ValeurManquante.h"

// Reading numbers and durations as users type them, writing numbers for the screen
// and for exported text, superscript exponents, elapsed time.
namespace vilmaro {

// Removes every character whose code is 32 or less.
void SupprimeBlancs(std::string& texte);

// A typed number: "," or ".", a trailing SI prefix letter ("2k" is 2000, "5µ" is
// 5e-6), an exponent. ValeurManquante when the text is not a number; never throws.
double StrToFloatWin(std::string texte);

// Exported numbers: G(7, 2) with a point whatever the system separator; empty for NaN.
std::string FloatToStrPoint(double x);

// Screen numbers: G(P, D) with the system separator, D = 2 below 1e-10 or from 1e10
// on, else 1; a single blank for NaN.
std::string FloatToStrPrec(double x, int P);
std::string FloatToStrWin(double x);

// Superscript form of n ("⁻²", "¹⁰"); empty for 0.
std::string EntierExposant(int n);

// Seconds from debut to fin, counting only the time-of-day part of the difference
// (whole days are dropped), to the millisecond.
double SecondesEntre(std::chrono::system_clock::time_point debut,
                     std::chrono::system_clock::time_point fin);
// Seconds elapsed since t, as SecondesEntre(t, now).
double SecondesDepuis(std::chrono::system_clock::time_point t);

// Value of a decimal digit, 0 for any other character.
int ChiffreDe(char c);

// 1-based byte position of sub in texte after its first offset bytes (offset added
// back), 0 when sub does not occur there.
int PosDepuis(const std::string& sub, const std::string& texte, int offset);

// A typed duration in seconds: "2min30", "1h30", "5ms", "1j2h", "12:30", "1:00:00".
// The empty text and "0" give 0.1; unreadable text gives ValeurManquante, a text with
// ":" that is not a valid time gives 0.
double DureeEnSecondes(std::string texte);

// Puts two bounds in increasing order; also swaps when either is not a number.
void OrdonneReels(double& a, double& b);

} // namespace vilmaro
