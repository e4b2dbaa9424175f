// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own file: the run captured, written, read back with every field checked,
// and installed. What a run is made of is read and written here only.
#include "fichier/FichierVilmaro.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "acquisition/Acquisition.h"
#include "acquisition/AffichageAnalyse.h"
#include "affichage/Graphe.h"
#include "capteur/ModeleCapteur.h"
#include "donnees/DonneesRun.h"
#include "langue/Messages.h"
#include "modele/ProfilMode.h"
#include "systeme/Identite.h"

namespace vilmaro {

using json = nlohmann::json;
// Written in the order of its fields, the format's mark first (the desktop's type knows the
// file by it).
using ojson = nlohmann::ordered_json;

namespace {

// The value the root's "format" field must hold for litRun to take the file as this program's; any
// other value, or its absence, is reported as not a file of this program rather than as a field
// error.
constexpr const char* MarqueFormat = "vilmaro";

// Milliseconds since the Unix epoch by the system clock; used as the file's date and as the wall
// time that relates the run clock's instants to stored dates.
std::int64_t dateMurale() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A table's values up to its last one that is not 0 (the rest reads back as 0).
template <typename Tableau> auto tronque(const Tableau& t) {
  // Trailing zeros are dropped but zeros inside are kept: {3, 0, 5, 0, 0} gives {3, 0, 5}, and an
  // all-zero table gives an empty vector. The installers zero the whole table before copying, so
  // the trimmed tail comes back as 0.
  std::size_t n = t.size();
  while (n > 0 && t[n - 1] == 0) --n;
  return std::vector<typename Tableau::value_type>(t.begin(), t.begin() + static_cast<long>(n));
}

ojson nombre(double v) {
  // JSON has no infinities nor NaN: they are written as null and read back as NaN.
  return std::isfinite(v) ? ojson(v) : ojson(nullptr);
}

// Each value goes through nombre, so a non-finite value becomes null in place and the array keeps
// its length.
ojson nombres(const std::vector<double>& v) {
  ojson a = ojson::array();
  for (const double x : v) a.push_back(nombre(x));
  return a;
}

// --- writing

ojson ecritVoie(const TvoieVilmaro& v) {
  // The field names here are the ones litVoie asks for; a name changed on one side only makes
  // every file fail with a missing field.
  return ojson{{"nom", v.nom},
               {"unite", v.unite},
               {"signif", v.signif},
               {"mini", nombre(v.mini)},
               {"maxi", nombre(v.maxi)},
               {"active", v.active},
               {"valeurCourante", nombre(v.valeurCourante)},
               {"valeurAff", nombre(v.valeurAff)},
               {"valeurs", nombres(v.valeurs)}};
}

// An empty optional is written as null, which optionnelLu reads back as nullopt; the field itself
// is always present.
ojson optionnel(const auto& v) {
  return v ? ojson(*v) : ojson(nullptr);
}

// The interface is stored by its short name and read back through modeleDeNomCourt; each of the
// NbreCodesSpectre rows is written as its own array, already trimmed by the caller.
ojson ecritReferences(const TreferencesVilmaro& r) {
  ojson rangees = ojson::array();
  for (const auto& rangee : r.rangees) rangees.push_back(rangee);
  return ojson{{"modele", profilModele(r.modele).nomCourt},
               {"zeroSpectro", r.zeroSpectro},
               {"blancFait", r.blancFait},
               {"blancBeerFait", r.blancBeerFait},
               {"blancBeer", r.blancBeer},
               {"indiceVert", r.indiceVert},
               {"lambdaFiltreVert", r.lambdaFiltreVert},
               {"couleurSpectro", r.couleurSpectro},
               {"deltatCCD", r.deltatCCD},
               {"pose", r.pose},
               {"nbrePose", r.nbrePose},
               {"poseBeer", r.poseBeer},
               {"nbrePoseBeer", r.nbrePoseBeer},
               {"indiceBeer", r.indiceBeer},
               {"debutSpectreZVT", r.debutSpectreZVT},
               {"finSpectreZVT", r.finSpectreZVT},
               {"rangees", rangees},
               {"dateBlanc", optionnel(r.dateBlanc)},
               {"dateNoir", optionnel(r.dateNoir)},
               {"sommeBlanc", nombre(r.sommeBlanc)},
               {"poseBlanc", r.poseBlanc},
               {"nbrePoseBlanc", r.nbrePoseBlanc},
               {"sommeBlancAvant", nombre(r.sommeBlancAvant)},
               {"poseBlancAvant", r.poseBlancAvant},
               {"nbrePoseBlancAvant", r.nbrePoseBlancAvant},
               {"deriveLampe", optionnel(r.deriveLampe)},
               {"derniereMesure", optionnel(r.derniereMesure)}};
}

// --- reading: every field by name, its type and range checked; the first fault says why

struct Refus {
  // Carries the localized reason for the first refused field; thrown by refuse and litRun, and
  // caught only in LitVilmaro.
  std::string pourquoi;
};

// The field's path is passed to the message, so the reader learns which field failed, such as
// "references.pose".
[[noreturn]] void refuse(TMessage m, const std::string& champ) {
  throw Refus{Texte(m, {champ})};
}

// Returns the field or refuses with its full path: the prefix chemin, ending with "." or empty at
// the root, followed by nom.
const json& champ(const json& objet, const char* nom, const std::string& chemin) {
  const auto it = objet.find(nom);
  if (it == objet.end()) refuse(TMessage::VilmaroChampManquant, chemin + nom);
  return *it;
}

std::string nomComplet(const std::string& chemin, const char* nom) {
  return chemin + nom;
}

const json& objet(const json& o, const char* nom, const std::string& chemin) {
  const json& v = champ(o, nom, chemin);
  if (!v.is_object()) refuse(TMessage::VilmaroChampType, nomComplet(chemin, nom));
  return v;
}

// The type is checked before the size, and only as an upper bound; a caller needing an exact count
// compares size() itself, as the "rangees" and "voies" readers do.
const json& tableau(const json& o, const char* nom, const std::string& chemin, std::size_t maxi) {
  const json& v = champ(o, nom, chemin);
  if (!v.is_array()) refuse(TMessage::VilmaroChampType, nomComplet(chemin, nom));
  if (v.size() > maxi) refuse(TMessage::VilmaroChampHorsPlage, nomComplet(chemin, nom));
  return v;
}

std::string texte(const json& o, const char* nom, const std::string& chemin) {
  const json& v = champ(o, nom, chemin);
  if (!v.is_string()) refuse(TMessage::VilmaroChampType, nomComplet(chemin, nom));
  return v.get<std::string>();
}

bool booleen(const json& o, const char* nom, const std::string& chemin) {
  const json& v = champ(o, nom, chemin);
  if (!v.is_boolean()) refuse(TMessage::VilmaroChampType, nomComplet(chemin, nom));
  return v.get<bool>();
}

// Null reads as NaN, the counterpart of nombre's writing; any JSON number, integer or not, is
// accepted, and every other type is refused.
double valeurReelle(const json& v, const std::string& nom) {
  if (v.is_null()) return std::numeric_limits<double>::quiet_NaN();
  if (!v.is_number()) refuse(TMessage::VilmaroChampType, nom);
  return v.get<double>();
}

double reel(const json& o, const char* nom, const std::string& chemin) {
  return valeurReelle(champ(o, nom, chemin), nomComplet(chemin, nom));
}

// Floating numbers such as 3.0 are refused as the wrong type. An unsigned value above maxi is
// refused before the signed read, since get<std::int64_t> of a value over the signed maximum would
// not give the stored number and could pass the range test.
std::int64_t entierLong(const json& v, const std::string& nom, std::int64_t mini,
                        std::int64_t maxi) {
  if (!v.is_number_integer()) refuse(TMessage::VilmaroChampType, nom);
  if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(maxi))
    refuse(TMessage::VilmaroChampHorsPlage, nom);
  const auto n = v.get<std::int64_t>();
  if (n < mini || n > maxi) refuse(TMessage::VilmaroChampHorsPlage, nom);
  return n;
}

// Defaults to 0 up to INT_MAX; since both bounds are ints, the range test ensures the narrowing
// cast keeps the value.
int entier(const json& o, const char* nom, const std::string& chemin, int mini = 0,
           int maxi = std::numeric_limits<int>::max()) {
  return static_cast<int>(entierLong(champ(o, nom, chemin), nomComplet(chemin, nom), mini, maxi));
}

// The field must still be present: only an explicit null gives nullopt, and anything else goes
// through lire, which checks type and range and reports under the full path.
template <typename T>
std::optional<T> optionnelLu(const json& o, const char* nom, const std::string& chemin,
                             const auto& lire) {
  const json& v = champ(o, nom, chemin);
  if (v.is_null()) return std::nullopt;
  return static_cast<T>(lire(v, nomComplet(chemin, nom)));
}

// At most maxi elements, each a number or null, the latter read as NaN.
std::vector<double> reels(const json& o, const char* nom, const std::string& chemin,
                          std::size_t maxi) {
  const json& a = tableau(o, nom, chemin, maxi);
  std::vector<double> r;
  r.reserve(a.size());
  for (const json& v : a) r.push_back(valeurReelle(v, nomComplet(chemin, nom)));
  return r;
}

// The caller passes the channel's own path, such as "voies[3]", so its fields are reported as
// "voies[3].nom" and so on.
TvoieVilmaro litVoie(const json& o, const std::string& chemin) {
  if (!o.is_object()) refuse(TMessage::VilmaroChampType, chemin);
  const std::string c = chemin + ".";
  TvoieVilmaro v;
  v.nom = texte(o, "nom", c);
  v.unite = texte(o, "unite", c);
  v.signif = texte(o, "signif", c);
  v.mini = reel(o, "mini", c);
  v.maxi = reel(o, "maxi", c);
  v.active = booleen(o, "active", c);
  v.valeurCourante = reel(o, "valeurCourante", c);
  v.valeurAff = reel(o, "valeurAff", c);
  v.valeurs = reels(o, "valeurs", c, TailleVecteur);
  return v;
}

TreferencesVilmaro litReferences(const json& o) {
  const std::string c = "references.";
  TreferencesVilmaro r;
  // An unknown short name is refused as out of range, not as a wrong type.
  if (!modeleDeNomCourt(texte(o, "modele", c), r.modele))
    refuse(TMessage::VilmaroChampHorsPlage, c + "modele");
  const int grand = std::numeric_limits<int>::max();
  r.zeroSpectro = entier(o, "zeroSpectro", c, 0, grand);
  r.blancFait = booleen(o, "blancFait", c);
  r.blancBeerFait = booleen(o, "blancBeerFait", c);
  r.blancBeer = entier(o, "blancBeer", c, 0, grand);
  // Spectrum indices are held to 0..indiceSpectreMax, the same bound the export clamps the red
  // index to.
  r.indiceVert = entier(o, "indiceVert", c, 0, indiceSpectreMax);
  r.lambdaFiltreVert = entier(o, "lambdaFiltreVert", c, lambdaFiltreVertMini, lambdaFiltreVertMaxi);
  r.couleurSpectro =
      entier(o, "couleurSpectro", c, 0, static_cast<int>(TcouleurSpectro::csNoirNew));
  r.deltatCCD = entier(o, "deltatCCD", c, 1, 1000);
  r.pose = entier(o, "pose", c, 0, grand);
  r.nbrePose = entier(o, "nbrePose", c, 0, grand);
  r.poseBeer = entier(o, "poseBeer", c, 0, grand);
  r.nbrePoseBeer = entier(o, "nbrePoseBeer", c, 0, grand);
  r.indiceBeer = entier(o, "indiceBeer", c, 0, indiceSpectreMax);
  r.debutSpectreZVT = entier(o, "debutSpectreZVT", c, 0, indiceSpectreMax);
  r.finSpectreZVT = entier(o, "finSpectreZVT", c, 0, indiceSpectreMax);
  const json& rangees = tableau(o, "rangees", c, NbreCodesSpectre);
  // Exactly NbreCodesSpectre rows are required: tableau has already refused more, and this refuses
  // fewer. Each row may be shorter than NbrePointsSpectre, which is the trimmed form.
  if (rangees.size() != NbreCodesSpectre) refuse(TMessage::VilmaroChampHorsPlage, c + "rangees");
  for (std::size_t k = 0; k < NbreCodesSpectre; ++k) {
    const json& a = rangees[k];
    const std::string nom = c + "rangees";
    if (!a.is_array()) refuse(TMessage::VilmaroChampType, nom);
    if (a.size() > NbrePointsSpectre) refuse(TMessage::VilmaroChampHorsPlage, nom);
    for (const json& v : a)
      r.rangees[k].push_back(static_cast<std::int32_t>(
          entierLong(v, nom, std::numeric_limits<std::int32_t>::min(), grand)));
  }
  // Dates are non-negative wall-clock milliseconds, as CaptureRun writes them.
  const auto date = [](const json& v, const std::string& nom) {
    return entierLong(v, nom, 0, std::numeric_limits<std::int64_t>::max());
  };
  r.dateBlanc = optionnelLu<std::int64_t>(o, "dateBlanc", c, date);
  r.dateNoir = optionnelLu<std::int64_t>(o, "dateNoir", c, date);
  r.sommeBlanc = reel(o, "sommeBlanc", c);
  r.poseBlanc = entier(o, "poseBlanc", c, 0, grand);
  r.nbrePoseBlanc = entier(o, "nbrePoseBlanc", c, 0, grand);
  r.sommeBlancAvant = reel(o, "sommeBlancAvant", c);
  r.poseBlancAvant = entier(o, "poseBlancAvant", c, 0, grand);
  r.nbrePoseBlancAvant = entier(o, "nbrePoseBlancAvant", c, 0, grand);
  r.deriveLampe = optionnelLu<double>(o, "deriveLampe", c, valeurReelle);
  // The last reading is an index into TLectureSpectro, held to 0..lsBlancManuel.
  r.derniereMesure = optionnelLu<int>(o, "derniereMesure", c, [](const json& v, const auto& nom) {
    return entierLong(v, nom, 0, static_cast<int>(TLectureSpectro::lsBlancManuel));
  });
  return r;
}

// Fields are read in a fixed order and the first failure stops reading, so the message names only
// that field; a root that is not an object or lacks the mark is refused as not this program's
// file.
TrunVilmaro litRun(const json& racine) {
  if (!racine.is_object()) throw Refus{Texte(TMessage::VilmaroPasVilmaro)};
  const auto format = racine.find("format");
  if (format == racine.end() || !format->is_string() || *format != MarqueFormat)
    throw Refus{Texte(TMessage::VilmaroPasVilmaro)};
  TrunVilmaro r;
  const std::string c;
  // The version must be at least 1; a version newer than VersionFichierVilmaro is refused with
  // both numbers in the message.
  r.version = entier(racine, "version", c, 1);
  if (r.version > VersionFichierVilmaro)
    throw Refus{Texte(TMessage::VilmaroVersionRecente,
                      {std::to_string(r.version), std::to_string(VersionFichierVilmaro)})};
  r.programme = texte(racine, "programme", c);
  r.date =
      entierLong(champ(racine, "date", c), "date", 0, std::numeric_limits<std::int64_t>::max());
  const auto mode = modeDeNom(texte(racine, "mode", c));
  if (!mode) refuse(TMessage::VilmaroChampHorsPlage, "mode");
  r.mode = *mode;
  // The mode is read first because the bound on Nbre is that mode's nbreMaxi.
  r.Nbre = entier(racine, "Nbre", c, 0, static_cast<int>(profilMode(r.mode).nbreMaxi));
  // The abscissa must name one of the NbreVoies channels.
  r.voieAbscisse = entier(racine, "voieAbscisse", c, 0, static_cast<int>(NbreVoies) - 1);
  const json& voies = tableau(racine, "voies", c, NbreVoies);
  // Exactly NbreVoies channels, each read with its index in the path.
  if (voies.size() != NbreVoies) refuse(TMessage::VilmaroChampHorsPlage, "voies");
  for (std::size_t k = 0; k < NbreVoies; ++k)
    r.voies[k] = litVoie(voies[k], "voies[" + std::to_string(k) + "]");
  for (const json& m : tableau(racine, "reperes", c, TailleVecteur)) {
    if (!m.is_object()) refuse(TMessage::VilmaroChampType, "reperes");
    const double v = reel(m, "valeur", "reperes.");
    // A marker's value is stored as a float, so it must be finite and within float's range before
    // the cast.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
      refuse(TMessage::VilmaroChampHorsPlage, "reperes.valeur");
    r.reperes.push_back(Trepere{static_cast<float>(v), texte(m, "texte", "reperes.")});
  }
  // Written only by a kinetics at several wavelengths: a file without it has one.
  if (racine.contains("series")) {
    // At most LambdasCinetiqueMaxi - 1 entries, since CaptureRun writes only the series after the
    // first.
    for (const json& o : tableau(racine, "series", c, LambdasCinetiqueMaxi - 1)) {
      if (!o.is_object()) refuse(TMessage::VilmaroChampType, "series");
      TserieVilmaro serie;
      serie.lambda = reel(o, "lambda", "series.");
      // A null lambda reads as NaN and is refused here, along with zero and negative values.
      if (!std::isfinite(serie.lambda) || serie.lambda <= 0)
        refuse(TMessage::VilmaroChampHorsPlage, "series.lambda");
      serie.voie = litVoie(objet(o, "voie", "series."), "series.voie");
      r.series.push_back(std::move(serie));
    }
  }
  r.isTransmittance = booleen(racine, "transmittance", c);
  r.references = litReferences(objet(racine, "references", c));
  const json& serie = objet(racine, "serie", c);
  // Spectra are arrays of numbers or null, at most NbreSpectresCinetique of them and
  // NbrePointsSpectre values each; sombres holds one count per spectrum in 0..NbrePointsSpectre.
  for (const json& s : tableau(serie, "spectres", "serie.", NbreSpectresCinetique)) {
    if (!s.is_array()) refuse(TMessage::VilmaroChampType, "serie.spectres");
    if (s.size() > NbrePointsSpectre) refuse(TMessage::VilmaroChampHorsPlage, "serie.spectres");
    std::vector<double> valeurs;
    for (const json& v : s) valeurs.push_back(valeurReelle(v, "serie.spectres"));
    r.spectres.push_back(std::move(valeurs));
  }
  for (const json& v : tableau(serie, "sombres", "serie.", NbreSpectresCinetique))
    r.sombres.push_back(static_cast<int>(entierLong(v, "serie.sombres", 0, NbrePointsSpectre)));
  r.spectreLu = booleen(serie, "spectreLu", "serie.");
  r.directMasque = booleen(serie, "directMasque", "serie.");
  r.pointsSombres = entier(serie, "pointsSombres", "serie.", 0, NbrePointsSpectre);
  const json& balayage = objet(racine, "balayage", c);
  r.duree = reel(balayage, "duree", "balayage.");
  r.deltat = reel(balayage, "deltat", "balayage.");
  r.nombre = entier(balayage, "nombre", "balayage.", 1, 100000);
  r.automatique = booleen(balayage, "automatique", "balayage.");
  r.deltaAbsMax = reel(balayage, "deltaAbsMax", "balayage.");
  // These three may be written as null; NaN, infinities and negatives are all refused here under
  // the path "balayage".
  for (const double v : {r.duree, r.deltat, r.deltaAbsMax})
    if (!std::isfinite(v) || v < 0) refuse(TMessage::VilmaroChampHorsPlage, "balayage");
  const json& analyse = objet(racine, "analyse", c);
  // The kinetics order is null or 0 to 2; InstalleRun casts it to TordreCinetique.
  r.ordre = optionnelLu<int>(analyse, "ordre", "analyse.", [](const json& v, const auto& nom) {
    return entierLong(v, nom, 0, 2);
  });
  r.pente = reel(analyse, "pente", "analyse.");
  for (const json& k : tableau(analyse, "calculs", "analyse.", TailleVecteur)) {
    // Each calculation must be a pair [concentration, absorbance]; a null member reads as NaN.
    if (!k.is_array() || k.size() != 2) refuse(TMessage::VilmaroChampType, "analyse.calculs");
    r.calculs.emplace_back(valeurReelle(k[0], "analyse.calculs"),
                           valeurReelle(k[1], "analyse.calculs"));
  }
  r.nomConstante = texte(analyse, "nomConstante", "analyse.");
  r.uniteConstante = texte(analyse, "uniteConstante", "analyse.");
  r.commentaire = texte(analyse, "commentaire", "analyse.");
  r.note = texte(racine, "note", c);
  return r;
}

} // namespace

