#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end tests of the program's own file: vilmaro-cli against pylex-sim records a run in
each mode (markers, a typed quantity, a note), saves it, and a FRESH vilmaro-cli (new settings)
opens it: "status", "fit", "peak", "results" and "markers" answer the same bytes. Damaged files
are refused with why, and nothing changes.

    vilmaro_e2e.py --bin BUILD/bin CASE [MODEL]
"""

import json
import os
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import liaison_e2e as L  # noqa: E402
from liaison_e2e import verifie  # noqa: E402
from modes_e2e import ouvre, references  # noqa: E402

MODES = ("spectre", "clavier", "cinetique", "spectre-clavier", "spectre-temps")


def enregistre(sim, cli, mode):
    """A short run of the mode, with what a lesson adds to it."""
    cli.ok("mode " + mode)
    cli.ok("note Groupe 3 : %s, cuve n° 2" % mode)
    if mode == "spectre":
        sim.commande("solution bleu 0.01")
        cli.ok("spectrum")
        cli.ok("start")
        return
    if mode in ("clavier", "spectre-clavier"):
        if mode == "clavier":
            cli.ok("wavelength 610")
            sim.commande("solvant")
            cli.ok("beer-blank")
        for c in (0.004, 0.008, 0.012, 0.016):
            sim.commande("solution bleu %g" % c)
            cli.ok("measure" if mode == "clavier" else "spectrum")
            cli.ok("enter %g" % c)
        if mode == "clavier":
            sim.commande("solution bleu 0.01")
            cli.ok("calcul")
        return
    cli.ok("scan 30 10")
    sim.commande("reaction bleu 0.02 0.02")
    cli.ok("start")
    if mode == "cinetique":
        # Two markers: the fit keeps the points between them.
        time.sleep(5)
        cli.ok("marker début")
        time.sleep(5)
        cli.ok("marker fin « ajout »")
    else:
        time.sleep(8)
    r = cli.ok("stop")
    verifie(r["Nbre"] >= 2, "%s : %s" % (mode, r))


def sans_ages(ligne):
    """A status line without the references' ages, which grow with time: only whether
    they are known stays."""
    r = json.loads(ligne)
    for cle in ("blancAge", "noirAge"):
        r["sante"][cle] = r["sante"][cle] is not None
    return json.dumps(r, ensure_ascii=False)


def reponses(cli):
    """The analyses' and the state's answers, as bytes."""
    r = {}
    for commande in ("status", "fit", "peak", "results", "markers", "limits"):
        cli.commande(commande)
        r[commande] = sans_ages(cli.ligne) if commande == "status" else cli.ligne
    return r


def cas_aller_retour(dossier, modele):
    sim, cli = ouvre(dossier, modele, ["--noise", "1"])
    attendu = {}
    try:
        references(sim, cli, modele)
        for mode in MODES:
            enregistre(sim, cli, mode)
            chemin = os.path.join(dossier, mode + ".vilmaro")
            verifie(cli.ok("save " + chemin)["file"] == chemin, "save " + mode)
            attendu[mode] = reponses(cli)
            premier = json.loads(attendu[mode]["status"])
            verifie(premier["noir"] and premier["blanc"], "status %s" % premier)
        verifie(cli.ok("save " + os.path.join(dossier, "nom"))["file"].endswith("nom.vilmaro"),
                "save ajoute l'extension")
        cli.quitte()
        # A fresh program, its settings as new: everything comes from the file.
        cli = L.Cli(dossier, modele, ports=None if L.par_usb(modele) else {3: sim.lien}, num=3,
                    env=sim.env)
        cli.ok("detect")
        avant = cli.ok("status")
        verifie(avant["noir"] is False and avant["blanc"] is False, "programme neuf : %s" % avant)
        for mode in MODES:
            chemin = os.path.join(dossier, mode + ".vilmaro")
            r = cli.ok("open " + chemin)
            verifie(r["mode"] == mode, "open %s : %s" % (mode, r))
            relu = reponses(cli)
            for commande, ligne in attendu[mode].items():
                verifie(relu[commande] == ligne, "%s %s :\n avant %s\n après %s" %
                        (mode, commande, ligne, relu[commande]))
            s = json.loads(relu["status"])
            print("%s : Nbre %d, %s relus à l'identique" % (mode, s["Nbre"],
                                                            ", ".join(attendu[mode])))
            # Saved again at once, the file says the same (its date aside).
            second = os.path.join(dossier, mode + "-2.vilmaro")
            cli.ok("save " + second)
            with open(chemin, encoding="utf-8") as f:
                un = json.load(f)
            with open(second, encoding="utf-8") as f:
                deux = json.load(f)
            for d in (un, deux):
                d.pop("date")
                for cle in ("dateBlanc", "dateNoir"):
                    d["references"][cle] = d["references"][cle] is not None
            verifie(un == deux, "%s : le fichier réenregistré diffère : %s" %
                    (mode, differences(un, deux)[:5]))
            verifie(un["note"] == "Groupe 3 : %s, cuve n° 2" % mode, "note %s" % un["note"])
        cli.quitte()
    finally:
        sim.ferme()


def differences(a, b, chemin=""):
    """Where two JSON values differ, as paths."""
    if isinstance(a, dict) and isinstance(b, dict):
        r = []
        for k in sorted(set(a) | set(b)):
            r += differences(a.get(k), b.get(k), chemin + "." + k)
        return r
    if isinstance(a, list) and isinstance(b, list) and len(a) == len(b):
        r = []
        for i, (x, y) in enumerate(zip(a, b)):
            r += differences(x, y, "%s[%d]" % (chemin, i))
        return r
    return [] if a == b else ["%s: %s / %s" % (chemin, str(a)[:80], str(b)[:80])]


def ecrit(chemin, octets):
    with open(chemin, "wb") as f:
        f.write(octets)
    return chemin


def cas_abimes(dossier, modele):
    """Damaged files: each refused with why, the run as it was."""
    sim, cli = ouvre(dossier, modele, ["--noise", "1"])
    try:
        references(sim, cli, modele)
        enregistre(sim, cli, "cinetique")
        bon = os.path.join(dossier, "bon.vilmaro")
        cli.ok("save " + bon)
        with open(bon, "rb") as f:
            octets = f.read()
        modele_json = json.loads(octets)

        def variante(**changements):
            d = json.loads(octets)
            for chemin, valeur in changements.items():
                cible = d
                cles = chemin.split("__")
                for c in cles[:-1]:
                    cible = cible[int(c)] if isinstance(cible, list) else cible[c]
                if valeur is KeyError:
                    del cible[cles[-1]]
                else:
                    cible[cles[-1]] = valeur
            return json.dumps(d).encode()

        profond = b'{"format":"vilmaro","version":1,"note":' + b"[" * 100 + b"]" * 100 + b"}"
        cas = [
            ("tronque", octets[:len(octets) // 2], "il est abîmé ("),
            ("pas-json", b"t (s),A\n0,0.5\n", "il est abîmé ("),
            ("vide", b"", "il est abîmé ("),
            ("autre-json", b'{"nom": "autre programme"}', "ce n'est pas un fichier de Vilmaro"),
            ("tableau", b"[1, 2, 3]", "ce n'est pas un fichier de Vilmaro"),
            ("version", variante(version=2), "il vient d'une version plus récente du programme "
                                             "(format 2 ; celle-ci lit jusqu'au format 1)"),
            ("nbre-texte", variante(Nbre="12"), "« Nbre » n'a pas le type attendu"),
            ("nbre-enorme", variante(Nbre=10 ** 12), "« Nbre » est hors de sa plage"),
            ("mode", variante(mode="danse"), "« mode » est hors de sa plage"),
            ("manque", variante(balayage=KeyError), "il lui manque « balayage »"),
            ("valeur-texte", variante(voies__1__valeurs=["0", 1]),
             "« voies[1].valeurs » n'a pas le type attendu"),
            ("trop-de-points", variante(voies__1__valeurs=[0.5] * 5000),
             "« voies[1].valeurs » est hors de sa plage"),
            ("trop-de-spectres", variante(serie__spectres=[[0.1]] * 40),
             "« serie.spectres » est hors de sa plage"),
            ("repere", variante(reperes=[{"valeur": "x", "texte": "a"}]),
             "« reperes.valeur » n'a pas le type attendu"),
            ("profond", profond, "ses valeurs sont imbriquées plus profond que 8 niveaux"),
            ("enorme", b'{"format":"vilmaro","x":[' + b"0," * 500000 + b"0]}",
             "il contient plus de 200000 valeurs"),
        ]
        verifie(modele_json["version"] == 1, "version %s" % modele_json["version"])
        avant = reponses(cli)
        for nom, contenu, pourquoi in cas:
            chemin = ecrit(os.path.join(dossier, nom + ".vilmaro"), contenu)
            r = cli.commande("open " + chemin)
            attendu = "Le fichier « %s » n'a pas été ouvert : %s" % (chemin, pourquoi)
            verifie(r["ok"] is False and r["error"].startswith(attendu),
                    "%s :\n attendu %s\n reçu    %s" % (nom, attendu, r))
            verifie(r["error"].endswith("Rien n'a changé."), "%s : %s" % (nom, r))
            verifie(reponses(cli) == avant, "%s : le run a changé" % nom)
        # Too big is told before it is read, as for any file.
        gros = os.path.join(dossier, "gros.vilmaro")
        with open(gros, "wb") as f:
            f.truncate(64 * 1024 * 1024 + 1)
        r = cli.commande("open " + gros)
        verifie(r["ok"] is False and "est trop grand" in r["error"], "gros : %s" % r)
        verifie(reponses(cli) == avant, "gros : le run a changé")
        # The good file still opens.
        verifie(cli.ok("open " + bon)["mode"] == "cinetique", "bon")
        verifie(reponses(cli) == avant, "bon : le run a changé")
        cli.quitte()
    finally:
        sim.ferme()


CAS = {"aller-retour": cas_aller_retour, "abimes": cas_abimes}

if __name__ == "__main__":
    sys.exit(L.lance_cas(CAS, "vilmaro-fichier-"))
