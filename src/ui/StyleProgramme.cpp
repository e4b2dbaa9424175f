// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/StyleProgramme.h"

#include <QApplication>
#include <QGroupBox>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>
#include <qdrawutil.h>

#include "ui/IconesBarre.h"

namespace {

// Fusion's picture of a group box's frame, and the room it keeps above it.
constexpr const char* kCadreGroupeFusion =
    ":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png";
// Added to the title line's height to give the frame's distance from the top of the box.
constexpr int kMargeCadreGroupeFusion = 3;

// The picture is read once, at the first group box frame drawn, and kept; a failed read leaves a
// null pixmap, and drawPrimitive then hands the work to the wrapped style.
const QPixmap& cadreGroupeFusion() {
  static const QPixmap image = [] {
    QImageReader lecteur(QString::fromLatin1(kCadreGroupeFusion), "png");
    lecteur.setAutoDetectImageFormat(false); // no plugin asked
    return QPixmap::fromImage(lecteur.read());
  }();
  return image;
}

} // namespace

// fusion_ is decided once, from the wrapped style's name compared without regard to case.
TStyleProgramme::TStyleProgramme(const QString& cle)
    : QProxyStyle(cle),
      fusion_(baseStyle()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) == 0) {}

void TStyleProgramme::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const {
  // Anything other than a group box frame under Fusion, or a picture that could not be read, goes
  // to the wrapped style unchanged.
  if (element != PE_FrameGroupBox || !fusion_ || cadreGroupeFusion().isNull()) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  // As Fusion draws it: below the title's line, or near the top without a title.
  int marge = kMargeCadreGroupeFusion;
  const auto* groupe = qobject_cast<const QGroupBox*>(widget);
  // A widget that is not a QGroupBox, a checkable box, or a box with a title gets the title line's
  // height added, which is the larger of the indicator and a text line: with a 16 px line and a 13
  // px indicator, marge is 3 + 16 = 19.
  if (groupe == nullptr || groupe->isCheckable() || !groupe->title().isEmpty())
    marge += qMax(pixelMetric(PM_ExclusiveIndicatorHeight, option, widget),
                  option->fontMetrics.height());
  // The 6-pixel margins keep the picture's corners and edges unscaled while its middle stretches
  // over the frame's rectangle.
  qDrawBorderPixmap(painter, option->rect.adjusted(0, marge, 0, 0), QMargins(6, 6, 6, 6),
                    cadreGroupeFusion());
}

QIcon TStyleProgramme::standardIcon(StandardPixmap icone, const QStyleOption* option,
                                    const QWidget* widget) const {
  if (icone == SP_ToolBarHorizontalExtensionButton)
    return iconeBarre(TIconeBarre::ExtensionHorizontale);
  if (icone == SP_ToolBarVerticalExtensionButton)
    return iconeBarre(TIconeBarre::ExtensionVerticale);
  return QProxyStyle::standardIcon(icone, option, widget);
}

void installeStyleProgramme() {
  // The current style's name: QProxyStyle builds a fresh instance of that same style to wrap, and
  // setStyle replaces the old one.
  const QString cle = QApplication::style()->name();
  // The application owns its style.
  QApplication::setStyle(new TStyleProgramme(cle));
}
