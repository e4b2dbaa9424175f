#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The benchmark command. Installs what the benchmarks need (QCustomPlot for the
# renderer's yardstick, beside the packages of scripts/packages.txt), builds the
# program and the benchmarks optimised (RelWithDebInfo, as the program is built by
# scripts/build.sh) into build-bench/ (or $VILMARO_BENCH_DIR) and runs one of:
#
#   graphe [options]      the plot's full redraw, ours against QCustomPlot (the
#                         default; options go to the benchmark program)
#   decodage [options]    frames per second through the link's decoder, per model,
#                         and the .kvx export of 32 spectra (Google Benchmark)
#   ouverture [options]   "Ouvrir…" of a 16 MiB file refused at its line 1029 (time
#                         and memory added) against reading its bytes, and of the
#                         largest data file (Google Benchmark)
#   analyse [options]     the analyses: the kinetics' three orders over 1025 points,
#                         the calibration's fits over 32, λmax over 500 (Google
#                         Benchmark)
#   lecture [N] [MODEL…]  what the program adds to a reading: vilmaro-cli against
#                         the paced simulator, N readings of each kind (10)
#   processeur [S]        processor share of vilmaro-cli during S-second runs (60),
#                         a kinetics run and a spectrum series, three times each
#   fenetre [S]           the main window under Xvfb against the paced simulator:
#                         the drawn spectrum's delay, processor share of S-second runs
#   demarrage [N]         time to the first painted window and peak memory, against
#                         an empty Qt window, N runs each (9), under Xvfb
#   fermeture [N]         the closing right after the first paint, without an
#                         interface, after a first start's port probes and with
#                         the simulator on its port, N runs each (9), under Xvfb
#   tout                  all of them, one after the other
#
# Repetitions are interleaved where the benchmark library allows, and every script
# prints medians with the machine, the date and the load average: on a shared
# machine trust the medians and the processor times. Raw results (JSON) stay in
# build-bench/resultats/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VILMARO_BENCH_DIR:-$root/build-bench}"
resultats="$build/resultats"
export PYTHONDONTWRITEBYTECODE=1 # no __pycache__ left in the sources

commande="graphe"
if (($#)) && [[ "$1" != -* ]]; then
  commande="$1"
  shift
fi

prepare() {
  "$root/scripts/deps.sh" libqcustomplot-dev libqcustomplot2.1-qt6
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVILMARO_BUILD_BENCH=ON \
    -DVILMARO_BUILD_TESTS=OFF >/dev/null
  cmake --build "$build" -j2 --target "$@"
  mkdir -p "$resultats"
}

ecran() {
  xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
}

graphe() {
  prepare bench_graphe
  local sortie="$resultats/bench_graphe.json"
  QT_QPA_PLATFORM=offscreen "$build/bin/bench_graphe" \
    --benchmark_repetitions="${VILMARO_BENCH_REPETITIONS:-10}" \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    --benchmark_out="$sortie" --benchmark_out_format=json "$@"
  python3 - "$sortie" <<'PY'
import json, sys
medianes = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("aggregate_name") == "median":
        medianes[b["run_name"]] = (b["real_time"], b["cpu_time"], b["time_unit"])
print()
print("%-38s %12s %12s" % ("médiane", "temps réel", "processeur"))
for nom, (reel, cpu, unite) in sorted(medianes.items()):
    print("%-38s %9.0f %s %9.0f %s" % (nom, reel, unite, cpu, unite))
print()
for cas in ("Spectre", "Cinetique", "Cinetique500"):
    nous = medianes.get("BM_Vilmaro_" + cas)
    for ref in ("QCustomPlot", "QCustomPlotSansLissage"):
        autre = medianes.get("BM_%s_%s" % (ref, cas))
        if nous and autre:
            print("%-12s %-23s / Vilmaro : %5.2f (réel)  %5.2f (processeur)"
                  % (cas, ref, autre[0] / nous[0], autre[1] / nous[1]))
print()
for moteur in ("Vilmaro", "QCustomPlot", "QCustomPlotSansLissage"):
    court = medianes.get("BM_%s_Cinetique500" % moteur)
    long_ = medianes.get("BM_%s_Cinetique" % moteur)
    if court and long_:
        print("%-23s cinétique 1025 / 500 points : %4.2f (réel)  %4.2f (processeur)"
              % (moteur, long_[0] / court[0], long_[1] / court[1]))
PY
}

decodage() {
  prepare bench_decodage
  "$build/bin/bench_decodage" --benchmark_repetitions="${VILMARO_BENCH_REPETITIONS:-10}" \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    --benchmark_out="$resultats/bench_decodage.json" --benchmark_out_format=json "$@"
}

ouverture() {
  prepare bench_ouverture
  "$build/bin/bench_ouverture" --benchmark_repetitions="${VILMARO_BENCH_REPETITIONS:-10}" \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    --benchmark_out="$resultats/bench_ouverture.json" --benchmark_out_format=json "$@"
}

analyse() {
  prepare bench_analyse
  "$build/bin/bench_analyse" --benchmark_repetitions="${VILMARO_BENCH_REPETITIONS:-10}" \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    --benchmark_out="$resultats/bench_analyse.json" --benchmark_out_format=json "$@"
}

lecture() {
  prepare vilmaro-cli pylex-sim ZvkCommX
  local n="${1:-10}"
  (($#)) && shift
  python3 "$root/bench/lecture.py" --bin "$build/bin" --lectures "$n" \
    --json "$resultats/lecture.json" "$@"
}

processeur() {
  prepare vilmaro-cli pylex-sim
  python3 "$root/bench/processeur.py" --bin "$build/bin" --duree "${1:-60}" \
    --json "$resultats/processeur.json"
}

fenetre() {
  prepare bench_fenetre pylex-sim
  {
    echo "Fenêtre — $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs)," \
      "$(nproc) cœurs, charge $(cut -d' ' -f1-3 /proc/loadavg), $(date -u '+%F %T UTC')"
    VILMARO_BENCH_SECONDES="${1:-60}" QT_QPA_PLATFORM=xcb ecran "$build/bin/bench_fenetre"
    echo "charge à la fin : $(cut -d' ' -f1-3 /proc/loadavg)"
  } | tee "$resultats/fenetre.txt"
}

demarrage() {
  prepare vilmaro minimal_qt pylex-sim ZvkCommX
  ecran python3 "$root/bench/demarrage.py" --bin "$build/bin" --runs "${1:-9}" \
    --json "$resultats/demarrage.json"
}

fermeture() {
  prepare vilmaro pylex-sim
  ecran python3 "$root/bench/fermeture.py" --bin "$build/bin" --runs "${1:-9}" \
    --json "$resultats/fermeture.json"
}

case "$commande" in
graphe | decodage | ouverture | analyse | lecture | processeur | fenetre | demarrage | fermeture) "$commande" "$@" ;;
tout)
  for c in graphe decodage ouverture analyse lecture processeur fenetre demarrage fermeture; do
    echo "=== $c"
    "$c"
  done
  ;;
*)
  echo "usage : $0 [graphe|decodage|ouverture|analyse|lecture|processeur|fenetre|demarrage|fermeture|tout] [options]" >&2
  exit 2
  ;;
esac
