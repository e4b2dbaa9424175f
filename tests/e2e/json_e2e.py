#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end tests of vilmaro-cli's answers as JSON: a lesson that sends every command
that answers (models, references, the five modes, analyses, exports, markers, errors)
against pylex-sim, and on every answer line the writer's promises: one line of strict
JSON in UTF-8, an object whose first key is "ok", the fields in the order the CLI's
contract lists them, every number in its shortest form that reads back as the same
double (as C++'s std::to_chars writes it), never -0, never NaN or Infinity, text kept
as UTF-8 (never a \\u escape above U+001F), a byte of invalid UTF-8 as U+FFFD.

    json_e2e.py --bin BUILD/bin lecon MODEL
    json_e2e.py --bin BUILD/bin --enregistre FILE lecon MODEL   (also writes the answers)
"""

import argparse
import json
import math
import os
import re
import shutil
import sys
import tempfile
import time
from decimal import Decimal

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import liaison_e2e as L  # noqa: E402
from liaison_e2e import Echec, verifie  # noqa: E402

# The fields each answer lists first, in the contract's order (after "ok").
ORDRE = {
    "detect": ["found", "model", "port"],
    "dark": ["zero", "valid", "deltatCCD"],
    "blank": ["pose", "nbrePose", "valid", "abandoned", "evaluations"],
    "blank-manual": ["pose", "nbrePose", "valid"],
    "green": ["indiceVert", "valid", "lambda"],
    "wavelength": ["indiceBeer", "lambdaBeer"],
    "beer-blank": ["poseBeer", "valid"],
    "measure": ["absorbance"],
    "spectrum": ["points"],
    "scan": ["duree", "nombre", "deltat"],
    "start": ["state"],
    "stop": ["state"],
    "wait": ["state", "Nbre"],
    "enter": ["Nbre", "absorbance"],
    "undo": ["Nbre"],
    "reset-data": ["Nbre"],
    "status": ["mode", "state", "Nbre", "noir", "blanc", "vert", "lambdaBeer", "model"],
    "clip": ["text"],
    "models": ["modeles"],
    "modes": ["modes"],
    "limits": ["limites"],
    "open": ["mode", "Nbre"],
}
# Inner objects and their order.
ORDRE_OBJETS = {
    "origine": ["pente", "r2"],
    "droite": ["pente", "ordonnee", "r2", "ecartPente", "ecartOrdonnee"],
    "sante": ["saturation", "lumiereFaible", "blancAge", "noirAge"],
}
ORDRE_FIT_CINETIQUE = ["ordre", "k", "ecartK", "demiVie", "r2", "debut", "fin", "ordres"]

NOMBRE = re.compile(rb'-?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][-+]?[0-9]+)?')


def forme_courte(x):
    """The number as std::to_chars(double) writes it: the shortest digits that read back as
    x (Python's repr finds the same ones), in fixed or scientific notation, whichever is
    shorter (fixed on a tie)."""
    signe, chiffres, exposant = Decimal(repr(x)).normalize().as_tuple()
    chiffres = "".join(map(str, chiffres))
    e = len(chiffres) + exposant - 1  # the power of ten of the first digit
    sci = chiffres[0] + ("." + chiffres[1:] if len(chiffres) > 1 else "") + \
        "e%s%02d" % ("-" if e < 0 else "+", abs(e))
    if e < 0:
        fixe = "0." + "0" * (-e - 1) + chiffres
    elif e + 1 >= len(chiffres):
        fixe = str(abs(int(x)))  # a whole number in fixed notation: its exact digits
    else:
        fixe = chiffres[:e + 1] + "." + chiffres[e + 1:]
    return ("-" if signe else "") + (fixe if len(fixe) <= len(sci) else sci)


def jetons_nombres(brut):
    """The number tokens of a JSON line, outside its strings."""
    jetons, i, dans_texte = [], 0, False
    while i < len(brut):
        c = brut[i:i + 1]
        if dans_texte:
            if c == b"\\":
                i += 2
                continue
            if c == b'"':
                dans_texte = False
            i += 1
        elif c == b'"':
            dans_texte = True
            i += 1
        elif c in b"-0123456789" and c:
            m = NOMBRE.match(brut, i)
            jetons.append(m.group(0).decode())
            i = m.end()
        else:
            i += 1
    return jetons


def sous_suite(attendu, cles):
    """Whether the expected keys appear in that order among the keys."""
    reste = iter(cles)
    return all(any(c == a for c in reste) for a in attendu)


def interdit(constante):
    raise ValueError("constante %s" % constante)


def verifie_reponse(commande, brut):
    """The writer's promises on one answer line (bytes, without its newline)."""
    quoi = "%s -> %r" % (commande, brut[:300])
    verifie(b"\n" not in brut and b"\r" not in brut, "plus d'une ligne : " + quoi)
    try:
        texte = brut.decode("utf-8")
    except UnicodeDecodeError as e:
        raise Echec("pas en UTF-8 (%s) : %s" % (e, quoi))
    paires = []

    def garde_paires(p):
        paires.append(p)
        return dict(p)

    try:
        valeur = json.loads(texte, object_pairs_hook=garde_paires, parse_constant=interdit)
    except ValueError as e:
        raise Echec("JSON refusé (%s) : %s" % (e, quoi))
    verifie(isinstance(valeur, dict), "pas un objet : " + quoi)
    # The outer object is the last one closed.
    cles = [k for k, _ in paires[-1]]
    verifie(cles[0] == "ok" and isinstance(valeur["ok"], bool), "\"ok\" d'abord : " + quoi)
    for p in paires:
        noms = [k for k, _ in p]
        verifie(len(noms) == len(set(noms)), "clé en double : " + quoi)
    if valeur["ok"] is False:
        verifie(cles[:2] == ["ok", "error"] and isinstance(valeur["error"], str) and
                valeur["error"], "erreur sans message : " + quoi)
    else:
        nom = commande.split(" ", 1)[0]
        attendu = ORDRE.get(nom, [])
        if nom == "fit" and "ordres" in valeur:
            attendu = ORDRE_FIT_CINETIQUE
        verifie(sous_suite(attendu, cles[1:]), "ordre des champs %s : %s" % (attendu, quoi))
        for p in paires[:-1]:
            noms = [k for k, _ in p]
            for objet, ordre in ORDRE_OBJETS.items():
                if noms and noms[0] == ordre[0] and objet in valeur and \
                        set(ordre) <= set(noms):
                    verifie(sous_suite(ordre, noms), "ordre dans %s : %s" % (objet, quoi))
    for jeton in jetons_nombres(brut):
        x = float(jeton)
        verifie(math.isfinite(x), "nombre infini : %s dans %s" % (jeton, quoi))
        verifie(not (x == 0 and jeton.startswith("-")), "-0 : " + quoi)
        verifie(jeton == forme_courte(x),
                "%s n'est pas la forme la plus courte %s : %s" % (jeton, forme_courte(x), quoi))
    # Text stays as UTF-8: a \u escape is only for a control character.
    for h in re.findall(rb"\\u([0-9a-fA-F]{4})", brut):
        verifie(int(h, 16) < 0x20, "\\u%s au lieu de l'UTF-8 : %s" % (h.decode(), quoi))
    return valeur


class Lecon:
    """vilmaro-cli against the simulator; every answer checked, and kept."""

    def __init__(self, dossier, modele):
        self.sim = L.Simulateur(dossier, modele)
        usb = L.par_usb(modele)
        self.cli = L.Cli(dossier, modele, ports=None if usb else {3: self.sim.lien}, num=3,
                         env=self.sim.env)
        self.reponses = []

    def envoie(self, commande, delai=120):
        """Sends one command (text, or bytes for a line that is not UTF-8)."""
        octets = commande if isinstance(commande, bytes) else commande.encode()
        self.cli.p.stdin.write(octets + b"\n")
        self.cli.p.stdin.flush()
        tampon = self.cli.sortie
        fin = time.monotonic() + delai
        while b"\n" not in tampon.tampon:
            # The line is read as bytes: its decoding is one of the checks.
            import select
            reste = fin - time.monotonic()
            verifie(reste > 0, "pas de réponse à %r" % commande)
            pret, _, _ = select.select([tampon.fd], [], [], reste)
            if pret:
                bloc = os.read(tampon.fd, 65536)
                verifie(bloc, "fin du flux après %r" % commande)
                tampon.tampon += bloc
        brut, tampon.tampon = tampon.tampon.split(b"\n", 1)
        nom = octets.decode("utf-8", "replace")
        self.reponses.append(brut)
        return verifie_reponse(nom, brut)

    def ok(self, commande, delai=120):
        r = self.envoie(commande, delai)
        verifie(r["ok"] is True, "%r -> %s" % (commande, r))
        return r


def jusqua(l, n):
    """Lets the run go on until it holds n points (the run's own pace). The answers are
    checked, not kept: how many there are depends on the pace."""
    fin = time.monotonic() + 60
    while l.ok("status")["Nbre"] < n:
        l.reponses.pop()
        verifie(time.monotonic() < fin, "%d points attendus en 60 s" % n)
        time.sleep(0.5)
    l.reponses.pop()


def cas_lecon(dossier, modele):
    """The lesson: each command that answers, in each mode, with good and bad arguments."""
    l = Lecon(dossier, modele)
    global LECON
    LECON = l
    sim = l.sim
    fichier = lambda nom: os.path.join(dossier, nom)  # noqa: E731
    try:
        for c in ("models", "modes", "limits", "status", "raw brut", "dark"):
            l.envoie(c)
        l.ok("detect")
        l.ok("status")
        sim.commande("noir")
        l.ok("dark")
        sim.commande("solvant")
        l.ok("blank")
        l.envoie("blank-manual 1")
        l.ok("blank")
        sim.commande("vert")
        l.ok("green")
        sim.commande("solvant")
        for c in ("wavelength 610", "wavelength 1e9", "green-filter 546", "generation auto",
                  "transmittance on", "transmittance off", "raw blanc", "raw noir", "raw x",
                  "limits", "status", "spectrum"):
            l.envoie(c)
        # "Clavier": standards, the line, an unknown, the results, "Défaire".
        l.ok("mode clavier")
        l.envoie("beer-blank")
        l.envoie("fit")
        for i, c in enumerate((0.005, 0.01, 0.015, 0.02)):
            sim.commande("solution bleu %g" % c)
            l.envoie("measure")
            l.ok("enter %g" % c)
        sim.commande("solution bleu 0.0125")
        for c in ("fit", "fit 1", "calcul", "results", "status", "clip", "undo", "fit",
                  "enter abc", "export " + fichier("clavier.txt"),
                  "export " + fichier("clavier.csv"), "export " + fichier("clavier.png") + " 320 200",
                  "export " + fichier("clavier.svg"), "export " + fichier("x.png") + " 0 0",
                  "export", "open " + fichier("clavier.txt"), "open", "open " + fichier("rien"),
                  "reset-data"):
            l.envoie(c)
        # "Cinétique": a short run on a fading dye, markers in UTF-8, in bad UTF-8, with a tab.
        l.ok("mode cinetique")
        l.envoie("scan 6 3")
        l.envoie("scan x y")
        l.ok("scan 30 10")
        l.envoie("auto off")
        l.envoie("deltaabs 0.05")
        sim.commande("reaction bleu 0.02 0.05")
        l.ok("start")
        l.ok("marker « 2 mL » d'acide, λ = 610 nm")
        l.ok(b"marker \xff\xfe octets \xc3 faux \xe2\x82")
        l.ok("marker tab\there")
        l.ok("markers")
        jusqua(l, 4)
        for c in ("stop", "wait", "markers", "fit", "fit 0", "fit 1", "fit 2", "fit 3",
                  "results", "peak", "status", "clip", "export " + fichier("cinetique.csv"),
                  "export " + fichier("cinetique.svg")):
            l.envoie(c)
        # The spectrum modes.
        l.ok("mode spectre")
        l.envoie("peak")
        sim.commande("solution bleu 0.02")
        for c in ("spectrum", "peak", "fit", "results", "export " + fichier("spectre.jdx"),
                  "export " + fichier("spectre.svg") + " 640 360", "clip"):
            l.envoie(c)
        l.ok("mode spectre-clavier")
        for c in (0.01, 0.02):
            sim.commande("solution bleu %g" % c)
            l.envoie("spectrum")
            l.envoie("enter %g" % c)
        for c in ("peak", "results", "export " + fichier("serie"), "export " + fichier("serie.jdx"),
                  "export " + fichier("serie.svg"), "open " + fichier("serie.kvx"), "status"):
            l.envoie(c)
        l.ok("mode spectre-temps")
        l.ok("scan 30 10")
        l.ok("start")
        jusqua(l, 2)
        for c in ("stop", "wait", "peak", "results", "status", "mode nulle-part", "inconnue",
                  b"\xff\xfe?", "marker ici"):
            l.envoie(c)
        verifie(l.envoie("quit") == {"ok": True}, "quit")
        l.cli.p.wait(30)
        # The checks above must have seen what they check.
        tout = b"\n".join(l.reponses)
        verifie("« 2 mL » d'acide, λ = 610 nm".encode() in tout, "repère en UTF-8 perdu")
        verifie("\ufffd".encode() in tout, "octets faux sans U+FFFD")
        verifie(b"tab\\u0009here" in tout, "tabulation non échappée")
        verifie(sum(1 for r in l.reponses if r.startswith(b'{"ok":false')) >= 10, "erreurs")
        print("%s : %d réponses, %d nombres" %
              (modele, len(l.reponses), sum(len(jetons_nombres(r)) for r in l.reponses)))
    finally:
        sim.ferme()
    return l.reponses


LECON = None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--enregistre")
    parser.add_argument("cas", choices=["lecon"])
    parser.add_argument("modele", nargs="?", default="ZVT2")
    a = parser.parse_args()
    L.BIN = os.path.abspath(a.bin)
    dossier = tempfile.mkdtemp(prefix="vilmaro-json-")
    try:
        reponses = cas_lecon(dossier, a.modele)
        if a.enregistre:
            with open(a.enregistre, "wb") as f:
                f.write(b"\n".join(r.replace(dossier.encode(), b"DOSSIER") for r in reponses) +
                        b"\n")
    except Echec as e:
        print("ÉCHEC lecon %s : %s" % (a.modele, e), file=sys.stderr)
        if LECON:
            sys.stderr.write("dernières réponses :\n%s\n" % b"\n".join(
                r[:200] for r in LECON.reponses[-40:]).decode("utf-8", "replace"))
        erreurs = os.path.join(dossier, "cli.err")
        if os.path.exists(erreurs):
            with open(erreurs) as f:
                sys.stderr.write(f.read()[-3000:])
        return 1
    finally:
        shutil.rmtree(dossier, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
