// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "export/EcritureFichier.h"
#include "export/FichierCurvalis.h"
#include "fakes/FichiersTest.h"
#include "modele/FormatNombre.h"
#include "modele/ValeurManquante.h"
#include "systeme/RemplacementFichier.h"

using namespace vilmaro;

namespace {

// Three points at 400, 600 and 800 nm, and one spectrum per entry of temps.
TSerieSpectres serie(bool transmittance, const std::vector<double>& temps) {
  // Spectrum k gets the factor k + 1 on its first point only, so the pages differ: the second
  // absorbance page starts at 0.0004 and the second transmittance page at 25. The two other points
  // stay fixed so that plain and exponent forms are both written (1.25 and 1E-06, or 50 and 100).
  TSerieSpectres s;
  s.isTransmittance = transmittance;
  s.nomMesure = transmittance ? "T" : "A";
  s.parametre = {"t", "s", "durée"};
  s.lambdas = {400, 600, 800};
  for (std::size_t k = 0; k < temps.size(); ++k) {
    const double f = static_cast<double>(k + 1);
    s.spectres.push_back(transmittance ? std::vector<double>{12.5 * f, 50, 100}
                                       : std::vector<double>{0.0002 * f, 1.25, 0.000001});
    s.parametres.push_back(temps[k]);
  }
  // The model and the executable path feed the header's acquisition block and the comment that
  // names the Pylex model.
  s.pylex = Tpylex::oZVK;
  s.cheminExecutable = "/opt/vilmaro/vilmaro";
  return s;
}

// The expected 31 header lines, as the Windows-1252 bytes with CRLF ends that OctetsExport gives.
// The measure's name fills three lines, and its unit is "%" for transmittance and empty for
// absorbance. A line's index in LignesFichierCurvalis is its place here counted from 0.
std::string entete(bool transmittance) {
  const std::string y = transmittance ? "T" : "A";
  return "MONTALBE CURVALIS WINDOWS 1.0\r\n"
         "\xA3"
         "2 NOM VAR\r\n\x88\r\n" +
         y +
         "\r\n\xA3"
         "2 GENRE VAR\r\n0\r\n0\r\n\xA3"
         "2 UNITE VAR\r\nnm\r\n" +
         (transmittance ? "%" : "") +
         "\r\n\xA3"
         "2 SIGNIF VAR\r\nLongueur d'onde\r\n" +
         y +
         "\r\n\xA3"
         "1 NOM CONST\r\nt\r\n\xA3"
         "1 UNITE CONST\r\ns\r\n\xA3"
         "1 SIGNIF CONST\r\ndur\xE9"
         "e\r\n\xA3"
         "2 ACQUISITION\r\nEXTERNE\r\n/opt/vilmaro/vilmaro\r\n\xA3"
         "0 GRAPHE VAR\r\n&1 X\r\n\x88\r\n&1 Y\r\n" +
         y + "\r\n&1 TRACE\r\n1\r\n&1 MONDE\r\n1\r\n";
}

} // namespace

// Each spectrum is a page of N + 5 lines: the page marker, the comment, the point count, N rows,
// the constant marker and the parameter value. Only the second page carries the acquisition text,
// and 0.000001 is written 1E-06.
TEST(FichierCurvalis, TwoSpectraInTimeAreTwoPagesWithTheCommentOnTheSecond) {
  const auto octets = OctetsExport(LignesFichierCurvalis(serie(false, {0.5, 30.6})));
  const std::string pages = "\xA3"
                            "1 PAGE COMMENT\r\n\r\n&3 VALEUR VAR\r\n"
                            "400\t0.0002\r\n600\t1.25\r\n800\t1E-06\r\n"
                            "&1 VALEUR CONST\r\n0.5\r\n"
                            "\xA3"
                            "1 PAGE COMMENT\r\nAcquisition par Vilmaro et Pylex ZVK\r\n"
                            "&3 VALEUR VAR\r\n"
                            "400\t0.0004\r\n600\t1.25\r\n800\t1E-06\r\n"
                            "&1 VALEUR CONST\r\n30.6\r\n";
  EXPECT_EQ(octets, entete(false) + pages);
}

