// SPDX-License-Identifier: GPL-3.0-or-later
// The six interface models and the properties of each that the simulator needs.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pylexsim {

enum class Model { ZVT2, ZVK, Ambulant, ZVT, PylexLab, ZVK2 };
constexpr std::size_t modelCount = static_cast<std::size_t>(Model::ZVK2) + 1;

struct ModelTraits {
  const char* name;         // as written on the command line
  char letter;              // first letter of its text commands, 0 for the binary PylexLab
  int baud;                 // line speed, 0 for the USB model
  int countMin, countMax;   // range of a point value that the frame can carry
  double dark;              // dark level of a lit cell, in counts
  double darkMasked;        // dark level of a masked cell (ZVT only)
  double referenceExposure; // exposure at which a blank's peak reaches 85 % of countMax
  double readNoise;         // standard deviation of the read-out noise, in counts
  int frameCells;           // cells per frame: 500, or 509 on the ZVT
  bool twoBytePoints;       // false only on the ZVT (one byte per cell)
};

const ModelTraits& traits(Model model);

// Bytes per second on its line: 8N1 at its speed, or the USB link's pace.
double lineRate(Model model);

// Bytes of a whole frame of readings.
int frameBytes(Model model);

// One line per model, in the order of Model, with the traits a test or a benchmark
// needs to know what to expect: "modele=ZVT2 liaison=serie vitesse=9600 ...".
std::string describeModels();

// Counts per exposure unit at the lamp's peak for a clear cuvette.
double sensitivity(Model model);

// Accepts the names of traits() and the program's own names "oZVT2"..., case-insensitively.
std::optional<Model> parseModel(std::string_view text);

} // namespace pylexsim
