// SPDX-License-Identifier: GPL-3.0-or-later
#include "affichage/VueGraphe.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "modele/ProfilMode.h"
#include "modele/ValeurManquante.h"

namespace vilmaro {

void TvueGraphe::Paint(int largeur, int hauteur) {
  TgrapheZVT& g = graphe_;
  if (g.Canvas == nullptr) return;
  ICanevas& c = *g.Canvas;
  g.LimiteFenetre = TRect{0, 0, largeur, hauteur};
  // The paint area's own font colour: the ordinate's labels leave the canvas blue.
  c.setCouleurFonte(clNoir);
  c.setCouleurBrosse(clBlanc);
  c.remplirRectangle(g.LimiteFenetre);
  g.Draw();

  // The reticle at the current value on the ordinate, at the bottom when it is missing
  // or off the scale, on the abscissa's start.
  const TEchelle& Y = g.echelleY();
  const double v = g.ordonnee().ValeurCourante;
  reticule_ = {g.echelleX().Mini(),
               (v == ValeurManquante || v >= Y.Maxi() || v <= Y.Mini()) ? Y.Mini() : v};

  // The readout gives the current value itself, "  Erreur" when it is missing,
  // even where the reticle has to sit at the bottom of the range.
  const TprofilMode& mode = profilMode(g.donnees().ModeAcq);
  if (mode.analyse == TanalyseMode::amDroiteBeer) {
    afficheReticule(v);
    if (g.avecBeer && resultatsBeer) {
      const TresultatsBeer r = resultatsBeer();
      const std::size_t n = std::min(r.ConcCalc.size(), r.AbsCalc.size());
      for (std::size_t i = 0; i < n; ++i) g.TracePointBeer(r.ConcCalc[i], r.AbsCalc[i]);
      if (g.donnees().Nbre > 2) g.TraceDroiteBeer(r.Pente);
    }
  } else if (!mode.spectre()) {
    if (!etatAcq || etatAcq() != TetatAcq::eaAttenteResul) afficheReticule(v);
  }
  // Last, so that the legend lies over the lines (never over a point: it takes a free
  // corner).
  legende_ = {};
  if (surimpression)
    if (const TsurimpressionGraphe* s = surimpression()) {
      // The reticle, drawn in not-XOR, is taken off and put back around it.
      const bool reticule = g.ReticuleTrace;
      if (reticule) reticuleNonXor();
      legende_ = TraceSurimpression(g, *s);
      if (reticule) reticuleNonXor();
    }
}

bool TvueGraphe::surPic(int X, int Y) {
  if (!surimpression) return false;
  const TsurimpressionGraphe* s = surimpression();
  return s != nullptr && SurPic(graphe_, *s, X, Y);
}

void TvueGraphe::DessineImage(ICanevas& canevas, int largeur, int hauteur) {
  // What the window drew with comes back however the drawing ends.
  struct Retour {
    TvueGraphe& vue;
    ICanevas* canevas;
    TRect limite;
    bool reticule;
    std::function<void(const std::string&)> valeur;
    ~Retour() {
      vue.graphe_.Canvas = canevas;
      vue.graphe_.LimiteFenetre = limite;
      vue.graphe_.ReticuleTrace = reticule;
      vue.afficheValeur = std::move(valeur);
      vue.pourImage_ = false;
    }
  } retour{*this, std::exchange(graphe_.Canvas, &canevas), graphe_.LimiteFenetre,
           graphe_.ReticuleTrace, std::exchange(afficheValeur, nullptr)};
  pourImage_ = true;
  Paint(largeur, hauteur);
}

std::string TvueGraphe::Description() {
  std::string d = descriptionDonnees();
  if (const TsurimpressionGraphe* s = surimpression ? surimpression() : nullptr) {
    if (s->pic) d += " ; " + s->pic->texte;
    if (s->couleur) d += " ; " + s->couleur->description;
    if (!s->legende.empty()) {
      d += " ; légende :";
      for (std::size_t i = 0; i < s->legende.size(); ++i)
        d += (i == 0 ? " " : ", ") + s->legende[i].texte;
    }
  }
  return d;
}

std::string TvueGraphe::descriptionDonnees() {
  TgrapheZVT& g = graphe_;
  std::string d = "Graphe " + NomModeAcq(g.donnees().ModeAcq) + " : ";
  const TprofilMode& mode = profilMode(g.donnees().ModeAcq);
  if (mode.serie())
    return d + std::to_string(std::max(0, g.donnees().Nbre)) +
           (g.donnees().Nbre > 1 ? " spectres" : " spectre");
  if (mode.spectre()) return d + g.ordonnee().nom + " en fonction de la longueur d'onde";
  const int n = std::clamp(g.donnees().Nbre, 0, static_cast<int>(TailleVecteur));
  d += std::to_string(n) + (n > 1 ? " points" : " point");
  if (n > 0) {
    const auto k = static_cast<std::size_t>(n - 1);
    const double y = g.ordonnee().vecteurAff[k];
    // Copies: writing a value names the unit, which rewrites the name of one not given.
    Tunite X = g.abscisse();
    Tunite Y = g.ordonnee();
    d += ", le dernier " + X.NomValeurUnite(g.abscisse().vecteurAff[k]) + ", " +
         (y == ValeurManquante ? Y.nom + "=Erreur" : Y.NomValeurUnite(y));
  }
  return d;
}

void TvueGraphe::reticuleNonXor() {
  ICanevas& c = *graphe_.Canvas;
  c.setModePlume(TmodePlume::pmNonXor);
  c.setEpaisseurPlume(3);
  c.setStylePlume(TstylePlume::psSolide);
  graphe_.TraceReticule(reticule_.x, reticule_.y);
  c.setModePlume(TmodePlume::pmCopie);
  c.setEpaisseurPlume(1);
}

void TvueGraphe::AfficheReticule() {
  const double y = graphe_.ordonnee().valeurAff;
  if (!graphe_.ReticuleTrace) reticule_ = {graphe_.abscisse().valeurAff, y};
  afficheReticule(y);
}

void TvueGraphe::afficheReticule(double valeur) {
  if (afficheValeur) afficheValeur(graphe_.donnees().spectro().AffVoltmetre(valeur));
  if (graphe_.Canvas == nullptr || graphe_.ReticuleTrace || pourImage_) return;
  reticuleNonXor();
  graphe_.ReticuleTrace = true;
}

void TvueGraphe::EffaceReticule() {
  if (graphe_.Canvas == nullptr || !graphe_.ReticuleTrace) return;
  reticuleNonXor();
  graphe_.ReticuleTrace = false;
}

double ValeurSpectreA(const TdonneesRun& donnees, double lambda) {
  const TdonneesRun::TspectreNomme nomme = donnees.spectreNomme();
  if (nomme.valeurs == nullptr || !std::isfinite(lambda)) return ValeurManquante;
  const Tspectro& S = donnees.spectro();
  const int bleu = S.getIndiceBleu();
  const int rouge = std::min<int>(S.getIndiceRouge(), indiceSpectreMax - 1);
  for (int i = bleu; i < rouge; ++i) {
    const double l0 = S.getLambda(static_cast<indiceSpectre>(i));
    const double l1 = S.getLambda(static_cast<indiceSpectre>(i + 1));
    if (lambda < l0 || lambda > l1) continue;
    const double v0 = nomme.valeurs[i];
    const double v1 = nomme.valeurs[i + 1];
    if (v0 == ValeurManquante || v1 == ValeurManquante) return ValeurManquante;
    return l1 > l0 ? v0 + (v1 - v0) * (lambda - l0) / (l1 - l0) : v0;
  }
  return ValeurManquante;
}

TlectureCurseur TvueGraphe::lectureCurseur(int X, int Y) {
  const TEchelle& ex = graphe_.echelleX();
  const TEchelle& ey = graphe_.echelleY();
  // Copies: writing a value names the unit, which rewrites the name of one not given.
  Tunite abscisse = graphe_.abscisse();
  Tunite ordonnee = graphe_.ordonnee();
  TlectureCurseur l;
  // Before the first layout an axis may have no extent: nothing to read then.
  if (ex.a != 0) {
    const double x = ex.XMonde(X);
    l.visibleX = ex.Mini() < x && x < ex.Maxi();
    l.texteX = abscisse.NomValeurUnite(x) + " ";
  }
  if (graphe_.donnees().voieTracee() == voieLongueurOnde) {
    // The curve's value under the pointer, not the pointer's height.
    if (ex.a == 0) return l;
    const double v = ValeurSpectreA(graphe_.donnees(), ex.XMonde(X));
    l.visibleY = l.visibleX && v != ValeurManquante;
    l.texteY = graphe_.donnees().spectro().TexteLecture(v) + " ";
    return l;
  }
  if (ey.a != 0) {
    const double y = ey.XMonde(Y);
    l.visibleY = ey.Mini() < y && y < ey.Maxi();
    l.texteY = ordonnee.NomValeurUnite(y) + " ";
  }
  return l;
}

TplacementEtiquettes TvueGraphe::placeEtiquettesLibres(int X, int Y, int largeurFenetre,
                                                       int hauteurFenetre, int largeurX,
                                                       int hauteurX, int largeurY, int hauteurY) {
  std::vector<TRect> aEviter;
  if (surimpression)
    if (const TsurimpressionGraphe* s = surimpression())
      if (const auto b = BoitePic(graphe_, *s)) aEviter.push_back(*b);
  if (legende_.cadre.largeur() > 0) aEviter.push_back(legende_.cadre);
  const auto recouvre = [&](const TplacementEtiquettes& p) {
    long long aire = 0;
    for (const TRect& r : aEviter)
      for (const TRect e : {TRect{p.gaucheX, p.hautX, p.gaucheX + largeurX, p.hautX + hauteurX},
                            TRect{p.gaucheY, p.hautY, p.gaucheY + largeurY, p.hautY + hauteurY}}) {
        const int l = std::max(r.left, e.left);
        const int t = std::max(r.top, e.top);
        const int d = std::min(r.right, e.right);
        const int b = std::min(r.bottom, e.bottom);
        if (d > l && b > t) aire += static_cast<long long>(d - l) * (b - t);
      }
    return aire;
  };
  const TplacementEtiquettes premier =
      placeEtiquettes(X, Y, largeurFenetre, hauteurFenetre, largeurX, hauteurX);
  TplacementEtiquettes meilleur = premier;
  long long moins = recouvre(premier);
  // The other corners around the pointer, the same distance away.
  const int gauches[2] = {X + 12, X - std::max(largeurX, largeurY) - 12};
  const int hauts[2] = {Y + 12, Y - hauteurX - hauteurY - 12};
  for (const int h : hauts)
    for (const int g : gauches) {
      if (moins == 0) return meilleur;
      const TplacementEtiquettes p{g, h, g, h + hauteurX};
      const long long a = recouvre(p);
      if (a < moins) {
        moins = a;
        meilleur = p;
      }
    }
  return meilleur;
}

TplacementEtiquettes TvueGraphe::placeEtiquettes(int X, int Y, int largeurFenetre,
                                                 int hauteurFenetre, int largeurX, int hauteurX) {
  TplacementEtiquettes p;
  p.hautX = Y > hauteurFenetre / 2 ? Y - 2 * hauteurX - 12 : Y + 12;
  p.gaucheX = X > largeurFenetre / 2 ? X - largeurX - 12 : X + 12;
  p.gaucheY = p.gaucheX;
  p.hautY = p.hautX + hauteurX;
  return p;
}

} // namespace vilmaro
