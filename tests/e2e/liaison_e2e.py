#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end tests of the interface link: vilmaro-cli against pylex-sim.

Each case starts the simulator on a pseudo-terminal (or behind the stand-in USB
driver library for the ZVK2), writes a settings file for the CLI, drives both and
checks the CLI's answers and the simulator's command log.

    liaison_e2e.py --bin BUILD/bin CASE [MODEL]
"""

import argparse
import json
import math
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

class Echec(Exception):
    pass


def verifie(condition, message):
    if not condition:
        raise Echec(message)


# --- the models: the program's (vilmaro-cli's "models", in the settings' order) and the
# simulator's traits (pylex-sim --models: dark level, counts, frame, line), each asked once.

_modeles = None
_simules = None


def modeles_programme():
    """[{nom, texte, liaison, vitesse}, ...] of every model the program knows."""
    global _modeles
    if _modeles is None:
        with tempfile.TemporaryDirectory(prefix="vilmaro-modeles-") as d:
            p = subprocess.run([os.path.join(BIN, "vilmaro-cli"), "--settings",
                                os.path.join(d, "vilmaro.ini")], input=b"models\n",
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=60)
        lignes = p.stdout.decode("utf-8").splitlines()
        r = json.loads(lignes[0]) if lignes else {}
        verifie(r.get("ok") is True, "models -> %s" % lignes[:1])
        _modeles = r["modeles"]
    return _modeles


def modeles():
    """The models' names as --model takes them, in the settings' order."""
    return [m["nom"] for m in modeles_programme()]


def modele_programme(modele):
    for m in modeles_programme():
        if m["nom"] == modele:
            return m
    raise Echec("modèle inconnu du programme : %s" % modele)


def par_usb(modele):
    """Whether the program reaches the model through the USB driver library."""
    return modele_programme(modele)["liaison"] == "usb"


def texte(modele):
    """The model's name in the program's messages ("Pylex ZVT II")."""
    return modele_programme(modele)["texte"]


def modeles_simulateur():
    """{name: {modele, liaison, vitesse, debit, octets_trame, compte_min, ...}} in its order."""
    global _simules
    if _simules is None:
        p = subprocess.run([os.path.join(BIN, "pylex-sim"), "--models"],
                           stdout=subprocess.PIPE, timeout=30, check=True)
        _simules = {}
        for ligne in p.stdout.decode("utf-8").splitlines():
            champs = {}
            for c in ligne.split():
                cle, valeur = c.split("=", 1)
                try:
                    champs[cle] = float(valeur) if "." in valeur else int(valeur)
                except ValueError:
                    champs[cle] = valeur
            _simules[champs["modele"]] = champs
    return _simules


def simule(modele):
    """The simulator's traits of the model."""
    s = modeles_simulateur()
    verifie(modele in s, "modèle inconnu du simulateur : %s" % modele)
    return s[modele]


class Lignes:
    """Lines of a pipe, read with a deadline."""

    def __init__(self, flux):
        self.fd = flux.fileno()
        self.tampon = b""

    def lit(self, delai):
        fin = time.monotonic() + delai
        while b"\n" not in self.tampon:
            reste = fin - time.monotonic()
            if reste <= 0:
                raise Echec("pas de réponse en %.0f s" % delai)
            pret, _, _ = select.select([self.fd], [], [], reste)
            if pret:
                bloc = os.read(self.fd, 65536)
                if not bloc:
                    raise Echec("fin du flux")
                self.tampon += bloc
        ligne, self.tampon = self.tampon.split(b"\n", 1)
        return ligne.decode("utf-8")


