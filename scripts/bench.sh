#!/usr/bin/env bash
# The benchmark command: installs what the benchmarks need (QCustomPlot for the
# renderer's yardstick, beside the packages of scripts/packages.txt), builds them
# optimised (RelWithDebInfo, as the program) into build-bench/ (or
# $VILMARO_BENCH_DIR) and runs them, then prints the medians and the ratio of
# QCustomPlot's time to ours. Repetitions are interleaved, and the ratio is also
# given on processor time, which a busy machine disturbs less than wall time.
# Extra arguments go to the benchmark program (for example --benchmark_filter=Spectre).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VILMARO_BENCH_DIR:-$root/build-bench}"
"$root/scripts/deps.sh" libqcustomplot-dev libqcustomplot2.1-qt6
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVILMARO_BUILD_BENCH=ON \
  -DVILMARO_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target bench_graphe
export QT_QPA_PLATFORM=offscreen
resultats="$build/bench_graphe.json"
"$build/bin/bench_graphe" --benchmark_repetitions="${VILMARO_BENCH_REPETITIONS:-10}" \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
  --benchmark_out="$resultats" \
  --benchmark_out_format=json "$@"
python3 - "$resultats" <<'PY'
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
for cas in ("Spectre", "Cinetique"):
    nous = medianes.get("BM_Vilmaro_" + cas)
    for ref in ("QCustomPlot", "QCustomPlotSansLissage"):
        autre = medianes.get("BM_%s_%s" % (ref, cas))
        if nous and autre:
            print("%-10s %-23s / Vilmaro : %5.2f (réel)  %5.2f (processeur)"
                  % (cas, ref, autre[0] / nous[0], autre[1] / nous[1]))
PY
