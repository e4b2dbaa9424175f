// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "acquisition/BeerLambert.h"
#include "affichage/Graphe.h"
#include "export/EcritureFichier.h"
#include "export/ExportClasseur.h"
#include "export/ExportTableur.h"
#include "export/FormDDE.h"
#include "export/SerieTabulee.h"
#include "export/SourceExportZVT.h"
#include "export/TexteExport.h"
#include "fakes/FauxExport.h"
#include "fakes/FichiersTest.h"
#include "fakes/SeparateursTest.h"
#include "modele/ProfilMode.h"
#include "modele/ValeurManquante.h"
#include "modele/ZVTUTIL.h"
#include "systeme/CodePage.h"
#include "systeme/RaisonSysteme.h"

using namespace vilmaro;

namespace {

// Splits only on CRLF pairs, so a lone LF stays inside its line. A trailing CRLF adds no empty
// last element, because the loop ends once debut reaches the size. For example, "a\r\nb" gives
// {"a","b"}, "a\r\n" gives {"a"}, and an empty string gives no lines.
std::vector<std::string> lignesDe(const std::string& texte) {
  std::vector<std::string> l;
  std::size_t debut = 0;
  while (debut < texte.size()) {
    const auto fin = texte.find("\r\n", debut);
    if (fin == std::string::npos) {
      l.push_back(texte.substr(debut));
      break;
    }
    l.push_back(texte.substr(debut, fin - debut));
    // Skips both characters of the separator so the next search starts after it.
    debut = fin + 2;
  }
  return l;
}

// A kinetics of seven points: t in s against A.
TTexteExport cinetique() {
  TTexteExport d;
  // Not Clavier, so the calculs below are kept but not written. The clipboard test's expected
  // lines show no calcul row.
  d.ModeAcq = TModeAcq::AcqTempsAbs;
  // Each channel is a triple of name, unit and meaning; they come out as the three header lines
  // "t\tA", "s\t" and "durée\t".
  d.X = {"t", "s", "durée"};
  d.Y = {"A", "", ""};
  // The points run t = 0, 10 … 60 with A = 0.1 + 0.05 i, so the last row is "60\t0.4".
  for (int i = 0; i < 7; ++i) d.points.push_back({i * 10.0, 0.1 + 0.05 * i});
  d.calculs = {{0.5, 0.6}}; // not written outside "Clavier"
  // This model gives the preamble line "Acquisition par Vilmaro et Pylex ZVT II".
  d.pylex = Tpylex::oZVT2;
  // This path becomes the first preamble line on the clipboard.
  d.cheminExecutable = "/opt/vilmaro/vilmaro";
  return d;
}

// Holds the three strings TConstantePage is built on, so a test can read what OK or Cancel wrote
// back into them.
struct Constantes {
  std::string nomConstante, uniteConstante, commentaire;
};

// Every call returns the current public field, so a test can change mode, texte or serie between
// two commands and the next export reads the new value.
class FausseSource : public ISourceExport {
public:
  TModeAcq ModeAcq() const override { return mode; }
  TTexteExport Texte() const override { return texte; }
  TSerieSpectres Serie() const override { return serie; }
  TModeAcq mode = TModeAcq::AcqTempsAbs;
  TTexteExport texte = cinetique();
  TSerieSpectres serie;
};

// Spectrum k is the one taken at parametres[k]: 0.1, 0.2, 0.3 at t = 0.5 s and 1.1, 1.2, 1.3 at
// 30.6 s, over the three wavelengths 400, 401.5 and 403.
TSerieSpectres deuxSpectres() {
  TSerieSpectres s;
  s.parametre = {"t", "s", "durée"};
  s.lambdas = {400, 401.5, 403};
  s.spectres = {{0.1, 0.2, 0.3}, {1.1, 1.2, 1.3}};
  s.parametres = {0.5, 30.6};
  s.cheminExecutable = "/opt/vilmaro/vilmaro";
  return s;
}

// The source first: the exports hold it from their construction.
struct AvecFausseSource {
  FausseSource source;
};
// Base classes are built in the order they are listed. Putting AvecFausseSource first is what
// makes source a constructed object when BancExport(source) runs; swapping the bases would hand
// over an unbuilt source.
struct Export : AvecFausseSource, BancExport {
  Export() : BancExport(source) {
    // Every bench names this analysis program; the Sauver tests leave it to lanceur.enMarche
    // whether it is taken as running.
    client.setServiceApplication("/opt/Montalbe/Curvalis/Curvalis.exe");
  }
};

} // namespace

TEST(EcritTexte, KineticsToTheClipboardStartsWithThePreamble) {
  TPageExport page;
  page.commentaire = "Décoloration";
  // With the last flag set (clipboard), a three-line preamble comes first: executable path,
  // acquisition line, page comment. Then come the three header lines and one tab-separated row per
  // point, 13 lines in all.
  const auto lignes = LignesTexte(cinetique(), page, false, true);
  const std::vector<std::string> attendu = {"/opt/vilmaro/vilmaro",
                                            "Acquisition par Vilmaro et Pylex ZVT II",
                                            "Décoloration",
                                            "t\tA",
                                            "s\t",
                                            "durée\t",
                                            "0\t0.1",
                                            "10\t0.15",
                                            "20\t0.2",
                                            "30\t0.25",
                                            "40\t0.3",
                                            "50\t0.35",
                                            "60\t0.4"};
  EXPECT_EQ(lignes, attendu);
  // A new page: the comment line of the preamble is empty.
  page.choix = TChoixCurvalis::cfNouvellePage;
  // After cfNouvellePage, index 1 comes back empty; the Sauver test shows the same on the second
  // export.
  EXPECT_EQ(LignesTexte(cinetique(), page, false, true)[1], "");
  // To a file the three first lines are missing.
  const auto fichier = LignesTexte(cinetique(), page, false, false);
  EXPECT_EQ(fichier, std::vector<std::string>(attendu.begin() + 3, attendu.end()));
}

TEST(EcritTexte, KeyboardModeAddsTheCalculResults) {
  TTexteExport d;
  d.ModeAcq = TModeAcq::AcqClavier;
  d.X = {"c", "mol/L", "concentration"};
  d.Y = {"A", "", ""};
  d.points = {{0.01, 0.12}, {0.02, 0.25}, {0.03, 0.36}, {0.04, 0.49}};
  // Each calcul is a concentration and an absorbance. The second has no absorbance, to show the
  // row is still written.
  d.calculs = {{0.024657534246575342, 0.3}, {0.0123, ValeurManquante}};
  const auto lignes = LignesTexte(d, {}, false, false);
  // Three header lines, four points and two calcul rows: nine lines, with no preamble since the
  // last flag is false.
  ASSERT_EQ(lignes.size(), 3u + 6);
  EXPECT_EQ(lignes[6], "0.04\t0.49");
  // The concentration is cut to seven significant digits, 0.024657534… giving 0.02465753.
  EXPECT_EQ(lignes[7], "0.02465753\t0.3");
  // A result without a usable absorbance keeps its row with an empty field.
  EXPECT_EQ(lignes[8], "0.0123\t");
}