class Simulateur:
    def __init__(self, dossier, modele, options=()):
        self.lien = os.path.join(dossier, "pty")
        self.env = dict(os.environ, PYLEX_ZVK2_SOCKET=os.path.join(dossier, "zvk2.sock"))
        commande = [os.path.join(BIN, "pylex-sim"), "--model", modele, "--no-prompt",
                    "--noise", "0", "--seed", "1", *options]
        if simule(modele)["liaison"] != "usb":
            commande += ["--link", self.lien]
        self.p = subprocess.Popen(commande, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  env=self.env)
        self.sortie = Lignes(self.p.stdout)
        while True:
            ligne = self.sortie.lit(10)
            if ligne.startswith("pty "):
                self.pty = ligne[4:]
            if ligne == "pret":
                break

    def commande(self, texte):
        self.p.stdin.write((texte + "\n").encode())
        self.p.stdin.flush()
        donnees = []
        while True:
            ligne = self.sortie.lit(10)
            if ligne.startswith("ok") or ligne.startswith("erreur"):
                verifie(ligne.startswith("ok"), "simulateur : %s -> %s" % (texte, ligne))
                self.finale = ligne
                return donnees
            if not ligne.startswith("pty "):
                donnees.append(ligne)

    def journal(self, au_moins=0):
        # What the program sent may still be on its way: wait for it a little.
        fin = time.monotonic() + 3
        while True:
            lignes = [l.split(" ", 1)[1] if " " in l else "" for l in self.commande("journal 2000")]
            if len(lignes) >= au_moins or time.monotonic() > fin:
                return lignes
            time.sleep(0.05)

    def vide_journal(self):
        self.commande("journal vider")

    def ferme(self):
        try:
            self.p.stdin.write(b"quitter\n")
            self.p.stdin.flush()
            self.p.wait(5)
        except Exception:
            self.p.kill()
            self.p.wait()


class Cli:
    def __init__(self, dossier, modele, port=None, ports=None, num=None, env=None):
        self.reglages = os.path.join(dossier, "vilmaro.ini")
        with open(self.reglages, "w") as f:
            f.write("[Ports]\r\nPeripheriques=0\r\n")
            for n, chemin in (ports or {}).items():
                f.write("COM%d=%s\r\n" % (n, chemin))
            if num is not None:
                f.write("[COM]\r\nNum=%d\r\n" % num)
        commande = [os.path.join(BIN, "vilmaro-cli"), "--settings", self.reglages,
                    "--model", modele, "--separator", "."]
        if port:
            commande += ["--port", port]
        self.erreurs = open(os.path.join(dossier, "cli.err"), "w")
        self.p = subprocess.Popen(commande, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=self.erreurs, env=env)
        self.sortie = Lignes(self.p.stdout)

    def commande(self, texte, delai=60):
        self.p.stdin.write((texte + "\n").encode())
        self.p.stdin.flush()
        debut = time.monotonic()
        self.ligne = self.sortie.lit(delai)
        reponse = json.loads(self.ligne)
        self.duree = time.monotonic() - debut
        return reponse

    def ok(self, texte, delai=60):
        r = self.commande(texte, delai)
        verifie(r.get("ok") is True, "%s -> %s" % (texte, r))
        return r

    def quitte(self):
        r = self.commande("quit", 30)
        verifie(r == {"ok": True}, "quit -> %s" % r)
        self.p.wait(30)
        self.erreurs.close()
        return self.p.returncode


# --- the simulator's physics (sim/README.md), to know what it sent

def longueur_onde(j):
    return 410.0 + 0.8 * j


def lampe(l):
    return math.exp(-0.5 * ((l - 600.0) / 130.0) ** 2)


def arrondi(x):
    return int(math.floor(x + 0.5)) if x >= 0 else -int(math.floor(-x + 0.5))


def comptes(modele, exposition, transmission):
    t = simule(modele)
    dark = t["noir"]
    gain = (0.85 * t["compte_max"] - dark) / t["pose_reference"] * exposition
    valeurs = []
    for j in range(500):
        if modele == "ZVT" and (j < 16 or j > 484):
            v = 8.0
        else:
            l = longueur_onde(j)
            v = dark + gain * lampe(l) * min(max(transmission(l), 0.0), 1.0)
        valeurs.append(min(max(arrondi(v), t["compte_min"]), t["compte_max"]))
    return valeurs


def solvant(_):
    return 1.0


def noir(_):
    return 0.0


def filtre_vert(l):
    return 0.02 + 0.58 * math.exp(-0.5 * ((l - 534.0) / 12.0) ** 2)


def bleu(c):
    def t(l):
        eps = 50 * (math.exp(-0.5 * ((l - 610) / 30) ** 2) +
                    0.25 * math.exp(-0.5 * ((l - 560) / 22) ** 2))
        a = eps * c
        if a > 2:
            a = 2 + (a - 2) / (1 + (a - 2))
        return 10 ** (-a)
    return t


