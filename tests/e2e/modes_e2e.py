#!/usr/bin/env python3
"""End-to-end tests of the five modes: vilmaro-cli against pylex-sim.

    modes_e2e.py --bin BUILD/bin CASE [MODEL]
"""

import argparse
import math
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import liaison_e2e as L  # noqa: E402
from liaison_e2e import Echec, verifie  # noqa: E402

EPSILON_610 = 50.9  # blue dye, 1/(mmol/L cm), at 610 nm


def references(sim, cli, modele):
    r = cli.ok("detect")
    verifie(r["found"] is True and r["model"] == modele, "detect : %s" % r)
    sim.commande("noir")
    r = cli.ok("dark")
    verifie(r["valid"] is True, "dark : %s" % r)
    sim.commande("solvant")
    r = cli.ok("blank", 120)
    verifie(r["valid"] is True and r["abandoned"] is False, "blank : %s" % r)
    sim.commande("vert")
    r = cli.ok("green")
    verifie(r["valid"] is True, "green : %s" % r)
    return r


def ouvre(dossier, modele, options=()):
    sim = L.Simulateur(dossier, modele, options)
    usb = modele == "ZVK2"
    cli = L.Cli(dossier, modele, ports=None if usb else {3: sim.lien}, num=3, env=sim.env)
    return sim, cli


def absorbance_610(points):
    proches = [a for l, a in points if abs(l - 610) <= 2]
    verifie(proches, "pas de point vers 610 nm")
    return sum(proches) / len(proches)


def cas_spectre(dossier, modele):
    """References, then one spectrum of the blue dye at two concentrations."""
    sim, cli = ouvre(dossier, modele, ["--noise", "1"])
    try:
        references(sim, cli, modele)
        cli.ok("mode spectre")
        for c in (0.02, 0.01):
            sim.commande("solution bleu %g" % c)
            a = absorbance_610(cli.ok("spectrum")["points"])
            # The coarse counts of the 8-bit ZVT make its noise larger.
            tolerance = 0.08 if modele == "ZVT" else 0.04
            verifie(abs(a - EPSILON_610 * c) < tolerance, "A(610) = %s pour c = %s" % (a, c))
        r = cli.ok("clip")
        verifie(len(r["text"].splitlines()) > 100, "clip : %s" % r["text"][:200])
        cli.quitte()
    finally:
        sim.ferme()


def cas_beer(dossier, modele):
    """Three standards and the solvent, then "Calcul" on an unknown."""
    sim, cli = ouvre(dossier, modele, ["--noise", "1"])
    try:
        references(sim, cli, modele)
        cli.ok("mode clavier")
        cli.ok("wavelength 610")
        sim.commande("solvant")
        verifie(cli.ok("beer-blank")["valid"] is True, "beer-blank")
        r = cli.commande("calcul")
        verifie(r["ok"] is False, "calcul sans étalons : %s" % r)
        for c in (0, 0.005, 0.01, 0.015):
            sim.commande("solution bleu %g" % c if c else "solvant")
            cli.ok("measure")
            r = cli.ok("enter %g" % c)
            verifie(abs(r["absorbance"] - EPSILON_610 * c) < 0.05, "étalon %s : %s" % (c, r))
        r = cli.commande("enter 1,2,3")
        verifie(r["ok"] is False and "Nombre" in r["error"], "saisie mal écrite : %s" % r)
        sim.commande("solution bleu 0.012")
        r = cli.ok("calcul")
        verifie(abs(r["concentration"] - 0.012) < 0.012 * 0.05, "calcul : %s" % r)
        verifie(cli.ok("undo")["Nbre"] == 3, "undo")
        verifie(cli.ok("reset-data")["Nbre"] == 0, "reset-data")
        cli.quitte()
    finally:
        sim.ferme()


def suit_decroissance(texte, a0, k, quoi):
    points = []
    for ligne in texte.splitlines():
        champs = ligne.split("\t")
        try:
            points.append((float(champs[0]), float(champs[1])))
        except (ValueError, IndexError):
            pass
    verifie(len(points) >= 5, "%s : %d points" % (quoi, len(points)))
    for t, a in points:
        attendu = a0 * math.exp(-k * t)
        verifie(abs(a - attendu) < 0.06, "%s : A(%s) = %s, attendu %s" % (quoi, t, a, attendu))
    return points