TEST(EcritTexte, WithDDETheConstantNamesAndMarkersFollowTheRows) {
  // Sets the decimal separator to a comma, so the value "10,5" typed with it is read as a number.
  const SeparateursTest virgule(',');
  TTexteExport d = cinetique();
  d.reperes = {{12.5f, "ajout"}, {30.6f, ""}};
  TPageExport page;
  page.nomConstante = "V";
  page.uniteConstante = "mL";
  page.valeurConstante = "10,5";
  // The third argument set adds the DDE block after the rows. The constant still comes first: a
  // blank line, name, unit, value.
  const auto lignes = LignesTexte(d, page, true, true);
  // The constant's value is written with a point (10.5), while marker times follow the comma
  // separator (12,5). Each marker is time, tab, label; an empty label leaves "30,6\t".
  const std::vector<std::string> fin = {"60\t0.4", "",          "V",           "mL",
                                        "10.5",    "&1 NOMX",   "t",           "&1 NOMY",
                                        "A",       "&2 REPERE", "12,5\tajout", "30,6\t"};
  // Guards the iterator subtraction below, which would go before begin() on a shorter result.
  ASSERT_GE(lignes.size(), fin.size());
  EXPECT_EQ(std::vector<std::string>(lignes.end() - static_cast<long>(fin.size()), lignes.end()),
            fin);
}

TEST(AjouteConstante, OnlyANamedConstantWithANumberIsAdded) {
  struct Cas {
    const char* nom;
    const char* valeur;
    std::vector<std::string> lignes;
  };
  // Only a non-empty name with a value that parses adds the four lines. Blanks inside the value
  // are removed, "k" multiplies by 1000, small numbers take exponent form, and "dix" or an empty
  // value adds nothing.
  const std::vector<Cas> cas = {
      {"V", "10,5", {"", "V", "mL", "10.5"}},
      {"V", " 1 0 . 5 ", {"", "V", "mL", "10.5"}},
      {"V", "2k", {"", "V", "mL", "2000"}},
      {"V", "0.00005", {"", "V", "mL", "5E-05"}},
      {"", "10,5", {}},
      {"V", "", {}},
      {"V", "dix", {}},
  };
  for (const auto& c : cas) {
    TPageExport page;
    page.nomConstante = c.nom;
    page.uniteConstante = "mL";
    page.valeurConstante = c.valeur;
    std::vector<std::string> lignes;
    AjouteConstante(page, lignes);
    EXPECT_EQ(lignes, c.lignes) << c.nom << " " << c.valeur;
  }
}

TEST(SerieTabulee, WavelengthThenOneColumnPerSpectrumUnderTheirParameters) {
  // The first cell names both axes, wavelength and then the parameter with its unit. Each further
  // row is a wavelength followed by its value in every spectrum, in the order of spectres.
  const auto lignes = LignesSerieTabulee(deuxSpectres());
  const std::vector<std::string> attendu = {"λ (nm) \\ t (s)\t0.5\t30.6", "400\t0.1\t1.1",
                                            "401.5\t0.2\t1.2", "403\t0.3\t1.3"};
  EXPECT_EQ(lignes, attendu);
  TSerieSpectres s = deuxSpectres();
  s.parametre = {"pH", "", ""};
  // With an empty unit the parameter's name stands without parentheses.
  EXPECT_EQ(LignesSerieTabulee(s)[0], "λ (nm) \\ pH\t0.5\t30.6");
}

TEST(ExportTableur, OneHeaderLineThenCommaSeparatedNumbers) {
  TTexteExport d = cinetique();
  d.points = {{0, 0.1},
              {10, ValeurManquante},
              {20, std::numeric_limits<double>::infinity()},
              {30, -1.5e-5}};
  // ValeurManquante and infinity both become an empty field after the comma; -1.5e-5 is written
  // "-1.5E-05". The header joins "name (unit)" for each channel.
  EXPECT_EQ(LignesTableur(d),
            (std::vector<std::string>{"t (s),A", "0,0.1", "10,", "20,", "30,-1.5E-05"}));
  // Names are written as they stand, quoted when they would split a field.
  const struct {
    TVoieExport voie;
    const char* entete;
  } cas[] = {{{"c", "mmol/L", "concentration"}, "c (mmol/L)"},
             {{"pH", "", ""}, "pH"},
             {{"", "", "durée"}, "durée"},
             {{"V, ajouté", "mL", ""}, "\"V, ajouté (mL)\""},
             {{"\"x\"", "", ""}, "\"\"\"x\"\"\""}};
  // An empty name falls back to the meaning ("durée"). A comma or a quote makes the header quoted,
  // with inner quotes doubled as CSV requires.
  for (const auto& c : cas) EXPECT_EQ(EnteteTableur(c.voie), c.entete) << c.entete;

  // A kinetics at several wavelengths: a column per further one, named with it; a value
  // it lacks (a point taken before it was chosen) an empty field.
  TTexteExport l = cinetique();
  l.points = {{0, 0.1}, {10, 0.2}};
  // A further wavelength adds a column named "name (λ nm)", followed by its unit in parentheses
  // when there is one. 531.0 comes out as "531".
  l.autres.push_back({{"A", "", ""}, 450.5, {0.3, ValeurManquante}});
  // Only one value for two points: the second row's cell for this column is empty, like the
  // ValeurManquante above it.
  l.autres.push_back({{"T", "%", ""}, 531.0, {50}});
  EXPECT_EQ(LignesTableur(l), (std::vector<std::string>{"t (s),A,A (450.5 nm),T (531 nm) (%)",
                                                        "0,0.1,0.3,50", "10,0.2,,"}));

  // A series: a row per wavelength, a column per spectrum under its parameter.
  TSerieSpectres s = deuxSpectres();
  s.spectres[1][2] = ValeurManquante;
  // Series columns are headed "name = value unit", one per spectrum; the missing value at 403 nm
  // gives the trailing empty field.
  EXPECT_EQ(LignesTableur(s),
            (std::vector<std::string>{"λ (nm),t = 0.5 s,t = 30.6 s", "400,0.1,1.1", "401.5,0.2,1.2",
                                      "403,0.3,"}));
  // Each line, the last included, ends with a bare LF, and a three-byte prefix comes before the
  // text.
  EXPECT_EQ(OctetsTableur({"a,b", "1,2"}), "\xEF\xBB\xBF"
                                           "a,b\n1,2\n");
}

