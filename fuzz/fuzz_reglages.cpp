// SPDX-License-Identifier: GPL-3.0-or-later
// Whatever the settings file holds, reading it must leave every value in the range
// the program can use (the corrections of bad values), the spectrum model must work
// from there, and saving then reading again must give back the same values.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ConversionsChargees.h"
#include "acquisition/ModeAcqDlg.h"
#include "affichage/Graphe.h"
#include "capteur/ConstantesCapteur.h"
#include "modele/FormatNombre.h"
#include "modele/ValeurManquante.h"
#include "session/Reglages.h"
#include "systeme/FichierIni.h"

using namespace vilmaro;

namespace {

// Any broken property aborts the process, which the fuzzer reports as a crash together with the
// input that caused it.
void verifie(bool condition) {
  if (!condition) std::abort();
}

// Keeps the window settings in plain fields, so loading writes into them and saving reads back
// exactly what was set; it starts with the reticle shown, the normal state and the geometry {600,
// 806, 40, 50}.
class Fenetre : public IFenetreReglages {
public:
  bool avecReticule() const override { return reticule; }
  void setAvecReticule(bool a) override { reticule = a; }
  TetatFenetre etatFenetre() const override { return etat; }
  void setEtatFenetre(TetatFenetre e) override { etat = e; }
  TgeometrieFenetre geometrie() const override { return geo; }
  void setGeometrie(const TgeometrieFenetre& g) override { geo = g; }
  bool reticule = true;
  TetatFenetre etat = TetatFenetre::efNormal;
  TgeometrieFenetre geo{600, 806, 40, 50};
};

// The objects of one run of the program, at their creation values.
struct Programme {
  TdonneesRun donnees;
  TgrapheZVT graphe{donnees};
  int NumCom = 1;
  std::string nom, unite, comm;
  double deltaAbsMax = 0.1;
  Fenetre fenetre;
  TchoixLangue langue = TchoixLangue::Automatique;
  // It holds references to the members above, so it must stay declared after all of them; that way
  // they are constructed before it binds to them.
  TvaleursReglages valeurs{donnees, graphe, NumCom, nom, unite, comm, deltaAbsMax, fenetre, langue};
  // The sweep of 120 and the 40 intervals are set before any loading, so the corrections of bad
  // values start from them.
  Programme() {
    donnees.baseDeTemps().setDureeBalayage(120);
    graphe.setNbreInter(40);
  }
};

// A zero of 0 is accepted for every model. Any other value must reach the model's threshold: for
// example 600 passes for the PylexLab (at least 512) but fails for the default models (at least
// 1000), and the ZVT takes only values up to 128.
bool zeroPlausible(Tpylex modele, int z) {
  if (z == 0) return true;
  switch (modele) {
  case Tpylex::oAmbulant:
    return z >= 128;
  case Tpylex::oZVT:
    return z <= 128;
  case Tpylex::oPylexLab:
    return z >= 512;
  default:
    return z >= 1000;
  }
}

// These are the ranges every loaded value must lie in, whatever the file held.
void verifieValeurs(Programme& p) {
  TgrapheZVT& g = p.graphe;
  TdonneesRun& run = p.donnees;
  const auto mode = static_cast<int>(run.ModeAcq);
  verifie(mode >= 0 && mode <= 4);
  const auto etat = static_cast<int>(p.fenetre.etat);
  verifie(etat >= 0 && etat <= 2);
  const double duree = run.baseDeTemps().DureeBalayage();
  verifie(duree >= 30 && duree <= 14400);
  verifie(g.NbreInter() >= 3 && g.NbreInter() <= 1024);
  // An exact equality: the step must come from the same division as here, for example 120 / 40 =
  // 3.
  verifie(run.baseDeTemps().Deltat == duree / g.NbreInter());
  verifie(g.DimPoint >= TmodeAcqDlg::DimPointMini && g.DimPoint <= TmodeAcqDlg::DimPointMaxi);
  verifie(std::isfinite(p.deltaAbsMax));
  const auto langue = static_cast<int>(p.langue);
  verifie(langue >= 0 && langue <= 2);

  const TentreeClavier& clavier = run.entreeClavier();
  verifie(std::isfinite(clavier.Mini()) && std::isfinite(clavier.Maxi()));
  verifie(clavier.Maxi() >= clavier.Mini());

  const Tspectro& s = run.spectro();
  const auto modele = static_cast<std::size_t>(s.pylex());
  verifie(modele < NbreModelesPylex);
  verifie(static_cast<unsigned>(s.couleurSpectro) <= 2);
  verifie(s.indiceVert <= indiceSpectreMax);
  verifie(zeroPlausible(s.pylex(), s.zeroSpectro));
  verifie(s.indiceBeer() >= 3 && s.indiceBeer() <= 497);
  const bool zvt = s.pylex() == Tpylex::oZVT;
  verifie(s.pose() >= 4 && s.pose() <= (zvt ? 255 : 98));
  // After loading, the ZVT keeps no exposure count at all, while the other models keep between 1
  // and 50.
  if (zvt)
    verifie(s.nbrePose() == 0);
  else
    verifie(s.nbrePose() >= 1 && s.nbrePose() <= 50);
  verifie(s.debutSpectreZVT >= 4 && s.debutSpectreZVT <= 32);
  verifie(s.finSpectreZVT >= 320 && s.finSpectreZVT <= 484);
  verifie(s.getIndiceBleu() < NbrePointsLus && s.getIndiceRouge() < NbrePointsLus);
}

// The spectrum model works from the values read: readings of every kind, the
// references, the results, the commands.
void utilise(Tspectro& s) {
  // The dark reading sits at the zero, the manual white one count below saturation, and the green
  // one a ramp rising from half saturation.
  const int sature = saturation(s.pylex());
  for (int k = 0; k < 3; ++k) {
    const TLectureSpectro lecture =
        k == 0 ? TLectureSpectro::lsNoir
               : (k == 1 ? TLectureSpectro::lsBlancManuel : TLectureSpectro::lsVert);
    s.setLectureSpectro(lecture);
    s.getLanceSpectre();
    for (int j = 0; j < NbrePointsLus; ++j)
      s.stockePoint(k == 0 ? s.zeroSpectro : (k == 1 ? sature - 1 : sature / 2 + j));
  }
  s.affecteNoir();
  s.affecteBlancManuel();
  s.affecteVert();
  verifie(s.indiceVert <= indiceSpectreMax);
  for (indiceSpectre i = 0; i <= indiceSpectreMax; ++i) {
    const double a = s.getAbsorbance(i);
    // Each point is either missing or bounded: within 0 to 2 in absorbance, or 0 to 100 in
    // transmittance.
    verifie(a == ValeurManquante || (a >= 0 && a <= (s.isTransmittance ? 100 : 2)));
  }
  const double beer = s.AbsBeer();
  verifie(beer >= 0 && beer <= 1.9);
  s.getLambdaBeer();
  // Giving back its own wavelength must keep the Beer index within 3 to 497.
  s.setLambdaBeer(s.getLambdaBeer());
  verifie(s.indiceBeer() >= 3 && s.indiceBeer() <= 497);
  verifie(!s.getLanceSpectre().empty() && !s.getLanceBeer().empty());
  s.getCommande();
  s.valeurAff = beer;
  s.AffVoltmetre();
  for (const auto& rangee : s.spectre) verifie(rangee[indiceSpectreMax] == 0);
}

// The tolerance is relative, 1e-14 of the larger magnitude; the added 1e-300 lets two zeros
// compare equal.
bool proches(double a, double b) {
  return std::fabs(a - b) <= 1e-14 * std::fmax(std::fabs(a), std::fabs(b)) + 1e-300;
}

// A text value as it comes back: a line break inside it was written as a blank, and
// the reader trims the blanks around a value.
std::string commeEcrit(std::string t) {
  // For example "  a\r\nb " becomes "  a  b " and then "a  b"; text made only of blanks and tabs
  // gives an empty string.
  for (char& c : t)
    if (c == '\r' || c == '\n') c = ' ';
  const auto debut = t.find_first_not_of(" \t");
  if (debut == std::string::npos) return {};
  return t.substr(debut, t.find_last_not_of(" \t") + 1 - debut);
}

// The first run's texts go through commeEcrit before the comparison, because the second run read
// them back from the saved file.
void memesValeurs(Programme& a, Programme& b) {
  verifie(a.NumCom == b.NumCom);
  verifie(commeEcrit(a.nom) == b.nom && commeEcrit(a.unite) == b.unite &&
          commeEcrit(a.comm) == b.comm);
  verifie(proches(a.deltaAbsMax, b.deltaAbsMax));
  verifie(a.fenetre.reticule == b.fenetre.reticule && a.fenetre.etat == b.fenetre.etat &&
          a.fenetre.geo == b.fenetre.geo);
  verifie(a.langue == b.langue);
  TgrapheZVT& g = a.graphe;
  TdonneesRun& run = a.donnees;
  TgrapheZVT& h = b.graphe;
  TdonneesRun& hd = b.donnees;
  verifie(g.avecBeer == h.avecBeer && g.quadrillage == h.quadrillage && run.ModeAcq == hd.ModeAcq);
  verifie(proches(run.baseDeTemps().DureeBalayage(), hd.baseDeTemps().DureeBalayage()));
  verifie(g.NbreInter() == h.NbreInter() && g.DimPoint == h.DimPoint);

  TentreeClavier& c = run.entreeClavier();
  TentreeClavier& d = hd.entreeClavier();
  verifie(commeEcrit(c.nom) == d.nom && commeEcrit(c.signif) == d.signif && c.active == d.active);
  verifie(commeEcrit(c.nomUnite()) == d.nomUnite());
  // A range narrower than the written digits can tell apart comes back widened.
  if (c.Maxi() - c.Mini() > 1e-12 * std::fmax(std::fabs(c.Maxi()), std::fabs(c.Mini())))
    verifie(proches(c.Mini(), d.Mini()) && proches(c.Maxi(), d.Maxi()));

  const Tspectro& s = run.spectro();
  const Tspectro& t = hd.spectro();
  verifie(s.pylex() == t.pylex() && s.indiceVert == t.indiceVert &&
          s.zeroSpectro == t.zeroSpectro && s.indiceBeer() == t.indiceBeer() &&
          s.couleurSpectro == t.couleurSpectro && s.pose() == t.pose() &&
          s.nbrePose() == t.nbrePose() && s.isTransmittance == t.isTransmittance);
  // The ZVT spectrum bounds are compared only for that model.
  if (s.pylex() == Tpylex::oZVT)
    verifie(s.debutSpectreZVT == t.debutSpectreZVT && s.finSpectreZVT == t.finSpectreZVT);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  // An empty input has no first byte to choose the separator from.
  if (taille == 0) return 0;
  fuzz::gardeConversionsChargees();
  // The first byte chooses the system decimal separator.
  setSeparateurDecimal((donnees[0] & 1) ? ',' : '.');
  const std::string octets(reinterpret_cast<const char*>(donnees) + 1, taille - 1);

  TFichierIni fichier;
  fichier.lisOctets(octets);
  Programme premier;
  ChargeReglages(fichier, premier.valeurs);
  // The green filter wavelength is a global that loading sets, so it is saved here to be checked
  // after the second load.
  const int filtre = lambdaFiltreVert;
  verifieValeurs(premier);

  // Saved into the same file (which keeps what it does not know), written out as
  // bytes, read by the next run.
  SauveReglages(fichier, premier.valeurs);
  TFichierIni relu;
  relu.lisOctets(fichier.octets());
  // Resetting it to the default before the second load makes the check below prove that the value
  // came from the saved file, not from the first run.
  lambdaFiltreVert = lambdaFiltreVertDefaut;
  Programme second;
  ChargeReglages(relu, second.valeurs);
  verifie(lambdaFiltreVert == filtre);
  verifieValeurs(second);
  memesValeurs(premier, second);

  // This runs after the comparison, so what it stores in the first run's spectrum model cannot
  // affect it.
  utilise(premier.donnees.spectro());

  // The globals are restored so that the next input in the same process starts from the defaults.
  lambdaFiltreVert = lambdaFiltreVertDefaut;
  setSeparateurDecimal('.');
  return 0;
}
