#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fault matrix: vilmaro-cli against pylex-sim, every model x every phase x every fault.

For each cell a fresh simulator and a fresh vilmaro-cli are started, the phase is reached,
the fault is armed on the simulator, and the CLI is checked:

- it neither crashes nor hangs: every command answers within a bound;
- a failure comes with a French message;
- the data it had is still there (the references, the points of the run);
- a run goes on through a fault that leaves the interface present (a missed reading is a
  missed point) and gains points after it; only a lost line ends it;
- after `faute aucune` (and a new detection when the line was lost) a new reading succeeds;
- for the faults that spoil a frame without cutting it (`ajout`, `parasite`), no wrong value
  was stored: a blank taken through the fault has the raw counts of a clean blank at the
  same exposure, and the kinetics run's absorbances of the fading dye never rise (no noise).

    bench/fault_matrix.py [--bin BUILD/bin] [--jobs 2] [--models ZVT2,ZVK] [--phases ...]
                          [--faults ...] [--out bench/FIABILITE.md]

The table is printed and written into FIABILITE.md between its matrix markers.
"""

import argparse
import concurrent.futures
import os
import re
import shutil
import sys
import tempfile
import time

ICI = os.path.dirname(os.path.abspath(__file__))
RACINE = os.path.dirname(ICI)
sys.path.insert(0, os.path.join(RACINE, "tests", "e2e"))
import liaison_e2e as L  # noqa: E402

# name in the table, simulator command
FAUTES = [
    ("muet", "faute muet 100"),  # no answer until cleared
    ("coupe", "faute coupe 300"),  # the reply stops after 300 bytes
    ("perte", "faute perte 501"),  # one byte of the frame lost
    ("ajout", "faute ajout 501"),  # one byte added to the frame
    ("parasite", "faute parasite 8"),  # garbage before the reply
    ("rupture", "faute rupture 500"),  # the line closes mid-frame
    ("lent", "faute lent 2000"),  # the reply starts 2 s late
]
PHASES = ["detection", "blanc", "cinetique", "serie"]
TITRES_PHASES = {"detection": "detection", "blanc": "blank", "cinetique": "kinetics run",
                 "serie": "spectrum series"}

# Faults whose frames arrive whole in length but wrong in content.
FAUTES_VALEURS = ("faute ajout 501", "faute parasite 8")
# How much a stored absorbance of the fading dye may rise from one point to the next; a
# frame shifted by one byte moved them by 0.2 to 1.3.
TOLERANCE_HAUSSE = 0.02

# Bounds: a command that takes longer has hung (the CLI's own bounds are well inside).
BORNE = 45
BORNE_BLANC = 120
# Words that would betray a message that is not the program's own French text.
ANGLAIS = re.compile(r"\b(error|failed|failure|timeout|timed out|cannot|unable|invalid|"
                     r"exception|no such|not found|denied)\b", re.I)


class Anomalie(Exception):
    """What happened in a cell that is not the expected behaviour."""


def francais(message):
    return isinstance(message, str) and message.strip() != "" and not ANGLAIS.search(message)


class Cellule:
    def __init__(self, dossier, modele):
        self.dossier = dossier
        self.modele = modele
        self.usb = L.par_usb(modele)
        self.sim = L.Simulateur(dossier, modele)
        self.cli = L.Cli(dossier, modele, ports=None if self.usb else {3: self.sim.lien}, num=3,
                         env=self.sim.env)
        self.messages = []  # the French failure messages seen
        self.notes = []

    # --- commands with their bounds

    def commande(self, texte, borne=BORNE):
        if self.cli.p.poll() is not None:
            raise Anomalie("plantage (code %s) avant « %s »" % (self.cli.p.returncode, texte))
        try:
            r = self.cli.commande(texte, borne)
        except L.Echec as e:
            code = self.cli.p.poll()
            if code is not None:
                raise Anomalie("plantage (code %s) sur « %s »" % (code, texte))
            raise Anomalie("bloqué sur « %s » (%s)" % (texte, e))
        except ValueError:
            raise Anomalie("réponse illisible à « %s »" % texte)
        if r.get("ok") is False:
            message = r.get("error")
            if not francais(message):
                raise Anomalie("message non français à « %s » : %r" % (texte, message))
            self.messages.append(message)
        for m in r.get("messages", []) or []:
            if not francais(m):
                raise Anomalie("message non français à « %s » : %r" % (texte, m))
        return r

    def ok(self, texte, borne=BORNE):
        r = self.commande(texte, borne)
        if r.get("ok") is not True:
            raise Anomalie("« %s » : %s" % (texte, r.get("error")))
        return r

    def sim_cmd(self, texte):
        self.sim.commande(texte)

    # --- the steps of the phases

    def detecte(self):
        r = self.ok("detect")
        if r["found"] is not True:
            raise Anomalie("interface non trouvée : %s" % r.get("absent"))

    def references(self, vert=True):
        self.detecte()
        self.sim_cmd("noir")
        if self.ok("dark")["valid"] is not True:
            raise Anomalie("noir non valide")
        self.sim_cmd("solvant")
        if self.ok("blank", BORNE_BLANC)["valid"] is not True:
            raise Anomalie("blanc non valide")
        if vert:
            self.sim_cmd("vert")
            if self.ok("green")["valid"] is not True:
                raise Anomalie("vert non valide")

    def statut(self):
        return self.ok("status")

    def retablit(self):
        """Clears the faults; a lost line is found again by a new detection."""
        self.sim_cmd("faute aucune")
        if self.statut()["present"] is not True:
            self.notes.append("re-detected")
            self.detecte()

    def lecture(self):
        r = self.ok("spectrum")
        if len(r["points"]) < 300:
            raise Anomalie("spectre de %d points" % len(r["points"]))

    def ferme(self):
        try:
            if self.cli.p.poll() is None:
                r = self.cli.commande("quit", 30)
                if r != {"ok": True}:
                    raise Anomalie("quit : %s" % r)
                self.cli.p.wait(30)
            if self.cli.p.returncode != 0:
                raise Anomalie("code de sortie %s" % self.cli.p.returncode)
        finally:
            if self.cli.p.poll() is None:
                self.cli.p.kill()
                self.cli.p.wait()
            self.sim.ferme()

    # --- phases: reach it, arm the fault, check

    def phase_detection(self, faute):
        self.sim_cmd(faute)
        r = self.commande("detect")
        if r.get("ok") is True and r["found"] is False:
            if not francais(r.get("absent")):
                raise Anomalie("absente sans message français : %r" % r.get("absent"))
            self.messages.append(r["absent"])
            self.notes.append("absent")
        self.sim_cmd("faute aucune")
        self.detecte()
        self.sim_cmd("noir")
        if self.ok("dark")["valid"] is not True:
            raise Anomalie("noir non valide après la faute")

    def phase_blanc(self, faute):
        self.detecte()
        self.sim_cmd("noir")
        self.ok("dark")
        self.sim_cmd("solvant")
        self.sim_cmd(faute)
        r = self.commande("blank", BORNE_BLANC)
        if r.get("ok") is True and r.get("valid") is not True:
            self.notes.append("blank not valid")
        pris = r.get("ok") is True and r.get("valid") is True
        rangee = self.ok("raw blanc")["values"] if pris else None
        self.retablit()
        if self.statut()["noir"] is not True:
            raise Anomalie("le noir est perdu")
        propre = self.ok("blank", BORNE_BLANC)
        if propre["valid"] is not True:
            raise Anomalie("blanc non valide après la faute")
        if faute in FAUTES_VALEURS and pris and propre["pose"] == r.get("pose"):
            ecarts = [i for i, (a, b) in enumerate(zip(rangee, self.ok("raw blanc")["values"]))
                      if abs(a - b) > 1]
            if ecarts:
                raise Anomalie("blanc faux gardé : %d points diffèrent du blanc propre"
                               % len(ecarts))
            self.notes.append("values checked")
        self.lecture()

    def run(self, mode, faute, jusquau_bout):
        # 30 s in 10 intervals: a point every 3 s.
        self.references()
        self.ok("mode " + mode)
        self.ok("wavelength 610")
        self.ok("scan 30 10")
        self.sim_cmd("reaction bleu 0.02 0.01")
        self.ok("start")
        time.sleep(8.5)
        n0 = self.statut()["Nbre"]
        if n0 < 2:
            raise Anomalie("%d point(s) seulement avant la faute" % n0)
        self.sim_cmd(faute)
        time.sleep(3.5)
        s = self.statut()
        n1 = s["Nbre"]
        if n1 < n0:
            raise Anomalie("points perdus pendant la faute : %d puis %d" % (n0, n1))
        self.sim_cmd("faute aucune")
        if s["present"] is True and s["state"] != "en-cours":
            # A missed reading is a missed point: only a lost interface ends a run.
            raise Anomalie("course arrêtée par la faute (%d points), interface présente" % n1)
        if s["state"] == "en-cours" and s["present"] is True:
            if jusquau_bout:
                # The run goes on by itself once the line answers again, to its end.
                r = self.commande("wait", 90)
                if r.get("ok") is not True:
                    self.notes.append("wait : " + r.get("error", "?"))
            else:
                time.sleep(3.5)
        if self.statut()["state"] == "en-cours":
            self.ok("stop")
        n3 = self.statut()["Nbre"]
        if n3 < n0:
            raise Anomalie("points perdus : %d avant la faute, %d à la fin" % (n0, n3))
        if s["present"] is True and n3 <= n1 and jusquau_bout:
            raise Anomalie("aucun point après la faute : %d puis %d" % (n1, n3))
        self.retablit()
        self.lecture()
        if self.statut()["Nbre"] != n3:
            raise Anomalie("points de la course : %d, puis %d après la lecture" %
                           (n3, self.statut()["Nbre"]))
        self.notes.append("%d pts" % n3)
        if faute in FAUTES_VALEURS and mode == "cinetique":
            self.verifie_course()
        return n3

    def verifie_course(self):
        """The fading dye's absorbances never rise: a spoiled frame stored would."""
        lignes = [l for l in self.ok("clip")["text"].splitlines() if re.match(r"^-?[0-9]", l)]
        table = []
        for l in lignes:
            valeurs = []
            for champ in re.split(r"[\t;]", l)[1:]:
                try:
                    valeurs.append(float(champ.replace(",", ".")))
                except ValueError:
                    valeurs.append(None)
            table.append(valeurs)
        suites = [[ligne[0] for ligne in table if ligne and ligne[0] is not None]]
        for suite in suites:
            for a, b in zip(suite, suite[1:]):
                if b > a + TOLERANCE_HAUSSE:
                    raise Anomalie("valeur fausse gardée : %.3f après %.3f" % (b, a))
        self.notes.append("values checked")

    def phase_cinetique(self, faute):
        n = self.run("cinetique", faute, True)
        if n < 1:
            # A run is saved and copied from its first point on.
            self.notes.append("nothing to save")
            return
        texte = self.ok("clip")["text"]
        lignes = [l for l in texte.splitlines() if re.match(r"^-?[0-9]", l)]
        if len(lignes) < n:
            raise Anomalie("%d points copiés sur %d" % (len(lignes), n))
        fichier = os.path.join(self.dossier, "cinetique.txt")
        self.ok("export " + fichier)
        if os.path.getsize(fichier) == 0:
            raise Anomalie("export vide")

    def phase_serie(self, faute):
        n = self.run("spectre-temps", faute, False)
        if n < 1:
            self.notes.append("nothing to save")
            return
        r = self.ok("export " + os.path.join(self.dossier, "serie"))
        if not r["file"].endswith(".kvx") or os.path.getsize(r["file"]) == 0:
            raise Anomalie("fichier de série : %s" % r)