TEST(ExportTableur, WritesUtf8AndReportsAnUnwritableFile) {
  Export e;
  const test::TDossierTemporaire temporaire("tableur");
  const std::string chemin = temporaire.chemin() + "cinetique.csv";
  e.hote.fichier = chemin;
  // The journal records suspension, the file request, the two busy-display calls and the
  // resumption, in that order.
  e.dde.TableurBtnClick();
  EXPECT_EQ(e.hote.journal, (std::vector<std::string>{"SuspendAcq", "DemandeFichier", "sablier",
                                                      "curseur", "ReprendAcq"}));
  // The CSV file is the dialog's second kind, after the workbook.
  EXPECT_EQ(e.hote.format.autres.at(0).second, "csv");
  // 24 bytes: the 3-byte prefix plus "t (s),A\n" (8), "0,0.1\n" (6) and "10,0.15" (7). The ".csv"
  // name chose the CSV writer, not the workbook.
  EXPECT_EQ(test::LitFichier(chemin).substr(0, 24), "\xEF\xBB\xBF"
                                                    "t (s),A\n0,0.1\n10,0.15");
  EXPECT_EQ(e.dde.DernierFichier(), chemin);

  e.source.mode = TModeAcq::AcqTempsSpectre;
  e.source.serie = deuxSpectres();
  // In a series mode EcritTableur reads Serie() instead of Texte(), so the file now holds the
  // wavelength table.
  ASSERT_TRUE(e.dde.EcritTableur(chemin));
  // 32 bytes: the 3-byte prefix, the header's first character in two UTF-8 bytes, then " (nm),t =
  // 0.5 s,t = 30.6 s\n" (27).
  EXPECT_EQ(test::LitFichier(chemin).substr(0, 32), "\xEF\xBB\xBF"
                                                    "\xCE\xBB (nm),t = 0.5 s,t = 30.6 s\n");

  // A folder that does not exist: false, exactly one error dialog, and DernierFichier cleared
  // rather than left on the previous file.
  EXPECT_FALSE(e.dde.EcritTableur("/nonexistent-vilmaro/x.csv"));
  EXPECT_EQ(e.dialogues.erreurs.size(), 1u);
  EXPECT_TRUE(e.dde.DernierFichier().empty());
}

namespace {

// directory_iterator gives no set order, so the names are sorted before comparison.
std::vector<std::string> contenuDossier(const std::string& dossier) {
  std::vector<std::string> noms;
  for (const auto& e : std::filesystem::directory_iterator(dossier))
    noms.push_back(e.path().filename().string());
  std::sort(noms.begin(), noms.end());
  return noms;
}

} // namespace

// "Enregistrer pour tableur…" offers the workbook first and the CSV file second; the workbook
// is a zip archive put in place whole, with nothing left beside it.
TEST(ExportClasseur, OfferedFirstAndWrittenWholeInEveryMode) {
  Export e;
  const test::TDossierTemporaire temporaire("classeur");
  const std::string chemin = temporaire.chemin() + "run.xlsx";
  e.hote.fichier = chemin;
  e.dde.TableurBtnClick();
  // The workbook is the dialog's default kind, with CSV as its only other kind.
  EXPECT_EQ(e.hote.format.extension, "xlsx");
  EXPECT_EQ(e.hote.format.autres, (std::vector<std::pair<std::string, std::string>>{
                                      {Texte(TMessage::FormatTableur), "csv"}}));
  EXPECT_EQ(e.hote.journal, (std::vector<std::string>{"SuspendAcq", "DemandeFichier", "sablier",
                                                      "curseur", "ReprendAcq"}));
  EXPECT_TRUE(e.dialogues.erreurs.empty());
  EXPECT_EQ(e.dde.DernierFichier(), chemin);
  // The seven points of cinetique give seven written rows.
  EXPECT_EQ(e.dde.DernieresLignes(), 7u);
  EXPECT_EQ(test::LitFichier(chemin).substr(0, 4), std::string("PK\x03\x04"));
  // The folder holds only the workbook, so no draft was left beside it.
  EXPECT_EQ(contenuDossier(temporaire.chemin()), std::vector<std::string>{"run.xlsx"});

  // Every mode, with missing, infinite and signed zero values among the numbers.
  TSerieSpectres serie = deuxSpectres();
  serie.spectres[0][1] = ValeurManquante;
  serie.spectres[1][2] = -std::numeric_limits<double>::infinity();
  e.source.serie = serie;
  // Adds an eighth point with a signed zero abscissa and a NaN value.
  e.source.texte.points.push_back({-0.0, std::numeric_limits<double>::quiet_NaN()});
  for (const TModeAcq mode : {TModeAcq::AcqClavier, TModeAcq::AcqTempsAbs, TModeAcq::AcqSpectre,
                              TModeAcq::AcqTempsSpectre, TModeAcq::AcqClavierSpectre}) {
    e.source.mode = mode;
    const bool enSerie = profilMode(mode).exportation == TexportMode::exSerie;
    ASSERT_TRUE(e.dde.EcritClasseur(chemin)) << static_cast<int>(mode);
    // A series writes one row per wavelength (3); every other mode writes the seven points plus
    // the added one (8).
    EXPECT_EQ(e.dde.DernieresLignes(), enSerie ? 3u : 8u);
    EXPECT_EQ(test::LitFichier(chemin).substr(0, 2), "PK");
  }
  // An empty run is still a workbook, without a chart.
  e.source.mode = TModeAcq::AcqTempsAbs;
  e.source.texte.points.clear();
  ASSERT_TRUE(e.dde.EcritClasseur(chemin));
  // No points: the workbook is still written, counting zero rows.
  EXPECT_EQ(e.dde.DernieresLignes(), 0u);
  EXPECT_EQ(contenuDossier(temporaire.chemin()), std::vector<std::string>{"run.xlsx"});
  EXPECT_TRUE(e.dialogues.erreurs.empty());
}

// A workbook that cannot be put in place says why, names the file, leaves the old file as it
// was and no draft beside it.
TEST(ExportClasseur, RefusedWithWhyAndNothingLeft) {
  Export e;
  const test::TDossierTemporaire temporaire("classeur-refus");
  const std::string d = temporaire.chemin();
  // An existing file made read-only, to check that a refused write leaves its old content.
  const std::string lectureSeule = d + "ancien.xlsx";
  { std::ofstream(lectureSeule) << "ancien"; }
  ::chmod(lectureSeule.c_str(), 0444);
  { std::ofstream(d + "fichier") << "x"; }
  const struct {
    std::string chemin;
    std::string raison;
  } cas[] = {{d + "absent/a.xlsx", RaisonSysteme(ENOENT)},
             {d + "fichier/a.xlsx", RaisonSysteme(ENOTDIR)},
             {lectureSeule, RaisonSysteme(kFichierLectureSeule)},
             {d + "a.xlsx", RaisonSysteme(EISDIR)},
             {d + std::string("n\0ul.xlsx", 9), RaisonSysteme(kCaractereNul)}};
  ::mkdir((d + "a.xlsx").c_str(), 0755);
  for (const auto& c : cas) {
    e.dialogues.erreurs.clear();
    // Each failure gives false, exactly one message naming the path and its reason, and clears
    // both DernierFichier and DernieresLignes.
    EXPECT_FALSE(e.dde.EcritClasseur(c.chemin)) << c.chemin;
    ASSERT_EQ(e.dialogues.erreurs.size(), 1u) << c.chemin;
    EXPECT_EQ(e.dialogues.erreurs[0],
              Texte(TMessage::FichierCreationImpossible, {c.chemin, c.raison}));
    EXPECT_TRUE(e.dde.DernierFichier().empty());
    EXPECT_EQ(e.dde.DernieresLignes(), 0u);
  }
  // The read-only file still holds its old text, and the folder has only the three entries the
  // test made.
  EXPECT_EQ(test::LitFichier(lectureSeule), "ancien");
  EXPECT_EQ(contenuDossier(d), (std::vector<std::string>{"a.xlsx", "ancien.xlsx", "fichier"}));
}

