// SPDX-License-Identifier: GPL-3.0-or-later
#include "acquisition/AffichageAnalyse.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include "acquisition/Acquisition.h"
#include "acquisition/RaiesLues.h"
#include "acquisition/TexteResultats.h"
#include "affichage/Graphe.h"
#include "capteur/ModeleCapteur.h"
#include "langue/Messages.h"
#include "modele/FormatNombre.h"
#include "modele/ProfilMode.h"
#include "modele/ValeurManquante.h"

namespace vilmaro {

namespace {

// Turns a spectrum colour's three rgb components into a drawing colour; the swatch below and the
// series' pastilles both use it.
Tcouleur couleurDe(const TcouleurSpectre& c) {
  return couleurRGB(c.rgb[0], c.rgb[1], c.rgb[2]);
}

// The swatch and the chromatic circle of a spectrum's colour; none without a colour.
std::optional<TcouleurTracee> couleurTracee(const TcouleurSpectre& c) {
  // A colour that carries an error text gives no swatch at all, so the caller's optional stays
  // empty and nothing is drawn.
  if (!c.erreur.empty()) return std::nullopt;
  TcouleurTracee t;
  t.couleur = couleurDe(c);
  // A white or a grey has no hue to place.
  if (Saturation(c.rgb) > 0.05) t.teintePercue = Teinte(c.rgb);
  // Nor does it absorb a colour of its own: its λmax is the noise's.
  if (c.pic.erreur.empty() && t.teintePercue) {
    // The absorbed hue and the band's two ends come from the peak's wavelength and band bounds,
    // only when the peak was found and the colour has a perceived hue.
    t.teinteAbsorbee = TeinteLambda(c.pic.lambdaMax);
    t.bandeDe = TeinteLambda(c.bandeMin);
    t.bandeA = TeinteLambda(c.bandeMax);
  }
  // The texts are filled even for a grey, whose hue fields stay empty.
  t.textePercue = Texte(TMessage::CouleurPercue);
  t.texteAbsorbee = Texte(TMessage::CouleurAbsorbee);
  // The description receives the three rgb integers as text, e.g. rgb {255, 128, 0} passes "255",
  // "128" and "0".
  t.description =
      Texte(TMessage::CouleurDescription,
            {std::to_string(c.rgb[0]), std::to_string(c.rgb[1]), std::to_string(c.rgb[2])});
  return t;
}

constexpr Tcouleur kCouleurOrigine = clRouge; // the line through the origin, as always drawn
// The least-squares line and its equation in the legend share this green, so the dashed line can
// be matched to its text.
constexpr Tcouleur kCouleurMoindresCarres = couleurRGB(0, 130, 0);
constexpr Tcouleur kCouleurCourbe = couleurRGB(0, 150, 0);
// Legend entries naming points off the line use orange and points out of range use purple, one
// colour per kind of flagged point.
constexpr Tcouleur kCouleurHorsLigne = couleurRGB(230, 120, 0);
constexpr Tcouleur kCouleurHorsGamme = couleurRGB(120, 0, 200);
// The colour of the legend entry that carries the newest spectrum's peak in a series.
constexpr Tcouleur kCouleurPic = couleurRGB(150, 0, 150);
// Points of the fitted kinetics curve: smooth at any plot width, cheap to draw.
constexpr int kPointsCourbe = 200;
// Stored spectra of a series sampled into the key: a spectrum is written once, so a
// few of its points tell it from another.
constexpr int kEchantillonsSpectre = 5;

// True only for a real, finite number: the missing-value marker, NaN and infinities are rejected,
// so each formatter below prints the error text instead.
bool valeur(double v) {
  return v != ValeurManquante && std::isfinite(v);
}

// Formatted by FormatLisible with chiffres, 3 unless the caller asks otherwise.
std::string nombre(double v, int chiffres = 3) {
  return valeur(v) ? FormatLisible(v, chiffres) : Texte(TMessage::ValeurErreur);
}

std::string secondes(double t) {
  return valeur(t) ? FormatSecondes(t) : Texte(TMessage::ValeurErreur);
}

std::string r2(double v) {
  return valeur(v) ? FormatFixe(v, 4, 3) : Texte(TMessage::ValeurErreur);
}

// Joins all but the last with ", ", then ListeEtDernier joins that with the last: {2, 5, 7} gives
// "2, 5" and "7" to the message, {4} gives "4", and an empty list gives "".
std::string liste(const std::vector<int>& v) {
  std::string s;
  for (std::size_t i = 0; i + 1 < v.size(); ++i) s += (i > 0 ? ", " : "") + std::to_string(v[i]);
  if (v.empty()) return s;
  const std::string dernier = std::to_string(v.back());
  return s.empty() ? dernier : Texte(TMessage::ListeEtDernier, {s, dernier});
}

// A running 64-bit key: CleAnalyse and metAJour feed it values in a fixed order and compare the
// result to know whether anything changed; the same values in another order give another key.
class Tcle {
public:
  void ajoute(std::uint64_t v) {
    // splitmix64's mixing of each word into the running value.
    h_ ^= v + 0x9E3779B97F4A7C15ULL + (h_ << 6) + (h_ >> 2);
    h_ *= 0xBF58476D1CE4E5B9ULL;
    h_ ^= h_ >> 31;
  }
  // A double enters by its bit pattern, so 0.0 and -0.0 give different keys and a change in the
  // last bit changes the key.
  void ajoute(double v) { ajoute(std::bit_cast<std::uint64_t>(v)); }
  // Each byte enters as unsigned, so bytes above 127 count as 128 to 255 and not as negative
  // values.
  void ajoute(const std::string& s) {
    for (const char c : s) ajoute(static_cast<std::uint64_t>(static_cast<unsigned char>(c)));
  }
  std::uint64_t valeur() const { return h_; }

private:
  std::uint64_t h_ = 0x84222325CBF29CE4ULL;
};

// The rate constant's unit for each kinetic order; an order outside the switch gives an empty
// unit.
const char* uniteK(TordreCinetique o) {
  switch (o) {
  case TordreCinetique::oc0:
    return "A/s";
  case TordreCinetique::oc1:
    return "1/s";
  case TordreCinetique::oc2:
    return "1/(A·s)";
  }
  return "";
}

// Each channel is interpolated linearly and rounded: f = 0.5 gives m(0,220) = 110, m(90,0) = 45
// and m(255,0) = lround(127.5) = 128.
Tcouleur rampe(double f) {
  // Blue for the oldest to red for the newest, through purple.
  f = std::clamp(f, 0.0, 1.0);
  const auto m = [f](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * f)); };
  return couleurRGB(m(0, 220), m(90, 0), m(255, 0));
}

} // namespace

