// SPDX-License-Identifier: GPL-3.0-or-later
#include "analyse/Couleur.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analyse/TablesCIE.h"
#include "langue/Messages.h"
#include "modele/ValeurManquante.h"

namespace vilmaro {

namespace {

// The sample's absorption is counted only between these wavelengths; outside them it takes nothing
// from the white.
constexpr double LambdaBleu = 400;
constexpr double LambdaRouge = 800;

bool present(double v) {
  return v != ValeurManquante && std::isfinite(v);
}

// k·Σ S(λ) c̄(λ) Δλ over the observer's own wavelengths, k making Y = 100.
struct Tsommes {
  TcieXYZ blanc;
  double k = 0;
};

// The sums are computed on the first call only, since a function-local static is initialised once.
// They step over the X observer's own grid and read D65, Y and Z at those wavelengths. k = 100 /
// (Σ S ȳ Δλ), so the white has Y = 100, and X and Z are scaled by the same k.
const Tsommes& sommes() {
  static const Tsommes s = [] {
    Tsommes r;
    const cie::TtableSpectrale& x = cie::observateurX;
    const double pas = x.pas();
    double X = 0, Y = 0, Z = 0;
    for (std::size_t i = 0; i < x.valeurs.size(); ++i) {
      const double l = x.debut + pas * static_cast<double>(i);
      const double S = cie::illuminantD65.valeur(l);
      X += S * x.valeurs[i];
      Y += S * cie::observateurY.valeur(l);
      Z += S * cie::observateurZ.valeur(l);
    }
    r.k = 100.0 / (Y * pas);
    r.blanc = {r.k * X * pas, 100.0, r.k * Z * pas};
    return r;
  }();
  return s;
}

// This is the sRGB transfer curve: a linear segment near black and a 1/2.4 power above it.
// Example: 0.5 maps to about 0.735, which is 188 out of 255.
double gamma(double v) {
  return v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055;
}

// Linear sRGB (white = 1) of XYZ (white Y = 100), the standard matrix.
std::array<double, 3> rgbLineaire(const TcieXYZ& c) {
  // Dividing by 100 brings the D65 white, Y = 100, to about 1 on each channel.
  const double X = c.X / 100, Y = c.Y / 100, Z = c.Z / 100;
  return {3.2404542 * X - 1.5371385 * Y - 0.4985314 * Z,
          -0.9692660 * X + 1.8760108 * Y + 0.0415560 * Z,
          0.0556434 * X - 0.2040259 * Y + 1.0572252 * Z};
}

struct Txy {
  double x = 0;
  double y = 0;
};

// A sum of zero or below, as for black, gives (0, 0).
Txy chromaticite(const TcieXYZ& c) {
  const double s = c.X + c.Y + c.Z;
  if (!(s > 0)) return {};
  return {c.X / s, c.Y / s};
}

// The spectral locus, 380..780 nm: beyond, the observer's values are too small for
// their chromaticities to mean anything.
struct Tlocus {
  std::vector<double> lambda;
  std::vector<Txy> xy;
};

// The locus is built once: 81 wavelengths from 380 to 780 nm in 5 nm steps.
const Tlocus& locus() {
  static const Tlocus l = [] {
    Tlocus r;
    for (double lambda = 380; lambda <= 780; lambda += 5) {
      r.lambda.push_back(lambda);
      r.xy.push_back(
          chromaticite({cie::observateurX.valeur(lambda), cie::observateurY.valeur(lambda),
                        cie::observateurZ.valeur(lambda)}));
    }
    return r;
  }();
  return l;
}

// Where the half-line from w along d meets the locus, none when it meets the purple line.
std::optional<double> rencontreLocus(Txy w, double dx, double dy) {
  // Each segment between neighbouring locus points is solved by Cramer's rule, and segments
  // parallel to d are skipped. The nearest crossing ahead (t > 0, s in [0, 1]) wins, and its
  // wavelength is interpolated linearly in s. A ray passing between the two ends of the locus
  // meets no segment.
  const Tlocus& l = locus();
  std::optional<double> lambda;
  double tMin = 0;
  for (std::size_t j = 0; j + 1 < l.xy.size(); ++j) {
    const Txy a = l.xy[j];
    const double ex = l.xy[j + 1].x - a.x;
    const double ey = l.xy[j + 1].y - a.y;
    // w + t d = a + s e
    const double det = dx * (-ey) - dy * (-ex);
    if (std::abs(det) < 1e-15) continue;
    const double rx = a.x - w.x;
    const double ry = a.y - w.y;
    const double t = (rx * (-ey) - ry * (-ex)) / det;
    const double s = (dx * ry - dy * rx) / det;
    if (t > 0 && s >= 0 && s <= 1 && (!lambda || t < tMin)) {
      tMin = t;
      lambda = l.lambda[j] + s * (l.lambda[j + 1] - l.lambda[j]);
    }
  }
  return lambda;
}

} // namespace

TcieXYZ BlancD65() {
  return sommes().blanc;
}

// Channels outside [0, 1] are clamped before the transfer curve, so each result lies in 0..255.
std::array<int, 3> SRGB(const TcieXYZ& c) {
  const std::array<double, 3> l = rgbLineaire(c);
  std::array<int, 3> r{};
  for (std::size_t i = 0; i < 3; ++i)
    r[i] = static_cast<int>(std::lround(255.0 * gamma(std::clamp(l[i], 0.0, 1.0))));
  return r;
}

// pourpre is reset on every call. A colour closer than EcartBlanc to the white has no dominant
// wavelength. When the ray from the white hits the purple line, the opposite ray gives the
// complementary wavelength and pourpre becomes true.
std::optional<double> LongueurOndeDominante(double x, double y, bool& pourpre) {
  pourpre = false;
  const Txy w = chromaticite(BlancD65());
  const double dx = x - w.x;
  const double dy = y - w.y;
  if (std::hypot(dx, dy) < EcartBlanc) return std::nullopt;
  if (const auto l = rencontreLocus(w, dx, dy)) return l;
  pourpre = true;
  return rencontreLocus(w, -dx, -dy);
}

// This is the HSV hue in degrees, in [0, 360), and a grey gives 0. Example: (255, 128, 0) gives 60
// · 128/255 ≈ 30.1°.
double Teinte(const std::array<int, 3>& rgb) {
  const double r = rgb[0], g = rgb[1], b = rgb[2];
  const double M = std::max({r, g, b});
  const double d = M - std::min({r, g, b});
  if (!(d > 0)) return 0;
  double h = 0;
  if (M == r)
    h = 60 * std::fmod((g - b) / d + 6, 6);
  else if (M == g)
    h = 60 * ((b - r) / d + 2);
  else
    h = 60 * ((r - g) / d + 4);
  return std::fmod(h + 360, 360);
}

// This is the HSV saturation (max - min)/max; black gives 0.
double Saturation(const std::array<int, 3>& rgb) {
  const int M = std::max({rgb[0], rgb[1], rgb[2]});
  if (M == 0) return 0;
  return static_cast<double>(M - std::min({rgb[0], rgb[1], rgb[2]})) / M;
}

double TeinteLambda(double lambda) {
  // The observer values are multiplied by 100 because rgbLineaire divides by 100. The brightest
  // channel is then scaled to 1 before the transfer curve.
  std::array<double, 3> l =
      rgbLineaire({100 * cie::observateurX.valeur(lambda), 100 * cie::observateurY.valeur(lambda),
                   100 * cie::observateurZ.valeur(lambda)});
  // Out of gamut, the negative channels dropped: adding white instead would pull the
  // reds towards magenta once the transfer curve lifts the small channels.
  for (double& v : l) v = std::max(v, 0.0);
  const double maxi = std::max({l[0], l[1], l[2]});
  if (!(maxi > 0)) return 0;
  std::array<int, 3> rgb{};
  for (std::size_t i = 0; i < 3; ++i)
    rgb[i] = static_cast<int>(std::lround(255.0 * gamma(l[i] / maxi)));
  return Teinte(rgb);
}

TcouleurSpectre CouleurSpectre(std::span<const double> lambdas,
                               std::span<const double> absorbances) {
  TcouleurSpectre c;
  const std::size_t n = std::min(lambdas.size(), absorbances.size());
  // The spectrum with its missing points filled in.
  std::vector<double> a(absorbances.begin(), absorbances.begin() + static_cast<std::ptrdiff_t>(n));
  std::optional<std::size_t> avant;
  for (std::size_t i = 0; i < n; ++i) {
    if (!present(a[i])) continue;
    const std::size_t debut = avant ? *avant + 1 : 0;
    for (std::size_t j = debut; j < i; ++j)
      a[j] = avant ? a[*avant] + (a[i] - a[*avant]) * (lambdas[j] - lambdas[*avant]) /
                                     (lambdas[i] - lambdas[*avant])
                   : a[i];
    avant = i;
  }
  // Without a single present value, only the error is set.
  if (!avant) {
    c.erreur = Texte(TMessage::PicSpectreVide);
    return c;
  }
  // This fills the trailing gap.
  for (std::size_t j = *avant + 1; j < n; ++j) a[j] = a[*avant];

  // XYZ = white − what the sample takes away: T = 1 gives the white exactly.
  const Tsommes& s = sommes();
  TcieXYZ perte;
  for (std::size_t i = 0; i < n; ++i) {
    const double l = lambdas[i];
    if (!(l >= LambdaBleu && l <= LambdaRouge)) continue;
    // Each sample weighs half the distance between its neighbours, clipped to 400..800 nm. On a 5
    // nm grid, an inner point weighs 5. At 400 nm with a neighbour at 395, it weighs (405 - 400)/2
    // = 2.5.
    const double gauche = i > 0 ? std::max(lambdas[i - 1], LambdaBleu) : l;
    const double droite = i + 1 < n ? std::min(lambdas[i + 1], LambdaRouge) : l;
    const double largeur = (std::max(droite, l) - std::min(gauche, l)) / 2;
    // 1 - 10^-A is the fraction absorbed: A = 0 takes nothing and A = 1 takes 90 %.
    const double absorbe = cie::illuminantD65.valeur(l) * (1 - std::pow(10.0, -a[i])) * largeur;
    perte.X += absorbe * cie::observateurX.valeur(l);
    perte.Y += absorbe * cie::observateurY.valeur(l);
    perte.Z += absorbe * cie::observateurZ.valeur(l);
  }
  // The loss is scaled by the same k as the white, so a spectrum of zeros gives the white exactly.
  c.XYZ = {s.blanc.X - s.k * perte.X, s.blanc.Y - s.k * perte.Y, s.blanc.Z - s.k * perte.Z};
  const Txy xy = chromaticite(c.XYZ);
  c.x = xy.x;
  c.y = xy.y;
  c.rgb = SRGB(c.XYZ);
  bool pourpre = false;
  const std::optional<double> dominante = LongueurOndeDominante(c.x, c.y, pourpre);
  (pourpre ? c.complementaire : c.lambdaDominante) = dominante;

  // The maximum is sought on the recorded values with missing ones skipped. The band below is
  // measured on the filled copy.
  c.pic = PicParabole(lambdas.first(n), absorbances.first(n));
  if (c.pic.erreur.empty()) {
    // From the peak, the walk goes outward on each side while the filled absorbance stays at least
    // half the maximum. bandeMin and bandeMax are the last samples still at or above that half.
    const double moitie = c.pic.aMax / 2;
    std::size_t g = c.pic.indice;
    while (g > 0 && a[g - 1] >= moitie) --g;
    std::size_t d = c.pic.indice;
    while (d + 1 < n && a[d + 1] >= moitie) ++d;
    c.bandeMin = lambdas[g];
    c.bandeMax = lambdas[d];
  }
  return c;
}

} // namespace vilmaro
