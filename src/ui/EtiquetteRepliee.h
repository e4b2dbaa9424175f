// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

// A word-wrapped label that a layout never makes lower than its lines need at its
// width: a plain QLabel's minimum is computed for a width it may not get, and a
// crowded column would cut its last line.
class TEtiquetteRepliee : public QLabel {
public:
  TEtiquetteRepliee(const QString& texte, QWidget* parent);
  QSize minimumSizeHint() const override;

protected:
  void resizeEvent(QResizeEvent* e) override;
};
