// SPDX-License-Identifier: GPL-3.0-or-later
// What a user types: numbers, durations and unit names, read with either decimal
// separator, then shown again. Nothing typed may crash, hang or trip a sanitizer,
// and a number that was read must read back from its exported text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "affichage/EchelleAxe.h"
#include "modele/VoiesNonEA.h"
#include "modele/ZVTUTIL.h"
#include "modele/uniteKer.h"

using namespace vilmaro;

namespace {

void verifie(bool condition) {
  if (!condition) std::abort();
}

void nombre(const std::string& texte) {
  const double x = StrToFloatWin(texte);
  FloatToStrWin(x);
  FloatToStrPrec(x, 3);
  FormatFixe(x, 3, 2);
  if (x == ValeurManquante) return;
  verifie(!std::isnan(x) && !std::isinf(x));
  // The export text keeps 7 significant digits: it reads back within half a unit
  // of the 7th digit.
  const std::string exporte = FloatToStrPoint(x);
  const char separateur = SeparateurDecimal();
  setSeparateurDecimal('.');
  const double relu = StrToFloatWin(exporte);
  setSeparateurDecimal(separateur);
  if (x != 0 && std::fabs(x) > 1e-300) verifie(std::fabs(relu - x) <= 5.0000001e-7 * std::fabs(x));
}

void duree(const std::string& texte) {
  const double d = DureeEnSecondes(texte);
  verifie(!std::isnan(d));
  FormatTemps(d);
  Arrondi125(d);
  TbaseDeTemps temps;
  temps.setDureeBalayage(d);
  verifie(temps.DureeBalayage() >= 30 && temps.DureeBalayage() <= 14400);
}

void unite(const std::string& texte) {
  TCourbe voie("x", "", "");
  voie.setNomUnite(texte);
  for (const int p : {0, 3, -3, -27, 24}) voie.NomAff(p);
  voie.formatUnite(1234.5);
  voie.formatUnite(-0.000321);
  voie.formatUniteDouble(-2, 8);
  voie.FormatUniteExp(1.5, 1e-3, 3);
  voie.NomValeurUnite(42);
  voie.setMini(-1);
  voie.setMaxi(2000);
  TEchelle echelle;
  echelle.setDelta(voie, true);
  echelle.NomAxe(voie);
  echelle.FormatAxe(1500);
  voie.setMinMax();
  voie.valeurAff = 0.5;
  voie.AffVoltmetre();
  voie.calibreVoie();
  // Reading a name does not depend on what the unit held before.
  Tunite neuve, reutilisee;
  reutilisee.setNomUnite("1E5 kg.m/s2");
  neuve.setNomUnite(texte);
  reutilisee.setNomUnite(texte);
  verifie(neuve.Correct == reutilisee.Correct && neuve.Puissance == reutilisee.Puissance &&
          neuve.Dimension == reutilisee.Dimension && neuve.SansDim == reutilisee.SansDim);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  if (taille == 0) return 0;
  // The first byte chooses the system separators.
  setSeparateurDecimal((donnees[0] & 1) ? ',' : '.');
  setSeparateurHeure((donnees[0] & 2) ? '.' : ':');
  const std::string texte(reinterpret_cast<const char*>(donnees) + 1, taille - 1);
  nombre(texte);
  duree(texte);
  unite(texte);
  return 0;
}
