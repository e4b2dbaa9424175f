// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportCli.h"

#include <QStandardPaths>

#include <iostream>

// The question and its automatic answer go to standard error, away from the answer lines; the
// caller always gets yes.
bool DialoguesCli::DemandeConfirmation(const std::string& texte) {
  std::cerr << "question : " << texte << " -> Oui" << std::endl;
  return true;
}

vilmaro::TreponsePerte DialoguesCli::DemandeAvantPerte(const std::string& texte) {
  std::cerr << "question : " << texte << " -> Oui" << std::endl;
  return vilmaro::TreponsePerte::rpOui;
}

std::string DialoguesCli::DossierSpecial(vilmaro::TDossier dossier) {
  // Documents is also the default; Programmes skips the lookup and returns its fixed path at once.
  QStandardPaths::StandardLocation lieu = QStandardPaths::DocumentsLocation;
  switch (dossier) {
  case vilmaro::TDossier::Documents:
    lieu = QStandardPaths::DocumentsLocation;
    break;
  case vilmaro::TDossier::Programmes:
    return "/opt/";
  case vilmaro::TDossier::Configuration:
    lieu = QStandardPaths::GenericConfigLocation;
    break;
  case vilmaro::TDossier::Donnees:
    lieu = QStandardPaths::GenericDataLocation;
    break;
  }
  const std::string chemin = QStandardPaths::writableLocation(lieu).toStdString();
  // The result ends in exactly one slash: "/home/u/Documents" becomes "/home/u/Documents/". An
  // empty location stays empty, with no slash added.
  if (chemin.empty() || chemin.back() == '/') return chemin;
  return chemin + "/";
}
