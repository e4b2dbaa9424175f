#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end tests of the five modes: vilmaro-cli against pylex-sim.

    modes_e2e.py --bin BUILD/bin CASE [MODEL]
"""

import math
import os
import re
import shutil
import subprocess
import sys
import time

# The shared helpers are imported from the source tree: leave no bytecode there.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import liaison_e2e as L  # noqa: E402
from liaison_e2e import verifie  # noqa: E402

EPSILON_610 = 50.9  # blue dye, 1/(mmol/L cm), at 610 nm


def references(sim, cli, modele):
    r = cli.ok("detect")
    verifie(r["found"] is True and r["model"] == modele, "detect : %s" % r)
    sim.commande("noir")
    r = cli.ok("dark")
    verifie(r["valid"] is True, "dark : %s" % r)
    sim.commande("solvant")
    r = cli.ok("blank", 120)
    verifie(r["valid"] is True and r["abandoned"] is False, "blank : %s" % r)
    sim.commande("vert")
    r = cli.ok("green")
    verifie(r["valid"] is True, "green : %s" % r)
    return r


def ouvre(dossier, modele, options=()):
    sim = L.Simulateur(dossier, modele, options)
    usb = L.par_usb(modele)
    cli = L.Cli(dossier, modele, ports=None if usb else {3: sim.lien}, num=3, env=sim.env)
    return sim, cli


def absorbance_610(points):
    proches = [a for l, a in points if abs(l - 610) <= 2]
    verifie(proches, "pas de point vers 610 nm")
    return sum(proches) / len(proches)


def cas_spectre(dossier, modele):
    """References, then one spectrum of the blue dye at two concentrations."""
    sim, cli = ouvre(dossier, modele, ["--noise", "1"])
    try:
        references(sim, cli, modele)
        cli.ok("mode spectre")
        for c in (0.02, 0.01):
            sim.commande("solution bleu %g" % c)
            a = absorbance_610(cli.ok("spectrum")["points"])
            # The coarse counts of the 8-bit ZVT make its noise larger.
            tolerance = 0.08 if modele == "ZVT" else 0.04
            verifie(abs(a - EPSILON_610 * c) < tolerance, "A(610) = %s pour c = %s" % (a, c))
        r = cli.ok("clip")
        verifie(len(r["text"].splitlines()) > 100, "clip : %s" % r["text"][:200])
        cli.quitte()
    finally:
        sim.ferme()


def cas_beer(dossier, modele):
    """Three standards and the solvent, then "Calcul" on an unknown."""
    sim, cli = ouvre(dossier, modele, ["--noise", "1"])
    try:
        references(sim, cli, modele)
        cli.ok("mode clavier")
        cli.ok("wavelength 610")
        sim.commande("solvant")
        verifie(cli.ok("beer-blank")["valid"] is True, "beer-blank")
        r = cli.commande("calcul")
        verifie(r["ok"] is False, "calcul sans étalons : %s" % r)
        for c in (0, 0.005, 0.01, 0.015):
            sim.commande("solution bleu %g" % c if c else "solvant")
            cli.ok("measure")
            r = cli.ok("enter %g" % c)
            verifie(abs(r["absorbance"] - EPSILON_610 * c) < 0.05, "étalon %s : %s" % (c, r))
        r = cli.commande("enter 1,2,3")
        verifie(r["ok"] is False and "Nombre" in r["error"], "saisie mal écrite : %s" % r)
        sim.commande("solution bleu 0.012")
        r = cli.ok("calcul")
        verifie(abs(r["concentration"] - 0.012) < 0.012 * 0.05, "calcul : %s" % r)
        verifie(cli.ok("undo")["Nbre"] == 3, "undo")
        verifie(cli.ok("reset-data")["Nbre"] == 0, "reset-data")
        cli.quitte()
    finally:
        sim.ferme()


def suit_decroissance(texte, a0, k, quoi):
    points = []
    for ligne in texte.splitlines():
        champs = ligne.split("\t")
        try:
            points.append((float(champs[0]), float(champs[1])))
        except (ValueError, IndexError):
            pass
    verifie(len(points) >= 5, "%s : %d points" % (quoi, len(points)))
    for t, a in points:
        attendu = a0 * math.exp(-k * t)
        verifie(abs(a - attendu) < 0.06, "%s : A(%s) = %s, attendu %s" % (quoi, t, a, attendu))
    return points


def verifie_tableur(chemin, entetes, lignes):
    """The spreadsheet export as pandas reads it with no option: the headers, and numbers in
    every column; where LibreOffice is installed, its default import too. Returns the frame."""
    import pandas  # noqa: E402  (only the cases that export for spreadsheets need it)
    with open(chemin, "rb") as f:
        verifie(f.read(3) == b"\xef\xbb\xbf", "tableur sans marque d'ordre des octets (UTF-8)")
    tableau = pandas.read_csv(chemin)
    verifie(entetes is None or list(tableau.columns) == entetes,
            "colonnes : %s" % list(tableau.columns))
    verifie(len(tableau) == lignes, "%d lignes, attendu %d" % (len(tableau), lignes))
    for nom in tableau.columns:
        verifie(pandas.api.types.is_float_dtype(tableau[nom]) or
                pandas.api.types.is_integer_dtype(tableau[nom]),
                "colonne %r lue comme %s" % (nom, tableau[nom].dtype))
    soffice = shutil.which("soffice")
    if soffice:
        sortie = os.path.join(os.path.dirname(chemin), "calc")
        subprocess.run([soffice, "--headless", "--convert-to", "html", "--outdir", sortie, chemin],
                       check=True, capture_output=True, timeout=120,
                       env=dict(os.environ, HOME=os.path.dirname(chemin)))
        base = os.path.splitext(os.path.basename(chemin))[0]
        with open(os.path.join(sortie, base + ".html"), encoding="utf-8") as f:
            html = f.read()
        # Calc writes a number's value beside its text (sdval); a cell taken as text has none.
        nombres = len(re.findall(r"sdval=", html))
        attendu = int(tableau.count().sum())
        verifie(nombres == attendu, "LibreOffice : %d nombres, attendu %d" % (nombres, attendu))
        print("LibreOffice : %d nombres" % nombres)
    return tableau


def cas_cinetique(dossier, modele):
    """A fixed-timing run of 30 s over 10 intervals on a fading dye, with markers: put,
    read back with their times, kept out of the file and clipboard exports (only the
    analysis program receives them), cleared by RàZ and by leaving the mode."""
    sim, cli = ouvre(dossier, modele, ["--noise", "1"])
    try:
        references(sim, cli, modele)
        cli.ok("mode cinetique")
        cli.ok("wavelength 610")
        r = cli.ok("scan 30 10")
        verifie(r["duree"] == 30 and r["nombre"] == 10 and r["deltat"] == 3, "scan : %s" % r)
        verifie(cli.commande("wait")["ok"] is True, "wait sans acquisition")
        sim.commande("reaction bleu 0.02 0.02")
        verifie(cli.ok("start")["state"] == "en-cours", "start")
        debut = time.monotonic()
        verifie(cli.ok("marker ajout")["markers"] == 1, "premier repère")
        time.sleep(4)
        verifie(cli.ok("marker deuxième ajout, « 2 mL »")["markers"] == 2, "deuxième repère")
        # A cancelled box still adds a marker, with an empty text.
        verifie(cli.ok("marker")["markers"] == 3, "repère sans texte")
        reperes = cli.ok("markers")["markers"]
        verifie([t for _, t in reperes] == ["ajout", "deuxième ajout, « 2 mL »", ""],
                "textes : %s" % reperes)
        verifie(reperes[0][0] < 1.5 and 3.9 < reperes[1][0] < 6 and
                reperes[1][0] <= reperes[2][0] < reperes[1][0] + 1, "temps : %s" % reperes)
        r = cli.ok("wait", 90)
        verifie(r["state"] == "terminee" and r["Nbre"] >= 9, "wait : %s" % r)
        verifie(time.monotonic() - debut < 45, "wait trop long")
        verifie(cli.ok("markers")["markers"] == reperes, "repères après la fin")
        presse = cli.ok("clip")["text"]
        points = suit_decroissance(presse, EPSILON_610 * 0.02, 0.02, "cinétique")
        fichier = os.path.join(dossier, "cinetique.txt")
        verifie(cli.ok("export " + fichier)["file"] == fichier and os.path.getsize(fichier) > 0,
                "export")
        with open(fichier, encoding="cp1252") as f:
            texte = f.read()
        for quoi, t in (("fichier", texte), ("presse-papiers", presse)):
            verifie("REPERE" not in t and "ajout" not in t, "%s : repères exportés" % quoi)
        tableur = os.path.join(dossier, "cinetique.csv")
        verifie(cli.ok("export " + tableur)["file"] == tableur, "export tableur")
        tableau = verifie_tableur(tableur, ["t (s)", "A"], len(points))
        verifie([tuple(r) for r in tableau.itertuples(index=False)] == points,
                "tableur et presse-papiers diffèrent")
        print("cinétique %s : %d points, A(%.1f s) = %.3f ; repères %s" %
              (modele, len(points), points[-1][0], points[-1][1], reperes))
        verifie(cli.ok("reset-data")["Nbre"] == 0, "reset-data")
        verifie(cli.ok("markers")["markers"] == [], "repères après RàZ")
        cli.ok("marker avant")
        verifie(len(cli.ok("markers")["markers"]) == 1, "repère hors acquisition")
        cli.ok("mode spectre")
        verifie(cli.ok("markers")["markers"] == [], "repères après changement de mode")
        r = cli.commande("marker ici")
        verifie(r["ok"] is False and "Cinétique" in r["error"], "repère hors cinétique : %s" % r)
        cli.quitte()
    finally:
        sim.ferme()


def cas_auto(dossier, modele):
    """Automatic timing: a point at each absorbance step, then "Stop"."""
    sim, cli = ouvre(dossier, modele, ["--noise", "1"])
    try:
        references(sim, cli, modele)
        cli.ok("mode cinetique")
        cli.ok("wavelength 610")
        cli.ok("scan 30 10")
        cli.ok("auto on")
        verifie(abs(cli.ok("deltaabs 0.05")["deltaAbsMax"] - 0.05) < 1e-9, "deltaabs")
        sim.commande("reaction bleu 0.02 0.04")
        cli.ok("start")
        # The points come as the absorbance falls: as soon as three are in, the run stops.
        debut = time.monotonic()
        while cli.ok("status")["Nbre"] < 3 and time.monotonic() - debut < 60:
            time.sleep(0.2)
        r = cli.ok("stop")
        verifie(r["state"] == "terminee" and r["Nbre"] >= 3, "stop : %s" % r)
        cli.ok("auto off")
        cli.quitte()
    finally:
        sim.ferme()


def cas_serie(dossier, modele):
    """Spectra against typed values, exported to the series data file."""
    sim, cli = ouvre(dossier, modele, ["--noise", "1"])
    try:
        references(sim, cli, modele)
        cli.ok("mode spectre-clavier")
        for i, c in enumerate((0.005, 0.01, 0.015, 0.02)):
            sim.commande("solution bleu %g" % c)
            a = absorbance_610(cli.ok("spectrum")["points"])
            verifie(abs(a - EPSILON_610 * c) < 0.05, "spectre %d : %s" % (i, a))
            verifie(cli.ok("enter %g" % c)["Nbre"] == i + 1, "enter %d" % i)
        fichier = os.path.join(dossier, "serie")
        r = cli.ok("export " + fichier)
        verifie(r["file"].endswith(".kvx") and os.path.getsize(r["file"]) > 0, "kvx : %s" % r)
        verifie("\t" in cli.ok("clip")["text"], "clip de la série")
        tableur = os.path.join(dossier, "serie.CSV")
        verifie(cli.ok("export " + tableur)["file"] == tableur, "export tableur")
        with open(tableur, encoding="utf-8") as f:
            lambdas = sum(1 for _ in f) - 1
        tableau = verifie_tableur(tableur, None, lambdas)
        verifie(len(tableau.columns) == 5 and tableau.columns[0] == "λ (nm)", "colonnes")
        proches = tableau[(tableau.iloc[:, 0] - 610).abs() <= 2]
        for i, c in enumerate((0.005, 0.01, 0.015, 0.02)):
            verifie(re.fullmatch(r"c = %g( .+)?" % c, tableau.columns[i + 1]),
                    "en-tête %d : %s" % (i, tableau.columns[i + 1]))
            a = proches.iloc[:, i + 1].mean()
            verifie(abs(a - EPSILON_610 * c) < 0.05, "tableur, spectre %d : %s" % (i, a))
        cli.quitte()
    finally:
        sim.ferme()


def cas_mesure(dossier, modele):
    """The measurement changed after a series: the file's header and its rows say the
    same quantity (T = 100·10^-A), there and back again, and the single spectrum's
    export follows too."""
    sim, cli = ouvre(dossier, modele, ["--noise", "1"])
    try:
        references(sim, cli, modele)
        cli.ok("mode spectre-clavier")
        concentrations = (0.005, 0.02)
        for c in concentrations:
            sim.commande("solution bleu %g" % c)
            cli.ok("spectrum")
            cli.ok("enter %g" % c)

        def pages_610(nom):
            entete, pages = lit_kvx(cli.ok("export " + os.path.join(dossier, nom))["file"])
            valeurs = []
            for p in pages:
                proches = [y for l, y in p["points"] if abs(l - 610) <= 2 and y is not None]
                verifie(proches, "%s : pas de point vers 610 nm" % nom)
                valeurs.append(sum(proches) / len(proches))
            return entete, valeurs

        _, absorbances = pages_610("a.kvx")
        for a, c in zip(absorbances, concentrations):
            verifie(abs(a - EPSILON_610 * c) < 0.05, "A(610) = %s pour c = %s" % (a, c))
        cli.ok("transmittance on")
        _, transmittances = pages_610("t.kvx")
        with open(os.path.join(dossier, "t.kvx"), "rb") as f:
            lignes = f.read().decode("cp1252").split("\r\n")
        nom = lignes.index("£2 NOM VAR")
        unite = lignes.index("£2 UNITE VAR")
        verifie(lignes[nom + 2] == "T" and lignes[unite + 2] == "%",
                "en-tête : %s %s" % (lignes[nom + 2], lignes[unite + 2]))
        for a, t in zip(absorbances, transmittances):
            verifie(abs(t - 100 * 10 ** -a) < 0.05, "T(610) = %s %% pour A = %s" % (t, a))
        cli.ok("transmittance off")
        _, retour = pages_610("a2.kvx")
        for a, r in zip(absorbances, retour):
            verifie(abs(r - a) < 1e-4, "A(610) revenue : %s pour %s" % (r, a))
        # One spectrum: the text export's header and rows.
        cli.ok("mode spectre")
        sim.commande("solution bleu 0.01")
        a = absorbance_610(cli.ok("spectrum")["points"])
        cli.ok("transmittance on")
        texte = cli.ok("clip")["text"].splitlines()
        verifie("T" in texte[3].split("\t") and "%" in texte[4].split("\t"),
                "en-tête du spectre : %s" % texte[3:5])
        t = [float(y) for l, y in (ligne.split("\t") for ligne in texte[6:])
             if y and abs(float(l) - 610) <= 2]
        verifie(t and abs(sum(t) / len(t) - 100 * 10 ** -a) < 0.05,
                "T(610) du spectre : %s pour A = %s" % (t, a))
        cli.quitte()
    finally:
        sim.ferme()


def cas_generation(dossier, modele):
    """A newer spectrometer: the first dark shows the wrong clock, the second reads."""
    sim, cli = ouvre(dossier, modele, ["--generation", "new"])
    try:
        cli.ok("detect")
        sim.commande("noir")
        r = cli.ok("dark")
        verifie(r["valid"] is False and r["deltatCCD"] == 32, "premier noir : %s" % r)
        r = cli.ok("dark")
        verifie(r["valid"] is True and r["deltatCCD"] == 32, "second noir : %s" % r)
        sim.commande("solvant")
        verifie(cli.ok("blank", 120)["valid"] is True, "blank")
        sim.commande("vert")
        verifie(cli.ok("green")["valid"] is True, "green")
        sim.commande("solution bleu 0.02")
        a = absorbance_610(cli.ok("spectrum")["points"])
        verifie(abs(a - EPSILON_610 * 0.02) < 0.05, "A(610) = %s" % a)
        cli.quitte()
    finally:
        sim.ferme()


# --- spectra in time

def lit_kvx(chemin):
    """The analysis program's data file: header lines, then each page's comment,
    points and parameter."""
    with open(chemin, "rb") as f:
        brut = f.read()
    verifie(brut.endswith(b"\r\n") and b"\n" not in brut.replace(b"\r\n", b""),
            "lignes CR LF seulement")
    lignes = brut.decode("cp1252").split("\r\n")[:-1]
    verifie(lignes[0] == "MONTALBE CURVALIS WINDOWS 1.0", "en-tête : %s" % lignes[:2])
    entete = {}
    for i, l in enumerate(lignes[:31]):
        if l.startswith("£1 "):
            entete[l[3:]] = lignes[i + 1]
    pages = []
    i = 31
    while i < len(lignes):
        verifie(lignes[i] == "£1 PAGE COMMENT", "page %d : %s" % (len(pages), lignes[i]))
        commentaire = lignes[i + 1]
        titre = lignes[i + 2]
        verifie(titre.startswith("&") and titre.endswith(" VALEUR VAR"), "page : %s" % titre)
        n = int(titre[1:].split(" ")[0])
        # A value that could not be computed (a negative absorbance) is an empty field.
        points = [tuple(float(v) if v else None for v in l.split("\t"))
                  for l in lignes[i + 3:i + 3 + n]]
        verifie(len(points) == n and all(len(p) == 2 and p[0] is not None for p in points),
                "points de la page")
        verifie(lignes[i + 3 + n] == "&1 VALEUR CONST", "constante : %s" % lignes[i + 3 + n])
        pages.append({"commentaire": commentaire, "points": points,
                      "parametre": float(lignes[i + 4 + n])})
        i += n + 5
    return entete, pages


def cas_spectre_temps(dossier, modele):
    """Spectra in time on a fading dye: three spectra 10 s apart, read back from the
    .kvx file, each as bright as the simulated kinetics says."""
    c0, k = 0.02, 0.02
    sim, cli = ouvre(dossier, modele, ["--noise", "1"])
    try:
        references(sim, cli, modele)
        cli.ok("mode spectre-temps")
        r = cli.ok("scan 30 3")
        verifie(r["duree"] == 30 and r["nombre"] == 3 and r["deltat"] == 10, "scan : %s" % r)
        sim.commande("reaction bleu %g %g" % (c0, k))
        debut_reaction = time.monotonic()
        time.sleep(2.5)
        r = cli.ok("start")
        debut = time.monotonic()
        # Page 0 is read after the start, not the spectrum the last tick read.
        verifie(r["state"] == "en-cours" and r["Nbre"] == 0, "start : %s" % r)
        r = cli.ok("wait", 60)
        duree = time.monotonic() - debut
        verifie(r["state"] == "terminee" and r["Nbre"] == 3, "wait : %s" % r)
        # Ended by its third spectrum, read from 20 s on.
        verifie(19.5 < duree < 24, "série finie en %.1f s" % duree)
        r = cli.ok("export " + os.path.join(dossier, "cinetique-spectres.txt"))
        verifie(r["file"].endswith("cinetique-spectres.kvx"), "export : %s" % r)
        entete, pages = lit_kvx(r["file"])
        verifie(entete.get("NOM CONST") == "t" and entete.get("UNITE CONST") == "s" and
                entete.get("SIGNIF CONST") == "durée", "constante de page : %s" % entete)
        verifie(len(pages) == 3, "%d pages" % len(pages))
        temps = [p["parametre"] for p in pages]
        # Each page read at its time from the start: 0, 10 and 20 s.
        verifie(temps[0] < 0.2 and 9.95 <= temps[1] < 10.3 and 19.95 <= temps[2] < 20.3,
                "temps des spectres : %s" % temps)
        verifie([p["commentaire"] for p in pages] ==
                ["", "Acquisition par Vilmaro et " + L.texte(modele), ""],
                "commentaires : %s" % [p["commentaire"] for p in pages])
        avance = debut - debut_reaction
        mesures = []
        for i, p in enumerate(pages):
            lambdas = [l for l, _ in p["points"]]
            verifie(399 <= lambdas[0] <= 412 and 796 <= lambdas[-1] <= 801,
                    "page %d : %s à %s nm" % (i, lambdas[0], lambdas[-1]))
            a = absorbance_610(p["points"])
            attendu = EPSILON_610 * c0 * math.exp(-k * (avance + temps[i]))
            marge = 0.03
            verifie(abs(a - attendu) < marge, "page %d (t = %s) : A(610) = %.3f, attendu %.3f" %
                    (i, temps[i], a, attendu))
            mesures.append("t=%.1f s A(610)=%.3f (attendu %.3f)" % (temps[i], a, attendu))
        verifie(absorbance_610(pages[0]["points"]) - 0.1 >
                absorbance_610(pages[1]["points"]) >
                absorbance_610(pages[2]["points"]) + 0.1, "l'absorbance ne baisse pas")
        print("spectre-temps %s : %s" % (modele, "; ".join(mesures)))
        r = cli.ok("reset-data")
        verifie(r["Nbre"] == 0, "reset-data : %s" % r)
        cli.quitte()
    finally:
        sim.ferme()


# --- the lamp

# The command that reads a spectrum, as the interface's log shows it.
LECTURE = {"ZVT2": "WSPECTRO ", "ZVK2": "WSPECTRO ", "ZVK": "YTELE ", "Ambulant": "ZSPECTRO ",
           "ZVT": "XUTIL1 ", "PylexLab": "hex:17 "}


def blanc_puis_lectures(sim, cli, modele):
    """The automatic blank, and the readings the interface received meanwhile."""
    sim.vide_journal()
    debut = time.monotonic()
    r = cli.ok("blank", 120)
    duree = time.monotonic() - debut
    lectures = [l for l in sim.journal() if l.startswith(LECTURE[modele])]
    return r, lectures, duree


def revient(sim, cli, modele):
    """A good lamp again: the blank, the green and a spectrum work as usual."""
    sim.commande("lampe 1")
    r = cli.ok("blank", 120)
    verifie(r["valid"] is True and r["abandoned"] is False and r["evaluations"] < 33,
            "blanc avec une bonne lampe : %s" % r)
    sim.commande("vert")
    verifie(cli.ok("green")["valid"] is True, "green")
    sim.commande("solution bleu 0.01")
    a = absorbance_610(cli.ok("spectrum")["points"])
    tolerance = 0.08 if modele == "ZVT" else 0.04
    verifie(abs(a - EPSILON_610 * 0.01) < tolerance, "A(610) = %s" % a)
    return r


def cas_lampe_faible(dossier, modele):
    """A lamp far too weak. The two-byte models' bisection ends when its bounds meet, at
    its longest exposure, and accepts that blank; the Ambulant's steps stop raising the
    exposure past 40 and accept; the ZVT's bisection never ends, so its 33rd evaluation
    gives up, "Impossible de faire le blanc", and the blank is marked valid anyway."""
    sim, cli = ouvre(dossier, modele, ["--noise", "1"])
    try:
        cli.ok("detect")
        sim.commande("noir")
        zero = cli.ok("dark")["zero"]
        sim.commande("solvant")
        sim.commande("lampe 0.002")
        r, lectures, duree = blanc_puis_lectures(sim, cli, modele)
        verifie(r["valid"] is True, "blank : %s" % r)
        if modele == "ZVT":
            verifie(r["abandoned"] is True and r["evaluations"] == 33 and r["pose"] == 255 and
                    r.get("messages") == ["Impossible de faire le blanc"], "blank : %s" % r)
            # The 33rd evaluation still relaunches; the dialog's refresh then marks the
            # blank valid, so the 34th reading ends it without an evaluation.
            attendues = 34
        elif modele == "Ambulant":
            verifie(r["abandoned"] is False and r["evaluations"] == 3 and r["pose"] == 44,
                    "blank : %s" % r)
            # Each reading doubles the exposure from 11; the accepted blank is read once more.
            attendues = 4
        else:
            verifie(r["abandoned"] is False and r["evaluations"] == 8 and r["pose"] == 40 and
                    r["nbrePose"] == 12 and "messages" not in r, "blank : %s" % r)
            attendues = 9
        verifie(len(lectures) == attendues, "%d lectures : %s" % (len(lectures), lectures[-3:]))
        verifie(duree < 10, "blanc en %.1f s" % duree)
        # Accepted, yet hardly above the dark: every absorbance would be noise.
        crete = max(cli.ok("raw blanc")["values"][16:485])
        verifie(crete - zero < 0.02 * L.simule(modele)["compte_max"], "crête du blanc %s" % crete)
        print("lampe 0.002 %s : %s, %d lectures, crête %d au-dessus du noir, %.2f s" %
              (modele, r, len(lectures), crete - zero, duree))
        revient(sim, cli, modele)
        cli.quitte()
    finally:
        sim.ferme()


def cas_lampe_alternee(dossier, modele):
    """A lamp that flickers between too bright and too dim from one reading to the next.
    The Ambulant's steps then go down and up for ever: the blank is abandoned after its
    33rd evaluation, with no further reading, and marked valid anyway. A bisection
    (the other models) still narrows down to one exposure and ends."""
    sim, cli = ouvre(dossier, modele, ["--noise", "1"])
    try:
        cli.ok("detect")
        sim.commande("noir")
        cli.ok("dark")
        sim.commande("solvant")
        sim.commande("lampe alterne 4 0.25")
        r, lectures, duree = blanc_puis_lectures(sim, cli, modele)
        verifie(r["valid"] is True, "blank : %s" % r)
        if modele == "Ambulant":
            verifie(r["abandoned"] is True and r["evaluations"] == 33 and
                    r.get("messages") == ["Impossible de faire le blanc"], "blank : %s" % r)
            verifie(len(lectures) == 33, "%d lectures" % len(lectures))
            # The exposure went back and forth by one around where the two lamps meet.
            poses = sorted({int(l.split()[2]) for l in lectures[4:]})
            verifie(len(poses) == 2 and poses[1] == poses[0] + 1, "poses : %s" % poses)
        else:
            # Three evaluations before the bisection and at most eight steps of it; the
            # ZVT's bisection starts wider, from 4..256.
            plafond = 16 if modele == "ZVT" else 11
            verifie(r["abandoned"] is False and r["evaluations"] <= plafond, "blank : %s" % r)
            verifie(len(lectures) == r["evaluations"] + (0 if modele == "ZVT" else 1),
                    "%d lectures" % len(lectures))
        verifie(duree < 10, "blanc en %.1f s" % duree)
        print("lampe alterne 4 0.25 %s : %s, %d lectures, %.2f s" % (modele, r, len(lectures),
                                                                    duree))
        # The link goes on: status, then a good lamp.
        verifie(cli.ok("status")["blanc"] is True, "status")
        revient(sim, cli, modele)
        cli.quitte()
    finally:
        sim.ferme()


# --- the settings of the readings

def cas_reglages(dossier, modele):
    """The manual exposure test, transmittance, the generation choice and the green
    filter's wavelength, on exact readings."""
    sim, cli = ouvre(dossier, modele, ["--noise", "0"])
    try:
        references(sim, cli, modele)
        cli.ok("mode spectre")
        sim.commande("solution bleu 0.01")
        avant = dict(cli.ok("spectrum")["points"])

        cli.ok("transmittance on")
        t = absorbance_610(cli.ok("spectrum")["points"])
        verifie(abs(t - 100 * 10 ** (-EPSILON_610 * 0.01)) < 1, "T(610) = %s %%" % t)
        verifie(cli.ok("status")["transmittance"] is True, "status en transmittance")
        cli.ok("transmittance off")
        a = absorbance_610(cli.ok("spectrum")["points"])
        verifie(abs(a - EPSILON_610 * 0.01) < 0.02, "A(610) = %s" % a)
        r = cli.commande("transmittance oui")
        verifie(r["ok"] is False, "transmittance oui : %s" % r)

        # The scale is anchored on the green filter's wavelength: the same CCD point
        # now reads 6 nm further.
        verifie(cli.ok("green-filter 540")["lambdaFiltreVert"] == 540, "green-filter 540")
        apres = dict(cli.ok("spectrum")["points"])
        communs = [l for l in avant if round(l + 6, 6) in apres]
        verifie(len(communs) > 300 and
                all(apres[round(l + 6, 6)] == avant[l] for l in communs), "échelle décalée")
        r = cli.commande("green-filter 600")
        verifie(r["ok"] is False and r["error"] == "Filtre vert hors de 520 à 550 nm",
                "green-filter 600 : %s" % r)
        limites = cli.ok("limits")["limites"]
        verifie(limites["filtreVert"] == [520, 550] and limites["lambdaTravail"] == [450, 700],
                "limites : %s" % limites)
        # In "Spectre" with the references taken: a spectrum can be read, no run stopped.
        verifie({"start", "spectrum", "wavelength"} <= set(limites["commandes"]) and
                not {"stop", "scan", "enter", "undo"} & set(limites["commandes"]),
                "commandes : %s" % limites["commandes"])
        r = cli.commande("wavelength 420")
        verifie(r["ok"] is False and r["error"] == "Longueur d'onde hors de 450 à 700 nm",
                "wavelength 420 : %s" % r)
        r = cli.commande("green-filter vert")
        verifie(r["ok"] is False and r["error"] == "Nombre mal écrit", "green-filter : %s" % r)
        cli.ok("green-filter 534")

        # The manual test: one reading at the typed exposure, accepted as it is.
        sim.commande("solvant")
        sim.vide_journal()
        r = cli.ok("blank-manual 15")
        verifie(r["pose"] == 15 and r["valid"] is True, "blank-manual : %s" % r)
        lectures = [l for l in sim.journal(1) if l.startswith(LECTURE[modele])]
        verifie(lectures == ["WSPECTRO %d 15" % r["nbrePose"]], "lecture : %s" % lectures)
        r = cli.commande("blank-manual 500")
        verifie(r["ok"] is False and r["error"] == "Temps de pose hors de 4 à 98",
                "blank-manual 500 : %s" % r)
        verifie(cli.ok("limits")["limites"]["pose"] == [4, 98], "limites de la pose")
        r = cli.commande("blank-manual beaucoup")
        verifie(r["ok"] is False and r["error"] == "Nombre mal écrit", "blank-manual : %s" % r)
        cli.ok("blank-manual 15")
        sim.commande("solution bleu 0.01")
        a = absorbance_610(cli.ok("spectrum")["points"])
        verifie(abs(a - EPSILON_610 * 0.01) < 0.02, "A(610) à la pose 15 = %s" % a)

        # The generation: a chosen one forces its clock; back to automatic, the clock
        # stays until a dark or a blank recognises another.
        verifie(cli.ok("generation new")["deltatCCD"] == 32, "generation new")
        sim.vide_journal()
        cli.ok("spectrum")
        verifie("WPE 1 500 32 1 8" in sim.journal(2), "horloge 32 envoyée")
        verifie(cli.ok("generation old")["deltatCCD"] == 52, "generation old")
        verifie(cli.ok("generation auto")["deltatCCD"] == 52, "generation auto")
        r = cli.commande("generation recente")
        verifie(r["ok"] is False, "generation recente : %s" % r)
        cli.quitte()
    finally:
        sim.ferme()