def cas_cinetique(dossier, modele):
    """A fixed-timing run of 30 s over 10 intervals on a fading dye."""
    sim, cli = ouvre(dossier, modele, ["--noise", "1"])
    try:
        references(sim, cli, modele)
        cli.ok("mode cinetique")
        cli.ok("wavelength 610")
        r = cli.ok("scan 30 10")
        verifie(r["duree"] == 30 and r["nombre"] == 10 and r["deltat"] == 3, "scan : %s" % r)
        verifie(cli.commande("wait")["ok"] is True, "wait sans acquisition")
        sim.commande("reaction bleu 0.02 0.02")
        verifie(cli.ok("start")["state"] == "en-cours", "start")
        cli.ok("marker ajout")
        debut = time.monotonic()
        r = cli.ok("wait", 90)
        verifie(r["state"] == "terminee" and r["Nbre"] >= 9, "wait : %s" % r)
        verifie(time.monotonic() - debut < 45, "wait trop long")
        suit_decroissance(cli.ok("clip")["text"], EPSILON_610 * 0.02, 0.02, "cinétique")
        fichier = os.path.join(dossier, "cinetique.txt")
        verifie(cli.ok("export " + fichier)["file"] == fichier and os.path.getsize(fichier) > 0,
                "export")
        cli.quitte()
    finally:
        sim.ferme()


def cas_auto(dossier, modele):
    """Automatic timing: a point at each absorbance step, then "Stop"."""
    sim, cli = ouvre(dossier, modele, ["--noise", "1"])
    try:
        references(sim, cli, modele)
        cli.ok("mode cinetique")
        cli.ok("wavelength 610")
        cli.ok("scan 30 10")
        cli.ok("auto on")
        verifie(abs(cli.ok("deltaabs 0.05")["deltaAbsMax"] - 0.05) < 1e-9, "deltaabs")
        sim.commande("reaction bleu 0.02 0.04")
        cli.ok("start")
        time.sleep(16)
        r = cli.ok("stop")
        verifie(r["state"] == "terminee" and r["Nbre"] >= 3, "stop : %s" % r)
        cli.ok("auto off")
        cli.quitte()
    finally:
        sim.ferme()


def cas_serie(dossier, modele):
    """Spectra against typed values, exported to the series data file."""
    sim, cli = ouvre(dossier, modele, ["--noise", "1"])
    try:
        references(sim, cli, modele)
        cli.ok("mode spectre-clavier")
        for i, c in enumerate((0.005, 0.01, 0.015, 0.02)):
            sim.commande("solution bleu %g" % c)
            a = absorbance_610(cli.ok("spectrum")["points"])
            verifie(abs(a - EPSILON_610 * c) < 0.05, "spectre %d : %s" % (i, a))
            verifie(cli.ok("enter %g" % c)["Nbre"] == i + 1, "enter %d" % i)
        fichier = os.path.join(dossier, "serie")
        r = cli.ok("export " + fichier)
        verifie(r["file"].endswith(".kvx") and os.path.getsize(r["file"]) > 0, "kvx : %s" % r)
        verifie("\t" in cli.ok("clip")["text"], "clip de la série")
        cli.quitte()
    finally:
        sim.ferme()


def cas_generation(dossier, modele):
    """A newer spectrometer: the first dark shows the wrong clock, the second reads."""
    sim, cli = ouvre(dossier, modele, ["--generation", "new"])
    try:
        cli.ok("detect")
        sim.commande("noir")
        r = cli.ok("dark")
        verifie(r["valid"] is False and r["deltatCCD"] == 32, "premier noir : %s" % r)
        r = cli.ok("dark")
        verifie(r["valid"] is True and r["deltatCCD"] == 32, "second noir : %s" % r)
        sim.commande("solvant")
        verifie(cli.ok("blank", 120)["valid"] is True, "blank")
        sim.commande("vert")
        verifie(cli.ok("green")["valid"] is True, "green")
        sim.commande("solution bleu 0.02")
        a = absorbance_610(cli.ok("spectrum")["points"])
        verifie(abs(a - EPSILON_610 * 0.02) < 0.05, "A(610) = %s" % a)
        cli.quitte()
    finally:
        sim.ferme()


CAS = {"spectre": cas_spectre, "beer": cas_beer, "cinetique": cas_cinetique, "auto": cas_auto,
       "serie": cas_serie, "generation": cas_generation}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("cas", choices=sorted(CAS))
    parser.add_argument("modele", nargs="?", default="ZVT2")
    a = parser.parse_args()
    L.BIN = os.path.abspath(a.bin)
    dossier = tempfile.mkdtemp(prefix="vilmaro-modes-")
    try:
        CAS[a.cas](dossier, a.modele)
    except Echec as e:
        print("ÉCHEC %s %s : %s" % (a.cas, a.modele, e), file=sys.stderr)
        erreurs = os.path.join(dossier, "cli.err")
        if os.path.exists(erreurs):
            with open(erreurs) as f:
                sys.stderr.write(f.read()[-3000:])
        return 1
    finally:
        shutil.rmtree(dossier, ignore_errors=True)
    print("ok %s %s" % (a.cas, a.modele))
    return 0


if __name__ == "__main__":
    sys.exit(main())
