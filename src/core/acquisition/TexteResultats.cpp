// SPDX-License-Identifier: GPL-3.0-or-later
#include "acquisition/TexteResultats.h"

#include "acquisition/Acquisition.h"
#include "affichage/Graphe.h"
#include "langue/Messages.h"
#include "modele/ProfilMode.h"
#include "modele/ValeurManquante.h"
#include "modele/ZVTUTIL.h"

namespace vilmaro {

namespace {

// The ValeurManquante sentinel prints as the error message instead of a number.
std::string nombre(double v) {
  return v == ValeurManquante ? Texte(TMessage::ValeurErreur) : FloatToStrWin(v);
}

// "nom : valeur unité", the unit left out when there is none.
std::string ligne(const std::string& nom, const std::string& valeur, const std::string& unite) {
  // The unit is joined to the value with one space before the message lays out name and value; the
  // trailing newline lets the lines simply be concatenated.
  return Texte(TMessage::LigneResultat, {nom, valeur + (unite.empty() ? "" : " " + unite)}) + "\n";
}

std::string ligne(TMessage nom, const std::string& valeur, const std::string& unite) {
  return ligne(Texte(nom), valeur, unite);
}

// An R^2 over equal absorbances has no value.
std::string nombreR2(double v) {
  // Same sentinel as in nombre, but shown as undefined rather than as an error.
  return v == ValeurManquante ? Texte(TMessage::ValeurIndefinie) : FloatToStrWin(v);
}

std::string numeros(const std::vector<int>& v) {
  std::string s;
  // Comma-separated: {3, 7} gives "3, 7", and an empty vector gives an empty string.
  for (const int n : v) s += (s.empty() ? "" : ", ") + std::to_string(n);
  return s;
}

std::string texteBeer(const TAcquisition& acq, TgrapheZVT& g) {
  const TanalyseBeer a = acq.AnalyseEtalonnage();
  // The error is dropped here; TexteResultats sees the empty text and fetches it by running
  // AnalyseEtalonnage again.
  if (!a.erreur.empty()) return {};
  const std::string uc = g.donnees().entreeClavier().nomUnite();
  // The slope's unit is derived from the keyboard quantity's concentration unit.
  const std::string up = UnitePente(uc);
  const Tdroite& d = a.droite;
  std::string t;
  t += ligne(TMessage::ResultatPenteOrigine, nombre(a.penteOrigine), up);
  t += ligne(TMessage::ResultatR2Origine, nombreR2(a.r2Origine), "");
  // Slope and intercept are each followed by their standard deviation after "±".
  t += ligne(TMessage::ResultatPenteMoindresCarres, nombre(d.pente) + " ± " + nombre(d.ecartPente),
             up);
  t += ligne(TMessage::ResultatOrdonneeMoindresCarres,
             nombre(d.ordonnee) + " ± " + nombre(d.ecartOrdonnee), "");
  t += ligne(TMessage::ResultatR2MoindresCarres, nombreR2(d.r2), "");
  t += ligne(TMessage::ResultatPointsUtilises, std::to_string(d.n), "");
  // Outlier and out-of-range point numbers are written only when there are any.
  if (!a.horsLigne.empty()) t += ligne(TMessage::ResultatPointsHorsLigne, numeros(a.horsLigne), "");
  if (!a.horsGamme.empty()) t += ligne(TMessage::ResultatPointsHorsGamme, numeros(a.horsGamme), "");
  const TBeerLambert& b = acq.Beer;
  // Only the last "Calcul" entry is reported: with NbreCalc 3, index 2 of AbsCalc and ConcCalc.
  // The origin-line concentration is taken as stored, while the least-squares one and its
  // uncertainty are recomputed from d.
  if (b.NbreCalc > 0) {
    const auto k = static_cast<std::size_t>(b.NbreCalc - 1);
    const TconcentrationDroite c = ConcentrationDroite(d, b.AbsCalc[k]);
    t += ligne(TMessage::ResultatAbsorbanceMesuree, nombre(b.AbsCalc[k]), "");
    t += ligne(TMessage::ResultatConcentrationOrigine, nombre(b.ConcCalc[k]), uc);
    t += ligne(TMessage::ResultatConcentrationMoindresCarres,
               nombre(c.concentration) + " ± " + nombre(c.incertitude), uc);
  }
  return t;
}

// The rate constant's unit depends on the order; a value outside the three cases gives an empty
// unit.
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

std::string texteCinetique(const TAcquisition& acq, std::optional<TordreCinetique> ordre,
                           std::string& erreur) {
  // With no ordre the analysis picks the order itself; an error goes out through erreur and leaves
  // the text empty.
  const TanalyseCinetique a = acq.AnalyseReaction(ordre);
  if (!a.erreur.empty()) {
    erreur = a.erreur;
    return {};
  }
  // resultat() is the fit of the retained order; the loop below then lists the R² of every order
  // in a.ordres, and an order whose fit was not done shows the error text.
  const TajustementOrdre& o = a.resultat();
  std::string t;
  t += ligne(TMessage::ResultatOrdre, std::to_string(numero(o.ordre)), "");
  t += ligne("k", nombre(o.k) + " ± " + nombre(o.ecartK), uniteK(o.ordre));
  t += ligne(TMessage::ResultatDemiVie, nombre(o.demiVie), "s");
  t += ligne("R²", nombre(o.r2), "");
  t += ligne(TMessage::ResultatDebut, nombre(o.debut), "s");
  t += ligne(TMessage::ResultatFin, nombre(o.fin), "s");
  for (const TajustementOrdre& x : a.ordres)
    t += ligne(Texte(TMessage::ResultatR2Ordre, {std::to_string(numero(x.ordre))}),
               x.fait ? nombre(x.r2) : Texte(TMessage::ValeurErreur), "");
  return t;
}

std::string textePics(const TAcquisition& acq, TgrapheZVT& g, std::string& erreur) {
  // The last spectrum's peak comes first; if it fails, nothing is written and its error is passed
  // out.
  const Tpic p = acq.PicDernierSpectre();
  if (!p.erreur.empty()) {
    erreur = p.erreur;
    return {};
  }
  std::string t;
  t += ligne("λmax", nombre(p.lambdaMax), "nm");
  // The maximum's value under the spectrum's own name: "A", or "I" (%) in emission.
  const TCourbe& mesure = g.donnees().spectro();
  t += ligne(mesure.nom + "(λmax)", nombre(p.aMax), mesure.nomUnite());
  // Series spectra are labelled by time in seconds in timed modes, otherwise by the keyboard
  // quantity, e.g. " (t = 30 s)".
  const bool temps = profilMode(g.donnees().ModeAcq).temps();
  const std::string nom = temps ? "t" : g.donnees().entreeClavier().nom;
  const std::string unite = temps ? "s" : g.donnees().entreeClavier().nomUnite();
  for (const TpicSerie& s : acq.PicsSerie()) {
    const std::string quand =
        " (" + nom + " = " + nombre(s.abscisse) + (unite.empty() ? "" : " " + unite) + ")";
    t +=
        ligne("λmax" + quand,
              s.pic.erreur.empty() ? nombre(s.pic.lambdaMax) : Texte(TMessage::ValeurErreur), "nm");
    t += ligne("A(λmax)" + quand,
               s.pic.erreur.empty() ? nombre(s.pic.aMax) : Texte(TMessage::ValeurErreur), "");
  }
  return t;
}

} // namespace

TtexteResultats TexteResultats(const TAcquisition& acquisition, TgrapheZVT& graphe,
                               std::optional<TordreCinetique> ordre) {
  TtexteResultats r;
  // The analysis kind of the acquisition mode selects the text; the kinetics and peak branches
  // fill r.erreur themselves.
  switch (profilMode(graphe.donnees().ModeAcq).analyse) {
  case TanalyseMode::amDroiteBeer:
    r.texte = texteBeer(acquisition, graphe);
    if (r.texte.empty()) r.erreur = acquisition.AnalyseEtalonnage().erreur;
    break;
  case TanalyseMode::amCinetique:
    r.texte = texteCinetique(acquisition, ordre, r.erreur);
    break;
  case TanalyseMode::amPic:
    r.texte = textePics(acquisition, graphe, r.erreur);
    break;
  }
  return r;
}

} // namespace vilmaro