// Writes exactly the fields litRun requires, with the same names and nesting; ordered_json keeps
// this order in the bytes. Doubles go through nombre, so a file never holds a value JSON cannot
// express.
std::string OctetsVilmaro(const TrunVilmaro& run) {
  ojson voies = ojson::array();
  for (const TvoieVilmaro& v : run.voies) voies.push_back(ecritVoie(v));
  ojson reperes = ojson::array();
  for (const Trepere& m : run.reperes) reperes.push_back({{"valeur", m.Valeur}, {"texte", m.Text}});
  ojson spectres = ojson::array();
  for (const auto& s : run.spectres) spectres.push_back(nombres(s));
  ojson calculs = ojson::array();
  for (const auto& [c, a] : run.calculs) calculs.push_back({nombre(c), nombre(a)});
  ojson racine{{"format", MarqueFormat},
               {"version", run.version},
               {"programme", run.programme},
               {"date", run.date},
               {"mode", profilMode(run.mode).nom},
               {"note", run.note},
               {"Nbre", run.Nbre},
               {"voieAbscisse", run.voieAbscisse},
               {"transmittance", run.isTransmittance},
               {"voies", voies},
               {"reperes", reperes},
               {"references", ecritReferences(run.references)},
               {"serie",
                {{"spectres", spectres},
                 {"sombres", run.sombres},
                 {"spectreLu", run.spectreLu},
                 {"directMasque", run.directMasque},
                 {"pointsSombres", run.pointsSombres}}},
               {"balayage",
                {{"duree", nombre(run.duree)},
                 {"deltat", nombre(run.deltat)},
                 {"nombre", run.nombre},
                 {"automatique", run.automatique},
                 {"deltaAbsMax", nombre(run.deltaAbsMax)}}},
               {"analyse",
                {{"ordre", optionnel(run.ordre)},
                 {"pente", nombre(run.pente)},
                 {"calculs", calculs},
                 {"nomConstante", run.nomConstante},
                 {"uniteConstante", run.uniteConstante},
                 {"commentaire", run.commentaire}}}};
  // A field more only where a run has further series, so that one wavelength keeps its bytes.
  if (!run.series.empty()) {
    ojson series = ojson::array();
    for (const TserieVilmaro& x : run.series)
      series.push_back({{"lambda", nombre(x.lambda)}, {"voie", ecritVoie(x.voie)}});
    racine["series"] = std::move(series);
  }
  // Invalid UTF-8 in a typed text is replaced rather than refused: the file is written.
  return racine.dump(1, ' ', false, ojson::error_handler_t::replace) + "\n";
}

