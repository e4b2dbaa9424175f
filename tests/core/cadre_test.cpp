// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "fakes/FichiersTest.h"
#include "systeme/CadreFenetre.h"
#include "systeme/EmplacementReglages.h"
#include "systeme/InstanceUnique.h"
#include "systeme/PageAide.h"

using namespace vilmaro;

namespace {} // namespace

TEST(CadreFenetre, HintsSplitAtTheBarAndTheCaptionFallsBack) {
  struct Cas {
    const char* conseil;
    const char* court;
    std::string legende;
  };
  for (const Cas& c : {Cas{"|Arrêt de l'acquisition", "", "Arrêt de l'acquisition"},
                       Cas{"Enregistre (Curvalis)|Envoi des données courantes vers Curvalis",
                           "Enregistre (Curvalis)", "Envoi des données courantes vers Curvalis"},
                       Cas{"Tracé en blanc", "Tracé en blanc", "Tracé en blanc"},
                       Cas{"", "", Texte(kLegendeSansConseil)},
                       Cas{"Court|", "Court", Texte(kLegendeSansConseil)}}) {
    SCOPED_TRACE(c.conseil);
    EXPECT_EQ(ConseilCourt(c.conseil), c.court);
    EXPECT_EQ(LegendeConseil(c.conseil), c.legende);
  }
}

TEST(CadreFenetre, FontSizeDependsOnTheFrameHeight) {
  EXPECT_EQ(TaillePoliceFenetre(727, 700), 8);
  EXPECT_EQ(TaillePoliceFenetre(728, 700), 10);
  EXPECT_EQ(TaillePoliceFenetre(700, 700), 8);
  EXPECT_EQ(LargeurPanneau0(967), 483);
}

// Each place opens the help at its anchor, in the page of the language the program speaks;
// the windows' old anchors stay, pages written for a browser link to them.
TEST(PageAide, EachPlaceHasItsAnchorInThePageOfTheLanguage) {
  struct Cas {
    TContexteAide contexte;
    const char* ancre;
  };
  for (const Cas& c :
       {Cas{TContexteAide::Fenetre, "contexte-1"}, Cas{TContexteAide::Etalonnage, "contexte-2"},
        Cas{TContexteAide::Options, "contexte-20"},
        Cas{TContexteAide::ModeAcquisition, "mode-d-acquisition"},
        Cas{TContexteAide::Balayage, "balayage"}}) {
    EXPECT_EQ(PageAide(c.contexte, TLangue::Francais).ancre, c.ancre);
    EXPECT_EQ(PageAide(c.contexte, TLangue::Francais).fichier, "VILMARO.html");
    EXPECT_EQ(PageAide(c.contexte, TLangue::Anglais).ancre, c.ancre);
    EXPECT_EQ(PageAide(c.contexte, TLangue::Anglais).fichier, "VILMARO-en.html");
  }
}

// The window's frame from the settings, on a desktop of two screens side by side.
TEST(CadreFenetre, TheWindowAlwaysLandsOnAScreenAndNoLargerThanIt) {
  const std::vector<TRectangle> ecrans{{0, 0, 1280, 1000}, {1280, 0, 1920, 1080}};
  const TRectangle& courant = ecrans[0];
  constexpr int kMaxi = std::numeric_limits<int>::max();
  constexpr int kMini = std::numeric_limits<int>::min();
  struct Cas {
    const char* quoi;
    TRectangle voulu;
    TRectangle place;
  };
  for (const Cas& c : {
           Cas{"where it was", {60, 40, 968, 710}, {60, 40, 968, 710}},
           Cas{"on the second screen", {1500, 200, 800, 600}, {1500, 200, 800, 600}},
           Cas{"across both: the one that shows the most",
               {1000, 50, 968, 710},
               {1000, 50, 968, 710}},
           Cas{"larger than any screen", {0, 0, kMaxi, kMaxi}, {1280, 0, 1920, 1080}},
           Cas{"far left and huge", {kMini, 0, kMaxi, kMaxi}, {0, 0, 1280, 1000}},
           Cas{"far right and low", {kMaxi, kMaxi, 968, 710}, {156, 145, 968, 710}},
           Cas{"far up and left", {kMini, kMini, 968, 710}, {156, 145, 968, 710}},
           Cas{"a sliver left on the right", {3150, 100, 968, 710}, {156, 145, 968, 710}},
           Cas{"partly off the right edge", {3000, 100, 968, 710}, {3000, 100, 968, 710}},
           Cas{"partly off the left edge", {-800, 100, 968, 710}, {-800, 100, 968, 710}},
           Cas{"title bar above the screen", {100, -300, 968, 710}, {100, 0, 968, 710}},
           Cas{"too tall for the first", {100, 100, 800, 5000}, {100, 0, 800, 1000}},
           Cas{"negative and zero sizes", {100, 100, -5, 0}, {100, 100, 560, 400}},
       }) {
    SCOPED_TRACE(c.quoi);
    EXPECT_EQ(PlaceFenetre(c.voulu, ecrans, courant, 560, 400), c.place);
  }
  // A screen smaller than the minimum: the screen wins.
  EXPECT_EQ(PlaceFenetre({0, 0, 968, 710}, {{0, 0, 500, 300}}, {0, 0, 500, 300}, 560, 400),
            (TRectangle{0, 0, 500, 300}));
  // No screen known: the size alone, bounded.
  EXPECT_EQ(PlaceFenetre({kMini, kMini, kMaxi, kMaxi}, {}, {}, 560, 400),
            (TRectangle{0, 0, 16000, 16000}));
}

