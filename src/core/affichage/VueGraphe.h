// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "affichage/Graphe.h"
#include "affichage/Surimpression.h"
#include "modele/ZVTDEF.h"

namespace vilmaro {

// The Beer-Lambert results the overlay draws: NbreCalc pairs and the slope.
struct TresultatsBeer {
  std::span<const double> ConcCalc;
  std::span<const double> AbsCalc;
  double Pente = 0;
};

// What the cursor readout shows for one pointer position.
struct TlectureCurseur {
  bool visibleX = false;
  bool visibleY = false;
  std::string texteX; // caption, trailing space included
  std::string texteY;
};

// The value of the spectrum the plot names (TdonneesRun::spectreNomme) at wavelength
// lambda, interpolated between the two points around it; ValeurManquante outside the
// drawn range, where either point is missing, or without a spectrum.
double ValeurSpectreA(const TdonneesRun& donnees, double lambda);

// Top-left corners of the two cursor labels.
struct TplacementEtiquettes {
  int gaucheX = 0;
  int hautX = 0;
  int gaucheY = 0;
  int hautY = 0;
};

// The main plot view without its toolkit: the paint handler with what each mode
// adds (readout, reticle, Beer-Lambert overlay), the reticle shown and hidden in
// not-XOR mode, and the cursor readout. The window supplies the hooks.
class TvueGraphe {
public:
  explicit TvueGraphe(TgrapheZVT& graphe) : graphe_(graphe) {}

  // Writes the large readout's caption.
  std::function<void(const std::string&)> afficheValeur;
  // The acquisition's run state.
  std::function<TetatAcq()> etatAcq;
  // Refreshes the table of computed pairs and hands over the results.
  std::function<TresultatsBeer()> resultatsBeer;
  // What the analyses add over the plot (lines, fitted curve, marks, maximum, series,
  // legend), kept up to date by its owner; none: nothing added.
  std::function<const TsurimpressionGraphe*()> surimpression;

  // Full redraw of a paint area of this size; the graph's Canvas is the area's.
  void Paint(int largeur, int hauteur);
  // The plot as an image of this size on another canvas: what Paint draws, without the
  // reticle and the readout. The window's canvas and layout come back after it; the
  // window repaints to take its own scales again.
  void DessineImage(ICanevas& canevas, int largeur, int hauteur);
  // What the plot shows, in a sentence for a screen reader: the mode, the number of points
  // and the last one ("Cinétique : 12 points, le dernier t = 33 s, A = 0,512"), then the
  // maximum and the legend's lines when the analyses add them.
  std::string Description();
  // Where the last full redraw put the legend (an empty frame without one).
  const TplacementLegende& legende() const { return legende_; }
  // Whether pixel (X, Y) of the paint area is on the absorption maximum's mark.
  bool surPic(int X, int Y);
  // Writes the readout of the ordinate's shown value (valeurAff); draws the reticle at
  // the channels' shown values if it is not drawn.
  void AfficheReticule();
  // Removes the reticle if it is drawn.
  void EffaceReticule();

  // Texts and visibility of the cursor labels at pixel (X, Y) of the paint area.
  TlectureCurseur lectureCurseur(int X, int Y);
  // Where the labels go for a pointer at (X, Y): away from the pointer, toward the
  // middle of a window of this outer size, the ordinate's label under the abscissa's.
  static TplacementEtiquettes placeEtiquettes(int X, int Y, int largeurFenetre, int hauteurFenetre,
                                              int largeurX, int hauteurX);
  // The same, but off the absorption maximum's mark and text and off the legend: the
  // labels (largeurY x hauteurY the ordinate's) go to the other side of the pointer
  // when the first place would cover them, the side that covers least when all do.
  TplacementEtiquettes placeEtiquettesLibres(int X, int Y, int largeurFenetre, int hauteurFenetre,
                                             int largeurX, int hauteurX, int largeurY,
                                             int hauteurY);

  TgrapheZVT& graphe() { return graphe_; }

private:
  std::string descriptionDonnees();
  void reticuleNonXor();
  // The readout shows `valeur`; the reticle, if not drawn, goes to reticule_.
  void afficheReticule(double valeur);

  TgrapheZVT& graphe_;
  // Drawing an image: the reticle belongs to the window only.
  bool pourImage_ = false;
  TplacementLegende legende_;
  // Where the reticle is drawn, or goes next: a not-XOR cross is taken off where it was put.
  struct {
    double x = 0;
    double y = 0;
  } reticule_;
};

} // namespace vilmaro