# --- an interface that stops answering

def cas_muet(dossier, modele):
    """Every command that reads answers within its bound when the interface is silent,
    and the link works again once it answers."""
    sim, cli = ouvre(dossier, modele, ["--noise", "1"])
    try:
        references(sim, cli, modele)
        cli.ok("mode clavier")
        cli.ok("wavelength 610")
        for c in (0, 0.005, 0.01, 0.015):
            sim.commande("solution bleu %g" % c if c else "solvant")
            cli.ok("measure")
            cli.ok("enter %g" % c)
        sim.commande("faute muet 50")
        durees = []
        # Ordered so that each finds the references it needs: the blank last.
        for commande in ("measure", "calcul", "spectrum", "green", "beer-blank",
                         "blank-manual 20", "dark", "blank"):
            r = cli.commande(commande, 30)
            verifie(r["ok"] is False and "Pas de réponse de Pylex" in r["error"],
                    "%s muet : %s" % (commande, r))
            verifie(cli.duree < 6, "%s muet en %.1f s" % (commande, cli.duree))
            durees.append("%s %.1f s" % (commande, cli.duree))
        for commande in ("status", "markers", "reset"):
            cli.ok(commande)
        sim.commande("faute aucune")
        sim.commande("solvant")
        cli.ok("blank", 120)
        sim.commande("faute muet 50")
        r = cli.ok("detect")
        verifie(r["found"] is False and cli.duree < 10, "detect muet : %s" % r)
        durees.append("detect %.1f s" % cli.duree)
        sim.commande("faute aucune")
        verifie(cli.ok("detect")["found"] is True, "detect")
        sim.commande("solution bleu 0.01")
        cli.ok("mode spectre")
        # "Acquisition" of the single spectrum gives up after its own 18 ticks.
        sim.commande("faute muet 50")
        r = cli.commande("start", 30)
        verifie(r["ok"] is False and "Pas de réponse de Pylex" in r["error"] and cli.duree < 3,
                "start muet en spectre : %s en %.1f s" % (r, cli.duree))
        durees.append("start (spectre) %.1f s" % cli.duree)
        sim.commande("faute aucune")
        cli.ok("start")
        a = absorbance_610(cli.ok("spectrum")["points"])
        verifie(abs(a - EPSILON_610 * 0.01) < 0.04, "A(610) après le silence = %s" % a)
        # Closing while the interface is silent.
        sim.commande("faute muet 50")
        debut = time.monotonic()
        verifie(cli.quitte() == 0, "code de sortie")
        durees.append("quit %.1f s" % (time.monotonic() - debut))
        verifie(time.monotonic() - debut < 10, "quit muet")
        print("muet %s : %s" % (modele, ", ".join(durees)))
    finally:
        sim.ferme()


