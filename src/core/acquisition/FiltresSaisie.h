// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vilmaro {

// Typing filters of the acquisition's edits and of the keyboard grid. Each takes a
// typed character and gives the character to insert, or 0 to discard it. The decimal
// separator is the system's (SeparateurDecimal).
inline constexpr char32_t ToucheEntree = 13;
inline constexpr char32_t ToucheEspace = 32;

// Keyboard grid: only cells of column 0 outside row 0 take text.
char32_t FiltreClavierGrid(char32_t c, int colonne, int ligne);
// Scan edits: duration (digits, space, "m", "i", "n", "s", separator), number of
// intervals (digits), interval (digits, space, "s").
char32_t FiltreDureeEdit(char32_t c);
char32_t FiltreNbreEdit(char32_t c);
char32_t FiltreDeltatEdit(char32_t c);

} // namespace vilmaro
