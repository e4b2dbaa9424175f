// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis commands: "fit" and "peak", over the core's analyses of the run.
#include "AnalyseCli.h"

#include "CliVilmaro.h"
#include "Json.h"
#include "acquisition/Acquisition.h"
#include "acquisition/RaiesLues.h"
#include "acquisition/TexteResultats.h"
#include "capteur/ModeleCapteur.h"
#include "langue/Messages.h"
#include "modele/ProfilMode.h"
#include "modele/ValeurManquante.h"
#include "session/Limites.h"
#include "session/Session.h"

using namespace vilmaro;

namespace {

std::string erreur(const std::string& texte) {
  return LigneJson(false).champ("error", texte).str();
}

std::string reponseBeer(const TanalyseBeer& a) {
  // A failed analysis gives only its error; no partial figures are sent.
  if (!a.erreur.empty()) return erreur(a.erreur);
  const Tdroite& d = a.droite;
  LigneJson r(true);
  // Two fits are reported: the slope and r² of the line through the origin, then the free
  // least-squares line with the standard error of its slope and of its intercept.
  r.champ("origine", {{"pente", a.penteOrigine}, {"r2", a.r2Origine}});
  r.champ("droite", {{"pente", d.pente},
                     {"ordonnee", d.ordonnee},
                     {"r2", d.r2},
                     {"ecartPente", d.ecartPente},
                     {"ecartOrdonnee", d.ecartOrdonnee}});
  r.champ("horsLigne", a.horsLigne);
  r.champ("horsGamme", a.horsGamme);
  return r.str();
}

std::string reponseCinetique(const TanalyseCinetique& a) {
  if (!a.erreur.empty()) return erreur(a.erreur);
  // The top-level fields come from the order that `resultat()` picks. The `ordres` list below
  // gives every order tried, so the picked order appears twice.
  const TajustementOrdre& o = a.resultat();
  LigneJson r(true);
  r.champ("ordre", numero(o.ordre))
      .champ("k", o.k)
      .champ("ecartK", o.ecartK)
      .champ("demiVie", o.demiVie)
      .champ("r2", o.r2)
      .champ("debut", o.debut)
      .champ("fin", o.fin);
  Json ordres = Json::array();
  for (const TajustementOrdre& x : a.ordres)
    ordres.push_back(Json{{"ordre", numero(x.ordre)},
                          {"k", x.fait ? x.k : ValeurManquante},
                          {"r2", x.fait ? x.r2 : ValeurManquante}});
  r.champ("ordres", std::move(ordres));
  r.champ("horsGamme", a.horsGamme);
  return r.str();
}

} // namespace

namespace analyse_cli {

Json sante(const Tsante& s) {
  return {{"saturation", s.saturation},
          {"lumiereFaible", s.lumiereFaible},
          {"blancAge", s.blancAge},
          {"noirAge", s.noirAge},
          {"deriveLampe", s.deriveLampe}};
}

Json concentrationDroite(const TanalyseBeer& a, double absorbance) {
  // Without a valid calibration, no line is consulted and both fields get `ValeurManquante`.
  const TconcentrationDroite c = a.erreur.empty()
                                     ? ConcentrationDroite(a.droite, absorbance)
                                     : TconcentrationDroite{ValeurManquante, ValeurManquante};
  return {{"concentration", c.concentration}, {"incertitude", c.incertitude}};
}

} // namespace analyse_cli

namespace {

// A typed order: none when empty; false when it is not 0, 1 or 2.
bool litOrdre(const std::string& arg, std::optional<TordreCinetique>& ordre) {
  // Cleared first, so on a refusal the caller never sees an order left from an earlier call.
  ordre.reset();
  if (arg.empty()) return true;
  for (const TordreCinetique o : OrdresCinetique)
    if (arg == std::to_string(numero(o))) ordre = o;
  return ordre.has_value();
}

} // namespace

