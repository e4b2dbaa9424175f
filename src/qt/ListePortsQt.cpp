// SPDX-License-Identifier: GPL-3.0-or-later
#include "ListePortsQt.h"

#include <QSerialPortInfo>

std::vector<std::string> peripheriquesSerie() {
  // One entry per port that Qt reports, given as its system path; the list is empty when none is
  // found.
  std::vector<std::string> chemins;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
    chemins.push_back(info.systemLocation().toStdString());
  return chemins;
}