TEST(FichierCurvalis, TransmittanceNamesTheVariableTAndItsUnitPercent) {
  const auto lignes = LignesFichierCurvalis(serie(true, {0}));
  // The 31 header lines plus the 8 lines of one page of 3 points.
  ASSERT_EQ(lignes.size(), 31u + 3 + 3 + 2);
  EXPECT_EQ(OctetsExport({lignes.begin(), lignes.begin() + 31}), entete(true));
  // Indices 3, 12 and 26 hold the measure's name in the NOM VAR, SIGNIF VAR and GRAPHE VAR blocks,
  // and index 9 holds its unit.
  EXPECT_EQ(lignes[3], "T");
  EXPECT_EQ(lignes[9], "%");
  EXPECT_EQ(lignes[12], "T");
  EXPECT_EQ(lignes[26], "T");
  // One spectrum: its page has no comment text at all.
  EXPECT_EQ(lignes[31], "£1 PAGE COMMENT");
  EXPECT_EQ(lignes[32], "");
  // The first row follows the count line at 33; with k = 0 the factor is 1, so the first point is
  // 12.5.
  EXPECT_EQ(lignes[34], "400\t12.5");
  EXPECT_EQ(lignes[36], "800\t100");
}

TEST(FichierCurvalis, KeyboardParameterWithoutUnitAndNoSpectrumGivesTheHeaderAlone) {
  TSerieSpectres s = serie(false, {});
  s.parametre = {"pH", "", "acidité"};
  // With no spectrum only the header is left. An empty unit still takes its own line, so the name
  // and meaning keep indices 14 and 18.
  const auto lignes = LignesFichierCurvalis(s);
  ASSERT_EQ(lignes.size(), 31u);
  EXPECT_EQ(lignes[14], "pH");
  EXPECT_EQ(lignes[16], "");
  EXPECT_EQ(lignes[18], "acidité");
}

TEST(FichierCurvalis, FullRangePageCountsItsPoints) {
  TSerieSpectres s = serie(false, {1, 2, 3});
  s.lambdas.clear();
  for (int i = 0; i < 401; ++i) s.lambdas.push_back(400 + i);
  for (auto& spectre : s.spectres) spectre.assign(401, 0.5);
  const auto lignes = LignesFichierCurvalis(s);
  // Each page is 401 rows plus 5 fixed lines, 406 in all.
  ASSERT_EQ(lignes.size(), 31u + 3 * (401 + 5));
  EXPECT_EQ(lignes[33], "&401 VALEUR VAR");
  EXPECT_EQ(lignes[34], "400\t0.5");
  EXPECT_EQ(lignes[434], "800\t0.5");
  EXPECT_EQ(lignes[435], "&1 VALEUR CONST");
  EXPECT_EQ(lignes[436], "1");
  // The comment is the second line of each page. The second page has the acquisition text and the
  // third has an empty one, so only the second page carries it, even with three pages.
  EXPECT_EQ(lignes[31 + 406 + 1], "Acquisition par Vilmaro et Pylex ZVK");
  EXPECT_EQ(lignes[31 + 2 * 406 + 1], "");
}

TEST(FichierCurvalis, NumbersAreWrittenWithSevenDigitsAndAPointWhateverTheSeparator) {
  struct Cas {
    double valeur;
    const char* texte;
  };
  const Cas cas[] = {{0.000001, "1E-06"}, {0.00005, "5E-05"}, {0.0002, "0.0002"},
                     {12.5, "12.5"},      {100, "100"},       {123456789, "1.234568E08"},
                     {-0.25, "-0.25"},    {697.2, "697.2"},   {ValeurManquante, ""},
                     {std::nan(""), ""}};
  // The separator setting is global; a comma there must not change the point written in the file.
  for (const char separateur : {'.', ','}) {
    setSeparateurDecimal(separateur);
    for (const auto& c : cas) {
      TSerieSpectres s = serie(false, {c.valeur});
      s.lambdas = {400};
      s.spectres[0] = {c.valeur};
      const auto lignes = LignesFichierCurvalis(s);
      EXPECT_EQ(lignes[34], std::string("400\t") + c.texte) << c.valeur << " " << separateur;
      EXPECT_EQ(lignes[36], c.texte) << c.valeur << " " << separateur;
    }
  }
  // Puts the default back so that later tests do not inherit a comma.
  setSeparateurDecimal('.');
}

