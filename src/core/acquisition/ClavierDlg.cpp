// SPDX-License-Identifier: GPL-3.0-or-later
#include "acquisition/ClavierDlg.h"

#include "modele/ValeurManquante.h"
#include "modele/VoiesNonEA.h"
#include "modele/ZVTUTIL.h"

namespace vilmaro {

namespace {

// Returns the default when the text reads as the missing-value marker, which includes an empty
// field according to OKBtnClick's contract.
double LitLimite(const std::string& texte, double defaut) {
  const double v = StrToFloatWin(texte);
  return v == ValeurManquante ? defaut : v;
}

} // namespace

std::string DebutUtf8(const std::string& texte, int n) {
  std::size_t i = 0;
  int caracteres = 0;
  while (i < texte.size()) {
    // Only bytes that are not continuation bytes (10xxxxxx) start a character. Example: for "éa"
    // with n = 1, byte 0 starts a character and the count becomes 1, byte 1 is skipped, and byte 2
    // returns substr(0, 2), which is "é".
    if ((static_cast<unsigned char>(texte[i]) & 0xC0) != 0x80) {
      if (caracteres == n) return texte.substr(0, i);
      ++caracteres;
    }
    ++i;
  }
  // Reached when the text has n characters or fewer, and also for a negative n, which the count
  // never equals.
  return texte;
}

TChampsClavier TClavierDlg::FormActivate() {
  modifie_ = false;
  // The limits are written with 15 digits, so a value read back unchanged compares equal in
  // OKBtnClick.
  return {clavier_.nom, clavier_.nomUnite(), clavier_.signif, FloatToStrPrec(clavier_.Mini(), 15),
          FloatToStrPrec(clavier_.Maxi(), 15)};
}

void TClavierDlg::OKBtnClick(const TChampsClavier& champs) {
  const std::string symbole = DebutUtf8(champs.symbole, LongueurSymbole);
  const std::string unite = DebutUtf8(champs.unite, LongueurUnite);
  const double mini = LitLimite(champs.mini, MiniDefaut);
  const double maxi = LitLimite(champs.maxi, MaxiDefaut);
  // The comparison is made before the assignments below, which overwrite the values it needs.
  modifie_ = symbole != clavier_.nom || unite != clavier_.nomUnite() ||
             champs.signif != clavier_.signif || mini != clavier_.Mini() || maxi != clavier_.Maxi();
  clavier_.nom = symbole;
  clavier_.setNomUnite(unite);
  clavier_.signif = champs.signif;
  clavier_.setMini(mini);
  clavier_.setMaxi(maxi);
}

} // namespace vilmaro
