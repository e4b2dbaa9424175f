// SPDX-License-Identifier: GPL-3.0-or-later
#include "capteur/ProfilBlancType.h"

#include "capteur/ProfilModele.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace vilmaro {

namespace {

struct Noeud {
  double x;
  double y;
};

// The curve through the knots by monotone cubic interpolation (Fritsch-Carlson): it
// is smooth, passes through every knot and never overshoots between two of them, so
// the peak knot is the maximum and the half-height knots bound the wide part.
ProfilBlanc interpole(const std::vector<Noeud>& n) {
  const std::size_t k = n.size();
  std::vector<double> h(k - 1), d(k - 1), m(k);
  for (std::size_t i = 0; i + 1 < k; ++i) {
    h[i] = n[i + 1].x - n[i].x;
    d[i] = (n[i + 1].y - n[i].y) / h[i];
  }
  m[0] = d[0];
  m[k - 1] = d[k - 2];
  for (std::size_t i = 1; i + 1 < k; ++i) {
    if (d[i - 1] * d[i] <= 0) {
      m[i] = 0;
    } else {
      const double w1 = 2 * h[i] + h[i - 1];
      const double w2 = h[i] + 2 * h[i - 1];
      m[i] = (w1 + w2) / (w1 / d[i - 1] + w2 / d[i]);
    }
  }
  ProfilBlanc p{};
  std::size_t s = 0;
  for (int x = 0; x < 500; ++x) {
    while (s + 2 < k && x > n[s + 1].x) ++s;
    const double t = (x - n[s].x) / h[s];
    const double t2 = t * t;
    const double t3 = t2 * t;
    p[static_cast<std::size_t>(x)] = (2 * t3 - 3 * t2 + 1) * n[s].y +
                                     (t3 - 2 * t2 + t) * h[s] * m[s] +
                                     (-2 * t3 + 3 * t2) * n[s + 1].y + (t3 - t2) * h[s] * m[s + 1];
  }
  return p;
}

std::array<ProfilBlanc, 3> construit() {
  // Just above half the peak at the first and last point of the wide part.
  constexpr double e = 1e-4;
  return {
      interpole({{0, 0.16},
                 {96, 0.447 + e},
                 {100, 0.48},
                 {181, 0.894},
                 {200, 0.769},
                 {300, 0.482},
                 {312, 0.447 + e},
                 {400, 0.16},
                 {499, 0.16}}),
      interpole({{0, 0.1702},
                 {100, 0.1927},
                 {200, 0.3812},
                 {214, 0.847547112 / 2 + e},
                 {300, 0.7234},
                 {344, 0.847547112},
                 {400, 0.783},
                 {499, 0.4628}}),
      interpole({{0, 0.1976},
                 {100, 0.3754},
                 {118, 0.89986 / 2 + e},
                 {200, 0.7973},
                 {256, 0.89986},
                 {300, 0.8513},
                 {400, 0.549},
                 {475, 0.89986 / 2 + e},
                 {499, 0.3973}}),
  };
}

} // namespace

const std::array<ProfilBlanc, 3>& profilBlancType() {
  static const std::array<ProfilBlanc, 3> profils = construit();
  return profils;
}

int ligneProfilBlanc(Tpylex modele, TcouleurSpectro couleur, int deltatCCD) {
  if (profilModele(modele).poseUnique) return couleur == TcouleurSpectro::csBleu ? 1 : 0;
  switch (couleur) {
  case TcouleurSpectro::csBleu:
    return 1;
  case TcouleurSpectro::csNoirNew:
    return 2;
  case TcouleurSpectro::csAuto:
    break;
  }
  return deltatCCD == 32 ? 2 : 1;
}

} // namespace vilmaro
