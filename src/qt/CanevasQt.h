#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <functional>
#include <map>

#include "display/Canevas.h"

// The graph's canvas over a QImage (32-bit, so that the not-XOR pen mode works
// in Qt's raster engine). A painter is opened on the first drawing operation
// and stays open until termine(); the pen, brush, font and current position
// live here, so they survive between painters.
class TCanevasQt final : public vilmaro::ICanevas {
public:
  // famille: the font face of the plot; the height comes from setHauteurFonte.
  explicit TCanevasQt(QImage* image, const QString& famille = QStringLiteral("DejaVu Sans"));
  ~TCanevasQt() override;
  TCanevasQt(const TCanevasQt&) = delete;
  TCanevasQt& operator=(const TCanevasQt&) = delete;

  // Ends the painter: call before the image is read, shown, resized or replaced.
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

  // The font whose character cell (ascent + descent) is `pixels` high.
  static QFont fonteDeHauteur(const QString& famille, int pixels, bool gras = false);

private:
  QPainter& peintre();
  void videTrace();
  QPen plume() const;
  QBrush brosse() const;
  QPainter::CompositionMode modeComposition() const;

  QImage* image_;
  QPainter painter_;
  QString famille_;
  std::map<int, QFont> fontes_; // by cell height: Draw asks for the same few heights
  QFont fonte_;
  QPoint position_;
  // Consecutive copy-mode segments are joined into one polyline: the same pixels,
  // drawn in one call.
  QPolygon trace_;

  vilmaro::Tcouleur couleurPlume_ = vilmaro::clNoir;
  int epaisseurPlume_ = 1;
  vilmaro::TstylePlume stylePlume_ = vilmaro::TstylePlume::psSolide;
  vilmaro::TmodePlume modePlume_ = vilmaro::TmodePlume::pmCopie;
  vilmaro::Tcouleur couleurBrosse_ = vilmaro::clBlanc;
  vilmaro::TstyleBrosse styleBrosse_ = vilmaro::TstyleBrosse::bsSolide;
  vilmaro::Tcouleur couleurFonte_ = vilmaro::clNoir;
  vilmaro::TalignementTexte alignement_ = vilmaro::TalignementTexte::taGauche;
};
