// SPDX-License-Identifier: GPL-3.0-or-later
// "Ouvrir…" of a file as large as the opening takes (16 MiB) that is wrong early: a
// kinetics whose line 1029 is its 1026th point, one more than the mode holds, followed
// by short rows up to the limit. The reader must refuse it once that line is read,
// in about the time the file's bytes take to read, and without building the rest.
//
//   BM_LitOctets            the file's bytes read, nothing else (the yardstick)
//   BM_OuvreRefuseLigne1029 the opening, refused with "Ligne 1029 : ..."
//   BM_OuvreSerieComplete   a valid data file of 32 spectra, for comparison
//
// The counter "Mio_ajoutes" is the most memory an iteration added to the process at its
// peak (the kernel's high-water mark, reset before each one); "Mio_fichier" the file's
// size.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "acquisition/Acquisition.h"
#include "export/EcritureFichier.h"
#include "export/FichierCurvalis.h"
#include "session/OuvertureRun.h"
#include "systeme/RemplacementFichier.h"

using namespace vilmaro;

namespace {

std::string dossier() {
  static const std::string d = [] {
    char modele[] = "/tmp/vilmaro-bench-ouverture-XXXXXX";
    const char* cree = ::mkdtemp(modele);
    if (cree == nullptr) std::abort();
    return std::string(cree);
  }();
  return d;
}

void ecrit(const std::string& chemin, const std::string& octets) {
  std::ofstream(chemin, std::ios::binary) << octets;
}

// The kinetics of 3000 rows and more, padded to exactly the largest size opened.
const std::string& fichierRefuse() {
  static const std::string chemin = [] {
    std::string t = "t\tA\r\ns\t\r\ndur\xE9"
                    "e\t\r\n";
    for (int i = 0; t.size() < static_cast<std::size_t>(TailleMaxiOuverture) - 32; ++i)
      t += std::to_string(i) + "\t0.5\r\n";
    t.append(static_cast<std::size_t>(TailleMaxiOuverture) - 2 - t.size(), '9');
    t += "\r\n";
    const std::string c = dossier() + "/refuse.txt";
    ecrit(c, t);
    return c;
  }();
  return chemin;
}

const std::string& fichierSerie() {
  static const std::string chemin = [] {
    TSerieSpectres s;
    s.parametre = {"t", "s",
                   "dur\xC3\xA9"
                   "e"};
    for (std::size_t i = 0; i < NbrePointsSpectre; ++i) s.lambdas.push_back(400 + 0.8 * i);
    s.spectres.assign(TAcquisition::NbreMaxiSpectres,
                      std::vector<double>(NbrePointsSpectre, 0.123456));
    for (int k = 0; k < TAcquisition::NbreMaxiSpectres; ++k) s.parametres.push_back(30.0 * k);
    const std::string c = dossier() + "/serie.kvx";
    ecrit(c, OctetsExport(LignesFichierCurvalis(s)));
    return c;
  }();
  return chemin;
}

long champStatut(const char* nom) {
  std::ifstream statut("/proc/self/status");
  std::string ligne;
  const std::string cle = std::string(nom) + ":";
  while (std::getline(statut, ligne))
    if (ligne.rfind(cle, 0) == 0) return std::strtol(ligne.c_str() + cle.size(), nullptr, 10);
  return 0;
}

// Memory freed by the last iteration goes back to the system, and the peak starts again
// from what the process holds now. Returns the resident kilobytes now.
long remetPic() {
  ::malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
  return champStatut("VmRSS");
}

template <typename F> void mesure(benchmark::State& etat, const std::string& chemin, F&& f) {
  long ajoutMaxi = 0;
  for (auto _ : etat) {
    etat.PauseTiming();
    const long avant = remetPic();
    etat.ResumeTiming();
    f(chemin);
    etat.PauseTiming();
    ajoutMaxi = std::max(ajoutMaxi, champStatut("VmHWM") - avant);
    etat.ResumeTiming();
  }
  etat.counters["Mio_ajoutes"] = static_cast<double>(ajoutMaxi) / 1024;
  std::ifstream fichier(chemin, std::ios::binary | std::ios::ate);
  etat.counters["Mio_fichier"] = static_cast<double>(fichier.tellg()) / (1024 * 1024);
}

void BM_LitOctets(benchmark::State& etat) {
  mesure(etat, fichierRefuse(), [](const std::string& c) {
    std::string octets;
    if (LitFichier(c, octets) != 0) std::abort();
    benchmark::DoNotOptimize(octets.data());
  });
}
BENCHMARK(BM_LitOctets)->Unit(benchmark::kMillisecond);

void BM_OuvreRefuseLigne1029(benchmark::State& etat) {
  mesure(etat, fichierRefuse(), [](const std::string& c) {
    const TResultatLecture r = LitFichierExport(c);
    if (r.lu || r.erreur.rfind("Ligne 1029 ", 0) != 0) {
      std::fprintf(stderr, "refus inattendu : %s\n", r.erreur.c_str());
      std::abort();
    }
  });
}
BENCHMARK(BM_OuvreRefuseLigne1029)->Unit(benchmark::kMillisecond);

void BM_OuvreSerieComplete(benchmark::State& etat) {
  mesure(etat, fichierSerie(), [](const std::string& c) {
    const TResultatLecture r = LitFichierExport(c);
    if (!r.lu) {
      std::fprintf(stderr, "refus inattendu : %s\n", r.erreur.c_str());
      std::abort();
    }
  });
}
BENCHMARK(BM_OuvreSerieComplete)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::remove(fichierRefuse().c_str());
  std::remove(fichierSerie().c_str());
  ::rmdir(dossier().c_str());
  return 0;
}
