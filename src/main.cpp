#include <QApplication>

#include "qt/FormatSysteme.h"
#include "ui/ZVTmainForm.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vilmaro"));
  appliqueFormatSysteme(); // before any number is read or shown
  TZVTmainForm fenetre;
  fenetre.show();
  return QApplication::exec();
}
