#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the program adds to a reading: vilmaro-cli against the paced simulator.

For each model, after the dark and the blank, "spectrum" and "measure" run in turn;
each is timed from the moment its line is written to the CLI until its JSON answer
is read (the reading launched, exposed, sent on the line, decoded and handed over).
The floor is what the interface itself takes: the exposure of the read command the
simulator received (from its log) plus the frame's bytes at the line speed. The
overhead is the median time minus that floor, also as a share of it.

    lecture.py --bin BUILD/bin [--lectures N] [--json FILE] [MODEL...]
"""

import argparse
import json
import os
import re
import shutil
import sys
import tempfile

import outils_bench as B


def exposition(modele, journal):
    """Exposure time in seconds of the last read command in the simulator's log."""
    for ligne in reversed(journal):
        m = re.match(r"[WZ]SPECTRO (\d+) (\d+)$", ligne)
        if m:
            return max(1, int(m.group(1))) * int(m.group(2)) * 104e-6
        m = re.match(r"YTELE A 0 (\d+) (\d+)$", ligne)
        if m:
            return max(1, int(m.group(2))) * int(m.group(1)) * 104e-6
        m = re.match(r"XUTIL1 (\d+) (\d+) 1 244$", ligne)
        if m:
            return (256 * int(m.group(1)) + int(m.group(2))) * 104e-6
        m = re.match(r"hex:17 ([0-9A-F]{2}) ([0-9A-F]{2}) ([0-9A-F]{2})", ligne)
        if m:
            n, bas, haut = (int(g, 16) for g in m.groups())
            return max(1, n) * (bas + 256 * haut) * 104e-6
    raise B.L.Echec("pas de commande de lecture dans le journal : %s" % journal[-6:])


LECTURE = re.compile(r"[WZ]SPECTRO |YTELE |XUTIL1 |hex:17 ")


def attentes_imposees(modele, journal):
    """Seconds of the waits the protocol puts before the read command leaves."""
    if modele == "PylexLab":
        return 0.1
    if not B.L.par_usb(modele):
        return 0.0
    avant = []
    for ligne in journal:
        if LECTURE.match(ligne):
            break
        if not ligne.startswith("usb:"):
            avant.append(ligne)
    return sum(len(c) + 1 for c in avant) / 1000.0


def mesure_modele(dossier, modele, lectures):
    sim, cli = B.ouvre(dossier, modele)
    try:
        blanc = B.references(sim, cli, modele)
        temps = {"spectrum": [], "measure": []}
        expositions = {"spectrum": [], "measure": []}
        attentes = {"spectrum": [], "measure": []}
        for _ in range(lectures):
            for commande in ("spectrum", "measure"):
                sim.vide_journal()
                cli.ok(commande, 30)
                temps[commande].append(cli.duree)
                journal = sim.journal(1)
                expositions[commande].append(exposition(modele, journal))
                attentes[commande].append(attentes_imposees(modele, journal))
        cli.quitte()
    finally:
        sim.ferme()
    # A frame's bytes at the line's pace (8N1, or the USB link as the simulator paces it).
    simule = B.L.simule(modele)
    ligne = simule["octets_trame"] / simule["debit"]
    resultat = {"modele": modele, "baud": simule["vitesse"] or None,
                "pose": blanc["pose"], "nbrePose": blanc["nbrePose"], "ligne_s": ligne}
    for commande in temps:
        plancher = B.mediane(expositions[commande]) + ligne
        t = B.mediane(temps[commande])
        pauses = B.mediane(attentes[commande])
        resultat[commande] = {
            "mediane_s": t, "min_s": min(temps[commande]), "max_s": max(temps[commande]),
            "exposition_s": B.mediane(expositions[commande]), "plancher_s": plancher,
            "ajout_s": t - plancher, "ajout_pc": 100 * (t - plancher) / plancher,
            "pauses_s": pauses, "ajout_hors_pauses_pc": 100 * (t - plancher - pauses) / plancher,
            "n": len(temps[commande])}
    return resultat


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--lectures", type=int, default=10)
    parser.add_argument("--json")
    parser.add_argument("modeles", nargs="*", help="every model of vilmaro-cli's \"models\" by default")
    a = parser.parse_args()
    B.utilise_bin(a.bin)
    m = B.machine()
    B.entete("Lecture", m)
    resultats = []
    for modele in a.modeles or B.L.modeles():
        dossier = tempfile.mkdtemp(prefix="vilmaro-bench-")
        try:
            r = mesure_modele(dossier, modele, a.lectures)
        except B.L.Echec as e:
            print("ÉCHEC %s : %s" % (modele, e), file=sys.stderr)
            erreurs = os.path.join(dossier, "cli.err")
            if os.path.exists(erreurs):
                sys.stderr.write(open(erreurs).read()[-2000:])
            return 1
        finally:
            shutil.rmtree(dossier, ignore_errors=True)
        resultats.append(r)
        for commande in ("spectrum", "measure"):
            c = r[commande]
            print("%-9s %-8s ligne %6.1f ms + pose %5.1f ms = %7.1f ms ; médiane %7.1f ms "
                  "(%5.1f..%5.1f, n=%d) ; ajout %6.1f ms = %5.1f %%%s"
                  % (modele, commande, 1000 * r["ligne_s"], 1000 * c["exposition_s"],
                     1000 * c["plancher_s"], 1000 * c["mediane_s"], 1000 * c["min_s"],
                     1000 * c["max_s"], c["n"], 1000 * c["ajout_s"], c["ajout_pc"],
                     " (%.1f %% sans les %.0f ms d'attentes du protocole)"
                     % (c["ajout_hors_pauses_pc"], 1000 * c["pauses_s"])
                     if c["pauses_s"] else ""))
        sys.stdout.flush()
    m["charge_fin"] = " ".join("%.2f" % x for x in os.getloadavg())
    print("charge à la fin : %s" % m["charge_fin"])
    if a.json:
        with open(a.json, "w") as f:
            json.dump({"machine": m, "resultats": resultats}, f, indent=1)
    return 0


if __name__ == "__main__":
    sys.exit(main())