std::string CliVilmaro::cmdAjuste(const std::string& arg) {
  const TanalyseMode analyse = profilMode(donnees().ModeAcq).analyse;
  if (analyse == TanalyseMode::amDroiteBeer) {
    // The Beer calibration has one line fit, so any argument (an order) is refused instead of
    // being ignored.
    if (!arg.empty()) return erreur(Texte(TMessage::CliFitOrdreHorsCinetique, {arg}));
    return reponseBeer(acquisition().AnalyseEtalonnage());
  }
  if (analyse != TanalyseMode::amCinetique) return erreur(Texte(TMessage::CliFitModes));
  std::optional<TordreCinetique> ordre;
  if (!litOrdre(arg, ordre)) return erreur(Texte(TMessage::CliOrdreInconnu, {arg}));
  const std::string premier = reponseCinetique(acquisition().AnalyseReaction(ordre));
  const std::size_t n = donnees().series().size();
  // With a single wavelength, the answer has the same shape as before; the splicing below happens
  // only for several wavelengths.
  if (n == 1) return premier;
  // Several wavelengths: the first's answer as with one, then every wavelength's.
  std::string resultats = "[";
  for (std::size_t s = 0; s < n; ++s) {
    const std::string r =
        s == 0 ? premier : reponseCinetique(acquisition().AnalyseReaction(ordre, s));
    // Each series' answer is an object text starting with '{'. That brace is replaced by one that
    // also holds the series' wavelength. Example: `{"k":…}` for 450 becomes
    // `{"lambda":450,"k":…}`.
    resultats +=
        (s ? "," : "") + ("{" + LigneJson::texte("lambda") + ":" +
                          LigneJson::nombre(acquisition().LambdaSerie(s)) + "," + r.substr(1));
  }
  // The first answer's closing brace is removed so the `resultats` array can be added inside the
  // same object, after which the brace is written again.
  std::string reponse = premier;
  reponse.pop_back();
  return reponse + "," + LigneJson::texte("resultats") + ":" + resultats + "]}";
}

std::string CliVilmaro::cmdResultats(const std::string& arg) {
  std::optional<TordreCinetique> ordre;
  if (!litOrdre(arg, ordre)) return erreur(Texte(TMessage::CliOrdreInconnu, {arg}));
  // An empty argument gives no order, and `TexteResultats` is handed that empty optional.
  const TtexteResultats r = TexteResultats(acquisition(), graphe(), ordre);
  if (!r.erreur.empty()) return erreur(r.erreur);
  return LigneJson(true).champ("text", r.texte).str();
}

std::string CliVilmaro::cmdPic(const std::string&) {
  const TprofilMode& mode = profilMode(donnees().ModeAcq);
  if (mode.analyse != TanalyseMode::amPic) return erreur(Texte(TMessage::CliPeakModes));
  const Tpic p = acquisition().PicDernierSpectre();
  if (!p.erreur.empty()) return erreur(p.erreur);
  LigneJson r(true);
  r.champ("lambdaMax", p.lambdaMax).champ("aMax", p.aMax);
  // Series modes also list every spectrum's peak as `[abscissa, lambdaMax, aMax]`; a spectrum
  // whose peak failed keeps its row, with `ValeurManquante` in both places.
  if (mode.serie()) {
    Json pics = Json::array();
    for (const TpicSerie& x : acquisition().PicsSerie())
      pics.push_back(
          Json::array({x.abscisse, x.pic.erreur.empty() ? x.pic.lambdaMax : ValeurManquante,
                       x.pic.erreur.empty() ? x.pic.aMax : ValeurManquante}));
    r.champ("pics", std::move(pics));
  }
  return r.str();
}