def verifie_comptes(cli, rangee, modele, exposition, transmission, quoi):
    recus = cli.ok("raw " + rangee)["values"]
    attendus = comptes(modele, exposition, transmission)
    ecarts = [i for i in range(500) if abs(recus[i] - attendus[i]) > 1]
    verifie(not ecarts, "%s : %d points diffèrent, premier %s : reçu %s, envoyé %s" %
            (quoi, len(ecarts), ecarts[:1], [recus[i] for i in ecarts[:3]],
             [attendus[i] for i in ecarts[:3]]))


# --- cases

def lignes_reinit(modele, dossier_donnees):
    def image(nom):
        with open(os.path.join(dossier_donnees, nom)) as f:
            return [l.rstrip("\r\n") for l in f if l.strip()]
    if modele == "ZVK":
        return (["YRESET", "YBUFFER 0 16146 1024", "XSTOPS 0", "YINTEGER", "YCAL 2 1"] +
                image("utilitaire-zvk-bas.hex") + image("utilitaire-zvk-haut.hex"))
    if modele == "ZVT":
        return ["XRESET"] + image("utilitaire-zvt.hex")
    if modele == "PylexLab":
        return ["hex:6C 00 00 00 00 00 00"]
    return [{"ZVT2": "W", "Ambulant": "Z", "ZVK2": "W"}[modele] + "RESET"]


def cas_lectures(dossier, modele):
    """Detection on the stored port, reset lines, then every kind of reading."""
    sim = Simulateur(dossier, modele)
    usb = par_usb(modele)
    env = sim.env
    cli = Cli(dossier, modele, ports=None if usb else {3: sim.lien}, num=3, env=env)
    try:
        r = cli.ok("detect")
        verifie(r["found"] is True, "detect : %s" % r)
        if not usb:
            verifie(r["port"] == 3 and r["path"] == sim.lien, "port : %s" % r)
        verifie(r["model"] == modele, "modèle : %s" % r)
        attendu_version = {"ZVT2": "ZVT2", "ZVK": "ZVK", "Ambulant": "Ambulant", "ZVT": "PYLEX",
                           "PylexLab": "PYLEXLAB", "ZVK2": "ZVK2"}[modele]
        # The USB probe leaves the identification text as it was.
        verifie(attendu_version in r["version"] if not usb else r["version"] == "",
                "version : %s" % r)

        reinit = lignes_reinit(modele, BIN)
        ident = 2 if modele == "Ambulant" else 1
        journal = [l for l in sim.journal(ident + len(reinit) + (4 if usb else 0))
                   if not l.startswith("usb:")]
        verifie(journal[ident:ident + len(reinit)] == reinit,
                "réinitialisation : %s" % journal[:ident + len(reinit) + 2])

        sim.commande("noir")
        r = cli.ok("dark")
        # The dark level is the mean of the points used; the Pylex Lab divides its sum
        # over 471 points by 473.
        noir_sim = int(simule(modele)["noir"])
        zero = noir_sim * 471 // 473 if modele == "PylexLab" else noir_sim
        verifie(r["valid"] is True and r["zero"] == zero, "dark : %s" % r)
        verifie_comptes(cli, "noir", modele, 0, noir, "noir")

        sim.commande("solvant")
        r = cli.ok("blank", 120)
        verifie(r["valid"] is True and r["abandoned"] is False, "blank : %s" % r)
        pose = r["pose"]
        verifie_comptes(cli, "blanc", modele, pose, solvant, "blanc")

        sim.commande("vert")
        r = cli.ok("green")
        verifie(r["valid"] is True and abs(r["indiceVert"] - 155) <= 2, "green : %s" % r)
        verifie_comptes(cli, "brut", modele, pose, filtre_vert, "vert")

        sim.commande("solution bleu 0.01")
        r = cli.ok("wavelength 610")
        verifie(r["lambdaBeer"] == 610, "wavelength : %s" % r)
        r = cli.ok("spectrum")
        points = r["points"]
        # From 400 nm (or the first CCD point) to 800 nm.
        # (on the ZVT, within its useful CCD range).
        debut = 440 if modele == "ZVT" else 412
        verifie(len(points) > 300 and 399 <= points[0][0] <= debut and 796 <= points[-1][0] <= 801,
                "spectrum : %d points de %s à %s" % (len(points), points[0], points[-1]))
        verifie_comptes(cli, "brut", modele, pose, bleu(0.01), "spectre")
        a610 = min(points, key=lambda p: abs(p[0] - 610))[1]
        verifie(a610 is not None and abs(a610 - 0.509) < 0.06, "A(610 nm) = %s" % a610)

        r = cli.ok("measure")
        verifie(abs(r["absorbance"] - 0.509) < 0.06, "measure : %s" % r)

        sim.commande("solvant")
        r = cli.ok("beer-blank", 120)
        if modele != "ZVT":
            verifie(r["valid"] is True, "beer-blank : %s" % r)
            sim.commande("solution bleu 0.01")
            r = cli.ok("measure")
            verifie(abs(r["absorbance"] - 0.509) < 0.06, "measure après blanc Beer : %s" % r)
        verifie(cli.quitte() == 0, "code de sortie")
        if modele == "ZVT":
            time.sleep(0.3)
            verifie(sim.journal()[-1] == "XRESET", "fermeture : %s" % sim.journal()[-1:])
    finally:
        sim.ferme()


