#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every source file of the project says its licence in its first lines.

Usage: verifie_spdx.py SOURCE_DIR. The files are the ones git tracks (or, outside a
checkout, the tree without its build folders); C and C++ sources, Python and shell
scripts, CMake files. Prints the files without the line and fails if there is one."""
import os
import subprocess
import sys

ETIQUETTE = "SPDX-License-Identifier: GPL-3.0-or-later"
IGNORES = ("fuzz/corpus/", "tests/graines/")


def fichiers(racine):
    try:
        sortie = subprocess.run(["git", "-C", racine, "ls-files", "-z"], capture_output=True,
                                check=True).stdout
        return [f for f in sortie.decode("utf-8", "surrogateescape").split("\0") if f]
    except (OSError, subprocess.CalledProcessError):
        liste = []
        for dossier, sous, noms in os.walk(racine):
            sous[:] = [s for s in sous if not s.startswith((".", "build")) and s != "node_modules"]
            for n in noms:
                liste.append(os.path.relpath(os.path.join(dossier, n), racine))
        return liste


def est_source(f):
    ext = os.path.splitext(f)[1]
    base = os.path.basename(f)
    if f.startswith(IGNORES):
        return False
    return (ext in (".cpp", ".h", ".c", ".hpp", ".py", ".sh", ".cmake") or base == "CMakeLists.txt"
            or f == ".ci/run")


def main():
    racine = sys.argv[1]
    manquants = []
    for f in sorted(fichiers(racine)):
        if not est_source(f):
            continue
        chemin = os.path.join(racine, f)
        if not os.path.isfile(chemin):
            continue
        with open(chemin, encoding="utf-8", errors="replace") as h:
            debut = h.read(300)
        if ETIQUETTE not in debut:
            manquants.append(f)
    for f in manquants:
        print("sans ligne de licence :", f)
    return 1 if manquants else 0


if __name__ == "__main__":
    sys.exit(main())
