#!/usr/bin/env bash
# The run command: installs what is missing, builds and starts the program.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VILMARO_BUILD_DIR:-$root/build}"
"$root/scripts/build.sh"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Pas d'écran graphique : le programme tourne sous xvfb-run (invisible)." >&2
  exec xvfb-run -a "$build/bin/vilmaro" "$@"
fi
exec "$build/bin/vilmaro" "$@"
