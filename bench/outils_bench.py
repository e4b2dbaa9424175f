# SPDX-License-Identifier: GPL-3.0-or-later
"""Shared pieces of the benchmark scripts: the simulator and vilmaro-cli (those of the
end-to-end tests), the machine's description, processor time from /proc, medians."""

import os
import statistics
import sys
import time

RACINE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(RACINE, "tests", "e2e"))
import liaison_e2e as L  # noqa: E402,F401  (Simulateur, Cli, Echec, verifie, the models)

TICKS_PAR_S = os.sysconf("SC_CLK_TCK")


def utilise_bin(dossier):
    L.BIN = os.path.abspath(dossier)


def machine():
    """Cores, processor model, memory, load averages and date, for the results."""
    modele = "?"
    with open("/proc/cpuinfo") as f:
        for ligne in f:
            if ligne.startswith("model name"):
                modele = ligne.split(":", 1)[1].strip()
                break
    with open("/proc/meminfo") as f:
        kib = int(f.readline().split()[1])
    return {
        "nproc": os.cpu_count(),
        "cpu": modele,
        "ram_gio": round(kib / 1024 / 1024, 1),
        "charge": " ".join("%.2f" % x for x in os.getloadavg()),
        "date": time.strftime("%Y-%m-%d %H:%M:%S %Z"),
    }


def temps_processeur(pid):
    """User and system time of a process so far, in seconds (/proc/<pid>/stat)."""
    with open("/proc/%d/stat" % pid) as f:
        champs = f.read().rsplit(")", 1)[1].split()
    # After the command's name: state is field 3, utime 14 and stime 15 (1-based).
    return (int(champs[11]) + int(champs[12])) / TICKS_PAR_S


def mediane(valeurs):
    return statistics.median(valeurs) if valeurs else float("nan")


def entete(titre, m):
    print("%s — %s, %d cœurs, %.1f Gio, charge %s, %s"
          % (titre, m["cpu"], m["nproc"], m["ram_gio"], m["charge"], m["date"]))


def ouvre(dossier, modele, options=("--pacing",)):
    """The paced simulator of a model and a CLI pointed at it."""
    sim = L.Simulateur(dossier, modele, list(options))
    usb = L.par_usb(modele)
    cli = L.Cli(dossier, modele, ports=None if usb else {3: sim.lien}, num=3, env=sim.env)
    return sim, cli


def references(sim, cli, modele, vert=False):
    """Detection, dark and blank (and green when asked); the blank's answer."""
    r = cli.ok("detect", 60)
    L.verifie(r["found"] is True, "detect : %s" % r)
    sim.commande("noir")
    cli.ok("dark", 60)
    sim.commande("solvant")
    blanc = cli.ok("blank", 240)
    L.verifie(blanc["valid"] is True, "blank : %s" % blanc)
    if vert:
        sim.commande("vert")
        cli.ok("green", 60)
        sim.commande("solvant")
    return blanc
