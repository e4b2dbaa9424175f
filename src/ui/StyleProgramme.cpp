#include "ui/StyleProgramme.h"

#include <QApplication>

#include "ui/IconesBarre.h"

TStyleProgramme::TStyleProgramme(const QString& cle) : QProxyStyle(cle) {}

QIcon TStyleProgramme::standardIcon(StandardPixmap icone, const QStyleOption* option,
                                    const QWidget* widget) const {
  if (icone == SP_ToolBarHorizontalExtensionButton)
    return iconeBarre(TIconeBarre::ExtensionHorizontale);
  if (icone == SP_ToolBarVerticalExtensionButton)
    return iconeBarre(TIconeBarre::ExtensionVerticale);
  return QProxyStyle::standardIcon(icone, option, widget);
}

void installeStyleProgramme() {
  const QString cle = QApplication::style()->name();
  // The application owns its style.
  QApplication::setStyle(new TStyleProgramme(cle));
}