// Folds into one key everything construit's result depends on: the mode, the Beer flag, the order,
// the decimal separator, the count of Beer results, the point count, the series' wavelengths, the
// spectrum's flags, then the data of the mode's analysis.
std::uint64_t CleAnalyse(const TgrapheZVT& gc, int resultatsBeer,
                         std::optional<TordreCinetique> ordre) {
  const TgrapheZVT& g = gc;
  Tcle k;
  k.ajoute(static_cast<std::uint64_t>(g.donnees().ModeAcq));
  k.ajoute(static_cast<std::uint64_t>(g.avecBeer));
  // No order enters as 0 and an order as its number plus one, so order 0 never collides with no
  // order.
  k.ajoute(static_cast<std::uint64_t>(ordre ? numero(*ordre) + 1 : 0));
  // The separator is part of the key because every text built from the key's data formats numbers
  // with it.
  k.ajoute(static_cast<std::uint64_t>(SeparateurDecimal()));
  k.ajoute(static_cast<std::uint64_t>(resultatsBeer));
  // Clamped to [0, TailleVecteur] so the loops below never index outside the channels' vectors,
  // whatever Nbre holds.
  const int n = std::clamp(g.donnees().Nbre, 0, static_cast<int>(TailleVecteur));
  k.ajoute(static_cast<std::uint64_t>(n));
  // The wavelengths of a kinetics' series name its curves in the legend.
  k.ajoute(static_cast<std::uint64_t>(g.donnees().series().size()));
  // A series without a wavelength enters as 0.
  for (const TserieRun& serie : g.donnees().series()) k.ajoute(serie.lambda().value_or(0));
  const Tspectro& S = g.donnees().spectro();
  k.ajoute(static_cast<std::uint64_t>(S.isTransmittance));
  k.ajoute(static_cast<std::uint64_t>(S.suivi.spectreLu));
  k.ajoute(static_cast<std::uint64_t>(S.suivi.directMasque));
  k.ajoute(static_cast<std::uint64_t>(S.suivi.pointsSombres));
  const auto nUnsigned = static_cast<std::size_t>(n);
  const TprofilMode& p = profilMode(g.donnees().ModeAcq);
  switch (p.analyse) {
  case TanalyseMode::amDroiteBeer:
    k.ajoute(g.donnees().entreeClavier().nom);
    k.ajoute(g.donnees().entreeClavier().nomUnite());
    // Each typed value with its absorbance, in point order.
    for (std::size_t i = 0; i < nUnsigned; ++i) {
      k.ajoute(g.donnees().entreeClavier().vecteurAff[i]);
      k.ajoute(S.vecteurAff[i]);
    }
    break;
  case TanalyseMode::amCinetique:
    for (std::size_t i = 0; i < nUnsigned; ++i) {
      k.ajoute(g.donnees().baseDeTemps().vecteurAff[i]);
      k.ajoute(S.vecteurAff[i]);
    }
    // The markers' instants enter because construit names the last two markers when the fit covers
    // only their span.
    for (const Trepere& r : g.donnees().ListeRepere) k.ajoute(static_cast<double>(r.Valeur));
    break;
  case TanalyseMode::amPic: {
    k.ajoute(g.donnees().entreeClavier().nom);
    // The live spectrum between the blue and red indices, never beyond indiceSpectreMax.
    for (int i = S.getIndiceBleu(); i <= S.getIndiceRouge() && i < indiceSpectreMax; ++i)
      k.ajoute(S.vecteurAff[static_cast<std::size_t>(i)]);
    if (!p.serie()) break;
    const TspectresSerie& spectres = g.donnees().spectres();
    const std::size_t ns = std::min(nUnsigned, TspectresSerie::capacite());
    const int bleu = S.getIndiceBleu();
    // The step between samples, at least 1: bleu 100 and rouge 600 give pas 100 and samples at
    // 100, 200 ... 600, each capped at the last point of a spectrum.
    const int pas = std::max(1, (S.getIndiceRouge() - bleu) / kEchantillonsSpectre);
    for (std::size_t s = 0; s < ns; ++s) {
      k.ajoute(g.donnees().parametreSpectre(s));
      k.ajoute(static_cast<std::uint64_t>(spectres.sombres(s)));
      // j runs up to kEchantillonsSpectre inclusive, so each stored spectrum gives six samples.
      for (int j = 0; j <= kEchantillonsSpectre; ++j)
        k.ajoute(spectres.valeurs(s)[static_cast<std::size_t>(
            std::min(bleu + j * pas, static_cast<int>(NbrePointsSpectre) - 1))]);
    }
    break;
  }
  }
  return k.valeur();
}