TEST(ConstantePage, OKRefusesABadNumberAndTakesTheRest) {
  Constantes c{"V", "mL", "ancien"};
  TConstantePage page(c.nomConstante, c.uniteConstante, c.commentaire);
  // Column 0 holds the row labels; column 1 holds the name, unit and value being edited.
  EXPECT_EQ(page.Cellule(0, 0), "Nom");
  EXPECT_EQ(page.Cellule(1, 0), "Unité");
  EXPECT_EQ(page.Cellule(2, 0), "Valeur");
  page.setCellule(2, 1, "10,5");
  // FormActivate loads name and unit from the bound strings but leaves the value cell as it was
  // typed.
  page.FormActivate();
  EXPECT_EQ(page.Cellule(0, 1), "V");
  EXPECT_EQ(page.Cellule(1, 1), "mL");
  EXPECT_EQ(page.Cellule(2, 1), "10,5"); // the value cell keeps what it held
  EXPECT_EQ(page.commentaireEdit, "ancien");

  FauxDialogues dialogues;
  page.setCellule(0, 1, "m");
  page.setCellule(2, 1, "1,2,3");
  page.commentaireEdit = "nouveau";
  // A badly written number makes OK return false with one error. The name and comment have already
  // been written back, as the next two checks show.
  EXPECT_FALSE(page.OKBtnClick(dialogues));
  EXPECT_EQ(dialogues.erreurs, std::vector<std::string>{"Nombre mal écrit"});
  EXPECT_EQ(c.nomConstante, "m");
  EXPECT_EQ(c.commentaire, "nouveau");

  // A blank value is accepted as no value.
  page.setCellule(2, 1, " ");
  EXPECT_TRUE(page.OKBtnClick(dialogues));
  page.setCellule(2, 1, "3 m");
  // The blank is removed and the "m" suffix is read as milli, so "3 m" is accepted with no new
  // error.
  EXPECT_TRUE(page.OKBtnClick(dialogues)); // blanks removed: 3 milli
  EXPECT_EQ(dialogues.erreurs.size(), 1u);
  // A row past the page's rows reads as an empty string.
  EXPECT_EQ(page.Cellule(5, 1), "");
}

TEST(ConstantePage, CancelKeepsTheNewNameButNotTheComment) {
  Constantes c{"V", "mL", "ancien"};
  TConstantePage page(c.nomConstante, c.uniteConstante, c.commentaire);
  page.FormActivate();
  page.setCellule(0, 1, "m");
  page.setCellule(1, 1, "g");
  page.commentaireEdit = "perdu";
  // Cancel still writes the name and unit cells back to the bound strings, but drops the edited
  // comment.
  page.CancelBtnClick();
  EXPECT_EQ(c.nomConstante, "m");
  EXPECT_EQ(c.uniteConstante, "g");
  EXPECT_EQ(c.commentaire, "ancien");
}

TEST(Sauver, KineticsGoesToTheClipboardThenLoadThenAdd) {
  Export e;
  // The host runs this when the "Constantes" step opens the page, standing in for the user's
  // typing.
  e.hote.saisie = [](TConstantePage& p) {
    p.setCellule(0, 1, "V");
    p.setCellule(1, 1, "mL");
    p.setCellule(2, 1, "10,5");
    p.commentaireEdit = "essai";
  };
  e.dde.RegSaveBtnClick();
  EXPECT_EQ(e.hote.journal, (std::vector<std::string>{"SuspendAcq", "Constantes", "sablier",
                                                      "curseur", "ReprendAcq"}));
  // The first export is sent with CLIP|LOAD; once page.choix has become cfNouvellePage, the next
  // one uses CLIP|ADD.
  EXPECT_EQ(e.conversation.macros, std::vector<std::string>{"CLIP|LOAD"});
  auto lignes = lignesDe(e.pressePapiers.texte);
  EXPECT_EQ(lignes[1], "Acquisition par Vilmaro et Pylex ZVT II");
  EXPECT_EQ(lignes[2], "essai");
  // Three preamble lines, three header lines and seven points put the blank line before the
  // constant at index 13. Index 17 opens the DDE block.
  EXPECT_EQ(lignes[13], "");
  EXPECT_EQ(lignes[14], "V");
  EXPECT_EQ(lignes[16], "10.5");
  EXPECT_EQ(lignes[17], "&1 NOMX");
  EXPECT_EQ(e.page.choix, TChoixCurvalis::cfNouvellePage);

  e.dde.RegSaveBtnClick();
  EXPECT_EQ(e.conversation.macros, (std::vector<std::string>{"CLIP|LOAD", "CLIP|ADD"}));
  EXPECT_EQ(lignesDe(e.pressePapiers.texte)[1], "");
}

TEST(Sauver, AlwaysEndsByResumingTheAcquisition) {
  {
    Export e;
    // The constant page is refused: the journal goes from "Constantes" straight to resuming, with
    // no clipboard copy and no macro.
    e.hote.ok = false;
    e.dde.RegSaveBtnClick();
    EXPECT_EQ(e.hote.journal, (std::vector<std::string>{"SuspendAcq", "Constantes", "ReprendAcq"}));
    EXPECT_EQ(e.pressePapiers.copies, 0);
    EXPECT_TRUE(e.conversation.macros.empty());
  }
  {
    Export e;
    const test::TDossierTemporaire temporaire("export");
    const std::string d = temporaire.chemin();
    e.dde.cheminExecutable = d + "vilmaro";
    e.source.mode = TModeAcq::AcqTempsSpectre;
    e.source.serie = deuxSpectres();
    e.hote.ok = false;
    // In a series mode the refusal does not stop the export. The series is written to a ".kvx"
    // named after the executable, and CLIP|LOAD is sent with no clipboard copy.
    e.dde.RegSaveBtnClick();
    EXPECT_EQ(e.dde.DernierFichier(), d + "vilmaro.kvx");
    TSerieSpectres attendu = deuxSpectres();
    attendu.cheminExecutable = d + "vilmaro"; // line 22 names the executable
    EXPECT_EQ(test::LitFichier(d + "vilmaro.kvx"), OctetsExport(LignesFichierCurvalis(attendu)));
    EXPECT_EQ(e.conversation.macros, std::vector<std::string>{"CLIP|LOAD"});
    EXPECT_EQ(e.pressePapiers.copies, 0);
    EXPECT_EQ(e.hote.journal.back(), "ReprendAcq");
    ::unlink((d + "vilmaro.kvx").c_str());
    ::rmdir(d.c_str());
  }
}

