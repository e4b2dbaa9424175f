#include <QApplication>
#include <QDir>

#include "app/DossiersCurvalis.h"
#include "app/EmplacementReglages.h"
#include "app/InstanceUnique.h"
#include "qt/DialoguesQt.h"
#include "qt/FormatSysteme.h"
#include "ui/LienInstance.h"
#include "ui/SignauxArret.h"
#include "ui/ZVTmainForm.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vilmaro"));
  appliqueFormatSysteme(); // before any number is read or shown

  // The folders, before any window.
  DialoguesQt systeme;
  TOptionsFenetre options;
  options.dossiers = vilmaro::PrepareDossiersCurvalis(systeme);
  options.dossierProgramme = QCoreApplication::applicationDirPath();
  options.cheminReglages = QString::fromStdString(vilmaro::CheminReglages(
      options.dossierProgramme.toStdString() + "/", vilmaro::nomExecutable(),
      systeme.DossierSpecial(vilmaro::TDossier::Configuration)));

  // One copy per user: a second start hands its arguments to the first and ends.
  const std::string dossier = vilmaro::dossierInstance();
  const QString socket = QString::fromStdString(dossier + vilmaro::kSocketInstance);
  const vilmaro::TVerrouInstance verrou(dossier + vilmaro::kFichierVerrou);
  const QStringList arguments = QCoreApplication::arguments().mid(1);
  if (!verrou.seul()) {
    std::vector<std::string> args;
    for (const QString& a : arguments) args.push_back(a.toStdString());
    TLienInstance::envoie(socket, !arguments.isEmpty(),
                          QString::fromStdString(vilmaro::texteArguments(args)));
    return 0;
  }
  TLienInstance lien;
  lien.ecoute(socket);

  TZVTmainForm fenetre(options);
  QObject::connect(&lien, &TLienInstance::demande, &fenetre,
                   [&fenetre](bool avecArguments, const QString& texte) {
                     fenetre.recoitArguments(avecArguments ? texte : QString());
                   });
  // Ended from outside (the session, a terminal's Ctrl-C): closed like the window.
  TSignauxArret signaux;
  QObject::connect(&signaux, &TSignauxArret::arret, &fenetre, &TZVTmainForm::arretDemande);
  fenetre.show();
  return QApplication::exec();
}
