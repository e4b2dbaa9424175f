#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds into build/ (or $VILMARO_BUILD_DIR) with two jobs: every
# target, or only those named in $VILMARO_TARGETS (the run command's).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VILMARO_BUILD_DIR:-$root/build}"
"$root/scripts/deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE="${VILMARO_BUILD_TYPE:-RelWithDebInfo}" \
  -DVILMARO_WERROR=ON "$@" >/dev/null
cibles=()
for t in ${VILMARO_TARGETS:-}; do cibles+=(--target "$t"); done
cmake --build "$build" -j2 "${cibles[@]}"
