// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "plateforme/FichierReglages.h"

namespace vilmaro {

// Port numbers and device paths. A number n names the path of the key "COMn" of
// the settings section "Ports" when that key exists; the machine's serial devices
// that no key names then take the free numbers 1, 2, 3 ... in the order of
// ordonnePeripheriques. A path given explicitly (command line) that has no
// number yet gets the first free number above 50, which the scan of 1..50 never
// reaches but the stored port does. The key "Peripheriques" = 0 of "Ports" leaves
// the machine's devices out (only the named numbers exist).
class TCorrespondancePorts {
public:
  static constexpr int kNumeroScanMax = 50;
  static constexpr int kNumeroMax = 255;
  using Enumeration = std::function<std::vector<std::string>()>;

  TCorrespondancePorts() = default;
  TCorrespondancePorts(std::map<int, std::string> nommes, Enumeration peripheriques);
  // The named numbers are read from the section "Ports" of fichier.
  static TCorrespondancePorts depuisReglages(const IFichierReglages& fichier,
                                             Enumeration peripheriques);

  // Lists the machine's devices again (before each detection).
  void actualise();
  // The path of number n; empty when n names nothing.
  std::string chemin(int n) const;
  // The number of a path; 0 when it has none.
  int numero(const std::string& chemin) const;
  // The number of a path, giving it one above 50 when it has none.
  int numeroPour(const std::string& chemin);
  // The port's name in messages: its path, or "COMn" when it has none.
  std::string nom(int n) const;

private:
  std::map<int, std::string> nommes_;
  Enumeration enumeration_;
  std::map<int, std::string> table_;
};

// Machine devices in a stable order: /dev/ttyUSB*, /dev/ttyACM*, /dev/ttyS* and
// then any other path, each family in increasing number, the rest by name.
std::vector<std::string> ordonnePeripheriques(std::vector<std::string> chemins);

} // namespace vilmaro
