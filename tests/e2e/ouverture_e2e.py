#!/ usr / bin / env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end tests of "open FILE": vilmaro-cli against pylex-sim records a run in each
mode, exports it, clears it, opens the file and exports again: the same bytes. A damaged
file answers the line that is wrong and leaves the run as it was.

    ouverture_e2e.py --bin BUILD/bin CASE [MODEL]
"""

import os
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import liaison_e2e as L  # noqa: E402
from liaison_e2e import verifie  # noqa: E402
from modes_e2e import ouvre, references  # noqa: E402


def octets(chemin):
    with open(chemin, "rb") as f:
        return f.read()


def enregistre(sim, cli, mode):
    """A short run of the mode; returns the number of points (spectra) recorded."""
    cli.ok("mode " + mode)
    if mode == "spectre":
        sim.commande("solution bleu 0.01")
        cli.ok("spectrum")
        return 0
    if mode in ("clavier", "spectre-clavier"):
        if mode == "clavier":
            cli.ok("wavelength 610")
            sim.commande("solvant")
            cli.ok("beer-blank")
        etalons = (0.004, 0.008, 0.012, 0.016) if mode == "clavier" else (0.004, 0.008, 0.012)
        for c in etalons:
            sim.commande("solution bleu %g" % c)
            cli.ok("measure" if mode == "clavier" else "spectrum")
            cli.ok("enter %g" % c)
        if mode == "clavier":
            # Two results, written after the standards: they open as results.
            for c in (0.006, 0.01):
                sim.commande("solution bleu %g" % c)
                cli.ok("calcul")
        return len(etalons)
#The two timed modes : started, stopped after a few points.
    cli.ok("scan 30 10")
    sim.commande("reaction bleu 0.02 0.02")
    cli.ok("start")
    time.sleep(7)
    r = cli.ok("stop")
    verifie(r["Nbre"] >= 1, "%s : %s" % (mode, r))
    return r["Nbre"]


def cas_aller_retour(dossier, modele):
    sim, cli = ouvre(dossier, modele, ["--noise", "1"])
    try:
        references(sim, cli, modele)
        for mode in ("spectre", "clavier", "cinetique", "spectre-clavier", "spectre-temps"):
            n = enregistre(sim, cli, mode)
            premier = cli.ok("export " + os.path.join(dossier, mode + ".txt"))["file"]
            avant = octets(premier)
#Cleared(or, in "Spectre", left for another mode) before it comes back.
            if mode == "spectre":
                cli.ok("mode clavier")
            else:
                verifie(cli.ok("reset-data")["Nbre"] == 0, "reset-data en %s" % mode)
            r = cli.ok("open " + premier)
            verifie(r["mode"] == mode and r["Nbre"] == n, "open %s : %s (Nbre %d)" % (mode, r, n))
            s = cli.ok("status")
            verifie(s["mode"] == mode and s["Nbre"] == n and s["state"] == "terminee",
                    "status après open : %s" % s)
            second = os.path.join(dossier, mode + "-relu" + os.path.splitext(premier)[1])
            verifie(cli.ok("export " + second)["file"] == second, "second export")
            verifie(octets(second) == avant, "%s : les octets diffèrent après open" % mode)
            print("%s : %d octets relus à l'identique (%s)" % (mode, len(avant), premier))

#A damaged file and a file of another program : the line, and nothing changes.
        def statut():
            s = cli.ok("status")
            return s["mode"], s["state"], s["Nbre"], s["transmittance"]

        avant = statut()
        clip = cli.ok("clip")["text"]
        kvx = os.path.join(dossier, "spectre-temps.kvx")
        coupe = os.path.join(dossier, "coupe.kvx")
        with open(coupe, "wb") as f:
            f.write(octets(kvx)[:5000])
        abime = os.path.join(dossier, "abime.txt")
        with open(abime, "wb") as f:
            lignes = octets(os.path.join(dossier, "cinetique.txt")).split(b"\r\n")
            lignes[3] = b"x" + lignes[3]
            f.write(b"\r\n".join(lignes))
        autre = os.path.join(dossier, "autre.csv")
        with open(autre, "w") as f:
            f.write("t (s),A\n0,0.5\n")
        for chemin, debut in ((coupe, "Ligne "), (abime, "Ligne 4 : nombre illisible"),
                              (autre, "Ligne "), (os.path.join(dossier, "absent.kvx"),
                                                  "Impossible de lire le fichier")):
            r = cli.commande("open " + chemin)
            verifie(r["ok"] is False and r["error"].startswith(debut), "open %s : %s" % (chemin, r))
            verifie(statut() == avant and cli.ok("clip")["text"] == clip,
                    "run changé par %s" % chemin)
        verifie(cli.commande("open")["ok"] is False, "open sans fichier")
        cli.quitte()
    finally:
        sim.ferme()


CAS = {"aller-retour": cas_aller_retour}

if __name__ == "__main__":
    sys.exit(L.lance_cas(CAS, "vilmaro-ouverture-"))
