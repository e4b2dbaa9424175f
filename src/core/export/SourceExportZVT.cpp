// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/SourceExportZVT.h"

#include <algorithm>

#include "acquisition/BeerLambert.h"
#include "capteur/ConstantesCapteur.h"
#include "donnees/DonneesRun.h"
#include "modele/ProfilMode.h"
#include "modele/ValeurManquante.h"

namespace vilmaro {

namespace {

// A channel as the export names its column: its name, unit text and significance.
TVoieExport voie(const TCourbe& c) {
  return {c.nom, c.nomUnite(), c.signif};
}

// A count of rows clamped to what the arrays hold.
std::size_t lignes(int n, std::size_t maxi) {
  // Zero or a negative count gives no rows; n = 5 with maxi = 3 gives 3, so the loops below never
  // index past the arrays.
  return n <= 0 ? 0 : std::min(static_cast<std::size_t>(n), maxi);
}

} // namespace

TReleveMesure TSourceExportZVT::Releve() const {
  const Tspectro& spectro = donnees_.spectro();
  TReleveMesure r;
  r.mode = donnees_.ModeAcq;
  r.pylex = spectro.pylex();
  r.transmittance = spectro.isTransmittance;
  r.emission = profilMode(donnees_.ModeAcq).emission();
  r.date = DateReleve();
  // An emission spectrum's own exposure: the next reading may take another.
  r.pose =
      r.emission && spectro.suivi.poseEmission > 0 ? spectro.suivi.poseEmission : spectro.pose();
  r.nbrePose = spectro.nbrePose();
  // Missing unless the reference was taken, its instant was recorded and horloge is set; otherwise
  // the age from that instant to the clock's present reading.
  const auto age = [this](bool fait, const std::optional<std::uint64_t>& instant) {
    if (!fait || !instant || !horloge) return ValeurManquante;
    return AgeInstant(*instant, horloge());
  };
  r.blancAge = age(spectro.blancFait, spectro.suivi.instantBlanc);
  r.noirAge = age(spectro.getNoirFait(), spectro.suivi.instantNoir);
  r.lambdaTravail = spectro.getLambdaBeer();
  return r;
}

// Without resultats set, the sheet gets no rows.
std::vector<TResultatClasseur> TSourceExportZVT::Resultats() const {
  return resultats ? resultats() : std::vector<TResultatClasseur>{};
}

TSourceExportZVT::TSourceExportZVT(const TdonneesRun& donnees, const TBeerLambert& beer)
    : donnees_(donnees), beer_(beer) {}

TModeAcq TSourceExportZVT::ModeAcq() const {
  return donnees_.ModeAcq;
}

TTexteExport TSourceExportZVT::Texte() const {
  TTexteExport d;
  d.ModeAcq = donnees_.ModeAcq;
  const Tspectro& spectro = donnees_.spectro();
  d.Y = voie(spectro);
  d.pylex = spectro.pylex();
  d.reperes = donnees_.ListeRepere;
  // The "Spectre" export takes its points from the CCD window; every other mode takes rows of the
  // abscissa against the run's series.
  if (profilMode(d.ModeAcq).exportation == TexportMode::exSpectre) {
    // The wavelength of each point from the scale itself, whether or not the plot
    // has been drawn since the reading.
    d.X = voie(donnees_.longueurOnde());
    const indiceSpectre bleu = spectro.getIndiceBleu();
    const indiceSpectre rouge = std::min<indiceSpectre>(spectro.getIndiceRouge(), indiceSpectreMax);
    // An empty window, with bleu past rouge, adds no point.
    for (unsigned i = bleu; i <= rouge; ++i)
      d.points.push_back({spectro.getLambda(static_cast<indiceSpectre>(i)), spectro.vecteurAff[i]});
  } else {
    const TCourbe& X = donnees_.abscisse();
    d.X = voie(X);
    // Rows are clamped to TailleVecteur, the bound the channels' values are read within.
    const std::size_t n = lignes(donnees_.Nbre, TailleVecteur);
    const auto& series = donnees_.series();
    // The first series replaces the spectro channel set above as Y.
    d.Y = voie(series.front().voie());
    for (std::size_t k = 0; k < n; ++k)
      d.points.push_back({X.vecteurAff[k], series.front().valeur(k)});
    // Each series after the first becomes a further column with its wavelength, filled over the
    // same n rows as Y.
    for (std::size_t s = 1; s < series.size(); ++s) {
      auto& autre = d.autres.emplace_back();
      autre.voie = voie(series[s].voie());
      autre.lambda = series[s].lambda();
      for (std::size_t k = 0; k < n; ++k) autre.valeurs.push_back(series[s].valeur(k));
    }
  }
  // The Beer-Lambert pairs are gathered in every mode; LignesTexte writes them only when the
  // mode's analysis is the Beer line.
  const std::size_t n = lignes(beer_.NbreCalc, TailleVecteur);
  for (std::size_t k = 0; k < n; ++k) d.calculs.push_back({beer_.ConcCalc[k], beer_.AbsCalc[k]});
  return d;
}

TSerieSpectres TSourceExportZVT::Serie() const {
  TSerieSpectres s;
  const Tspectro& spectro = donnees_.spectro();
  s.isTransmittance = spectro.isTransmittance;
  s.nomMesure = spectro.nom;
  s.signifLambda = donnees_.longueurOnde().signif;
  s.pylex = spectro.pylex();
  s.parametre = voie(donnees_.voieParametre());
  const indiceSpectre bleu = spectro.getIndiceBleu();
  const indiceSpectre rouge = std::min<indiceSpectre>(spectro.getIndiceRouge(), indiceSpectreMax);
  for (unsigned i = bleu; i <= rouge; ++i)
    s.lambdas.push_back(spectro.getLambda(static_cast<indiceSpectre>(i)));
  // At most NbreSpectresCinetique spectra, however large Nbre is.
  const std::size_t n = lignes(donnees_.Nbre, NbreSpectresCinetique);
  for (std::size_t k = 0; k < n; ++k) {
    const auto& rangee = donnees_.spectres().valeurs(k);
    // When the window is empty the spectrum is kept as an empty column, so spectres and parametres
    // stay the same length.
    if (bleu <= rouge)
      s.spectres.emplace_back(rangee.begin() + bleu, rangee.begin() + rouge + 1);
    else
      s.spectres.emplace_back();
    s.parametres.push_back(donnees_.parametreSpectre(k));
  }
  return s;
}

} // namespace vilmaro