namespace {

// ", R² = 0,998" or ", R² indéfini", after the slope's unit.
std::string finEquation(double v, const std::string& unite) {
  // The unit is shown in parentheses only when UnitePente gives one.
  const std::string u = UnitePente(unite);
  return (u.empty() ? "" : " (" + u + ")") + ", " +
         (v == ValeurManquante ? Texte(TMessage::R2Indefini) : "R² = " + r2(v));
}

} // namespace

std::string EquationOrigine(const TanalyseBeer& a, const std::string& nom,
                            const std::string& unite) {
  return "A = " + nombre(a.penteOrigine) + "·" + nom + finEquation(a.r2Origine, unite);
}

std::string EquationMoindresCarres(const TanalyseBeer& a, const std::string& nom,
                                   const std::string& unite) {
  const double b = a.droite.ordonnee;
  // A negative intercept is written with " − " and its absolute value, e.g. −0.012 as " − " and
  // nombre(0.012); an invalid one still follows " + " with the error text.
  const std::string terme =
      valeur(b) ? (b < 0 ? " − " + nombre(-b) : " + " + nombre(b)) : " + " + nombre(b);
  return "A = " + nombre(a.droite.pente) + "·" + nom + terme + finEquation(a.droite.r2, unite);
}

// Each list picks its singular or plural message; with both, AvisEtAvis joins them, and with no
// flagged point the notice is empty.
std::string AvisEtalonnage(const TanalyseBeer& a) {
  std::string avis;
  if (!a.horsLigne.empty())
    avis =
        Texte(a.horsLigne.size() > 1 ? TMessage::AvisHorsLignePoints : TMessage::AvisHorsLignePoint,
              {liste(a.horsLigne)});
  if (!a.horsGamme.empty()) {
    const std::string gamme =
        Texte(a.horsGamme.size() > 1 ? TMessage::AvisHorsGammePoints : TMessage::AvisHorsGammePoint,
              {liste(a.horsGamme)});
    avis = avis.empty() ? gamme : Texte(TMessage::AvisEtAvis, {avis, gamme});
  }
  return avis;
}