TEST(EmplacementReglages, BesideTheProgramWhenWritableElseInTheConfiguration) {
  const test::TDossierTemporaire dossier_programme("cadre");
  const std::string programme = dossier_programme.chemin();
  const test::TDossierTemporaire dossier_config("cadre");
  const std::string config = dossier_config.chemin();
  EXPECT_EQ(CheminReglages(programme, "vilmaro", config), programme + "vilmaro.ini");
  EXPECT_EQ(CheminReglages(programme, "vilmaro.exe", config), programme + "vilmaro.ini");
  if (::geteuid() != 0) { // root writes everywhere
    ::chmod(programme.c_str(), 0500);
    EXPECT_EQ(CheminReglages(programme, "vilmaro", config), config + "vilmaro/vilmaro.ini");
    ::chmod(programme.c_str(), 0700);
    // A file beside the program that cannot be replaced.
    std::ofstream(programme + "vilmaro.ini") << "[COM]\nNum=2\n";
    ::chmod((programme + "vilmaro.ini").c_str(), 0400);
    EXPECT_EQ(CheminReglages(programme, "vilmaro", config), config + "vilmaro/vilmaro.ini");
  }
  EXPECT_EQ(CheminReglages("", "vilmaro", config), config + "vilmaro/vilmaro.ini");
  EXPECT_TRUE(creeDossiers(config + "vilmaro/a/b/"));
  struct stat s {};
  EXPECT_EQ(::stat((config + "vilmaro/a/b").c_str(), &s), 0);
  EXPECT_FALSE(creeDossiers("/proc/vilmaro-impossible/x/"));
}

TEST(EmplacementReglages, AnInstalledProgramKeepsItsSettingsInTheConfigurationEvenWritable) {
  const test::TDossierTemporaire prefixe("cadre");
  const std::string p = prefixe.chemin();
  const test::TDossierTemporaire dossier_config("cadre");
  const std::string config = dossier_config.chemin();
  ASSERT_TRUE(creeDossiers(p + "bin/"));
  // A bin/ folder alone is a portable folder: beside the executable.
  EXPECT_EQ(CheminReglages(p + "bin/", "vilmaro", config), p + "bin/vilmaro.ini");
  // With the prefix's share/vilmaro/, an installed program: writable (as root) or not.
  ASSERT_TRUE(creeDossiers(p + "share/vilmaro/"));
  EXPECT_EQ(CheminReglages(p + "bin/", "vilmaro", config), config + "vilmaro/vilmaro.ini");
}

TEST(InstanceUnique, ASecondCopyFindsTheLockHeldAndACrashedCopyLeavesItFree) {
  const test::TDossierTemporaire dossier_verrou("cadre");
  const std::string verrou = dossier_verrou.chemin() + kFichierVerrou;
  {
    TVerrouInstance premier(verrou);
    EXPECT_EQ(premier.etat(), TEtatVerrou::Tenu);
    TVerrouInstance second(verrou);
    EXPECT_EQ(second.etat(), TEtatVerrou::Pris);
  }
  // A copy that holds the lock and is killed.
  int tube[2];
  ASSERT_EQ(::pipe(tube), 0);
  const pid_t fils = ::fork();
  ASSERT_GE(fils, 0);
  if (fils == 0) {
    TVerrouInstance pris(verrou);
    const char c = pris.tenu() ? 'o' : 'n';
    [[maybe_unused]] const ssize_t n = ::write(tube[1], &c, 1);
    ::pause();
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(tube[0], &c, 1), 1);
  EXPECT_EQ(c, 'o');
  EXPECT_EQ(TVerrouInstance(verrou).etat(), TEtatVerrou::Pris);
  ::kill(fils, SIGKILL);
  ::waitpid(fils, nullptr, 0);
  EXPECT_TRUE(TVerrouInstance(verrou).tenu());
  ::close(tube[0]);
  ::close(tube[1]);
  // No lock file can be made: the program looks for a running copy, then starts.
  EXPECT_EQ(TVerrouInstance("/proc/vilmaro-impossible/vilmaro.lock").etat(),
            TEtatVerrou::Impossible);
}

