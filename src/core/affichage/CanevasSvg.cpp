// SPDX-License-Identifier: GPL-3.0-or-later
#include "affichage/CanevasSvg.h"

#include <algorithm>
#include <cstdio>

namespace vilmaro {

namespace {

// Red is written first although it sits in the low byte, so clBleu 0xFF0000 gives "#0000ff"; the
// 8-byte buffer holds the 7 characters and the terminator.
std::string hexa(Tcouleur c) {
  char texte[8];
  std::snprintf(texte, sizeof texte, "#%02x%02x%02x", rouge(c), vert(c), bleu(c));
  return texte;
}

// The plot's texts write λ as the modifier circumflex of the old symbol face.
std::string echappe(const std::string& texte) {
  std::string s;
  s.reserve(texte.size());
  for (std::size_t i = 0; i < texte.size(); ++i) {
    const char c = texte[i];
    // The two-byte sequence is replaced and its second byte skipped by ++i; at the last byte,
    // compare looks at only the one byte that remains.
    if (texte.compare(i, 2, "\xCB\x86") == 0) {
      s += "\xCE\xBB";
      ++i;
      continue;
    }
    switch (c) {
    case '&':
      s += "&amp;";
      break;
    case '<':
      s += "&lt;";
      break;
    case '>':
      s += "&gt;";
      break;
    case '"':
      s += "&quot;";
      break;
    default:
      // Control characters have no place in XML.
      if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') s += c;
    }
  }
  return s;
}

// The centre of pixel p: a 1-pixel line on it covers that pixel exactly.
std::string centre(int p) {
  // For example, p = 3 gives "3.5".
  return std::to_string(p) + ".5";
}

// The plot's face (DejaVu Sans): a cell of ascent + descent is 1.164 em, the ascent 0.928 em.
constexpr double CelluleParEm = 1.164;
// With a 13-pixel cell the font size is 13 / 1.164 ≈ 11.2 and the baseline lies about 10.4 below
// y, so the text's top lands at y.
constexpr double AscentParEm = 0.928;

} // namespace

// Sizes below 1 are raised to 1.
TCanevasSvg::TCanevasSvg(int largeur, int hauteur)
    : largeur_(std::max(1, largeur)), hauteur_(std::max(1, hauteur)) {}

std::string TCanevasSvg::document() const {
  const std::string l = std::to_string(largeur_), h = std::to_string(hauteur_);
  std::string d = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
                  l + "\" height=\"" + h + "\" viewBox=\"0 0 " + l + " " + h +
                  "\" font-family=\"DejaVu Sans, sans-serif\">\n";
  d += corps_;
  // The open path is appended to the returned copy, not moved into corps_, so later strokes can
  // still extend it.
  if (!chemin_.empty()) d += chemin_ + "\" " + plume() + "/>\n";
  d += "</svg>\n";
  return d;
}

std::string TCanevasSvg::plume() const {
  std::string p = "fill=\"none\" stroke=\"" + hexa(couleurPlume_) + "\"";
  // Width 1 is left out because it is SVG's default stroke width.
  if (epaisseurPlume_ != 1) p += " stroke-width=\"" + std::to_string(epaisseurPlume_) + "\"";
  if (stylePlume_ == TstylePlume::psTiret) p += " stroke-dasharray=\"18 6\"";
  if (stylePlume_ == TstylePlume::psPoint) p += " stroke-dasharray=\"3 3\"";
  return p;
}

std::string TCanevasSvg::remplissage() const {
  return styleBrosse_ == TstyleBrosse::bsSolide ? hexa(couleurBrosse_) : "none";
}

// Every drawing call and every pen change calls this first, so each path is written with the pen
// it was drawn with.
void TCanevasSvg::fermeChemin() {
  if (chemin_.empty()) return;
  corps_ += chemin_ + "\" " + plume() + "/>\n";
  chemin_.clear();
}

void TCanevasSvg::deplacerVers(int x, int y) {
  x_ = x;
  y_ = y;
}

void TCanevasSvg::tracerVers(int x, int y) {
  // A path continues only while the current position is still where it ended; a move elsewhere, or
  // no open path, starts a new path at the current position.
  if (chemin_.empty() || finX_ != x_ || finY_ != y_) {
    fermeChemin();
    chemin_ = "<path d=\"M" + centre(x_) + " " + centre(y_);
  }
  chemin_ += " L" + centre(x) + " " + centre(y);
  finX_ = x_ = x;
  finY_ = y_ = y;
}

void TCanevasSvg::rectangle(int x1, int y1, int x2, int y2) {
  fermeChemin();
  if (x2 <= x1 || y2 <= y1) return;
  // The outline runs through pixel centres with width and height one less, covering pixels x1 to
  // x2 - 1; rectangle(0,0,10,5) gives x 0.5, width 9, height 4.
  corps_ += "<rect x=\"" + centre(x1) + "\" y=\"" + centre(y1) + "\" width=\"" +
            std::to_string(x2 - x1 - 1) + "\" height=\"" + std::to_string(y2 - y1 - 1) +
            "\" fill=\"" + remplissage() + "\" stroke=\"" + hexa(couleurPlume_) + "\"/>\n";
}

void TCanevasSvg::ellipse(int x1, int y1, int x2, int y2) {
  fermeChemin();
  if (x2 <= x1 || y2 <= y1) return;
  // moitie halves a pixel count and keeps the half: 7 gives "3.5". Ellipse (0,0,10,6) yields cx 5,
  // cy 3, rx 4.5, ry 2.5.
  const auto moitie = [](int n) { return std::to_string(n / 2) + (n % 2 ? ".5" : ""); };
  corps_ += "<ellipse cx=\"" + moitie(x1 + x2) + "\" cy=\"" + moitie(y1 + y2) + "\" rx=\"" +
            moitie(x2 - x1 - 1) + "\" ry=\"" + moitie(y2 - y1 - 1) + "\" fill=\"" + remplissage() +
            "\" stroke=\"" + hexa(couleurPlume_) + "\"/>\n";
}

void TCanevasSvg::remplirRectangle(const TRect& r) {
  // Fills use whole-pixel edges since there is no stroke; an empty brush or rectangle draws
  // nothing and leaves the path open.
  if (styleBrosse_ == TstyleBrosse::bsVide || r.right <= r.left || r.bottom <= r.top) return;
  fermeChemin();
  corps_ += "<rect x=\"" + std::to_string(r.left) + "\" y=\"" + std::to_string(r.top) +
            "\" width=\"" + std::to_string(r.largeur()) + "\" height=\"" +
            std::to_string(r.hauteur()) + "\" fill=\"" + hexa(couleurBrosse_) + "\"/>\n";
}

void TCanevasSvg::ecrireTexte(int x, int y, const std::string& texte) {
  if (texte.empty()) return;
  fermeChemin();
  const double em = hauteurFonte_ / CelluleParEm;
  char mesures[64];
  std::snprintf(mesures, sizeof mesures, "y=\"%.1f\" font-size=\"%.1f\"", y + AscentParEm * em, em);
  // Left alignment needs no attribute because SVG anchors at the start by default.
  const char* ancre = alignement_ == TalignementTexte::taCentre   ? " text-anchor=\"middle\""
                      : alignement_ == TalignementTexte::taDroite ? " text-anchor=\"end\""
                                                                  : "";
  // xml:space keeps runs of spaces in the text as written.
  corps_ += "<text x=\"" + std::to_string(x) + "\" " + mesures + ancre + " fill=\"" +
            hexa(couleurFonte_) + "\" xml:space=\"preserve\">" + echappe(texte) + "</text>\n";
}

void TCanevasSvg::setAlignementTexte(TalignementTexte alignement) {
  alignement_ = alignement;
}

void TCanevasSvg::setCouleurPlume(Tcouleur couleur) {
  // The path is closed only when the colour actually changes, so setting the same colour again
  // keeps one path.
  if (couleur != couleurPlume_) fermeChemin();
  couleurPlume_ = couleur;
}

void TCanevasSvg::setEpaisseurPlume(int epaisseur) {
  epaisseur = std::max(1, epaisseur);
  if (epaisseur != epaisseurPlume_) fermeChemin();
  epaisseurPlume_ = epaisseur;
}

void TCanevasSvg::setStylePlume(TstylePlume style) {
  if (style != stylePlume_) fermeChemin();
  stylePlume_ = style;
}

void TCanevasSvg::setCouleurBrosse(Tcouleur couleur) {
  // As ICanevas requires, a brush colour makes the brush solid.
  couleurBrosse_ = couleur;
  styleBrosse_ = TstyleBrosse::bsSolide;
}

void TCanevasSvg::setStyleBrosse(TstyleBrosse style) {
  styleBrosse_ = style;
}

void TCanevasSvg::setHauteurFonte(int pixels) {
  // Keeping the height at least 1 keeps the font size positive.
  hauteurFonte_ = std::max(1, pixels);
}

void TCanevasSvg::setCouleurFonte(Tcouleur couleur) {
  couleurFonte_ = couleur;
}

} // namespace vilmaro
