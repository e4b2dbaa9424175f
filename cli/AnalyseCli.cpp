// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis commands: "fit" and "peak", over the core's analyses of the run.
#include "AnalyseCli.h"

#include "CliVilmaro.h"
#include "Json.h"
#include "acquisition/RaiesSpectre.h"
#include "acquisition/TexteResultats.h"
#include "capteur/ModeleCapteur.h"
#include "langue/Messages.h"
#include "modele/ProfilMode.h"
#include "session/Limites.h"
#include "session/Session.h"

using namespace vilmaro;

namespace {

// A JSON object written field by field, in insertion order.
class ObjetJson {
public:
  ObjetJson& nombre(const char* nom, double v) { return brut(nom, LigneJson::nombre(v)); }
  ObjetJson& entier(const char* nom, int v) { return brut(nom, std::to_string(v)); }
  ObjetJson& booleen(const char* nom, bool v) { return brut(nom, v ? "true" : "false"); }
  ObjetJson& brut(const char* nom, const std::string& json) {
    corps_ += (corps_.empty() ? "" : ",") + LigneJson::texte(nom) + ":" + json;
    return *this;
  }
  std::string str() const { return "{" + corps_ + "}"; }

private:
  std::string corps_;
};

std::string liste(const std::vector<int>& v) {
  std::string s = "[";
  for (std::size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + std::to_string(v[i]);
  return s + "]";
}

std::string erreur(const std::string& texte) {
  return LigneJson(false).champ("error", texte).str();
}

std::string reponseBeer(const TanalyseBeer& a) {
  if (!a.erreur.empty()) return erreur(a.erreur);
  const Tdroite& d = a.droite;
  LigneJson r(true);
  r.brut("origine", ObjetJson().nombre("pente", a.penteOrigine).nombre("r2", a.r2Origine).str());
  r.brut("droite", ObjetJson()
                       .nombre("pente", d.pente)
                       .nombre("ordonnee", d.ordonnee)
                       .nombre("r2", d.r2)
                       .nombre("ecartPente", d.ecartPente)
                       .nombre("ecartOrdonnee", d.ecartOrdonnee)
                       .str());
  r.brut("horsLigne", liste(a.horsLigne));
  r.brut("horsGamme", liste(a.horsGamme));
  return r.str();
}

std::string reponseCinetique(const TanalyseCinetique& a) {
  if (!a.erreur.empty()) return erreur(a.erreur);
  const TajustementOrdre& o = a.resultat();
  LigneJson r(true);
  r.champ("ordre", numero(o.ordre))
      .champ("k", o.k)
      .champ("ecartK", o.ecartK)
      .champ("demiVie", o.demiVie)
      .champ("r2", o.r2)
      .champ("debut", o.debut)
      .champ("fin", o.fin);
  std::string ordres = "[";
  for (const TajustementOrdre& x : a.ordres) {
    ordres += (ordres.size() > 1 ? "," : "") + ObjetJson()
                                                   .entier("ordre", numero(x.ordre))
                                                   .nombre("k", x.fait ? x.k : ValeurManquante)
                                                   .nombre("r2", x.fait ? x.r2 : ValeurManquante)
                                                   .str();
  }
  r.brut("ordres", ordres + "]");
  r.brut("horsGamme", liste(a.horsGamme));
  return r.str();
}

} // namespace

namespace analyse_cli {

std::string sante(const Tsante& s) {
  return ObjetJson()
      .booleen("saturation", s.saturation)
      .entier("lumiereFaible", s.lumiereFaible)
      .nombre("blancAge", s.blancAge)
      .nombre("noirAge", s.noirAge)
      .nombre("deriveLampe", s.deriveLampe)
      .str();
}

std::string concentrationDroite(const TanalyseBeer& a, double absorbance) {
  const TconcentrationDroite c = a.erreur.empty()
                                     ? ConcentrationDroite(a.droite, absorbance)
                                     : TconcentrationDroite{ValeurManquante, ValeurManquante};
  return ObjetJson()
      .nombre("concentration", c.concentration)
      .nombre("incertitude", c.incertitude)
      .str();
}

} // namespace analyse_cli

namespace {

// A typed order: none when empty; false when it is not 0, 1 or 2.
bool litOrdre(const std::string& arg, std::optional<TordreCinetique>& ordre) {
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
    if (!arg.empty()) return erreur(Texte(TMessage::CliFitOrdreHorsCinetique, {arg}));
    return reponseBeer(acquisition().AnalyseEtalonnage());
  }
  if (analyse != TanalyseMode::amCinetique) return erreur(Texte(TMessage::CliFitModes));
  std::optional<TordreCinetique> ordre;
  if (!litOrdre(arg, ordre)) return erreur(Texte(TMessage::CliOrdreInconnu, {arg}));
  return reponseCinetique(acquisition().AnalyseReaction(ordre));
}

std::string CliVilmaro::cmdResultats(const std::string& arg) {
  std::optional<TordreCinetique> ordre;
  if (!litOrdre(arg, ordre)) return erreur(Texte(TMessage::CliOrdreInconnu, {arg}));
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
  if (mode.serie()) {
    std::string pics = "[";
    for (const TpicSerie& x : acquisition().PicsSerie())
      pics += (pics.size() > 1 ? ",[" : "[") + LigneJson::nombre(x.abscisse) + "," +
              LigneJson::nombre(x.pic.erreur.empty() ? x.pic.lambdaMax : ValeurManquante) + "," +
              LigneJson::nombre(x.pic.erreur.empty() ? x.pic.aMax : ValeurManquante) + "]";
    r.brut("pics", pics + "]");
  }
  return r.str();
}

namespace {

std::string raiesJson(const Traies& r) {
  std::string liste = "[";
  for (const TraieTrouvee& t : r.raies) {
    ObjetJson o;
    o.nombre("lambda", t.lambda).nombre("intensite", t.intensite);
    if (t.reference)
      o.brut("element", LigneJson::texte(t.reference->element))
          .nombre("lambdaRef", t.reference->lambda);
    else
      o.brut("element", "null").brut("lambdaRef", "null");
    liste += (liste.size() > 1 ? "," : "") + o.str();
  }
  return liste + "]";
}

std::string etalonJson(const TetalonnageLampe& e) {
  std::string liste = "[";
  for (const TraieEtalon& t : e.raies)
    liste += (liste.size() > 1 ? "," : "") + ObjetJson()
                                                 .nombre("indice", t.position)
                                                 .nombre("lambda", t.lambdaMesure)
                                                 .nombre("lambdaRef", t.lambdaReference)
                                                 .str();
  return liste + "]";
}

} // namespace

std::string CliVilmaro::cmdRaies(const std::string&) {
  if (const std::string r = RefusCommande(*session_, TcommandeSession::Raies); !r.empty())
    return erreur(r);
  if (const TfinLecture fin = session_->LitMaintenant(TLectureSpectro::lsSpectre); !fin.faite())
    return erreurLecture(fin);
  const Traies r = RaiesSpectre(donnees().spectro());
  return LigneJson(true)
      .brut("raies", raiesJson(r))
      .brut("element", r.element.empty() ? "null" : LigneJson::texte(r.element))
      .str();
}

std::string CliVilmaro::cmdEtalonnageRaies(const std::string&) {
  if (const std::string r = RefusCommande(*session_, TcommandeSession::EtalonnageRaies); !r.empty())
    return erreur(r);
  const TetalonnageLampe e = session_->EtalonneParLampe();
  vue_.prendMessages();
  std::string coefficients = "[";
  for (const double c : e.coefficients)
    coefficients += (coefficients.size() > 1 ? "," : "") + LigneJson::nombre(c);
  // A refusal says why and what was found.
  LigneJson r(e.erreur.empty());
  if (!e.erreur.empty()) r.champ("error", e.erreur);
  r.brut("raies", etalonJson(e)).brut("coefficients", coefficients + "]");
  r.brut("residuMax", e.coefficients.empty() ? "null" : LigneJson::nombre(e.residuMax));
  if (e.erreur.empty()) r.champ("echelle", TexteEchelle(donnees().spectro()));
  return r.str();
}
