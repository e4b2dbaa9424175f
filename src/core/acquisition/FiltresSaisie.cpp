// SPDX-License-Identifier: GPL-3.0-or-later
#include "acquisition/FiltresSaisie.h"

#include "modele/FormatNombre.h"

namespace vilmaro {

namespace {

constexpr char32_t Retour = 8;

bool chiffre(char32_t c) {
  return c >= U'0' && c <= U'9';
}

// Editing characters that every filter lets through.
bool commun(char32_t c) {
  return c == Retour || c == 12 || c == 37 || c == 39 || chiffre(c);
}

char32_t separateur() {
  return static_cast<char32_t>(SeparateurDecimal());
}

} // namespace

char32_t FiltreClavierGrid(char32_t c, int colonne, int ligne) {
  if (colonne != 0 || ligne == 0) return 0;
  if (c == U',' || c == U'.') return separateur();
  if (commun(c) || c == U'+' || c == U'-' || c == U'E' || c == U'e' || c == 35 || c == 36) return c;
  return 0;
}

char32_t FiltreDureeEdit(char32_t c) {
  if (c == U',' || c == U'.') return separateur();
  if (commun(c) || c == U' ' || c == U'i' || c == U'm' || c == U'n' || c == U's') return c;
  return 0;
}

char32_t FiltreNbreEdit(char32_t c) {
  return commun(c) ? c : 0;
}

char32_t FiltreDeltatEdit(char32_t c) {
  if (commun(c) || c == U' ' || c == U's') return c;
  return 0;
}

} // namespace vilmaro
