// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/EtiquetteRepliee.h"

#include <QResizeEvent>
#include <algorithm>

// The label wraps its text here, so the layout must give it a height that fits the wrapped lines.
TEtiquetteRepliee::TEtiquetteRepliee(const QString& texte, QWidget* parent)
    : QLabel(texte, parent) {
  setWordWrap(true);
}

QSize TEtiquetteRepliee::minimumSizeHint() const {
  QSize s = QLabel::minimumSizeHint();
  // Once the label has a real width, its minimum height becomes what its wrapped lines need at
  // that width. Before its first layout, at width 0, the plain QLabel hint stands.
  if (width() > 0) s.setHeight(std::max(s.height(), heightForWidth(width())));
  return s;
}

void TEtiquetteRepliee::resizeEvent(QResizeEvent* e) {
  QLabel::resizeEvent(e);
  // Another width may need another number of lines.
  if (e->oldSize().width() != e->size().width()) updateGeometry();
}
