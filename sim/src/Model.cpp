// SPDX-License-Identifier: GPL-3.0-or-later
#include "Model.h"

#include <array>
#include <cctype>
#include <cstdio>

namespace pylexsim {

namespace {

// Dark levels sit inside the program's plausibility bounds; the reference exposures put a
// good blank in the middle of the exposure ranges the program searches.
constexpr std::array<ModelTraits, modelCount> table{{
    {"ZVT2", 'W', 9600, 1, 65536, 10400.0, 10400.0, 20.0, 8.0, 500, true},
    {"ZVK", 'Y', 9600, 0, 32767, 5200.0, 5200.0, 20.0, 4.0, 500, true},
    {"Ambulant", 'Z', 9600, 1, 1024, 160.0, 160.0, 20.0, 0.4, 500, true},
    {"ZVT", 'X', 9600, 0, 255, 40.0, 8.0, 60.0, 0.3, 509, false},
    {"PylexLab", 0, 115200, 1, 4096, 700.0, 700.0, 20.0, 1.0, 500, true},
    {"ZVK2", 'W', 0, 1, 65536, 10400.0, 10400.0, 20.0, 8.0, 500, true},
}};

// Lengths must match before the byte-by-byte tolower comparison, so "zvt" never matches "ZVT2".
bool sameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

} // namespace

// Indexes the table by the enum's value, so the table rows must stay in the order of Model.
const ModelTraits& traits(Model model) {
  return table[static_cast<std::size_t>(model)];
}

// 8N1 sends ten bits per byte, so 9600 baud gives 960 bytes per second. Baud 0 (the USB model)
// gets a fixed 64000.
double lineRate(Model model) {
  const int baud = traits(model).baud;
  return baud > 0 ? baud / 10.0 : 64000.0;
}

// ZVT2 gives 2 x 500 = 1000 bytes; the ZVT, with one byte per cell, gives 509.
int frameBytes(Model model) {
  const ModelTraits& t = traits(model);
  return t.twoBytePoints ? 2 * t.frameCells : t.frameCells;
}

std::string describeModels() {
  std::string lines;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const Model model = static_cast<Model>(i);
    const ModelTraits& t = table[i];
    char line[256];
    // debit and octets_trame come from lineRate and frameBytes, not straight from the row, so they
    // show what the simulator actually uses.
    std::snprintf(line, sizeof line,
                  "modele=%s liaison=%s vitesse=%d debit=%g octets_trame=%d compte_min=%d "
                  "compte_max=%d noir=%g pose_reference=%g\n",
                  t.name, t.baud > 0 ? "serie" : "usb", t.baud, lineRate(model), frameBytes(model),
                  t.countMin, t.countMax, t.dark, t.referenceExposure);
    lines += line;
  }
  return lines;
}

double sensitivity(Model model) {
  const ModelTraits& t = traits(model);
  // Counts above dark per exposure unit at the reference exposure. For ZVT2 this is (0.85 x 65536
  // - 10400) / 20, about 2265; for the ZVT it is (0.85 x 255 - 40) / 60, about 2.95.
  return (0.85 * t.countMax - t.dark) / t.referenceExposure;
}

std::optional<Model> parseModel(std::string_view text) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    const std::string_view name = table[i].name;
    // Also accepts a leading lowercase 'o' before a model name, so "oZVT2" gives ZVT2. The first
    // row that matches wins.
    if (sameText(text, name) ||
        (text.size() == name.size() + 1 && (text[0] == 'o') && sameText(text.substr(1), name)))
      return static_cast<Model>(i);
  }
  return std::nullopt;
}

} // namespace pylexsim