def cas_balayage(dossier, modele):
    """The stored port does not exist: the scan finds the interface on another."""
    sim = Simulateur(dossier, modele)
    cli = Cli(dossier, modele, ports={2: os.path.join(dossier, "absent"),
                                      4: "/dev/null-pas-un-port", 5: sim.lien}, num=2)
    try:
        r = cli.ok("detect")
        verifie(r["found"] is True and r["port"] == 5, "detect : %s" % r)
        r = cli.ok("status")
        verifie(r["present"] is True, "status : %s" % r)
        cli.quitte()
        with open(cli.reglages, encoding="cp1252") as f:
            texte = f.read()
        verifie("Num=5" in texte, "NumCom enregistré : %s" % texte)
    finally:
        sim.ferme()


def cas_absente(dossier, modele):
    """Nothing answers: the absent panel names the model and the port."""
    sim = Simulateur(dossier, modele)
    usb = par_usb(modele)
    cli = Cli(dossier, modele, ports=None if usb else {1: sim.lien}, env=sim.env)
    try:
        sim.commande("debrancher")
        r = cli.ok("detect")
        lieu = "USB" if usb else sim.lien
        verifie(r["found"] is False and
                r["absent"] == texte(modele) + " non connectée sur " + lieu, "detect : %s" % r)
        r = cli.commande("dark")
        verifie(r["ok"] is False and "non connectée" in r["error"], "dark sans Pylex : %s" % r)
        sim.commande("brancher")
        r = cli.ok("detect")
        verifie(r["found"] is True, "detect après rebranchement : %s" % r)
        cli.quitte()
    finally:
        sim.ferme()


def cas_reinit_zvt(dossier, modele):
    """A second reset of a ZVT whose utility is loaded sends no image."""
    sim = Simulateur(dossier, "ZVT")
    cli = Cli(dossier, "ZVT", port=sim.lien)
    try:
        cli.ok("detect")
        verifie(len([l for l in sim.journal(25) if l.startswith(":")]) == 23, "image chargée")
        sim.vide_journal()
        cli.ok("reset")
        time.sleep(0.3)
        verifie(sim.journal(1) == ["XRESET"], "second reset : %s" % sim.journal())
        cli.quitte()
    finally:
        sim.ferme()


def prepare_references(sim, cli, modele):
    cli.ok("detect")
    sim.commande("noir")
    cli.ok("dark")
    sim.commande("solvant")
    return cli.ok("blank", 120)["pose"]