// The first line gives the order, k and its unit, with the wording of an automatic choice when
// choisiAuto; the second gives the half-life and R².
std::array<std::string, 2> LegendeCinetique(const TajustementOrdre& o, bool choisiAuto) {
  return {Texte(choisiAuto ? TMessage::LegendeOrdreChoisi : TMessage::LegendeOrdre,
                {std::to_string(numero(o.ordre)), nombre(o.k), uniteK(o.ordre)}),
          "t½ = " + nombre(o.demiVie) + " s, R² = " + r2(o.r2)};
}

// An emission peak shows its intensity in percent, an absorbance peak its absorbance.
std::string TextePic(const Tpic& p, bool intensite) {
  const std::string lambda = "λmax = " + FormatFixe(p.lambdaMax, 4, 0) + " nm, ";
  if (intensite) return lambda + "I = " + FormatFixe(p.aMax, 4, 1) + " %";
  return lambda + "A = " + FormatFixe(p.aMax, 3, 2);
}

// Rebuilds only when the key changed; the first call always builds because cle_ is empty.
void TaffichageAnalyse::metAJour() {
  std::uint64_t cle = CleAnalyse(graphe_, acquisition_.Beer.NbreCalc, ordre_);
  if (raies_) {
    // The lines follow the raw reading and the scale.
    Tcle k;
    k.ajoute(cle);
    const Tspectro& S = graphe_.donnees().spectro();
    for (const std::int32_t v : S.rangee(TcodeSpectre::csBrut))
      k.ajoute(static_cast<std::uint64_t>(v));
    k.ajoute(S.getLambda(0));
    k.ajoute(S.getLambda(NbrePointsLus - 1));
    k.ajoute(static_cast<std::uint64_t>(S.zeroSpectro));
    cle = k.valeur();
  }
  if (cle_ && *cle_ == cle) return;
  cle_ = cle;
  // Copies taken before construit clears the texts, so changement is called only when a text
  // really differs.
  const std::string avis = avis_;
  const std::string equations = equations_;
  construit();
  if ((avis != avis_ || equations != equations_) && changement) changement(avis_, equations_);
}

const TsurimpressionGraphe& TaffichageAnalyse::surimpression() {
  // Each accessor updates first, so what it returns always matches the current data.
  metAJour();
  return surimpression_;
}

const std::string& TaffichageAnalyse::avis() {
  metAJour();
  return avis_;
}

const std::string& TaffichageAnalyse::equations() {
  metAJour();
  return equations_;
}

std::optional<double> TaffichageAnalyse::lambdaPic() {
  metAJour();
  if (!surimpression_.pic) return std::nullopt;
  // The peak's wavelength rounded to the nearest nanometre.
  return std::round(surimpression_.pic->lambda);
}

