#include "modele/ValeurU.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "modele/FormatNombre.h"
#include "modele/Utf8.h"
#include "modele/ValeurManquante.h"
#include "modele/ZVTUTIL.h"

namespace vilmaro {

Tvoie::Tvoie() {
  nom = std::string("V");
  setNomUnite("V");
}

std::string Tvoie::AffVoltmetre() {
  if (valeurAff == ValeurManquante) return "  Erreur";
  std::string texte;
  if (LongueurUtf8(nomUnite()) > 3) {
    texte = FormatFixe(valeurAff / exposantAff, 3, 5 - nbreAvantVirgule);
  } else {
    texte = FormatUniteExp(valeurAff, exposantAff, nbreAvantVirgule);
  }
  // Aligns the decimal separator of successive readouts.
  const auto separateur = texte.find(SeparateurDecimal());
  const int p = separateur == std::string::npos ? 0 : static_cast<int>(separateur) + 1;
  if (nbreAvantVirgule - p >= 0) {
    texte.insert(0, static_cast<std::size_t>(nbreAvantVirgule - p + 1), ' ');
  }
  return texte;
}

double Tvoie::ValeurReal(int V) const {
  return ValeurVolt(V);
}

double Tvoie::ValeurVolt(int V) const {
  return V * 20.0 / 65536.0;
}

void Tvoie::setMinMax() {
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

void TCourbe::setDelta(bool grandAxe) {
  OrdonneReels(Fmini, Fmaxi);
  if (Fmini == Fmaxi) Fmaxi = Fmini + 1;
  // A range the mapping cannot use (not a number, infinite, or too narrow for a
  // double to tell its ends apart) becomes 0..1.
  if (!std::isfinite(Fmaxi - Fmini) || !(Fmaxi > Fmini)) {
    Fmini = 0;
    Fmaxi = 1;
  }
  const double etendue = Fmaxi - Fmini;
  const double d = std::fmax(std::fabs(Fmini), std::fabs(Fmaxi));
  axeDateTime = nomUnite() == "s" && d > 900;

  if (axeDateTime) {
    NbreChiffre = 4;
    double s = etendue / 6;
    if (s > 86400) {
      s = std::ceil(s / 86400) * 86400;
    } else if (s > 3600) {
      double h = std::nearbyint(s / 3600);
      if (h == 5) {
        h = 6;
      } else if (h == 7) {
        h = 8;
      } else if (h >= 9 && h <= 17) {
        h = 12;
      } else if (h >= 18) {
        h = 24;
      }
      s = h * 3600;
    } else if (s > 900) {
      s = std::ceil(s / 900) * 900;
    } else {
      s = std::ceil(s / 60) * 60;
    }
    deltaAxe = s;
    pointDebut = 0;
    exposant = 1;
    return;
  }

  static constexpr double pas[] = {0.1, 0.2, 0.5, 1, 2, 5};
  const int e = static_cast<int>(std::floor(std::log10(etendue)));
  const double f = etendue * Puissance10(-e);
  const double limite = grandAxe ? 10 : 5;
  std::size_t i = 0;
  while (i + 1 < std::size(pas) && !(f / pas[i] < limite)) ++i;
  deltaAxe = pas[i] * Puissance10(e);
  NbreChiffre =
      static_cast<std::int32_t>(std::ceil(std::log10(d)) - std::floor(std::log10(deltaAxe)));
  // A quotient a rounding error puts just above a whole number still starts on it.
  pointDebut = std::ceil(Fmini / deltaAxe - 1e-9) * deltaAxe;
  exposant = Puissance10(3 * static_cast<int>(std::floor(e / 3.0)));
  const int r = static_cast<int>(std::ceil(std::log10(d / exposant)));
  if (NbreChiffre < r) NbreChiffre = r;
  NbreChiffre = std::clamp(NbreChiffre, 3, 4);
}

std::string TCourbe::FormatAxe(double x) const {
  if (axeDateTime) return FormatTemps(x);
  // Fixed from 0.00001 on; the exponent of the scientific fallback takes the digits
  // it needs.
  return FormatGeneral(x / exposant, NbreChiffre, 1, SeparateurDecimal(), -4);
}

std::string TCourbe::NomAxe() {
  if (axeDateTime) return nom;
  const std::string u = NomAff(static_cast<int>(std::lround(std::log10(exposant))));
  if (u.empty()) return nom;
  if (u.find('/') != std::string::npos) return nom + "(" + u + ")";
  return nom + "/" + u;
}

std::int32_t TCourbe::XWindow(double r) const {
  if (r == ValeurManquante || std::isnan(r)) return -1;
  constexpr double limite = 1 << 30;
  const double x = std::nearbyint(r * a + b);
  if (std::isnan(x)) return -1;
  return static_cast<std::int32_t>(std::clamp(x, -limite, limite));
}

double TCourbe::XMonde(std::int32_t xi) const {
  return (xi - b) / a;
}

} // namespace vilmaro
