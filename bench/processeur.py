#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Processor time of vilmaro-cli while a run waits on the paced simulator.

After the references, a kinetics run (a Beer point every interval) and a spectrum
series (a whole spectrum every interval) each last DURATION seconds over INTERVALS
intervals; the CLI's user + system time (/proc/<pid>/stat) over the run's wall time
is its share of one core. The idle CLI (no run, no command) is measured too.

    processeur.py --bin BUILD/bin [--duree 60] [--intervalles 20] [--repetitions 3]
                  [--modele ZVT2] [--json FILE]
"""

import argparse
import json
import os
import shutil
import sys
import tempfile
import time

import outils_bench as B


def part(cli, sim, action):
    """Share of one core taken by the CLI and by the simulator during action()."""
    c0, s0, t0 = B.temps_processeur(cli.p.pid), B.temps_processeur(sim.p.pid), time.monotonic()
    retour = action()
    c1, s1, t1 = B.temps_processeur(cli.p.pid), B.temps_processeur(sim.p.pid), time.monotonic()
    return {"mur_s": t1 - t0, "cli_s": c1 - c0, "cli_pc": 100 * (c1 - c0) / (t1 - t0),
            "sim_pc": 100 * (s1 - s0) / (t1 - t0), "retour": retour}


def execution(cli, sim, mode, duree, intervalles):
    cli.ok("mode " + mode)
    r = cli.ok("scan %d %d" % (duree, intervalles))
    sim.commande("reaction bleu 0.02 0.01")

    def run():
        cli.ok("start")
        fin = cli.ok("wait", duree + 60)
        B.L.verifie(fin["state"] == "terminee", "wait : %s" % fin)
        return fin["Nbre"]

    mesure = part(cli, sim, run)
    mesure["deltat"] = r["deltat"]
    cli.ok("reset-data")
    return mesure


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--duree", type=int, default=60)
    parser.add_argument("--intervalles", type=int, default=20)
    parser.add_argument("--repetitions", type=int, default=3)
    parser.add_argument("--repos", type=int, default=20, help="seconds of the idle CLI")
    parser.add_argument("--modele", default="ZVT2")
    parser.add_argument("--json")
    a = parser.parse_args()
    B.utilise_bin(a.bin)
    m = B.machine()
    B.entete("Processeur", m)
    dossier = tempfile.mkdtemp(prefix="vilmaro-bench-")
    sim, cli = B.ouvre(dossier, a.modele)
    resultats = {"cinetique": [], "spectre-temps": [], "repos": []}
    try:
        B.references(sim, cli, a.modele, vert=True)
        cli.ok("wavelength 610")
        resultats["repos"].append(part(cli, sim, lambda: time.sleep(a.repos)))
        for _ in range(a.repetitions):
            for mode in ("cinetique", "spectre-temps"):
                r = execution(cli, sim, mode, a.duree, a.intervalles)
                resultats[mode].append(r)
                print("%-13s %5.1f s, %2d points (δt %s s) : vilmaro-cli %5.2f s de processeur "
                      "= %5.2f %% d'un cœur (pylex-sim %4.2f %%)"
                      % (mode, r["mur_s"], r["retour"], r["deltat"], r["cli_s"], r["cli_pc"],
                         r["sim_pc"]))
                sys.stdout.flush()
        cli.quitte()
    except B.L.Echec as e:
        print("ÉCHEC : %s" % e, file=sys.stderr)
        sys.stderr.write(open(os.path.join(dossier, "cli.err")).read()[-2000:])
        return 1
    finally:
        sim.ferme()
        shutil.rmtree(dossier, ignore_errors=True)
    r = resultats["repos"][0]
    print("repos         %5.1f s : vilmaro-cli %5.2f %% d'un cœur" % (r["mur_s"], r["cli_pc"]))
    for mode in ("cinetique", "spectre-temps"):
        print("médiane %-13s : %5.2f %% d'un cœur (sur %d)"
              % (mode, B.mediane([x["cli_pc"] for x in resultats[mode]]), len(resultats[mode])))
    m["charge_fin"] = " ".join("%.2f" % x for x in os.getloadavg())
    print("charge à la fin : %s" % m["charge_fin"])
    if a.json:
        with open(a.json, "w") as f:
            json.dump({"machine": m, "modele": a.modele, "resultats": resultats}, f, indent=1)
    return 0


if __name__ == "__main__":
    sys.exit(main())
