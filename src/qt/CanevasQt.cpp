// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/CanevasQt.h"

#include <array>
#include <cmath>
#include <map>
#include <tuple>

#include "qt/TexteAffiche.h"
#include "qt/TraceurPixels.h"

using namespace vilmaro;

namespace {

// 0xRRGGBB from the canvas's 0xBBGGRR.
std::uint32_t versRgb(Tcouleur c) {
  // Red goes to bits 16–23, green to 8–15 and blue to 0–7. For example, red 0x12, green 0x34 and
  // blue 0x56 give 0x123456.
  return (static_cast<std::uint32_t>(rouge(c)) << 16) | (static_cast<std::uint32_t>(vert(c)) << 8) |
         static_cast<std::uint32_t>(bleu(c));
}

QColor versQColor(Tcouleur c) {
  return QColor(rouge(c), vert(c), bleu(c));
}

// Pixels drawn, pixels skipped.
constexpr std::array<int, 2> kTirets = {18, 6};
constexpr std::array<int, 2> kPoints = {3, 3};

// Every mode other than pmNonXor draws by plain copy.
TTraceurPixels::Tcombinaison combinaison(TmodePlume mode) {
  return mode == TmodePlume::pmNonXor ? TTraceurPixels::Tcombinaison::NonXor
                                      : TTraceurPixels::Tcombinaison::Copie;
}

} // namespace

// Choosing a 13-pixel font here means fonte_ is never null before the first text is drawn or
// measured.
TCanevasQt::TCanevasQt(QImage* image, const QString& famille) : image_(image), famille_(famille) {
  setHauteurFonte(13);
}

TCanevasQt::~TCanevasQt() {
  termine();
}

QFont TCanevasQt::fonteDeHauteur(const QString& famille, int pixels, bool gras) {
  // Measured once for the program's life (by the window's thread): each measure loads
  // the face at a size, and the plot, its cursor labels and the readout ask again.
  static std::map<std::tuple<QString, int, bool>, int> tailles;
  QFont fonte(famille);
  fonte.setBold(gras);
  // A requested height of zero or less is treated as 1, and that clamped value is also what the
  // cache key holds.
  const int cellule = std::max(1, pixels);
  const auto cle = std::make_tuple(famille, cellule, gras);
  if (const auto it = tailles.find(cle); it != tailles.end()) {
    fonte.setPixelSize(it->second);
    return fonte;
  }
  int taille = cellule;
  fonte.setPixelSize(taille);
  // A pixel size is the em; the cell (ascent + descent) is taller by the face's leading.
  const int hauteur = QFontMetrics(fonte).height();
  if (hauteur > cellule) {
    // This shrinks the size in proportion to the measured overshoot, then steps down one pixel at
    // a time until the cell fits. For example, a 13-pixel cell measuring 15 gives lround(13·13/15)
    // = 11 before the loop checks again.
    taille = std::max(1, static_cast<int>(std::lround(cellule * double(cellule) / hauteur)));
    fonte.setPixelSize(taille);
    while (taille > 1 && QFontMetrics(fonte).height() > cellule) fonte.setPixelSize(--taille);
  }
  tailles.emplace(cle, taille);
  return fonte;
}

// Ending the painter and clearing actif_ makes the next cible() check the format again and call
// dessinCommence again.
void TCanevasQt::termine() {
  if (painter_.isActive()) painter_.end();
  actif_ = false;
}

// The painter is ended first so that it is never left open on the previous image.
void TCanevasQt::setImage(QImage* image) {
  termine();
  image_ = image;
}

QImage* TCanevasQt::cible() {
  if (image_ == nullptr || image_->isNull()) return nullptr;
  // At the start of each drawing session, any image that is not already one of the three 32-bit
  // formats is converted in place to ARGB32_Premultiplied.
  if (!actif_) {
    const QImage::Format f = image_->format();
    if (f != QImage::Format_ARGB32_Premultiplied && f != QImage::Format_RGB32 &&
        f != QImage::Format_ARGB32)
      *image_ = image_->convertToFormat(QImage::Format_ARGB32_Premultiplied);
    actif_ = true;
    if (dessinCommence) dessinCommence();
  }
  return image_;
}

QPainter& TCanevasQt::peintre() {
  // The painter is started lazily. With no usable image, it stays inactive, which is why every
  // caller checks isActive().
  if (!painter_.isActive() && cible() != nullptr) {
    painter_.begin(image_);
    painter_.setBackgroundMode(Qt::TransparentMode);
  }
  return painter_;
}

void TCanevasQt::deplacerVers(int x, int y) {
  position_ = QPoint(x, y);
  // Resetting the phase makes each new line start its dash pattern from the beginning. Joined
  // segments drawn by tracerVers hand phase_ on from one to the next.
  phase_ = 0;
}

void TCanevasQt::tracerVers(int x, int y) {
  if (QImage* image = cible()) {
    std::span<const int> motif;
    // A solid pen leaves the pattern empty.
    if (stylePlume_ == TstylePlume::psTiret) motif = kTirets;
    if (stylePlume_ == TstylePlume::psPoint) motif = kPoints;
    TTraceurPixels(*image).ligne(position_.x(), position_.y(), x, y, epaisseurPlume_,
                                 versRgb(couleurPlume_), combinaison(modePlume_), motif, phase_);
  }
  // The position moves even when there is no image to draw on.
  position_ = QPoint(x, y);
}

