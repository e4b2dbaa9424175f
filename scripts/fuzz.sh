#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The fuzz command: builds the libFuzzer targets of fuzz/ with clang (Qt off, $VILMARO_JOBS
# jobs, default 2) into
# build-fuzz/ and runs each for the given number of seconds (default 60).
#   ./scripts/fuzz.sh [seconds] [target...]
# New inputs gather in build-fuzz/corpus/<target>/, crashes in build-fuzz/artefacts/.
# Exits non-zero when a target finds a fault.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VILMARO_FUZZ_DIR:-$root/build-fuzz}"
secondes="${1:-60}"
shift || true

"$root/scripts/deps.sh" clang libclang-rt-14-dev
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVILMARO_WITH_QT=OFF -DVILMARO_BUILD_TESTS=OFF -DVILMARO_BUILD_FUZZ=ON -DVILMARO_WERROR=ON >/dev/null
cmake --build "$build" -j"${VILMARO_JOBS:-2}" --target fuzz_tout

if (($#)); then cibles=("$@"); else mapfile -t cibles <"$build/fuzz_targets.txt"; fi
mkdir -p "$build/artefacts"
echec=0
for cible in "${cibles[@]}"; do
  corpus="$build/corpus/$cible"
  graines="$root/fuzz/corpus/$cible"
  mkdir -p "$corpus"
  echo "== $cible : $secondes s" >&2
  args=("$corpus")
  if [ -d "$graines" ]; then args+=("$graines"); fi
  if ! "$build/bin/$cible" -max_total_time="$secondes" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$build/artefacts/$cible-" "${args[@]}"; then
    echo "== $cible : défaut trouvé (voir $build/artefacts/)" >&2
    echec=1
  fi
done
exit $echec
