// SPDX-License-Identifier: GPL-3.0-or-later
// The analyses of the recorded run: the acquisition hands the points it keeps to the
// pure fits, so that the window and the CLI show one computation.
#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "acquisition/Acquisition.h"
#include "acquisition/TexteResultats.h"
#include "affichage/Graphe.h"
#include "capteur/ModeleCapteur.h"
#include "donnees/DonneesRun.h"
#include "langue/Messages.h"
#include "modele/ValeurManquante.h"
#include "plateforme/PompeEvenements.h"

namespace vilmaro {

namespace {

std::size_t points(const TdonneesRun& g) {
  return static_cast<std::size_t>(std::clamp(g.Nbre, 0, static_cast<int>(TailleVecteur)));
}

// The wavelengths of 400..800 nm and the values of a spectrum over them. A spectrum
// with points missing for too little light has no maximum to offer: the true one may
// lie among them.
Tpic picSur(const Tspectro& s, const double* valeurs, int sombres) {
  const int debut = s.getIndiceBleu();
  const int fin = s.getIndiceRouge();
  if (valeurs == nullptr) {
    Tpic p;
    p.erreur = Texte(MessageAucunSpectre);
    return p;
  }
  if (sombres > 0) {
    Tpic p;
    p.erreur = Texte(TMessage::SanteLumiereFaible);
    return p;
  }
  if (fin < debut) return PicParabole({}, {});
  std::vector<double> lambdas;
  lambdas.reserve(static_cast<std::size_t>(fin - debut + 1));
  for (int i = debut; i <= fin; ++i) lambdas.push_back(s.getLambda(static_cast<indiceSpectre>(i)));
  return PicParabole(lambdas, std::span<const double>(valeurs + debut, lambdas.size()));
}

// The colour of a spectrum over 400..800 nm, its maximum by picSur's rule.
TcouleurSpectre couleurSur(const Tspectro& s, const double* valeurs, int sombres) {
  TcouleurSpectre c;
  if (valeurs == nullptr) {
    c.erreur = Texte(MessageAucunSpectre);
    return c;
  }
  const int debut = s.getIndiceBleu();
  const int fin = s.getIndiceRouge();
  std::vector<double> lambdas;
  std::vector<double> absorbances;
  for (int i = debut; i <= fin; ++i) {
    lambdas.push_back(s.getLambda(static_cast<indiceSpectre>(i)));
    const double v = valeurs[i];
    const bool present = v != ValeurManquante && std::isfinite(v);
    // A transmittance in %: its absorbance, an opaque point at A = 4.
    absorbances.push_back(!present || !s.isTransmittance ? v
                          : v > 0.01                     ? -std::log10(v / 100)
                                                         : 4.0);
  }
  c = CouleurSpectre(lambdas, absorbances);
  if (c.erreur.empty() && sombres > 0) {
    c.pic = Tpic{};
    c.pic.erreur = Texte(TMessage::SanteLumiereFaible);
  }
  return c;
}

} // namespace

TanalyseBeer TAcquisition::AnalyseEtalonnage() const {
  const std::size_t n = points(donnees_);
  return AnalyseBeer(std::span<const double>(donnees_.entreeClavier().vecteurAff.data(), n),
                     std::span<const double>(spectro().vecteurAff.data(), n));
}

TanalyseCinetique TAcquisition::AnalyseReaction(std::optional<TordreCinetique> ordre,
                                                std::size_t serie) const {
  const std::size_t n = points(donnees_);
  const TCourbe& Y = donnees_.series().at(serie).voie();
  return AnalyseCinetique(std::span<const double>(donnees_.baseDeTemps().vecteurAff.data(), n),
                          std::span<const double>(Y.vecteurAff.data(), n), donnees_.ListeRepere,
                          ordre);
}

std::string TAcquisition::RefusLambdaMax() const {
  if (donnees_.spectreNomme().valeurs == nullptr) return Texte(MessageAucunSpectre);
  // A transmittance's maximum is where the sample absorbs least.
  if (spectro().isTransmittance && !spectro().isEmission) return Texte(MessagePicTransmittance);
  return {};
}

Tpic TAcquisition::PicDernierSpectre() const {
  if (std::string refus = RefusLambdaMax(); !refus.empty()) {
    Tpic p;
    p.erreur = std::move(refus);
    return p;
  }
  const TdonneesRun::TspectreNomme nomme = donnees_.spectreNomme();
  return picSur(spectro(), nomme.valeurs, nomme.sombres);
}

std::vector<TpicSerie> TAcquisition::PicsSerie() const {
  std::vector<TpicSerie> pics;
  const TprofilMode& p = profil();
  if (!p.serie()) return pics;
  const std::size_t n = std::min(points(donnees_), static_cast<std::size_t>(NbreMaxiSpectres));
  const TspectresSerie& spectres = donnees_.spectres();
  for (std::size_t k = 0; k < n; ++k)
    pics.push_back({donnees_.parametreSpectre(k),
                    picSur(spectro(), spectres.valeurs(k).data(), spectres.sombres(k))});
  return pics;
}

TcouleurSpectre TAcquisition::CouleurDernierSpectre() const {
  const TdonneesRun::TspectreNomme nomme = donnees_.spectreNomme();
  return couleurSur(spectro(), nomme.valeurs, nomme.sombres);
}

std::vector<TcouleurSpectre> TAcquisition::CouleursSerie() const {
  std::vector<TcouleurSpectre> couleurs;
  if (!profil().serie()) return couleurs;
  const std::size_t n = std::min(points(donnees_), static_cast<std::size_t>(NbreMaxiSpectres));
  const TspectresSerie& spectres = donnees_.spectres();
  for (std::size_t k = 0; k < n; ++k)
    couleurs.push_back(couleurSur(spectro(), spectres.valeurs(k).data(), spectres.sombres(k)));
  return couleurs;
}

Tsante TAcquisition::SanteMesure() const {
  return EvalueSante(spectro(), pompe_.millisecondes());
}

} // namespace vilmaro
