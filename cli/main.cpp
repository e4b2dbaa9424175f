#include <QCoreApplication>

#include <iostream>

#include "CliVilmaro.h"
#include "FormatSysteme.h"

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("vilmaro"));
  std::string message;
  const auto options = litOptions(argc, argv, message);
  if (!options) {
    std::cerr << message << std::endl;
    return message.rfind("vilmaro-cli", 0) == 0 ? 0 : 2;
  }
  appliqueFormatSysteme();
  CliVilmaro cli(*options);
  cli.demarre();
  return QCoreApplication::exec();
}