TEST(Sauver, SeriesFileGoesToTheDataFolderWhenTheExecutablesIsNotWritable) {
  Export e;
  const test::TDossierTemporaire temporaire("export");
  const std::string d = temporaire.chemin();
  e.dde.cheminExecutable = "/nonexistent-vilmaro/bin/vilmaro";
  e.dde.dossierDonnees = d;
  e.source.mode = TModeAcq::AcqClavierSpectre;
  e.source.serie = deuxSpectres();
  // The executable's folder does not exist, so the ".kvx" goes to dossierDonnees with no error.
  e.dde.RegSaveBtnClick();
  EXPECT_EQ(e.dde.DernierFichier(), d + "vilmaro.kvx");
  EXPECT_TRUE(e.dialogues.erreurs.empty());
  EXPECT_EQ(e.conversation.macros, std::vector<std::string>{"CLIP|LOAD"});
  ::unlink((d + "vilmaro.kvx").c_str());

  // Neither folder: the message names the file and no macro goes.
  e.dde.dossierDonnees = "/nonexistent-vilmaro/donnees/";
  e.dde.RegSaveBtnClick();
  ASSERT_EQ(e.dialogues.erreurs.size(), 1u);
  EXPECT_NE(e.dialogues.erreurs[0].find("/nonexistent-vilmaro/donnees/vilmaro.kvx"),
            std::string::npos);
  // With neither folder usable, no new macro is sent; the one already counted is from the first
  // call.
  EXPECT_EQ(e.conversation.macros.size(), 1u);
  ::rmdir(d.c_str());
}

// "Sauver" without the analysis program installed saves to a file as "Enregistrer
// les données" does, and says why the first time only; with it, its own rule holds.
TEST(Sauver, WithoutTheAnalysisProgramSavesToAFileAndSaysWhyOnce) {
  const test::TDossierTemporaire temporaire("export");
  const std::string d = temporaire.chemin();
  Export e;
  // With the program not running, SauverClick saves through the file dialog, as FileSaveBtnClick
  // does, and ignores the refusal text.
  e.lanceur.enMarche = false; // and /opt/Montalbe/Curvalis/Curvalis.exe is not there
  e.hote.fichier = d + "a.txt";
  const std::string refus = "Curvalis : 7 points au moins";
  // The second argument says a file command can take the data. Only the first such call shows
  // MessageSansCurvalis; the next adds no message.
  e.dde.SauverClick(refus, true);
  EXPECT_EQ(e.dialogues.erreurs, std::vector<std::string>{Texte(TFormDDE::MessageSansCurvalis)});
  EXPECT_EQ(e.dde.DernierFichier(), d + "a.txt");
  e.hote.fichier = d + "b.txt";
  e.dde.SauverClick("", true);
  EXPECT_EQ(e.dde.DernierFichier(), d + "b.txt");
  EXPECT_EQ(e.dialogues.erreurs.size(), 1u);
  // Nothing the file command could take (a kinetics under way): the reason.
  e.dde.SauverClick("Acquisition en cours", false);
  EXPECT_EQ(e.dialogues.erreurs.back(), "Acquisition en cours");
  EXPECT_EQ(std::count(e.hote.journal.begin(), e.hote.journal.end(), "DemandeFichier"), 2);
  EXPECT_TRUE(e.conversation.journal.empty());
  EXPECT_TRUE(e.dialoguesClient.erreurs.empty()); // no "Impossible de lancer"

  // Installed: the reason, or the macro.
  e.lanceur.enMarche = true;
  // Once running, a non-empty reason is shown instead of a macro; an empty one lets the macro go,
  // still with no file dialog.
  e.dde.SauverClick(refus, true);
  EXPECT_EQ(e.dialogues.erreurs.back(), refus);
  EXPECT_TRUE(e.conversation.macros.empty());
  e.dde.SauverClick("", true);
  EXPECT_EQ(e.conversation.macros.size(), 1u);
  EXPECT_EQ(std::count(e.hote.journal.begin(), e.hote.journal.end(), "DemandeFichier"), 2);
}

TEST(EnregistrerLesDonnees, WritesTheTextFileInWindows1252) {
  Export e;
  const test::TDossierTemporaire temporaire("export");
  const std::string d = temporaire.chemin();
  e.hote.fichier = d + "cinetique.txt";
  e.dde.FileSaveBtnClick();
  EXPECT_EQ(e.hote.journal, (std::vector<std::string>{"SuspendAcq", "DemandeFichier", "sablier",
                                                      "curseur", "ReprendAcq"}));
  const std::string octets = test::LitFichier(d + "cinetique.txt");
  // 22 bytes in one-byte characters with CRLF line ends: "t\tA\r\n" (5), "s\t\r\n" (4), the
  // meaning line (8) and "0\t0.1" (5).
  EXPECT_EQ(octets.substr(0, 22), "t\tA\r\ns\t\r\ndur\xE9"
                                  "e\t\r\n0\t0.1");
  // A file has no preamble: three header lines and seven points.
  EXPECT_EQ(lignesDe(octets).size(), 3u + 7);
  // A successful write moves the choice to cfNouvellePage, as the clipboard export does.
  EXPECT_EQ(e.page.choix, TChoixCurvalis::cfNouvellePage);
  EXPECT_EQ(e.pressePapiers.copies, 0);

  // Cancelled: nothing written, the acquisition resumes.
  Export f;
  // f has no file set, so the dialog counts as cancelled.
  f.dde.FileSaveBtnClick();
  EXPECT_EQ(f.hote.journal,
            (std::vector<std::string>{"SuspendAcq", "DemandeFichier", "ReprendAcq"}));
  ::unlink((d + "cinetique.txt").c_str());
  ::rmdir(d.c_str());
}