// Looks only at the first byte that is not blank: a '{' is enough, and LitVilmaro does the
// checking. Empty or all-blank input gives false.
bool EstFichierVilmaro(std::string_view octets) {
  const auto debut = octets.find_first_not_of(" \t\r\n");
  return debut != std::string_view::npos && octets[debut] == '{';
}

TlectureVilmaro LitVilmaro(std::string_view octets) {
  TlectureVilmaro r;
  // Too many bytes are refused before parsing, with the same message as too many values.
  if (octets.size() > static_cast<std::size_t>(TailleMaxiVilmaro)) {
    r.erreur = Texte(TMessage::VilmaroTropDeValeurs, {std::to_string(ValeursMaxiVilmaro)});
    return r;
  }
  struct Borne {
    std::string pourquoi;
  };
  std::size_t valeurs = 0;
  // Called by the parser for each event with its depth; throwing Borne stops the parse at once,
  // and returning true keeps every value, so nothing is filtered out.
  const json::parser_callback_t borne = [&valeurs](int profondeur, json::parse_event_t evenement,
                                                   json&) {
    if (profondeur > ProfondeurMaxiVilmaro)
      throw Borne{Texte(TMessage::VilmaroTropImbrique, {std::to_string(ProfondeurMaxiVilmaro)})};
    // Only value events are counted, not keys or the start and end of objects and arrays.
    if (evenement == json::parse_event_t::value && ++valeurs > ValeursMaxiVilmaro)
      throw Borne{Texte(TMessage::VilmaroTropDeValeurs, {std::to_string(ValeursMaxiVilmaro)})};
    return true;
  };
  // Each kind of failure ends up in r.erreur; r.run is assigned only when litRun returns.
  try {
    const json racine = json::parse(octets.begin(), octets.end(), borne);
    r.run = litRun(racine);
  } catch (const Borne& b) {
    r.erreur = b.pourquoi;
  } catch (const Refus& e) {
    r.erreur = e.pourquoi;
  } catch (const json::exception& e) {
    // The parser's own words say where the bytes stop being JSON ("at line 3, column 7").
    std::string quoi = e.what();
    // The library's messages start with a tag such as "[json.exception.parse_error.101] ";
    // everything up to and including "] " is dropped.
    if (const auto p = quoi.find("] "); p != std::string::npos) quoi.erase(0, p + 2);
    r.erreur = Texte(TMessage::VilmaroPasJson, {quoi});
  }
  return r;
}

