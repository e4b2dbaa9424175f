#include "qt/CanevasQt.h"

#include <QFontMetrics>
#include <QPen>

#include <cmath>

#include "qt/TexteAffiche.h"

using namespace vilmaro;

namespace {

QColor versQColor(Tcouleur c) {
  return QColor(rouge(c), vert(c), bleu(c));
}

} // namespace

TCanevasQt::TCanevasQt(QImage* image, const QString& famille)
    : image_(image), famille_(famille), fonte_(fonteDeHauteur(famille, 13)) {}

TCanevasQt::~TCanevasQt() {
  termine();
}

QFont TCanevasQt::fonteDeHauteur(const QString& famille, int pixels, bool gras) {
  QFont fonte(famille);
  fonte.setBold(gras);
  fonte.setStyleStrategy(QFont::PreferDefault);
  const int cellule = std::max(1, pixels);
  fonte.setPixelSize(cellule);
  // A pixel size is the em; the cell (ascent + descent) is taller by the face's leading.
  const int hauteur = QFontMetrics(fonte).height();
  if (hauteur > cellule) {
    int taille = std::max(1, static_cast<int>(std::lround(cellule * double(cellule) / hauteur)));
    fonte.setPixelSize(taille);
    while (taille > 1 && QFontMetrics(fonte).height() > cellule) fonte.setPixelSize(--taille);
  }
  return fonte;
}

void TCanevasQt::termine() {
  videTrace();
  if (painter_.isActive()) painter_.end();
}

void TCanevasQt::setImage(QImage* image) {
  termine();
  image_ = image;
}

QPainter& TCanevasQt::peintre() {
  if (!painter_.isActive() && image_ != nullptr && !image_->isNull()) {
    painter_.begin(image_);
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setBackgroundMode(Qt::TransparentMode);
    if (dessinCommence) dessinCommence();
  }
  return painter_;
}

QPen TCanevasQt::plume() const {
  QPen pen(versQColor(couleurPlume_));
  pen.setWidth(epaisseurPlume_);
  // A thin line stops short of its end pixel; a thick one gets round ends, so
  // that the segments of a polyline join.
  if (epaisseurPlume_ <= 1) {
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
  } else {
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
  }
  switch (stylePlume_) {
  case TstylePlume::psSolide:
    pen.setStyle(Qt::SolidLine);
    break;
  case TstylePlume::psTiret:
    pen.setDashPattern({18.0 / std::max(1, epaisseurPlume_), 6.0 / std::max(1, epaisseurPlume_)});
    break;
  case TstylePlume::psPoint:
    pen.setDashPattern({3.0 / std::max(1, epaisseurPlume_), 3.0 / std::max(1, epaisseurPlume_)});
    break;
  }
  return pen;
}

QBrush TCanevasQt::brosse() const {
  if (styleBrosse_ == TstyleBrosse::bsVide) return Qt::NoBrush;
  return QBrush(versQColor(couleurBrosse_));
}

QPainter::CompositionMode TCanevasQt::modeComposition() const {
  return modePlume_ == TmodePlume::pmNonXor ? QPainter::RasterOp_NotSourceXorDestination
                                            : QPainter::CompositionMode_SourceOver;
}

void TCanevasQt::videTrace() {
  if (trace_.size() < 2) {
    trace_.clear();
    return;
  }
  QPainter& p = peintre();
  if (p.isActive()) {
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setPen(plume());
    p.drawPolyline(trace_);
  }
  trace_.clear();
}

void TCanevasQt::deplacerVers(int x, int y) {
  if (!trace_.isEmpty() && trace_.last() != QPoint(x, y)) videTrace();
  position_ = QPoint(x, y);
}

void TCanevasQt::tracerVers(int x, int y) {
  const QPoint fin(x, y);
  if (modePlume_ == TmodePlume::pmCopie) {
    if (trace_.isEmpty()) trace_ << position_;
    trace_ << fin;
  } else {
    // Each segment is combined with the pixels on its own, as the mode asks.
    QPainter& p = peintre();
    if (p.isActive()) {
      p.setCompositionMode(modeComposition());
      p.setPen(plume());
      p.drawLine(position_, fin);
    }
  }
  position_ = fin;
}

