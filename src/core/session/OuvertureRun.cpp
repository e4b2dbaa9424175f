// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/OuvertureRun.h"
#include "langue/Messages.h"

#include <algorithm>
#include <sys/stat.h>

#include "acquisition/Acquisition.h"
#include "donnees/DonneesRun.h"
#include "export/ConstantePage.h"
#include "modele/ProfilMode.h"
#include "modele/ValeurManquante.h"
#include "systeme/RaisonSysteme.h"
#include "systeme/RemplacementFichier.h"

namespace vilmaro {

namespace {

// Copies the exported channel's name, unit and significance onto a curve, so the plot's labels for
// that channel match the file.
void nomme(TCourbe& voie, const TVoieExport& v) {
  voie.nom = v.nom;
  voie.setNomUnite(v.unite);
  voie.signif = v.signif;
}

// The point of the current scale for a wavelength of the file, none outside 400..800 nm.
std::optional<std::size_t> point(const Tspectro& s, double lambda) {
  // A missing wavelength gives no point, without asking the scale for an index.
  if (lambda == ValeurManquante) return std::nullopt;
  const indiceSpectre i = s.IndiceLambda(lambda);
  // The red end is capped at indiceSpectreMax, so no index past the spectrum vector's last point
  // comes back, even when the scale's own red index goes further.
  const indiceSpectre rouge = std::min<indiceSpectre>(s.getIndiceRouge(), indiceSpectreMax);
  if (i < s.getIndiceBleu() || i > rouge) return std::nullopt;
  return static_cast<std::size_t>(i);
}

// The whole row is first set to ValeurManquante, so points the file does not reach show as
// missing. Pairs past the shorter of the two vectors are ignored, and a point outside the row is
// dropped. When two wavelengths fall on the same point, the later one wins.
template <typename Rangee>
void placeSpectre(const Tspectro& s, const std::vector<double>& lambdas,
                  const std::vector<double>& valeurs, Rangee& rangee) {
  std::fill(rangee.begin(), rangee.end(), ValeurManquante);
  for (std::size_t i = 0; i < lambdas.size() && i < valeurs.size(); ++i)
    if (const auto p = point(s, lambdas[i]); p && *p < rangee.size()) rangee[*p] = valeurs[i];
}

// Fills the run from a text export, in one of three ways chosen by the mode's profile: a single
// spectrum, keyboard points with their Beer-Lambert results, or a time base with its extra series
// and markers.
void chargeTexte(const TExportLu& lu, TdonneesRun& donnees, TAcquisition& acquisition) {
  const TTexteExport& t = lu.texte;
  Tspectro& s = donnees.spectro();
  const TprofilMode& p = profilMode(t.ModeAcq);
  // In spectrum mode the file's points are (wavelength, value) pairs; they are split into two
  // vectors for placeSpectre, and Nbre stays 0 because no run points are counted.
  if (p.exportation == TexportMode::exSpectre) {
    nomme(donnees.longueurOnde(), t.X);
    std::vector<double> lambdas;
    std::vector<double> valeurs;
    for (const auto& [x, y] : t.points) {
      lambdas.push_back(x);
      valeurs.push_back(y);
    }
    placeSpectre(s, lambdas, valeurs, s.vecteurAff);
    s.suivi.spectreLu = true;
    s.suivi.pointsSombres = 0;
    donnees.Nbre = 0;
  } else if (p.clavier()) {
    TentreeClavier& c = donnees.entreeClavier();
    nomme(c, t.X);
    // At most nbreMaxi points are kept. For example, 150 points with a limit of 100 keep the first
    // 100, and Nbre becomes 100.
    const std::size_t n = std::min(t.points.size(), p.nbreMaxi);
    for (std::size_t k = 0; k < n; ++k) {
      c.vecteurAff[k] = t.points[k].first;
      s.vecteurAff[k] = t.points[k].second;
    }
    donnees.Nbre = static_cast<int>(n);
    // The results as the file wrote them (their concentrations from the file's line).
    TBeerLambert& beer = acquisition.Beer;
    // NbreCalc is reset so that it ends equal to the number of results copied, at most
    // TailleVecteur. The slope is only recomputed from more than two points.
    beer.NbreCalc = 0;
    if (n > 2) beer.CalculePente(c.vecteurAff, s.vecteurAff, donnees.Nbre);
    for (std::size_t k = 0; k < t.calculs.size() && k < TailleVecteur; ++k) {
      beer.ConcCalc[k] = t.calculs[k].first;
      beer.AbsCalc[k] = t.calculs[k].second;
      ++beer.NbreCalc;
    }
  } else {
    TbaseDeTemps& b = donnees.baseDeTemps();
    nomme(b, t.X);
    const std::size_t n = std::min(t.points.size(), p.nbreMaxi);
    for (std::size_t k = 0; k < n; ++k) {
      b.vecteurAff[k] = t.points[k].first;
      s.vecteurAff[k] = t.points[k].second;
    }
    // The file's wavelengths become the run's: a series each beside the first.
    donnees.GardePremiereSerie();
    for (const TTexteExport::TserieExport& a : t.autres) {
      TCourbe& v = donnees.AjouteSerie(a.lambda).voie();
      nomme(v, a.voie);
      // Each added series starts all missing, so the rows past the file's values, or past n, show
      // no value.
      std::fill(v.vecteurAff.begin(), v.vecteurAff.end(), ValeurManquante);
      for (std::size_t k = 0; k < n && k < a.valeurs.size(); ++k) v.vecteurAff[k] = a.valeurs[k];
    }
    donnees.Nbre = static_cast<int>(n);
    donnees.ListeRepere = t.reperes;
  }
}

// Each spectrum k, up to nbreMaxi, is placed on the current scale in row k with its dark count
// reset. Its parameter comes from serie.parametres, or is missing when that list is shorter.
void chargeSerie(const TExportLu& lu, TdonneesRun& donnees) {
  const TSerieSpectres& serie = lu.serie;
  Tspectro& s = donnees.spectro();
  donnees.longueurOnde().signif = serie.signifLambda;
  const TprofilMode& p = profilMode(lu.ModeAcq);
  TCourbe& parametre = donnees.voieParametre(lu.ModeAcq);
  nomme(parametre, serie.parametre);
  const std::size_t n = std::min(serie.spectres.size(), p.nbreMaxi);
  for (std::size_t k = 0; k < n; ++k) {
    placeSpectre(s, serie.lambdas, serie.spectres[k], donnees.spectres().valeurs(k));
    donnees.spectres().setSombres(k, 0);
    parametre.vecteurAff[k] = k < serie.parametres.size() ? serie.parametres[k] : ValeurManquante;
  }
  // The plot shows the last spectrum, as after the series' last reading.
  if (n > 0) {
    // Exactly NbrePointsSpectre points are copied from the last row into the plotted vector.
    std::copy_n(donnees.spectres().valeurs(n - 1).begin(), NbrePointsSpectre, s.vecteurAff.begin());
    s.suivi.spectreLu = true;
    s.suivi.pointsSombres = 0;
  }
  // Only the file's spectra are drawn and named, not the live one the next readings bring.
  s.suivi.directMasque = true;
  donnees.Nbre = static_cast<int>(n);
}

} // namespace

// The size check runs only when stat succeeds; otherwise LitFichier reports the failure. A file
// strictly larger than TailleMaxiOuverture is refused before it is read; one of exactly that size
// is read.
TResultatLecture LitFichierExport(const std::string& chemin) {
  TResultatLecture r;
  struct stat st {};
  if (::stat(chemin.c_str(), &st) == 0 && st.st_size > TailleMaxiOuverture) {
    r.erreur = Texte(TMessage::FichierTropGrand, {chemin});
    return r;
  }
  std::string octets;
  // A nonzero result is a system error code, which RaisonSysteme turns into text.
  if (const int e = LitFichier(chemin, octets); e != 0) {
    r.erreur = Texte(TMessage::FichierLectureImpossible, {chemin, RaisonSysteme(e)});
    return r;
  }
  r = LitExport(octets);
  // The reader's own message is kept and the path is added to it; on success erreur stays empty.
  if (!r.erreur.empty()) r.erreur = Texte(TMessage::FichierErreurDansFichier, {r.erreur, chemin});
  return r;
}

TlectureVilmaro LitFichierVilmaro(const std::string& chemin) {
  TlectureVilmaro r;
  struct stat st {};
  if (::stat(chemin.c_str(), &st) == 0 && st.st_size > TailleMaxiVilmaro) {
    r.erreur = Texte(TMessage::FichierTropGrand, {chemin});
    return r;
  }
  std::string octets;
  if (const int e = LitFichier(chemin, octets); e != 0) {
    r.erreur = Texte(TMessage::FichierLectureImpossible, {chemin, RaisonSysteme(e)});
    return r;
  }
  r = LitVilmaro(octets);
  // The refusal is decided by the absence of a run, not by erreur. A run that comes with a message
  // keeps that message unwrapped.
  if (!r.run) r.erreur = Texte(TMessage::VilmaroRefuse, {chemin, r.erreur});
  return r;
}

// The order matters: the transmittance choice is made first, then the old data are cleared, the
// mode is set and set up, and the data are filled. The page values follow, and DonneesOuvertes
// comes last, after everything is in place.
void ChargeRun(const TExportLu& lu, TdonneesRun& donnees, TAcquisition& acquisition,
               TConstantePage& page) {
  Tspectro& s = donnees.spectro();
  const bool spectre = profilMode(lu.ModeAcq).spectre();
  // An emission file tells nothing of the measurement's choice, which stays.
  if (!profilMode(lu.ModeAcq).emission())
    s.isTransmittance = spectre && (lu.genre == TGenreExport::geTexte ? lu.texte.Y.nom == "T"
                                                                      : lu.serie.isTransmittance);
  acquisition.RazDonnees();
  donnees.ModeAcq = lu.ModeAcq;
  acquisition.ChangeModeAcq();
  if (lu.genre == TGenreExport::geTexte)
    chargeTexte(lu, donnees, acquisition);
  else
    chargeSerie(lu, donnees);
  // The page as the file gives it: the comment with the preamble, the constant with the
  // analysis program's tail.
  if (lu.avecPreambule) {
    acquisition.commentaire = lu.page.commentaire;
    page.choix = lu.page.choix;
  }
  // The constant is taken only with the DDE flag and a non-empty name. Its value goes into row 1
  // of the value column.
  if (lu.DDE && !lu.page.nomConstante.empty()) {
    acquisition.nomConstante = lu.page.nomConstante;
    acquisition.uniteConstante = lu.page.uniteConstante;
    page.setCellule(TConstantePage::ColonneValeur, 1, lu.page.valeurConstante);
  }
  acquisition.DonneesOuvertes();
}

} // namespace vilmaro
