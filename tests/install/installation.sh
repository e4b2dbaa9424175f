#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks of the installed tree, one step per call:
#   installation.sh prepare|disposition|bureau|type|metainfo|executables|aide|reglages|paquet|nettoie
# A step whose tool is not installed ends with 77 (skipped).
# The environment names the build folder (VILMARO_BUILD), the sources (VILMARO_SOURCE),
# the temporary DESTDIR (VILMARO_RACINE), the project's version (VILMARO_VERSION) and the
# help-lookup helper (VILMARO_CHEMIN_AIDE).
set -euo pipefail
# No 'producer | grep -q': grep ending at the first match can kill the producer with
# SIGPIPE, which pipefail then reports as a failure.

etape="$1"
build="$VILMARO_BUILD"
source="$VILMARO_SOURCE"
racine="$VILMARO_RACINE"
usr="$racine/usr"

echec() {
  echo "ÉCHEC : $*" >&2
  exit 1
}

# The files an installation holds, relative to the prefix, and nothing else.
attendus() {
  cat <<'EOF'
bin/pylex-sim
bin/vilmaro
bin/vilmaro-cli
share/applications/vilmaro.desktop
share/doc/vilmaro/LICENSE
share/doc/vilmaro/pilote-zvk2.txt
share/icons/hicolor/128x128/apps/vilmaro.png
share/icons/hicolor/256x256/apps/vilmaro.png
share/icons/hicolor/48x48/apps/vilmaro.png
share/icons/hicolor/scalable/apps/vilmaro.svg
share/metainfo/org.example.vilmaro.metainfo.xml
share/mime/packages/vilmaro.xml
share/vilmaro/VILMARO-en.html
share/vilmaro/VILMARO.html
share/vilmaro/utilitaire-zvk-bas.hex
share/vilmaro/utilitaire-zvk-haut.hex
share/vilmaro/utilitaire-zvt.hex
EOF
}

# A folder of its own for a step (w), removed when the step ends.
travail() {
  w="$(mktemp -d "${TMPDIR:-/tmp}/vilmaro-install-$etape.XXXXXX")"
  trap 'rm -rf "$w"' EXIT
}

case "$etape" in
prepare)
  rm -rf "$racine"
  DESTDIR="$racine" cmake --install "$build" --prefix /usr >/dev/null
  ;;

nettoie)
  rm -rf "$racine"
  ;;

disposition)
  diff -u <(attendus) <(cd "$usr" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort) ||
    echec "l'arbre installé n'est pas celui attendu"
  for b in vilmaro vilmaro-cli pylex-sim; do
    [ -x "$usr/bin/$b" ] || echec "$b n'est pas exécutable"
    # A RUNPATH may only name folders of the installation, never the build's.
    runpath="$(readelf -d "$usr/bin/$b" | sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]/\2/p')"
    if [ -n "$runpath" ]; then
      IFS=: read -ra dossiers <<<"$runpath"
      for d in "${dossiers[@]}"; do
        [[ "$d" == '$ORIGIN'* ]] || echec "$b : RUNPATH hors de l'installation : $runpath"
      done
    fi
    if grep -q 'not found' <<<"$(ldd "$usr/bin/$b")"; then
      ldd "$usr/bin/$b" >&2
      echec "$b : bibliothèque introuvable"
    fi
  done
  for taille in 48 128 256; do
    png="$usr/share/icons/hicolor/${taille}x${taille}/apps/vilmaro.png"
    dimensions="$(python3 -c 'import struct, sys
d = open(sys.argv[1], "rb").read(24)
print("%dx%d" % struct.unpack(">II", d[16:24]) if d[:8] == b"\x89PNG\r\n\x1a\n" else "?")' "$png")"
    [ "$dimensions" = "${taille}x${taille}" ] || echec "icône ${taille}x${taille} : $dimensions"
  done
  cmp "$source/data/help/VILMARO.html" "$usr/share/vilmaro/VILMARO.html" || echec "aide différente"
  cmp "$source/data/help/VILMARO-en.html" "$usr/share/vilmaro/VILMARO-en.html" || echec "aide anglaise différente"
  ;;

