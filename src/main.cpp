#include <QApplication>

#include "ui/ZVTmainForm.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vilmaro"));
  TZVTmainForm fenetre;
  fenetre.show();
  return QApplication::exec();
}