void TCanevasQt::rectangle(int x1, int y1, int x2, int y2) {
  if (QImage* image = cible())
    TTraceurPixels(*image).rectangle(x1, y1, x2, y2, versRgb(couleurPlume_),
                                     styleBrosse_ == TstyleBrosse::bsSolide,
                                     versRgb(couleurBrosse_), combinaison(modePlume_));
}

void TCanevasQt::ellipse(int x1, int y1, int x2, int y2) {
  QImage* image = cible();
  if (image == nullptr || x2 <= x1 || y2 <= y1) return;
  const QSize taille(x2 - x1, y2 - y1);
  // The ellipse template is rebuilt only when the size changes. When the template is empty, the
  // corner-based drawing is used instead.
  if (taille != tailleGabarit_) {
    gabarit_ = TTraceurPixels::gabaritEllipse(taille.width(), taille.height());
    tailleGabarit_ = taille;
  }
  TTraceurPixels traceur(*image);
  const bool avecBrosse = styleBrosse_ == TstyleBrosse::bsSolide;
  if (gabarit_.empty())
    traceur.ellipse(x1, y1, x2, y2, versRgb(couleurPlume_), avecBrosse, versRgb(couleurBrosse_),
                    combinaison(modePlume_));
  else
    traceur.ellipse(x1, y1, gabarit_, versRgb(couleurPlume_), avecBrosse, versRgb(couleurBrosse_),
                    combinaison(modePlume_));
}

void TCanevasQt::remplirRectangle(const TRect& r) {
  // Right and bottom are exclusive. For example, left 0 and right 10 fill columns 0 to 9, which is
  // why one is subtracted before building the inclusive QRect.
  if (styleBrosse_ == TstyleBrosse::bsVide || r.right <= r.left || r.bottom <= r.top) return;
  // Qt's own fill of a solid colour is the fastest for the large boxes (the background).
  QPainter& p = peintre();
  if (!p.isActive()) return;
  // Source mode writes the colour straight over the pixels. Switching back to SourceOver
  // afterwards restores normal blending for text drawn later.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.fillRect(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)),
             versQColor(couleurBrosse_));
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TCanevasQt::ecrireTexte(int x, int y, const std::string& texte) {
  if (texte.empty()) return;
  QPainter& p = peintre();
  if (!p.isActive()) return;
  const QString s = texteAffiche(texte);
  p.setFont(fonte_->fonte);
  p.setPen(versQColor(couleurFonte_));
  const int largeur = fonte_->mesures.horizontalAdvance(s);
  int gauche = x;
  // The x coordinate is the anchor point. For example, centring a 40-pixel-wide string at x = 100
  // puts its left edge at 80.
  if (alignement_ == TalignementTexte::taCentre)
    gauche = x - largeur / 2;
  else if (alignement_ == TalignementTexte::taDroite)
    gauche = x - largeur;
  // Here y is the top of the text, and drawText expects the baseline, so the ascent is added.
  p.drawText(gauche, y + fonte_->mesures.ascent(), s);
}

int TCanevasQt::largeurTexte(const std::string& texte, int hauteur) const {
  // With no font chosen yet, the base canvas does the measuring.
  if (fonte_ == nullptr) return ICanevas::largeurTexte(texte, hauteur);
  return fonte_->mesures.horizontalAdvance(texteAffiche(texte));
}

void TCanevasQt::setAlignementTexte(TalignementTexte alignement) {
  alignement_ = alignement;
}

// Text is always drawn without a background box.
void TCanevasQt::setFondTexteTransparent() {}

void TCanevasQt::setCouleurPlume(Tcouleur couleur) {
  couleurPlume_ = couleur;
}
void TCanevasQt::setEpaisseurPlume(int epaisseur) {
  // A thickness of zero or less becomes 1.
  epaisseurPlume_ = std::max(1, epaisseur);
}
void TCanevasQt::setStylePlume(TstylePlume style) {
  stylePlume_ = style;
}
void TCanevasQt::setModePlume(TmodePlume mode) {
  modePlume_ = mode;
}

void TCanevasQt::setCouleurBrosse(Tcouleur couleur) {
  // Setting a brush colour also makes the brush solid, so an empty brush requires calling
  // setStyleBrosse after this.
  couleurBrosse_ = couleur;
  styleBrosse_ = TstyleBrosse::bsSolide;
}

void TCanevasQt::setStyleBrosse(TstyleBrosse style) {
  styleBrosse_ = style;
}

void TCanevasQt::setHauteurFonte(int pixels) {
  // Each pixel height is built and measured only once per canvas, then reused through fonte_.
  auto it = fontes_.find(pixels);
  if (it == fontes_.end()) {
    QFont f = fonteDeHauteur(famille_, pixels);
    it = fontes_.emplace(pixels, Fonte{f, QFontMetrics(f)}).first;
  }
  fonte_ = &it->second;
}

void TCanevasQt::setCouleurFonte(Tcouleur couleur) {
  couleurFonte_ = couleur;
}
