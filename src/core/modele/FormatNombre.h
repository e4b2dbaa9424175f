// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The user's number format and the two number writers every text of the program
// is built from.
namespace vilmaro {

// The system decimal separator and time separator. The program reads them once from
// the user's locale at start-up; tests set "," or "." and ":". Defaults: "." and ":".
char SeparateurDecimal();
void setSeparateurDecimal(char separateur);
char SeparateurHeure();
void setSeparateurHeure(char separateur);

// 10^n, exact for the powers a double holds exactly and correctly rounded otherwise.
double Puissance10(int n);

// General format G(P, D): rounded to P significant digits (1..18), trailing zeros
// dropped, "-" for negatives. With e the decimal exponent such that the value is
// 0.d1d2... x 10^e, fixed notation when exposantMiniFixe <= e <= P, else scientific:
// d[,ddd]E[-]xx with at least D exponent digits (1E-5, 1.2346E5, 1E-07 for D = 2).
// Rounding is of the stored binary value, exact ties going to the even digit.
// Not-a-number gives "NAN", infinities "INF" and "-INF".
std::string FormatGeneral(double x, int precision, int chiffresExposant,
                          char separateur = SeparateurDecimal(), int exposantMiniFixe = -3);

// The general format for a person reading a screen: as FormatGeneral(x, P, 1), but a
// value too small or too large for fixed notation reads "6,36·10⁻⁶" (superscript
// exponent), never with an "E".
std::string FormatLisible(double x, int precision, char separateur = SeparateurDecimal());

// A time in seconds as a person reads it: rounded to the tenth (a reading's own
// resolution), the ",0" of a whole second left out ("15" for 15.002, "12,5").
std::string FormatSecondes(double t, char separateur = SeparateurDecimal());

// Fixed format with precision P and D decimals: rounded once, at the coarser of P
// significant digits and D decimals, then written with exactly D decimals (D < 0
// counts as 0). When the integer part needs more than P digits the text is
// FormatGeneral(x, P, 1) instead (scientific).
std::string FormatFixe(double x, int precision, int decimales,
                       char separateur = SeparateurDecimal());

} // namespace vilmaro
