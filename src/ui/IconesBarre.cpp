// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/IconesBarre.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Drawn on a 24 x 24 grid, scaled to each pixmap's side.
const QColor kEncre(0x26, 0x26, 0x26);
const QColor kGris(0x5c, 0x5c, 0x5c);
const QColor kClair(0xee, 0xf2, 0xf7);
const QColor kBleu(0x2f, 0x72, 0xc8);
const QColor kBleuFonce(0x1c, 0x4a, 0x8a);
const QColor kRouge(0xd0, 0x3b, 0x2f);

// Every stroke of the icons uses round caps and joins.
QPen trait(const QColor& couleur, qreal largeur) {
  return QPen(couleur, largeur, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Joins the points in order, from a moveTo on the first to lineTo on the rest, and closes the
// shape. It is filled with fond and stroked 1 wide in bord. An empty list gives an empty path.
void polygone(QPainter& p, std::initializer_list<QPointF> points, const QColor& fond,
              const QColor& bord) {
  QPainterPath chemin;
  bool premier = true;
  for (const QPointF& pt : points) {
    if (premier)
      chemin.moveTo(pt);
    else
      chemin.lineTo(pt);
    premier = false;
  }
  chemin.closeSubpath();
  p.setPen(trait(bord, 1));
  p.setBrush(fond);
  p.drawPath(chemin);
}

// A blue disc, the ground of "A propos" and "Aide".
void disque(QPainter& p) {
  // The disc spans 2 to 22 on the 24 grid, leaving a margin of 2 on each side.
  p.setPen(trait(kBleuFonce, 1));
  p.setBrush(kBleu);
  p.drawEllipse(QRectF(2, 2, 20, 20));
}

// The handle and the lid come first, then the tapered body. The three light stripes are drawn
// last, on top of the body.
void poubelle(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(kGris);
  p.drawRoundedRect(QRectF(9, 2.5, 6, 3), 1, 1);
  p.drawRoundedRect(QRectF(4.5, 4.5, 15, 2.5), 1, 1);
  polygone(p, {{6, 8.5}, {18, 8.5}, {17, 21.5}, {7, 21.5}}, kGris, kGris);
  p.setPen(trait(kClair, 1.2));
  for (const qreal x : {9.5, 12.0, 14.5}) p.drawLine(QPointF(x, 11), QPointF(x, 19));
}

void disquette(QPainter& p) {
  p.setPen(trait(kBleuFonce, 1));
  p.setBrush(kBleu);
  p.drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
  p.setPen(Qt::NoPen);
  p.setBrush(kClair);
  p.drawRect(QRectF(7, 3.5, 10, 6)); // the shutter
  // A dark slot on the light shutter.
  p.setBrush(kBleuFonce);
  p.drawRect(QRectF(13.5, 4.5, 2, 4));
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(6, 12.5, 12, 8), 1, 1); // the label
  p.setPen(trait(kBleu, 1));
  p.drawLine(QPointF(8, 15.5), QPointF(16, 15.5));
  p.drawLine(QPointF(8, 18), QPointF(16, 18));
}

// A small plot: its axes, three points and the line fitted through them.
void graphique(QPainter& p) {
  p.setPen(trait(kEncre, 1.6));
  p.drawLine(QPointF(4, 3), QPointF(4, 20));
  p.drawLine(QPointF(4, 20), QPointF(21, 20));
  p.setPen(trait(kRouge, 2));
  p.drawLine(QPointF(6, 18), QPointF(20, 5));
  p.setPen(trait(kBleuFonce, 1));
  p.setBrush(kBleu);
  for (const QPointF& c : {QPointF(8.5, 14.5), QPointF(12.5, 12.5), QPointF(16.5, 7.5)})
    p.drawEllipse(c, 2, 2);
}

void interrogation(QPainter& p) {
  QPainterPath crochet;
  const QRectF cercle(8.5, 5, 7, 7);
  // The circle's centre is (12, 8.5) with radius 3.5. Starting at 160° and sweeping -250°
  // (clockwise) ends at -90°, the bottom point (12, 12). lineTo then draws the stem down to 14.2.
  crochet.arcMoveTo(cercle, 160);
  crochet.arcTo(cercle, 160, -250);
  crochet.lineTo(12, 14.2);
  p.setPen(trait(Qt::white, 2.6));
  p.setBrush(Qt::NoBrush);
  p.drawPath(crochet);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(12, 17.8), 1.6, 1.6);
}

