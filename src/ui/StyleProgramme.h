// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

// The program's style: the desktop's, except for the toolbar's overflow button,
// whose picture the program draws. The toolbar asks for that picture as it is built,
// and the desktop's would be looked up in the icon theme (its index files, the
// image plugins), a good share of the window's start-up for a button rarely shown.
// Under Fusion the group boxes' frame is Fusion's own picture, read by the PNG reader
// alone: Fusion reads it by its name, which makes Qt load every image plugin (GIF,
// ICO, JPEG) to ask each whether it knows the file, at the first paint.
class TStyleProgramme : public QProxyStyle {
  Q_OBJECT
public:
  // `cle`: the name of the style to wrap (QStyleFactory).
  explicit TStyleProgramme(const QString& cle);

  QIcon standardIcon(StandardPixmap icone, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

private:
  bool fusion_ = false;
};

// Puts the program's style around the style the application chose (the desktop's,
// or the one given by -style or QT_STYLE_OVERRIDE).
void installeStyleProgramme();
