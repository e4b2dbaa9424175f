// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/TraceurPixels.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Whether step phase of a dash pattern is drawn: even entries are drawn lengths, odd ones skipped.
// With {3, 2}, total 5, phase 7 gives position 2 < 3, drawn; phase 8 gives 3, then 0 < 2 in entry
// 1, skipped. An empty pattern or one summing to zero or less is solid.
bool allume(std::span<const int> motif, int phase) {
  if (motif.empty()) return true;
  int total = 0;
  for (int l : motif) total += l;
  if (total <= 0) return true;
  int position = phase % total;
  // % keeps the sign of a negative phase, so it is wrapped into 0..total−1.
  if (position < 0) position += total;
  for (std::size_t i = 0; i < motif.size(); ++i) {
    if (position < motif[i]) return i % 2 == 0;
    position -= motif[i];
  }
  return true;
}

} // namespace

// Keeps a raw pointer into the image's pixels and its geometry; the image must keep its buffer,
// size and format while the tracer draws.
TTraceurPixels::TTraceurPixels(QImage& image)
    : bits_(image.bits()), pas_(image.bytesPerLine()), largeur_(image.width()),
      hauteur_(image.height()) {}

// Clips the run to the image; a row outside it, or a run wholly left or right of it, writes
// nothing.
void TTraceurPixels::rangee(int y, int x1, int x2, std::uint32_t rgb, Tcombinaison mode) {
  if (y < 0 || y >= hauteur_) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, largeur_ - 1);
  if (x1 > x2) return;
  // pas_ is the byte length of one row, which may exceed largeur_ × 4, so a row starts at byte y ×
  // pas_.
  auto* ligne = reinterpret_cast<std::uint32_t*>(bits_ + y * pas_);
  if (mode == Tcombinaison::Copie) {
    // Copy sets alpha to 0xFF so the image stays opaque.
    std::fill(ligne + x1, ligne + x2 + 1, 0xFF000000u | rgb);
  } else {
    // NOT(source XOR destination) on the colour; the pixel stays opaque.
    const std::uint32_t masque = ~rgb & 0x00FFFFFFu;
    // With rgb 0x000000 the mask is 0xFFFFFF and every colour inverts; with 0xFFFFFF it is zero
    // and nothing changes. The same mask twice restores the pixel.
    for (int x = x1; x <= x2; ++x) ligne[x] ^= masque;
  }
}

void TTraceurPixels::ligne(int x1, int y1, int x2, int y2, int epaisseur, std::uint32_t rgb,
                           Tcombinaison mode, std::span<const int> motif, int& phase) {
  // Widths of zero or less draw as 1 pixel.
  epaisseur = std::max(1, epaisseur);
  // A thick line covers its ends; a thin one stops short of its end pixel, unless
  // that end has been cut off below.
  bool avecFin = epaisseur > 1;
  // The clip box reaches epaisseur + 2 pixels past each side of the image, so a brush touching the
  // edge is not cut short.
  const double marge = epaisseur + 2;
  const double xmin = -marge, ymin = -marge;
  const double xmax = largeur_ + marge, ymax = hauteur_ + marge;
  auto dedans = [&](int x, int y) { return x >= xmin && x <= xmax && y >= ymin && y <= ymax; };
  if (!dedans(x1, y1) || !dedans(x2, y2)) {
    // Only the part near the image is walked, so that a far-away end costs nothing.
    const double dx = double(x2) - x1, dy = double(y2) - y1;
    // Liang–Barsky clipping of t in [0, 1]: for each side, p is how fast the coordinate nears it
    // and q the room left at t = 0; entering sides raise t0, leaving sides lower t1.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - xmin, xmax - x1, y1 - ymin, ymax - y1};
    double t0 = 0, t1 = 1;
    for (int k = 0; k < 4; ++k) {
      // Parallel to a side: wholly outside it (q < 0) leaves nothing to draw.
      if (p[k] == 0) {
        if (q[k] < 0) return;
        continue;
      }
      const double r = q[k] / p[k];
      if (p[k] < 0)
        t0 = std::max(t0, r);
      else
        t1 = std::min(t1, r);
      // t0 > t1: the segment misses the box.
      if (t0 > t1) return;
    }
    // The phase skips the pixels cut from the start, so dashes keep their place. From (−1000, 5)
    // to (100, 5) on a 200-wide image at width 1: xmin −3, t0 = 997/1100, phase advances 997, new
    // start x −3.
    phase += static_cast<int>(std::max(std::fabs(dx), std::fabs(dy)) * t0);
    const int nx1 = static_cast<int>(std::lround(x1 + t0 * dx));
    const int ny1 = static_cast<int>(std::lround(y1 + t0 * dy));
    const int nx2 = static_cast<int>(std::lround(x1 + t1 * dx));
    const int ny2 = static_cast<int>(std::lround(y1 + t1 * dy));
    // The new far end lies in the margin, off the image, so its pixel is counted; nothing visible
    // is lost.
    if (t1 < 1) avecFin = true;
    x1 = nx1;
    y1 = ny1;
    x2 = nx2;
    y2 = ny2;
  }
  if (epaisseur == 1)
    ligneFine(x1, y1, x2, y2, avecFin, rgb, mode, motif, phase);
  else
    ligneEpaisse(x1, y1, x2, y2, epaisseur, rgb, mode);
}