def cas_silence_course(dossier, modele):
    """A short silence during a run is a missed point: the tick's reading is given up at
    the link's bound, the status says so on standard error, and the run goes on to its
    end; its points can be saved."""
    sim, cli = ouvre(dossier, modele, ["--noise", "1"])
    try:
        references(sim, cli, modele)
        erreurs = os.path.join(dossier, "cli.err")
        durees = []
        for mode, pages in (("cinetique", 9), ("spectre-temps", 4)):
            cli.ok("mode " + mode)
            duree = cli.ok("scan 30 %d" % (10 if mode == "cinetique" else 5))["duree"]
            cli.ok("start")
            deja = os.path.getsize(erreurs)
            sim.commande("faute muet 1")
            r = cli.ok("wait", 90)
            verifie(r["state"] == "terminee" and r["Nbre"] >= pages,
                    "wait après un silence en %s : %s" % (mode, r))
            with open(erreurs) as f:
                f.seek(deja)
                journal = f.read()
            verifie("statut : Pas de réponse de Pylex : lecture abandonnée" in journal,
                    "point manqué non signalé en %s : %s" % (mode, journal[-400:]))
            verifie(cli.duree < duree + 4.2 + 15, "wait en %.1f s" % cli.duree)
            durees.append("wait (%s) %.1f s, %d pts" % (mode, cli.duree, r["Nbre"]))
            f = cli.ok("export " + os.path.join(dossier, "apres-silence-" + mode))["file"]
            verifie(os.path.getsize(f) > 0, "export après un silence en %s" % mode)
        print("silence-course %s : %s" % (modele, ", ".join(durees)))
        cli.quitte()
    finally:
        sim.ferme()


