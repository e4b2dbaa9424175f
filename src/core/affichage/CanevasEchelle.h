// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "affichage/Canevas.h"

namespace vilmaro {

// Draws on another canvas at a whole-number scale: every coordinate, pen width and font
// height multiplied by facteur. The plot is laid out at its logical size and comes out
// facteur times larger with the same look, as a high-density screen shows it (a larger
// layout instead would shrink the text against the plot).
class TCanevasEchelle final : public ICanevas {
public:
  TCanevasEchelle(ICanevas& cible, int facteur) : cible_(cible), f_(facteur < 1 ? 1 : facteur) {}

  void deplacerVers(int x, int y) override { cible_.deplacerVers(x * f_, y * f_); }
  void tracerVers(int x, int y) override { cible_.tracerVers(x * f_, y * f_); }
  void rectangle(int x1, int y1, int x2, int y2) override {
    cible_.rectangle(x1 * f_, y1 * f_, x2 * f_, y2 * f_);
  }
  void ellipse(int x1, int y1, int x2, int y2) override {
    cible_.ellipse(x1 * f_, y1 * f_, x2 * f_, y2 * f_);
  }
  void remplirRectangle(const TRect& r) override {
    cible_.remplirRectangle({r.left * f_, r.top * f_, r.right * f_, r.bottom * f_});
  }
  void ecrireTexte(int x, int y, const std::string& texte) override {
    cible_.ecrireTexte(x * f_, y * f_, texte);
  }
  void setAlignementTexte(TalignementTexte alignement) override {
    cible_.setAlignementTexte(alignement);
  }
  void setFondTexteTransparent() override { cible_.setFondTexteTransparent(); }

  void setCouleurPlume(Tcouleur couleur) override { cible_.setCouleurPlume(couleur); }
  // Width 0 is the thinnest line the canvas draws; it scales as 1.
  void setEpaisseurPlume(int epaisseur) override {
    cible_.setEpaisseurPlume((epaisseur < 1 ? 1 : epaisseur) * f_);
  }
  void setStylePlume(TstylePlume style) override { cible_.setStylePlume(style); }
  void setModePlume(TmodePlume mode) override { cible_.setModePlume(mode); }

  void setCouleurBrosse(Tcouleur couleur) override { cible_.setCouleurBrosse(couleur); }
  void setStyleBrosse(TstyleBrosse style) override { cible_.setStyleBrosse(style); }

  void setHauteurFonte(int pixels) override { cible_.setHauteurFonte(pixels * f_); }
  void setCouleurFonte(Tcouleur couleur) override { cible_.setCouleurFonte(couleur); }

private:
  ICanevas& cible_;
  int f_;
};

} // namespace vilmaro
