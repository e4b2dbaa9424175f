#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end tests of the JCAMP-DX export: vilmaro-cli against pylex-sim writes the spectra,
an independent reader (the npm package jcampconverter, run by node) reads them back, and
every spectrum, wavelength, value, unit and label is checked against what the CLI answered.

    jcamp_e2e.py --bin BUILD/bin CASE [MODEL]

The cases read without noise: with it, the transparent points' absorbance falls below 0 and
is missing ("?" in the file), which this reader does not take (it skips the "?" and shifts the
points after it); the writer's "?" is checked by the core's tests.

The reader is installed into $VILMARO_LECTEUR_JCAMP (a folder under the build) on first use;
without node or npm, or when npm cannot install it, the case is skipped (exit 77).
"""

import fcntl
import json
import math
import os
import re
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import liaison_e2e as L  # noqa: E402
from liaison_e2e import verifie  # noqa: E402
from modes_e2e import ouvre  # noqa: E402

PAQUET = "jcampconverter@12"
SAUTE = 77

# Every spectrum of the file with its own labels, as the reader gives them.
LECTEUR = r"""
import { readFileSync } from "node:fs";
import { convert } from "jcampconverter";
const r = convert(readFileSync(process.argv[2], "utf8"), { keepRecordsRegExp: /.*/ });
const spectres = r.flatten.filter((e) => e.spectra.length > 0).map((e) => ({
  titre: e.title,
  type: e.dataType,
  xUnites: e.spectra[0]?.xUnits,
  yUnites: e.spectra[0]?.yUnits,
  x: Array.from(e.spectra[0]?.data.x ?? []),
  y: Array.from(e.spectra[0]?.data.y ?? [], (v) => (Number.isFinite(v) ? v : null)),
  labels: e.meta,
}));
console.log(JSON.stringify({ spectres, blocs: r.entries.length, erreurs: r.logs ?? [] }));
"""


def lecteur():
    """The reader's folder, installed once for every case (a lock keeps parallel cases from
    installing together); None when it cannot be had."""
    dossier = os.environ.get("VILMARO_LECTEUR_JCAMP")
    if not dossier or not shutil.which("node") or not shutil.which("npm"):
        return None
    os.makedirs(dossier, exist_ok=True)
    with open(os.path.join(dossier, ".verrou"), "w") as verrou:
        fcntl.flock(verrou, fcntl.LOCK_EX)
        if not os.path.isdir(os.path.join(dossier, "node_modules", "jcampconverter")):
            r = subprocess.run(["npm", "install", "--prefix", dossier, "--no-audit", "--no-fund",
                                "--no-save", PAQUET], capture_output=True, timeout=240)
            if r.returncode != 0:
                sys.stderr.write(r.stderr.decode(errors="replace")[-2000:])
                return None
        with open(os.path.join(dossier, "lit_jcamp.mjs"), "w") as f:
            f.write(LECTEUR)
    return dossier


def lit(chemin):
    r = subprocess.run(["node", os.path.join(DOSSIER_LECTEUR, "lit_jcamp.mjs"), chemin],
                       capture_output=True, timeout=60)
    verifie(r.returncode == 0, "lecteur : %s" % r.stderr.decode(errors="replace")[-2000:])
    return json.loads(r.stdout)


def meme_valeur(lu, attendu, facteur=1.0):
    if attendu is None:
        return lu is None
    return lu is not None and math.isclose(lu, attendu * facteur, rel_tol=1e-12, abs_tol=1e-12)


def verifie_spectre(s, points, modele, pose, yunites, facteur, quoi):
    """One spectrum read back: the type, the units, every wavelength and value, the record."""
    verifie(s["type"] == "UV/VIS SPECTRUM", "%s : type %s" % (quoi, s["type"]))
    verifie(s["xUnites"] == "NANOMETERS" and s["yUnites"] == yunites,
            "%s : unités %s, %s" % (quoi, s["xUnites"], s["yUnites"]))
    # Without the CLI's points (a series in time), the values are checked by the caller.
    points = points or list(zip(s["x"], s["y"]))
    verifie(len(s["x"]) == len(points) == len(s["y"]),
            "%s : %d points lus, %d répondus" % (quoi, len(s["x"]), len(points)))
    for i, ((l, v), x, y) in enumerate(zip(points, s["x"], s["y"])):
        verifie(math.isclose(x, l, abs_tol=1e-6), "%s : point %d à %s nm, attendu %s" % (quoi, i, x, l))
        verifie(meme_valeur(y, v, facteur), "%s : point %d (%s nm) = %s, attendu %s" % (quoi, i, l, y, v))
    verifie(399 <= s["x"][0] <= 412 and 796 <= s["x"][-1] <= 801,
            "%s : de %s à %s nm" % (quoi, s["x"][0], s["x"][-1]))
    info = s["labels"]
    verifie(info.get("MODELE") == L.texte(modele), "%s : modèle %s" % (quoi, info.get("MODELE")))
    verifie(re.fullmatch(r"\d{4}/\d\d/\d\d \d\d:\d\d:\d\d", str(info.get("DATE"))),
            "%s : date %s" % (quoi, info.get("DATE")))
    for age in ("AGE BLANC (S)", "AGE NOIR (S)"):
        verifie(isinstance(info.get(age), (int, float)) and 0 <= info[age] < 600,
                "%s : %s = %s" % (quoi, age, info.get(age)))
    verifie(info.get("POSE") == pose, "%s : pose %s, attendu %s" % (quoi, info.get("POSE"), pose))
    return info


def references_pose(sim, cli, modele):
    """The references; the exposure the automatic blank chose."""
    verifie(cli.ok("detect")["found"] is True, "detect")
    sim.commande("noir")
    verifie(cli.ok("dark")["valid"] is True, "dark")
    sim.commande("solvant")
    blanc = cli.ok("blank", 120)
    verifie(blanc["valid"] is True, "blank : %s" % blanc)
    sim.commande("vert")
    verifie(cli.ok("green")["valid"] is True, "green")
    return blanc["pose"]


def cas_spectre(dossier, modele):
    """One spectrum in absorbance, then in transmittance (a fraction in the file), each read
    back point for point."""
    sim, cli = ouvre(dossier, modele, ["--noise", "0"])
    try:
        pose = references_pose(sim, cli, modele)
        cli.ok("mode spectre")
        sim.commande("solution bleu 0.02")
        for mesure, yunites, facteur in (("off", "ABSORBANCE", 1.0), ("on", "TRANSMITTANCE", 0.01)):
            cli.ok("transmittance " + mesure)
            points = cli.ok("spectrum")["points"]
            chemin = os.path.join(dossier, "spectre-%s.JDX" % mesure)
            r = cli.ok("export " + chemin)
            verifie(r["file"] == chemin and r["blocs"] == 1, "export : %s" % r)
            lu = lit(chemin)
            verifie(lu["blocs"] == 1 and len(lu["spectres"]) == 1, "%s : %s" % (mesure, lu["blocs"]))
            verifie_spectre(lu["spectres"][0], points, modele, pose, yunites, facteur, yunites)
        cli.quitte()
    finally:
        sim.ferme()


def cas_serie(dossier, modele):
    """Spectra against typed values: one block a spectrum, each the spectrum read before its
    entry, with its typed value and quantity."""
    sim, cli = ouvre(dossier, modele, ["--noise", "0"])
    try:
        pose = references_pose(sim, cli, modele)
        cli.ok("mode spectre-clavier")
        valeurs = (0.005, 0.01, 0.02)
        lus = []
        for c in valeurs:
            sim.commande("solution bleu %g" % c)
            lus.append(cli.ok("spectrum")["points"])
            cli.ok("enter %g" % c)
        chemin = os.path.join(dossier, "serie.jdx")
        r = cli.ok("export " + chemin)
        verifie(r["file"] == chemin and r["blocs"] == 3, "export : %s" % r)
        lu = lit(chemin)
        verifie(len(lu["spectres"]) == 3, "%d spectres lus" % len(lu["spectres"]))
        pics = cli.ok("peak")["pics"]
        for k, (s, points, c) in enumerate(zip(lu["spectres"], lus, valeurs)):
            info = verifie_spectre(s, points, modele, pose, "ABSORBANCE", 1.0, "spectre %d" % k)
            verifie(info.get("VALEUR SAISIE") == c and pics[k][0] == c and
                    info.get("GRANDEUR SAISIE") == "c",
                    "spectre %d : %s, pic %s" % (k, info, pics[k]))
        with open(chemin, encoding="utf-8") as f:
            texte = f.read()
        verifie("##DATA TYPE=LINK" in texte and "##BLOCKS=3" in texte, "pas de bloc LINK")
        cli.quitte()
    finally:
        sim.ferme()


def cas_spectre_temps(dossier, modele):
    """Spectra in time: one block a stored spectrum, its time the one "peak" gives, its
    highest value the one "peak" found (refined by a parabola, so never below it)."""
    sim, cli = ouvre(dossier, modele, ["--noise", "0"])
    try:
        pose = references_pose(sim, cli, modele)
        cli.ok("mode spectre-temps")
        cli.ok("scan 30 3")
        sim.commande("reaction bleu 0.02 0.02")
        cli.ok("start")
        verifie(cli.ok("wait", 60)["Nbre"] == 3, "série incomplète")
        chemin = os.path.join(dossier, "temps.jdx")
        r = cli.ok("export " + chemin)
        verifie(r["blocs"] == 3, "export : %s" % r)
        lu = lit(chemin)
        pics = cli.ok("peak")["pics"]
        verifie(len(lu["spectres"]) == len(pics) == 3, "%d spectres lus" % len(lu["spectres"]))
        for k, (s, (t, lmax, amax)) in enumerate(zip(lu["spectres"], pics)):
            info = verifie_spectre(s, None, modele, pose, "ABSORBANCE", 1.0, "spectre %d" % k)
            verifie(info.get("TEMPS") == t and info.get("UNITE TEMPS") == "s",
                    "spectre %d : %s, pic à %s s" % (k, info, t))
            y = [v for v in s["y"] if v is not None]
            i = s["y"].index(max(y))
            verifie(max(y) <= amax + 1e-9 and amax - max(y) < 0.01 and abs(s["x"][i] - lmax) < 2,
                    "spectre %d : max %s à %s nm, pic %s à %s" % (k, max(y), s["x"][i], amax, lmax))
        cli.quitte()
    finally:
        sim.ferme()


def cas_refus(dossier, modele):
    """No file outside a spectrum mode, nor before a spectrum is read; nothing is written."""
    sim, cli = ouvre(dossier, modele)
    try:
        references_pose(sim, cli, modele)
        chemin = os.path.join(dossier, "refus.jdx")
        # Before a spectrum, the save itself has no data.
        for mode, attendu in (("cinetique", "JCAMP-DX dans ce mode"),
                              ("spectre", "Pas de données")):
            cli.ok("mode " + mode)
            if mode == "cinetique":
                cli.ok("wavelength 610")
                cli.ok("start")
                time.sleep(4)
                verifie(cli.ok("stop")["Nbre"] >= 1, "cinétique sans point")
            r = cli.commande("export " + chemin)
            verifie(r["ok"] is False and attendu in r["error"],
                    "%s : %s" % (mode, r))
            verifie(not os.path.exists(chemin), "%s : un fichier a été écrit" % mode)
        cli.quitte()
    finally:
        sim.ferme()


CAS = {"spectre": cas_spectre, "serie": cas_serie, "spectre-temps": cas_spectre_temps,
       "refus": cas_refus}


if __name__ == "__main__":
    DOSSIER_LECTEUR = lecteur()
    if DOSSIER_LECTEUR is None:
        print("lecteur JCAMP-DX indisponible (node, npm ou %s)" % PAQUET, file=sys.stderr)
        sys.exit(SAUTE)
    sys.exit(L.lance_cas(CAS, "vilmaro-jcamp-"))