MOINS_ZERO = re.compile(r"-0(\.0*)?([eE][-+]?\d+)?(?=[,\]}])")


def cas_comme_la_fenetre(dossier, modele):
    """Where the CLI answered as the window does not: a working wavelength refused
    without a green reference, a keyboard entry that takes its reading first, and
    numbers that never print as -0 (the solvent's spectrum against its own blank)."""
    sim, cli = ouvre(dossier, modele, ["--noise", "0"])
    try:
        cli.ok("detect")
        sim.commande("noir")
        cli.ok("dark")
        sim.commande("solvant")
        verifie(cli.ok("blank", 120)["valid"] is True, "blank")
        r = cli.commande("wavelength 600")
        verifie(r["ok"] is False and "verte" in r["error"], "wavelength sans vert : %s" % r)
        verifie(cli.ok("status")["vert"] is False, "status")
        sim.commande("vert")
        verifie(cli.ok("green")["valid"] is True, "green")
        verifie(cli.ok("wavelength 610")["lambdaBeer"] == 610, "wavelength 610")
        sim.commande("solvant")
        cli.ok("spectrum")
        verifie(not MOINS_ZERO.search(cli.ligne), "-0 dans : %s" % cli.ligne[:300])
        cli.ok("mode clavier")
        for c in (0.01, 0.005):
            sim.commande("solution bleu %g" % c)
            # An entry takes the last live reading: one now, of this standard.
            cli.ok("measure")
            r = cli.ok("enter %g" % c)
            verifie(abs(r["absorbance"] - EPSILON_610 * c) < 0.05, "enter %g : %s" % (c, r))
        cli.quitte()
    finally:
        sim.ferme()


