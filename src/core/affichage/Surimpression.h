// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "affichage/Canevas.h"
#include "affichage/EtiquettesRaies.h"

namespace vilmaro {

class TgrapheZVT;

// What the analyses add over the plot, in the graph's units: fitted lines and curves,
// the marks of the points the fits leave out, the absorption maximum, the stored
// spectra of a series and a small legend. Built when the data change, drawn at every
// full redraw after the graph itself.

struct TdroiteTracee {
  double pente = 0;
  double ordonnee = 0;
  Tcouleur couleur = clNoir;
  TstylePlume style = TstylePlume::psSolide;
};

enum class TmarquePoint {
  mpHorsLigne, // off the calibration line: a ring and a cross
  mpHorsGamme  // held at the reading's ceiling: a hollow square with a bar on top
};

struct TpointMarque {
  double x = 0;
  double y = 0;
  TmarquePoint marque = TmarquePoint::mpHorsLigne;
};

// The absorption maximum: a mark at (lambda, a) and its text beside it.
struct TpicTrace {
  double lambda = 0;
  double a = 0;
  std::string texte;
  // The text beside the mark; off when other curves pass above it (a series), the
  // legend then says it.
  bool texteAuPoint = true;
};

struct TligneLegende {
  std::string texte;
  // The swatch before the text: a line of this colour; none when sansTrait.
  Tcouleur couleur = clNoir;
  bool sansTrait = false;
  bool gras = false; // the swatch drawn thick (the newest spectrum)
  // Small squares of these colours after the text, a few to a line (the colour of each
  // spectrum of a series, oldest first).
  std::vector<Tcouleur> pastilles{};
};

// The colour of the solution: a swatch, and a chromatic circle (hues in degrees, red 0,
// green 120, blue 240) with the absorbed band marked and the colour seen opposite.
struct TcouleurTracee {
  Tcouleur couleur = clBlanc;
  std::optional<double> teintePercue;   // none for a white or a grey
  std::optional<double> teinteAbsorbee; // of λmax, none without one
  double bandeDe = 0;                   // the absorbed band's hues, from one end to the other
  double bandeA = 0;
  std::string textePercue;
  std::string texteAbsorbee;
  std::string description; // for the plot's accessible description
};

struct TsurimpressionGraphe {
  std::vector<TdroiteTracee> droites;
  // A fitted curve through these points (same size).
  std::vector<double> courbeX;
  std::vector<double> courbeY;
  Tcouleur couleurCourbe = clNoir;
  std::vector<TpointMarque> marques;
  std::optional<TpicTrace> pic;
  // The stored spectra of a series drawn together, oldest first, one colour each; the
  // last one thick.
  std::vector<Tcouleur> couleursSerie;
  std::vector<TligneLegende> legende;
  std::optional<TcouleurTracee> couleur;
  // A lamp's lines labelled at the top of the plot, when asked for.
  std::vector<TetiquetteRaie> raies;
  bool vide() const {
    return droites.empty() && courbeX.empty() && marques.empty() && !pic && couleursSerie.empty() &&
           legende.empty() && !couleur && raies.empty();
  }
};

enum class TcoinLegende { clHautGauche, clHautDroit, clBasGauche, clBasDroit };

struct TpointPixel {
  int x = 0;
  int y = 0;
};

// The box of this size in a corner of zone, `marge` pixels inside it.
TRect RectangleCoin(const TRect& zone, TcoinLegende coin, int largeur, int hauteur, int marge);

// The corner where a box of this size covers the fewest points (none when one is
// free), a point counting as covered when its mark (half-size rayon) touches the box;
// at equal counts, the order of TcoinLegende.
TcoinLegende ChoisitCoin(const TRect& zone, int largeur, int hauteur, int marge,
                         std::span<const TpointPixel> points, int rayon);

// Where the legend of these lines sits on the graph's canvas, and its size; drawing
// needs the graph laid out (after Draw).
struct TplacementLegende {
  TRect cadre;
  TcoinLegende coin = TcoinLegende::clHautGauche;
  int pointsCaches = 0; // points under it when no corner is free
};

// Draws the overlay over the graph just drawn (Draw has laid it out), and gives the
// legend's place (an empty frame without a legend).
TplacementLegende TraceSurimpression(TgrapheZVT& g, const TsurimpressionGraphe& s);

// The pixels of every point the plot shows now: the recorded points, or the curve of
// each shown spectrum, the overlay's marks and maximum, and the outline of the texts
// written on the plot (the markers', the maximum's), which the legend must not hide.
std::vector<TpointPixel> PointsAffiches(TgrapheZVT& g, const TsurimpressionGraphe& s);

// The box around the maximum's mark and its text where they are drawn, none when the
// maximum is not on the plot.
std::optional<TRect> BoitePic(TgrapheZVT& g, const TsurimpressionGraphe& s);

// Where the colour's box sits (its swatch and circle), none without a colour; drawing
// needs the graph laid out. Its corner is the legend's last choice.
std::optional<TRect> CadreCouleur(TgrapheZVT& g, const TsurimpressionGraphe& s);

// Whether pixel (X, Y) is on the maximum's mark (the click that takes its wavelength).
bool SurPic(TgrapheZVT& g, const TsurimpressionGraphe& s, int X, int Y);

} // namespace vilmaro
