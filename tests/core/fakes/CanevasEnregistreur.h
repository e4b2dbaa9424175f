// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "affichage/Canevas.h"

namespace vilmaro {

// A canvas that keeps what was drawn, with the pen and brush of each figure.
class CanevasEnregistreur : public ICanevas {
public:
  // One segment from the pen's previous position to the point given to tracerVers, stamped with
  // the pen settings current at that call, so a test can check colour, width, style and mode per
  // segment.
  struct Trait {
    int x1, y1, x2, y2;
    Tcouleur couleur;
    int epaisseur;
    TstylePlume style;
    TmodePlume mode;
  };
  struct Texte {
    int x, y;
    std::string texte;
    TalignementTexte alignement;
    Tcouleur couleur;
  };
  enum class Forme { Rectangle, Ellipse, Remplissage };
  struct Figure {
    Forme forme;
    int x1, y1, x2, y2;
    Tcouleur plume;
    Tcouleur brosse;
    TstyleBrosse styleBrosse;
  };

  // Moves the pen without drawing. leves counts these moves so a test can tell how many separate
  // polylines were started; efface resets it.
  void deplacerVers(int x, int y) override {
    x_ = x;
    y_ = y;
    ++leves;
  }
  // Records a segment from the last position, then advances the position, so calls chain:
  // deplacerVers(0,0), tracerVers(5,0), tracerVers(5,5) gives the traits (0,0)-(5,0) and
  // (5,0)-(5,5).
  void tracerVers(int x, int y) override {
    traits.push_back({x_, y_, x, y, plume_, epaisseur_, style_, mode_});
    x_ = x;
    y_ = y;
  }
  void rectangle(int x1, int y1, int x2, int y2) override {
    figures.push_back({Forme::Rectangle, x1, y1, x2, y2, plume_, brosse_, styleBrosse_});
  }
  void ellipse(int x1, int y1, int x2, int y2) override {
    figures.push_back({Forme::Ellipse, x1, y1, x2, y2, plume_, brosse_, styleBrosse_});
  }
  // The rectangle's left, top, right and bottom go into x1, y1, x2, y2 as given, with the current
  // pen and brush.
  void remplirRectangle(const TRect& r) override {
    figures.push_back(
        {Forme::Remplissage, r.left, r.top, r.right, r.bottom, plume_, brosse_, styleBrosse_});
  }
  void ecrireTexte(int x, int y, const std::string& texte) override {
    textes.push_back({x, y, texte, alignement_, couleurFonte_});
  }
  void setAlignementTexte(TalignementTexte a) override { alignement_ = a; }
  // Ignored: the recorder keeps no background state for text.
  void setFondTexteTransparent() override {}
  void setCouleurPlume(Tcouleur c) override { plume_ = c; }
  void setEpaisseurPlume(int e) override { epaisseur_ = e; }
  void setStylePlume(TstylePlume s) override { style_ = s; }
  void setModePlume(TmodePlume m) override { mode_ = m; }
  // Setting a brush colour also makes the brush solid again, so a style set earlier is lost. Set
  // the style after the colour to keep it.
  void setCouleurBrosse(Tcouleur c) override {
    brosse_ = c;
    styleBrosse_ = TstyleBrosse::bsSolide;
  }
  void setStyleBrosse(TstyleBrosse s) override { styleBrosse_ = s; }
  void setHauteurFonte(int h) override { hauteurFonte = h; }
  void setCouleurFonte(Tcouleur c) override { couleurFonte_ = c; }

  // Clears the records and the move count but keeps the pen, brush, font and alignment settings.
  void efface() {
    traits.clear();
    textes.clear();
    figures.clear();
    leves = 0;
  }
  std::vector<std::string> textesEn(TalignementTexte a) const {
    std::vector<std::string> r;
    for (const Texte& t : textes)
      if (t.alignement == a) r.push_back(t.texte);
    return r;
  }
  // Returns the first text equal to s, or nullptr. The pointer is into textes, so a later
  // ecrireTexte or efface can invalidate it.
  const Texte* texte(const std::string& s) const {
    for (const Texte& t : textes)
      if (t.texte == s) return &t;
    return nullptr;
  }
  // Selects the segments drawn with exactly this colour and width, in drawing order.
  std::vector<Trait> traitsDe(Tcouleur c, int epaisseur) const {
    std::vector<Trait> r;
    for (const Trait& t : traits)
      if (t.couleur == c && t.epaisseur == epaisseur) r.push_back(t);
    return r;
  }

  std::vector<Trait> traits;
  std::vector<Texte> textes;
  std::vector<Figure> figures;
  int hauteurFonte = 0;
  int leves = 0;

private:
  // Pen position and drawing settings as the next call will see them. These initial values apply
  // until a setter changes them.
  int x_ = 0, y_ = 0;
  Tcouleur plume_ = clNoir;
  int epaisseur_ = 1;
  TstylePlume style_ = TstylePlume::psSolide;
  TmodePlume mode_ = TmodePlume::pmCopie;
  Tcouleur brosse_ = clBlanc;
  TstyleBrosse styleBrosse_ = TstyleBrosse::bsSolide;
  Tcouleur couleurFonte_ = clNoir;
  TalignementTexte alignement_ = TalignementTexte::taGauche;
};

} // namespace vilmaro