void TaffichageAnalyse::construit() {
  // Built into a local value and moved in at the end; avis_ and equations_ are cleared first so a
  // branch that breaks early leaves them empty.
  TsurimpressionGraphe s;
  avis_.clear();
  equations_.clear();
  TgrapheZVT& g = graphe_;
  const TprofilMode& mode = profilMode(g.donnees().ModeAcq);
  switch (mode.analyse) {
  case TanalyseMode::amDroiteBeer: {
    if (!g.avecBeer) break;
    const TanalyseBeer a = acquisition_.AnalyseEtalonnage();
    const std::string& nom = g.donnees().entreeClavier().nom;
    for (const int p : a.horsGamme) {
      // Flagged points are numbered from 1, hence p - 1 as the index.
      const auto i = static_cast<std::size_t>(p - 1);
      s.marques.push_back({g.donnees().entreeClavier().vecteurAff[i],
                           g.donnees().spectro().vecteurAff[i], TmarquePoint::mpHorsGamme});
    }
    // With an analysis error there is no line, no equation and no off-line mark; out-of-range
    // marks and the notice are still given.
    if (a.erreur.empty()) {
      // The line through the origin is the graph's own (TraceDroiteBeer).
      s.droites.push_back(
          {a.droite.pente, a.droite.ordonnee, kCouleurMoindresCarres, TstylePlume::psTiret});
      for (const int p : a.horsLigne) {
        const auto i = static_cast<std::size_t>(p - 1);
        s.marques.push_back({g.donnees().entreeClavier().vecteurAff[i],
                             g.donnees().spectro().vecteurAff[i], TmarquePoint::mpHorsLigne});
      }
      const std::string& unite = g.donnees().entreeClavier().nomUnite();
      const std::string origine = EquationOrigine(a, nom, unite);
      const std::string moindres = EquationMoindresCarres(a, nom, unite);
      s.legende.push_back({origine, kCouleurOrigine});
      s.legende.push_back({moindres, kCouleurMoindresCarres});
      if (!a.horsLigne.empty())
        s.legende.push_back(
            {Texte(TMessage::LegendeHorsLigne, {liste(a.horsLigne)}), kCouleurHorsLigne, true});
      equations_ = Texte(TMessage::EquationsEtalonnage, {origine, moindres});
    }
    if (!a.horsGamme.empty())
      s.legende.push_back(
          {Texte(TMessage::LegendeHorsGamme, {liste(a.horsGamme)}), kCouleurHorsGamme, true});
    avis_ = AvisEtalonnage(a);
    break;
  }
  case TanalyseMode::amCinetique: {
    // Several wavelengths: each curve named by its own, in its colour ("A (610 nm)").
    const auto& series = graphe_.donnees().series();
    // A series named "A" at 610.4 nm reads "A (610 nm)".
    const auto nomSerie = [&](std::size_t k) {
      return series[k].nom() + " (" + std::to_string(std::lround(acquisition_.LambdaSerie(k))) +
             " nm)";
    };
    // Each curve is named only when there are several wavelengths.
    if (series.size() > 1)
      for (std::size_t k = 0; k < series.size(); ++k)
        s.legende.push_back({nomSerie(k), CouleurSerie(k)});
    const TanalyseCinetique a = acquisition_.AnalyseReaction(ordre_);
    if (!a.erreur.empty()) break;
    const TajustementOrdre& o = a.resultat();
    if (!o.fait) break;
    s.couleurCourbe = kCouleurCourbe;
    s.courbeX.reserve(kPointsCourbe);
    s.courbeY.reserve(kPointsCourbe);
    for (int i = 0; i < kPointsCourbe; ++i) {
      // From debut to fin inclusive: i = 0 gives debut, i = 199 gives fin, in steps of (fin −
      // debut) / 199.
      const double t = o.debut + (o.fin - o.debut) * i / (kPointsCourbe - 1);
      s.courbeX.push_back(t);
      s.courbeY.push_back(AbsorbanceModele(o, t));
    }
    // No imposed order means the order was chosen automatically.
    const auto textes = LegendeCinetique(o, !ordre_);
    // The curve is the first wavelength's fit (vilmaro-cli's fit gives each one's).
    if (series.size() > 1)
      s.legende.push_back({Texte(TMessage::LegendeAjustementDe, {nomSerie(0)}), clNoir, true});
    s.legende.push_back({textes[0], kCouleurCourbe});
    s.legende.push_back({textes[1], kCouleurCourbe, true});
    // The second line is drawn in black though pushed with the curve's colour.
    s.legende.back().couleur = clNoir;
    // The fit covers only the span of the last two markers: said, not left to guess.
    if (a.plage) {
      // With m markers, the legend names markers m − 1 and m, e.g. 4 markers give "3" and "4".
      const std::size_t m = graphe_.donnees().ListeRepere.size();
      s.legende.push_back(
          {Texte(TMessage::LegendeEntreReperes, {std::to_string(m - 1), std::to_string(m)}), clNoir,
           true});
    }
    break;
  }
  case TanalyseMode::amPic: {
    const Tpic p = acquisition_.PicDernierSpectre();
    if (p.erreur.empty()) s.pic = TpicTrace{p.lambdaMax, p.aMax, TextePic(p, mode.emission())};
    if (!mode.serie()) {
      // An emission spectrum is light, not what a solution lets through: no colour.
      if (!mode.emission()) s.couleur = couleurTracee(acquisition_.CouleurDernierSpectre());
      break;
    }
    const std::vector<TpicSerie> pics = acquisition_.PicsSerie();
    // Below two peaks there is neither a colour ramp nor a series legend.
    if (pics.size() < 2) break;
    double mini = pics.front().abscisse;
    double maxi = mini;
    for (const TpicSerie& x : pics) {
      mini = std::min(mini, x.abscisse);
      maxi = std::max(maxi, x.abscisse);
    }
    for (const TpicSerie& x : pics)
      s.couleursSerie.push_back(rampe(maxi > mini ? (x.abscisse - mini) / (maxi - mini) : 1.0));
    const bool temps = mode.temps();
    const std::string nom = temps ? "t" : g.donnees().entreeClavier().nom;
    const std::string unite = temps ? "s" : g.donnees().entreeClavier().nomUnite();
    const auto quand = [&](double v) {
      return nom + " = " + (temps ? secondes(v) : nombre(v, 4)) +
             (unite.empty() ? "" : " " + unite);
    };
    s.legende.push_back({quand(pics.front().abscisse), s.couleursSerie.front()});
    s.legende.push_back({Texte(TMessage::LegendeDernier, {quand(pics.back().abscisse)}),
                         s.couleursSerie.back(), false, true});
    s.legende.push_back(
        {Texte(TMessage::LegendeSpectres, {std::to_string(pics.size())}), clNoir, true});
    // The solution's colour, spectrum by spectrum: a fading dye visibly pales.
    std::vector<Tcouleur> pastilles;
    for (const TcouleurSpectre& c : acquisition_.CouleursSerie())
      pastilles.push_back(c.erreur.empty() ? couleurDe(c) : clBlanc);
    s.legende.push_back({Texte(TMessage::LegendeCouleurs), clNoir, true, false, pastilles});
    // Older spectra pass above the newest's maximum: its text goes to the legend.
    if (s.pic) {
      // The newest peak's text leaves the plot for the legend.
      s.pic->texteAuPoint = false;
      s.legende.push_back({Texte(TMessage::LegendeDernier, {s.pic->texte}), kCouleurPic, true});
    }
    break;
  }
  }
  // The lines are added in every analysis mode when raies_ is set.
  if (raies_)
    for (const TraieTrouvee& r : RaiesSpectre(g.donnees().spectro()).raies)
      s.raies.push_back({r.lambda, r.intensite, EtiquetteRaie(r)});
  surimpression_ = std::move(s);
}

