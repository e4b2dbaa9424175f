// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/LectureExport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <limits>
#include <string_view>
#include <tuple>

#include "acquisition/Acquisition.h"
#include "export/EcritureFichier.h"
#include "export/SerieTabulee.h"
#include "langue/Messages.h"
#include "modele/ProfilMode.h"
#include "modele/ValeurManquante.h"
#include "modele/ZVTUTIL.h"
#include "systeme/CodePage.h"

namespace vilmaro {

namespace {

constexpr const char* kEnteteCurvalis = "MONTALBE CURVALIS WINDOWS 1.0";
constexpr const char* kLambda = "\u02C6";
constexpr const char* kEnteteSerie = "λ (nm) \\ ";
constexpr std::size_t kModeles = 6;

// A refusal at a line (1-based).
struct Refus {
  std::size_t ligne;
  std::string raison;
};

// The "Calcul" results follow the standards without a mark. Each result's
// concentration is its absorbance over the slope of the standards' line through the
// origin (the program brings it up to date at every fit), and a result read without
// an absorbance has no concentration either; a typed standard has its concentration
// and a measured absorbance that lies on that line only by chance. So the results are
// the longest run of rows at the end that lie on the line of the rows before them (to
// the file's 7 significant digits), behind at least the 3 standards a "Calcul" needs;
// the rows beyond the grid's 32 standards always are.
constexpr double ToleranceResultat = 3e-6; // 7 digits on c, on A and on the slope
constexpr int EtalonsMiniResultats = 3;

bool estResultat(const std::pair<double, double>& rangee, double pente) {
  const auto [c, A] = rangee;
  if (c == ValeurManquante || A == ValeurManquante) return c == A;
  if (pente == 0) return false;
  return std::fabs(c - A / pente) <= ToleranceResultat * std::fabs(c);
}

void separeResultats(TTexteExport& t) {
  const std::size_t n = t.points.size();
  const std::size_t etalonsMaxi =
      std::min<std::size_t>(n, static_cast<std::size_t>(TAcquisition::NbreMaxiClavier));
  Vecteur c{};
  Vecteur A{};
  for (std::size_t k = 0; k < etalonsMaxi; ++k) std::tie(c[k], A[k]) = t.points[k];
  std::size_t etalons = etalonsMaxi;
  for (std::size_t m = EtalonsMiniResultats; m < etalonsMaxi; ++m) {
    TBeerLambert droite;
    droite.CalculePente(c, A, static_cast<int>(m));
    bool tous = true;
    for (std::size_t k = m; k < etalonsMaxi && tous; ++k)
      tous = estResultat(t.points[k], droite.Pente);
    if (tous) {
      etalons = m;
      break;
    }
  }
  t.calculs.assign(t.points.begin() + static_cast<std::ptrdiff_t>(etalons), t.points.end());
  t.points.resize(etalons);
}

std::string messageLigne(std::size_t ligne, const std::string& raison) {
  return Texte(TMessage::LectureLigne, {std::to_string(ligne), raison});
}

// Valid UTF-8 with at least one character beyond ASCII.
bool estUtf8(const std::string& o) {
  bool multi = false;
  for (std::size_t i = 0; i < o.size();) {
    const auto c = static_cast<unsigned char>(o[i]);
    std::size_t n = 0;
    if (c < 0x80) {
      ++i;
      continue;
    }
    if (c >= 0xC2 && c <= 0xDF)
      n = 1;
    else if (c >= 0xE0 && c <= 0xEF)
      n = 2;
    else if (c >= 0xF0 && c <= 0xF4)
      n = 3;
    else
      return false;
    for (std::size_t k = 1; k <= n; ++k) {
      if (i + k >= o.size()) return false;
      if ((static_cast<unsigned char>(o[i + k]) & 0xC0) != 0x80) return false;
    }
    multi = true;
    i += n + 1;
  }
  return multi;
}

std::optional<Tpylex> modeleDuCommentaire(const std::string& commentaire) {
  for (std::size_t m = 0; m < kModeles; ++m) {
    const auto modele = static_cast<Tpylex>(m);
    if (commentaire == CommentaireAcquisition(modele)) return modele;
  }
  return std::nullopt;
}

// The two fields of a row "a<tab>b"; none without exactly one tab.
std::optional<std::pair<std::string, std::string>> deuxChamps(const std::string& ligne) {
  const auto tab = ligne.find('\t');
  if (tab == std::string::npos || ligne.find('\t', tab + 1) != std::string::npos)
    return std::nullopt;
  return std::make_pair(ligne.substr(0, tab), ligne.substr(tab + 1));
}

// The tab-separated fields of a row, at most maxi + 1 of them (a row of too many is cut
// at the first one too many, before the rest is read).
std::vector<std::string> champsTab(const std::string& ligne, std::size_t maxi) {
  std::vector<std::string> champs;
  std::size_t d = 0;
  while (champs.size() <= maxi) {
    const auto f = ligne.find('\t', d);
    champs.push_back(ligne.substr(d, f == std::string::npos ? std::string::npos : f - d));
    if (f == std::string::npos) break;
    d = f + 1;
  }
  return champs;
}

// The lines of the decoded text, cut one by one as the readers ask for them: a file
// refused at a line costs the lines up to it, not the whole file's. The last line must
// be ended (else the file was cut).
class Lignes {
public:
  Lignes(std::string_view octets, bool utf8) {
    if (utf8)
      courant_ = octets;
    else
      brut_ = octets;
  }
  // Whether the file has a line n (0-based).
  bool existe(std::size_t n) {
    while (lignes_.size() <= n)
      if (!litUne()) return false;
    return true;
  }
  // Line n, or the refusal of a file that ends before it. The line stays where it is
  // while later ones are read.
  const std::string& at(std::size_t n) {
    if (!existe(n)) throw Refus{n + 1, Texte(TMessage::LectureFinInattendue)};
    return lignes_[n];
  }
  void attend(std::size_t n, const std::string& attendu) {
    if (at(n) != attendu) throw Refus{n + 1, Texte(TMessage::LectureAttendu, {attendu})};
  }
  // The whole file's count, and whether its last line was cut.
  std::size_t taille() {
    while (litUne()) {
    }
    return lignes_.size();
  }
  bool tronque() {
    taille();
    return tronque_;
  }

private:
  // Windows-1252 is decoded by blocks of whole lines: one byte is one character, and
  // no character but the line end decodes to a line end.
  static constexpr std::size_t kBloc = 64 * 1024;

