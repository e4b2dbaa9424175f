// SPDX-License-Identifier: GPL-3.0-or-later
#include "acquisition/RaiesLues.h"

#include <ctime>
#include <sstream>
#include <vector>

#include "capteur/ModeleCapteur.h"
#include "langue/Messages.h"
#include "modele/FormatNombre.h"

namespace vilmaro {

// Returns the lines found over the spectrum read, with their indices given on the whole CCD.
Traies RaiesSpectre(const Tspectro& s) {
  // The whole CCD, not only 400..800 nm on the scale in use: a wrong scale must not hide a
  // line near an end from the calibration that puts it right.
  const bool zvt = s.profil().poseUnique;
  // A single-exposure profile reads only its window debutSpectreZVT..finSpectreZVT; any other
  // profile reads every point 0..NbrePointsLus-1.
  const int debut = zvt ? s.debutSpectreZVT : 0;
  const int fin = zvt ? s.finSpectreZVT : NbrePointsLus - 1;
  std::vector<double> lambdas, intensites;
  for (int i = debut; i <= fin; ++i) {
    const auto p = static_cast<indiceSpectre>(i);
    lambdas.push_back(s.getLambda(p));
    intensites.push_back(s.getIntensite(p));
  }
  Traies r = TrouveRaies(lambdas, intensites);
  // Positions from the search count from the window's start and are shifted back. Example: with
  // debut 100, a line found at 5 becomes 105.
  for (TraieTrouvee& t : r.raies) {
    t.indice += static_cast<std::size_t>(debut);
    t.position += debut;
  }
  return r;
}

TetalonnageLampe EtalonneParLampe(Tspectro& s, const std::string& date) {
  TetalonnageLampe e = EtalonneLampe(RaiesSpectre(s));
  // A failed calibration leaves the spectrum's scale untouched; the result, with its error, is
  // still returned for display.
  if (e.erreur.empty()) {
    TechelleLampe echelle;
    // At most three coefficients are copied, and the scale's other coefficients keep their default
    // values.
    for (std::size_t k = 0; k < e.coefficients.size() && k < 3; ++k)
      echelle.coefficients[k] = e.coefficients[k];
    echelle.date = date;
    s.appliqueEchelleLampe(echelle);
  }
  return e;
}

std::string DateLocale() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  char texte[32];
  // The result is local time as "YYYY-MM-DD HH:MM", which fits in the 32-byte buffer.
  std::strftime(texte, sizeof texte, "%Y-%m-%d %H:%M", &local);
  return texte;
}

std::string TexteEchelle(const Tspectro& s) {
  // A lamp scale takes precedence. Without one, the text depends on whether the green-filter
  // reference has been done.
  if (s.echelleLampe()) return Texte(TMessage::EchelleLampe, {s.echelleLampe()->date});
  if (!s.getVertFait()) return Texte(TMessage::EchelleAucune);
  return Texte(TMessage::EchelleFiltreVert, {std::to_string(lambdaFiltreVert)});
}

std::string EtiquetteRaie(const TraieTrouvee& r) {
  // The wavelength is given with one decimal, followed by the element of the matched reference
  // line when there is one.
  std::string t = FormatFixe(r.lambda, 6, 1);
  if (r.reference) t += " " + r.reference->element;
  return t;
}

TtableauRaies TableauRaies(const Traies& r) {
  TtableauRaies t;
  std::istringstream entetes(Texte(TMessage::RaiesEntetes));
  // The four column headers come from one message, split at its tabs.
  for (std::string& e : t.entetes) std::getline(entetes, e, '\t');
  for (const TraieTrouvee& x : r.raies)
    t.lignes.push_back({FormatFixe(x.lambda, 6, 2), FormatFixe(x.intensite, 6, 1),
                        x.reference ? x.reference->element : std::string(),
                        x.reference ? FormatGeneral(x.reference->lambda, 6, 1) : std::string()});
  // The element line distinguishes three cases: no line found, lines found but no element named,
  // and a named element.
  t.element = r.raies.empty()     ? Texte(TMessage::RaiesAucune)
              : r.element.empty() ? Texte(TMessage::RaiesAucunElement)
                                  : Texte(TMessage::RaiesElement, {r.element});
  // A plain-text copy of the table is built: the header line, one tab-separated row per line, then
  // the element line.
  t.texte = Texte(TMessage::RaiesEntetes) + "\n";
  for (const auto& l : t.lignes) t.texte += l[0] + "\t" + l[1] + "\t" + l[2] + "\t" + l[3] + "\n";
  t.texte += t.element + "\n";
  return t;
}

std::string TexteEtalonnageLampe(const TetalonnageLampe& e) {
  std::string raies;
  for (const TraieEtalon& r : e.raies)
    raies += (raies.empty() ? "" : ", ") +
             Texte(TMessage::EtalonnageLampeRaie,
                   {FormatGeneral(r.lambdaReference, 6, 1), FormatFixe(r.position, 5, 1)});
  // Any error comes first, then the lines used, then the fitted polynomial in the pixel index i,
  // printed only when there are at least two coefficients.
  std::string t;
  if (!e.erreur.empty()) t = e.erreur + "\n";
  if (!raies.empty()) t += Texte(TMessage::EtalonnageLampeRaiesTrouvees, {raies}) + "\n";
  if (e.coefficients.size() >= 2) {
    t += "λ = " + FormatGeneral(e.coefficients[0], 6, 1) + " + " +
         FormatGeneral(e.coefficients[1], 6, 1) + "·i";
    // The squared term is added only when the fit has exactly three coefficients.
    if (e.coefficients.size() == 3) t += " + " + FormatLisible(e.coefficients[2], 4) + "·i²";
    t += " (nm)\n" + Texte(TMessage::EtalonnageLampeResiduMax, {FormatFixe(e.residuMax, 4, 2)}) +
         "\n";
  }
  while (!t.empty() && t.back() == '\n') t.pop_back();
  return t;
}

} // namespace vilmaro
