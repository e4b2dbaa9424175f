// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace vilmaro {

class Tspectro;

// The working-wavelength edit with its up-down (450..700 nm), in the main window's
// "Spectrophotomètre" box and in the wavelength dialog. A valid typed value (three
// digits within the limits) moves the up-down and becomes the working wavelength at
// once, so that the screen never shows one wavelength while the program measures at
// another; an arrow steps from the shown position.
class TLambdaTravail {
public:
  static constexpr int Mini = 450;
  static constexpr int Maxi = 700;

  explicit TLambdaTravail(Tspectro& spectro) : spectro_(spectro) {}

  // The user typed `texte`: the new position when it is valid (nothing otherwise).
  std::optional<int> EditChange(const std::string& texte);
  // An arrow moved the up-down to v.
  void UDChanging(int v);

private:
  void appliquer(int v);
  Tspectro& spectro_;
};

} // namespace vilmaro