bureau)
  entree="$usr/share/applications/vilmaro.desktop"
  sortie="$(desktop-file-validate "$entree" 2>&1)" || echec "entrée refusée : $sortie"
  if grep -Eq 'error:|warning:' <<<"$sortie"; then echec "entrée : $sortie"; fi
  # A double-click on a data file hands it over as one argument.
  grep -qx 'Exec=vilmaro %f' "$entree" || echec "Exec"
  grep -qx 'MimeType=application/x-vilmaro;application/x-vilmaro-kvx;' "$entree" || echec "MimeType"
  [ -x "$usr/bin/$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entree")" ] || echec "Exec ne nomme pas un programme installé"
  icone="$(sed -n 's/^Icon=//p' "$entree")"
  [ -f "$usr/share/icons/hicolor/scalable/apps/$icone.svg" ] || echec "icône $icone absente"
  grep -q '^Comment\[fr\]=' "$entree" || echec "Comment[fr]"
  ;;

type)
  # The installed type, compiled as a desktop does, knows a data file by its name and,
  # renamed, by its first line; a text export stays plain text.
  command -v update-mime-database >/dev/null || exit 77
  command -v gio >/dev/null || exit 77
  travail
  paquet_type="$usr/share/mime/packages/vilmaro.xml"
  if command -v xmllint >/dev/null; then
    xmllint --noout "$paquet_type" || echec "type : XML mal formé"
  fi
  mkdir -p "$w/mime/packages"
  cp "$paquet_type" "$w/mime/packages/"
  sortie="$(update-mime-database -V "$w/mime" 2>&1)" || echec "update-mime-database : $sortie"
  if grep -qi 'warning\|invalid\|unknown' <<<"$sortie"; then echec "update-mime-database : $sortie"; fi
  printf 'MONTALBE CURVALIS WINDOWS 1.0\r\n1\r\n' >"$w/mesure.kvx"
  cp "$w/mesure.kvx" "$w/renomme"
  printf 't\tA\r\n0\t0.5\r\n' >"$w/texte"
  type_de() {
    XDG_DATA_HOME="$w" XDG_DATA_DIRS="$w:/usr/share" gio info -a standard::content-type "$1" |
      sed -n 's/^ *standard::content-type: //p'
  }
  [ "$(type_de "$w/mesure.kvx")" = application/x-vilmaro-kvx ] || echec "*.kvx : $(type_de "$w/mesure.kvx")"
  [ "$(type_de "$w/renomme")" = application/x-vilmaro-kvx ] || echec "première ligne : $(type_de "$w/renomme")"
  [ "$(type_de "$w/texte")" = text/plain ] || echec "export texte : $(type_de "$w/texte")"
  # The program's own file, by its name and, renamed, by its format's mark.
  printf '{\n "format": "vilmaro",\n "version": 1\n}\n' >"$w/mesure.vilmaro"
  cp "$w/mesure.vilmaro" "$w/mesure-renommee"
  [ "$(type_de "$w/mesure.vilmaro")" = application/x-vilmaro ] || echec "*.vilmaro : $(type_de "$w/mesure.vilmaro")"
  [ "$(type_de "$w/mesure-renommee")" = application/x-vilmaro ] || echec "marque : $(type_de "$w/mesure-renommee")"
  ;;

metainfo)
  # What software centres read: valid without the network, and naming the installed
  # desktop entry and the data files' type.
  command -v appstreamcli >/dev/null || exit 77
  fiche="$usr/share/metainfo/org.example.vilmaro.metainfo.xml"
  sortie="$(appstreamcli validate --no-net "$fiche" 2>&1)" || echec "metainfo refusée : $sortie"
  lanceur="$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$fiche")"
  [ -f "$usr/share/applications/$lanceur" ] || echec "lanceur $lanceur non installé"
  grep -q '<mediatype>application/x-vilmaro-kvx</mediatype>' "$fiche" || echec "mediatype"
  grep -q '<mediatype>application/x-vilmaro</mediatype>' "$fiche" || echec "mediatype vilmaro"
  grep -q '<summary xml:lang="fr">' "$fiche" || echec "résumé français"
  ;;