def colonnes(texte):
    """The rows of numbers of a text export, as lists of floats."""
    lignes = []
    for ligne in texte.splitlines():
        try:
            lignes.append([float(c) for c in ligne.split("\t")])
        except ValueError:
            pass
    return lignes


def cas_donnees(dossier, modele):
    """What was recorded stays as it was measured: point i of a fixed-timing run at
    i x interval from the start, the first at once, in every run after "RàZ"; a new
    scan leaves the times already taken; a run cut by a lost line is saved with the
    points it has; "Spectre" saves nothing of another mode's data."""
    sim, cli = ouvre(dossier, modele)
    try:
        references(sim, cli, modele)
        cli.ok("mode cinetique")
        # The shortest interval: the first four points (9 s) show the rule as well as a
        # whole scan would; the kinetics case runs one to its end.
        dt = cli.ok("scan 30 10")["deltat"]
        verifie(dt == 3, "intervalle : %s" % dt)
        comptes = []
        for run in range(2):
            if run:
                time.sleep(0.7)  # another phase of the timer
                cli.ok("reset-data")
            cli.ok("start")
            debut = time.monotonic()
            while cli.ok("status")["Nbre"] < 4 and time.monotonic() - debut < 30:
                time.sleep(0.1)
            cli.ok("stop")
            temps = [l[0] for l in colonnes(cli.ok("clip")["text"])]
            comptes.append(len(temps))
            verifie(len(temps) >= 4 and all(dt * i - 0.05 <= t < dt * i + 0.3
                                             for i, t in enumerate(temps)),
                    "run %d : temps %s" % (run, temps))
        verifie(min(comptes) >= 4, "points par run : %s" % comptes)
        cli.ok("scan 60 10")
        apres = [l[0] for l in colonnes(cli.ok("clip")["text"])]
        verifie(apres == temps, "temps après un nouveau balayage : %s, avant %s" % (apres, temps))

        # The line cut after two points: the run ends with them, saved at once.
        cli.ok("scan 30 10")
        cli.ok("start")
        debut = time.monotonic()
        while cli.ok("status")["Nbre"] < 2 and time.monotonic() - debut < 20:
            time.sleep(0.2)
        sim.commande("faute rupture 500")
        while cli.ok("status")["present"] and time.monotonic() - debut < 30:
            time.sleep(0.2)
        s = cli.ok("status")
        verifie(not s["present"] and s["state"] == "terminee" and s["Nbre"] >= 2,
                "ligne coupée : %s" % s)
        fichier = os.path.join(dossier, "coupee.txt")
        verifie(cli.ok("export " + fichier)["file"] == fichier, "export après la coupure")
        with open(fichier, encoding="cp1252") as f:
            verifie(len(colonnes(f.read())) == s["Nbre"], "points exportés")
        sim.commande("faute aucune")
        verifie(cli.ok("detect")["found"], "détection après la coupure")

        # Three standards, then "Spectre": nothing to save until a spectrum is read.
        cli.ok("mode clavier")
        time.sleep(2.5)
        for c in ("0.004", "0.008", "0.012"):
            cli.ok("enter " + c)
        cli.ok("mode spectre")
        r = cli.commande("export " + os.path.join(dossier, "spectre.txt"))
        verifie(r["ok"] is False, "spectre sans lecture exporté : %s" % r)
        cli.ok("start")
        lignes = colonnes(cli.ok("clip")["text"])
        verifie(len(lignes) > 400 and 399 <= lignes[0][0] <= 412, "spectre copié : %d lignes" %
                len(lignes))
        print("données %s : temps %s, après la coupure %d points" % (modele, temps, s["Nbre"]))
        cli.quitte()
    finally:
        sim.ferme()


