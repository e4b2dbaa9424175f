// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include <cstdint>
#include <span>
#include <vector>

// Lines, boxes and ellipses written straight into the pixels of a 32-bit image,
// with the raster rules of the graph's canvas: a line stops short of its end pixel,
// the right and bottom edges of a box are outside it, and every pixel of one figure
// is written once, so that a not-XOR figure drawn twice leaves the image as it was.
// Writes outside the image are dropped.
class TTraceurPixels {
public:
  enum class Tcombinaison { Copie, NonXor };

  // image: RGB32, ARGB32 or ARGB32_Premultiplied, opaque.
  explicit TTraceurPixels(QImage& image);

  // rgb: 0xRRGGBB. The pattern alternates lengths of pixels drawn and skipped,
  // starting at `phase` (advanced by the pixels the line covers); empty is solid.
  // A line wider than 1 pixel is solid, drawn with a square brush that covers
  // both ends.
  void ligne(int x1, int y1, int x2, int y2, int epaisseur, std::uint32_t rgb, Tcombinaison mode,
             std::span<const int> motif, int& phase);
  // Outline 1 pixel wide in `plume`; the inside in `brosse` when avecBrosse.
  void rectangle(int x1, int y1, int x2, int y2, std::uint32_t plume, bool avecBrosse,
                 std::uint32_t brosse, Tcombinaison mode);
  void ellipse(int x1, int y1, int x2, int y2, std::uint32_t plume, bool avecBrosse,
               std::uint32_t brosse, Tcombinaison mode);

  // The rows of an ellipse in a box of this size, columns counted from its left
  // edge: the run it covers and the run inside its outline (empty when hi < lo).
  struct TrangeeEllipse {
    int lo, hi, interieurLo, interieurHi;
  };
  static std::vector<TrangeeEllipse> gabaritEllipse(int largeur, int hauteur);
  // The same ellipse from a pattern computed once for the box's size.
  void ellipse(int x1, int y1, const std::vector<TrangeeEllipse>& gabarit, std::uint32_t plume,
               bool avecBrosse, std::uint32_t brosse, Tcombinaison mode);

private:
  // Columns x1..x2 (included) of row y.
  void rangee(int y, int x1, int x2, std::uint32_t rgb, Tcombinaison mode);
  void pixel(int x, int y, std::uint32_t rgb, Tcombinaison mode) { rangee(y, x, x, rgb, mode); }
  void ligneFine(int x1, int y1, int x2, int y2, bool avecFin, std::uint32_t rgb, Tcombinaison mode,
                 std::span<const int> motif, int& phase);
  void ligneEpaisse(int x1, int y1, int x2, int y2, int epaisseur, std::uint32_t rgb,
                    Tcombinaison mode);

  std::uint8_t* bits_;
  qsizetype pas_;
  int largeur_;
  int hauteur_;
};
