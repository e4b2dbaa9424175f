#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The sanitizer command: builds everything with the sanitizers into its own folder
# ($VILMARO_JOBS jobs for the build and the tests, default 2) and
# runs the tests under them.
#   ./scripts/sanitize.sh asan [ctest options]  address + undefined behaviour, whole suite
#   ./scripts/sanitize.sh tsan [ctest options]  threads: the USB link and the simulator's channel
# Any report stops the program at once and fails its test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mode="${1:-asan}"
shift || true

case "$mode" in
asan)
  build="${VILMARO_SANITIZE_DIR:-$root/build-asan}"
  # float-cast-overflow: a double converted to an integer it does not fit (not in
  # "undefined" by default).
  sanitize="address,undefined,float-cast-overflow"
  # The whole suite, the whole-window run included.
  options=()
  cibles=()
  filtre=()
  ;;
tsan)
  build="${VILMARO_SANITIZE_DIR:-$root/build-tsan}"
  sanitize="thread"
  # The code with threads of its own: the USB driver library and its channel, the
  # program's USB link over it, and the simulator's line and socket. Qt itself is not
  # built for the thread sanitizer, so the Qt targets stay out.
  options=(-DVILMARO_WITH_QT=OFF)
  cibles=(--target core_zvk2_test sim_usb_test sim_process_test sim_faults_test)
  filtre=(-R '^(LienUSB|PiloteZVK2|sim\.)')
  ;;
*)
  echo "usage : $0 asan|tsan [options de ctest]" >&2
  exit 2
  ;;
esac

"$root/scripts/deps.sh"
nice cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DVILMARO_SANITIZE="$sanitize" -DVILMARO_WERROR=ON \
  "${options[@]}" >/dev/null
nice cmake --build "$build" -j"${VILMARO_JOBS:-2}" "${cibles[@]}"

supp="$root/scripts"
# halt_on_error: the first report ends the process with an error, so a test cannot
# pass over it. Leaks: the D-Bus library keeps its session buffer for the life of the
# process (lsan.supp); a leak of ours is still reported. No strict_string_checks: it
# flags the X keyboard library's bounded strndup of strings without a terminator.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$supp/ubsan.supp"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$supp/tsan.supp"
export QT_QPA_PLATFORM=offscreen

cd "$build"
nice ctest --output-on-failure -j"${VILMARO_JOBS:-2}" --timeout 900 "${filtre[@]}" "$@"
