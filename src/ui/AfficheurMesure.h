// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

// The large readout of the current absorbance or transmittance, in the group box
// "Spectrophotomètre": a bold monospaced face 32 px high, black, first "0".
class TSpectroLabel : public QLabel {
  Q_OBJECT
public:
  explicit TSpectroLabel(QWidget* parent = nullptr);
};
