// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/ResultatsClasseur.h"

#include <string>

#include "acquisition/Acquisition.h"
#include "acquisition/BeerLambert.h"
#include "donnees/DonneesRun.h"
#include "modele/ProfilMode.h"
#include "modele/ValeurManquante.h"
#include "modele/ZVTUTIL.h"

namespace vilmaro {

namespace {

// The names are the results text's own French ones: a file does not follow the language.
TResultatClasseur quantite(std::string nom, double valeur, std::string unite = {},
                           double incertitude = ValeurManquante) {
  // A quantity carries no text of its own; when no uncertainty is given, the field holds
  // ValeurManquante.
  return {std::move(nom), valeur, std::move(unite), incertitude, {}};
}

// The numbers are joined with ", ", so {2, 5, 9} gives "2, 5, 9". The value and the uncertainty
// are both missing, so the row carries only this text.
TResultatClasseur liste(std::string nom, const std::vector<int>& numeros) {
  std::string texte;
  for (const int n : numeros) texte += (texte.empty() ? "" : ", ") + std::to_string(n);
  return {std::move(nom), ValeurManquante, {}, ValeurManquante, std::move(texte)};
}

// When the calibration analysis reports an error, no rows are added. Concentrations take the
// keyboard entry's unit, and slopes take the unit UnitePente derives from it.
void beer(const TAcquisition& acq, const TdonneesRun& donnees, std::vector<TResultatClasseur>& r) {
  const TanalyseBeer a = acq.AnalyseEtalonnage();
  if (!a.erreur.empty()) return;
  const std::string uc = donnees.entreeClavier().nomUnite();
  const std::string up = UnitePente(uc);
  const Tdroite& d = a.droite;
  r.push_back(quantite("Pente (droite par l'origine)", a.penteOrigine, up));
  r.push_back(quantite("R² (droite par l'origine)", a.r2Origine));
  r.push_back(quantite("Pente (moindres carrés)", d.pente, up, d.ecartPente));
  r.push_back(quantite("Ordonnée à l'origine (moindres carrés)", d.ordonnee, "", d.ecartOrdonnee));
  r.push_back(quantite("R² (moindres carrés)", d.r2));
  r.push_back(quantite("Points utilisés", d.n));
  if (!a.horsLigne.empty()) r.push_back(liste("Points hors de la droite", a.horsLigne));
  if (!a.horsGamme.empty()) r.push_back(liste("Points hors gamme", a.horsGamme));
  const TBeerLambert& b = acq.Beer;
  // Only the last "Calcul" result is reported: with NbreCalc = 3 it is index 2. Its origin-line
  // concentration is the stored one. The least-squares concentration is computed again from the
  // same absorbance, together with its uncertainty.
  if (b.NbreCalc > 0) {
    const auto k = static_cast<std::size_t>(b.NbreCalc - 1);
    const TconcentrationDroite c = ConcentrationDroite(d, b.AbsCalc[k]);
    r.push_back(quantite("Absorbance mesurée", b.AbsCalc[k]));
    r.push_back(quantite("Concentration (droite par l'origine)", b.ConcCalc[k], uc));
    r.push_back(quantite("Concentration (moindres carrés)", c.concentration, uc, c.incertitude));
  }
}

// The unit of k follows the rate law's order. The final empty string covers any value outside the
// three orders.
const char* uniteK(TordreCinetique o) {
  switch (o) {
  case TordreCinetique::oc0:
    return "absorbance/s";
  case TordreCinetique::oc1:
    return "1/s";
  case TordreCinetique::oc2:
    return "1/(absorbance·s)";
  }
  return "";
}

void cinetique(const TAcquisition& acq, const TdonneesRun& donnees,
               std::optional<TordreCinetique> ordre, std::vector<TResultatClasseur>& r) {
  // The first six rows describe the fit AnalyseReaction returns for the requested order. Every
  // order listed in a.ordres then gets its k and R², both missing when that order was not fitted.
  const TanalyseCinetique a = acq.AnalyseReaction(ordre);
  if (!a.erreur.empty()) return;
  const TajustementOrdre& o = a.resultat();
  r.push_back(quantite("Ordre", numero(o.ordre)));
  r.push_back(quantite("k", o.k, uniteK(o.ordre), o.ecartK));
  r.push_back(quantite("Demi-vie", o.demiVie, "s"));
  r.push_back(quantite("R²", o.r2));
  r.push_back(quantite("Début", o.debut, "s"));
  r.push_back(quantite("Fin", o.fin, "s"));
  for (const TajustementOrdre& x : a.ordres) {
    const std::string n = std::to_string(numero(x.ordre));
    r.push_back(quantite("k (ordre " + n + ")", x.fait ? x.k : ValeurManquante, uniteK(x.ordre)));
    r.push_back(quantite("R² (ordre " + n + ")", x.fait ? x.r2 : ValeurManquante));
  }
  // A kinetics at several wavelengths: each further one's fit, named with it.
  for (std::size_t s = 1; s < donnees.series().size(); ++s) {
    const TanalyseCinetique b = acq.AnalyseReaction(ordre, s);
    if (!b.erreur.empty()) continue;
    const TajustementOrdre& x = b.resultat();
    const std::string l = " (" + NombreExport(acq.LambdaSerie(s)) + " nm)";
    r.push_back(quantite("Ordre" + l, numero(x.ordre)));
    r.push_back(quantite("k" + l, x.k, uniteK(x.ordre), x.ecartK));
    r.push_back(quantite("Demi-vie" + l, x.demiVie, "s"));
    r.push_back(quantite("R²" + l, x.r2));
  }
}

// When the last spectrum's peak fails, no rows are added. A stored series whose peak fails still
// gets its two rows, with missing values, so every series keeps its place.
void pics(const TAcquisition& acq, const TdonneesRun& donnees, std::vector<TResultatClasseur>& r) {
  const Tpic p = acq.PicDernierSpectre();
  if (!p.erreur.empty()) return;
  r.push_back(quantite("λmax", p.lambdaMax, "nm"));
  r.push_back(quantite("A(λmax)", p.aMax));
  // In time modes the abscissa is "t" in "s"; otherwise it is the keyboard entry's name and unit.
  // An empty unit adds no space, so the label reads " (x = 3)" rather than " (x = 3 )".
  const bool temps = profilMode(donnees.ModeAcq).temps();
  const std::string nom = temps ? "t" : donnees.entreeClavier().nom;
  const std::string unite = temps ? "s" : donnees.entreeClavier().nomUnite();
  for (const TpicSerie& s : acq.PicsSerie()) {
    const std::string quand =
        " (" + nom + " = " + NombreExport(s.abscisse) + (unite.empty() ? "" : " " + unite) + ")";
    const bool fait = s.pic.erreur.empty();
    r.push_back(quantite("λmax" + quand, fait ? s.pic.lambdaMax : ValeurManquante, "nm"));
    r.push_back(quantite("A(λmax)" + quand, fait ? s.pic.aMax : ValeurManquante));
  }
}

} // namespace

std::vector<TResultatClasseur> ResultatsClasseur(const TAcquisition& acquisition,
                                                 const TdonneesRun& donnees,
                                                 std::optional<TordreCinetique> ordre) {
  std::vector<TResultatClasseur> r;
  // Each mode's analysis picks its rows. An analysis that fails, or an analysis value outside
  // these cases, leaves the list empty.
  switch (profilMode(donnees.ModeAcq).analyse) {
  case TanalyseMode::amDroiteBeer:
    beer(acquisition, donnees, r);
    break;
  case TanalyseMode::amCinetique:
    cinetique(acquisition, donnees, ordre, r);
    break;
  case TanalyseMode::amPic:
    pics(acquisition, donnees, r);
    break;
  }
  return r;
}

} // namespace vilmaro
