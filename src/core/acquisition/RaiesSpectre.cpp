// SPDX-License-Identifier: GPL-3.0-or-later
#include "acquisition/RaiesSpectre.h"

#include <ctime>
#include <vector>

#include "capteur/ModeleCapteur.h"
#include "langue/Messages.h"
#include "modele/FormatNombre.h"

namespace vilmaro {

Traies RaiesSpectre(const Tspectro& s) {
  // The whole CCD, not only 400..800 nm on the scale in use: a wrong scale must not hide a
  // line near an end from the calibration that puts it right.
  const bool zvt = s.profil().poseUnique;
  // Single-exposure profiles read only the points from debutSpectreZVT to finSpectreZVT; otherwise
  // every point from 0 to NbrePointsLus - 1 is taken.
  const int debut = zvt ? s.debutSpectreZVT : 0;
  const int fin = zvt ? s.finSpectreZVT : NbrePointsLus - 1;
  std::vector<double> lambdas, intensites;
  for (int i = debut; i <= fin; ++i) {
    const auto p = static_cast<indiceSpectre>(i);
    lambdas.push_back(s.getLambda(p));
    intensites.push_back(s.getIntensite(p));
  }
  // TrouveRaies counts from 0 within the extracted vectors, so index and position are shifted back
  // by debut to become CCD points; for example, offset 10 with debut 200 becomes point 210.
  Traies r = TrouveRaies(lambdas, intensites);
  for (TraieTrouvee& t : r.raies) {
    t.indice += static_cast<std::size_t>(debut);
    t.position += debut;
  }
  return r;
}

TetalonnageLampe EtalonneParLampe(Tspectro& s, const std::string& date) {
  // An empty erreur means the lamp fit was accepted; only then does the spectrometer's scale
  // change, and the fit is returned either way.
  TetalonnageLampe e = EtalonneLampe(RaiesSpectre(s));
  if (e.erreur.empty()) {
    TechelleLampe echelle;
    // At most three coefficients are copied; with fewer, the rest keep their values in a default
    // TechelleLampe.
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
  // localtime_r fills the caller's tm rather than shared static storage.
  localtime_r(&t, &local);
  char texte[32];
  std::strftime(texte, sizeof texte, "%Y-%m-%d %H:%M", &local);
  return texte;
}

std::string TexteEchelle(const Tspectro& s) {
  // A lamp scale takes precedence over the green filter; with neither, the text says no scale is
  // set.
  if (s.echelleLampe()) return Texte(TMessage::EchelleLampe, {s.echelleLampe()->date});
  if (!s.getVertFait()) return Texte(TMessage::EchelleAucune);
  return Texte(TMessage::EchelleFiltreVert, {std::to_string(lambdaFiltreVert)});
}

std::string EtiquetteRaie(const TraieTrouvee& r) {
  std::string t = FormatFixe(r.lambda, 6, 1);
  // The element is appended after a space only when the line matched a reference.
  if (r.reference) t += " " + r.reference->element;
  return t;
}

} // namespace vilmaro