def cas_fautes(dossier, modele):
    """Garbage, short and long replies, lost and added bytes, a line cut mid-frame."""
    sim = Simulateur(dossier, modele)
    usb = par_usb(modele)
    cli = Cli(dossier, modele, port=None if usb else sim.lien, env=sim.env)
    try:
        if not usb:
            sim.commande("faute parasite 12")
            verifie(cli.ok("detect")["found"] is True, "détection après parasites")
            sim.commande("ident " + "ZVT2 " * 80)
            if modele == "ZVT2":
                r = cli.ok("detect")
                verifie(r["found"] is True and len(r["version"]) == 255, "réponse longue : %s" % r)
            sim.commande("ident")
        pose = prepare_references(sim, cli, modele)

        # A cut frame: the reading never ends; the link gives it up at its bound, and the
        # command answers the link's reason (some bytes came: too slow).
        sim.commande("faute coupe 300")
        r = cli.commande("spectrum", 30)
        verifie(r["ok"] is False and r["error"].startswith("Lecture trop lente : "),
                "trame coupée : %s" % r)
        verifie(cli.duree < 10, "abandon en %.1f s" % cli.duree)
        cli.ok("spectrum")
        verifie_comptes(cli, "brut", modele, pose, solvant, "lecture suivante")

        if modele != "ZVT":
            sim.commande("faute perte 501")
            r = cli.commande("spectrum", 30)
            verifie(r["ok"] is False, "octet perdu : %s" % r)
            cli.ok("spectrum")
            verifie_comptes(cli, "brut", modele, pose, solvant, "après un octet perdu")

            # A byte lost and one added further on: the length is right, the words between
            # are shifted by one byte. The reading is refused, the next one is whole.
            for commande in ("spectrum", "measure"):
                sim.commande("faute perte 501")
                sim.commande("faute ajout 601 0x00")
                r = cli.commande(commande, 30)
                verifie(r["ok"] is False and r["error"] == "Trame de Pylex corrompue : lecture "
                        "abandonnée", "octet perdu puis ajouté, %s : %s" % (commande, r))
                verifie_comptes(cli, "brut", modele, pose, solvant,
                                "rangée après un octet perdu puis ajouté")
                cli.ok("spectrum")
        else:
            # One byte a point: the ZVT sees the added byte, which stands out of its lit
            # neighbours (0x00 reads as 255), not the lost one.
            sim.commande("faute perte 201")
            sim.commande("faute ajout 301 0x00")
            r = cli.commande("spectrum", 30)
            verifie(r["ok"] is False and r["error"] == "Trame de Pylex corrompue : lecture "
                    "abandonnée", "octet perdu puis ajouté : %s" % r)
            verifie_comptes(cli, "brut", modele, pose, solvant,
                            "rangée après un octet perdu puis ajouté")
            cli.ok("spectrum")

        # A byte too many, or garbage before the frame: bytes still come after the frame's
        # end. The reading is refused, its raw row keeps the last whole reading, and the
        # next reading is whole.
        propre = cli.ok("spectrum")["points"]
        for faute, commande in (("ajout 501", "spectrum"), ("parasite 8", "spectrum"),
                                ("ajout 501", "measure"), ("parasite 8", "measure")):
            sim.commande("faute " + faute)
            r = cli.commande(commande, 30)
            verifie(r["ok"] is False and r["error"] == "Trame de Pylex corrompue : lecture "
                    "abandonnée", "%s, %s : %s" % (faute, commande, r))
            verifie(cli.duree < 5, "%s refusé en %.1f s" % (faute, cli.duree))
            verifie_comptes(cli, "brut", modele, pose, solvant, "rangée après %s" % faute)
            verifie(cli.ok("spectrum")["points"] == propre, "lecture après %s" % faute)

        # At the line's pace, a byte added just before the frame's last one: the frame's
        # length is in a character before the true last byte comes, which the quiet wait
        # after the frame must still see.
        sim.commande("cadence oui")
        sim.commande("faute ajout %d" % ((509 if modele == "ZVT" else 1000) - 1))
        r = cli.commande("spectrum", 30)
        verifie(r["ok"] is False and r["error"] == "Trame de Pylex corrompue : lecture "
                "abandonnée", "octet en trop au rythme de la ligne : %s"
                % r.get("error", "lecture acceptée"))
        verifie(cli.ok("spectrum")["points"] == propre, "lecture cadencée après l'octet en trop")
        sim.commande("cadence non")

        # The line closes in the middle of a frame.
        sim.commande("faute rupture 500")
        r = cli.commande("spectrum", 30)
        verifie(r["ok"] is False, "rupture : %s" % r)
        if usb:
            verifie("ZVK II non branchée" in r["error"], "rupture USB : %s" % r)
        else:
            verifie("perdue" in r["error"], "rupture : %s" % r)
        r = cli.commande("spectrum", 10)
        verifie(r["ok"] is False and "non connectée" in r["error"], "après rupture : %s" % r)
        r = cli.ok("detect")
        verifie(r["found"] is True, "nouvelle détection : %s" % r)
        cli.ok("spectrum")
        verifie_comptes(cli, "brut", modele, pose, solvant, "après la rupture")
        verifie(cli.quitte() == 0, "code de sortie")
    finally:
        sim.ferme()