TEST(InstanceUnique, TheLockNeverWritesThroughALinkNorUsesAnotherUsersFolder) {
  const test::TDossierTemporaire temporaire("cadre");
  const std::string d = temporaire.chemin();
  // A link planted at the lock's path, to a file the link's maker wants emptied.
  std::ofstream(d + "victime") << "contenu";
  ASSERT_EQ(::symlink((d + "victime").c_str(), (d + kFichierVerrou).c_str()), 0);
  EXPECT_EQ(TVerrouInstance(d + kFichierVerrou).etat(), TEtatVerrou::Impossible);
  EXPECT_EQ(test::LitFichier(d + "victime"), "contenu");

  // The runtime folder the environment names is used only when it is this user's alone.
  const char* avant = std::getenv("XDG_RUNTIME_DIR");
  const std::string ancien = avant != nullptr ? avant : "";
  const std::string runtime = d + "runtime";
  ASSERT_EQ(::mkdir(runtime.c_str(), 0700), 0);
  ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  EXPECT_EQ(dossierInstance(), runtime + "/");
  ASSERT_EQ(::chmod(runtime.c_str(), 0777), 0);
  EXPECT_NE(dossierInstance().rfind(runtime, 0), 0u) << dossierInstance();
  if (::geteuid() == 0) { // another user's folder, as after su without "-"
    ASSERT_EQ(::chmod(runtime.c_str(), 0700), 0);
    ASSERT_EQ(::chown(runtime.c_str(), 65534, 65534), 0);
    EXPECT_NE(dossierInstance().rfind(runtime, 0), 0u) << dossierInstance();
  }
  ASSERT_EQ(::symlink(runtime.c_str(), (d + "lienRuntime").c_str()), 0);
  ::setenv("XDG_RUNTIME_DIR", (d + "lienRuntime").c_str(), 1);
  EXPECT_NE(dossierInstance().rfind(d, 0), 0u) << dossierInstance();
  if (avant != nullptr)
    ::setenv("XDG_RUNTIME_DIR", ancien.c_str(), 1);
  else
    ::unsetenv("XDG_RUNTIME_DIR");
}

// The socket's place: a copy takes it over a stale file, and at its end removes only
// the socket it put there, not one a later copy put in its place.
TEST(InstanceUnique, ACopyRemovesOnlyTheSocketItPlacedItself) {
  const test::TDossierTemporaire temporaire("cadre");
  const std::string chemin = temporaire.chemin() + kSocketInstance;
  std::ofstream(chemin) << "reste d'une copie tuée";
  TPlaceSocket premiere(chemin);
  const int fd1 = premiere.place();
  ASSERT_GE(fd1, 0) << std::strerror(errno);
  struct stat s {};
  ASSERT_EQ(::lstat(chemin.c_str(), &s), 0);
  EXPECT_TRUE(S_ISSOCK(s.st_mode));
  EXPECT_EQ(s.st_mode & 0777, 0600u);
  EXPECT_TRUE(premiere.estLaMienne());
  {
    TPlaceSocket seconde(chemin);
    EXPECT_FALSE(seconde.libreOuMienne()); // the first's socket is there
    const int fd2 = seconde.place();
    ASSERT_GE(fd2, 0);
    EXPECT_FALSE(premiere.estLaMienne());
    EXPECT_FALSE(premiere.libreOuMienne());
    premiere.libere();
    EXPECT_TRUE(seconde.estLaMienne()); // still there
    ::close(fd2);
  }
  // The second's end removed its own; nothing else is left in the folder.
  EXPECT_NE(::lstat(chemin.c_str(), &s), 0);
  EXPECT_TRUE(premiere.libreOuMienne());
  ::close(fd1);
  EXPECT_NE(::lstat((chemin + "." + std::to_string(::getpid())).c_str(), &s), 0);
}

TEST(InstanceUnique, ArgumentsAreJoinedWithSingleBlanks) {
  EXPECT_EQ(texteArguments({"a", "b"}), "a b");
  EXPECT_EQ(texteArguments({"fichier 1.kvx"}), "fichier 1.kvx");
  EXPECT_EQ(texteArguments({}), "");
}