// --- the run as the program holds it

TrunVilmaro CaptureRun(const TpartiesRun& p, std::uint64_t maintenant) {
  // maintenant is the current instant of the clock the reference instants in suivi are taken from;
  // it is used only to turn those instants into dates.
  const TdonneesRun& d = p.donnees;
  const Tspectro& s = d.spectro();
  const TAcquisition& a = p.acquisition;
  TrunVilmaro r;
  r.programme = std::string(versionProgramme());
  r.date = dateMurale();
  r.mode = d.ModeAcq;
  r.Nbre = d.Nbre;
  r.voieAbscisse = static_cast<int>(d.voieAbscisse);
  for (std::size_t k = 0; k < NbreVoies; ++k) {
    const TCourbe& c = d.voie(static_cast<indiceVoie>(k));
    r.voies[k] = TvoieVilmaro{
        c.nom,       c.nomUnite(),         c.signif, c.Mini(), c.Maxi(), c.active, c.ValeurCourante,
        c.valeurAff, tronque(c.vecteurAff)};
  }
  // Series after the first are written with their wavelength from the acquisition; the file's
  // "series" field is left out when there are none.
  for (std::size_t k = 1; k < d.series().size(); ++k) {
    const TserieRun& x = d.series()[k];
    const TCourbe& c = x.voie();
    r.series.push_back(
        {a.LambdaSerie(k), TvoieVilmaro{c.nom, c.nomUnite(), c.signif, c.Mini(), c.Maxi(), c.active,
                                        c.ValeurCourante, c.valeurAff, tronque(c.vecteurAff)}});
  }
  r.reperes = d.ListeRepere;
  r.isTransmittance = s.isTransmittance;

  TreferencesVilmaro& f = r.references;
  f.modele = s.pylex();
  f.zeroSpectro = s.zeroSpectro;
  f.blancFait = s.blancFait;
  f.blancBeerFait = s.blancBeerFait;
  f.blancBeer = s.blancBeer;
  f.indiceVert = static_cast<int>(s.indiceVert);
  f.lambdaFiltreVert = lambdaFiltreVert;
  f.couleurSpectro = static_cast<int>(s.couleurSpectro);
  f.deltatCCD = s.deltatCCD;
  f.pose = s.pose();
  f.nbrePose = s.nbrePose();
  f.poseBeer = s.poseBeer();
  f.nbrePoseBeer = s.nbrePoseBeer();
  f.indiceBeer = static_cast<int>(s.indiceBeer());
  f.debutSpectreZVT = s.debutSpectreZVT;
  f.finSpectreZVT = s.finSpectreZVT;
  for (std::size_t k = 0; k < NbreCodesSpectre; ++k) f.rangees[k] = tronque(s.spectre[k]);
  const std::int64_t mur = dateMurale();
  const auto date =
      [&](const std::optional<std::uint64_t>& instant) -> std::optional<std::int64_t> {
    if (!instant) return std::nullopt;
    // An instant becomes a date just as long ago: with mur = 1,000,000, maintenant = 5,000 and an
    // instant of 2,000, the date is 997,000.
    return mur - static_cast<std::int64_t>(maintenant - *instant);
  };
  const TsuiviMesures& suivi = s.suivi;
  f.dateBlanc = date(suivi.instantBlanc);
  f.dateNoir = date(suivi.instantNoir);
  f.sommeBlanc = suivi.sommeBlanc;
  f.poseBlanc = suivi.poseBlanc;
  f.nbrePoseBlanc = suivi.nbrePoseBlanc;
  f.sommeBlancAvant = suivi.sommeBlancAvant;
  f.poseBlancAvant = suivi.poseBlancAvant;
  f.nbrePoseBlancAvant = suivi.nbrePoseBlancAvant;
  f.deriveLampe = suivi.deriveLampe;
  if (suivi.derniereMesure) f.derniereMesure = static_cast<int>(*suivi.derniereMesure);

  // The series' store, without its trailing empty spectra.
  const TspectresSerie& stock = d.spectres();
  // Only trailing slots with no nonzero value and no dark count are dropped, so slot numbers
  // inside stay as they were: a store with slots 0 and 2 in use writes three entries.
  std::size_t n = stock.capacite();
  while (n > 0 && tronque(stock.valeurs(n - 1)).empty() && stock.sombres(n - 1) == 0) --n;
  for (std::size_t k = 0; k < n; ++k) {
    r.spectres.push_back(tronque(stock.valeurs(k)));
    r.sombres.push_back(stock.sombres(k));
  }
  r.spectreLu = suivi.spectreLu;
  r.directMasque = suivi.directMasque;
  r.pointsSombres = suivi.pointsSombres;

  r.duree = a.Balayage.duree();
  r.deltat = a.Balayage.deltat();
  r.nombre = a.Balayage.nombre();
  r.automatique = a.Balayage.automatique();
  r.deltaAbsMax = a.Balayage.deltaAbsMax;
  // The order is written as its number; an unset order stays empty and is written as null.
  if (const auto o = p.analyse.ordre()) r.ordre = numero(*o);
  r.pente = a.Beer.Pente;
  // Limited both by NbreCalc and by TailleVecteur, the most litRun accepts.
  for (int k = 0; k < a.Beer.NbreCalc && k < static_cast<int>(TailleVecteur); ++k) {
    const auto i = static_cast<std::size_t>(k);
    r.calculs.emplace_back(a.Beer.ConcCalc[i], a.Beer.AbsCalc[i]);
  }
  r.nomConstante = a.nomConstante;
  r.uniteConstante = a.uniteConstante;
  r.commentaire = a.commentaire;
  r.note = p.note;
  return r;
}

