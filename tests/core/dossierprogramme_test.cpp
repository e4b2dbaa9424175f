// SPDX-License-Identifier: GPL-3.0-or-later
#include "liaison/DossierProgramme.h"
#include "liaison/UtilitairesPylex.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace vilmaro;
namespace fs = std::filesystem;

namespace {

// A prefix as an installation lays it out: bin/ for the program, share/vilmaro/ for
// its data.
class DossierInstalle : public ::testing::Test {
protected:
  // Each test builds a fresh tree under the temporary folder, named with the process id so that
  // test processes running side by side do not share one; remove_all first clears a tree left by
  // an earlier process with the same id.
  void SetUp() override {
    racine = fs::temp_directory_path() / ("vilmaro-dossier-" + std::to_string(::getpid()));
    fs::remove_all(racine);
    fs::create_directories(racine / "bin");
    fs::create_directories(racine / "share" / "vilmaro");
    // Both strings end in a slash because the tests build paths by plain concatenation and expect
    // cheminDonnee to return exactly such a string.
    bin = (racine / "bin").string() + "/";
    partage = (racine / "share" / "vilmaro").string() + "/";
  }
  void TearDown() override { fs::remove_all(racine); }

  // Only the file's existence matters to the lookups; its content is never read.
  static void ecrit(const std::string& chemin) { std::ofstream(chemin) << "x\n"; }

  fs::path racine;
  std::string bin;
  std::string partage;
};

// The folder comes from a compile-time macro and is used as a prefix to which file names are
// appended directly.
std::string utilitaires() {
  return VILMARO_DOSSIER_UTILITAIRES;
}

} // namespace

TEST_F(DossierInstalle, BesideTheProgramFirstThenTheInstalledDataFolder) {
  struct Cas {
    const char* nom;
    bool aCote;
    bool installe;
    bool dansPartage; // expected: the installed copy
  };
  const Cas cas[] = {
      {"a-cote-seul.html", true, false, false},
      {"installe-seul.html", false, true, true},
      {"les-deux.html", true, true, false},
      {"nulle-part.html", false, false, false},
  };
  // Files from earlier cases stay on disk, so each case uses a name of its own.
  for (const Cas& c : cas) {
    if (c.aCote) ecrit(bin + c.nom);
    if (c.installe) ecrit(partage + c.nom);
    // With both copies present the one beside the program wins; with neither, the expected result
    // is still the path beside the program.
    EXPECT_EQ(cheminDonnee(bin, c.nom), (c.dansPartage ? partage : bin) + c.nom) << c.nom;
  }
}

TEST_F(DossierInstalle, AFolderOfThatNameIsNotTheFile) {
  // A folder bearing the file's name beside the program must not count as the file, so the lookup
  // goes on to the installed copy.
  fs::create_directory(bin + "VILMARO.html");
  ecrit(partage + "VILMARO.html");
  EXPECT_EQ(cheminDonnee(bin, "VILMARO.html"), partage + "VILMARO.html");
}

TEST_F(DossierInstalle, ParentFoundWithRepeatedSlashesAndFromARelativeFolder) {
  ecrit(partage + "aide.html");
  EXPECT_EQ(cheminDonnee(racine.string() + "/bin//", "aide.html"),
            racine.string() + "/share/vilmaro/aide.html");
  const auto ici = fs::current_path();
  // From racine, the relative folder bin/ leads to a relative installed path; from bin itself an
  // empty folder stands for the current one, and its parent is reached through "..".
  fs::current_path(racine);
  EXPECT_EQ(cheminDonnee("bin/", "aide.html"), "share/vilmaro/aide.html");
  fs::current_path(racine / "bin");
  EXPECT_EQ(cheminDonnee("", "aide.html"), "../share/vilmaro/aide.html");
  // EXPECT_EQ does not stop the test, so this line is reached and the working folder is restored
  // for later tests.
  fs::current_path(ici);
}

TEST_F(DossierInstalle, UtilitiesLoadFromTheInstalledDataFolder) {
  // The three files go into the installed folder only, so loading from bin can only succeed
  // through the fallback to share/vilmaro.
  for (const char* f : {TUtilitairesPylex::kFichierZVT, TUtilitairesPylex::kFichierZVKBas,
                        TUtilitairesPylex::kFichierZVKHaut})
    fs::copy_file(utilitaires() + f, partage + f);
  const auto u = TUtilitairesPylex::charge(bin);
  EXPECT_EQ(u.erreur, "");
  EXPECT_EQ(u.zvt.size(), 23u);
  EXPECT_EQ(u.zvkBas.size(), 10u);
  EXPECT_EQ(u.zvkHaut.size(), 10u);

  // Missing everywhere: the message names the place beside the program.
  fs::remove(partage + TUtilitairesPylex::kFichierZVT);
  const auto sans = TUtilitairesPylex::charge(bin);
  // With the file gone from both places, the message names the path beside the program and the
  // matching collection stays empty.
  EXPECT_EQ(sans.erreur,
            std::string("Utilitaire introuvable : ") + bin + TUtilitairesPylex::kFichierZVT);
  EXPECT_TRUE(sans.zvt.empty());
}