executables)
  # The installed CLI runs from its place, without the build folder.
  travail
  "$usr/bin/vilmaro-cli" --help 2>"$w/aide.txt" || echec "vilmaro-cli --help"
  grep -q '^vilmaro-cli \[--model' "$w/aide.txt" || echec "vilmaro-cli --help : $(cat "$w/aide.txt")"
  # Its start reads the spectrometer utilities: from share/vilmaro/, nothing being beside it.
  printf 'status\nquit\n' |
    HOME="$w" XDG_CONFIG_HOME="$w/config" XDG_RUNTIME_DIR="$w" \
      timeout 30 "$usr/bin/vilmaro-cli" --settings "$w/vilmaro.ini" >"$w/sortie" 2>"$w/erreurs" ||
    echec "vilmaro-cli installé : $(cat "$w/erreurs")"
  grep -q '^{"ok":true' <<<"$(head -1 "$w/sortie")" || echec "status : $(cat "$w/sortie")"
  if grep -q 'Utilitaire' "$w/erreurs"; then echec "utilitaires non trouvés : $(cat "$w/erreurs")"; fi
  "$usr/bin/pylex-sim" --help >/dev/null 2>&1 || echec "pylex-sim --help"
  ;;

aide)
  # The lookup run from an executable in the installed bin folder finds the help in
  # share/vilmaro/; the same executable beside a build's copy prefers that one.
  travail
  outil="$usr/bin/.vilmaro-chemin-aide-$$"
  cp "$VILMARO_CHEMIN_AIDE" "$outil"
  trouve="$("$outil")"
  rm -f "$outil"
  [ "$trouve" = "$usr/share/vilmaro/VILMARO.html" ] || echec "aide cherchée en $trouve"
  mkdir "$w/bin"
  cp "$VILMARO_CHEMIN_AIDE" "$w/bin/outil"
  cp "$source/data/help/VILMARO.html" "$w/bin/"
  [ "$("$w/bin/outil")" = "$w/bin/VILMARO.html" ] || echec "l'aide à côté du programme ne passe pas d'abord"
  ;;

reglages)
  # A user who cannot write the program's folder keeps the settings in
  # ~/.config/vilmaro/: the installed program, started and ended by SIGTERM.
  travail
  comme=()
  if [ "$(id -u)" -eq 0 ]; then
    # Root may write anywhere: the program runs as nobody, whose home is $w.
    chown 65534:65534 "$w"
    comme=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  else
    chmod a-w "$usr/bin"
    trap 'chmod u+w "$usr/bin"; rm -rf "$w"' EXIT
  fi
  env HOME="$w" XDG_CONFIG_HOME="$w/config" XDG_RUNTIME_DIR="$w" QT_QPA_PLATFORM=offscreen \
    "${comme[@]}" "$usr/bin/vilmaro" >"$w/sortie" 2>&1 &
  pid=$!
  # Ready once it holds the single-instance lock and has had a moment to show its window.
  for _ in $(seq 200); do [ -e "$w/vilmaro.lock" ] && break; sleep 0.1; done
  sleep 1
  kill -TERM "$pid" 2>/dev/null || true
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"
    echec "le programme installé ne s'est pas fermé : $(cat "$w/sortie")"
  fi
  wait "$pid" || echec "le programme installé a échoué : $(cat "$w/sortie")"
  [ -f "$w/config/vilmaro/vilmaro.ini" ] || echec "réglages absents de ~/.config/vilmaro : $(cat "$w/sortie")"
  [ ! -e "$usr/bin/vilmaro.ini" ] || echec "réglages écrits à côté du programme"
  ;;

paquet)
  travail
  (cd "$w" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$w" >"$w/cpack.log" 2>&1) ||
    echec "cpack -G DEB : $(cat "$w/cpack.log" "$w"/_CPack_Packages/*/PreinstallOutput.log 2>/dev/null)"
  deb="$w/vilmaro_${VILMARO_VERSION}_$(dpkg --print-architecture).deb"
  [ -f "$deb" ] || echec "paquet absent : $(ls "$w")"
  diff -u <(attendus | sed 's|^|./usr/|') \
    <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | LC_ALL=C sort) ||
    echec "contenu du paquet"
  [ "$(dpkg-deb -f "$deb" Package)" = vilmaro ] || echec "Package"
  [ "$(dpkg-deb -f "$deb" Version)" = "$VILMARO_VERSION" ] || echec "Version"
  [ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || echec "Maintainer"
  # The shared libraries' packages, as the system's tools find them in the executables.
  for paquet in libqt6widgets6 libxlsxwriter; do
    grep -q "$paquet" <<<"$(dpkg-deb -f "$deb" Depends)" ||
      echec "Depends sans $paquet : $(dpkg-deb -f "$deb" Depends)"
  done
  grep -q 'spectromètre' <<<"$(dpkg-deb -f "$deb" Description)" || echec "description française"
  ;;

*)
  echec "étape inconnue : $etape"
  ;;
esac