void TTraceurPixels::ligneFine(int x1, int y1, int x2, int y2, bool avecFin, std::uint32_t rgb,
                               Tcombinaison mode, std::span<const int> motif, int& phase) {
  // Bresenham with one error term: dx ≥ 0, dy ≤ 0, and erreur = dx + dy tracks the current pixel's
  // distance from the ideal line.
  const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  int erreur = dx + dy;
  // One step per pixel along the longer span: (0,0)→(3,1) draws (0,0), (1,0), (2,1) and stops
  // before (3,1); one more step when avecFin.
  const int n = std::max(dx, -dy) + (avecFin ? 1 : 0);
  int x = x1, y = y1;
  for (int i = 0; i < n; ++i) {
    // phase also advances on skipped pixels, so a caller passing the same phase continues the
    // pattern across a polyline's segments.
    if (allume(motif, phase)) pixel(x, y, rgb, mode);
    ++phase;
    const int e2 = 2 * erreur;
    if (e2 >= dy) {
      erreur += dy;
      x += sx;
    }
    if (e2 <= dx) {
      erreur += dx;
      y += sy;
    }
  }
}

void TTraceurPixels::ligneEpaisse(int x1, int y1, int x2, int y2, int epaisseur, std::uint32_t rgb,
                                  Tcombinaison mode) {
  // The square brush swept along the line covers, on each row, one run of pixels:
  // gather the runs, then write each pixel once.
  const int r0 = -(epaisseur - 1) / 2, r1 = epaisseur / 2;
  // r0..r1 is the brush's offset range (width 4: −1..2, width 3: −1..1); haut is the top row the
  // brush reaches.
  const int haut = std::min(y1, y2) + r0;
  // The centre rows widened by epaisseur − 1: (0,0)→(5,2) at width 3 gives 2 + 3 = 5 rows, −1 to
  // 3.
  const int nbreRangees = std::abs(y2 - y1) + epaisseur;
  // A polyline's segments are short: their runs fit on the stack.
  std::array<std::pair<int, int>, 64> court;
  std::vector<std::pair<int, int>> long_;
  std::span<std::pair<int, int>> runs;
  // Up to 64 rows use the stack array; taller lines allocate.
  if (nbreRangees <= static_cast<int>(court.size())) {
    runs = std::span(court).first(static_cast<std::size_t>(nbreRangees));
  } else {
    long_.resize(static_cast<std::size_t>(nbreRangees));
    runs = long_;
  }
  // Each run starts empty (first > second), so min and max gather its span and rows the brush
  // never reaches are skipped below.
  std::fill(runs.begin(), runs.end(), std::pair{INT_MAX, INT_MIN});
  const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  int erreur = dx + dy;
  int x = x1, y = y1;
  for (;;) {
    // Each step stamps the brush's columns x+r0..x+r1 on every row it covers, widening that row's
    // run.
    for (int r = y + r0; r <= y + r1; ++r) {
      auto& run = runs[static_cast<std::size_t>(r - haut)];
      run.first = std::min(run.first, x + r0);
      run.second = std::max(run.second, x + r1);
    }
    // The walk stops exactly on the end, so both ends get the brush.
    if (x == x2 && y == y2) break;
    const int e2 = 2 * erreur;
    if (e2 >= dy) {
      erreur += dy;
      x += sx;
    }
    if (e2 <= dx) {
      erreur += dx;
      y += sy;
    }
  }
  // Each row is written once, so overlapping stamps cannot cancel out in NonXor.
  for (int i = 0; i < nbreRangees; ++i)
    if (runs[static_cast<std::size_t>(i)].first <= runs[static_cast<std::size_t>(i)].second)
      rangee(haut + i, runs[static_cast<std::size_t>(i)].first,
             runs[static_cast<std::size_t>(i)].second, rgb, mode);
}

