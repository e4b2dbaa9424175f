// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace vilmaro {

// A colour as 0x00BBGGRR: red in the low byte, blue in the high byte.
using Tcouleur = std::uint32_t;

inline constexpr Tcouleur clNoir = 0x000000;
inline constexpr Tcouleur clBleu = 0xFF0000;
inline constexpr Tcouleur clRouge = 0x0000FF;
inline constexpr Tcouleur clBlanc = 0xFFFFFF;

constexpr Tcouleur couleurRGB(int r, int g, int b) {
  return static_cast<Tcouleur>(r) | (static_cast<Tcouleur>(g) << 8) |
         (static_cast<Tcouleur>(b) << 16);
}
constexpr int rouge(Tcouleur c) {
  return static_cast<int>(c & 0xFF);
}
constexpr int vert(Tcouleur c) {
  return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int bleu(Tcouleur c) {
  return static_cast<int>((c >> 16) & 0xFF);
}

// A pixel rectangle; right and bottom are exclusive when it is drawn or filled.
struct TRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int largeur() const { return right - left; }
  int hauteur() const { return bottom - top; }
  bool operator==(const TRect&) const = default;
};

enum class TalignementTexte { taGauche, taCentre, taDroite };
enum class TstylePlume { psSolide, psTiret, psPoint };
// pmNonXor draws NOT(source XOR destination): drawing the same figure twice
// restores the pixels it covered.
enum class TmodePlume { pmCopie, pmNonXor };
enum class TstyleBrosse { bsSolide, bsVide };

// The 2-D canvas the graph draws on. Integer pixels, y grows downward. A line
// does not paint its end pixel; the right and bottom edges of a rectangle or an
// ellipse box are outside the figure.
class ICanevas {
public:
  virtual ~ICanevas() = default;

  virtual void deplacerVers(int x, int y) = 0;
  // From the current position to (x, y), which becomes the current position.
  virtual void tracerVers(int x, int y) = 0;
  // Outlined with the pen and filled with the brush.
  virtual void rectangle(int x1, int y1, int x2, int y2) = 0;
  virtual void ellipse(int x1, int y1, int x2, int y2) = 0;
  // Filled with the brush, no outline.
  virtual void remplirRectangle(const TRect& r) = 0;
  // (x, y) is the top of the text; x is its left, centre or right by the alignment.
  virtual void ecrireTexte(int x, int y, const std::string& texte) = 0;
  virtual void setAlignementTexte(TalignementTexte alignement) = 0;
  virtual void setFondTexteTransparent() = 0;

  virtual void setCouleurPlume(Tcouleur couleur) = 0;
  virtual void setEpaisseurPlume(int epaisseur) = 0;
  virtual void setStylePlume(TstylePlume style) = 0;
  virtual void setModePlume(TmodePlume mode) = 0;

  // Setting a brush colour makes the brush solid.
  virtual void setCouleurBrosse(Tcouleur couleur) = 0;
  virtual void setStyleBrosse(TstyleBrosse style) = 0;

  // Character cell height in pixels, internal leading included.
  virtual void setHauteurFonte(int pixels) = 0;
  virtual void setCouleurFonte(Tcouleur couleur) = 0;
  // Width in pixels of a text in the current font. By default an estimate from the
  // number of characters at `hauteur` pixels a cell (a legend's box is sized by it).
  virtual int largeurTexte(const std::string& texte, int hauteur) const;

  // A segment: a move followed by a line.
  void segment(int x1, int y1, int x2, int y2) {
    deplacerVers(x1, y1);
    tracerVers(x2, y2);
  }
};

} // namespace vilmaro