namespace {

// setMinMax comes after both bounds are set; the values are zeroed then copied, so a trimmed tail
// returns as zeros and a longer array is cut to the vector's size.
void installeVoie(const TvoieVilmaro& v, TCourbe& c) {
  c.nom = v.nom;
  c.setNomUnite(v.unite);
  c.signif = v.signif;
  c.active = v.active;
  c.setMini(v.mini);
  c.setMaxi(v.maxi);
  c.setMinMax();
  c.ValeurCourante = v.valeurCourante;
  c.valeurAff = v.valeurAff;
  std::fill(c.vecteurAff.begin(), c.vecteurAff.end(), 0.0);
  std::copy_n(v.valeurs.begin(), std::min(v.valeurs.size(), c.vecteurAff.size()),
              c.vecteurAff.begin());
}

void installeReferences(const TreferencesVilmaro& f, Tspectro& s, std::uint64_t maintenant) {
  // The wavelength scale, then the working point on it (which forgets a Beer blank), then
  // the Beer blank.
  s.indiceVert = static_cast<indiceSpectre>(f.indiceVert);
  lambdaFiltreVert = f.lambdaFiltreVert;
  s.setIndiceBeer(static_cast<indiceSpectre>(f.indiceBeer));
  s.zeroSpectro = f.zeroSpectro;
  s.blancFait = f.blancFait;
  s.blancBeerFait = f.blancBeerFait;
  s.blancBeer = f.blancBeer;
  s.couleurSpectro = static_cast<TcouleurSpectro>(f.couleurSpectro);
  s.deltatCCD = f.deltatCCD;
  s.restaurePoses(f.pose, f.nbrePose, f.poseBeer, f.nbrePoseBeer);
  s.debutSpectreZVT = f.debutSpectreZVT;
  s.finSpectreZVT = f.finSpectreZVT;
  for (std::size_t k = 0; k < NbreCodesSpectre; ++k) {
    // Each row is cleared first, so values beyond the stored, trimmed row are zero rather than
    // left from before.
    s.spectre[k].fill(0);
    std::copy_n(f.rangees[k].begin(), std::min(f.rangees[k].size(), s.spectre[k].size()),
                s.spectre[k].begin());
  }
  // A date becomes an instant of this run's clock, as long ago as it was.
  const std::int64_t mur = dateMurale();
  const auto instant =
      [&](const std::optional<std::int64_t>& date) -> std::optional<std::uint64_t> {
    if (!date) return std::nullopt;
    // The inverse of CaptureRun's conversion: a date 3,000 ms ago with maintenant = 5,000 gives
    // the instant 2,000; a date in the future counts as now.
    return maintenant - static_cast<std::uint64_t>(std::max<std::int64_t>(mur - *date, 0));
  };
  TsuiviMesures& suivi = s.suivi;
  suivi.instantBlanc = instant(f.dateBlanc);
  suivi.instantNoir = instant(f.dateNoir);
  suivi.sommeBlanc = f.sommeBlanc;
  suivi.poseBlanc = f.poseBlanc;
  suivi.nbrePoseBlanc = f.nbrePoseBlanc;
  suivi.sommeBlancAvant = f.sommeBlancAvant;
  suivi.poseBlancAvant = f.poseBlancAvant;
  suivi.nbrePoseBlancAvant = f.nbrePoseBlancAvant;
  // A blank in progress is not part of a file, and the last reading is cleared before the stored
  // one, if any, is set.
  suivi.blancEnCours = false;
  suivi.deriveLampe = f.deriveLampe;
  suivi.derniereMesure.reset();
  if (f.derniereMesure) suivi.derniereMesure = static_cast<TLectureSpectro>(*f.derniereMesure);
}

} // namespace