void TTraceurPixels::rectangle(int x1, int y1, int x2, int y2, std::uint32_t plume, bool avecBrosse,
                               std::uint32_t brosse, Tcombinaison mode) {
  // An empty or inverted box draws nothing; column x2 and row y2 are outside the box.
  if (x2 <= x1 || y2 <= y1) return;
  rangee(y1, x1, x2 - 1, plume, mode);
  // A one-row box gets only the top edge, so that row is not inverted twice in NonXor.
  if (y2 - 1 > y1) rangee(y2 - 1, x1, x2 - 1, plume, mode);
  // Side columns and filling cover only the rows between the top and bottom edges, limited to the
  // image's rows.
  for (int y = std::max(y1 + 1, 0); y < std::min(y2 - 1, hauteur_); ++y) {
    pixel(x1, y, plume, mode);
    // Likewise, a one-column box gets only its left column.
    if (x2 - 1 > x1) pixel(x2 - 1, y, plume, mode);
    // The inside runs from x1+1 to x2−2, between the side columns.
    if (avecBrosse && x2 - 2 >= x1 + 1) rangee(y, x1 + 1, x2 - 2, brosse, mode);
  }
}

namespace {

// Columns lo..hi of row y of the ellipse in the box (0, 0, largeur, hauteur): the
// pixels whose centres lie inside it.
bool etendueEllipse(int largeur, int hauteur, int y, int& lo, int& hi) {
  // Rows outside the box give false and leave lo and hi unchanged.
  if (y < 0 || y >= hauteur) return false;
  const double a = largeur / 2.0, b = hauteur / 2.0;
  // t is the row centre's height in units of the half-height, −1..1; h is the ellipse's half-width
  // there.
  const double t = (y + 0.5 - b) / b;
  const double h = a * std::sqrt(std::max(0.0, 1 - t * t));
  // Columns whose centre x + 0.5 lies within a ± h. A 10×4 box, row 0: a 5, b 2, t −0.75, h ≈
  // 3.31, lo = ceil(1.19) = 2, hi = floor(7.81) = 7.
  lo = static_cast<int>(std::ceil(a - h - 0.5));
  hi = static_cast<int>(std::floor(a + h - 0.5));
  // A row too thin to hold a pixel centre still gets column floor(a), clamped to the box, so the
  // outline has no gap at the tips.
  if (lo > hi) lo = hi = std::clamp(static_cast<int>(std::floor(a)), 0, largeur - 1);
  return true;
}

TTraceurPixels::TrangeeEllipse rangeeEllipse(int largeur, int hauteur, int y) {
  int lo = 0, hi = 0, loH = 0, hiH = 0, loB = 0, hiB = 0;
  etendueEllipse(largeur, hauteur, y, lo, hi);
  const bool dessus = etendueEllipse(largeur, hauteur, y - 1, loH, hiH);
  const bool dessous = etendueEllipse(largeur, hauteur, y + 1, loB, hiB);
  // The outline: the pixels with a side neighbour outside the ellipse.
  if (!dessus || !dessous) return {lo, hi, 0, -1};
  // Same 10×4 box, row 1: h ≈ 4.84, run 0..9; with row 0 at 2..7 and row 2 at 0..9, the inside is
  // 2..7.
  return {lo, hi, std::max({lo + 1, loH, loB}), std::min({hi - 1, hiH, hiB})};
}

// Above this height an ellipse is drawn row by row without a pattern.
constexpr int kHauteurGabaritMaxi = 4096;

} // namespace

