// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "affichage/Canevas.h"

namespace vilmaro {

// The graph's canvas as an SVG document: lines and text stay vector, so that a plot put
// in a report stays sharp when zoomed. Consecutive segments of one pen make one path.
// The not-XOR pen mode is drawn as a copy (an image has no screen to restore).
// Kept over Qt's SVG generator behind a painter canvas: on a spectrum, a kinetics with
// markers and a series of four spectra at 1280 x 720, that one wrote 1.1 to 3.9 times
// the bytes (a group with the whole state for each change, a polyline per stroke, a size
// in millimetres), and what rsvg-convert draws of it differed more from the PNG export
// (0.8 to 1.6 % of the pixels against 0.3 to 1.1 % here); both keep text as text.
class TCanevasSvg final : public ICanevas {
public:
  TCanevasSvg(int largeur, int hauteur);

  // The whole document, closed; the canvas can go on drawing after it.
  std::string document() const;

  void deplacerVers(int x, int y) override;
  void tracerVers(int x, int y) override;
  void rectangle(int x1, int y1, int x2, int y2) override;
  void ellipse(int x1, int y1, int x2, int y2) override;
  void remplirRectangle(const TRect& r) override;
  void ecrireTexte(int x, int y, const std::string& texte) override;
  void setAlignementTexte(TalignementTexte alignement) override;
  void setFondTexteTransparent() override {}

  void setCouleurPlume(Tcouleur couleur) override;
  void setEpaisseurPlume(int epaisseur) override;
  void setStylePlume(TstylePlume style) override;
  void setModePlume(TmodePlume) override {}

  void setCouleurBrosse(Tcouleur couleur) override;
  void setStyleBrosse(TstyleBrosse style) override;

  void setHauteurFonte(int pixels) override;
  void setCouleurFonte(Tcouleur couleur) override;

private:
  void fermeChemin();
  std::string plume() const;
  std::string remplissage() const;

  int largeur_;
  int hauteur_;
  std::string corps_;
  // The path being drawn and the point it ends at.
  std::string chemin_;
  int finX_ = 0;
  int finY_ = 0;
  int x_ = 0;
  int y_ = 0;
  Tcouleur couleurPlume_ = clNoir;
  int epaisseurPlume_ = 1;
  TstylePlume stylePlume_ = TstylePlume::psSolide;
  Tcouleur couleurBrosse_ = clBlanc;
  TstyleBrosse styleBrosse_ = TstyleBrosse::bsSolide;
  int hauteurFonte_ = 13;
  Tcouleur couleurFonte_ = clNoir;
  TalignementTexte alignement_ = TalignementTexte::taGauche;
};

} // namespace vilmaro
