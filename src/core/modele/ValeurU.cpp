// SPDX-License-Identifier: GPL-3.0-or-later
#include "modele/ValeurU.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "modele/FormatNombre.h"
#include "modele/Utf8.h"
#include "modele/ValeurManquante.h"
#include "modele/ZVTUTIL.h"

namespace vilmaro {

// setNomUnite finds "V" in the SI table, so the channel starts with the volt's dimension; the
// -5..5 range comes from the member initialisers.
Tvoie::Tvoie() {
  nom = std::string("V");
  setNomUnite("V");
}

std::string Tvoie::AffVoltmetre() {
  if (valeurAff == ValeurManquante) return "  Erreur";
  std::string texte;
  // A unit name of more than three code points gets no prefix: only the value divided by
  // exposantAff is written, and no unit name is appended.
  if (LongueurUtf8(nomUnite()) > 3) {
    texte = FormatFixe(valeurAff / exposantAff, 3, 5 - nbreAvantVirgule);
  } else {
    texte = FormatUniteExp(valeurAff, exposantAff, nbreAvantVirgule);
  }
  // Aligns the decimal separator of successive readouts.
  const auto separateur = texte.find(SeparateurDecimal());
  // p is the 1-based position of the separator, or 0 without one; padding with nbreAvantVirgule -
  // p + 1 spaces puts the separator at index nbreAvantVirgule. Example: with nbreAvantVirgule 3,
  // "1,23 V" has p = 2, gets two spaces, and its separator lands at index 3.
  const int p = separateur == std::string::npos ? 0 : static_cast<int>(separateur) + 1;
  if (nbreAvantVirgule - p >= 0) {
    texte.insert(0, static_cast<std::size_t>(nbreAvantVirgule - p + 1), ' ');
  }
  return texte;
}

double Tvoie::ValeurReal(int V) const {
  return ValeurVolt(V);
}

// The 65536 codes span 20 V: -32768 gives -10 V and one step is about 0.305 mV.
double Tvoie::ValeurVolt(int V) const {
  return V * 20.0 / 65536.0;
}

void Tvoie::setMinMax() {
  // A "hPa" channel keeps its range unclamped and its exposantAff as it was; its readouts come
  // from the hPa branches of Tunite, which print rounded integers.
  if (nomUnite() == "hPa") {
    nbreAvantVirgule = 0;
    return;
  }
  if (Fmini < -10) Fmini = -10;
  if (Fmaxi > 10) Fmaxi = 10;
  OrdonneReels(Fmini, Fmaxi);
  calculeEchelleAffichage();
}

void Tvoie::calculeEchelleAffichage() {
  double m = std::fmax(std::fabs(Fmaxi), std::fabs(Fmini));
  if (!(m > 0) || !std::isfinite(m)) m = 1;
  // floor(k / 3.0) rounds negative orders down. Example: range 0..0.05 gives k = -2 and
  // exposantAff 1e-3, and since 0.05 / 1e-3 = 50, nbreAvantVirgule is 3; range -5..12 gives
  // exposantAff 1 and nbreAvantVirgule 3.
  const int k = static_cast<int>(std::floor(std::log10(m)));
  exposantAff = Puissance10(3 * static_cast<int>(std::floor(k / 3.0)));
  nbreAvantVirgule = static_cast<std::int32_t>(std::floor(std::log10(m / exposantAff))) + 2;
}

void Tvoie::load(const std::string& Avoie, const IFichierReglages& fichier) {
  nom = fichier.ReadString(Avoie, "Nom", nom);
  setNomUnite(fichier.ReadString(Avoie, "Unite", nomUnite()));
  signif = fichier.ReadString(Avoie, "Signif", "");
  Fmini = fichier.ReadFloat(Avoie, "Mini", -5);
  Fmaxi = fichier.ReadFloat(Avoie, "Maxi", 5);
  active = fichier.ReadBool(Avoie, "Active", false);
  setMinMax();
}

void Tvoie::store(const std::string& Avoie, IFichierReglages& fichier) const {
  fichier.WriteString(Avoie, "Nom", nom);
  fichier.WriteString(Avoie, "Unite", nomUnite());
  fichier.WriteString(Avoie, "Signif", signif);
  fichier.WriteFloat(Avoie, "Mini", Fmini);
  fichier.WriteFloat(Avoie, "Maxi", Fmaxi);
  fichier.WriteBool(Avoie, "Active", active);
}

std::string Tvoie::calibreVoie() {
  const bool signesOpposes = (Fmini < 0 && Fmaxi > 0) || (Fmini > 0 && Fmaxi < 0);
  if (signesOpposes) {
    // Example: -5..5 gives a span/10 of 1, above 0, hence "±" and 5; -2..10 gives 1.2, not above
    // 8, so both ends are shown, maxi first.
    if ((Fmaxi - Fmini) / 10 > Fmaxi + Fmini) return "\u00B1" + formatUnite(Fmaxi);
    return formatUniteDouble(Fmaxi, Fmini);
  }
  return Fmaxi > 0 ? formatUnite(Fmaxi) : formatUnite(Fmini);
}

void Tvoie::RazVecteur() {
  vecteurAff.fill(0);
  vecteurCourant.fill(0);
}

TCourbe::TCourbe(const std::string& Anom, const std::string& Aunite, const std::string& Asignif) {
  nom = Anom;
  setNomUnite(Aunite);
  signif = Asignif;
  Fmini = -10;
  Fmaxi = 10;
}

} // namespace vilmaro
