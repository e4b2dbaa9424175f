#!/usr/bin/env python3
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
Run it under xvfb-run (scripts/bench.sh does).

    demarrage.py --bin BUILD/bin [--runs 9] [--json FILE]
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
    """Seconds to the first paint, and the /usr/bin/time -v figures."""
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
        try:
            p.communicate(timeout=30)
        except subprocess.TimeoutExpired:
            p.kill()
            p.communicate()
            raise B.L.Echec("%s ne se ferme pas" % programme)
        if affiche is None:
            raise B.L.Echec("%s : pas de premier affichage (%s)" % (programme, tampon[-500:]))
        texte = open(rapport.name).read()
    rss = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", texte).group(1))
    mur = re.search(r"Elapsed \(wall clock\) time \(h:mm:ss or m:ss\): ([\d:.]+)", texte).group(1)
    secondes = 0.0
    for partie in mur.split(":"):
        secondes = secondes * 60 + float(partie)
    processeur = sum(float(re.search(r"%s time \(seconds\): ([\d.]+)" % k, texte).group(1))
                     for k in ("User", "System"))
    return {"affiche_s": affiche, "total_s": secondes, "processeur_s": processeur,
            "rss_kio": rss, "code": p.returncode}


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
    B.entete("Démarrage", m)
    bin_ = os.path.abspath(a.bin)
    vilmaro = os.path.join(bin_, "vilmaro")
    minimal = os.path.join(bin_, "minimal_qt")
    # The program keeps its settings beside its executable: this build's own file.
    reglages = os.path.join(bin_, "vilmaro.ini")
    dossier = tempfile.mkdtemp(prefix="vilmaro-bench-")
    runtime = os.path.join(dossier, "runtime")
    os.mkdir(runtime, 0o700)
    # A private runtime folder: no other copy of the program on this machine is met.
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime,
               VILMARO_QUITTER_APRES_AFFICHAGE="1",
               PYLEX_ZVK2_SOCKET=os.path.join(dossier, "zvk2.sock"))
    resultats = {"minimal_qt": [], "minimal_etiquette": [], "vilmaro": [], "vilmaro_defaut": [],
                 "vilmaro_pylex": []}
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
                with open(reglages, "w") as f:
                    f.write(texte)
                if cas == "sans":
                    resultats["minimal_qt"].append(une_execution([minimal], env))
                    resultats["minimal_etiquette"].append(
                        une_execution([minimal, "etiquette"], env))
                resultats[nom].append(une_execution([vilmaro], env))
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
        print("%-17s premier affichage %6.0f ms (%4.0f..%4.0f), fin %6.0f ms, processeur "
              "%5.0f ms, RSS max %6.1f Mio (n=%d)"
              % (nom, 1000 * med[nom]["affiche_s"], 1000 * min(x["affiche_s"] for x in liste),
                 1000 * max(x["affiche_s"] for x in liste), 1000 * med[nom]["total_s"],
                 1000 * med[nom]["processeur_s"], med[nom]["rss_kio"] / 1024, len(liste)))
    vide, etiquette = med["minimal_qt"], med["minimal_etiquette"]
    for nom in ("vilmaro", "vilmaro_defaut", "vilmaro_pylex"):
        print("%-17s premier affichage / minimal_qt %4.2f ; / minimal_etiquette : fin %4.2f, "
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