std::string CliVilmaro::cmdCouleur(const std::string&) {
  // An emission spectrum is the light of a source, not what a solution lets through.
  const TprofilMode& mode = profilMode(donnees().ModeAcq);
  if (!mode.spectre() || mode.emission()) return erreur(Texte(TMessage::CliColourModes));
  const TcouleurSpectre c = acquisition().CouleurDernierSpectre();
  if (!c.erreur.empty()) return erreur(c.erreur);
  const auto optionnel = [](const std::optional<double>& v) {
    return v ? Json(*v) : Json(nullptr);
  };
  Json couleur = Json::object();
  couleur["rgb"] = Json::array({c.rgb[0], c.rgb[1], c.rgb[2]});
  couleur["x"] = c.x;
  couleur["y"] = c.y;
  couleur["lambdaDominante"] = optionnel(c.lambdaDominante);
  // The absorbed wavelength is the peak's; it is null when the peak search failed, even though the
  // colour itself succeeded.
  couleur["lambdaAbsorbee"] = c.pic.erreur.empty() ? Json(c.pic.lambdaMax) : Json(nullptr);
  // The key is left out altogether when there is no complementary value, rather than written as
  // null.
  if (c.complementaire) couleur["complementaire"] = optionnel(c.complementaire);
  return LigneJson(true).champ("couleur", std::move(couleur)).str();
}

namespace {

Json raiesJson(const Traies& r) {
  Json liste = Json::array();
  for (const TraieTrouvee& t : r.raies) {
    Json o = Json::object();
    o["lambda"] = t.lambda;
    o["intensite"] = t.intensite;
    // A line found in the spectrum but matched to no reference keeps its measured wavelength and
    // intensity, with null for the element and the reference wavelength.
    o["element"] = t.reference ? Json(t.reference->element) : Json(nullptr);
    o["lambdaRef"] = t.reference ? Json(t.reference->lambda) : Json(nullptr);
    liste.push_back(std::move(o));
  }
  return liste;
}

Json etalonJson(const TetalonnageLampe& e) {
  Json liste = Json::array();
  for (const TraieEtalon& t : e.raies) {
    Json o = Json::object();
    o["indice"] = t.position;
    o["lambda"] = t.lambdaMesure;
    o["lambdaRef"] = t.lambdaReference;
    liste.push_back(std::move(o));
  }
  return liste;
}

} // namespace

std::string CliVilmaro::cmdRaies(const std::string&) {
  if (const std::string r = RefusCommande(*session_, TcommandeSession::Raies); !r.empty())
    return erreur(r);
  // The lines are searched in a fresh spectrum, so a failed reading stops the command before
  // `RaiesSpectre` runs.
  if (const TfinLecture fin = session_->LitSpectre(); !fin.faite()) return erreurLecture(fin);
  const Traies r = RaiesSpectre(donnees().spectro());
  return LigneJson(true)
      .champ("raies", raiesJson(r))
      .champ("element", r.element.empty() ? Json(nullptr) : Json(r.element))
      .str();
}

std::string CliVilmaro::cmdEtalonnageRaies(const std::string&) {
  if (const std::string r = RefusCommande(*session_, TcommandeSession::EtalonnageRaies); !r.empty())
    return erreur(r);
  const TetalonnageLampe e = session_->EtalonneParLampe();
  // The calibration's result carries its own error, so the messages it posted are dropped.
  vue_.prendMessages();
  Json coefficients = Json::array();
  for (const double c : e.coefficients) coefficients.push_back(c);
  // A refusal says why and what was found.
  LigneJson r(e.erreur.empty());
  if (!e.erreur.empty()) r.champ("error", e.erreur);
  r.champ("raies", etalonJson(e)).champ("coefficients", std::move(coefficients));
  // With no coefficients, there is no residual to report, so the field is null.
  r.champ("residuMax", e.coefficients.empty() ? Json(nullptr) : Json(e.residuMax));
  // The new scale is reported only after a calibration that succeeded.
  if (e.erreur.empty()) r.champ("echelle", TexteEchelle(donnees().spectro()));
  return r.str();
}
