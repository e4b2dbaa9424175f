// SPDX-License-Identifier: GPL-3.0-or-later
#include "VueCli.h"

#include <iostream>

// Keeps the last status text in statut for the commands to read, and echoes it to standard error.
void VueCli::panneauStatut(const std::string& texte) {
  statut = texte;
  std::cerr << "statut : " << texte << std::endl;
}

void VueCli::afficheAbsent(const std::string& etiquette) {
  absent = true;
  etiquetteAbsent = etiquette;
  std::cerr << "absente : " << etiquette << std::endl;
}

// Hiding the wait panel prints nothing.
void VueCli::panneauAttente(bool visible, const std::string& texte) {
  if (visible) std::cerr << texte << " ... Patientez" << std::endl;
}

void VueCli::message(const std::string& texte) {
  messages_.push_back(texte);
  std::cerr << "message : " << texte << std::endl;
}

// The member is cleared after the move, since a moved-from vector is only valid, not guaranteed
// empty. The next call then returns only newer messages.
std::vector<std::string> VueCli::prendMessages() {
  auto m = std::move(messages_);
  messages_.clear();
  return m;
}