void TCanevasQt::rectangle(int x1, int y1, int x2, int y2) {
  videTrace();
  QPainter& p = peintre();
  if (!p.isActive() || x2 <= x1 || y2 <= y1) return;
  p.setCompositionMode(modeComposition());
  const QRect boite(x1, y1, x2 - x1, y2 - y1);
  // The outline runs on the box's own edge pixels and the brush fills what is
  // inside it, each pixel once (a not-XOR box drawn twice must vanish).
  if (styleBrosse_ == TstyleBrosse::bsSolide && boite.width() > 2 && boite.height() > 2)
    p.fillRect(boite.adjusted(1, 1, -1, -1), brosse());
  QPen pen = plume();
  pen.setJoinStyle(Qt::MiterJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  if (boite.width() == 1 || boite.height() == 1)
    p.drawLine(boite.topLeft(), boite.bottomRight());
  else
    p.drawRect(x1, y1, boite.width() - 1, boite.height() - 1);
}

void TCanevasQt::ellipse(int x1, int y1, int x2, int y2) {
  videTrace();
  QPainter& p = peintre();
  if (!p.isActive() || x2 <= x1 || y2 <= y1) return;
  p.setCompositionMode(modeComposition());
  p.setPen(plume());
  p.setBrush(brosse());
  p.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void TCanevasQt::remplirRectangle(const TRect& r) {
  videTrace();
  QPainter& p = peintre();
  if (!p.isActive() || r.right <= r.left || r.bottom <= r.top) return;
  if (styleBrosse_ == TstyleBrosse::bsVide) return;
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.fillRect(QRect(r.left, r.top, r.largeur(), r.hauteur()), brosse());
}

void TCanevasQt::ecrireTexte(int x, int y, const std::string& texte) {
  videTrace();
  QPainter& p = peintre();
  if (!p.isActive() || texte.empty()) return;
  const QString s = texteAffiche(texte);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.setFont(fonte_);
  p.setPen(versQColor(couleurFonte_));
  const QFontMetrics mesures(fonte_);
  const int largeur = mesures.horizontalAdvance(s);
  int gauche = x;
  if (alignement_ == TalignementTexte::taCentre)
    gauche = x - largeur / 2;
  else if (alignement_ == TalignementTexte::taDroite)
    gauche = x - largeur;
  p.drawText(gauche, y + mesures.ascent(), s);
}

void TCanevasQt::setAlignementTexte(TalignementTexte alignement) {
  alignement_ = alignement;
}

// Text is always drawn without a background box.
void TCanevasQt::setFondTexteTransparent() {}

void TCanevasQt::setCouleurPlume(Tcouleur couleur) {
  if (couleur != couleurPlume_) videTrace();
  couleurPlume_ = couleur;
}

void TCanevasQt::setEpaisseurPlume(int epaisseur) {
  if (epaisseur != epaisseurPlume_) videTrace();
  epaisseurPlume_ = std::max(1, epaisseur);
}

void TCanevasQt::setStylePlume(TstylePlume style) {
  if (style != stylePlume_) videTrace();
  stylePlume_ = style;
}

void TCanevasQt::setModePlume(TmodePlume mode) {
  if (mode != modePlume_) videTrace();
  modePlume_ = mode;
}

void TCanevasQt::setCouleurBrosse(Tcouleur couleur) {
  couleurBrosse_ = couleur;
  styleBrosse_ = TstyleBrosse::bsSolide;
}

void TCanevasQt::setStyleBrosse(TstyleBrosse style) {
  styleBrosse_ = style;
}

void TCanevasQt::setHauteurFonte(int pixels) {
  auto it = fontes_.find(pixels);
  if (it == fontes_.end()) it = fontes_.emplace(pixels, fonteDeHauteur(famille_, pixels)).first;
  fonte_ = it->second;
}

void TCanevasQt::setCouleurFonte(Tcouleur couleur) {
  couleurFonte_ = couleur;
}
