// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vilmaro {

class TentreeClavier;

// The texts of the keyboard-quantity dialog "Entrée de données au clavier".
struct TChampsClavier {
  std::string symbole; // "&Symbole"
  std::string unite;   // "&Unité"
  std::string signif;  // "&Signif."
  std::string mini;    // "Minimum"
  std::string maxi;    // "Maximum"
};

// Logic of the keyboard-quantity dialog over the keyboard channel.
class TClavierDlg {
public:
  static constexpr int LongueurSymbole = 8; // characters
  static constexpr int LongueurUnite = 20;
  static constexpr double MiniDefaut = 0;
  static constexpr double MaxiDefaut = 0.1;

  explicit TClavierDlg(TentreeClavier& clavier) : clavier_(clavier) {}

  // What the edits show on activation; the dialog starts unmodified.
  TChampsClavier FormActivate();
  // "&OK": the quantity takes the texts; an empty or unreadable limit gives its
  // default. No other check (a minimum above the maximum is accepted).
  void OKBtnClick(const TChampsClavier& champs);
  // "&OK" changed the quantity (its symbol, unit, meaning or range): the points
  // typed before no longer go with it.
  bool modifie() const { return modifie_; }

private:
  TentreeClavier& clavier_;
  bool modifie_ = false;
};

// The first n characters (code points) of a UTF-8 text.
std::string DebutUtf8(const std::string& texte, int n);

} // namespace vilmaro