TEST(FichierCurvalis, ModelNamesFollowTheInterfaceOrder) {
  EXPECT_EQ(NomModelePylex(Tpylex::oZVT2), "Pylex ZVT II");
  EXPECT_EQ(NomModelePylex(Tpylex::oZVK), "Pylex ZVK");
  EXPECT_EQ(NomModelePylex(Tpylex::oAmbulant), "Pylex Ambulant II");
  EXPECT_EQ(NomModelePylex(Tpylex::oZVT), "Pylex ZVT");
  EXPECT_EQ(NomModelePylex(Tpylex::oPylexLab), "Pylex Lab");
  EXPECT_EQ(NomModelePylex(Tpylex::oZVK2), "Pylex ZVK II");
  // A value past the six models named here gives an empty name.
  EXPECT_EQ(NomModelePylex(static_cast<Tpylex>(6)), "");
}

TEST(EcritureFichier, ReplacesAtomicallyAndKeepsThePermissions) {
  const test::TDossierTemporaire temporaire("kvx");
  const std::string dossier = temporaire.chemin();
  const std::string chemin = dossier + "serie.kvx";
  std::string erreur;
  // The first write creates the file; chmod then sets 0640, so the second write, which replaces
  // the file, can be checked to keep those bits.
  ASSERT_TRUE(EcritFichierAtomique(chemin, "ancien", erreur)) << erreur;
  ::chmod(chemin.c_str(), 0640);
  ASSERT_TRUE(EcritFichierAtomique(chemin, "nouveau\r\n", erreur)) << erreur;
  EXPECT_EQ(test::LitFichier(chemin), "nouveau\r\n");
  struct stat s {};
  ASSERT_EQ(::stat(chemin.c_str(), &s), 0);
  // The mask keeps only the permission bits and drops the file-type bits of st_mode.
  EXPECT_EQ(s.st_mode & 0777, 0640u);
  // Nothing else is left in the folder.
  EXPECT_EQ(::rmdir(dossier.c_str()), -1);
  ::unlink(chemin.c_str());
  EXPECT_EQ(::rmdir(dossier.c_str()), 0);
}

// A name with a NUL would be cut by the system ("a\0b" writes "a"); a read-only file,
// named itself or through a link, is left as it is although its folder is writable.
TEST(EcritureFichier, ANulInTheNameOrAReadOnlyFileIsRefused) {
  const test::TDossierTemporaire temporaire("kvx");
  const std::string dossier = temporaire.chemin();
  std::string erreur;
  // The explicit length 7 keeps the NUL and "b.txt" in the string; the const char* constructor
  // would stop at "a".
  const std::string coupe = dossier + std::string("a\0b.txt", 7);
  EXPECT_FALSE(EcritFichierAtomique(coupe, "x", erreur));
  EXPECT_TRUE(erreur.ends_with(" : le nom contient un caractère nul")) << erreur;
  std::string lu;
  // LitFichier must give a non-zero result: nothing readable exists under the cut name.
  EXPECT_NE(vilmaro::LitFichier(coupe, lu), 0);
  const std::string seul = dossier + "seul.txt";
  ASSERT_TRUE(EcritFichierAtomique(seul, "ancien", erreur)) << erreur;
  ::chmod(seul.c_str(), 0444);
  // The link points at the read-only file, so a write through a link is refused as well.
  ASSERT_EQ(::symlink(seul.c_str(), (dossier + "lien.txt").c_str()), 0);
  for (const std::string& chemin : {seul, dossier + "lien.txt"}) {
    EXPECT_FALSE(EcritFichierAtomique(chemin, "nouveau", erreur));
    EXPECT_EQ(erreur,
              "Impossible de créer le fichier « " + chemin + " » : fichier en lecture seule");
  }
  EXPECT_EQ(test::LitFichier(seul), "ancien");
  struct stat s {};
  // lstat looks at the link, not at its target: after the refused write it must still be a
  // symbolic link and not a regular file.
  ASSERT_EQ(::lstat((dossier + "lien.txt").c_str(), &s), 0);
  EXPECT_TRUE(S_ISLNK(s.st_mode));
  ::unlink((dossier + "lien.txt").c_str());
  ::unlink(seul.c_str());
  EXPECT_EQ(::rmdir(dossier.c_str()), 0); // no file "a", no copy left
}