def une_cellule(modele, phase, nom_faute, commande_faute):
    dossier = tempfile.mkdtemp(prefix="vilmaro-fautes-")
    debut = time.monotonic()
    c = None
    try:
        c = Cellule(dossier, modele)
        getattr(c, "phase_" + phase)(commande_faute)
        resultat, detail = True, "ok"
    except Anomalie as e:
        resultat, detail = False, str(e)
    except Exception as e:  # the harness itself: reported, never hidden
        resultat, detail = False, "banc : %s" % e
    finally:
        if c is not None:
            try:
                c.ferme()
            except Anomalie as e:
                if resultat:
                    resultat, detail = False, str(e)
            except Exception as e:
                if resultat:
                    resultat, detail = False, "banc : %s" % e
        if not resultat and os.path.exists(os.path.join(dossier, "cli.err")):
            with open(os.path.join(dossier, "cli.err")) as f:
                trace = f.read()[-1500:]
            if trace.strip():
                detail += "\n    " + trace.strip().replace("\n", "\n    ")
        shutil.rmtree(dossier, ignore_errors=True)
    messages = sorted(set(c.messages)) if c else []
    notes = c.notes if c else []
    return {"modele": modele, "phase": phase, "faute": nom_faute, "ok": resultat,
            "detail": detail, "messages": messages, "notes": notes,
            "duree": time.monotonic() - debut}


