#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end tests of what vilmaro-cli reads and writes, without an interface: its input
lines (too long, with a NUL byte), its closed output, the files it exports over, and the
settings file's line ends and values. Each case runs the real CLI on real files.

    entrees_e2e.py --bin BUILD/bin CASE

CASE: lecture-seule, ligne-longue, nul, sortie-fermee, fins-de-ligne, valeurs.
"""

import argparse
import json
import os
import resource
import stat
import subprocess
import sys
import tempfile
import time

PORTS = "[Ports]\r\nPeripheriques=0\r\n"
MIO = 1 << 20
NOBODY = 65534


class Echec(Exception):
    pass


def verifie(condition, message):
    if not condition:
        raise Echec(message)


def cli(reglages, entree, arguments=(), delai=20):
    """Runs the CLI to its end on bytes; a run that does not end in time is a hang."""
    commande = [os.path.join(BIN, "vilmaro-cli"), "--settings", reglages, "--separator", ".",
                *arguments]
    debut = time.monotonic()
    try:
        r = subprocess.run(commande, input=entree, capture_output=True, timeout=delai)
    except subprocess.TimeoutExpired:
        raise Echec("bloqué plus de %d s" % delai)
    return r, time.monotonic() - debut


def reponses(r):
    return [json.loads(l) for l in r.stdout.decode("utf-8").splitlines()]


def ecrit(chemin, octets, mode=0o644):
    with open(chemin, "wb") as f:
        f.write(octets)
    os.chmod(chemin, mode)
    return chemin


def lit(chemin):
    with open(chemin, "rb") as f:
        return f.read()


def cinetique(dossier):
    """A kinetics text export of 8 points, which "open" makes the current run."""
    lignes = ["t\tA", "s\t", "durée\t"] + ["%d\t%.4f" % (10 * i, 0.5 - 0.03 * i)
                                          for i in range(8)]
    return ecrit(os.path.join(dossier, "run.txt"), ("\r\n".join(lignes) + "\r\n").encode("cp1252"))


def reglages(dossier, texte=PORTS):
    return ecrit(os.path.join(dossier, "vilmaro.ini"), texte.encode("cp1252"))


def lecture_seule(dossier):
    """An export over a file its user may not write is refused; the file stays as it was."""
    ini = reglages(dossier)
    root = os.geteuid() == 0
    # name, mode, owned by nobody, refused
    cas = [("a444.txt", 0o444, False, True), ("a444.csv", 0o444, False, True),
           ("a444.png", 0o444, False, True), ("a400.txt", 0o400, False, True),
           ("a644.txt", 0o644, False, False)]
    if root:
        # root may write another user's 644 file; nobody may write a 444 one, whoever owns it
        cas += [("autre444.txt", 0o444, True, True), ("autre644.txt", 0o644, True, False)]
    entree = "open %s\n" % cinetique(dossier)
    avant = {}
    for nom, mode, autre, _ in cas:
        chemin = ecrit(os.path.join(dossier, nom), b"ancien\r\n", mode)
        if autre:
            os.chown(chemin, NOBODY, NOBODY)
        avant[nom] = os.stat(chemin)
        entree += "export %s\n" % chemin
    r, _ = cli(ini, (entree + "quit\n").encode())
    rep = reponses(r)
    verifie(len(rep) == len(cas) + 2 and rep[0]["ok"], "réponses : %s" % rep)
    for (nom, mode, autre, refuse), reponse in zip(cas, rep[1:]):
        chemin = os.path.join(dossier, nom)
        s = os.stat(chemin)
        if refuse:
            verifie(not reponse["ok"] and reponse["error"].endswith(
                "« %s » : fichier en lecture seule" % chemin), "%s : %s" % (nom, reponse))
            verifie(lit(chemin) == b"ancien\r\n", "%s : réécrit" % nom)
            verifie((s.st_ino, s.st_mode, s.st_uid) == (avant[nom].st_ino, avant[nom].st_mode,
                                                        avant[nom].st_uid), "%s : remplacé" % nom)
        else:
            verifie(reponse["ok"] and lit(chemin) != b"ancien\r\n", "%s : %s" % (nom, reponse))
            verifie(stat.S_IMODE(s.st_mode) == mode, "%s : mode %o" % (nom, s.st_mode))
    verifie(not [n for n in os.listdir(dossier) if ".tmp-" in n], "copies laissées")


def ligne_longue(dossier):
    """Long lines are read in linear time and bounded memory, answered with their start."""
    ini = reglages(dossier)

    # The input comes from a file, so that the CLI's peak size is its own (a child forked
    # from a parent holding the input would count the parent's pages).
    def lance(*morceaux):
        chemin = os.path.join(dossier, "entree")
        with open(chemin, "wb") as f:
            for octet, nombre in morceaux:
                for _ in range(nombre // MIO):
                    f.write(octet * MIO)
                f.write(octet * (nombre % MIO))
        avant = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
        with open(chemin, "rb") as f:
            debut = time.monotonic()
            try:
                r = subprocess.run([os.path.join(BIN, "vilmaro-cli"), "--settings", ini],
                                   stdin=f, capture_output=True, timeout=60)
            except subprocess.TimeoutExpired:
                raise Echec("bloqué plus de 60 s")
            duree = time.monotonic() - debut
        apres = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
        return r, duree, os.path.getsize(chemin), apres if apres > avant else None

    _, _, _, base = lance((b"status\n", 1))
    grand = 48 * MIO
    r, duree, taille, pic = lance(
        (b"frobnicate", 1), (b"x", MIO - 10), (b"\n", 1),  # the longest line taken
        (b"frobnicate", 1), (b"x", MIO - 9), (b"\n", 1),  # one byte more
        ("é".encode(), grand // 2), (b"\nstatus\n", 1),
        (b"y", grand))  # the last one never ends
    rep = reponses(r)
    verifie(len(rep) == 5, "réponses : %s" % [str(x)[:120] for x in rep])
    # The longest line is taken (and its unknown command quoted by its start only).
    verifie(rep[0]["error"].startswith("Commande inconnue : frobnicatexxx")
            and rep[0]["error"].endswith("…"), str(rep[0])[:200])
    for reponse, debut in ((rep[1], "frobnicatexxx"), (rep[2], "éé"), (rep[4], "yyy")):
        verifie(not reponse["ok"] and reponse["error"].startswith(
            "Ligne trop longue (plus de %d octets), ignorée : %s" % (MIO, debut)),
            str(reponse)[:200])
    # The next line is read as usual.
    verifie(rep[3]["ok"] and rep[3]["Nbre"] == 0, rep[3])
    verifie(len(r.stdout) < 2000, "réponses de %d octets" % len(r.stdout))
    verifie(r.returncode == 0, "code %d" % r.returncode)
    print("%d Mo en %.2f s, pic %s Ko (%s Ko pour une ligne)" % (taille // 1000000, duree, pic,
                                                               base))
    verifie(duree < 10, "%.1f s pour %d octets" % (duree, taille))
    if pic and base:
        verifie(pic - base < 16 * 1024, "mémoire : %d Ko de plus" % (pic - base))


def nul(dossier):
    """A NUL byte in a path or a text: the line is refused, nothing is written."""
    ini = reglages(dossier)
    run = cinetique(dossier)
    sortie = os.path.join(dossier, "x")
    os.mkdir(sortie)
    lignes = [b"export " + sortie.encode() + b"/a\0b.txt", b"export " + sortie.encode() + b"/c.csv\0",
              b"open " + run.encode() + b"\0.txt", b"marker a\0b", b"\0status"]
    r, _ = cli(ini, b"open " + run.encode() + b"\n" + b"\n".join(lignes) + b"\nstatus\nquit\n")
    rep = reponses(r)
    verifie(len(rep) == len(lignes) + 3 and rep[0]["ok"], "réponses : %s" % rep)
    for ligne, reponse in zip(lignes, rep[1:]):
        verifie(not reponse["ok"] and reponse["error"] ==
                "Ligne refusée : elle contient un caractère nul (octet %d)" % (ligne.index(b"\0") + 1),
                "%r : %s" % (ligne, reponse))
    verifie(rep[-2]["ok"] and rep[-2]["Nbre"] == 8, rep[-2])
    verifie(os.listdir(sortie) == [], "écrit : %s" % os.listdir(sortie))


def sortie_fermee(dossier):
    """A closed output ends the CLI as its input's end does: the settings saved, code 1."""
    ini = reglages(dossier, PORTS + "[Filtre]\r\nVert=530\r\n")
    p = subprocess.Popen([os.path.join(BIN, "vilmaro-cli"), "--settings", ini],
                         stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    p.stdin.write(b"green-filter 540\n")
    p.stdin.flush()
    verifie(b'"ok":true' in p.stdout.readline(), "green-filter refusé")
    p.stdout.close()
    # The answer to this one finds nobody; the next ones are not run.
    p.stdin.write(b"status\nmode cinetique\n")
    p.stdin.flush()
    try:
        code = p.wait(10)
    except subprocess.TimeoutExpired:
        p.kill()
        raise Echec("pas fini 10 s après la fermeture de sa sortie")
    erreurs = p.stderr.read().decode("utf-8", "replace")
    verifie(code == 1, "code %d\n%s" % (code, erreurs))
    verifie("sortie standard fermée" in erreurs, erreurs)
    texte = lit(ini).decode("cp1252")
    verifie("Vert=540" in texte and "[COM]" in texte, "réglages non enregistrés : %r" % texte)
    verifie("Mode=1" not in texte, "commande exécutée après la fermeture : %r" % texte)


def fins_de_ligne(dossier):
    """CR, LF and CR LF line ends read alike; a file that is not settings is left alone."""
    cles = ["[Ports]", "Peripheriques=0", "[Filtre]", "Vert=541", "[Balayage]", "Nombre=17"]
    for nom, fin in (("cr", "\r"), ("lf", "\n"), ("crlf", "\r\n"), ("melange", None)):
        texte = ("".join(c + ("\r", "\n", "\r\n")[i % 3] for i, c in enumerate(cles))
                 if fin is None else fin.join(cles) + fin)
        ini = ecrit(os.path.join(dossier, nom + ".ini"), texte.encode("cp1252"))
        r, _ = cli(ini, b"status\nquit\n")
        verifie("Impossible" not in r.stderr.decode("utf-8", "replace"), "%s : %s" % (nom, r.stderr))
        # Read, the values are saved back as they were, each section once.
        lignes = lit(ini).decode("cp1252").split("\r\n")
        verifie(lignes.count("[Filtre]") == 1 and "Vert=541" in lignes and
                lignes.count("[Balayage]") == 1 and "Nombre=17" in lignes,
                "%s : %r" % (nom, lignes))
    # Not settings: no section, binary; said on standard error, the file kept whole.
    for nom, octets in (("texte.ini", b"Vert=541 Nombre=17 sans section\r\n"),
                        ("binaire.ini", b"[Filtre]\r\nVert=5\x0041\r\n"),
                        ("utf16.ini", "[Filtre]\r\nVert=541\r\n".encode("utf-16-le"))):
        ini = ecrit(os.path.join(dossier, nom), octets)
        r, _ = cli(ini, b"status\nquit\n")
        erreurs = r.stderr.decode("utf-8", "replace")
        verifie("Impossible de lire les réglages « %s » : ce n'est pas un fichier de réglages"
                % ini in erreurs and "n'a pas pu être lu" in erreurs, "%s : %s" % (nom, erreurs))
        verifie(r.returncode == 0 and reponses(r)[0]["ok"], "%s : %s" % (nom, r.stdout))
        verifie(lit(ini) == octets, "%s : modifié" % nom)


def valeurs(dossier):
    """A saved value reads back as it was; no dark reference before one is taken."""
    ini = reglages(dossier, PORTS + "[Clavier]\r\nMini=1e308\r\nMaxi=-1e308\r\n")
    cli(ini, b"quit\n")
    premier = lit(ini)
    texte = premier.decode("cp1252")
    mini = float(texte.split("Mini=")[1].split("\r\n")[0])
    maxi = float(texte.split("Maxi=")[1].split("\r\n")[0])
    verifie(mini == 1e308 and maxi > mini, "Mini=%r Maxi=%r" % (mini, maxi))
    cli(ini, b"quit\n")
    verifie(lit(ini) == premier, "relu autrement : %r" % lit(ini))

    # The dark: not after a missing or unreadable file, yes after a stored plausible one.
    illisible = ecrit(os.path.join(dossier, "illisible.ini"), b"\0\0\0")
    avec = reglages(dossier, PORTS + "[Spectro]\r\nPylex=0\r\nZero=10421\r\n")
    for chemin, noir in ((os.path.join(dossier, "absent.ini"), False), (illisible, False),
                         (avec, True)):
        r, _ = cli(chemin, b"status\nquit\n")
        statut = reponses(r)[0]
        verifie(statut["noir"] is noir, "%s : %s" % (os.path.basename(chemin), statut))


CAS = {"lecture-seule": lecture_seule, "ligne-longue": ligne_longue, "nul": nul,
       "sortie-fermee": sortie_fermee, "fins-de-ligne": fins_de_ligne, "valeurs": valeurs}


def main():
    global BIN
    parseur = argparse.ArgumentParser()
    parseur.add_argument("--bin", required=True)
    parseur.add_argument("cas", choices=sorted(CAS))
    args = parseur.parse_args()
    BIN = os.path.abspath(args.bin)
    with tempfile.TemporaryDirectory(prefix="vilmaro-entrees-") as dossier:
        os.chmod(dossier, 0o755)
        try:
            CAS[args.cas](dossier)
        except Echec as e:
            print("ÉCHEC %s : %s" % (args.cas, e))
            return 1
    print("%s : ok" % args.cas)
    return 0


if __name__ == "__main__":
    sys.exit(main())
