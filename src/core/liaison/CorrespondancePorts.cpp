// SPDX-License-Identifier: GPL-3.0-or-later
#include "liaison/CorrespondancePorts.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <tuple>

namespace vilmaro {

// Runs actualise at once, so table_ already holds the named numbers plus the machine's devices
// when construction ends; table_ is empty before that call, so no number from numeroPour survives
// into it.
TCorrespondancePorts::TCorrespondancePorts(std::map<int, std::string> nommes,
                                           Enumeration peripheriques)
    : nommes_(std::move(nommes)), enumeration_(std::move(peripheriques)) {
  actualise();
}

TCorrespondancePorts TCorrespondancePorts::depuisReglages(const IFichierReglages& fichier,
                                                          Enumeration peripheriques) {
  std::map<int, std::string> nommes;
  // With "Peripheriques" false the enumeration is dropped, and actualise then numbers only the
  // named paths.
  if (!fichier.ReadBool("Ports", "Peripheriques", true)) peripheriques = nullptr;
  for (int n = 1; n <= kNumeroMax; ++n) {
    const std::string cle = "COM" + std::to_string(n);
    // A missing key leaves its number free for a device; a key whose value is empty is skipped the
    // same way at the next line.
    if (!fichier.ValueExists("Ports", cle)) continue;
    const std::string chemin = fichier.ReadString("Ports", cle, "");
    if (!chemin.empty()) nommes[n] = chemin;
  }
  return TCorrespondancePorts(std::move(nommes), std::move(peripheriques));
}

void TCorrespondancePorts::actualise() {
  // Keep the numbers given to explicit paths.
  std::map<int, std::string> table = nommes_;
  // Numbers above 50 were given by numeroPour; they survive a new listing unless a named key now
  // claims that number, in which case the name wins.
  for (const auto& [n, c] : table_)
    if (n > kNumeroScanMax && !nommes_.count(n)) table[n] = c;
  // pris collects the paths that already have a number, so a device that is named, or that was
  // given a number above 50, gets no second one.
  std::set<std::string> pris;
  for (const auto& [n, c] : table) pris.insert(c);
  if (enumeration_) {
    int n = 1;
    for (const std::string& c : ordonnePeripheriques(enumeration_())) {
      if (pris.count(c)) continue;
      while (table.count(n)) ++n;
      // Past 255 no number is left, and the remaining devices stay unnumbered.
      if (n > kNumeroMax) break;
      table[n] = c;
      pris.insert(c);
    }
  }
  table_ = std::move(table);
}

std::string TCorrespondancePorts::chemin(int n) const {
  const auto it = table_.find(n);
  return it == table_.end() ? std::string() : it->second;
}

// A linear scan of the map in key order, so when two numbers hold the same path the lowest one is
// returned.
int TCorrespondancePorts::numero(const std::string& chemin) const {
  for (const auto& [n, c] : table_)
    if (c == chemin) return n;
  return 0;
}

int TCorrespondancePorts::numeroPour(const std::string& chemin) {
  if (const int n = numero(chemin); n != 0) return n;
  // The search starts at 51 and skips taken numbers; the entry then outlives later calls to
  // actualise (see the copy at the top of actualise).
  int n = kNumeroScanMax + 1;
  while (table_.count(n)) ++n;
  table_[n] = chemin;
  return n;
}

std::string TCorrespondancePorts::nom(int n) const {
  const std::string c = chemin(n);
  return c.empty() ? "COM" + std::to_string(n) : c;
}

std::vector<std::string> ordonnePeripheriques(std::vector<std::string> chemins) {
  static const std::string familles[] = {"/dev/ttyUSB", "/dev/ttyACM", "/dev/ttyS"};
  // The key is (family, number, ""), or (3, 0, path) for any other path. A suffix must be 1 to 6
  // digits, which keeps stol within range. For example, /dev/ttyUSB2 gives (0,2) and sorts before
  // /dev/ttyUSB10 (0,10), and /dev/ttyS0 gives (2,0).
  const auto cle = [](const std::string& c) {
    for (int f = 0; f < 3; ++f) {
      const std::string& p = familles[f];
      if (c.size() > p.size() && c.compare(0, p.size(), p) == 0 &&
          std::all_of(c.begin() + static_cast<long>(p.size()), c.end(),
                      [](unsigned char x) { return std::isdigit(x) != 0; }) &&
          c.size() - p.size() <= 6)
        return std::make_tuple(f, std::stol(c.substr(p.size())), std::string());
    }
    return std::make_tuple(3, 0L, c);
  };
  std::sort(chemins.begin(), chemins.end(),
            [&](const std::string& a, const std::string& b) { return cle(a) < cle(b); });
  // Drops each path that is repeated right after itself in the sorted order.
  chemins.erase(std::unique(chemins.begin(), chemins.end()), chemins.end());
  return chemins;
}

} // namespace vilmaro
