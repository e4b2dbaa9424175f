// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Oscillo.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "qt/TexteAffiche.h"

// The graph's Canvas is pointed at canevas_, which draws into image_. The graph's drawing
// therefore lands in this widget's picture until detache().
TOscillo::TOscillo(vilmaro::TgrapheZVT& graphe, QWidget* parent)
    : QWidget(parent), vue_(graphe), canevas_(&image_) {
  setObjectName(QStringLiteral("Oscillo"));
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(1, 1);
  graphe.Canvas = &canevas_;
  setAccessibleName(tr("Graphe"));
  decrit();
  // This hook runs when drawing starts on the canvas, including drawing started from outside
  // redessine. Inside redessine, enPeinture_ suppresses update() because paintEvent is already
  // running.
  canevas_.dessinCommence = [this] {
    decrit();
    if (!enPeinture_) update();
  };
}

void TOscillo::decrit() {
  if (detache_) return;
  setAccessibleDescription(texteAffiche(vue_.Description()));
}

TOscillo::~TOscillo() {
  detache();
}

// canevas_.termine() runs on every call, but the rest runs only once. The graph's Canvas is
// cleared only if it still points here.
void TOscillo::detache() {
  canevas_.termine();
  if (detache_) return;
  detache_ = true;
  if (graphe().Canvas == &canevas_) graphe().Canvas = nullptr;
}

// Marks the picture stale. The drawing itself waits for the next paint or image() call.
void TOscillo::Refresh() {
  decrit();
  aRedessiner_ = true;
  update();
}

void TOscillo::setAfficheur(QLabel* afficheur) {
  if (afficheur == nullptr) {
    vue_.afficheValeur = nullptr;
    return;
  }
  // The lambda keeps the raw label pointer, so the label must outlive this view or be replaced
  // with nullptr.
  vue_.afficheValeur = [afficheur](const std::string& texte) {
    afficheur->setText(texteAffiche(texte));
  };
}

void TOscillo::setEtiquettes(QLabel* labelX, QLabel* labelY) {
  labelX_ = labelX;
  labelY_ = labelY;
}

void TOscillo::setAvecReticule(bool actif) {
  avecReticule_ = actif;
}

void TOscillo::redessine() {
  if (detache_) return;
  canevas_.termine();
  const QSize taille = size();
  // The buffer is reallocated only on a size change. Its content is fully repainted by Paint.
  if (image_.size() != taille) image_ = QImage(taille, QImage::Format_ARGB32_Premultiplied);
  // The curve's limits are compared before and after drawing. graphRedessine fires only when the
  // horizontal span actually moved.
  const vilmaro::TRect avant = graphe().LimiteCourbe;
  enPeinture_ = true;
  vue_.Paint(taille.width(), taille.height());
  canevas_.termine();
  enPeinture_ = false;
  aRedessiner_ = false;
  const vilmaro::TRect& apres = graphe().LimiteCourbe;
  if (apres.left != avant.left || apres.right != avant.right)
    emit graphRedessine(apres.left, apres.right);
}

// This is a lazy redraw, run when the picture is stale or the widget has been resized since it was
// drawn.
void TOscillo::metAJour() {
  if (aRedessiner_ || image_.size() != size()) redessine();
  canevas_.termine();
}

const QImage& TOscillo::image() {
  metAJour();
  return image_;
}

void TOscillo::paintEvent(QPaintEvent* event) {
  metAJour();
  QPainter peintre(this);
  // Only the exposed rectangle is copied. The image covers the whole widget, which is why
  // WA_OpaquePaintEvent is set.
  peintre.drawImage(event->rect(), image_, event->rect());
}

void TOscillo::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  aRedessiner_ = true;
}

void TOscillo::mouseMoveEvent(QMouseEvent* event) {
  QWidget::mouseMoveEvent(event);
  if (detache_ || !avecReticule_ || labelX_ == nullptr || labelY_ == nullptr) return;
  const QPoint p = event->position().toPoint();
  const vilmaro::TlectureCurseur l = vue_.lectureCurseur(p.x(), p.y());
  labelX_->setText(texteAffiche(l.texteX));
  labelY_->setText(texteAffiche(l.texteY));
  labelX_->adjustSize();
  labelY_->adjustSize();
  const QRect fenetre = window()->frameGeometry();
  // The labels are placed within the window frame's size, from the cursor position and the labels'
  // own fitted sizes.
  const vilmaro::TplacementEtiquettes place =
      vue_.placeEtiquettesLibres(p.x(), p.y(), fenetre.width(), fenetre.height(), labelX_->width(),
                                 labelX_->height(), labelY_->width(), labelY_->height());
  labelX_->move(place.gaucheX, place.hautX);
  labelY_->move(place.gaucheY, place.hautY);
  labelX_->setVisible(l.visibleX);
  labelY_->setVisible(l.visibleY);
  labelX_->raise();
  labelY_->raise();
}

void TOscillo::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  if (detache_ || event->button() != Qt::LeftButton) return;
  const QPoint p = event->position().toPoint();
  // A left press counts only when the view finds a peak under the cursor.
  if (vue_.surPic(p.x(), p.y())) emit picClique();
}

void TOscillo::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  if (labelX_ != nullptr) labelX_->hide();
  if (labelY_ != nullptr) labelY_->hide();
}
