// SPDX-License-Identifier: GPL-3.0-or-later
// The analyses' processor time at the sizes a run reaches: the three kinetics
// linearisations over a full run (1025 points), the calibration's fits over the
// keyboard's 32 points (with the leave-one-out test, 32 more lines), and λmax over
// one spectrum (500 points), a lamp's lines and the mercury scale over 500 points. The
// window recomputes them at each redraw: each must stay far below a millisecond.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "analyse/Ajustement.h"
#include "analyse/Couleur.h"
#include "analyse/Raies.h"

using namespace vilmaro;

namespace {

// Reproducible measurement noise of about 0.002 absorbance.
std::vector<double> bruit(std::size_t n) {
  std::mt19937 g(12345);
  std::normal_distribution<double> d(0, 0.002);
  std::vector<double> v(n);
  for (double& x : v) x = d(g);
  return v;
}

// The solution's colour over one spectrum (500 points), drawn again at each redraw.
void BM_Couleur_500(benchmark::State& state) {
  const std::size_t n = 500;
  const std::vector<double> e = bruit(n);
  std::vector<double> l(n);
  std::vector<double> A(n);
  for (std::size_t i = 0; i < n; ++i) {
    l[i] = 400 + 0.8 * static_cast<double>(i);
    A[i] = std::exp(-0.5 * std::pow((l[i] - 610) / 30, 2)) + e[i];
  }
  for (auto _ : state) {
    const TcouleurSpectre c = CouleurSpectre(l, A);
    benchmark::DoNotOptimize(c.rgb);
  }
}
BENCHMARK(BM_Couleur_500)->Unit(benchmark::kMicrosecond);

void BM_Cinetique_TroisOrdres_1025(benchmark::State& state) {
  const std::size_t n = 1025;
  const std::vector<double> e = bruit(n);
  std::vector<double> t(n);
  std::vector<double> A(n);
  for (std::size_t i = 0; i < n; ++i) {
    t[i] = 0.5 * static_cast<double>(i);
    A[i] = 1.5 * std::exp(-0.004 * t[i]) + e[i];
  }
  const std::vector<Trepere> reperes;
  for (auto _ : state) {
    const TanalyseCinetique r = AnalyseCinetique(t, A, reperes);
    benchmark::DoNotOptimize(r.resultat().k);
  }
}
BENCHMARK(BM_Cinetique_TroisOrdres_1025)->Unit(benchmark::kMicrosecond);

void BM_Beer_32(benchmark::State& state) {
  const std::size_t n = 32;
  const std::vector<double> e = bruit(n);
  std::vector<double> c(n);
  std::vector<double> A(n);
  for (std::size_t i = 0; i < n; ++i) {
    c[i] = 0.001 * static_cast<double>(i + 1);
    A[i] = 50 * c[i] + e[i];
  }
  for (auto _ : state) {
    const TanalyseBeer r = AnalyseBeer(c, A);
    benchmark::DoNotOptimize(r.droite.pente);
    const TconcentrationDroite x = ConcentrationDroite(r.droite, 0.8);
    benchmark::DoNotOptimize(x.incertitude);
  }
}
BENCHMARK(BM_Beer_32)->Unit(benchmark::kMicrosecond);

void BM_Pic_500(benchmark::State& state) {
  const std::size_t n = 500;
  const std::vector<double> e = bruit(n);
  std::vector<double> l(n);
  std::vector<double> A(n);
  for (std::size_t i = 0; i < n; ++i) {
    l[i] = 410 + 0.8 * static_cast<double>(i);
    A[i] = std::exp(-0.5 * std::pow((l[i] - 610) / 40, 2)) + e[i];
  }
  for (auto _ : state) {
    const Tpic p = PicParabole(l, A);
    benchmark::DoNotOptimize(p.lambdaMax);
  }
}
BENCHMARK(BM_Pic_500)->Unit(benchmark::kMicrosecond);

// A neon lamp, the crowdest of the table (20 lines), on 500 points with the counts' noise:
// every local maximum found, refined, its width measured and matched against the 43
// reference lines; then the mercury scale fitted on a mercury lamp's lines.
std::vector<double> lampe(const char* element, const std::vector<double>& l) {
  const std::vector<double> e = bruit(l.size());
  std::vector<double> v(l.size());
  for (std::size_t i = 0; i < l.size(); ++i) {
    v[i] = 0.5 + 100 * e[i];
    for (const TraieReference& r : RaiesReference())
      if (r.element == element)
        v[i] += 80 * r.intensite * std::exp(-0.5 * std::pow((l[i] - r.lambda) / 0.764, 2));
  }
  return v;
}

void BM_Raies_Neon_500(benchmark::State& state) {
  std::vector<double> l(500);
  for (std::size_t i = 0; i < l.size(); ++i) l[i] = 410 + 0.8 * static_cast<double>(i);
  const std::vector<double> v = lampe("Ne", l);
  for (auto _ : state) {
    const Traies r = TrouveRaies(l, v);
    benchmark::DoNotOptimize(r.raies.size());
  }
}
BENCHMARK(BM_Raies_Neon_500)->Unit(benchmark::kMicrosecond);

void BM_EtalonnageLampe_500(benchmark::State& state) {
  std::vector<double> l(500);
  for (std::size_t i = 0; i < l.size(); ++i) l[i] = 410 + 0.8 * static_cast<double>(i);
  const std::vector<double> v = lampe("Hg", l);
  for (auto _ : state) {
    const TetalonnageLampe e = EtalonneLampe(TrouveRaies(l, v));
    benchmark::DoNotOptimize(e.residuMax);
  }
}
BENCHMARK(BM_EtalonnageLampe_500)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
