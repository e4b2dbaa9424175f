// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ZoneTrace.h"

#include <QMouseEvent>
#include <QPainter>

// Mouse tracking makes moves report even with no button held; the opaque flag is set because each
// paint covers every pixel with the image.
TZoneTrace::TZoneTrace(QWidget* parent) : QWidget(parent), canevas_(&image_) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
}

TZoneTrace::~TZoneTrace() {
  canevas_.termine();
}

void TZoneTrace::dessine() {
  canevas_.termine();
  // The image is rebuilt only when the widget's size changed, and is cleared to white on every
  // draw.
  if (image_.size() != size()) image_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
  image_.fill(Qt::white);
  // With no drawing function or a zero-sized area, the image stays plain white.
  if (dessin && width() > 0 && height() > 0) dessin(canevas_, width(), height());
  canevas_.termine();
}

QImage TZoneTrace::image() {
  dessine();
  return image_;
}

void TZoneTrace::paintEvent(QPaintEvent* event) {
  dessine();
  QPainter p(this);
  // The whole image is redrawn, but only the exposed rectangle is copied to the screen.
  p.drawImage(event->rect(), image_, event->rect());
}

void TZoneTrace::mouseMoveEvent(QMouseEvent* event) {
  QWidget::mouseMoveEvent(event);
  // The position is rounded to a whole pixel.
  emit sourisBouge(event->position().toPoint().x());
}

void TZoneTrace::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  // Releases of any other button are not reported.
  if (event->button() == Qt::LeftButton) emit sourisRelachee(event->position().toPoint().x());
}
