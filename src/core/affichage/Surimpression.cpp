// SPDX-License-Identifier: GPL-3.0-or-later
#include "affichage/Surimpression.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "affichage/Graphe.h"
#include "modele/ProfilMode.h"
#include "modele/ValeurManquante.h"

namespace vilmaro {

namespace {

constexpr Tcouleur kCouleurPic = couleurRGB(150, 0, 150);
constexpr Tcouleur kCouleurHorsLigne = couleurRGB(230, 120, 0);
constexpr Tcouleur kCouleurHorsGamme = couleurRGB(120, 0, 200);
constexpr Tcouleur kGrisCadre = couleurRGB(120, 120, 120);

// Usable value: not the missing-value sentinel and finite.
bool valeur(double v) {
  return v != ValeurManquante && std::isfinite(v);
}

// Pixel of a value inside the channel's range, none outside it (nor for a missing one).
std::optional<int> dedans(const TEchelle& c, double v) {
  // Unlike the graph's pixel(), a value outside the axis range gets no pixel, so overlays beyond a
  // fitted range are left out.
  if (!valeur(v) || v < c.Mini() || v > c.Maxi()) return std::nullopt;
  return c.XWindow(v);
}

bool modeSpectre(TModeAcq m) {
  return profilMode(m).spectre();
}

// The part of y = p x + o inside the ranges of X and Y, in world units.
bool segmentDedans(const TEchelle& X, const TEchelle& Y, const TdroiteTracee& d,
                   std::array<double, 4>& s) {
  // Starts from the whole X range and narrows it to where the line stays within Y.
  double x1 = X.Mini();
  double x2 = X.Maxi();
  if (!std::isfinite(d.pente) || !std::isfinite(d.ordonnee)) return false;
  if (d.pente != 0) {
    // xa and xb are where the line meets Y's bottom and top; min and max order them for a negative
    // slope. Example: y = 2x with X 0..10 and Y 0..5 gives 0..2.5, so s = {0, 0, 2.5, 5}.
    const double xa = (Y.Mini() - d.ordonnee) / d.pente;
    const double xb = (Y.Maxi() - d.ordonnee) / d.pente;
    x1 = std::max(x1, std::min(xa, xb));
    x2 = std::min(x2, std::max(xa, xb));
  } else if (d.ordonnee < Y.Mini() || d.ordonnee > Y.Maxi()) {
    return false;
  }
  // Nothing left, or a single point.
  if (!(x1 < x2)) return false;
  s = {x1, d.pente * x1 + d.ordonnee, x2, d.pente * x2 + d.ordonnee};
  return true;
}

void traceMarque(ICanevas& c, int x, int y, int s, TmarquePoint m) {
  // Marks are drawn 2 pixels wide and hollow; the width returns to 1 at the end.
  c.setEpaisseurPlume(2);
  c.setStylePlume(TstylePlume::psSolide);
  c.setStyleBrosse(TstyleBrosse::bsVide);
  switch (m) {
  // Outlier: a circle crossed by an X, 3 pixels beyond the point size.
  case TmarquePoint::mpHorsLigne: {
    const int r = s + 3;
    c.setCouleurPlume(kCouleurHorsLigne);
    c.ellipse(x - r, y - r, x + r + 1, y + r + 1);
    c.segment(x - r, y - r, x + r, y + r);
    c.segment(x - r, y + r, x + r, y - r);
    break;
  }
  // Out of range: a square 2 pixels beyond the point size with a bar above it.
  case TmarquePoint::mpHorsGamme: {
    const int r = s + 2;
    c.setCouleurPlume(kCouleurHorsGamme);
    c.rectangle(x - r, y - r, x + r, y + r);
    c.segment(x - r - 2, y - r - 3, x + r + 2, y - r - 3);
    break;
  }
  }
  c.setEpaisseurPlume(1);
}

// Half-size of the maximum's diamond.
int rayonPic(const TgrapheZVT& g) {
  // At least 6; DimPoint 4 gives 7.
  return std::max(g.DimPoint, 3) + 3;
}

// The maximum's text: above the mark, else under it; on the side with room.
struct TtextePic {
  TRect boite;
};

std::optional<TtextePic> textePic(TgrapheZVT& g, const TsurimpressionGraphe& s) {
  if (!s.pic || !s.pic->texteAuPoint || g.Canvas == nullptr) return std::nullopt;
  const auto xi = dedans(g.echelleX(), s.pic->lambda);
  const auto yi = dedans(g.echelleY(), s.pic->a);
  if (!xi || !yi) return std::nullopt;
  const int r = rayonPic(g);
  const int largeur = g.Canvas->largeurTexte(s.pic->texte, g.HautCarac);
  // Above the diamond with a 2-pixel gap, else below it when that would pass the plot's top.
  // Example: yi 30, r 7, HautCarac 16 give 5; with the top at 10 the text moves to 39.
  int haut = *yi - r - 2 - g.HautCarac;
  if (haut < g.LimiteCourbe.top) haut = *yi + r + 2;
  TtextePic t;
  // Starts at the diamond's left edge, or ends at its right edge when it would reach the plot's
  // right side.
  const int gauche = *xi - r + largeur < g.LimiteCourbe.right ? *xi - r : *xi + r - largeur;
  t.boite = TRect{gauche, haut, gauche + largeur, haut + g.HautCarac};
  return t;
}

// The outline of a text box as points, every few pixels.
void ajouteBoite(std::vector<TpointPixel>& p, const TRect& r) {
  // Points every 6 pixels let ChoisitCoin treat a text box as something a legend must not cover.
  constexpr int kPas = 6;
  for (int x = r.left; x <= r.right; x += kPas) {
    p.push_back({x, r.top});
    p.push_back({x, r.bottom});
  }
  for (int y = r.top; y <= r.bottom; y += kPas) {
    p.push_back({r.left, y});
    p.push_back({r.right, y});
  }
  // The bottom-right corner, which the vertical steps miss unless the height is a multiple of 6.
  // Example: a box 20 high gets right-edge points 0, 6, 12 and 18 down only.
  p.push_back({r.right, r.bottom});
}

struct Tmesures {
  int ligne = 0; // height of a line of text
  int trait = 0; // width of a swatch
  int marge = 0; // padding
  // Outer size of the legend box.
  int largeur = 0;
  int hauteur = 0;
};

// A legend line's squares: so many to a row, each this size and gap.
constexpr std::size_t kPastillesParRang = 11;

int cotePastille(const TgrapheZVT& g) {
  // At least 4 pixels, 3 less than a text height.
  return std::max(4, g.HautCarac - 3);
}

int rangsPastilles(const TligneLegende& l) {
  // Rounded up: 23 swatches take 3 rows.
  return static_cast<int>((l.pastilles.size() + kPastillesParRang - 1) / kPastillesParRang);
}

Tmesures mesureLegende(const TgrapheZVT& g, const std::vector<TligneLegende>& l) {
  Tmesures m;
  m.ligne = g.HautCarac + 2;
  m.trait = 2 * g.LargCarac;
  m.marge = std::max(3, g.Marge);
  int texte = 0;
  int lignes = 0;
  for (const TligneLegende& x : l) {
    // A line's width: its text, then a gap and at most one row of swatches, each side plus 2
    // pixels.
    int largeur = g.Canvas->largeurTexte(x.texte, g.HautCarac);
    if (!x.pastilles.empty())
      largeur += m.marge + static_cast<int>(std::min(x.pastilles.size(), kPastillesParRang)) *
                               (cotePastille(g) + 2);
    texte = std::max(texte, largeur);
    // A line counts as many text lines as its swatch rows, one at least.
    lignes += std::max(1, rangsPastilles(x));
  }
  // Padding, swatch, padding, widest line, padding.
  m.largeur = m.marge + m.trait + m.marge + texte + m.marge;
  m.hauteur = m.marge + lignes * m.ligne + m.marge;
  return m;
}

// The colour's box: the circle's radius, its ring's width, the box's size.
struct TmesuresCouleur {
  int rayon = 0;
  int anneau = 0;
  int marge = 0;
  int ligne = 0;
  int trait = 0;
  int largeur = 0;
  int hauteur = 0;
};

TmesuresCouleur mesureCouleur(const TgrapheZVT& g, const TcouleurTracee& c) {
  TmesuresCouleur m;
  m.ligne = g.HautCarac + 2;
  m.marge = std::max(3, g.Marge);
  // The ring's outer radius is three text heights.
  m.rayon = 3 * g.HautCarac;
  m.anneau = std::max(4, g.HautCarac * 2 / 3);
  m.trait = 2 * g.LargCarac;
  const int texte = std::max(g.Canvas->largeurTexte(c.textePercue, g.HautCarac),
                             g.Canvas->largeurTexte(c.texteAbsorbee, g.HautCarac));
  // 6 pixels beyond the ring on every side hold the absorbed band at radius + 4 and the λmax tick
  // out to radius + 6.
  const int cercle = 2 * (m.rayon + 6);
  m.largeur = m.marge + cercle + m.marge + m.trait + m.marge + texte + 2 * m.marge;
  // As tall as the circle or four text lines, whichever is more.
  m.hauteur = m.marge + std::max(cercle, 4 * m.ligne) + m.marge;
  return m;
}

// A fully saturated colour of this hue (degrees).
Tcouleur couleurTeinte(double teinte) {
  // Hue brought into 0..360 even when negative, in sixths. Example: 90° gives h = 1.5, x = 0.5 and
  // sector 1, so (x, 1, 0), that is (128, 255, 0).
  const double h = std::fmod(std::fmod(teinte, 360) + 360, 360) / 60;
  const double x = 1 - std::abs(std::fmod(h, 2) - 1);
  const int secteur = static_cast<int>(h) % 6;
  const std::array<std::array<double, 3>, 6> rgb{
      {{1, x, 0}, {x, 1, 0}, {0, 1, x}, {0, x, 1}, {x, 0, 1}, {1, 0, x}}};
  const auto octet = [](double v) { return static_cast<int>(std::lround(255 * v)); };
  const auto& c = rgb[static_cast<std::size_t>(secteur)];
  return couleurRGB(octet(c[0]), octet(c[1]), octet(c[2]));
}

// The point of the circle at this hue and radius: red on the right, hues turning
// anticlockwise.
TpointPixel surCercle(int cx, int cy, double teinte, double rayon) {
  // Minus on y: pixel rows grow downwards.
  const double a = teinte * std::numbers::pi / 180;
  return {cx + static_cast<int>(std::lround(rayon * std::cos(a))),
          cy - static_cast<int>(std::lround(rayon * std::sin(a)))};
}

void traceCouleur(ICanevas& c, const TRect& cadre, const TmesuresCouleur& m,
                  const TcouleurTracee& t) {
  c.setCouleurPlume(kGrisCadre);
  c.setCouleurBrosse(clBlanc);
  c.rectangle(cadre.left, cadre.top, cadre.right, cadre.bottom);
  // Centre: padding, radius and the 6 pixels kept for the outer marks from the box's left; half
  // way down.
  const int cx = cadre.left + m.marge + m.rayon + 6;
  const int cy = cadre.top + (cadre.hauteur()) / 2;
  // The ring of hues.
  c.setEpaisseurPlume(3);
  // 180 radial strokes, one every 2 degrees, from the ring's inner edge to its outer radius, each
  // 3 pixels wide.
  for (int h = 0; h < 360; h += 2) {
    c.setCouleurPlume(couleurTeinte(h));
    const TpointPixel a = surCercle(cx, cy, h, m.rayon - m.anneau + 1);
    const TpointPixel b = surCercle(cx, cy, h, m.rayon);
    c.segment(a.x, a.y, b.x, b.y);
  }
  // The swatch in the middle.
  const int r = m.rayon - m.anneau - 3;
  c.setEpaisseurPlume(1);
  c.setCouleurPlume(kGrisCadre);
  c.setCouleurBrosse(t.couleur);
  c.ellipse(cx - r, cy - r, cx + r + 1, cy + r + 1);
  constexpr Tcouleur kSombre = couleurRGB(40, 40, 40);
  // The absorbed band outside the ring, λmax across it.
  if (t.teinteAbsorbee) {
    double de = t.bandeDe;
    double a = t.bandeA;
    // The band is drawn anticlockwise from de to a the short way round. Example: 10 to 350 spans
    // 340, so they swap, giving 350 to 10, an extent of 20.
    if (std::fmod(a - de + 360, 360) > 180) std::swap(de, a);
    double etendue = std::fmod(a - de + 360, 360);
    // A band narrower than 8 degrees becomes 8 degrees starting 4 before the absorbed hue, so it
    // centres on it.
    if (etendue < 8) {
      de = *t.teinteAbsorbee - 4;
      etendue = 8;
    }
    c.setCouleurPlume(kSombre);
    c.setEpaisseurPlume(3);
    // About one segment per 2 degrees of arc, 2 at least, drawn 4 pixels outside the ring.
    const int pas = std::max(2, static_cast<int>(etendue / 2));
    for (int k = 0; k < pas; ++k) {
      const TpointPixel p = surCercle(cx, cy, de + etendue * k / pas, m.rayon + 4);
      const TpointPixel q = surCercle(cx, cy, de + etendue * (k + 1) / pas, m.rayon + 4);
      c.segment(p.x, p.y, q.x, q.y);
    }
    c.setEpaisseurPlume(2);
    // The λmax tick crosses the ring, from just inside it to 6 pixels beyond.
    const TpointPixel p = surCercle(cx, cy, *t.teinteAbsorbee, m.rayon - m.anneau - 2);
    const TpointPixel q = surCercle(cx, cy, *t.teinteAbsorbee, m.rayon + 6);
    c.segment(p.x, p.y, q.x, q.y);
  }
  // The colour seen, on the ring.
  if (t.teintePercue) {
    // The seen colour's dot sits at the middle of the ring's width, wider than it.
    const TpointPixel p = surCercle(cx, cy, *t.teintePercue, m.rayon - m.anneau / 2.0);
    const int rp = m.anneau / 2 + 4;
    c.setEpaisseurPlume(3);
    c.setCouleurPlume(kSombre);
    c.setCouleurBrosse(t.couleur);
    c.ellipse(p.x - rp, p.y - rp, p.x + rp + 1, p.y + rp + 1);
  }
  // What the marks say.
  c.setEpaisseurPlume(1);
  // Legend text to the right of the circle; it starts two lines above the centre.
  const int x = cx + m.rayon + 6 + m.marge;
  int y = cy - 2 * m.ligne;
  c.setCouleurPlume(kSombre);
  c.setCouleurBrosse(t.couleur);
  // The seen colour's swatch is two lines tall; the absorbed band's sample below it is a thick
  // dark stroke.
  c.rectangle(x, y, x + m.trait, y + 2 * m.ligne - 2);
  c.setStyleBrosse(TstyleBrosse::bsVide);
  c.setAlignementTexte(TalignementTexte::taGauche);
  c.setCouleurFonte(clNoir);
  c.ecrireTexte(x + m.trait + m.marge, y + m.ligne / 2, t.textePercue);
  if (t.teinteAbsorbee) {
    // Two lines and a half further down.
    y += 2 * m.ligne + m.ligne / 2;
    c.setEpaisseurPlume(3);
    c.segment(x, y + m.ligne / 2, x + m.trait, y + m.ligne / 2);
    c.setEpaisseurPlume(1);
    c.ecrireTexte(x + m.trait + m.marge, y, t.texteAbsorbee);
  }
}

// The spectra of a series in the graph's units: the wavelengths of the useful window.
template <class F> void pourChaqueSpectre(TgrapheZVT& g, std::size_t n, F f) {
  const Tspectro& S = g.donnees().spectro();
  const int bleu = S.getIndiceBleu();
  const int rouge = std::min<int>(S.getIndiceRouge(), indiceSpectreMax - 1);
  const TspectresSerie& spectres = g.donnees().spectres();
  // No more spectra than the store holds; the same blue-to-red window as the graph's curve.
  n = std::min(n, TspectresSerie::capacite());
  for (std::size_t k = 0; k < n; ++k) f(k, spectres.valeurs(k).data(), bleu, rouge);
}

} // namespace

// Example: right edge 650, marge 5, width 100 give left 545, right 645.
TRect RectangleCoin(const TRect& zone, TcoinLegende coin, int largeur, int hauteur, int marge) {
  const bool gauche = coin == TcoinLegende::clHautGauche || coin == TcoinLegende::clBasGauche;
  const bool haut = coin == TcoinLegende::clHautGauche || coin == TcoinLegende::clHautDroit;
  TRect r;
  r.left = gauche ? zone.left + marge : zone.right - marge - largeur;
  r.top = haut ? zone.top + marge : zone.bottom - marge - hauteur;
  r.right = r.left + largeur;
  r.bottom = r.top + hauteur;
  return r;
}

TcoinLegende ChoisitCoin(const TRect& zone, int largeur, int hauteur, int marge,
                         std::span<const TpointPixel> points, int rayon) {
  // Corners tried top-left, top-right, bottom-left, bottom-right; a later corner wins only with
  // strictly fewer hidden points, so ties keep the earlier one.
  constexpr std::array<TcoinLegende, 4> coins{TcoinLegende::clHautGauche, TcoinLegende::clHautDroit,
                                              TcoinLegende::clBasGauche, TcoinLegende::clBasDroit};
  TcoinLegende meilleur = coins[0];
  std::size_t moins = std::numeric_limits<std::size_t>::max();
  for (const TcoinLegende coin : coins) {
    const TRect r = RectangleCoin(zone, coin, largeur, hauteur, marge);
    // A point is hidden when the square of half-size rayon around it touches the box.
    const auto caches =
        static_cast<std::size_t>(std::count_if(points.begin(), points.end(), [&](TpointPixel p) {
          return p.x + rayon >= r.left && p.x - rayon < r.right && p.y + rayon >= r.top &&
                 p.y - rayon < r.bottom;
        }));
    if (caches < moins) {
      moins = caches;
      meilleur = coin;
      // A corner hiding nothing ends the search.
      if (caches == 0) break;
    }
  }
  return meilleur;
}

std::vector<TpointPixel> PointsAffiches(TgrapheZVT& g, const TsurimpressionGraphe& s) {
  std::vector<TpointPixel> p;
  const auto ajoute = [&](double x, double y) {
    const auto xi = dedans(g.echelleX(), x);
    const auto yi = dedans(g.echelleY(), y);
    if (xi && yi) p.push_back({*xi, *yi});
  };
  // In spectrum mode the wavelengths come from the graph's last drawing, so TraceCourbes must have
  // run for this layout.
  if (modeSpectre(g.donnees().ModeAcq)) {
    const Vecteur& L = g.lambdas();
    const auto spectre = [&](const double* v, int bleu, int rouge) {
      for (int i = bleu; i <= rouge; ++i) ajoute(L[static_cast<std::size_t>(i)], v[i]);
    };
    const Tspectro& S = g.donnees().spectro();
    if (g.donnees().spectreDirectTrace())
      spectre(S.vecteurAff.data(), S.getIndiceBleu(),
              std::min<int>(S.getIndiceRouge(), indiceSpectreMax - 1));
    // Only as many stored spectra as there are series colours, as TraceSurimpression draws.
    pourChaqueSpectre(g, s.couleursSerie.size(),
                      [&](std::size_t, const double* v, int b, int r) { spectre(v, b, r); });
  } else {
    const int n = std::clamp(g.donnees().Nbre, 0, static_cast<int>(TailleVecteur));
    const TCourbe& X = g.abscisse();
    const TCourbe& Y = g.ordonnee();
    // Other modes count the ordinate against the abscissa only.
    for (int i = 0; i < n; ++i)
      ajoute(X.vecteurAff[static_cast<std::size_t>(i)], Y.vecteurAff[static_cast<std::size_t>(i)]);
  }
  for (const TpointMarque& m : s.marques) ajoute(m.x, m.y);
  if (s.pic) ajoute(s.pic->lambda, s.pic->a);
  // Marker texts and the peak text enter as box outlines.
  for (const Trepere& r : g.donnees().ListeRepere)
    if (const auto b = g.BoiteRepere(r)) ajouteBoite(p, *b);
  if (const auto t = textePic(g, s)) ajouteBoite(p, t->boite);
  return p;
}

std::optional<TRect> BoitePic(TgrapheZVT& g, const TsurimpressionGraphe& s) {
  if (!s.pic) return std::nullopt;
  const auto xi = dedans(g.echelleX(), s.pic->lambda);
  const auto yi = dedans(g.echelleY(), s.pic->a);
  if (!xi || !yi) return std::nullopt;
  const int r = rayonPic(g);
  // The diamond's box, grown to take in its text.
  TRect b{*xi - r, *yi - r, *xi + r + 1, *yi + r + 1};
  if (const auto t = textePic(g, s)) {
    b.left = std::min(b.left, t->boite.left);
    b.top = std::min(b.top, t->boite.top);
    b.right = std::max(b.right, t->boite.right);
    b.bottom = std::max(b.bottom, t->boite.bottom);
  }
  return b;
}

std::optional<TRect> CadreCouleur(TgrapheZVT& g, const TsurimpressionGraphe& s) {
  if (!s.couleur || g.Canvas == nullptr) return std::nullopt;
  const TmesuresCouleur m = mesureCouleur(g, *s.couleur);
  // No colour box when it would not fit in the plot with its margins.
  if (m.largeur + 2 * m.marge > g.LimiteCourbe.largeur() ||
      m.hauteur + 2 * m.marge > g.LimiteCourbe.hauteur())
    return std::nullopt;
  std::vector<TpointPixel> points = PointsAffiches(g, s);
  // The legend is placed first, by the same choice TraceSurimpression makes, and its box is added
  // as points so the colour box avoids it.
  if (!s.legende.empty()) {
    const Tmesures l = mesureLegende(g, s.legende);
    const int rayon = std::max(g.DimPoint, 0) + 1;
    const TRect cadre = RectangleCoin(
        g.LimiteCourbe, ChoisitCoin(g.LimiteCourbe, l.largeur, l.hauteur, l.marge, points, rayon),
        l.largeur, l.hauteur, l.marge);
    ajouteBoite(points, cadre);
  }
  // Points count with a half-size of 1 here.
  const TcoinLegende coin = ChoisitCoin(g.LimiteCourbe, m.largeur, m.hauteur, m.marge, points, 1);
  return RectangleCoin(g.LimiteCourbe, coin, m.largeur, m.hauteur, m.marge);
}

bool SurPic(TgrapheZVT& g, const TsurimpressionGraphe& s, int X, int Y) {
  if (!s.pic) return false;
  const auto xi = dedans(g.echelleX(), s.pic->lambda);
  const auto yi = dedans(g.echelleY(), s.pic->a);
  if (!xi || !yi) return false;
  // A little wider than the mark: a pupil's click need not be exact.
  const int r = rayonPic(g) + 3;
  return std::abs(X - *xi) <= r && std::abs(Y - *yi) <= r;
}

TplacementLegende TraceSurimpression(TgrapheZVT& g, const TsurimpressionGraphe& s) {
  TplacementLegende place;
  if (g.Canvas == nullptr || s.vide()) return place;
  ICanevas& c = *g.Canvas;
  const TEchelle& X = g.echelleX();
  const TEchelle& Y = g.echelleY();
  // Drawing order sets what lies over what: spectra, lines, fitted curve, marks, peak, line
  // labels, legend, and the colour box last on top.
  c.setModePlume(TmodePlume::pmCopie);

  // The older spectra thin, each in its colour; the newest thick over them.
  if (!s.couleursSerie.empty() && modeSpectre(g.donnees().ModeAcq)) {
    const Vecteur& L = g.lambdas();
    const std::size_t n = s.couleursSerie.size();
    pourChaqueSpectre(g, n, [&](std::size_t k, const double* v, int bleu, int rouge) {
      // The last colour is the newest spectrum, drawn 3 pixels wide.
      c.setEpaisseurPlume(k + 1 == n ? 3 : 1);
      c.setCouleurPlume(s.couleursSerie[k]);
      bool enTrait = false;
      for (int i = bleu; i <= rouge; ++i) {
        const auto xi = dedans(X, L[static_cast<std::size_t>(i)]);
        const bool y = valeur(v[i]);
        if (!xi || !y) {
          enTrait = false;
          continue;
        }
        // A wavelength outside X lifts the pen, but a value outside Y is pinned to its edge, so
        // the curve stays joined.
        const int yi = Y.XWindow(std::clamp(v[i], Y.Mini(), Y.Maxi()));
        if (enTrait)
          c.tracerVers(*xi, yi);
        else
          c.deplacerVers(*xi, yi);
        enTrait = true;
      }
    });
    c.setEpaisseurPlume(1);
  }

  for (const TdroiteTracee& d : s.droites) {
    std::array<double, 4> seg{};
    if (!segmentDedans(X, Y, d, seg)) continue;
    c.setCouleurPlume(d.couleur);
    c.setStylePlume(d.style);
    c.setEpaisseurPlume(d.style == TstylePlume::psSolide ? 2 : 1);
    c.segment(X.XWindow(seg[0]), Y.XWindow(seg[1]), X.XWindow(seg[2]), Y.XWindow(seg[3]));
  }
  c.setStylePlume(TstylePlume::psSolide);
  c.setEpaisseurPlume(1);

  // Coordinates paired up to the shorter list; one point draws nothing.
  const std::size_t nc = std::min(s.courbeX.size(), s.courbeY.size());
  if (nc > 1) {
    c.setCouleurPlume(s.couleurCourbe);
    c.setEpaisseurPlume(2);
    bool enTrait = false;
    for (std::size_t i = 0; i < nc; ++i) {
      const auto xi = dedans(X, s.courbeX[i]);
      const auto yi = dedans(Y, s.courbeY[i]);
      if (!xi || !yi) {
        enTrait = false;
        continue;
      }
      if (enTrait)
        c.tracerVers(*xi, *yi);
      else
        c.deplacerVers(*xi, *yi);
      enTrait = true;
    }
    c.setEpaisseurPlume(1);
  }

  for (const TpointMarque& m : s.marques) {
    const auto xi = dedans(X, m.x);
    const auto yi = dedans(Y, m.y);
    if (xi && yi) traceMarque(c, *xi, *yi, g.DimPoint, m.marque);
  }

  if (s.pic) {
    const auto xi = dedans(X, s.pic->lambda);
    const auto yi = dedans(Y, s.pic->a);
    if (xi && yi) {
      const int r = rayonPic(g);
      c.setCouleurPlume(kCouleurPic);
      c.setEpaisseurPlume(2);
      // A diamond from its top, clockwise on screen.
      c.deplacerVers(*xi, *yi - r);
      c.tracerVers(*xi + r, *yi);
      c.tracerVers(*xi, *yi + r);
      c.tracerVers(*xi - r, *yi);
      c.tracerVers(*xi, *yi - r);
      c.setEpaisseurPlume(1);
      if (const auto t = textePic(g, s)) {
        c.setCouleurFonte(kCouleurPic);
        c.setAlignementTexte(TalignementTexte::taGauche);
        c.ecrireTexte(t->boite.left, t->boite.top, s.pic->texte);
      }
    }
  }

  // The line labels go over everything above but under the legend.
  TraceEtiquettesRaies(g, s.raies);

  if (!s.legende.empty()) {
    const Tmesures m = mesureLegende(g, s.legende);
    const std::vector<TpointPixel> points = PointsAffiches(g, s);
    const int rayon = std::max(g.DimPoint, 0) + 1;
    // pointsCaches counts the points still under the chosen corner, for the caller.
    place.coin = ChoisitCoin(g.LimiteCourbe, m.largeur, m.hauteur, m.marge, points, rayon);
    place.cadre = RectangleCoin(g.LimiteCourbe, place.coin, m.largeur, m.hauteur, m.marge);
    for (const TpointPixel p : points)
      if (p.x + rayon >= place.cadre.left && p.x - rayon < place.cadre.right &&
          p.y + rayon >= place.cadre.top && p.y - rayon < place.cadre.bottom)
        ++place.pointsCaches;
    c.setCouleurPlume(kGrisCadre);
    c.setCouleurBrosse(clBlanc);
    c.rectangle(place.cadre.left, place.cadre.top, place.cadre.right, place.cadre.bottom);
    c.setStyleBrosse(TstyleBrosse::bsVide);
    c.setAlignementTexte(TalignementTexte::taGauche);
    int y = place.cadre.top + m.marge;
    for (const TligneLegende& l : s.legende) {
      const int x = place.cadre.left + m.marge;
      // A line with sansTrait has no stroke and its text takes the line's colour instead.
      if (!l.sansTrait) {
        c.setCouleurPlume(l.couleur);
        c.setEpaisseurPlume(l.gras ? 3 : 2);
        c.segment(x, y + m.ligne / 2, x + m.trait, y + m.ligne / 2);
        c.setEpaisseurPlume(1);
      }
      c.setCouleurFonte(l.sansTrait ? l.couleur : clNoir);
      c.ecrireTexte(x + m.trait + m.marge, y + 1, l.texte);
      const int xp = x + m.trait + m.marge + c.largeurTexte(l.texte, g.HautCarac) + m.marge;
      const int cote = cotePastille(g);
      for (std::size_t k = 0; k < l.pastilles.size(); ++k) {
        // Swatches fill rows of 11 after the text, each row one text line lower.
        const int px = xp + static_cast<int>(k % kPastillesParRang) * (cote + 2);
        const int py = y + 2 + static_cast<int>(k / kPastillesParRang) * m.ligne;
        c.setCouleurPlume(kGrisCadre);
        c.setCouleurBrosse(l.pastilles[k]);
        c.rectangle(px, py, px + cote, py + cote);
      }
      c.setStyleBrosse(TstyleBrosse::bsVide);
      // Next line below this one's swatch rows.
      y += std::max(1, rangsPastilles(l)) * m.ligne;
    }
  }
  if (s.couleur) {
    // CadreCouleur repeats the legend's placement, so the colour box avoids the legend just drawn.
    const TmesuresCouleur m = mesureCouleur(g, *s.couleur);
    if (const auto cadre = CadreCouleur(g, s)) traceCouleur(c, *cadre, m, *s.couleur);
  }
  // The canvas is left with black pen and font and left alignment.
  c.setCouleurFonte(clNoir);
  c.setCouleurPlume(clNoir);
  c.setAlignementTexte(TalignementTexte::taGauche);
  return place;
}

} // namespace vilmaro
