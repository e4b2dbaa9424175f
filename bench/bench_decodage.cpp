// SPDX-License-Identifier: GPL-3.0-or-later
// Throughput of the link's frame decoder and of the data file export.
//
// Decoding: a reading is launched, then its whole frame arrives on a fake port in one
// data event, as a serial port hands it over; the link decodes every byte into the
// spectrum model and, at the last point, computes the 500 absorbances of the live
// spectrum. One iteration is one frame; the counters give frames and bytes per second,
// to compare with what the line carries (960 bytes/s at 9600 baud, 11520 at 115200).
//
// Export: the ".kvx" data file of a full spectrum series (32 spectra, 400 to 800 nm),
// first its bytes only, then written to disk atomically as "Enregistrer" does.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "capteur/ModeleCapteur.h"
#include "export/EcritureFichier.h"
#include "export/FichierCurvalis.h"
#include "liaison/DecodagePylex.h"
#include "liaison/LiaisonPylex.h"
#include "link_fakes.h"

using namespace vilmaro;

namespace {

// One frame of constant count c, encoded as each model sends it.
std::string trame(Tpylex modele, std::int32_t c) {
  std::string t;
  if (modele == Tpylex::oZVT) {
    t.assign(500, static_cast<char>(255 - c));
    t.append(9, '\x7F'); // masked cells
    return t;
  }
  int w = 0;
  switch (modele) {
  case Tpylex::oZVK:
    w = 32767 - c;
    break;
  case Tpylex::oAmbulant:
    w = (1024 - c) << 6;
    break;
  case Tpylex::oPylexLab:
    w = (4096 - c) & 0xFFFF;
    break;
  default:
    w = 65536 - c;
    break;
  }
  for (int i = 0; i < 500; ++i) {
    t.push_back(static_cast<char>(w & 0xFF));
    t.push_back(static_cast<char>((w >> 8) & 0xFF));
  }
  return t;
}

// Dark, blank and sample counts of each model (near the interfaces' own levels).
struct Niveaux {
  std::int32_t noir, blanc, echantillon;
};
Niveaux niveaux(Tpylex modele) {
  switch (modele) {
  case Tpylex::oZVK:
    return {5200, 25000, 14000};
  case Tpylex::oAmbulant:
    return {160, 800, 450};
  case Tpylex::oPylexLab:
    return {700, 3500, 2000};
  case Tpylex::oZVT:
    return {40, 200, 110};
  default:
    return {10400, 50000, 28000};
  }
}

void BM_Decodage(benchmark::State& etat, Tpylex modele) {
  test::FausseHorloge pompe; // its waits do not sleep: the launch's pauses are left out
  test::FaussePort port;
  test::FausseVue vue;
  Tspectro spectro;
  spectro.setPylex(modele);
  port.ouvrir("/dev/pylex", modele == Tpylex::oPylexLab ? 115200 : 9600);
  TLiaisonPylex liaison(port, pompe, spectro, vue);
  const Niveaux n = niveaux(modele);
  // References first, so that the end of each reading computes real absorbances.
  liaison.LanceSpectre(TLectureSpectro::lsNoir);
  port.recoit(trame(modele, n.noir));
  liaison.LanceSpectre(TLectureSpectro::lsBlancManuel);
  port.recoit(trame(modele, n.blanc));
  const std::string octets = trame(modele, n.echantillon);
  const int lusAvant = vue.spectresLus;
  for (auto _ : etat) {
    port.envoye.clear();
    liaison.LanceSpectre(TLectureSpectro::lsSpectre);
    port.recoit(octets);
    benchmark::DoNotOptimize(spectro.vecteurAff.data());
    benchmark::ClobberMemory();
  }
  if (vue.spectresLus - lusAvant != static_cast<int>(etat.iterations()) ||
      !(spectro.vecteurAff[250] > 0))
    etat.SkipWithError("frames not decoded into spectra");
  etat.SetItemsProcessed(static_cast<std::int64_t>(etat.iterations()));
  etat.SetBytesProcessed(static_cast<std::int64_t>(etat.iterations() * octets.size()));
  const double ligne = (modele == Tpylex::oPylexLab ? 115200.0 : 9600.0) / 10;
  etat.counters["trames_par_s_ligne"] = ligne / static_cast<double>(octets.size());
}

TSerieSpectres serie32() {
  Tspectro s;
  TSerieSpectres serie;
  serie.nomMesure = "A";
  serie.parametre = {"t", "s", "temps"};
  for (int i = s.getIndiceBleu(); i <= s.getIndiceRouge(); ++i)
    serie.lambdas.push_back(s.getLambda(static_cast<indiceSpectre>(i)));
  for (int k = 0; k < 32; ++k) {
    std::vector<double> a;
    for (double l : serie.lambdas) a.push_back(0.013 * k + 0.0004 * (l - 400) + 1e-5 * k * l);
    serie.spectres.push_back(std::move(a));
    serie.parametres.push_back(3.0 * k);
  }
  serie.pylex = Tpylex::oZVT2;
  serie.cheminExecutable = "/opt/vilmaro/vilmaro";
  return serie;
}

void BM_ExportKvx_Octets(benchmark::State& etat) {
  const TSerieSpectres serie = serie32();
  std::size_t taille = 0;
  for (auto _ : etat) {
    const std::string octets = OctetsExport(LignesFichierCurvalis(serie));
    taille = octets.size();
    benchmark::DoNotOptimize(octets.data());
  }
  etat.counters["octets"] = static_cast<double>(taille);
  etat.counters["points"] = static_cast<double>(serie.lambdas.size() * serie.spectres.size());
}

void BM_ExportKvx_Fichier(benchmark::State& etat) {
  const TSerieSpectres serie = serie32();
  char modeleDossier[] = "/tmp/vilmaro-bench-XXXXXX";
  const char* dossier = ::mkdtemp(modeleDossier);
  if (dossier == nullptr) {
    etat.SkipWithError("no temporary folder");
    return;
  }
  const std::string chemin = std::string(dossier) + "/serie.kvx";
  std::string erreur;
  for (auto _ : etat) {
    if (!EcritFichierAtomique(chemin, OctetsExport(LignesFichierCurvalis(serie)), erreur)) {
      etat.SkipWithError(erreur.c_str());
      break;
    }
  }
  ::unlink(chemin.c_str());
  ::rmdir(dossier);
}

} // namespace

BENCHMARK_CAPTURE(BM_Decodage, ZVT2, Tpylex::oZVT2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Decodage, ZVK, Tpylex::oZVK)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Decodage, Ambulant, Tpylex::oAmbulant)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Decodage, ZVT, Tpylex::oZVT)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Decodage, PylexLab, Tpylex::oPylexLab)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExportKvx_Octets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportKvx_Fichier)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
