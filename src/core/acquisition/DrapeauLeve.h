// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vilmaro {

// Raises a flag for as long as a scope runs, nested events included, and puts
// back what it was.
class TDrapeauLeve {
public:
  explicit TDrapeauLeve(bool& drapeau) : drapeau_(drapeau), avant_(drapeau) { drapeau_ = true; }
  ~TDrapeauLeve() { drapeau_ = avant_; }
  TDrapeauLeve(const TDrapeauLeve&) = delete;
  TDrapeauLeve& operator=(const TDrapeauLeve&) = delete;

private:
  bool& drapeau_;
  bool avant_;
};

} // namespace vilmaro
