#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up of the program against an empty Qt Widgets window, on the same X server.

Both programs say "affiche" on standard error once their main window is first
painted and then quit (the program with VILMARO_QUITTER_APRES_AFFICHAGE, closing as
its window closes). Each run is timed from the start of the process to that line,
and /usr/bin/time -v gives the whole run's time, processor time and peak resident
memory. The time to the first paint is set against the empty window; the whole run
and the memory against the same window showing one label (it loads fonts as any
window with text does). The programs alternate, RUNS times each; the program runs without an interface (no
serial port, no USB simulator), then with the settings of a first start (the
machine's serial devices listed and probed), then with pylex-sim (ZVT2) on its port.
Run it under xvfb-run (scripts/bench.sh does). With --avant, another build's program
(an earlier commit's, built the same way) runs alternated with this one in every case,
so that a change is measured before and after under the same load.

    demarrage.py --bin BUILD/bin [--runs 9] [--json FILE] [--avant OTHER_BUILD/bin]
"""

import argparse
import json
import os
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time

import outils_bench as B


def une_execution(commande, env):
    """Seconds to the first paint, the whole run's wall and processor seconds, peak RSS."""
    programme = commande[0]
    with tempfile.NamedTemporaryFile("r", suffix=".time") as rapport:
        debut = time.monotonic()
        p = subprocess.Popen(["/usr/bin/time", "-v", "-o", rapport.name] + commande,
                             stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE, env=env)
        affiche = None
        tampon = b""
        limite = debut + 30
        while affiche is None and time.monotonic() < limite:
            pret, _, _ = select.select([p.stderr], [], [], limite - time.monotonic())
            if not pret:
                break
            bloc = os.read(p.stderr.fileno(), 4096)
            if not bloc:
                break
            tampon += bloc
            if b"affiche\n" in tampon:
                affiche = time.monotonic() - debut
        # The rest of its output, then its end: the rusage of /usr/bin/time holds the
        # program's, with the processor time to the microsecond (time -v rounds it).
        fin = time.monotonic() + 30
        while time.monotonic() < fin:
            pret, _, _ = select.select([p.stderr], [], [], fin - time.monotonic())
            if pret and not os.read(p.stderr.fileno(), 4096):
                break
        else:
            p.kill()
            p.communicate()
            raise B.L.Echec("%s ne se ferme pas" % programme)
        _, statut, usage = os.wait4(p.pid, 0)
        p.returncode = os.waitstatus_to_exitcode(statut)
        p.stderr.close()
        if affiche is None:
            raise B.L.Echec("%s : pas de premier affichage (%s)" % (programme, tampon[-500:]))
        texte = open(rapport.name).read()
    rss = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", texte).group(1))
    mur = re.search(r"Elapsed \(wall clock\) time \(h:mm:ss or m:ss\): ([\d:.]+)", texte).group(1)
    secondes = 0.0
    for partie in mur.split(":"):
        secondes = secondes * 60 + float(partie)
    processeur = usage.ru_utime + usage.ru_stime
    return {"affiche_s": affiche, "total_s": secondes, "processeur_s": processeur,
            "rss_kio": rss, "code": p.returncode}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--json")
    parser.add_argument("--avant")
    a = parser.parse_args()
    B.utilise_bin(a.bin)
    if not os.environ.get("DISPLAY"):
        print("pas de DISPLAY : lancer sous xvfb-run", file=sys.stderr)
        return 1
    m = B.machine()
    B.entete("Démarrage", m)
    bin_ = os.path.abspath(a.bin)
    vilmaro = os.path.join(bin_, "vilmaro")
    minimal = os.path.join(bin_, "minimal_qt")
    # The program keeps its settings beside its executable: this build's own file.
    reglages = [os.path.join(bin_, "vilmaro.ini")]
    avant = None
    if a.avant:
        avant = os.path.join(os.path.abspath(a.avant), "vilmaro")
        reglages.append(os.path.join(os.path.abspath(a.avant), "vilmaro.ini"))
    dossier = tempfile.mkdtemp(prefix="vilmaro-bench-")
    runtime = os.path.join(dossier, "runtime")
    os.mkdir(runtime, 0o700)
    # A private runtime folder: no other copy of the program on this machine is met.
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime,
               VILMARO_QUITTER_APRES_AFFICHAGE="1",
               PYLEX_ZVK2_SOCKET=os.path.join(dossier, "zvk2.sock"))
    noms = ("vilmaro", "vilmaro_defaut", "vilmaro_pylex")
    resultats = {"minimal_qt": [], "minimal_etiquette": []}
    for nom in noms:
        resultats[nom] = []
        if avant:
            resultats["avant_" + nom] = []
    sim = None
    try:
        for cas in ("sans", "defaut", "avec"):
            if cas == "defaut":
                texte = "[Spectro]\r\nPylex=0\r\n"
            elif cas == "avec":
                sim = B.L.Simulateur(dossier, "ZVT2")
                texte = ("[Ports]\r\nCOM1=%s\r\nPeripheriques=0\r\n[COM]\r\nNum=1\r\n"
                         "[Spectro]\r\nPylex=0\r\n" % sim.lien)
            else:
                texte = "[Ports]\r\nPeripheriques=0\r\n[COM]\r\nNum=1\r\n[Spectro]\r\nPylex=0\r\n"
            nom = {"sans": "vilmaro", "defaut": "vilmaro_defaut", "avec": "vilmaro_pylex"}[cas]
            for _ in range(a.runs):
                for chemin in reglages:
                    with open(chemin, "w") as f:
                        f.write(texte)
                if cas == "sans":
                    resultats["minimal_qt"].append(une_execution([minimal], env))
                    resultats["minimal_etiquette"].append(
                        une_execution([minimal, "etiquette"], env))
                resultats[nom].append(une_execution([vilmaro], env))
                if avant:
                    resultats["avant_" + nom].append(une_execution([avant], env))
    except B.L.Echec as e:
        print("ÉCHEC : %s" % e, file=sys.stderr)
        return 1
    finally:
        if sim:
            sim.ferme()
        shutil.rmtree(dossier, ignore_errors=True)
    med = {}
    for nom, liste in resultats.items():
        med[nom] = {k: B.mediane([x[k] for x in liste])
                    for k in ("affiche_s", "total_s", "processeur_s", "rss_kio")}
        print("%-21s premier affichage %6.0f ms (%4.0f..%4.0f), fin %6.0f ms, processeur "
              "%5.0f ms, RSS max %6.1f Mio (n=%d)"
              % (nom, 1000 * med[nom]["affiche_s"], 1000 * min(x["affiche_s"] for x in liste),
                 1000 * max(x["affiche_s"] for x in liste), 1000 * med[nom]["total_s"],
                 1000 * med[nom]["processeur_s"], med[nom]["rss_kio"] / 1024, len(liste)))
    vide, etiquette = med["minimal_qt"], med["minimal_etiquette"]
    for nom in [n for n in resultats if n.startswith(("vilmaro", "avant_"))]:
        print("%-21s premier affichage / minimal_qt %4.2f ; / minimal_etiquette : fin %4.2f, "
              "processeur %4.2f, mémoire %4.2f"
              % (nom, med[nom]["affiche_s"] / vide["affiche_s"],
                 med[nom]["total_s"] / etiquette["total_s"],
                 med[nom]["processeur_s"] / etiquette["processeur_s"],
                 med[nom]["rss_kio"] / etiquette["rss_kio"]))
    m["charge_fin"] = " ".join("%.2f" % x for x in os.getloadavg())
    print("charge à la fin : %s" % m["charge_fin"])
    if a.json:
        with open(a.json, "w") as f:
            json.dump({"machine": m, "resultats": resultats, "medianes": med}, f, indent=1)
    return 0


if __name__ == "__main__":
    sys.exit(main())