std::vector<TTraceurPixels::TrangeeEllipse> TTraceurPixels::gabaritEllipse(int largeur,
                                                                           int hauteur) {
  std::vector<TrangeeEllipse> gabarit;
  // An empty box, or one taller than kHauteurGabaritMaxi, gives an empty pattern, which draws
  // nothing.
  if (largeur <= 0 || hauteur <= 0 || hauteur > kHauteurGabaritMaxi) return gabarit;
  gabarit.reserve(static_cast<std::size_t>(hauteur));
  for (int y = 0; y < hauteur; ++y) gabarit.push_back(rangeeEllipse(largeur, hauteur, y));
  return gabarit;
}

void TTraceurPixels::ellipse(int x1, int y1, const std::vector<TrangeeEllipse>& gabarit,
                             std::uint32_t plume, bool avecBrosse, std::uint32_t brosse,
                             Tcombinaison mode) {
  // Pattern rows above or below the image are skipped; image row y uses entry y − y1.
  const int fin = std::min(y1 + static_cast<int>(gabarit.size()), hauteur_);
  for (int y = std::max(y1, 0); y < fin; ++y) {
    const TrangeeEllipse& r = gabarit[static_cast<std::size_t>(y - y1)];
    // No inside: the whole run is outline.
    if (r.interieurLo > r.interieurHi) {
      rangee(y, x1 + r.lo, x1 + r.hi, plume, mode);
      continue;
    }
    // Left outline, inside, right outline: three disjoint runs, so each pixel is written once.
    rangee(y, x1 + r.lo, x1 + r.interieurLo - 1, plume, mode);
    if (avecBrosse) rangee(y, x1 + r.interieurLo, x1 + r.interieurHi, brosse, mode);
    rangee(y, x1 + r.interieurHi + 1, x1 + r.hi, plume, mode);
  }
}

void TTraceurPixels::ellipse(int x1, int y1, int x2, int y2, std::uint32_t plume, bool avecBrosse,
                             std::uint32_t brosse, Tcombinaison mode) {
  if (x2 <= x1 || y2 <= y1) return;
  const int largeur = x2 - x1, hauteur = y2 - y1;
  // Up to kHauteurGabaritMaxi rows, the whole pattern is built for this one call.
  if (hauteur <= kHauteurGabaritMaxi) {
    ellipse(x1, y1, gabaritEllipse(largeur, hauteur), plume, avecBrosse, brosse, mode);
    return;
  }
  // Taller: only rows on the image are computed, each as a one-entry pattern placed at y, so
  // memory does not grow with the height.
  for (int y = std::max(y1, 0); y < std::min(y2, hauteur_); ++y) {
    const TrangeeEllipse r = rangeeEllipse(largeur, hauteur, y - y1);
    ellipse(x1, y, std::vector<TrangeeEllipse>{r}, plume, avecBrosse, brosse, mode);
  }
}
