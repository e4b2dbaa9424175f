// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <memory>

#include "qt/DialoguesQt.h"
#include "qt/FormatSysteme.h"
#include "qt/SignauxArret.h"
#include "qt/TraductionsQt.h"
#include "systeme/DossiersCurvalis.h"
#include "systeme/EmplacementReglages.h"
#include "systeme/InstanceUnique.h"
#include "ui/LienInstance.h"
#include "ui/StyleProgramme.h"
#include "ui/ZVTmainForm.h"

namespace {

// Start-up measurements: with VILMARO_QUITTER_APRES_AFFICHAGE set, the program says
// "affiche" on standard error once its window is first painted, and closes like its window.
class QuitteApresAffichage : public QObject {
public:
  explicit QuitteApresAffichage(TZVTmainForm& fenetre) : fenetre_(fenetre) {
    fenetre.installEventFilter(this);
  }
  bool eventFilter(QObject* objet, QEvent* evenement) override {
    if (evenement->type() == QEvent::Paint && !vu_) {
      vu_ = true;
      // After the whole window is painted, not inside its first paint.
      QTimer::singleShot(0, &fenetre_, [this] {
        std::fputs("affiche\n", stderr);
        std::fflush(stderr);
        fenetre_.arretDemande();
      });
    }
    return QObject::eventFilter(objet, evenement);
  }

private:
  TZVTmainForm& fenetre_;
  bool vu_ = false;
};

} // namespace

int main(int argc, char* argv[]) {
  // A file-size limit makes a write fail with EFBIG, reported as a full disk is,
  // instead of killing the program half-way through a save.
  std::signal(SIGXFSZ, SIG_IGN);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vilmaro"));
  // Lets a Wayland desktop match the window to its menu entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("vilmaro"));
  appliqueFormatSysteme(); // before any number is read or shown
  installeStyleProgramme();

  DialoguesQt systeme;
  TOptionsFenetre options;
  options.dossierProgramme = QCoreApplication::applicationDirPath();
  options.cheminReglages = QString::fromStdString(vilmaro::CheminReglages(
      options.dossierProgramme.toStdString() + "/", vilmaro::nomExecutable(),
      systeme.DossierSpecial(vilmaro::TDossier::Configuration)));
  // The language, before any text is made.
  const TTraductions traductions = installeTraductions(langueDuProgramme(options.cheminReglages));
  if (!traductions.manque.isEmpty())
    std::fprintf(stderr, "Traduction absente : %s\n", qPrintable(traductions.manque));
  // The folders, before any window.
  options.dossiers = vilmaro::PrepareDossiersCurvalis(systeme);

  // One copy per user: a second start hands its arguments to the first and ends. A
  // start without the lock (another holds it, or it cannot be taken) still looks for a
  // running copy first; one with the lock only for a copy that started without it.
  const std::string dossier = vilmaro::dossierInstance();
  const QString socket = QString::fromStdString(dossier + vilmaro::kSocketInstance);
  const vilmaro::TVerrouInstance verrou(dossier + vilmaro::kFichierVerrou);
  const QStringList arguments = QCoreApplication::arguments().mid(1);
  switch (
      TLienInstance::envoie(socket, TLienInstance::message(arguments), verrou.tenu() ? 0 : 3000)) {
  case TLienInstance::TIssueEnvoi::Transmis:
    return 0;
  case TLienInstance::TIssueEnvoi::SansAccuse:
    // Its arguments would be lost without a word.
    std::fprintf(stderr,
                 "Vilmaro est déjà lancé mais n'a pas accusé réception (%s) : arguments non "
                 "transmis\n",
                 socket.toLocal8Bit().constData());
    return 1;
  case TLienInstance::TIssueEnvoi::Personne:
    break; // no copy answers: this one is the copy, and opens its file itself
  }
  TLienInstance lien;
  lien.ecoute(socket);

  TZVTmainForm fenetre(options);
  fenetre.relieInstance(lien);
  // Ended from outside (the session, a terminal's Ctrl-C): closed like the window.
  TSignauxArret signaux;
  QObject::connect(&signaux, &TSignauxArret::arret, &fenetre, &TZVTmainForm::arretDemande);
  std::unique_ptr<QuitteApresAffichage> mesure;
  if (!qEnvironmentVariableIsEmpty("VILMARO_QUITTER_APRES_AFFICHAGE"))
    mesure = std::make_unique<QuitteApresAffichage>(fenetre);
  fenetre.show();
  // A data file named on the command line (a double-click in the file manager) opens
  // once the window is up.
  if (!arguments.isEmpty() && QFileInfo(arguments.front()).isFile())
    QTimer::singleShot(0, &fenetre, [&fenetre, f = arguments.front()] { fenetre.Ouvrir(f); });
  return QApplication::exec();
}
