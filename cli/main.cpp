// SPDX-License-Identifier: GPL-3.0-or-later
#include <QGuiApplication>

#include <csignal>
#include <iostream>

#include "CliVilmaro.h"
#include "FormatSysteme.h"
#include "SignauxArret.h"
#include "TraductionsQt.h"

int main(int argc, char* argv[]) {
  // A file-size limit makes a write fail with EFBIG, reported as a full disk is,
  // instead of killing the CLI half-way through a save.
  std::signal(SIGXFSZ, SIG_IGN);
  // A reader that went away makes the next answer fail instead of killing the CLI:
  // it then ends as at the end of its input, the settings saved.
  std::signal(SIGPIPE, SIG_IGN);
  // The plot's images need fonts, hence a GUI application; it never shows a window, so
  // it needs no display whatever the environment says.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("vilmaro"));
  // The options' own messages speak the environment's language; the settings file they
  // name may choose another for all the rest.
  const vilmaro::TLangue langueEnvironnement =
      vilmaro::ChoisitLangue("", vilmaro::EnvironnementLangue());
  TTraductions traductions = installeTraductions(langueEnvironnement, TtextesDeQt::Omis);
  std::string message;
  const auto options = litOptions(argc, argv, message);
  if (!options) {
    std::cerr << message << std::endl;
    return message.rfind("vilmaro-cli", 0) == 0 ? 0 : 2;
  }
  appliqueFormatSysteme();
  // Messages in the user's language; file contents never depend on it. No Qt dialog ever
  // shows here: Qt's own texts are not needed.
  const vilmaro::TLangue langue =
      langueDuProgramme(QString::fromStdString(cheminReglages(*options)));
  if (langue != langueEnvironnement) {
    traductions.traducteurs.clear();
    traductions = installeTraductions(langue, TtextesDeQt::Omis);
  }
  CliVilmaro cli(*options);
  // SIGTERM and Ctrl-C end it as "quit" does: the interface left, the settings saved.
  TSignauxArret signaux;
  QObject::connect(&signaux, &TSignauxArret::arret, &cli, &CliVilmaro::arretDemande);
  cli.demarre();
  return QCoreApplication::exec();
}
