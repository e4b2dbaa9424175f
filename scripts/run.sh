#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The run command: installs what is missing, builds, then starts the interface
# simulator pylex-sim and the program attached to it.
#   ./scripts/run.sh [MODEL]     (ZVT2 by default; the models are vilmaro-cli's "models")
# The terminal then drives the simulated cuvette (noir, solvant, vert, solution ...).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VILMARO_BUILD_DIR:-$root/build}"

modele="${1:-ZVT2}"

# Only what the run needs: the program, the simulator, the driver stand-in and the CLI
# that lists the models (the test command builds the rest).
VILMARO_TARGETS="vilmaro vilmaro-cli pylex-sim ZvkCommX" "$root/scripts/build.sh"
bin="$build/bin"

# The model's index in the settings and its line, from the program's own list of models
# (vilmaro-cli's "models": one object per model, in the settings' order).
reglages_cli="$(mktemp)"
modeles="$(printf 'models\n' | "$bin/vilmaro-cli" --settings "$reglages_cli" 2>/dev/null | head -n 1)"
rm -f "$reglages_cli"
numero=""
usb=0
noms=()
while IFS= read -r objet; do
  nom="$(sed -n 's/.*"nom":"\([^"]*\)".*/\1/p' <<<"$objet")"
  [ -n "$nom" ] || continue
  if [ -z "$numero" ] && [ "${nom^^}" = "${modele^^}" ]; then
    numero="${#noms[@]}"
    modele="$nom"
    if grep -q '"liaison":"usb"' <<<"$objet"; then usb=1; fi
  fi
  noms+=("$nom")
done < <(grep -o '{"nom":[^}]*}' <<<"$modeles")
if [ -z "$numero" ]; then
  liste="$(printf ', %s' "${noms[@]}")"
  echo "Modèle inconnu : $modele (${liste:2})" >&2
  exit 2
fi

# Where the program keeps its settings: beside it when that folder can be written,
# else in the user's configuration folder.
reglages="$bin/vilmaro.ini"
if [ ! -w "$bin" ] || { [ -e "$reglages" ] && [ ! -w "$reglages" ]; }; then
  reglages="${XDG_CONFIG_HOME:-$HOME/.config}/vilmaro/vilmaro.ini"
  mkdir -p "$(dirname "$reglages")"
fi

# Sets KEY=VALUE in [SECTION] of an INI file, keeping every other line (names
# compare without case; CR LF line ends are kept).
ini_set() {
  local fichier="$1" section="$2" cle="$3" valeur="$4" tmp
  tmp="$(mktemp "$fichier.XXXXXX")"
  [ -e "$fichier" ] || : >"$fichier"
  awk -v s="$section" -v k="$cle" -v v="$valeur" '
    function net(x) { sub(/\r$/, "", x); return x }
    BEGIN { dans = 0; fait = 0; fin = "\r\n" }
    {
      ligne = net($0)
      if (ligne ~ /^[ \t]*\[.*\][ \t]*$/) {
        if (dans && !fait) { printf "%s=%s%s", k, v, fin; fait = 1 }
        nom = ligne; gsub(/^[ \t]*\[[ \t]*|[ \t]*\][ \t]*$/, "", nom)
        dans = (tolower(nom) == tolower(s))
      } else if (dans && !fait) {
        cle = ligne; sub(/[ \t]*=.*$/, "", cle); gsub(/^[ \t]+/, "", cle)
        if (index(ligne, "=") > 0 && tolower(cle) == tolower(k)) {
          printf "%s=%s%s", k, v, fin; fait = 1; next
        }
      }
      printf "%s%s", ligne, fin
    }
    END {
      if (!fait) {
        if (!dans) printf "[%s]%s", s, fin
        printf "%s=%s%s", k, v, fin
      }
    }' "$fichier" >"$tmp"
  mv "$tmp" "$fichier"
}

runtime="${XDG_RUNTIME_DIR:-/tmp/vilmaro-$(id -u)}"
mkdir -p -m 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime" # the simulator, the driver library and the program agree
travail="$(mktemp -d "$runtime/vilmaro-run.XXXXXX")"
lien="$runtime/pylex-sim-tty"
fifo="$travail/commandes"
journal="$travail/pylex-sim.log"
mkfifo "$fifo"

pid_sim=""
pid_prog=""
pid_tail=""
pid_xvfb=""
termine() {
  trap - EXIT INT TERM
  exec 3>&- 2>/dev/null || true
  for p in $pid_prog $pid_tail $pid_sim $pid_xvfb; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$travail"
}
trap termine EXIT INT TERM

# The simulator reads the cuvette commands from the fifo that this script feeds.
options_sim=(--model "$modele" --no-prompt)
if [ "$usb" = 0 ]; then options_sim+=(--link "$lien"); fi
"$bin/pylex-sim" "${options_sim[@]}" <"$fifo" >"$journal" 2>&1 &
pid_sim=$!
exec 3>"$fifo"
for _ in $(seq 1 100); do
  grep -q '^pret' "$journal" 2>/dev/null && break
  kill -0 "$pid_sim" 2>/dev/null || { cat "$journal" >&2; exit 1; }
  sleep 0.1
done
grep -q '^pret' "$journal" || { echo "pylex-sim ne démarre pas" >&2; cat "$journal" >&2; exit 1; }

# Whether the INI file has a section (names compare without case).
ini_a_section() {
  [ -e "$1" ] && tr -d '\r' <"$1" | grep -qi "^[[:space:]]*\[[[:space:]]*$2[[:space:]]*\]"
}

# The program finds the interface on port 1, which names the simulator's terminal.
ini_set "$reglages" Ports COM1 "$lien"
ini_set "$reglages" COM Num 1
ini_set "$reglages" Spectro Pylex "$numero"
# A file that the program did not write yet has no keyboard quantity: the usual one
# (its range is a real, written with the decimal separator of the user's locale).
if ! ini_a_section "$reglages" Clavier; then
  virgule="$(locale decimal_point 2>/dev/null || true)"
  [ "$virgule" = "," ] || virgule="."
  ini_set "$reglages" Clavier Nom c
  ini_set "$reglages" Clavier Unite "mol/L"
  ini_set "$reglages" Clavier Signif concentration
  ini_set "$reglages" Clavier Mini 0
  ini_set "$reglages" Clavier Maxi "0${virgule}1"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Pas d'écran graphique : le programme tourne sous xvfb-run (invisible)." >&2
  # The program's own process id, so that ending it saves its settings.
  xvfb-run -a sh -c 'echo $$ >"$1"; exec "$2"' sh "$travail/pid" "$bin/vilmaro" &
  pid_xvfb=$!
  # xvfb-run may take a while to bring its server up on a busy machine.
  for _ in $(seq 1 600); do
    [ -s "$travail/pid" ] && break
    kill -0 "$pid_xvfb" 2>/dev/null || break
    sleep 0.1
  done
  pid_prog="$(cat "$travail/pid" 2>/dev/null || echo "$pid_xvfb")"
else
  "$bin/vilmaro" &
  pid_prog=$!
fi

cat <<EOF

Vilmaro tourne avec une interface $modele simulée (réglages : $reglages).
Dans le programme : « Etalonnage », puis Noir, Référence et Vert, chacun après avoir
mis dans la cuve simulée ce qu'il demande. Commandes à taper ici :
  noir                      la diapositive noire (avant « Noir »)
  solvant                   une cuve de solvant (avant « Référence »)
  vert                      le filtre vert (avant « Vert »)
  solution bleu 0,01        un échantillon : colorant bleu à 0,01 mmol/L (A = 0,5 à 610 nm)
  solution rouge 0,3        colorant rouge-violet à 0,3 mmol/L (A = 0,7 à 525 nm)
  reaction bleu 0,015 0,01  un colorant qui disparaît (cinétique), K en 1/s
  aide                      toutes les commandes du simulateur
  quitter                   arrête le simulateur
Fermer la fenêtre du programme (ou taper Ctrl-D ici) termine tout ; ses réglages sont
alors enregistrés.
EOF

tail -n +1 -f "$journal" &
pid_tail=$!
while kill -0 "$pid_prog" 2>/dev/null; do
  rc=0
  IFS= read -r -t 1 ligne || rc=$?
  if [ "$rc" -gt 128 ]; then continue; fi # nothing typed within a second
  if [ "$rc" -ne 0 ]; then                # end of input (Ctrl-D): the program closes
    kill -TERM "$pid_prog" 2>/dev/null || true
    break
  fi
  [ -z "$ligne" ] && continue
  if kill -0 "$pid_sim" 2>/dev/null; then
    printf '%s\n' "$ligne" >&3
  else
    echo "Le simulateur est arrêté ; fermer la fenêtre du programme pour finir." >&2
  fi
done
# The program is not always this shell's child (under xvfb-run): wait for it by its id.
while kill -0 "$pid_prog" 2>/dev/null; do sleep 0.2; done
