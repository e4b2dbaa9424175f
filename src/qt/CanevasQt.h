// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <functional>
#include <map>

#include "affichage/Canevas.h"
#include "qt/TraceurPixels.h"

// The graph's canvas over a 32-bit QImage. Lines, boxes and ellipses are written
// straight into the pixels (TTraceurPixels), which keeps the canvas's raster rules
// exact, the not-XOR mode included. Text and brush fills go through a QPainter
// opened when first needed and kept until termine(); they are always copied (the
// pen mode is for lines and figures). The pen, brush, font and current position
// live here, so they survive between painters.
class TCanevasQt final : public vilmaro::ICanevas {
public:
  // famille: the font face of the plot; the height comes from setHauteurFonte.
  explicit TCanevasQt(QImage* image, const QString& famille = QStringLiteral("DejaVu Sans"));
  ~TCanevasQt() override;
  TCanevasQt(const TCanevasQt&) = delete;
  TCanevasQt& operator=(const TCanevasQt&) = delete;

  // Ends the painter: call before the image is read, shown, resized or replaced.
  // An image of another format is turned into ARGB32_Premultiplied on first use.
  void termine();
  void setImage(QImage* image);
  QImage* image() const { return image_; }
  // Called when drawing starts again after termine(): a widget showing the image
  // schedules its repaint there.
  std::function<void()> dessinCommence;

  void deplacerVers(int x, int y) override;
  void tracerVers(int x, int y) override;
  void rectangle(int x1, int y1, int x2, int y2) override;
  void ellipse(int x1, int y1, int x2, int y2) override;
  void remplirRectangle(const vilmaro::TRect& r) override;
  void ecrireTexte(int x, int y, const std::string& texte) override;
  void setAlignementTexte(vilmaro::TalignementTexte alignement) override;
  void setFondTexteTransparent() override;

  void setCouleurPlume(vilmaro::Tcouleur couleur) override;
  void setEpaisseurPlume(int epaisseur) override;
  void setStylePlume(vilmaro::TstylePlume style) override;
  void setModePlume(vilmaro::TmodePlume mode) override;

  void setCouleurBrosse(vilmaro::Tcouleur couleur) override;
  void setStyleBrosse(vilmaro::TstyleBrosse style) override;

  void setHauteurFonte(int pixels) override;
  void setCouleurFonte(vilmaro::Tcouleur couleur) override;
  int largeurTexte(const std::string& texte, int hauteur) const override;

  // The font whose character cell (ascent + descent) is at most `pixels` high.
  static QFont fonteDeHauteur(const QString& famille, int pixels, bool gras = false);

private:
  struct Fonte {
    QFont fonte;
    QFontMetrics mesures;
  };
  // The image, ready for direct writes; null when there is nothing to draw on.
  QImage* cible();
  QPainter& peintre();

  QImage* image_;
  QPainter painter_;
  bool actif_ = false; // something was drawn since termine()
  QString famille_;
  std::map<int, Fonte> fontes_; // by cell height: Draw asks for the same few heights
  const Fonte* fonte_ = nullptr;
  QPoint position_;
  int phase_ = 0; // position in the dash pattern along a polyline
  // The point marks are many ellipses of one size: their rows are worked out once.
  QSize tailleGabarit_;
  std::vector<TTraceurPixels::TrangeeEllipse> gabarit_;

  vilmaro::Tcouleur couleurPlume_ = vilmaro::clNoir;
  int epaisseurPlume_ = 1;
  vilmaro::TstylePlume stylePlume_ = vilmaro::TstylePlume::psSolide;
  vilmaro::TmodePlume modePlume_ = vilmaro::TmodePlume::pmCopie;
  vilmaro::Tcouleur couleurBrosse_ = vilmaro::clBlanc;
  vilmaro::TstyleBrosse styleBrosse_ = vilmaro::TstyleBrosse::bsSolide;
  vilmaro::Tcouleur couleurFonte_ = vilmaro::clNoir;
  vilmaro::TalignementTexte alignement_ = vilmaro::TalignementTexte::taGauche;
};
