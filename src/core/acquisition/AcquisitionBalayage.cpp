// SPDX-License-Identifier: GPL-3.0-or-later
// The acquisition's forwarders to the scan box: its spins and edits.
#include "acquisition/Acquisition.h"

#include "acquisition/FiltresSaisie.h"

namespace vilmaro {

// Each forwarder lets the scan box handle the change; InitModeAcq runs only when the scan box's
// call returns true, so a refused or unchanged value leaves the mode as it is.
void TAcquisition::MajNombre() {
  if (Balayage.MajNombre()) InitModeAcq();
}

void TAcquisition::MajDuree(int which) {
  if (Balayage.MajDuree(which)) InitModeAcq();
}

void TAcquisition::MajDeltat() {
  if (Balayage.MajDeltat()) InitModeAcq();
}

void TAcquisition::DureeSpinUpClick() {
  if (Balayage.DureeSpinUpClick()) InitModeAcq();
}
void TAcquisition::DureeSpinDownClick() {
  if (Balayage.DureeSpinDownClick()) InitModeAcq();
}
void TAcquisition::NombreUpClick() {
  if (Balayage.NombreUpClick()) InitModeAcq();
}
void TAcquisition::NombreDownClick() {
  if (Balayage.NombreDownClick()) InitModeAcq();
}
void TAcquisition::DeltatSpinUpClick() {
  if (Balayage.DeltatSpinUpClick()) InitModeAcq();
}
void TAcquisition::DeltatSpinDownClick() {
  if (Balayage.DeltatSpinDownClick()) InitModeAcq();
}

// Enter applies the edit's text, passing true as the first argument (the edit-exit path below
// passes false). It returns 0, so no character is inserted.
char32_t TAcquisition::DureeEditKeyPress(char32_t c, const std::string& texte) {
  if (c == ToucheEntree) {
    if (Balayage.AppliqueDuree(true, texte)) InitModeAcq();
    return 0;
  }
  // Any other key goes through the duration filter, which gives the character to insert or 0.
  return FiltreDureeEdit(c);
}

char32_t TAcquisition::NbreEditKeyPress(char32_t c, const std::string& texte) {
  if (c == ToucheEntree) {
    if (Balayage.AppliqueNombre(true, texte)) InitModeAcq();
    return 0;
  }
  return FiltreNbreEdit(c);
}

char32_t TAcquisition::DeltatEditKeyPress(char32_t c, const std::string& texte) {
  if (c == ToucheEntree) {
    if (Balayage.AppliqueDeltat(true, texte)) InitModeAcq();
    return 0;
  }
  return FiltreDeltatEdit(c);
}

// Leaving an edit applies its text through the same scan-box call as Enter, with false as the
// first argument.
void TAcquisition::ChoisitDuree(const std::string& texte) {
  if (Balayage.AppliqueDuree(false, texte)) InitModeAcq();
}
void TAcquisition::ChoisitNombre(const std::string& texte) {
  if (Balayage.AppliqueNombre(false, texte)) InitModeAcq();
}
void TAcquisition::ChoisitDeltat(const std::string& texte) {
  if (Balayage.AppliqueDeltat(false, texte)) InitModeAcq();
}

} // namespace vilmaro
