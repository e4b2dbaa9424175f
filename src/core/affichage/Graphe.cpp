// SPDX-License-Identifier: GPL-3.0-or-later
#include "affichage/Graphe.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "modele/ProfilMode.h"
#include "modele/ValeurManquante.h"

namespace vilmaro {

namespace {

// A tick loop never runs longer than this, whatever the range: a step lost in the
// rounding of a huge first value must not hang the window.
constexpr int kGraduationsMaxi = 10000;

} // namespace

// Keeps a reference: the run must outlive the graph.
TgrapheZVT::TgrapheZVT(const TdonneesRun& donnees) : donnees_(donnees) {}

void TgrapheZVT::setNbreInter(std::int32_t n) {
  FNbreInter = std::clamp(n, NbreInterMini, NbreInterMaxi);
}

bool TgrapheZVT::modeSpectre(TModeAcq mode) {
  return profilMode(mode).spectre();
}

std::optional<std::int32_t> TgrapheZVT::pixel(const TEchelle& e, double v) {
  if (v == ValeurManquante || std::isnan(v)) return std::nullopt;
  return e.XWindow(v);
}

void TgrapheZVT::SetHauteurFonte(std::int32_t H) {
  // Example: Draw passes a 450-pixel window height / 30 = 15, which gives 16, so LargCarac 10 and
  // Marge 5.
  const std::int32_t v = H <= 13 ? 13 : (H <= 16 ? 16 : 20);
  // The layout units are set even without a canvas.
  if (Canvas != nullptr) Canvas->setHauteurFonte(v);
  HautCarac = v;
  LargCarac = (2 * v) / 3;
  Marge = LargCarac / 2;
}

void TgrapheZVT::metEnPage() {
  const std::int32_t W = LimiteFenetre.largeur();
  const std::int32_t H = LimiteFenetre.hauteur();
  // Example: HautCarac 16 and a 300-pixel height give 60 per fifth, above 20, so a Y axis, and
  // above 40, so a grand one with finer ticks.
  avecAxeY = H / 5 > (5 * HautCarac) / 4;
  avecAxeX = W > 20 * LargCarac;
  grandAxeY = H / 5 > (10 * HautCarac) / 4;
  grandAxeX = W > 40 * LargCarac;

  LimiteCourbe = LimiteFenetre;
  LimiteCourbe.left += Marge;
  LimiteCourbe.top += Marge;
  LimiteCourbe.bottom -= Marge;
  // Room for the Y labels on the left, the same on the right when NbreCourbe exceeds 1, and one
  // text line for the X labels at the bottom.
  if (avecAxeY) LimiteCourbe.left += 4 * LargCarac;
  if (avecAxeY && NbreCourbe > 1) LimiteCourbe.right -= 4 * LargCarac;
  if (avecAxeX) LimiteCourbe.bottom -= HautCarac;

  // Both scales keep the plot's top and bottom; axeY reads them from its scale.
  for (TEchelle* e : {&echelleX_, &echelleY_}) {
    e->courbeTop = LimiteCourbe.top;
    e->courbeBottom = LimiteCourbe.bottom;
  }

  TEchelle& X = echelleX_;
  // A fit stored by AjusteAuxDonnees takes the place of the channel's range until SansAjustement.
  if (ajustementX_)
    X.setDelta(abscisse(), grandAxeX, ajustementX_->mini, ajustementX_->maxi);
  else
    X.setDelta(abscisse(), grandAxeX);
  // The Beer-Lambert grid, equations and results show the concentrations as typed.
  if (&abscisse() == &donnees_.entreeClavier()) X.sansPrefixe();
  // Marks are drawn around their point: the last one (a run's end, at the scale's
  // maximum) keeps its whole mark inside the area.
  const std::int32_t reserveDroite = oTracePoints ? std::max(DimPoint, 0) + 1 : 0;
  // Example: left 50, right 650, no reserve and a range 0..100 give a = 6 and b = 50, so 100 lands
  // on 650.
  X.a = (LimiteCourbe.right - reserveDroite - LimiteCourbe.left) / (X.Maxi() - X.Mini());
  X.b = LimiteCourbe.left - X.Mini() * X.a;

  TEchelle& Y = echelleY_;
  if (ajustementY_)
    Y.setDelta(ordonnee(), grandAxeY, ajustementY_->mini, ajustementY_->maxi);
  else
    Y.setDelta(ordonnee(), grandAxeY);
  // Negative slope: top 10, bottom 310 and a range 0..1 give a = -300 and b = 310, so 0 sits at
  // the bottom and 1 at the top.
  Y.a = static_cast<double>(Y.courbeTop - Y.courbeBottom) / (Y.Maxi() - Y.Mini());
  Y.b = Y.courbeBottom - Y.Mini() * Y.a;
}

namespace {

// The extent of the values seen, missing ones left out.
struct Etendue {
  double mini = 0;
  double maxi = 0;
  bool vide = true;
  void ajoute(double v) {
    if (v == ValeurManquante || !std::isfinite(v)) return;
    // The first usable value sets both ends.
    mini = vide ? v : std::min(mini, v);
    maxi = vide ? v : std::max(maxi, v);
    vide = false;
  }
  // The range shown: a margin on either side, one that would only show the other sign
  // stopping at zero; a single value gets a margin of its own size (or 1 at zero).
  std::pair<double, double> plage() const {
    // Examples: 2..12 gives 1.5..12.5; 0.2..10 gives a low end of -0.29, raised to 0; a lone 5
    // gives 4.75..5.25; a lone 0 gives -1..1.
    double marge = (maxi - mini) / 20;
    if (!(marge > 0)) marge = mini != 0 ? std::fabs(mini) / 20 : 1;
    double bas = mini - marge;
    double haut = maxi + marge;
    if (mini >= 0 && bas < 0) bas = 0;
    if (maxi <= 0 && haut > 0) haut = 0;
    return {bas, haut};
  }
};

} // namespace

bool TgrapheZVT::AjusteAuxDonnees() {
  Etendue x;
  Etendue y;
  // A point counts only when both coordinates are usable, so both extents come from the same
  // points.
  const auto point = [&](double vx, double vy) {
    if (vx == ValeurManquante || vy == ValeurManquante || !std::isfinite(vx) || !std::isfinite(vy))
      return;
    x.ajoute(vx);
    y.ajoute(vy);
  };
  const TModeAcq mode = donnees_.ModeAcq;
  if (modeSpectre(mode)) {
    // The spectrum drawn and, in the series, the spectra stored.
    const Tspectro& S = donnees_.spectro();
    const int bleu = S.getIndiceBleu();
    // The red index is capped at the last spectrum slot, so the reads below stay within the
    // vectors.
    const int rouge = std::min<int>(S.getIndiceRouge(), indiceSpectreMax - 1);
    // Stored spectra count only in a series mode, and no more than the store holds.
    const int series =
        !profilMode(mode).serie()
            ? 0
            : std::clamp<int>(donnees_.Nbre, 0, static_cast<int>(NbreSpectresCinetique));
    for (int i = bleu; i <= rouge; ++i) {
      const double l = S.getLambda(static_cast<indiceSpectre>(i));
      point(l, S.vecteurAff[static_cast<std::size_t>(i)]);
      for (int k = 0; k < series; ++k)
        point(l, donnees_.spectres().valeurs(
                     static_cast<std::size_t>(k))[static_cast<std::size_t>(i)]);
    }
  } else {
    // Nbre is clamped to the vector length; a negative count reads nothing.
    const int n = std::clamp<int>(donnees_.Nbre, 0, static_cast<int>(TailleVecteur));
    const TCourbe& X = abscisse();
    for (const TserieRun& serie : donnees_.series())
      for (int i = 0; i < n; ++i)
        point(X.vecteurAff[static_cast<std::size_t>(i)], serie.valeur(static_cast<std::size_t>(i)));
  }
  // No usable point: the previous fit, if any, stays.
  if (x.vide) return false;
  const auto [x0, x1] = x.plage();
  const auto [y0, y1] = y.plage();
  // Stored only; the next Draw lays the axes out with them.
  ajustementX_ = TPlage{x0, x1};
  ajustementY_ = TPlage{y0, y1};
  return true;
}

void TgrapheZVT::SansAjustement() {
  ajustementX_.reset();
  ajustementY_.reset();
}

void TgrapheZVT::axeX() {
  ICanevas& c = *Canvas;
  const TEchelle& X = echelleX_;
  const std::int32_t yA = LimiteCourbe.bottom;
  const std::int32_t x0 = X.XWindow(0);
  // Strictly inside: a zero at either edge draws no zero line.
  const bool zeroDedans = x0 > LimiteCourbe.left && x0 < LimiteCourbe.right;

  c.setCouleurPlume(clNoir);
  if (zeroDedans) {
    // Dashed here under the ticks, then drawn again dotted over them at the end.
    c.setStylePlume(TstylePlume::psTiret);
    c.segment(x0, LimiteCourbe.bottom, x0, LimiteCourbe.top);
  }
  c.setStylePlume(TstylePlume::psSolide);

  const std::int32_t droite = LimiteFenetre.right;
  // The axis spans the whole window width and ends in an arrowhead of two strokes reaching 3 Marge
  // back.
  c.segment(LimiteFenetre.left, yA, droite, yA);
  c.segment(droite - 3 * Marge, yA + Marge, droite, yA);
  c.segment(droite - 3 * Marge, yA - Marge, droite, yA);

  c.setAlignementTexte(TalignementTexte::taCentre);
  if (quadrillage) c.setStylePlume(TstylePlume::psPoint);
  // A label within a hundredth of the range from zero prints as 0, so a sum of steps such as 1e-17
  // reads as zero.
  const double seuilZero = (X.Maxi() - X.Mini()) / 100;
  double v = X.pointDebut;
  int n = 0;
  // Ticks from pointDebut by deltaAxe until Maxi; only those strictly inside the plot are drawn.
  // The loop stops when a step no longer moves v or after kGraduationsMaxi ticks.
  do {
    const std::int32_t xi = X.XWindow(v);
    if (xi > LimiteCourbe.left && xi < LimiteCourbe.right) {
      if (quadrillage)
        c.segment(xi, LimiteCourbe.top, xi, LimiteCourbe.bottom);
      else
        c.segment(xi, yA, xi, yA + Marge);
      // No label too near the left edge, nor in the last two character widths of the window where
      // the arrow is.
      if (LimiteCourbe.left + Marge < xi && xi < LimiteFenetre.right - 2 * LargCarac) {
        if (std::fabs(v) < seuilZero) v = 0;
        c.ecrireTexte(xi, yA + Marge, X.FormatAxe(v));
      }
    }
    const double suivant = v + X.deltaAxe;
    if (!(suivant > v)) break;
    v = suivant;
  } while (v < X.Maxi() && ++n < kGraduationsMaxi);

  c.setAlignementTexte(TalignementTexte::taGauche);
  // The title sits left-aligned under the axis at the window's left.
  c.ecrireTexte(LimiteFenetre.left + Marge, yA + Marge, X.NomAxe(abscisse()));

  if (zeroDedans) {
    c.setStylePlume(TstylePlume::psPoint);
    c.segment(x0, LimiteCourbe.bottom, x0, LimiteCourbe.top);
  }
}

void TgrapheZVT::axeY() {
  ICanevas& c = *Canvas;
  const TEchelle& Y = echelleY_;
  const std::int32_t xA = LimiteCourbe.left;
  const std::int32_t haut = Y.courbeTop;
  const std::int32_t bas = Y.courbeBottom;

  c.setAlignementTexte(TalignementTexte::taDroite);
  c.setCouleurPlume(clBleu);
  c.setStylePlume(TstylePlume::psSolide);
  const std::int32_t y0 = Y.XWindow(0);
  // The zero line on Y is solid and blue across the whole plot, when zero lies strictly inside.
  if (y0 > haut && y0 < bas) c.segment(LimiteCourbe.left, y0, LimiteCourbe.right, y0);

  c.segment(xA, bas, xA, haut);
  // Arrowhead at the top of the axis.
  c.segment(xA - Marge, haut + 3 * Marge, xA, haut);
  c.segment(xA + Marge, haut + 3 * Marge, xA, haut);

  c.setCouleurFonte(clBleu);
  if (quadrillage) c.setStylePlume(TstylePlume::psPoint);
  // A thousandth here against a hundredth on X.
  const double seuilZero = (Y.Maxi() - Y.Mini()) / 1000;
  double v = Y.pointDebut;
  int n = 0;
  do {
    const std::int32_t yi = Y.XWindow(v);
    if (yi > haut && yi < bas) {
      if (quadrillage)
        c.segment(LimiteCourbe.left, yi, LimiteCourbe.right, yi);
      else
        c.segment(xA, yi, xA + Marge, yi);
      // Labels stay clear of the arrow at the top and of the X axis at the bottom; each is
      // right-aligned one Marge left of the axis and raised by Marge.
      if (yi > haut + 2 * Marge && yi < bas - Marge) {
        if (std::fabs(v) < seuilZero) v = 0;
        c.ecrireTexte(xA - Marge, yi - Marge, Y.FormatAxe(v));
      }
    }
    const double suivant = v + Y.deltaAxe;
    if (!(suivant > v)) break;
    v = suivant;
  } while (v < Y.Maxi() && ++n < kGraduationsMaxi);

  // The title goes above the axis, beside the arrowhead.
  c.ecrireTexte(xA - Marge, haut - Marge, Y.NomAxe(ordonnee()));
}

void TgrapheZVT::Draw() {
  if (Canvas == nullptr) return;
  ICanevas& c = *Canvas;
  // The font follows the window height, a thirtieth of it.
  SetHauteurFonte(LimiteFenetre.hauteur() / 30);
  c.setEpaisseurPlume(1);
  c.setStylePlume(TstylePlume::psPoint);
  c.setCouleurPlume(clNoir);
  c.setStyleBrosse(TstyleBrosse::bsVide);
  c.setFondTexteTransparent();

  // metEnPage must come first: it computes the scales and LimiteCourbe that the axes, curves,
  // markers and every later overlay use.
  metEnPage();
  if (avecAxeX) axeX();
  if (avecAxeY) axeY();
  c.setAlignementTexte(TalignementTexte::taGauche);

  TraceCourbes();
  for (const Trepere& r : donnees_.ListeRepere) TraceRepere(r);
  // A full redraw leaves no reticle on the canvas.
  ReticuleTrace = false;
}

// Example: points 0 and 1 usable, 2 missing, 3 usable: a stroke from 0 to 1, the pen lifted, then
// a move to 3.
void TgrapheZVT::polyligne(const double* vx, const double* vy, int debut, int fin) {
  ICanevas& c = *Canvas;
  bool enTrait = false;
  for (int i = debut; i <= fin; ++i) {
    const auto xi = pixel(echelleX_, vx[i]);
    const auto yi = pixel(echelleY_, vy[i]);
    if (!xi || !yi) {
      enTrait = false;
      continue;
    }
    if (enTrait) {
      c.tracerVers(*xi, *yi);
    } else {
      c.deplacerVers(*xi, *yi);
      enTrait = true;
    }
  }
}

void TgrapheZVT::TraceCourbes() {
  if (Canvas == nullptr) return;
  ICanevas& c = *Canvas;
  c.setEpaisseurPlume(1);
  c.setStylePlume(TstylePlume::psSolide);
  const TCourbe& Y = ordonnee();

  if (modeSpectre(donnees_.ModeAcq)) {
    const Tspectro& S = donnees_.spectro();
    // Filled on every spectrum-mode drawing, even with no spectrum shown yet: the overlays read
    // them through lambdas().
    for (indiceSpectre i = 0; i < indiceSpectreMax; ++i) lambdas_[i] = S.getLambda(i);
    // Nothing before a spectrum is read in this mode: vecteurAff may still hold the
    // points of another mode's run.
    if (!donnees_.spectreDirectTrace()) return;
    c.setEpaisseurPlume(3);
    c.setCouleurPlume(clBleu);
    const int bleu = S.getIndiceBleu();
    const int rouge = std::min<int>(S.getIndiceRouge(), indiceSpectreMax - 1);
    // A window with red before blue draws nothing.
    if (rouge >= bleu) polyligne(lambdas_.data(), Y.vecteurAff.data(), bleu, rouge);
    c.setEpaisseurPlume(1);
    return;
  }

  // The vectors hold 1025 points; a count beyond them draws what they hold.
  const int n = std::min<int>(donnees_.Nbre, static_cast<int>(TailleVecteur));
  if (n < 1) return;
  const TCourbe& X = abscisse();
  for (std::size_t s = 0; s < donnees_.series().size(); ++s) {
    const TCourbe& Ys = donnees_.series()[s].voie();
    // The first series' line is black; its marks, filled below, take CouleurSerie(0).
    c.setCouleurPlume(s == 0 ? clNoir : CouleurSerie(s));
    // The line first, so the marks sit over it.
    if (oTraceLigne) polyligne(X.vecteurAff.data(), Ys.vecteurAff.data(), 0, n - 1);
    if (oTracePoints) {
      c.setCouleurBrosse(CouleurSerie(s));
      for (int i = 0; i < n; ++i) {
        const auto xi = pixel(echelleX_, X.vecteurAff[static_cast<std::size_t>(i)]);
        const auto yi = pixel(echelleY_, Ys.vecteurAff[static_cast<std::size_t>(i)]);
        if (xi && yi) TraceMotif(*xi, *yi, Tmotif::mCercle);
      }
    }
  }
}

Tcouleur CouleurSerie(std::size_t s) {
  // The first series keeps the plot's blue; the others (orange, purple) stand apart from
  // it, from the red of the reticle and from the green of the fitted curve.
  static constexpr std::array<Tcouleur, 3> couleurs{clBleu, 0x0080E0, 0xA000A0};
  // The colours cycle: series 3 takes series 0's.
  return couleurs[s % couleurs.size()];
}

void TgrapheZVT::TraceMotif(std::int32_t xi, std::int32_t yi, Tmotif motif) {
  if (Canvas == nullptr) return;
  const std::int32_t s = DimPoint;
  switch (motif) {
  case Tmotif::mCercle:
    // The circle's box ends one pixel further to span 2s + 1 pixels centred on the point; the
    // square ends at xi + s.
    Canvas->ellipse(xi - s, yi - s, xi + s + 1, yi + s + 1);
    break;
  case Tmotif::mCarre:
    Canvas->rectangle(xi - s, yi - s, xi + s, yi + s);
    break;
  }
}

void TgrapheZVT::TraceUnPoint(indiceVoie voie) {
  // A channel other than the ordinate has no scale on the plot.
  if (Canvas == nullptr || voie != voieSpectre) return;
  Canvas->setCouleurPlume(clBleu);
  Canvas->setCouleurBrosse(clBleu);
  const auto xi = pixel(echelleX_, abscisse().valeurAff);
  const auto yi = pixel(echelleY_, ordonnee().valeurAff);
  if (xi && yi) TraceMotif(*xi, *yi, Tmotif::mCercle);
}

void TgrapheZVT::TraceReticule(double x, double y) {
  if (Canvas == nullptr) return;
  const auto xi = pixel(echelleX_, x);
  const auto yi = pixel(echelleY_, y);
  if (!xi || !yi) return;
  Canvas->setCouleurPlume(clRouge);
  Canvas->segment(*xi - 10, *yi, *xi + 10, *yi);
  Canvas->segment(*xi, *yi - 10, *xi, *yi + 10);
}

void TgrapheZVT::TracePointBeer(double x, double y) {
  if (Canvas == nullptr) return;
  Canvas->setCouleurPlume(clRouge);
  Canvas->setCouleurBrosse(clRouge);
  const auto xi = pixel(echelleX_, x);
  const auto yi = pixel(echelleY_, y);
  if (!xi || !yi) return;
  TraceMotif(*xi, *yi, Tmotif::mCarre);
}

void TgrapheZVT::TraceDroiteBeer(double pente) {
  if (Canvas == nullptr || !avecBeer || !std::isfinite(pente)) return;
  Canvas->setCouleurPlume(clRouge);
  Canvas->setCouleurBrosse(clRouge);
  const TEchelle& X = echelleX_;
  const TEchelle& Y = echelleY_;
  // The line runs from the origin to the right end of X; when that end is above the plot, it stops
  // at Y's maximum instead. Example: slope 2, X up to 1, Y up to 1.5: y = 2 is above, so the end
  // is (0.75, 1.5).
  std::int32_t xFin = X.XWindow(X.Maxi());
  std::int32_t yFin = Y.XWindow(pente * X.Maxi());
  if (yFin < LimiteCourbe.top) {
    xFin = X.XWindow(Y.Maxi() / pente);
    yFin = Y.XWindow(Y.Maxi());
  }
  Canvas->segment(X.XWindow(0), Y.XWindow(0), xFin, yFin);
}

void TgrapheZVT::TraceRepere(const Trepere& repere) {
  if (Canvas == nullptr) return;
  Canvas->setCouleurPlume(clRouge);
  Canvas->setStylePlume(TstylePlume::psTiret);
  const auto xi = pixel(echelleX_, repere.Valeur);
  // The line is drawn even when the marker has no text.
  if (xi) Canvas->segment(*xi, LimiteCourbe.top, *xi, LimiteCourbe.bottom);
  Canvas->setStylePlume(TstylePlume::psSolide);
  // Its text at the top beside the line, on the side that has room.
  const auto boite = BoiteRepere(repere);
  if (!boite) return;
  Canvas->setCouleurFonte(clRouge);
  Canvas->setAlignementTexte(TalignementTexte::taGauche);
  Canvas->ecrireTexte(boite->left, boite->top, repere.Text);
  // Font colour back to black for the next drawing.
  Canvas->setCouleurFonte(clNoir);
}

std::optional<TRect> TgrapheZVT::BoiteRepere(const Trepere& repere) {
  if (Canvas == nullptr || repere.Text.empty()) return std::nullopt;
  const auto xi = pixel(echelleX_, repere.Valeur);
  // A marker beyond the scale keeps its line (drawn as always) without a text.
  if (!xi || *xi < LimiteCourbe.left || *xi > LimiteCourbe.right) return std::nullopt;
  const int largeur = Canvas->largeurTexte(repere.Text, HautCarac);
  // Example: xi 600, a text 60 wide, right edge 650: 663 reaches the edge, so the text goes left,
  // from 537.
  const int gauche = *xi + 3 + largeur < LimiteCourbe.right ? *xi + 3 : *xi - 3 - largeur;
  return TRect{gauche, LimiteCourbe.top + 1, gauche + largeur, LimiteCourbe.top + 1 + HautCarac};
}

} // namespace vilmaro
