#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end tests of the settings file, the arguments and the ending of vilmaro-cli,
without an interface: each case runs the real CLI on a settings path prepared for it
and checks what it said, how it ended and what is left at the path.

    fichiers_e2e.py --bin BUILD/bin CASE

CASE: reglages (hostile settings paths), limite (a file-size limit while saving),
arguments (port numbers and scan values), sigterm (ended by SIGTERM), langue (the
messages' language: the setting, LANGUAGE, LANG).
"""

import argparse
import json
import os
import resource
import signal
import stat
import subprocess
import sys
import tempfile
import time

PORTS = "[Ports]\r\nPeripheriques=0\r\n"


class Echec(Exception):
    pass


def verifie(condition, message):
    if not condition:
        raise Echec(message)


def cli(chemin, entree="status\nquit\n", arguments=(), **options):
    """Runs the CLI to its end; a run that does not end in 10 s is a hang."""
    commande = [os.path.join(BIN, "vilmaro-cli"), "--settings", chemin, *arguments]
    debut = time.monotonic()
    try:
        r = subprocess.run(commande, input=entree.encode(), capture_output=True, timeout=10,
                           **options)
    except subprocess.TimeoutExpired:
        raise Echec("%s : bloqué plus de 10 s" % chemin)
    return r, time.monotonic() - debut


def etat(chemin):
    """What sits at the path: its kind, mode and bytes, without opening a pipe or device."""
    s = os.lstat(chemin)
    octets = None
    if stat.S_ISREG(s.st_mode):
        with open(chemin, "rb") as f:
            octets = f.read()
    return stat.S_IFMT(s.st_mode), stat.S_IMODE(s.st_mode), octets


def reglages(dossier):
    gros = PORTS + "".join("[Etranger%d]\r\nCle=%s\r\n" % (i, "x" * 60) for i in range(16000))
    gros += "[Ports]\r\nCOM7=/dev/ttyGARDE\r\n"
    verifie(len(gros) > 1 << 20, "le gros fichier doit dépasser 1 Mio")
    root = os.geteuid() == 0

    def ecrit(nom, texte, mode=0o644):
        chemin = os.path.join(dossier, nom)
        with open(chemin, "w", newline="") as f:
            f.write(texte)
        os.chmod(chemin, mode)
        return chemin

    cible = ecrit("cible.ini", PORTS + "[Etranger]\r\nCle=gardee\r\n")
    os.symlink(cible, os.path.join(dossier, "lien.ini"))
    os.mkfifo(os.path.join(dossier, "tube.ini"))
    os.mkdir(os.path.join(dossier, "dossier.ini"))
    if root:  # a copy of /dev/null: what --settings /dev/null would do to the real one
        os.mknod(os.path.join(dossier, "null.ini"), 0o666 | stat.S_IFCHR, os.makedev(1, 3))
    ecrit("gros.ini", gros)
    illisible = ecrit("illisible.ini", PORTS + "[Etranger]\r\nCle=gardee\r\n", 0)
    # root reads a mode 000 file: the case runs as nobody, who owns the file.
    utilisateur = {}
    if root:
        os.chmod(dossier, 0o755)
        os.chown(illisible, 65534, 65534)
        utilisateur = {"user": 65534, "group": 65534}

    # name, reason said on standard error ("" for none), the path is kept as it was
    cas = [
        ("gros.ini", "", False),
        ("lien.ini", "", False),
        ("illisible.ini", "accès refusé", True),
        ("tube.ini", "ce n'est pas un fichier ordinaire", True),
        ("dossier.ini", "c'est un dossier", True),
    ]
    if root:
        cas.append(("null.ini", "ce n'est pas un fichier ordinaire", True))
    for nom, raison, garde in cas:
        chemin = os.path.join(dossier, nom)
        avant = etat(chemin)
        r, duree = cli(chemin, **(utilisateur if nom == "illisible.ini" else {}))
        erreurs = r.stderr.decode("utf-8", "replace")
        verifie(r.returncode == 0, "%s : code %d\n%s" % (nom, r.returncode, erreurs))
        verifie(b'"ok":true' in r.stdout, "%s : %s" % (nom, r.stdout))
        if raison:
            verifie("Impossible de lire les réglages « %s » : %s" % (chemin, raison) in erreurs,
                    "%s : message attendu (%s), reçu :\n%s" % (nom, raison, erreurs))
            verifie("n'a pas pu être lu" in erreurs, "%s : pas d'enregistrement refusé" % nom)
        else:
            verifie("Impossible" not in erreurs, "%s : %s" % (nom, erreurs))
        apres = etat(chemin)
        if garde:
            verifie(apres == avant, "%s : changé (%s -> %s)" % (nom, avant[:2], apres[:2]))
        print("%-14s %.2f s  %s" % (nom, duree, raison or "lu et enregistré"))

    # The big file is saved whole: its foreign sections and ports are all there.
    texte = etat(os.path.join(dossier, "gros.ini"))[2].decode("cp1252")
    verifie(texte.count("[Etranger") == 16000, "gros.ini : sections perdues")
    verifie("COM7=/dev/ttyGARDE" in texte and "[COM]" in texte, "gros.ini : ports perdus")
    # The link stays a link; the file it names is saved, its own keys kept.
    verifie(os.path.islink(os.path.join(dossier, "lien.ini")), "lien.ini : plus un lien")
    texte = etat(cible)[2].decode("cp1252")
    verifie("Cle=gardee" in texte and "[COM]" in texte, "cible.ini : %r" % texte)
    verifie(not [n for n in os.listdir(dossier) if ".tmp-" in n], "copies laissées")


def limite(dossier):
    """A file-size limit below the settings file's size: the save fails as on a full disk."""
    chemin = os.path.join(dossier, "vilmaro.ini")
    texte = PORTS + "[Etranger]\r\n" + "".join("Cle%d=%s\r\n" % (i, "v" * 40) for i in range(1500))
    with open(chemin, "w", newline="") as f:
        f.write(texte)
    avant = etat(chemin)
    verifie(len(avant[2]) > 32 * 1024, "fichier trop petit pour la limite")

    def borne():
        resource.setrlimit(resource.RLIMIT_FSIZE, (16 * 1024, 16 * 1024))

    r, _ = cli(chemin, preexec_fn=borne)
    erreurs = r.stderr.decode("utf-8", "replace")
    verifie(r.returncode >= 0, "tué par le signal %d" % -r.returncode)
    verifie("réglages non enregistrés" in erreurs and "fichier trop gros pour le support" in erreurs,
            "message attendu, reçu :\n%s" % erreurs)
    verifie(etat(chemin) == avant, "l'ancien fichier a changé")
    verifie(os.listdir(dossier) == ["vilmaro.ini"], "reste : %s" % os.listdir(dossier))


def arguments(dossier):
    chemin = os.path.join(dossier, "vilmaro.ini")
    with open(chemin, "w", newline="") as f:
        f.write(PORTS)
    for port in ["0", "-1", "51", "99999999999"]:
        r, _ = cli(chemin, arguments=["--port", port])
        erreurs = r.stderr.decode("utf-8", "replace")
        verifie(r.returncode == 2 and "Numéro de port : de 1 à 50" in erreurs,
                "--port %s : code %d, %s" % (port, r.returncode, erreurs))
        verifie(r.stdout == b"", "--port %s : démarré" % port)
    for port in ["1", "50", os.path.join(dossier, "ttyAbsent")]:
        r, _ = cli(chemin, arguments=["--port", port])
        verifie(r.returncode == 0 and r.stdout.startswith(b'{"ok":true'),
                "--port %s refusé : %s" % (port, r.stderr))
    # Refused scan values answer an error and leave the values as they were.
    mauvais = ["30 abc", "nan nan", "inf 10", "-5 10", "30 1.5", "30 10 x"]
    entree = "mode cinetique\nscan 30 10\n" + "".join("scan %s\n" % m for m in mauvais)
    r, _ = cli(chemin, entree=entree + "scan 60 20\nquit\n")
    lignes = r.stdout.decode().splitlines()
    verifie(len(lignes) == 3 + len(mauvais) + 1, "réponses : %s" % lignes)
    verifie('"duree":30,"nombre":10' in lignes[1], lignes[1])
    for m, ligne in zip(mauvais, lignes[2:]):
        verifie(ligne.startswith('{"ok":false,"error":"') and "mal écrit" in ligne,
                "scan %s : %s" % (m, ligne))
    verifie('"duree":60,"nombre":20' in lignes[-2], lignes[-2])


def sigterm(dossier):
    """SIGTERM ends the CLI as quit does: the settings it changed are saved."""
    chemin = os.path.join(dossier, "vilmaro.ini")
    with open(chemin, "w", newline="") as f:
        f.write(PORTS + "[Acquisition]\r\nMode=0\r\n")
    p = subprocess.Popen([os.path.join(BIN, "vilmaro-cli"), "--settings", chemin],
                         stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    p.stdin.write(b"mode cinetique\n")
    p.stdin.flush()
    verifie(b'"ok":true' in p.stdout.readline(), "mode cinetique refusé")
    p.send_signal(signal.SIGTERM)
    try:
        code = p.wait(10)
    except subprocess.TimeoutExpired:
        p.kill()
        raise Echec("pas fini 10 s après SIGTERM")
    verifie(code == 0, "code %d" % code)
    texte = etat(chemin)[2].decode("cp1252")
    verifie("Mode=1" in texte and "[COM]" in texte, "réglages non enregistrés : %r" % texte)




def langue(dossier):
    """Messages follow the setting, then LANGUAGE, then LANG; French by default."""
    absent = os.path.join(dossier, "absent", "a.kvx")
    entree = "open %s\nquit\n" % absent
    anglais = "Cannot read the file"
    francais = "Impossible de lire le fichier"
    base = {k: v for k, v in os.environ.items()
            if k not in ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG")}
    ini = os.path.join(dossier, "v.ini")
    force = os.path.join(dossier, "force.ini")
    with open(force, "wb") as f:
        f.write(b"[Affichage]\r\nLangue=en\r\n")
    cas = [
        (ini, {}, francais),
        (ini, {"LANG": "fr_FR.UTF-8"}, francais),
        (ini, {"LANG": "en_GB.UTF-8"}, anglais),
        (ini, {"LANGUAGE": "en", "LANG": "fr_FR.UTF-8"}, anglais),
        (ini, {"LANGUAGE": "de:fr", "LANG": "en_GB.UTF-8"}, francais),
        (force, {"LANG": "fr_FR.UTF-8"}, anglais),
    ]
    for chemin, env, attendu in cas:
        r, _ = cli(chemin, entree, env={**base, **env})
        premiere = r.stdout.decode("utf-8").splitlines()[0]
        reponse = json.loads(premiere)
        verifie(not reponse["ok"] and reponse["error"].startswith(attendu),
                "%s, %s : %s" % (os.path.basename(chemin), env, premiere))
    # The settings file keeps the forced language as it was.
    with open(force, "rb") as f:
        verifie(b"Langue=en\r\n" in f.read(), "Langue= perdu du fichier de réglages")
    # The core's messages too: a damaged file's line, whole sentences in either language.
    abime = os.path.join(dossier, "abime.kvx")
    with open(abime, "wb") as f:
        f.write(b"MONTALBE CURVALIS WINDOWS 1.0\r\n\xa32 NOM VAR\r\n\x88\r\nX\r\n")
    vide = os.path.join(dossier, "vide.txt")
    open(vide, "wb").close()
    # And the CLI's own: an unknown command, a badly written number, a refusal.
    entree = "open %s\nopen %s\nopen\nfrobnicate\nwavelength abc\nscan 30\nquit\n" % (
        abime, vide)
    for env, attendus in (
            ({"LANGUAGE": "en"}, ["Line 4: “A” or “T” expected", "Line 1: empty file",
                                  "open FILE", "Unknown command: frobnicate",
                                  "Badly written number", "No scan in this mode"]),
            ({"LANG": "fr_FR.UTF-8"}, ["Ligne 4 : « A » ou « T » attendu",
                                       "Ligne 1 : fichier vide", "open FICHIER",
                                       "Commande inconnue : frobnicate", "Nombre mal écrit",
                                       "Pas de balayage"])):
        r, _ = cli(ini, entree, env={**base, **env})
        reponses = [json.loads(l) for l in r.stdout.decode("utf-8").splitlines()[:6]]
        verifie(len(reponses) == len(attendus), "%s : %s" % (env, reponses))
        for reponse, attendu in zip(reponses, attendus):
            verifie(not reponse["ok"] and reponse["error"].startswith(attendu),
                    "%s : %s au lieu de %s" % (env, reponse, attendu))
    # The options' errors come before any settings file: the environment's language.
    for env, attendu in (({"LANGUAGE": "en"}, "Unknown model: X ("),
                         ({"LANG": "fr_FR.UTF-8"}, "Modèle inconnu : X (")):
        r, _ = cli(ini, arguments=["--model", "X"], env={**base, **env})
        erreurs = r.stderr.decode("utf-8", "replace")
        verifie(r.returncode == 2 and attendu in erreurs, "%s : %s" % (env, erreurs))


CAS = {"reglages": reglages, "limite": limite, "arguments": arguments, "sigterm": sigterm,
       "langue": langue}


def main():
    global BIN
    parseur = argparse.ArgumentParser()
    parseur.add_argument("--bin", required=True)
    parseur.add_argument("cas", choices=sorted(CAS))
    args = parseur.parse_args()
    BIN = os.path.abspath(args.bin)
    with tempfile.TemporaryDirectory(prefix="vilmaro-fichiers-") as dossier:
        try:
            CAS[args.cas](dossier)
        except Echec as e:
            print("ÉCHEC %s : %s" % (args.cas, e))
            return 1
    print("%s : ok" % args.cas)
    return 0


if __name__ == "__main__":
    sys.exit(main())