TEST(EcritureFichier, AnUnwritableFolderGivesAFrenchMessageAndLeavesTheOldFileWhole) {
  // geteuid gives the effective user, the one the permission checks go by.
  if (::geteuid() == 0) {
    // root writes anywhere: a missing folder stands in for a forbidden one.
    std::string erreur;
    EXPECT_FALSE(EcritFichierAtomique("/nonexistent-vilmaro/x.kvx", "z", erreur));
    EXPECT_EQ(
        erreur,
        "Impossible de créer le fichier « /nonexistent-vilmaro/x.kvx » : dossier introuvable");
    return;
  }
  const test::TDossierTemporaire temporaire("kvx");
  const std::string dossier = temporaire.chemin();
  const std::string chemin = dossier + "x.txt";
  std::string erreur;
  ASSERT_TRUE(EcritFichierAtomique(chemin, "ancien", erreur));
  ::chmod(dossier.c_str(), 0500);
  // With the folder at 0500 no entry can be added to it or renamed in it, so the write fails and
  // the old content must stay.
  EXPECT_FALSE(EcritFichierAtomique(chemin, "nouveau", erreur));
  EXPECT_EQ(erreur, "Impossible de créer le fichier « " + chemin + " » : accès refusé");
  EXPECT_EQ(test::LitFichier(chemin), "ancien");
  ::chmod(dossier.c_str(), 0700);
  ::unlink(chemin.c_str());
  ::rmdir(dossier.c_str());
}

TEST(EcritureFichier, AFolderInPlaceOfTheFileIsRefused) {
  const test::TDossierTemporaire temporaire("kvx");
  const std::string dossier = temporaire.chemin();
  std::string erreur;
  // Dropping the trailing separator of the temporary path names the folder itself as the file to
  // write.
  EXPECT_FALSE(EcritFichierAtomique(dossier.substr(0, dossier.size() - 1), "x", erreur));
  EXPECT_NE(erreur.find("c'est un dossier"), std::string::npos);
  ::rmdir(dossier.c_str());
}

TEST(EcritureFichier, ExtensionAndNameHelpers) {
  // The dot in the folder "b.d" is not taken for an extension: only the last part of the path
  // changes, and a name without an extension just gets ".kvx" added.
  EXPECT_EQ(ChangeExtension("/a/b/vilmaro", ".kvx"), "/a/b/vilmaro.kvx");
  EXPECT_EQ(ChangeExtension("/a/b.d/serie.txt", ".kvx"), "/a/b.d/serie.kvx");
  EXPECT_EQ(ChangeExtension("/a/b.d/serie", ".kvx"), "/a/b.d/serie.kvx");
  EXPECT_EQ(ChangeExtension("", ".kvx"), ".kvx");
  // NomSansExtension drops both the folder and the last extension.
  EXPECT_EQ(NomSansExtension("/opt/Montalbe/Curvalis/Curvalisffmpeg.exe"), "Curvalisffmpeg");
  EXPECT_EQ(NomSansExtension("Curvalis"), "Curvalis");
  // DossierDe keeps the trailing slash, and a bare name has no folder.
  EXPECT_EQ(DossierDe("/opt/x/vilmaro"), "/opt/x/");
  EXPECT_EQ(DossierDe("vilmaro"), "");
}
