#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The core's map against its code: every subsystem (a folder of src/core) includes
only itself and the subsystems its library declares, the declared map has no circle,
every folder is a declared subsystem, and no core file includes a Qt header."""
import argparse
import pathlib
import re
import sys

INCLUSION = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def lit_carte(chemin):
    carte = {}
    for ligne in pathlib.Path(chemin).read_text().splitlines():
        if ligne.strip():
            nom, _, utilises = ligne.partition(":")
            carte[nom] = set(u for u in utilises.split(";") if u)
    return carte


def cycle(carte):
    """A circle of the map as a list of names, or None."""
    etat = {}

    def visite(n, pile):
        etat[n] = "en cours"
        for m in sorted(carte.get(n, ())):
            if etat.get(m) == "en cours":
                return pile[pile.index(m):] + [m] if m in pile else [n, m]
            if m not in etat:
                trouve = visite(m, pile + [m])
                if trouve:
                    return trouve
        etat[n] = "fini"
        return None

    for n in sorted(carte):
        if n not in etat:
            trouve = visite(n, [n])
            if trouve:
                return trouve
    return None


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--carte", required=True)
    p.add_argument("--core", required=True)
    a = p.parse_args()
    carte = lit_carte(a.carte)
    core = pathlib.Path(a.core)
    fautes = []
    c = cycle(carte)
    if c:
        fautes.append("circle in the declared map: " + " -> ".join(c))
    for dossier in sorted(d for d in core.iterdir() if d.is_dir()):
        nom = dossier.name
        if nom not in carte:
            fautes.append(f"{nom}/: a folder that is no declared subsystem")
            continue
        permis = carte[nom] | {nom}
        for fichier in sorted(dossier.glob("*")):
            if fichier.suffix not in (".h", ".cpp"):
                continue
            for genre, inclus in INCLUSION.findall(fichier.read_text(encoding="utf-8")):
                if genre == "<" and re.match(r"Q[A-Za-z]|qt", inclus):
                    fautes.append(f"{nom}/{fichier.name}: includes the Qt header <{inclus}>")
                if genre == '"' and "/" in inclus:
                    autre = inclus.split("/")[0]
                    if autre in carte and autre not in permis:
                        fautes.append(f"{nom}/{fichier.name}: includes {inclus}, "
                                      f"but {nom} does not use {autre}")
    for f in fautes:
        print(f)
    print(f"{len(carte)} subsystems, {sum(len(v) for v in carte.values())} declared uses, "
          f"{len(fautes)} faults")
    return 1 if fautes else 0


if __name__ == "__main__":
    sys.exit(main())