def tableau(resultats, modeles, phases, fautes):
    index = {(r["modele"], r["phase"], r["faute"]): r for r in resultats}
    lignes = ["| model | phase | " + " | ".join(f for f in fautes) + " |",
              "|---|---|" + "---|" * len(fautes)]
    for m in modeles:
        for p in phases:
            cases = []
            for f in fautes:
                r = index.get((m, p, f))
                if r is None:
                    cases.append("")
                elif r["ok"]:
                    cases.append("ok" + (" (%s)" % ", ".join(r["notes"]) if r["notes"] else ""))
                else:
                    cases.append("**%s**" % r["detail"].splitlines()[0].replace("|", "/"))
            lignes.append("| %s | %s | %s |" % (m, TITRES_PHASES[p], " | ".join(cases)))
    return lignes


def ecrit_rapport(chemin, lignes_tableau, resultats, duree, binaires):
    reussis = sum(1 for r in resultats if r["ok"])
    # The cells' folders differ: one line per message.
    messages = sorted({re.sub(r"/tmp/vilmaro-fautes-[^/]+/", "…/", m)
                       for r in resultats for m in r["messages"]})
    bloc = ["<!-- matrice:debut -->",
            "Run of `bench/fault_matrix.py` on %s, binaries `%s`, pacing off, %.0f s in all."
            % (time.strftime("%Y-%m-%d %H:%M"), binaires, duree),
            "",
            "**%d of %d survived.**" % (reussis, len(resultats)),
            "",
            *lignes_tableau,
            "",
            "Notes in a cell: *absent* = the detection reported the interface absent, with its red "
            "panel's text; *re-detected* = the line was lost and a new detection found the "
            "interface again, the points kept; *run ended* = the run took no more points after "
            "the fault (see below); *N pts* = the points of the run at its end, all kept; *too "
            "few to save* = the program saves a kinetics run from its seventh point (a series "
            "from its third), so the copy was not checked; *blank not valid* = the automatic "
            "blank ended without a valid blank, and succeeded once the fault was cleared.",
            "",
            "The French messages the CLI answered with during the faults:",
            "",
            *["- « %s »" % m for m in messages],
            "<!-- matrice:fin -->"]
    texte = ""
    if os.path.exists(chemin):
        with open(chemin, encoding="utf-8") as f:
            texte = f.read()
    motif = re.compile(r"<!-- matrice:debut -->.*?<!-- matrice:fin -->", re.S)
    nouveau = "\n".join(bloc)
    if motif.search(texte):
        texte = motif.sub(lambda _: nouveau, texte)
    else:
        texte += ("\n" if texte else "# Reliability\n\n## Fault matrix\n\n") + nouveau + "\n"
    with open(chemin, "w", encoding="utf-8") as f:
        f.write(texte)