  bool litUne() {
    if (courant_.empty()) {
      if (brut_.empty()) return false;
      const auto fin = brut_.find('\n', std::min(brut_.size(), kBloc));
      const std::size_t longueur = fin == std::string_view::npos ? brut_.size() : fin + 1;
      decode_ = VersUtf8(std::string(brut_.substr(0, longueur)), TEncodage::Windows1252);
      brut_.remove_prefix(longueur);
      courant_ = decode_;
      if (courant_.empty()) return false;
    }
    const auto fin = courant_.find('\n');
    if (fin == std::string_view::npos) {
      tronque_ = true;
      lignes_.emplace_back(courant_);
      courant_ = {};
      return true;
    }
    std::string l(courant_.substr(0, fin));
    // CR LF as written; a bare LF as a copy through another system leaves it.
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lignes_.push_back(std::move(l));
    courant_.remove_prefix(fin + 1);
    return true;
  }

  // Not yet decoded (Windows-1252), and the decoded text not yet cut.
  std::string_view brut_;
  std::string_view courant_;
  std::string decode_;
  // A deque: a reader holds a line while it asks for the next ones.
  std::deque<std::string> lignes_;
  bool tronque_ = false;
};

double nombre(const std::string& champ, std::size_t ligne) {
  const auto v = NombreLu(champ);
  if (!v) throw Refus{ligne + 1, Texte(TMessage::LectureNombreIllisible, {champ})};
  return *v;
}

std::size_t compte(const std::string& ligne, const std::string& suffixe, std::size_t maxi,
                   std::size_t n) {
  // "&N SUFFIXE"
  if (ligne.size() < 2 + suffixe.size() || ligne[0] != '&' || !ligne.ends_with(" " + suffixe))
    throw Refus{n + 1, Texte(TMessage::LectureAttendu, {"&N " + suffixe})};
  const std::string chiffres = ligne.substr(1, ligne.size() - 2 - suffixe.size());
  std::size_t valeur = 0;
  const auto [fin, ec] =
      std::from_chars(chiffres.data(), chiffres.data() + chiffres.size(), valeur);
  if (chiffres.empty() || ec != std::errc() || fin != chiffres.data() + chiffres.size() ||
      (chiffres.size() > 1 && chiffres[0] == '0'))
    throw Refus{n + 1, Texte(TMessage::LectureNombreDeLignes)};
  if (valeur > maxi)
    throw Refus{n + 1, Texte(TMessage::LectureTropDeLignes, {std::to_string(maxi)})};
  return valeur;
}

// The parameter of the series: the time base, unless it is the keyboard quantity.
TModeAcq modeSerie(const TVoieExport& parametre) {
  return modeDeGenre(TreleveMode::rmSpectre,
                     parametre.unite == "s" ? TparametreMode::pmTemps : TparametreMode::pmClavier);
}

void litCurvalis(Lignes& L, TExportLu& lu) {
  lu.genre = TGenreExport::geCurvalis;
  TSerieSpectres& s = lu.serie;
  L.attend(0, kEnteteCurvalis);
  L.attend(1, "£2 NOM VAR");
  L.attend(2, kLambda);
  const std::string y = L.at(3);
  if (y != "A" && y != "T") throw Refus{4, Texte(TMessage::LectureAbsorbanceOuTransmittance)};
  s.isTransmittance = y == "T";
  L.attend(4, "£2 GENRE VAR");
  L.attend(5, "0");
  L.attend(6, "0");
  L.attend(7, "£2 UNITE VAR");
  L.attend(8, "nm");
  L.attend(9, s.isTransmittance ? "%" : "");
  L.attend(10, "£2 SIGNIF VAR");
  s.signifLambda = L.at(11);
  s.nomMesure = L.at(12);
  L.attend(13, "£1 NOM CONST");
  s.parametre.nom = L.at(14);
  L.attend(15, "£1 UNITE CONST");
  s.parametre.unite = L.at(16);
  L.attend(17, "£1 SIGNIF CONST");
  s.parametre.signif = L.at(18);
  L.attend(19, "£2 ACQUISITION");
  L.attend(20, "EXTERNE");
  s.cheminExecutable = L.at(21);
  L.attend(22, "£0 GRAPHE VAR");
  L.attend(23, "&1 X");
  L.attend(24, kLambda);
  L.attend(25, "&1 Y");
  L.attend(26, y);
  L.attend(27, "&1 TRACE");
  L.attend(28, "1");
  L.attend(29, "&1 MONDE");
  L.attend(30, "1");
  std::size_t n = 31;
  while (L.existe(n)) {
    const std::size_t k = s.spectres.size();
    if (k >= static_cast<std::size_t>(TAcquisition::NbreMaxiSpectres))
      throw Refus{n + 1, Texte(TMessage::LectureTropDeSpectres,
                               {std::to_string(TAcquisition::NbreMaxiSpectres)})};
    L.attend(n, "£1 PAGE COMMENT");
    const std::string& commentaire = L.at(n + 1);
    if (k == 1) {
      lu.pylex = modeleDuCommentaire(commentaire);
      if (!lu.pylex) throw Refus{n + 2, Texte(TMessage::LectureCommentaire)};
    } else if (!commentaire.empty()) {
      throw Refus{n + 2, Texte(TMessage::LectureLigneVide)};
    }
    const std::size_t points = compte(L.at(n + 2), "VALEUR VAR", NbrePointsSpectre, n + 2);
    if (k > 0 && points != s.lambdas.size())
      throw Refus{n + 3, Texte(TMessage::LecturePointsDuSpectre)};
    n += 3;
    std::vector<double> spectre;
    for (std::size_t i = 0; i < points; ++i, ++n) {
      const auto champs = deuxChamps(L.at(n));
      if (!champs) throw Refus{n + 1, Texte(TMessage::LectureDeuxNombres)};
      const double lambda = nombre(champs->first, n);
      if (k == 0)
        s.lambdas.push_back(lambda);
      else if (lambda != s.lambdas[i])
        throw Refus{n + 1, Texte(TMessage::LectureLongueurOnde)};
      spectre.push_back(nombre(champs->second, n));
    }
    s.spectres.push_back(std::move(spectre));
    L.attend(n, "&1 VALEUR CONST");
    s.parametres.push_back(nombre(L.at(n + 1), n + 1));
    n += 2;
  }
  if (lu.pylex) s.pylex = *lu.pylex;
  lu.ModeAcq = modeSerie(s.parametre);
}

void litSerieTabulee(Lignes& L, TExportLu& lu) {
  lu.genre = TGenreExport::geSerieTabulee;
  TSerieSpectres& s = lu.serie;
  const std::string& entete = L.at(0);
  const auto tab = entete.find('\t');
  const std::string nomParametre = entete.substr(
      std::string(kEnteteSerie).size(),
      tab == std::string::npos ? std::string::npos : tab - std::string(kEnteteSerie).size());
  const auto parenthese = nomParametre.rfind(" (");
  if (parenthese != std::string::npos && nomParametre.ends_with(")")) {
    s.parametre.nom = nomParametre.substr(0, parenthese);
    s.parametre.unite = nomParametre.substr(parenthese + 2, nomParametre.size() - parenthese - 3);
  } else {
    s.parametre.nom = nomParametre;
  }
  std::size_t debut = tab;
  while (debut != std::string::npos) {
    // Refused at the first column too many, before the rest of the line is read.
    if (s.parametres.size() == static_cast<std::size_t>(TAcquisition::NbreMaxiSpectres))
      throw Refus{1, Texte(TMessage::LectureTropDeSpectres,
                           {std::to_string(TAcquisition::NbreMaxiSpectres)})};
    const auto fin = entete.find('\t', debut + 1);
    s.parametres.push_back(nombre(
        entete.substr(debut + 1, fin == std::string::npos ? std::string::npos : fin - debut - 1),
        0));
    debut = fin;
  }
  const std::size_t k = s.parametres.size();
  s.spectres.assign(k, {});
  for (std::size_t n = 1; L.existe(n); ++n) {
    if (n > NbrePointsSpectre)
      throw Refus{n + 1, Texte(TMessage::LectureTropDePoints, {std::to_string(NbrePointsSpectre)})};
    const std::string& ligne = L.at(n);
    std::vector<std::string> champs;
    std::size_t d = 0;
    // A row of too many columns is refused at the first one too many.
    while (champs.size() <= k + 1) {
      const auto f = ligne.find('\t', d);
      champs.push_back(ligne.substr(d, f == std::string::npos ? std::string::npos : f - d));
      if (f == std::string::npos) break;
      d = f + 1;
    }
    if (champs.size() != k + 1)
      throw Refus{n + 1, Texte(TMessage::LectureColonnes, {std::to_string(k + 1)})};
    s.lambdas.push_back(nombre(champs[0], n));
    for (std::size_t j = 0; j < k; ++j) s.spectres[j].push_back(nombre(champs[j + 1], n));
  }
  lu.ModeAcq = modeSerie(s.parametre);
}

void litTexte(Lignes& L, TExportLu& lu) {
  lu.genre = TGenreExport::geTexte;
  TTexteExport& t = lu.texte;
  std::size_t n = 0;
  lu.avecPreambule = L.at(0).find('\t') == std::string::npos;
  if (lu.avecPreambule) {
    t.cheminExecutable = L.at(0);
    const std::string& ligne = L.at(1);
    if (ligne.empty()) {
      lu.page.choix = TChoixCurvalis::cfNouvellePage;
    } else {
      lu.pylex = modeleDuCommentaire(ligne);
      if (!lu.pylex) throw Refus{2, Texte(TMessage::LectureCommentaire)};
      t.pylex = *lu.pylex;
    }
    lu.page.commentaire = L.at(2);
    n = 3;
  }
  // Two columns, or a kinetics at several wavelengths: a column more per wavelength.
  const std::size_t maxi = 1 + LambdasCinetiqueMaxi;
  const auto noms = champsTab(L.at(n), maxi);
  const std::size_t colonnes = noms.size();
  if (colonnes < 2 || colonnes > maxi) throw Refus{n + 1, Texte(TMessage::LectureNoms)};
  const auto unites = champsTab(L.at(n + 1), maxi);
  if (unites.size() != colonnes) throw Refus{n + 2, Texte(TMessage::LectureUnites)};
  const auto signifs = champsTab(L.at(n + 2), maxi);
  if (signifs.size() != colonnes) throw Refus{n + 3, Texte(TMessage::LectureSignifications)};
  t.X = {noms[0], unites[0], signifs[0]};
  t.Y = {noms[1], unites[1], signifs[1]};
  // The light of an emission spectrum is "I" in %.
  const bool intensite = t.Y.nom == "I" && t.Y.unite == "%";
  if (!((t.Y.nom == "A" && t.Y.unite.empty()) || (t.Y.nom == "T" && t.Y.unite == "%") || intensite))
    throw Refus{n + 1, Texte(TMessage::LectureSecondeColonne)};
  const bool spectre = t.X.nom == kLambda && t.X.unite == "nm";
  if (intensite && !spectre) throw Refus{n + 1, Texte(TMessage::LectureSecondeColonne)};
  if (spectre)
    t.ModeAcq = modeDeGenre(TreleveMode::rmSpectre, TparametreMode::pmAucun,
                            intensite ? TgrandeurMode::gmIntensite : TgrandeurMode::gmAbsorbance);
  else if (t.X.unite == "s")
    t.ModeAcq = modeDeGenre(TreleveMode::rmPoint, TparametreMode::pmTemps);
  else
    t.ModeAcq = modeDeGenre(TreleveMode::rmPoint, TparametreMode::pmClavier);
  lu.ModeAcq = t.ModeAcq;
  const TprofilMode& mode = profilMode(t.ModeAcq);
  // Each further column: the same quantity at another wavelength, "A (450 nm)".
  for (std::size_t c = 2; c < colonnes; ++c) {
    const std::string debut = t.Y.nom + " (", fin = " nm)";
    const std::string& nom = noms[c];
    const bool forme = mode.cinetique() && !intensite && nom.starts_with(debut) &&
                       nom.ends_with(fin) && nom.size() > debut.size() + fin.size() &&
                       unites[c] == t.Y.unite;
    const auto lambda =
        forme ? NombreLu(nom.substr(debut.size(), nom.size() - debut.size() - fin.size()))
              : std::nullopt;
    if (!lambda || *lambda == ValeurManquante)
      throw Refus{n + 1, Texte(TMessage::LectureColonneLambda, {t.Y.nom, std::to_string(c + 1)})};
    auto& a = t.autres.emplace_back();
    a.voie = {t.Y.nom, unites[c], signifs[c]};
    a.lambda = *lambda;
  }
  const std::size_t lignesMaxi =
      mode.exportation == TexportMode::exSpectre ? NbrePointsSpectre : TailleVecteur;
  n += 3;
  for (; L.existe(n); ++n) {
    const std::string& ligne = L.at(n);
    if (ligne.empty() || ligne == "&1 NOMX") break;
    const auto champs = champsTab(ligne, colonnes);
    if (champs.size() != colonnes)
      throw Refus{n + 1, colonnes == 2
                             ? Texte(TMessage::LectureDeuxNombres)
                             : Texte(TMessage::LectureColonnes, {std::to_string(colonnes)})};
    if (t.points.size() >= lignesMaxi)
      throw Refus{n + 1, Texte(TMessage::LectureTropDePointsMode, {std::to_string(lignesMaxi)})};
    t.points.emplace_back(nombre(champs[0], n), nombre(champs[1], n));
    for (std::size_t c = 2; c < colonnes; ++c)
      t.autres[c - 2].valeurs.push_back(nombre(champs[c], n));
  }
  if (mode.analyse == TanalyseMode::amDroiteBeer) separeResultats(t);
  if (!L.existe(n)) return;
  lu.DDE = true;
  if (L.at(n).empty()) {
    lu.page.nomConstante = L.at(n + 1);
    if (lu.page.nomConstante.empty()) throw Refus{n + 2, Texte(TMessage::LectureNomConstante)};
    lu.page.uniteConstante = L.at(n + 2);
    const std::string& valeur = L.at(n + 3);
    if (valeur.empty() || nombre(valeur, n + 3) == ValeurManquante)
      throw Refus{n + 4, Texte(TMessage::LectureValeurConstante)};
    lu.page.valeurConstante = valeur;
    n += 4;
  }
  L.attend(n, "&1 NOMX");
  L.attend(n + 1, t.X.nom);
  L.attend(n + 2, "&1 NOMY");
  L.attend(n + 3, t.Y.nom);
  n += 4;
  if (!L.existe(n)) return;
  const std::size_t reperes = compte(L.at(n), "REPERE", TailleVecteur, n);
  if (reperes == 0) throw Refus{n + 1, Texte(TMessage::LectureAucunRepere)};
  for (std::size_t r = 0; r < reperes; ++r) {
    const std::string& ligne = L.at(n + 1 + r);
    const auto tab = ligne.find('\t');
    if (tab == std::string::npos) throw Refus{n + 2 + r, Texte(TMessage::LectureRepere)};
    const double v = nombre(ligne.substr(0, tab), n + 1 + r);
    if (v == ValeurManquante) throw Refus{n + 2 + r, Texte(TMessage::LecturePositionRepere)};
    // Kept as a float: beyond its range it would be written back as "INF".
    if (!(std::fabs(v) <= std::numeric_limits<float>::max()))
      throw Refus{n + 2 + r, Texte(TMessage::LectureRepereHorsLimites)};
    t.reperes.push_back({static_cast<float>(v), ligne.substr(tab + 1)});
  }
  n += 1 + reperes;
  if (L.existe(n)) throw Refus{n + 1, Texte(TMessage::LectureLigneEnTrop)};
}

} // namespace

std::optional<double> NombreLu(const std::string& champ) {
  if (champ.empty()) return ValeurManquante;
  // What FormatGeneral writes: -?d+([.,]d+)?(E-?d+)?
  std::string texte;
  std::size_t i = 0;
  const auto chiffres = [&] {
    const std::size_t debut = i;
    while (i < champ.size() && champ[i] >= '0' && champ[i] <= '9') texte += champ[i++];
    return i > debut;
  };
  if (champ[i] == '-') texte += champ[i++];
  if (!chiffres()) return std::nullopt;
  if (i < champ.size() && (champ[i] == '.' || champ[i] == ',')) {
    texte += '.';
    ++i;
    if (!chiffres()) return std::nullopt;
  }
  if (i < champ.size() && champ[i] == 'E') {
    texte += champ[i++];
    if (i < champ.size() && champ[i] == '-') texte += champ[i++];
    if (!chiffres()) return std::nullopt;
  }
  if (i != champ.size()) return std::nullopt;
  double v = 0;
  const auto [fin, ec] = std::from_chars(texte.data(), texte.data() + texte.size(), v);
  if (ec != std::errc() || fin != texte.data() + texte.size() || !std::isfinite(v))
    return std::nullopt;
  return v;
}

TResultatLecture LitExport(const std::string& octets) {
  TResultatLecture r;
  TExportLu lu;
  lu.utf8 = estUtf8(octets);
  Lignes L(octets, lu.utf8);
  if (!L.existe(0)) {
    r.erreur = messageLigne(1, Texte(TMessage::LectureFichierVide));
    return r;
  }
  try {
    if (L.at(0) == kEnteteCurvalis)
      litCurvalis(L, lu);
    else if (L.at(0).starts_with(kEnteteSerie))
      litSerieTabulee(L, lu);
    else
      litTexte(L, lu);
  } catch (const Refus& refus) {
    r.erreur = messageLigne(refus.ligne, refus.raison);
    return r;
  }
  // Only now: a wrong line before the cut says more than the cut.
  if (L.tronque()) {
    r.erreur = messageLigne(L.taille(), Texte(TMessage::LectureLigneNonTerminee));
    return r;
  }
  r.lu = std::move(lu);
  return r;
}

std::vector<std::string> LignesExportLu(const TExportLu& lu) {
  switch (lu.genre) {
  case TGenreExport::geCurvalis:
    return LignesFichierCurvalis(lu.serie);
  case TGenreExport::geSerieTabulee:
    return LignesSerieTabulee(lu.serie);
  case TGenreExport::geTexte:
    break;
  }
  return LignesTexte(lu.texte, lu.page, lu.DDE, lu.avecPreambule);
}

std::string OctetsExportLu(const TExportLu& lu) {
  const auto lignes = LignesExportLu(lu);
  return lu.utf8 ? JoindreLignes(lignes) : OctetsExport(lignes);
}

} // namespace vilmaro