// A kinetics' markers do not go into the text or the CSV file: "Enregistrer les données"
// asks once the file's type is chosen (the program's own file keeps them), "Enregistrer pour
// tableur…" once the CSV is chosen (the workbook keeps them: it asks nothing); "Non" saves
// nothing.
TEST(EnregistrerLesDonnees, MarkersTheFileCannotKeepAreAskedAbout) {
  Export e;
  e.source.texte.reperes = {{12.5f, "ajout"}, {30.6f, ""}};
  // Counts the kinetics' markers that a text or CSV file would lose.
  EXPECT_EQ(e.dde.ReperesPerdusEnFichier(), 2u);
  e.dialogues.reponse = false;
  e.hote.fichier = "/nonexistent-vilmaro/x.txt";
  // With the answer "Non", the text file is asked about and dropped. The unwritable path is never
  // tried, so no error follows.
  e.dde.FileSaveBtnClick();
  const test::TDossierTemporaire temporaire("reperes");
  e.hote.fichier = temporaire.chemin() + "x.csv";
  e.dde.TableurBtnClick();
  ASSERT_EQ(e.dialogues.questions.size(), 2u);
  EXPECT_NE(e.dialogues.questions[0].find("(2)"), std::string::npos) << e.dialogues.questions[0];
  EXPECT_EQ(std::count(e.hote.journal.begin(), e.hote.journal.end(), "DemandeFichier"), 2);
  EXPECT_TRUE(e.dialogues.erreurs.empty()); // nothing was written, so nothing failed
  EXPECT_EQ(e.hote.journal.back(), "ReprendAcq");
  // The CSV file was not created after "Non".
  EXPECT_TRUE(test::LitFichier(*e.hote.fichier).empty());
  e.hote.fichier = temporaire.chemin() + "x.xlsx";
  // A workbook keeps markers, so nothing is asked and it is written.
  e.dde.TableurBtnClick();
  EXPECT_EQ(e.dialogues.questions.size(), 2u);
  EXPECT_EQ(e.dde.DernierFichier(), *e.hote.fichier);
  e.hote.fichier = "/nonexistent-vilmaro/x.txt";
  // "Oui" goes on to the file as before; a run without markers, or a series, asks nothing.
  e.dialogues.reponse = true;
  e.dde.FileSaveBtnClick();
  // Four file requests: text, CSV, workbook and this one.
  EXPECT_EQ(std::count(e.hote.journal.begin(), e.hote.journal.end(), "DemandeFichier"), 4);
  EXPECT_EQ(e.dialogues.erreurs.size(), 1u); // the unwritable folder, once asked to write
  Export sans;
  sans.hote.fichier = "/nonexistent-vilmaro/x.txt";
  // No markers: nothing is asked. The series mode set next also reports none lost, though the text
  // now has a marker.
  sans.dde.FileSaveBtnClick();
  sans.source.mode = TModeAcq::AcqTempsSpectre;
  sans.source.texte.reperes = {{1.0f, "x"}};
  EXPECT_EQ(sans.dde.ReperesPerdusEnFichier(), 0u);
  EXPECT_TRUE(sans.dialogues.questions.empty());
}

TEST(EnregistrerLesDonnees, AnUnwritableFileIsReportedAndTheChoiceStays) {
  Export e;
  e.hote.fichier = "/nonexistent-vilmaro/x.txt";
  e.dde.FileSaveBtnClick();
  // The message names the path and gives the reason for the failure.
  EXPECT_EQ(
      e.dialogues.erreurs,
      std::vector<std::string>{
          "Impossible de créer le fichier « /nonexistent-vilmaro/x.txt » : dossier introuvable"});
  // The failed write leaves the choice at cfNouveauFichier instead of moving it to cfNouvellePage.
  EXPECT_EQ(e.page.choix, TChoixCurvalis::cfNouveauFichier);
  EXPECT_EQ(e.hote.journal.back(), "ReprendAcq");
}

TEST(EnregistrerLesDonnees, SeriesGoToTheKvxBesideTheChosenNameAndAskBeforeReplacingIt) {
  Export e;
  const test::TDossierTemporaire temporaire("export");
  const std::string d = temporaire.chemin();
  e.source.mode = TModeAcq::AcqTempsSpectre;
  e.source.serie = deuxSpectres();
  e.hote.fichier = d + "serie.txt";
  // In a series mode the chosen name's extension is replaced by ".kvx", and no macro is sent.
  e.dde.FileSaveBtnClick();
  EXPECT_EQ(e.dde.DernierFichier(), d + "serie.kvx");
  EXPECT_TRUE(e.dialogues.questions.empty());
  EXPECT_TRUE(e.conversation.macros.empty());
  // The dialog asked about serie.txt only: replacing serie.kvx is asked here.
  e.dialogues.reponse = false;
  e.source.serie.spectres.pop_back();
  // The ".kvx" now exists, so replacing it is asked. "Non" keeps the two-spectrum file, whose line
  // count is checked next.
  e.dde.FileSaveBtnClick();
  ASSERT_EQ(e.dialogues.questions.size(), 1u);
  EXPECT_EQ(lignesDe(test::LitFichier(d + "serie.kvx")).size(), 31u + 2 * 8);
  ::unlink((d + "serie.kvx").c_str());
  ::rmdir(d.c_str());
}

