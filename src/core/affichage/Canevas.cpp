// SPDX-License-Identifier: GPL-3.0-or-later
#include "affichage/Canevas.h"

namespace vilmaro {

int ICanevas::largeurTexte(const std::string& texte, int hauteur) const {
  // Code points, not bytes; a sans-serif character is about 0.55 of its cell wide on
  // average (on the generous side, so that a box sized by it holds its text).
  int caracteres = 0;
  for (const char c : texte)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++caracteres;
  return (caracteres * hauteur * 11 + 19) / 20;
}

} // namespace vilmaro