def boucle_tues(n, chemin_rapport):
    """Kills the real vilmaro-cli at random moments while it ends and saves its settings."""
    import random
    import signal
    import subprocess
    dossier = tempfile.mkdtemp(prefix="vilmaro-tues-")
    reglages = os.path.join(dossier, "vilmaro.ini")
    # An old file the CLI rewrites: its own keys change (the model), the rest, large, stays.
    ancien = ("[Spectro]\r\nPylex=0\r\n[Notes]\r\n" +
              "".join("ligne%d=%s\r\n" % (i, "x" * 60) for i in range(4000))).encode("cp1252")
    commande = [os.path.join(L.BIN, "vilmaro-cli"), "--settings", reglages, "--model", "ZVK",
                "--port", os.path.join(dossier, "absent")]

    def une_fois(delai):
        with open(reglages, "wb") as f:
            f.write(ancien)
        p = subprocess.Popen(commande, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
        p.stdin.write(b"quit\n")
        p.stdin.flush()
        if delai is None:
            p.wait(30)
        else:
            time.sleep(delai)
            p.send_signal(signal.SIGKILL)
            p.wait()
        with open(reglages, "rb") as f:
            return f.read()

    debut = time.monotonic()
    nouveau = une_fois(None)
    duree = time.monotonic() - debut
    assert nouveau != ancien, "la CLI n'a rien changé aux réglages"
    alea = random.Random(1)
    compte = {"ancien": 0, "nouveau": 0, "abime": 0}
    for _ in range(n):
        lu = une_fois(alea.uniform(0, duree * 1.2))
        compte["ancien" if lu == ancien else "nouveau" if lu == nouveau else "abime"] += 1
    restes = [x for x in os.listdir(dossier) if x != "vilmaro.ini"]
    shutil.rmtree(dossier, ignore_errors=True)
    texte = ("%d kills of vilmaro-cli while it saved its %d-byte settings file (a whole run "
             "takes %.0f ms; kills uniform over 0 to %.0f ms): %d old file whole, %d new file "
             "whole, %d damaged; %d unfinished copies left beside it." %
             (n, len(nouveau), duree * 1000, duree * 1200, compte["ancien"], compte["nouveau"],
              compte["abime"], len(restes)))
    print(texte)
    if chemin_rapport:
        with open(chemin_rapport, "w", encoding="utf-8") as f:
            f.write(texte + "\n")
    return 0 if compte["abime"] == 0 else 1


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", default=os.path.join(RACINE, "build", "bin"))
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--models", help="every model of vilmaro-cli's \"models\" by default")
    parser.add_argument("--phases", default=",".join(PHASES))
    parser.add_argument("--faults", default=",".join(f for f, _ in FAUTES))
    parser.add_argument("--out", default=os.path.join(ICI, "FIABILITE.md"))
    parser.add_argument("--no-write", action="store_true")
    parser.add_argument("--kill-loop", type=int, metavar="N",
                        help="instead of the matrix: N kills of the CLI while it saves")
    parser.add_argument("--kill-report", help="file for the kill loop's line")
    a = parser.parse_args()
    L.BIN = os.path.abspath(a.bin)
    os.nice(10)
    if a.kill_loop:
        return boucle_tues(a.kill_loop, a.kill_report)
    modeles = a.models.split(",") if a.models else L.modeles()
    phases = a.phases.split(",")
    commandes = dict(FAUTES)
    fautes = a.faults.split(",")
    cellules = [(m, p, f) for m in modeles for p in phases for f in fautes]
    debut = time.monotonic()
    resultats = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
        futurs = [pool.submit(une_cellule, m, p, f, commandes[f]) for m, p, f in cellules]
        for futur in concurrent.futures.as_completed(futurs):
            r = futur.result()
            resultats.append(r)
            print("%-8s %-9s %-8s %5.1f s  %s  %s" %
                  (r["modele"], r["phase"], r["faute"], r["duree"],
                   "ok" if r["ok"] else r["detail"], "; ".join(r["notes"])), flush=True)
    duree = time.monotonic() - debut
    lignes = tableau(resultats, modeles, phases, fautes)
    reussis = sum(1 for r in resultats if r["ok"])
    print()
    print("\n".join(lignes))
    print("\n%d of %d survived (%.0f s)" % (reussis, len(resultats), duree))
    if not a.no_write:
        ecrit_rapport(a.out, lignes, resultats, duree, os.path.relpath(L.BIN, RACINE))
    return 0 if reussis == len(resultats) else 1


if __name__ == "__main__":
    sys.exit(main())
