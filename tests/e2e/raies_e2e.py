#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end tests of the lines of a lamp and of the mercury lamp's scale: vilmaro-cli
against pylex-sim, whose lamps put the reference table's lines (data/raies.tsv, read here
too) on the model's own pixels. Each lamp's lines found within 1 nm and named; a green
filter 5 nm off corrected by the lamp, the scale kept in the settings; the refusals.

    raies_e2e.py --bin BUILD/bin CASE [MODEL]
"""

import os
import subprocess
import sys

# The shared helpers are imported from the source tree: leave no bytecode there.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import liaison_e2e as L  # noqa: E402
from liaison_e2e import verifie  # noqa: E402
from modes_e2e import ouvre, references  # noqa: E402

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "raies.tsv")
LAMPES = {"mercure": "Hg", "sodium": "Na", "hydrogene": "H", "helium": "He", "neon": "Ne"}
# A line the spectrometer separates: no other line of its lamp this close (nm).
SEPAREE = 2.5


def table():
    raies = []
    with open(TABLE) as f:
        for ligne in f:
            if ligne.startswith("#") or not ligne.strip():
                continue
            element, l, force = ligne.split()
            raies.append((element, float(l), float(force)))
    return raies


def attendues(element, lambdas):
    """The lines of the element bright enough (10 % of its strongest) and separated from
    the others, within the wavelengths the CLI's spectrum covers."""
    raies = [(l, f) for e, l, f in table() if e == element]
    return [l for l, f in raies
            if f >= 0.1 and min(lambdas) + 2 < l < max(lambdas) - 2
            and all(abs(l - m) >= SEPAREE for m, _ in raies if m != l)]


def verifie_raies(r, element, lambdas, tolerance, quoi):
    verifie(r["element"] == element, "%s : élément %s" % (quoi, r))
    for l in attendues(element, lambdas):
        proches = [x for x in r["raies"] if abs(x["lambda"] - l) <= tolerance]
        verifie(proches, "%s : raie %.2f non trouvée à %g nm près : %s" % (quoi, l, tolerance,
                                                                            r["raies"]))
        verifie(proches[0]["element"] == element and proches[0]["lambdaRef"] == l,
                "%s : raie %.2f nommée %s" % (quoi, l, proches[0]))
    for x in r["raies"]:
        if x["element"] is not None:
            verifie(abs(x["lambda"] - x["lambdaRef"]) <= 3, "%s : %s" % (quoi, x))


def cas_lampes(dossier, modele):
    """Each lamp's lines and element; the refusals of a white LED and of another mode."""
    sim, cli = ouvre(dossier, modele, ["--noise", "1"])
    try:
        references(sim, cli, modele)
        r = cli.commande("lines")
        verifie(r["ok"] is False and "Émission" in r["error"], "lines hors émission : %s" % r)
        cli.ok("mode emission")
        lambdas = [l for l, _ in cli.ok("spectrum")["points"]]
        for source, element in LAMPES.items():
            sim.commande("source " + source)
            verifie_raies(cli.ok("lines"), element, lambdas, 1.0, source)
        sim.commande("source led-blanche")
        r = cli.ok("lines")
        verifie(r["element"] is None and len(r["raies"]) <= 3, "LED : %s" % r)
        r = cli.commande("calibrate-lines")
        verifie(r["ok"] is False and "mercure" in r["error"] and len(r["raies"]) < 3, "LED : %s" % r)
        verifie(cli.ok("status")["echelleLampe"] is None, "LED : échelle changée")
        sim.commande("source incandescente")
        verifie(cli.ok("lines")["element"] is None, "filament")
        cli.quitte()
    finally:
        sim.ferme()


def relance(dossier, modele, env):
    """vilmaro-cli again on the settings the last one saved."""
    cli = L.Cli.__new__(L.Cli)
    cli.reglages = os.path.join(dossier, "vilmaro.ini")
    cli.erreurs = open(os.path.join(dossier, "cli.err"), "a")
    cli.p = subprocess.Popen([os.path.join(L.BIN, "vilmaro-cli"), "--settings", cli.reglages,
                              "--model", modele, "--separator", "."],
                             stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                             stderr=cli.erreurs, env=env)
    cli.sortie = L.Lignes(cli.p.stdout)
    return cli


def cas_etalonnage(dossier, modele, options=()):
    """A green filter 5 nm off shifts the scale; the mercury lamp puts it right, and it
    stays until the next green reference, across a restart."""
    sim, cli = ouvre(dossier, modele, ["--noise", "1", *options])
    try:
        if options:
            # The newer spectrometer: the first dark shows the wrong clock, the second reads.
            cli.ok("detect")
            sim.commande("noir")
            cli.ok("dark")
            verifie(cli.ok("dark")["valid"] is True, "second noir")
            sim.commande("solvant")
            verifie(cli.ok("blank", 120)["valid"] is True, "blank")
        else:
            references(sim, cli, modele)
        sim.commande("vert 5")
        verifie(cli.ok("green")["valid"] is True, "vert décalé")
        cli.ok("mode emission")
        lambdas = [l for l, _ in cli.ok("spectrum")["points"]]
        sim.commande("source mercure")
        avant = [x for x in cli.ok("lines")["raies"] if x["intensite"] > 20]
        # The green scale puts the lines about 5 nm too low.
        verte = max(avant, key=lambda x: x["intensite"])
        verifie(abs(verte["lambda"] - (546.07 - 5)) < 1.5, "avant : %s" % avant)
        r = cli.ok("calibrate-lines")
        verifie(len(r["raies"]) >= 4 and len(r["coefficients"]) == 3, "calibrate-lines : %s" % r)
        verifie(r["residuMax"] <= 0.5, "résidu %s" % r["residuMax"])
        print("%s : %d raies, résidu %.3f nm" % (modele, len(r["raies"]), r["residuMax"]))
        refs = [x["lambdaRef"] for x in r["raies"]]
        # The older CCD starts at 410 nm: the violet line is beyond it.
        verifie(435.83 in refs and 546.07 in refs and (404.66 in refs) == (min(lambdas) < 400),
                "raies : %s" % refs)
        verifie_raies(cli.ok("lines"), "Hg", lambdas, 0.5, "après l'étalonnage")
        s = cli.ok("status")
        verifie(s["echelleLampe"] is not None and "mercure" in s["echelle"], "status : %s" % s)
        cli.quitte()

        cli = relance(dossier, modele, sim.env)
        s = cli.ok("status")
        verifie(s["echelleLampe"] is not None, "relancé : %s" % s)
        cli.ok("detect")
        cli.ok("mode emission")
        verifie_raies(cli.ok("lines"), "Hg", lambdas, 0.5, "relancé")
        # A new green reference is the scale again.
        sim.commande("source lampe")
        sim.commande("solvant")
        cli.ok("blank", 120)
        sim.commande("vert")
        cli.ok("green")
        s = cli.ok("status")
        verifie(s["echelleLampe"] is None and "filtre vert" in s["echelle"], "vert : %s" % s)
        cli.quitte()
    finally:
        sim.ferme()


def cas_etalonnage_nouvelle(dossier, modele):
    """The same on the newer spectrometer (0.98 nm a point, from 360 nm: the violet line
    is on its CCD)."""
    cas_etalonnage(dossier, modele, ["--generation", "new"])


CAS = {"lampes": cas_lampes, "etalonnage": cas_etalonnage,
       "etalonnage-nouvelle": cas_etalonnage_nouvelle}


if __name__ == "__main__":
    sys.exit(L.lance_cas(CAS, "vilmaro-raies-"))
