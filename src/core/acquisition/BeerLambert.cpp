// SPDX-License-Identifier: GPL-3.0-or-later
#include "acquisition/BeerLambert.h"

#include <algorithm>

#include "acquisition/ControlesAcq.h"
#include "modele/ValeurManquante.h"
#include "modele/ZVTUTIL.h"

namespace vilmaro {

// A unit with exactly one "/" that is neither first nor last, and with no ".", "(" or space, is
// turned over at its slash: "mmol/L" gives "L/mmol". "ppm" gives "1/ppm". Anything else is
// wrapped: "mol.L-1" gives "1/(mol.L-1)", and "a/b/c" or "/L" give "1/(a/b/c)" and "1/(/L)".
std::string UnitePente(const std::string& u) {
  if (u.empty()) return {};
  const auto barre = u.find('/');
  // One quotient of two plain names is turned over; anything else is divided into 1.
  if (barre != std::string::npos && barre > 0 && barre + 1 < u.size() &&
      u.find('/', barre + 1) == std::string::npos && u.find_first_of(".( ") == std::string::npos)
    return u.substr(barre + 1) + "/" + u.substr(0, barre);
  if (u.find_first_of("/.( ") == std::string::npos) return "1/" + u;
  return "1/(" + u + ")";
}

void TBeerLambert::CalculePente(const Vecteur& concentrations, const Vecteur& absorbances,
                                int Nbre) {
  // The slope is reset first, so a fit with no qualifying point leaves 0, and Calcul then refuses
  // with rcPenteNulle.
  Pente = 0;
  // Nbre is brought within 0..TailleVecteur, so a negative count reads nothing and a larger one
  // never reads past the vectors.
  const int n = std::clamp(Nbre, 0, static_cast<int>(TailleVecteur));
  int retenus = 0;
  double Sc = 0;
  double SA = 0;
  for (int j = 0; j < n; ++j) {
    if (EtatPointBeer(concentrations[j], absorbances[j]) == TetatPointBeer::epRetenu) {
      ++retenus;
      Sc += concentrations[j];
      SA += absorbances[j];
    }
  }
  if (retenus == 0) return;
  // Example: points (c 1, A 0.2) and (c 2, A 0.4) give 0.6 / 3 = 0.2.
  Pente = SA / Sc;
  // Only reached when a point qualified; an empty fit returns above, and the stored results keep
  // their previous concentrations.
  for (int k = 0; k < NbreCalc; ++k) ConcCalc[k] = Concentration(AbsCalc[k]);
}

double TBeerLambert::Concentration(double absorbance) const {
  // A missing absorbance has no concentration: dividing the marker would show a
  // number.
  if (absorbance == ValeurManquante) return ValeurManquante;
  return absorbance / Pente;
}

std::string TBeerLambert::TexteResultat(double valeur) {
  return valeur == ValeurManquante ? Texte(TMessage::ValeurErreur) : FloatToStrWin(valeur);
}

TBeerLambert::TresultatCalcul TBeerLambert::Calcul(double absorbance, TControlesAcq& vue) {
  // A zero slope would make Concentration divide by 0, so nothing is stored in that case.
  if (Pente == 0) return TresultatCalcul::rcPenteNulle;
  if (NbreCalc >= static_cast<int>(TailleVecteur)) return TresultatCalcul::rcListePleine;
  const int k = NbreCalc;
  AbsCalc[k] = absorbance;
  ConcCalc[k] = Concentration(absorbance);
  // Column 0 holds the concentration and column 1 the absorbance, on row k; the grid is grown to
  // at least k+1 rows before writing.
  if (vue.lignesBeer() < k + 1) vue.setLignesBeer(k + 1);
  vue.setCelluleBeer(0, k, TexteResultat(ConcCalc[k]));
  vue.setCelluleBeer(1, k, TexteResultat(AbsCalc[k]));
  if (k > 0) vue.setLigneCouranteBeer(k - 1);
  vue.TracePointBeer(ConcCalc[k], AbsCalc[k]);
  // The count is raised only after the grid and the plot have the point, so an early return leaves
  // NbreCalc unchanged.
  NbreCalc = k + 1;
  return TresultatCalcul::rcFait;
}

void TBeerLambert::RafraichitGrille(TControlesAcq& vue) const {
  // One row beyond the results is kept, and it becomes the current row below.
  if (vue.lignesBeer() < NbreCalc + 1) vue.setLignesBeer(NbreCalc + 1);
  for (int k = 0; k < NbreCalc; ++k) {
    vue.setCelluleBeer(0, k, TexteResultat(ConcCalc[k]));
    vue.setCelluleBeer(1, k, TexteResultat(AbsCalc[k]));
  }
  if (NbreCalc > 0) vue.setLigneCouranteBeer(NbreCalc);
  const int lignes = vue.lignesBeer();
  // Rows left over from a larger grid are blanked, so no stale result stays visible.
  for (int r = NbreCalc; r < lignes; ++r) {
    vue.setCelluleBeer(0, r, "");
    vue.setCelluleBeer(1, r, "");
  }
}

} // namespace vilmaro