// Refuses outside a series, without any spectrum, or when RefusLambdaMax gives a reason; otherwise
// builds the rows and the same table as tab-separated text with a header line.
TtableauPics TableauPics(const TAcquisition& acquisition, TgrapheZVT& g) {
  TtableauPics t;
  const TprofilMode& mode = profilMode(g.donnees().ModeAcq);
  if (!mode.serie()) {
    t.erreur = Texte(TMessage::TableauPicsHorsSerie);
    return t;
  }
  if (g.donnees().Nbre < 1) {
    t.erreur = Texte(MessageAucunSpectre);
    return t;
  }
  if (std::string refus = acquisition.RefusLambdaMax(); !refus.empty()) {
    t.erreur = std::move(refus);
    return t;
  }
  const bool temps = mode.temps();
  const std::string unite = temps ? "s" : g.donnees().entreeClavier().nomUnite();
  t.entetes = {(temps ? std::string("t") : g.donnees().entreeClavier().nom) +
                   (unite.empty() ? "" : " (" + unite + ")"),
               "λmax (nm)", "A(λmax)"};
  t.texte = t.entetes[0] + "\t" + t.entetes[1] + "\t" + t.entetes[2] + "\n";
  for (const TpicSerie& p : acquisition.PicsSerie()) {
    const bool ok = p.pic.erreur.empty();
    // A time series shows its instants in seconds, another its typed values; a peak with an error
    // fills both of its cells with the error text.
    t.lignes.push_back({temps ? secondes(p.abscisse) : nombre(p.abscisse, 5),
                        ok ? FormatFixe(p.pic.lambdaMax, 5, 1) : Texte(TMessage::ValeurErreur),
                        ok ? FormatFixe(p.pic.aMax, 4, 3) : Texte(TMessage::ValeurErreur)});
    const auto& l = t.lignes.back();
    t.texte += l[0] + "\t" + l[1] + "\t" + l[2] + "\n";
  }
  return t;
}

} // namespace vilmaro