// An arc of three quarters of a turn and its arrow head.
void rechargement(QPainter& p) {
  const QPointF centre(12, 12);
  const qreal rayon = 7;
  const qreal debut = 70;
  const qreal etendue = 280;
  p.setPen(QPen(kBleu, 2.8, Qt::SolidLine, Qt::FlatCap));
  p.setBrush(Qt::NoBrush);
  // drawArc takes sixteenths of a degree: 70° becomes 1120 and 280° becomes 4480, an anticlockwise
  // arc from 70° to 350°.
  p.drawArc(QRectF(centre.x() - rayon, centre.y() - rayon, 2 * rayon, 2 * rayon),
            static_cast<int>(debut * 16), static_cast<int>(etendue * 16));
  // Angles turn anticlockwise on the screen, whose y axis points down.
  const qreal fin = (debut + etendue) * std::numbers::pi / 180;
  // The arc's end: cos 350° ≈ 0.985 and sin 350° ≈ -0.174, which gives bout ≈ (18.89, 13.22).
  const QPointF bout = centre + rayon * QPointF(std::cos(fin), -std::sin(fin));
  // This is the derivative of (cos, -sin) with respect to the angle. At 350° it is about (0.174,
  // -0.985), pointing up and to the right.
  const QPointF sens(-std::sin(fin), -std::cos(fin)); // where the arc goes on
  const QPointF dehors(std::cos(fin), -std::sin(fin));
  // The arrow head's tip is 4.2 ahead along the arc. Its base spans 3.6 on each side of the arc's
  // end, along the radius.
  polygone(p, {bout + 4.2 * sens, bout + 3.6 * dehors, bout - 3.6 * dehors}, kBleu, kBleu);
}

// "»", pointing right; turned a quarter for a toolbar down the side.
void chevrons(QPainter& p, bool bas) {
  // Rotating 90° and shifting 24 maps (x, y) to (24 - y, x). The tip (17, 12) becomes (12, 17), so
  // the chevrons point down.
  if (bas) {
    p.translate(24, 0);
    p.rotate(90);
  }
  p.setPen(trait(kEncre, 2.2));
  p.setBrush(Qt::NoBrush);
  // Two chevrons start at x 6 and 12, each 5 wide and 10 high.
  for (const qreal x : {6.0, 12.0}) {
    const QPointF points[] = {{x, 7}, {x + 5, 12}, {x, 17}};
    p.drawPolyline(points, 3);
  }
}

// Every case draws in the 24 grid's coordinates. The caller scales the painter to the pixmap.
void dessine(QPainter& p, TIconeBarre icone) {
  switch (icone) {
  case TIconeBarre::Acquisition:
    polygone(p, {{7, 4}, {20, 12}, {7, 20}}, kEncre, kEncre);
    break;
  case TIconeBarre::Stop:
    p.setPen(Qt::NoPen);
    p.setBrush(kEncre);
    p.drawRoundedRect(QRectF(5.5, 5.5, 13, 13), 1.5, 1.5);
    break;
  case TIconeBarre::RaZ:
    poubelle(p);
    break;
  case TIconeBarre::Defaire:
    polygone(p, {{3, 12}, {11, 4}, {11, 8.5}, {21, 8.5}, {21, 15.5}, {11, 15.5}, {11, 20}}, kBleu,
             kBleuFonce);
    break;
  case TIconeBarre::Repere:
    p.setPen(trait(kEncre, 2));
    p.drawLine(QPointF(6, 3), QPointF(6, 21));
    polygone(p, {{7, 3.5}, {19.5, 7.5}, {7, 11.5}}, kRouge, kRouge);
    break;
  case TIconeBarre::Sauver:
    disquette(p);
    break;
  case TIconeBarre::Analyse:
    graphique(p);
    break;
  case TIconeBarre::APropos:
    disque(p);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(12, 7), 1.7, 1.7);
    p.drawRoundedRect(QRectF(10.6, 10, 2.8, 8.5), 0.8, 0.8);
    break;
  case TIconeBarre::Aide:
    disque(p);
    interrogation(p);
    break;
  case TIconeBarre::Quitter:
    p.setPen(trait(kEncre, 3.2));
    p.drawLine(QPointF(6, 6), QPointF(18, 18));
    p.drawLine(QPointF(18, 6), QPointF(6, 18));
    break;
  case TIconeBarre::RaZPylex:
    rechargement(p);
    break;
  case TIconeBarre::ExtensionHorizontale:
  case TIconeBarre::ExtensionVerticale:
    chevrons(p, icone == TIconeBarre::ExtensionVerticale);
    break;
  }
}