void InstalleRun(const TrunVilmaro& r, const TpartiesRun& p, std::uint64_t maintenant) {
  TdonneesRun& d = p.donnees;
  Tspectro& s = d.spectro();
  TAcquisition& a = p.acquisition;
  // The references belong to the interface they were taken with.
  if (r.references.modele == s.pylex()) installeReferences(r.references, s, maintenant);
  // Transmittance is set whether or not the references were installed.
  s.isTransmittance = r.isTransmittance;

  // Data are cleared, then the mode and the automatic-time box are set before ChangeModeAcq, which
  // reads them; the scan values from the file are written only after it.
  a.RazDonnees();
  d.ModeAcq = r.mode;
  a.controles().setCoche(TControleAcq::TempsAutoCB, r.automatique);
  a.ChangeModeAcq();
  // The scan as it was (the mode's change set its own).
  TbaseDeTemps& base = d.baseDeTemps();
  base.FDureeBalayage = r.duree;
  base.Deltat = r.deltat;
  // The number of intervals goes through the graph, not the time base.
  p.graphe.setNbreInter(r.nombre);
  a.Balayage.deltaAbsMax = r.deltaAbsMax;
  a.Balayage.AfficheValeurs();

  for (std::size_t k = 0; k < NbreVoies; ++k)
    installeVoie(r.voies[k], d.voie(static_cast<indiceVoie>(k)));
  // The file's wavelengths become the run's, in a kinetics (the only mode that has them).
  d.GardePremiereSerie();
  // In any other mode the file's series are dropped; GardePremiereSerie has already removed the
  // run's own further series in every mode.
  if (profilMode(r.mode).cinetique())
    for (const TserieVilmaro& x : r.series) installeVoie(x.voie, d.AjouteSerie(x.lambda).voie());
  d.Nbre = r.Nbre;
  d.voieAbscisse = static_cast<indiceVoie>(r.voieAbscisse);
  d.ListeRepere = r.reperes;

  TspectresSerie& stock = d.spectres();
  // Every slot of the store is rewritten: the slots the file lacks are zeroed, with no dark count.
  for (std::size_t k = 0; k < stock.capacite(); ++k) {
    auto& rangee = stock.valeurs(k);
    rangee.fill(0);
    if (k < r.spectres.size())
      std::copy_n(r.spectres[k].begin(), std::min(r.spectres[k].size(), rangee.size()),
                  rangee.begin());
    stock.setSombres(k, k < r.sombres.size() ? r.sombres[k] : 0);
  }
  s.suivi.spectreLu = r.spectreLu;
  s.suivi.directMasque = r.directMasque;
  s.suivi.pointsSombres = r.pointsSombres;

  a.Beer.Pente = r.pente;
  a.Beer.NbreCalc = 0;
  // NbreCalc starts at 0 and counts the pairs; litRun accepted at most TailleVecteur of them.
  for (const auto& [c, abs] : r.calculs) {
    const auto i = static_cast<std::size_t>(a.Beer.NbreCalc++);
    a.Beer.ConcCalc[i] = c;
    a.Beer.AbsCalc[i] = abs;
  }
  a.nomConstante = r.nomConstante;
  a.uniteConstante = r.uniteConstante;
  a.commentaire = r.commentaire;
  std::optional<TordreCinetique> ordre;
  // nullopt when the file held null; the order then stays unset in the analysis.
  if (r.ordre) ordre = static_cast<TordreCinetique>(*r.ordre);
  p.analyse.setOrdre(ordre);
  p.note = r.note;
  // Called last, once every part of the run is in place.
  a.DonneesOuvertes();
}

} // namespace vilmaro
