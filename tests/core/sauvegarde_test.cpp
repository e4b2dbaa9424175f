// SPDX-License-Identifier: GPL-3.0-or-later
// Saving under faults, for the settings file, the text export and the series data file:
// a process killed while it writes leaves the old file or the new one, whole; a full
// disk or a folder that cannot be written gives a French message naming the file and
// leaves the old file as it was, with nothing beside it.
//
// VILMARO_TUES=<n> sets the number of kills per writer (20 by default).

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <sched.h>
#include <sstream>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "export/EcritureFichier.h"
#include "export/FormDDE.h"
#include "fakes/FauxExport.h"
#include "fakes/FichiersTest.h"
#include "systeme/FichierIni.h"

using namespace vilmaro;

namespace {

std::vector<std::string> contenuDossier(const std::string& dossier) {
  std::vector<std::string> noms;
  if (DIR* d = ::opendir(dossier.c_str())) {
    while (const dirent* e = ::readdir(d)) {
      const std::string n = e->d_name;
      if (n != "." && n != "..") noms.push_back(n);
    }
    ::closedir(d);
  }
  return noms;
}

// Runs f in a child process and hands back what it returned (the child may change its
// mounts, limits or user without touching the test's own process).
std::string dansUnFils(const std::function<std::string()>& f) {
  int tube[2];
  if (::pipe(tube) != 0) return "pipe impossible";
  const pid_t fils = ::fork();
  if (fils == 0) {
    ::close(tube[0]);
    const std::string r = f();
    std::size_t n = 0;
    while (n < r.size()) {
      const ssize_t k = ::write(tube[1], r.data() + n, r.size() - n);
      if (k <= 0) break;
      n += static_cast<std::size_t>(k);
    }
    ::_exit(0);
  }
  ::close(tube[1]);
  std::string r;
  char tampon[4096];
  ssize_t k;
  while ((k = ::read(tube[0], tampon, sizeof tampon)) > 0)
    r.append(tampon, static_cast<std::size_t>(k));
  ::close(tube[0]);
  ::waitpid(fils, nullptr, 0);
  return r;
}

// --- the writers: each replaces the file at chemin with octets

struct Resultat {
  bool ok = false;
  std::string erreur;
};

struct Ecrivain {
  const char* nom;
  const char* fichier;
  // The bytes of a version of the file: the writer's own format, large or small.
  std::function<std::string(char lettre, int lignes)> version;
  std::function<Resultat(const std::string& chemin, const std::string& octets)> ecrit;
};

std::string versionReglages(char lettre, int lignes) {
  TFichierIni ini;
  for (int i = 0; i < lignes; ++i)
    ini.WriteString("Section" + std::to_string(i % 7), "cle" + std::to_string(i),
                    std::string(60, lettre));
  return ini.octets();
}

Resultat ecritReglages(const std::string& chemin, const std::string& octets) {
  TFichierIni ini(chemin);
  ini.lisOctets(octets);
  Resultat r;
  r.ok = ini.enregistre();
  r.erreur = ini.erreur();
  return r;
}

// The export's sources: a kinetics run, or a series of spectra, of the given size.
class Source : public ISourceExport {
public:
  TModeAcq ModeAcq() const override { return mode; }
  TTexteExport Texte() const override { return texte; }
  TSerieSpectres Serie() const override { return serie; }
  TModeAcq mode = TModeAcq::AcqTempsAbs;
  TTexteExport texte;
  TSerieSpectres serie;
};

Source sourceDe(bool serie, char lettre, int lignes) {
  Source s;
  const double v = lettre == 'a' ? 0.25 : 0.75;
  if (serie) {
    s.mode = TModeAcq::AcqTempsSpectre;
    s.serie.parametre = {"t", "s", "durée"};
    for (int j = 0; j < 500; ++j) s.serie.lambdas.push_back(400 + 0.8 * j);
    // A spectrum of 500 values weighs as much as some 200 lines of the other files.
    for (int i = 0; i < std::max(1, lignes / 200); ++i) {
      s.serie.spectres.emplace_back(500, v + i * 1e-3);
      s.serie.parametres.push_back(3.0 * i);
    }
  } else {
    s.texte.ModeAcq = TModeAcq::AcqTempsAbs;
    s.texte.X = {"t", "s", "durée"};
    s.texte.Y = {"A", "", ""};
    // A point's line is short: four of them weigh about a line of the settings.
    for (int i = 0; i < 4 * lignes; ++i) s.texte.points.push_back({i * 3.0, v + i * 1e-4});
    s.texte.pylex = Tpylex::oZVT2;
  }
  return s;
}

// "Enregistrer les données" as the program runs it, into chemin.
Resultat exporte(bool serie, const std::string& chemin, char lettre, int lignes) {
  Source source = sourceDe(serie, lettre, lignes);
  BancExport banc(source);
  banc.hote.fichier = chemin;
  banc.dde.FileSaveBtnClick();
  Resultat r;
  r.ok = banc.dde.DernierFichier() == chemin;
  for (const auto& e : banc.dialogues.erreurs) r.erreur += e;
  return r;
}

// An export's version is written as "lettre lignes" and expanded by the writer itself.
std::string versionExport(char lettre, int lignes) {
  return std::string(1, lettre) + std::to_string(lignes);
}

Resultat ecritExport(bool serie, const std::string& chemin, const std::string& version) {
  return exporte(serie, chemin, version[0], std::stoi(version.substr(1)));
}

const std::vector<Ecrivain>& ecrivains() {
  static const std::vector<Ecrivain> e = {
      {"reglages", "vilmaro.ini", versionReglages, ecritReglages},
      {"export_texte", "cinetique.txt", versionExport,
       [](const std::string& c, const std::string& v) { return ecritExport(false, c, v); }},
      {"fichier_serie", "serie.kvx", versionExport,
       [](const std::string& c, const std::string& v) { return ecritExport(true, c, v); }}};
  return e;
}

// What a version leaves on disk, read back after writing it once in a scratch folder.
std::string octetsSurDisque(const Ecrivain& e, const std::string& version) {
  const test::TDossierTemporaire temporaire("sauvegarde");
  const std::string dossier = temporaire.chemin();
  const std::string chemin = dossier + "/" + e.fichier;
  const Resultat r = e.ecrit(chemin, version);
  EXPECT_TRUE(r.ok) << r.erreur;
  const std::string octets = test::LitFichier(chemin);
  ::unlink(chemin.c_str());
  ::rmdir(dossier.c_str());
  return octets;
}

void PrintTo(const Ecrivain& e, std::ostream* os) {
  *os << e.nom;
}

class Sauvegarde : public ::testing::TestWithParam<Ecrivain> {};

std::string nomCas(const ::testing::TestParamInfo<Ecrivain>& i) {
  return i.param.nom;
}

// --- killed while writing

TEST_P(Sauvegarde, TueeEnEcrivantLaisseLAncienOuLeNouveauEntier) {
  const Ecrivain& e = GetParam();
  const char* n = std::getenv("VILMARO_TUES");
  const int tues = n != nullptr ? std::max(1, std::atoi(n)) : 20;
  // Two versions of different sizes, large enough for a kill to land inside a write.
  const std::string versionA = e.version('a', 2000);
  const std::string versionB = e.version('b', 1200);
  const std::string octetsA = octetsSurDisque(e, versionA);
  const std::string octetsB = octetsSurDisque(e, versionB);
  ASSERT_NE(octetsA, octetsB);
  ASSERT_GT(octetsB.size(), 15000u);

  const test::TDossierTemporaire temporaire("sauvegarde");
  const std::string dossier = temporaire.chemin();
  const std::string chemin = dossier + "/" + e.fichier;
  ASSERT_TRUE(e.ecrit(chemin, versionA).ok);
  // The kills spread over two rounds of the writer's loop, so that they land in every
  // step of a save: building the text, writing, syncing, renaming.
  const auto debut = std::chrono::steady_clock::now();
  e.ecrit(chemin, versionB);
  e.ecrit(chemin, versionA);
  const auto tour = std::chrono::duration_cast<std::chrono::microseconds>(
                        std::chrono::steady_clock::now() - debut)
                        .count();
  std::mt19937 alea(12345);
  std::uniform_int_distribution<long> delai(0, 2 * tour);
  int ancien = 0, nouveau = 0, abime = 0;
  for (int essai = 0; essai < tues; ++essai) {
    const pid_t fils = ::fork();
    ASSERT_GE(fils, 0);
    if (fils == 0) {
      for (;;) {
        e.ecrit(chemin, versionB);
        e.ecrit(chemin, versionA);
      }
    }
    ::usleep(static_cast<useconds_t>(delai(alea)));
    ::kill(fils, SIGKILL);
    ::waitpid(fils, nullptr, 0);
    const std::string lu = test::LitFichier(chemin);
    if (lu == octetsA)
      ++ancien;
    else if (lu == octetsB)
      ++nouveau;
    else
      ++abime;
    EXPECT_TRUE(lu == octetsA || lu == octetsB)
        << "kill " << essai << " : " << lu.size() << " octets";
  }
  // A killed writer may leave its unfinished copy beside the file; the file itself never
  // changes but whole, and the next save clears what dead writers left.
  const auto laissees = contenuDossier(dossier).size() - 1;
  std::cout << e.nom << " : " << tues << " kills, " << ancien << " A, " << nouveau << " B, "
            << abime << " abîmés, " << laissees << " copies inachevées laissées (tour "
            << tour / 1000 << " ms)\n";
  EXPECT_EQ(abime, 0);
  // A copy of a writer still alive stays: it may be saving right now; so does a file
  // that is no writer's copy.
  const pid_t mort = ::fork();
  if (mort == 0) ::_exit(0);
  ::waitpid(mort, nullptr, 0);
  const std::string abandonnee = chemin + ".tmp-" + std::to_string(mort) + "-3";
  const std::string vivante = chemin + ".tmp-1-0";
  const std::string autre = chemin + ".tmp-sauvegarde";
  for (const auto& p : {abandonnee, vivante, autre}) std::ofstream(p) << "x";
  ASSERT_TRUE(e.ecrit(chemin, versionB).ok);
  auto noms = contenuDossier(dossier);
  std::sort(noms.begin(), noms.end());
  EXPECT_EQ(noms, (std::vector<std::string>{e.fichier, std::string(e.fichier) + ".tmp-1-0",
                                            std::string(e.fichier) + ".tmp-sauvegarde"}));
  EXPECT_EQ(test::LitFichier(chemin), octetsB);
  for (const auto& nom : noms) ::unlink((dossier + "/" + nom).c_str());
  ::rmdir(dossier.c_str());
}

// --- full disk, unwritable folder

enum class Panne { DisquePlein, DossierInterdit };

// In the child: prepares the folder with the old file, breaks it, saves the new version
// and says what happened, one item per line.
std::string sauveEnPanne(const Ecrivain& e, Panne panne) {
  const test::TDossierTemporaire temporaire("sauvegarde");
  const std::string dossier = temporaire.chemin();
  const std::string chemin = dossier + "/" + e.fichier;
  const std::string ancien = e.version('a', 3);
  std::string comment;
  if (panne == Panne::DisquePlein) {
    // A small disk of our own when we may mount one, else a file size limit.
    const bool monte = ::unshare(CLONE_NEWNS) == 0 &&
                       ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                       ::mount("tmpfs", dossier.c_str(), "tmpfs", 0, "size=32k") == 0;
    if (!e.ecrit(chemin, ancien).ok) return "ancien non écrit";
    if (monte) {
      comment = "tmpfs";
    } else {
      comment = "limite";
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit limite{32 * 1024, 32 * 1024};
      ::setrlimit(RLIMIT_FSIZE, &limite);
    }
  } else {
    if (!e.ecrit(chemin, ancien).ok) return "ancien non écrit";
    ::chmod(dossier.c_str(), 0555);
    // Root writes anywhere: the save then runs as nobody, who owns the old file, so
    // that only the folder forbids the save (another user's file is read-only).
    if (::geteuid() == 0 && (::chown(chemin.c_str(), 65534, 65534) != 0 || ::setgid(65534) != 0 ||
                             ::setuid(65534) != 0))
      return "setuid";
    comment = "interdit";
  }
  const std::string avant = test::LitFichier(chemin);
  const Resultat r = e.ecrit(chemin, e.version('b', 1500));
  const bool intact = test::LitFichier(chemin) == avant && !avant.empty();
  const auto noms = contenuDossier(dossier);
  std::string rapport = comment + "\n" + (r.ok ? "reussi" : "echec") + "\n" + r.erreur + "\n" +
                        (intact ? "intact" : "change") + "\n" + std::to_string(noms.size()) + "\n" +
                        dossier + "\n";
  if (panne == Panne::DisquePlein && comment == "tmpfs") ::umount(dossier.c_str());
  return rapport;
}

std::vector<std::string> lignes(const std::string& t) {
  std::vector<std::string> l;
  std::istringstream s(t);
  for (std::string x; std::getline(s, x);) l.push_back(x);
  return l;
}

TEST_P(Sauvegarde, DisquePleinOuDossierInterditDonneUnMessageEtGardeLAncien) {
  const Ecrivain& e = GetParam();
  struct Cas {
    Panne panne;
    std::vector<std::string> raisons; // one of them ends the message
  };
  const Cas cas[] = {
      {Panne::DisquePlein, {"plus de place sur le disque", "fichier trop gros pour le support"}},
      {Panne::DossierInterdit, {"accès refusé"}}};
  for (const Cas& k : cas) {
    const auto l = lignes(dansUnFils([&] { return sauveEnPanne(e, k.panne); }));
    ASSERT_EQ(l.size(), 6u) << (l.empty() ? "" : l[0]);
    for (const auto& nom : contenuDossier(l[5])) ::unlink((l[5] + "/" + nom).c_str());
    ::rmdir(l[5].c_str());
    SCOPED_TRACE(l[0]);
    std::cout << e.nom << " : " << l[0] << " : " << l[2] << "\n";
    EXPECT_EQ(l[1], "echec");
    const std::string& message = l[2];
    EXPECT_NE(message.find("Impossible"), std::string::npos) << message;
    EXPECT_NE(message.find(e.fichier), std::string::npos) << message;
    bool raison = false;
    for (const auto& r : k.raisons) raison = raison || message.ends_with(r);
    EXPECT_TRUE(raison) << message;
    EXPECT_EQ(l[3], "intact");
    EXPECT_EQ(l[4], "1") << "fichiers laissés dans le dossier";
  }
}

INSTANTIATE_TEST_SUITE_P(Fichiers, Sauvegarde, ::testing::ValuesIn(ecrivains()), nomCas);

} // namespace