def lit_png(chemin):
    """Width, height and rows of (r, g, b) of an 8-bit RGB or RGBA non-interlaced PNG."""
    import struct
    import zlib
    with open(chemin, "rb") as f:
        octets = f.read()
    verifie(octets[:8] == b"\x89PNG\r\n\x1a\n", "%s n'est pas un PNG" % chemin)
    i, donnees = 8, b""
    while i < len(octets):
        n, genre = struct.unpack(">I4s", octets[i:i + 8])
        corps = octets[i + 8:i + 8 + n]
        if genre == b"IHDR":
            largeur, hauteur, profondeur, couleur, _, _, entrelace = struct.unpack(">IIBBBBB", corps)
            verifie(profondeur == 8 and couleur in (2, 6) and not entrelace,
                    "PNG %d bits, couleur %d" % (profondeur, couleur))
        elif genre == b"IDAT":
            donnees += corps
        i += 12 + n
    brut = zlib.decompress(donnees)
    pas = 4 if couleur == 6 else 3
    ligne = largeur * pas
    lignes, avant = [], bytearray(ligne)
    for y in range(hauteur):
        filtre, rangee = brut[y * (ligne + 1)], bytearray(brut[y * (ligne + 1) + 1:(y + 1) * (ligne + 1)])
        for x in range(ligne):
            a = rangee[x - pas] if x >= pas else 0
            b, c = avant[x], avant[x - pas] if x >= pas else 0
            if filtre == 1:
                rangee[x] = (rangee[x] + a) & 255
            elif filtre == 2:
                rangee[x] = (rangee[x] + b) & 255
            elif filtre == 3:
                rangee[x] = (rangee[x] + (a + b) // 2) & 255
            elif filtre == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                rangee[x] = (rangee[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        lignes.append([tuple(rangee[x:x + 3]) for x in range(0, ligne, pas)])
        avant = rangee
    return largeur, hauteur, lignes


def courbe_bleue(lignes):
    """The row of the plot's thick blue curve in each column where it shows."""
    colonnes = {}
    for y, rangee in enumerate(lignes):
        for x, (r, g, b) in enumerate(rangee):
            if b > 200 and r < 60 and g < 60:
                colonnes.setdefault(x, []).append(y)
    return {x: sum(ys) / len(ys) for x, ys in colonnes.items() if len(ys) >= 2}


def cas_images(dossier, modele):
    """The plot as PNG and SVG from the CLI with no display at all: the sizes asked, the
    spectrum's curve where the window draws it, the same curve in the vector image once
    rendered, and clear refusals."""
    sim = L.Simulateur(dossier, modele, ["--noise", "1"])
    env = dict(sim.env if sim.env is not None else os.environ)
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    env["QT_QPA_PLATFORM"] = "xcb"  # forced aside: the CLI needs no display
    cli = L.Cli(dossier, modele, ports={3: sim.lien}, num=3, env=env)
    try:
        references(sim, cli, modele)
        cli.ok("mode spectre")
        sim.commande("solution bleu 0.02")
        cli.ok("spectrum")
        png = os.path.join(dossier, "spectre.png")
        r = cli.ok("export " + png)
        verifie((r["file"], r["width"], r["height"]) == (png, 1280, 720), "png : %s" % r)
        largeur, hauteur, lignes = lit_png(png)
        verifie((largeur, hauteur) == (1280, 720), "png de %d x %d" % (largeur, hauteur))
        courbe = courbe_bleue(lignes)
        verifie(len(courbe) > 800, "courbe sur %d colonnes" % len(courbe))
        svg = os.path.join(dossier, "le spectre.SVG")
        r = cli.ok("export %s 800 600" % svg)
        verifie((r["width"], r["height"]) == (800, 600), "svg : %s" % r)
        import xml.etree.ElementTree as ET
        racine = ET.parse(svg).getroot()
        verifie(racine.get("width") == "800" and racine.get("height") == "600", "svg : taille")
        rendu = os.path.join(dossier, "rendu.png")
        subprocess.run(["rsvg-convert", svg, "-w", "800", "-h", "600", "-o", rendu], check=True,
                       timeout=60)
        verifie(lit_png(rendu)[:2] == (800, 600), "rendu du svg")
        courbe_svg = courbe_bleue(lit_png(rendu)[2])
        r = cli.ok("export %s 800 600" % os.path.join(dossier, "meme.png"))
        courbe_png = courbe_bleue(lit_png(r["file"])[2])
        communes = set(courbe_svg) & set(courbe_png)
        verifie(len(communes) > 500, "%d colonnes communes" % len(communes))
        # The axis and its blue labels, drawn smooth in one and sharp in the other, aside.
        ecarts = sorted(abs(courbe_svg[x] - courbe_png[x]) for x in communes)
        ecart = ecarts[len(ecarts) * 9 // 10]
        verifie(ecart <= 2, "les deux images s'écartent de %.1f px (9 colonnes sur 10)" % ecart)
        for commande, message in (("export %s 8 8" % png, "Taille d'image hors limites"),
                                  ("export %s 99999 600" % png, "Taille d'image hors limites"),
                                  ("export %s 800" % png, "export FICHIER.png"),
                                  ("export %s huit six" % png, "export FICHIER.png"),
                                  ("export /nonexistent-vilmaro/x.svg", "Impossible de créer")):
            r = cli.commande(commande)
            verifie(r["ok"] is False and r["error"].startswith(message),
                    "%s -> %s" % (commande, r))
        verifie(lit_png(png)[:2] == (1280, 720), "un refus a touché l'image")
        print("images %s : courbe sur %d colonnes, svg et png à %.1f px près" %
              (modele, len(courbe), ecart))
        cli.quitte()
    finally:
        sim.ferme()


def cas_liste(dossier, modele):
    """"modes" lists every mode "mode" takes, each as it behaves: a spectrum mode has a
    λmax, a series one per stored spectrum."""
    sim, cli = ouvre(dossier, modele)
    try:
        references(sim, cli, modele)
        modes = cli.ok("modes")["modes"]
        noms = [m["nom"] for m in modes]
        contrat = ["clavier", "cinetique", "spectre-temps", "spectre", "spectre-clavier"]
        verifie(noms[:len(contrat)] == contrat, "modes : %s" % noms)
        verifie(len(set(noms)) == len(noms), "noms en double : %s" % noms)
        textes = [m["texte"] for m in modes]
        verifie(all(textes) and len(set(textes)) == len(textes), "textes : %s" % textes)
        r = cli.commande("mode inconnu")
        verifie(r["ok"] is False and r["error"] == "mode " + "|".join(noms), "mode inconnu -> %s" % r)
        sim.commande("solution bleu 0.02")
        for m in modes:
            verifie(m["serie"] is False or m["spectre"] is True, "une série sans spectre : %s" % m)
            verifie(cli.ok("mode " + m["nom"])["mode"] == m["nom"], "mode %s" % m["nom"])
            verifie(cli.ok("status")["mode"] == m["nom"], "status après mode %s" % m["nom"])
            points = cli.ok("spectrum")["points"]
            r = cli.commande("peak")
            if m["spectre"]:
                # The peak of what the spectrum shows: the dye's absorbance, or in emission
                # the light it lets through.
                haut = max((v, l) for l, v in points if v is not None)[1]
                attendu = haut if m["nom"] == "emission" else 610
                verifie(r["ok"] is True and abs(r["lambdaMax"] - attendu) < 15 and
                        abs(r["lambdaMax"] - haut) < 15, "peak en %s : %s" % (m["nom"], r))
                verifie(("pics" in r) == m["serie"], "peak en %s : %s" % (m["nom"], r))
            else:
                verifie(r["ok"] is False and "spectre" in r["error"], "peak en %s : %s" % (m["nom"], r))
        print("modes %s : %s" % (modele, ", ".join(noms)))
        cli.quitte()
    finally:
        sim.ferme()


CAS = {"comme-la-fenetre": cas_comme_la_fenetre, "images": cas_images, "spectre": cas_spectre, "beer": cas_beer,
       "cinetique": cas_cinetique, "auto": cas_auto,
       "serie": cas_serie, "mesure": cas_mesure, "generation": cas_generation, "spectre-temps": cas_spectre_temps,
       "lampe-faible": cas_lampe_faible, "donnees": cas_donnees,
       "lampe-alternee": cas_lampe_alternee, "reglages": cas_reglages, "muet": cas_muet,
       "silence-course": cas_silence_course, "liste": cas_liste}


if __name__ == "__main__":
    sys.exit(L.lance_cas(CAS, "vilmaro-modes-"))