// Only a command that took the data tells that they are saved: a file written, the
// clipboard filled, the analysis program's macro executed.
TEST(FormDDE, TellsTheDataSavedOnlyWhenACommandTookThem) {
  const test::TDossierTemporaire temporaire("export");
  const std::string d = temporaire.chemin();
  struct Cas {
    const char* nom;
    std::optional<std::string> fichier; // the save dialog's answer
    bool macroAcceptee;
    // A member function pointer, so each case runs its own command on a fresh bench.
    void (TFormDDE::*commande)();
    bool enregistre;
  };
  const Cas cas[] = {
      {"fichier ecrit", d + "a.txt", true, &TFormDDE::FileSaveBtnClick, true},
      {"dialogue abandonne", std::nullopt, true, &TFormDDE::FileSaveBtnClick, false},
      {"fichier impossible", std::string("/nonexistent-vilmaro/a.txt"), true,
       &TFormDDE::FileSaveBtnClick, false},
      {"presse-papiers", std::nullopt, true, &TFormDDE::ClipSaveBtnClick, true},
      {"Curvalis execute", std::nullopt, true, &TFormDDE::RegSaveBtnClick, true},
      {"Curvalis refuse", std::nullopt, false, &TFormDDE::RegSaveBtnClick, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Export e;
    int dits = 0;
    e.dde.apresEnregistrement = [&dits] { ++dits; };
    // nullopt stands for a cancelled save dialog; the clipboard and macro commands do not open it.
    e.hote.fichier = c.fichier;
    e.conversation.accepte = c.macroAcceptee;
    (e.dde.*c.commande)();
    EXPECT_EQ(dits, c.enregistre ? 1 : 0);
  }
}

// The save dialog offers the format the export writes in each mode, and a name with
// its extension is written as chosen.
TEST(EnregistrerLesDonnees, TheDialogOffersTheFormatWrittenInEachMode) {
  const test::TDossierTemporaire temporaire("export");
  const std::string d = temporaire.chemin();
  // The program's own file first, then the mode's export; the spectrum modes offer
  // JCAMP-DX after it.
  const TFormatFichier vilmaro{"Fichier Vilmaro (toute la mesure)", "vilmaro"};
  TFormatFichier texte = vilmaro, spectre = vilmaro, kvx = vilmaro;
  texte.autres = {{"Fichier texte", "txt"}};
  spectre.autres = {{"Fichier texte", "txt"}, {"Spectres JCAMP-DX", "jdx"}};
  kvx.autres = {{"Fichier Curvalis", "kvx"}, {"Spectres JCAMP-DX", "jdx"}};
  const std::pair<TModeAcq, TFormatFichier> cas[] = {
      {TModeAcq::AcqClavier, texte},      {TModeAcq::AcqTempsAbs, texte},
      {TModeAcq::AcqSpectre, spectre},    {TModeAcq::AcqTempsSpectre, kvx},
      {TModeAcq::AcqClavierSpectre, kvx},
  };
  for (const auto& [mode, format] : cas) {
    SCOPED_TRACE(static_cast<int>(mode));
    Export e;
    e.source.mode = mode;
    e.source.serie = deuxSpectres();
    // The file name takes the extension of the mode's first export kind, so the kind the mode
    // writes is the one chosen.
    const std::string nom =
        d + "donnees" + std::to_string(static_cast<int>(mode)) + "." + format.autres[0].second;
    e.hote.fichier = nom;
    e.dde.FileSaveBtnClick();
    // In each mode the dialog offers the program's own file first, then that mode's export kinds.
    EXPECT_EQ(e.hote.format, format);
    EXPECT_EQ(e.dde.DernierFichier(), nom);
    EXPECT_TRUE(e.dialogues.questions.empty());
  }
}

// A ".vilmaro" name goes to the program's own file, which keeps the markers: nothing is
// asked about them, and the run counts as saved when it was written.
TEST(EnregistrerLesDonnees, TheProgramsOwnFileKeepsTheMarkersAndAsksNothing) {
  Export e;
  e.source.texte.reperes = {{12.5f, "ajout"}};
  std::vector<std::string> ecrits;
  e.dde.ecritVilmaro = [&ecrits](const std::string& chemin) {
    ecrits.push_back(chemin);
    return true;
  };
  int enregistrements = 0;
  e.dde.apresEnregistrement = [&enregistrements] { ++enregistrements; };
  // The extension matches in capitals too: the name goes to ecritVilmaro, and apresEnregistrement
  // runs once.
  e.hote.fichier = "/tmp/lecon.VILMARO";
  e.dde.FileSaveBtnClick();
  EXPECT_EQ(ecrits, std::vector<std::string>{"/tmp/lecon.VILMARO"});
  EXPECT_EQ(enregistrements, 1);
  EXPECT_TRUE(e.dialogues.questions.empty());
  // Not written: not saved.
  e.dde.ecritVilmaro = [](const std::string&) { return false; };
  e.dde.FileSaveBtnClick();
  EXPECT_EQ(enregistrements, 1);
}

TEST(CopierLesDonnees, SeriesGoToTheClipboardAsTabSeparatedColumns) {
  Export e;
  e.source.mode = TModeAcq::AcqTempsSpectre;
  e.source.serie = deuxSpectres();
  e.dde.ClipSaveBtnClick();
  // A series goes to the clipboard as the tab-separated table, with no file and no macro.
  EXPECT_EQ(e.pressePapiers.texte, JoindreLignes(LignesSerieTabulee(deuxSpectres())));
  EXPECT_TRUE(e.dde.DernierFichier().empty());
  EXPECT_TRUE(e.conversation.macros.empty());
  // No dialog and no suspension.
  EXPECT_EQ(e.hote.journal, (std::vector<std::string>{"sablier", "curseur"}));
}

TEST(ServeurDDEExecuteMacro, FocusMacrosReachTheWindow) {
  Export e;
  // "focus" and "GETDATA now" each lead to PrendFocus; "MYFILE" leads to nothing.
  e.dde.ServeurDDEExecuteMacro({"focus"});
  e.dde.ServeurDDEExecuteMacro({"GETDATA now"});
  e.dde.ServeurDDEExecuteMacro({"MYFILE"});
  EXPECT_EQ(e.hote.journal, (std::vector<std::string>{"PrendFocus", "PrendFocus"}));
}

// A reader nobody here wrote: Python's csv module, on the text file as saved.
TEST(EnregistrerLesDonnees, PythonsCsvReadsTheColumnsAndNumbers) {
  // The test is skipped when python3 or its csv module is missing.
  if (std::system("python3 -c 'import csv' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  Export e;
  const test::TDossierTemporaire temporaire("export");
  const std::string d = temporaire.chemin();
  // An eighth point checks that large and small numbers are read back as 1234568 and 1.2e-05,
  // after cutting to seven significant digits.
  e.source.texte.points.push_back({1234567.8, 0.000012});
  e.hote.fichier = d + "k.txt";
  e.dde.FileSaveBtnClick();
  const std::string script =
      "import csv,sys\n"
      "rows=list(csv.reader(open(sys.argv[1],encoding='cp1252',newline=''),delimiter='\\t'))\n"
      "assert rows[0]==['t','A'], rows[0]\n"
      "assert rows[2]==['durée',''], rows[2]\n"
      "assert all(len(r)==2 for r in rows), rows\n"
      "v=[(float(a),float(b)) for a,b in rows[3:]]\n"
      "assert len(v)==8 and v[1]==(10.0,0.15) and v[7]==(1234568.0,1.2e-05), v\n"
      "print('ok')\n";
  std::ofstream(d + "lit.py") << script;
  // stderr is merged into the pipe, so a failed assert's message shows in the expectation below.
  FILE* p = ::popen(("python3 " + d + "lit.py " + d + "k.txt 2>&1").c_str(), "r");
  ASSERT_NE(p, nullptr);
  char tampon[4096] = {};
  // Reads at most 4095 bytes, leaving the last byte of the zeroed buffer as a terminator.
  const std::size_t n = std::fread(tampon, 1, sizeof tampon - 1, p);
  const int statut = ::pclose(p);
  EXPECT_EQ(statut, 0) << std::string(tampon, n);
  EXPECT_EQ(std::string(tampon, n), "ok\n");
  ::unlink((d + "k.txt").c_str());
  ::unlink((d + "lit.py").c_str());
  ::rmdir(d.c_str());
}

// The same exports read from the real graph, spectrum model and Beer-Lambert results.
namespace {

struct DonneesZVT {
  TdonneesRun donnees;
  TBeerLambert beer;
  // Members are built in declaration order, so donnees and beer exist before the source is built
  // on them.
  TSourceExportZVT source{donnees, beer};
};
// DonneesZVT comes before BancExport for the same reason as Export: the bench takes the source
// when it is built.
struct ExportZVT : DonneesZVT, BancExport {
  ExportZVT() : BancExport(source) {}
  // Sets both the acquisition mode and the channel used as abscissa for the next export.
  void mode(TModeAcq m, indiceVoie abscisse) {
    donnees.ModeAcq = m;
    donnees.voieAbscisse = abscisse;
  }
};

} // namespace

TEST(SourceExportZVT, KineticsAndKeyboardRowsComeFromTheChannels) {
  ExportZVT e;
  e.mode(TModeAcq::AcqTempsAbs, voieTemps);
  for (int k = 0; k < 7; ++k) {
    // Time is 3k and A is 1/(k+1). Row k = 2 reads "6\t0.3333333" and k = 6 reads "18\t0.1428571".
    e.donnees.baseDeTemps().vecteurAff[static_cast<std::size_t>(k)] = 3.0 * k;
    e.donnees.spectro().vecteurAff[static_cast<std::size_t>(k)] = 1.0 / (k + 1);
  }
  e.donnees.Nbre = 7;
  e.donnees.ListeRepere = {{6.0f, "ajout"}};
  e.beer.NbreCalc = 1; // kept for the run, written in "Clavier" only
  e.dde.ClipSaveBtnClick();
  auto l = lignesDe(e.pressePapiers.texte);
  // The calcul kept in beer adds no row outside Clavier: preamble, headers and seven points.
  ASSERT_EQ(l.size(), 3u + 3 + 7);
  EXPECT_EQ(l[0], "/opt/vilmaro/vilmaro");
  EXPECT_EQ(l[3], "t\tA");
  EXPECT_EQ(l[4], "s\t");
  EXPECT_EQ(l[5], "durée\t");
  EXPECT_EQ(l[8], "6\t0.3333333");
  EXPECT_EQ(l[12], "18\t0.1428571");

  e.mode(TModeAcq::AcqClavier, voieClavier);
  e.donnees.Nbre = 4;
  for (int k = 0; k < 4; ++k)
    e.donnees.entreeClavier().vecteurAff[static_cast<std::size_t>(k)] = 0.01 * (k + 1);
  e.beer.NbreCalc = 2;
  e.beer.AbsCalc[0] = 0.3;
  e.beer.ConcCalc[0] = 0.025;
  e.beer.AbsCalc[1] = 0.6;
  e.beer.ConcCalc[1] = 0.05;
  e.dde.ClipSaveBtnClick();
  l = lignesDe(e.pressePapiers.texte);
  // Clavier adds the two calcul rows to the four points.
  ASSERT_EQ(l.size(), 3u + 3 + 6);
  EXPECT_EQ(l[1], ""); // the previous export chose "Nouvelle &page"
  EXPECT_EQ(l[3], "c\tA");
  EXPECT_EQ(l[4], "mol/L\t");
  // The first row's absorbance is still 1/(0+1) = 1, left in the spectro channel by the kinetics
  // above.
  EXPECT_EQ(l[6], "0.01\t1");
  EXPECT_EQ(l[10], "0.025\t0.3");
  EXPECT_EQ(l[11], "0.05\t0.6");
}

TEST(SourceExportZVT, SpectrumRowsRunFromBlueToRed) {
  ExportZVT e;
  e.mode(TModeAcq::AcqSpectre, voieLongueurOnde);
  Tspectro& s = e.donnees.spectro();
  for (std::size_t i = 0; i < NbrePointsSpectre; ++i)
    s.vecteurAff[i] = 0.001 * static_cast<double>(i);
  const test::TDossierTemporaire temporaire("export");
  const std::string d = temporaire.chemin();
  e.hote.fichier = d + "spectre.txt";
  e.dde.FileSaveBtnClick();
  // The file is read back from Windows-1252 into UTF-8 before comparison.
  const auto l = lignesDe(VersUtf8(test::LitFichier(d + "spectre.txt"), TEncodage::Windows1252));
  const unsigned bleu = s.getIndiceBleu(), rouge = s.getIndiceRouge();
  ASSERT_LT(bleu, rouge);
  // One row per point from the blue index to the red index, both included, after the three header
  // lines.
  ASSERT_EQ(l.size(), 3u + (rouge - bleu + 1));
  EXPECT_EQ(l[0], "ˆ\tA");
  EXPECT_EQ(l[1], "nm\t");
  EXPECT_EQ(l[2], "Longueur d'onde\t");
  EXPECT_EQ(l[3], FloatToStrPoint(s.getLambda(static_cast<indiceSpectre>(bleu))) + "\t" +
                      FloatToStrPoint(0.001 * bleu));
  EXPECT_EQ(l.back(), FloatToStrPoint(s.getLambda(static_cast<indiceSpectre>(rouge))) + "\t" +
                          FloatToStrPoint(0.001 * rouge));
  // The rows stay within one nanometre of the 400 to 800 nm span.
  EXPECT_GE(s.getLambda(static_cast<indiceSpectre>(bleu)), 400 - 1);
  EXPECT_LE(s.getLambda(static_cast<indiceSpectre>(rouge)), 800 + 1);
  ::unlink((d + "spectre.txt").c_str());
  ::rmdir(d.c_str());
}

TEST(SourceExportZVT, SeriesPagesComeFromTheStoredSpectra) {
  ExportZVT e;
  e.mode(TModeAcq::AcqClavierSpectre, voieLongueurOnde);
  Tspectro& s = e.donnees.spectro();
  s.isTransmittance = true;
  s.nom = "T";
  // Setting the model changes the blue and red indices, which is why n is taken after this.
  s.setPylex(Tpylex::oPylexLab);
  e.donnees.entreeClavier().nom = "pH";
  e.donnees.entreeClavier().setNomUnite("");
  e.donnees.entreeClavier().signif = "acidité";
  e.donnees.Nbre = 2;
  e.donnees.entreeClavier().vecteurAff[0] = 4;
  e.donnees.entreeClavier().vecteurAff[1] = 7.5;
  e.donnees.spectres().valeurs(0).fill(50);
  e.donnees.spectres().valeurs(1).fill(25);
  // In this mode the parameter comes from the keyboard channel, so this 99 must not appear.
  e.donnees.baseDeTemps().vecteurAff[0] = 99; // not the parameter in this mode
  const test::TDossierTemporaire temporaire("export");
  const std::string d = temporaire.chemin();
  e.dde.cheminExecutable = d + "vilmaro";
  e.dde.RegSaveBtnClick();
  ASSERT_EQ(e.conversation.macros, std::vector<std::string>{"CLIP|LOAD"});
  // Builds the series again from the same data to compare with the file written by the export.
  TSerieSpectres serie = e.source.Serie();
  serie.cheminExecutable = d + "vilmaro";
  EXPECT_EQ(test::LitFichier(d + "vilmaro.kvx"), OctetsExport(LignesFichierCurvalis(serie)));
  ::unlink((d + "vilmaro.kvx").c_str());
  ::rmdir(d.c_str());
  const std::size_t n = s.getIndiceRouge() - s.getIndiceBleu() + 1u;
  ASSERT_EQ(serie.lambdas.size(), n);
  ASSERT_EQ(serie.spectres.size(), 2u);
  // The second stored spectrum, 25 at every wavelength, fills all n points between blue and red.
  EXPECT_EQ(serie.spectres[1], std::vector<double>(n, 25));
  EXPECT_EQ(serie.parametres, (std::vector<double>{4, 7.5}));
  const auto l = LignesFichierCurvalis(serie);
  EXPECT_EQ(l[3], "T");
  EXPECT_EQ(l[9], "%");
  EXPECT_EQ(l[14], "pH");
  EXPECT_EQ(l[16], "");
  // The acquisition line follows the wavelength rows and names this model.
  EXPECT_EQ(l[31 + n + 5 + 1], "Acquisition par Vilmaro et Pylex Lab");
  EXPECT_EQ(l.back(), "7.5");
}