// Draws each size and mode the first time it is shown: the hidden buttons' pictures,
// and the large ones on an ordinary screen, are never drawn.
class MoteurIconeBarre : public QIconEngine {
public:
  explicit MoteurIconeBarre(TIconeBarre icone) : icone_(icone) {}

  // The pixmap is made at the device's pixel ratio and tagged with it, so it covers rect in
  // logical pixels. At ratio 2, a 24 x 24 rect gets a 48 x 48 pixmap.
  void paint(QPainter* peintre, const QRect& rect, QIcon::Mode mode, QIcon::State etat) override {
    const qreal echelle = peintre->device() != nullptr ? peintre->device()->devicePixelRatioF() : 1;
    QPixmap image = pixmap(rect.size() * echelle, mode, etat);
    image.setDevicePixelRatio(echelle);
    peintre->drawPixmap(rect.topLeft(), image);
  }

  // The answer is always square, taking the smaller side of the request.
  QSize actualSize(const QSize& taille, QIcon::Mode, QIcon::State) override {
    const int cote = std::min(taille.width(), taille.height());
    return {cote, cote};
  }

  // Looks up the cache by side and mode. The state is ignored, so On and Off share one picture.
  QPixmap pixmap(const QSize& taille, QIcon::Mode mode, QIcon::State) override {
    const int cote = std::min(taille.width(), taille.height());
    if (cote <= 0) return {};
    for (const Dessin& d : dessins_)
      if (d.cote == cote && d.mode == mode) return d.image;
    QPixmap image(cote, cote);
    image.fill(Qt::transparent);
    {
      QPainter p(&image);
      p.setRenderHint(QPainter::Antialiasing);
      // The factor cote / kTailleIconeBarre maps the drawing grid onto the pixmap. A side of 48 on
      // a 24 grid scales by 2.
      p.scale(cote / qreal(kTailleIconeBarre), cote / qreal(kTailleIconeBarre));
      dessine(p, icone_);
    }
    // The painter's scope ends above, before the image is handed to the style or copied.
    if (mode != QIcon::Normal) {
      // The disabled (or selected) look of the style, as for the theme's icons.
      QStyleOption option;
      option.palette = QGuiApplication::palette();
      image = QApplication::style()->generatedIconPixmap(mode, image, &option);
    }
    // The cache gains one entry for each new pair of side and mode and is never emptied.
    dessins_.push_back({cote, mode, image});
    return image;
  }

  // The drawing grid's size and its double are reported.
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    return {QSize(kTailleIconeBarre, kTailleIconeBarre),
            QSize(2 * kTailleIconeBarre, 2 * kTailleIconeBarre)};
  }

  // The copy carries the cache already drawn.
  QIconEngine* clone() const override { return new MoteurIconeBarre(*this); }
  QString key() const override { return QStringLiteral("vilmaro-barre"); }

private:
  struct Dessin {
    int cote;
    QIcon::Mode mode;
    QPixmap image;
  };
  TIconeBarre icone_;
  std::vector<Dessin> dessins_;
};

} // namespace

// Each call makes a new engine with its own empty cache.
QIcon iconeBarre(TIconeBarre icone) {
  // QIcon owns its engine.
  return QIcon(new MoteurIconeBarre(icone));
}
