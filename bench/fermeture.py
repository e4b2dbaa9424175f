#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The closing of the program right after its start, on the same X server.

The program says "affiche" on standard error once its main window is first painted and
then closes like its window (VILMARO_QUITTER_APRES_AFFICHAGE). Each run is timed from
that line to the end of the process: the closing, with whatever the start still had
under way (the first start's detection probes the machine's serial ports while the
window shows). Three settings, as for the start-up: no interface (no serial port), the
settings of a first start (the machine's serial devices listed and probed), and
pylex-sim (ZVT2) on its port. Run it under xvfb-run (scripts/bench.sh does).

    fermeture.py --bin BUILD/bin [--runs 9] [--json FILE]
"""

import argparse
import json
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

import outils_bench as B


def une_fermeture(programme, env):
    """Seconds from the start to the first paint, and from the first paint to the end."""
    debut = time.monotonic()
    p = subprocess.Popen([programme], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE, env=env)
    affiche = None
    tampon = b""
    limite = debut + 30
    while affiche is None and time.monotonic() < limite:
        pret, _, _ = select.select([p.stderr], [], [], max(0, limite - time.monotonic()))
        if not pret:
            break
        bloc = os.read(p.stderr.fileno(), 4096)
        if not bloc:
            break
        tampon += bloc
        if b"affiche\n" in tampon:
            affiche = time.monotonic()
    try:
        p.communicate(timeout=30)
    except subprocess.TimeoutExpired:
        p.kill()
        p.communicate()
        raise B.L.Echec("%s ne se ferme pas" % programme)
    fin = time.monotonic()
    if affiche is None:
        raise B.L.Echec("%s : pas de premier affichage (%s)" % (programme, tampon[-500:]))
    return {"affiche_s": affiche - debut, "fermeture_s": fin - affiche, "code": p.returncode}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--json")
    a = parser.parse_args()
    B.utilise_bin(a.bin)
    if not os.environ.get("DISPLAY"):
        print("pas de DISPLAY : lancer sous xvfb-run", file=sys.stderr)
        return 1
    m = B.machine()
    B.entete("Fermeture", m)
    bin_ = os.path.abspath(a.bin)
    vilmaro = os.path.join(bin_, "vilmaro")
    # The program keeps its settings beside its executable: this build's own file.
    reglages = os.path.join(bin_, "vilmaro.ini")
    dossier = tempfile.mkdtemp(prefix="vilmaro-bench-")
    runtime = os.path.join(dossier, "runtime")
    os.mkdir(runtime, 0o700)
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime,
               VILMARO_QUITTER_APRES_AFFICHAGE="1",
               PYLEX_ZVK2_SOCKET=os.path.join(dossier, "zvk2.sock"))
    cas = ("sans", "defaut", "avec")
    resultats = {c: [] for c in cas}
    sim = None
    try:
        sim = B.L.Simulateur(dossier, "ZVT2")
        textes = {
            "sans": "[Ports]\r\nPeripheriques=0\r\n[COM]\r\nNum=1\r\n[Spectro]\r\nPylex=0\r\n",
            "defaut": "[Spectro]\r\nPylex=0\r\n",
            "avec": "[Ports]\r\nCOM1=%s\r\nPeripheriques=0\r\n[COM]\r\nNum=1\r\n"
                    "[Spectro]\r\nPylex=0\r\n" % sim.lien,
        }
        # The three settings alternate, so that a change of load meets them all.
        for _ in range(a.runs):
            for c in cas:
                with open(reglages, "w") as f:
                    f.write(textes[c])
                resultats[c].append(une_fermeture(vilmaro, env))
    except B.L.Echec as e:
        print("ÉCHEC : %s" % e, file=sys.stderr)
        return 1
    finally:
        if sim:
            sim.ferme()
        shutil.rmtree(dossier, ignore_errors=True)
    noms = {"sans": "sans interface", "defaut": "premier démarrage (ports sondés)",
            "avec": "ZVT II sur sa voie"}
    med = {}
    for c in cas:
        liste = resultats[c]
        med[c] = {k: B.mediane([x[k] for x in liste]) for k in ("affiche_s", "fermeture_s")}
        print("%-34s fermeture %6.0f ms (%4.0f..%4.0f), premier affichage %5.0f ms (n=%d)"
              % (noms[c], 1000 * med[c]["fermeture_s"],
                 1000 * min(x["fermeture_s"] for x in liste),
                 1000 * max(x["fermeture_s"] for x in liste), 1000 * med[c]["affiche_s"],
                 len(liste)))
    print("premier démarrage / sans interface : fermeture %4.2f"
          % (med["defaut"]["fermeture_s"] / med["sans"]["fermeture_s"]))
    m["charge_fin"] = " ".join("%.2f" % x for x in os.getloadavg())
    print("charge à la fin : %s" % m["charge_fin"])
    if a.json:
        with open(a.json, "w") as f:
            json.dump({"machine": m, "resultats": resultats, "medianes": med}, f, indent=1)
    return 0


if __name__ == "__main__":
    sys.exit(main())