def cas_lent(dossier, modele):
    """A reply that trickles is given up at the reading's bound, a late one is taken."""
    sim = Simulateur(dossier, modele)
    usb = par_usb(modele)
    cli = Cli(dossier, modele, port=None if usb else sim.lien, env=sim.env)
    try:
        pose = prepare_references(sim, cli, modele)
        propre = cli.ok("spectrum")["points"]
        # Late but whole: taken.
        sim.commande("faute lent 2000")
        verifie(cli.ok("spectrum")["points"] == propre, "réponse en retard")
        # One byte every 10 ms: 10 s for the frame, far beyond the frame at the line's
        # speed, the exposure and the margin (about 4 s).
        for commande in ("spectrum", "measure"):
            sim.commande("faute lent 0 10")
            r = cli.commande(commande, 30)
            verifie(r["ok"] is False and r["error"].startswith("Lecture trop lente : "),
                    "%s goutte à goutte : %s" % (commande, r))
            verifie(2.5 < cli.duree < 6, "%s abandonné en %.1f s" % (commande, cli.duree))
            # The rest of the trickle reaches nobody; once it is over, a reading is whole.
            fin = time.monotonic() + 15
            while time.monotonic() < fin:
                sim.commande("etat")
                if " en_attente=0" in sim.finale:
                    break
                time.sleep(0.2)
            verifie(cli.ok("spectrum")["points"] == propre, "lecture après %s" % commande)
        verifie_comptes(cli, "brut", modele, pose, solvant, "après la lenteur")
        verifie(cli.quitte() == 0, "code de sortie")
    finally:
        sim.ferme()


def cas_muet(dossier, modele):
    """An interface that stops answering: every command ends within its bound."""
    sim = Simulateur(dossier, modele)
    usb = par_usb(modele)
    cli = Cli(dossier, modele, port=None if usb else sim.lien, env=sim.env)
    try:
        prepare_references(sim, cli, modele)
        sim.commande("faute muet 100")
        for commande in ("spectrum", "measure", "dark"):
            r = cli.commande(commande, 30)
            verifie(r["ok"] is False and cli.duree < 10, "%s muet : %s en %.1f s" %
                    (commande, r, cli.duree))
        sim.commande("faute aucune")
        cli.ok("spectrum")
        verifie(cli.quitte() == 0, "code de sortie")
    finally:
        sim.ferme()


def cas_modeles(dossier, _):
    """The simulator's models are the program's, and --model takes each name "models" gives."""
    programme = modeles_programme()
    simules = list(modeles_simulateur().values())
    verifie([m["nom"] for m in programme] == [s["modele"] for s in simules],
            "modèles : programme %s, simulateur %s" % ([m["nom"] for m in programme],
                                                       [s["modele"] for s in simules]))
    for m, s in zip(programme, simules):
        verifie(m["liaison"] == s["liaison"], "liaison de %s : %s, %s" % (m["nom"], m, s))
        if m["liaison"] == "serie":
            verifie(m["vitesse"] == s["vitesse"], "vitesse de %s : %s, %s" % (m["nom"], m, s))
        verifie(m["texte"].startswith("Pylex ") and len(set(x["texte"] for x in programme)) ==
                len(programme), "texte de %s : %s" % (m["nom"], m))
        cli = Cli(dossier, m["nom"])
        r = cli.ok("status")
        verifie(r["model"] == m["nom"], "--model %s : %s" % (m["nom"], r))
        verifie(cli.quitte() == 0, "code de sortie")


CAS = {"lectures": cas_lectures, "balayage": cas_balayage, "absente": cas_absente,
       "reinit-zvt": cas_reinit_zvt, "fautes": cas_fautes, "muet": cas_muet,
       "lent": cas_lent, "modeles": cas_modeles}


def lance_cas(cas, prefixe):
    """Runs the case named on the command line in a scratch folder: 0 when it passed."""
    global BIN
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("cas", choices=sorted(cas))
    parser.add_argument("modele", nargs="?", default="ZVT2")
    a = parser.parse_args()
    BIN = os.path.abspath(a.bin)
    dossier = tempfile.mkdtemp(prefix=prefixe)
    try:
        cas[a.cas](dossier, a.modele)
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
    sys.exit(lance_cas(CAS, "vilmaro-e2e-"))
