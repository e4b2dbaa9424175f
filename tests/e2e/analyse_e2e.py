#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end tests of the analyses: vilmaro-cli against pylex-sim. The points are
exported through the CLI ("clip", "spectrum") and fitted again with numpy; the CLI's
fits must agree with numpy's on those very points.

    analyse_e2e.py --bin BUILD/bin CASE [MODEL]
"""

import math
import os
import sys
import time

import numpy as np

# The shared helpers are imported from the source tree: leave no bytecode there.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import liaison_e2e as L  # noqa: E402
from liaison_e2e import verifie  # noqa: E402
from modes_e2e import EPSILON_610, ouvre, references  # noqa: E402

PLAFOND = 1.9
# Student's t(0.995, ddl) from a printed table, for the 99 % prediction interval of the
# off-line rule.
T995 = {1: 63.657, 2: 9.925, 3: 5.841, 4: 4.604, 5: 4.032, 6: 3.707, 7: 3.499, 8: 3.355,
        9: 3.250, 10: 3.169, 11: 3.106, 12: 3.055, 13: 3.012, 14: 2.977, 15: 2.947}
ECART_HORS_LIGNE = 0.02


def proche(a, b, rel=1e-9, abs_=1e-12, quoi=""):
    verifie(a is not None and abs(a - b) <= abs_ + rel * abs(b),
            "%s : CLI %r, numpy %r" % (quoi, a, b))


def points_copies(cli, n):
    """The first n rows of the clipboard text: the recorded points (x, y)."""
    points = []
    for ligne in cli.ok("clip")["text"].splitlines():
        champs = ligne.split("\t")
        try:
            points.append((float(champs[0]), float(champs[1]) if champs[1] else None))
        except (ValueError, IndexError):
            pass
    verifie(len(points) >= n, "clip : %d lignes pour %d points" % (len(points), n))
    return points[:n]


def droite_numpy(x, y):
    """Least squares with numpy: slope, intercept, R², their standard errors, s."""
    x = np.asarray(x)
    y = np.asarray(y)
    (a, b), cov = np.polyfit(x, y, 1, cov=True)
    residus = y - (a * x + b)
    r2 = 1 - (residus ** 2).sum() / ((y - y.mean()) ** 2).sum()
    s = math.sqrt((residus ** 2).sum() / (len(x) - 2))
    return a, b, r2, math.sqrt(cov[0][0]), math.sqrt(cov[1][1]), s


def hors_ligne_numpy(c, A):
    """Kept points (indices) off the line of the others: outside its 99 % prediction
    interval and more than 0.02 away; with 4 points or more. A point within 0.5 % of the
    interval's edge, where the table's 4 digits cannot decide, is returned apart."""
    hors, douteux = [], []
    n = len(c)
    if n < 4:
        return hors, douteux
    for j in range(n):
        autres = np.arange(n) != j
        x = c[autres]
        aj, bj, _, _, _, sj = droite_numpy(x, A[autres])
        d = abs(A[j] - (aj * c[j] + bj))
        h = T995[n - 3] * sj * math.sqrt(1 + 1 / (n - 1) + (c[j] - x.mean()) ** 2 /
                                         ((x - x.mean()) ** 2).sum())
        if d > ECART_HORS_LIGNE and abs(d - h) < 0.005 * h:
            douteux.append(j)
        elif d > h and d > ECART_HORS_LIGNE:
            hors.append(j)
    return hors, douteux


def cas_beer(dossier, modele):
    """Standards with typed concentrations, one mistyped and one beyond the ceiling:
    both lines, R², the standard errors, the point off the line, the point out of
    range, and "Calcul"'s concentration with its uncertainty."""
    sim, cli = ouvre(dossier, modele, ["--noise", "1"])
    try:
        references(sim, cli, modele)
        cli.ok("mode clavier")
        cli.ok("wavelength 610")
        sim.commande("solvant")
        verifie(cli.ok("beer-blank")["valid"] is True, "beer-blank")
        r = cli.commande("fit")
        verifie(r["ok"] is False and "au moins 3" in r["error"], "fit sans points : %s" % r)
        # (in the cuvette, typed): point 5 typed as 0.006 though it is 0.012; point 7
        # reads at the ceiling.
        etalons = [(0, 0), (0.004, 0.004), (0.008, 0.008), (0.01, 0.01), (0.012, 0.006),
                   (0.016, 0.016), (0.06, 0.06), (0.02, 0.02)]
        points = []
        for cuve, tape in etalons:
            sim.commande("solution bleu %g" % cuve if cuve else "solvant")
            cli.ok("measure")
            points.append((tape, cli.ok("enter %g" % tape)["absorbance"]))
        n = cli.ok("status")["Nbre"]
        verifie(n == len(etalons), "Nbre = %s" % n)
        # The export prints 7 significant digits; "enter" answered each absorbance in
        # full, which numpy fits.
        for (c, a), (ce, ae) in zip(points, points_copies(cli, n)):
            verifie(ce == c and abs(ae - a) <= 5e-7 * abs(a), "export : %s %s" % (ae, a))
        r = cli.ok("fit")

        gardes = [(i + 1, c, a) for i, (c, a) in enumerate(points)
                  if c > 1e-9 and a is not None and 0.001 < a < PLAFOND]
        verifie(r["horsGamme"] == [i + 1 for i, (c, a) in enumerate(points)
                                   if c > 1e-9 and a is not None and a >= PLAFOND] == [7],
                "hors gamme : %s, points %s" % (r["horsGamme"], points))
        c = np.array([g[1] for g in gardes])
        A = np.array([g[2] for g in gardes])
        a, b, r2, ea, eb, s = droite_numpy(c, A)
        d = r["droite"]
        proche(d["pente"], a, quoi="pente")
        proche(d["ordonnee"], b, abs_=1e-12, quoi="ordonnée")
        proche(d["r2"], r2, quoi="R²")
        proche(d["ecartPente"], ea, rel=1e-7, quoi="écart de la pente")
        proche(d["ecartOrdonnee"], eb, rel=1e-7, quoi="écart de l'ordonnée")
        pente0 = A.sum() / c.sum()
        proche(r["origine"]["pente"], pente0, quoi="pente par l'origine")
        r2_0 = 1 - ((A - pente0 * c) ** 2).sum() / ((A - A.mean()) ** 2).sum()
        proche(r["origine"]["r2"], r2_0, quoi="R² par l'origine")
        # Each kept point against numpy's line of the others.
        indices, douteux = hors_ligne_numpy(c, A)
        verifie(not douteux, "hors ligne indécidable : %s" % douteux)
        hors = [gardes[j][0] for j in indices]
        verifie(r["horsLigne"] == hors == [5], "hors ligne : CLI %s, numpy %s" %
                (r["horsLigne"], hors))
        # Without the mistyped point the line is the dye's.
        sur = np.array([g[0] not in hors for g in gardes])
        verifie(abs(droite_numpy(c[sur], A[sur])[0] - EPSILON_610) < 0.05 * EPSILON_610,
                "pente sans le point hors ligne")

        sim.commande("solution bleu 0.013")
        r = cli.ok("calcul")
        x = r["absorbance"]
        c0 = (x - b) / a
        u = s / abs(a) * math.sqrt(1 + 1 / len(c) + (x - A.mean()) ** 2 /
                                   (a * a * ((c - c.mean()) ** 2).sum()))
        proche(r["droite"]["concentration"], c0, rel=1e-9, quoi="concentration")
        proche(r["droite"]["incertitude"], u, rel=1e-7, quoi="incertitude")
        verifie(abs(r["concentration"] - x / pente0) < 1e-12, "calcul par l'origine : %s" % r)
        verifie(abs(c0 - 0.013) < 3 * u + 0.0005, "c = %s ± %s" % (c0, u))
        print("beer %s : A = %.5f c + %.5f, R² = %.6f ; c = %.5f ± %.5f ; hors ligne %s" %
              (modele, a, b, r2, c0, u, hors))
        r = cli.commande("fit 1")
        verifie(r["ok"] is False, "fit 1 en Clavier : %s" % r)
        cli.quitte()
    finally:
        sim.ferme()


def cas_cinetique(dossier, modele):
    """A fading dye (first order, K = 0.03 /s) over 36 s with two markers: the three
    orders against numpy over the points between the markers; order 1 proposed, its k
    near K."""
    K = 0.03
    sim, cli = ouvre(dossier, modele, ["--noise", "1"])
    try:
        references(sim, cli, modele)
        cli.ok("mode cinetique")
        cli.ok("wavelength 610")
        r = cli.ok("scan 36 12")
        verifie(r["deltat"] == 3, "scan : %s" % r)
        r = cli.commande("fit")
        verifie(r["ok"] is False and "au moins 3" in r["error"], "fit sans points : %s" % r)
        sim.commande("reaction bleu 0.025 %g" % K)
        cli.ok("start")
        time.sleep(5)
        cli.ok("marker début")
        time.sleep(22)
        cli.ok("marker fin")
        r = cli.ok("wait", 90)
        verifie(r["state"] == "terminee" and r["Nbre"] >= 12, "wait : %s" % r)
        n = r["Nbre"]
        points = points_copies(cli, n)
        reperes = [t for t, _ in cli.ok("markers")["markers"]]
        verifie(len(reperes) == 2, "repères : %s" % reperes)
        debut, fin = min(reperes), max(reperes)
        choisis = [(t, a) for t, a in points if a is not None and debut <= t <= fin and
                   a < PLAFOND]
        verifie(len(choisis) >= 6, "points entre les repères : %s" % choisis)
        t = np.array([p[0] for p in choisis])
        A = np.array([p[1] for p in choisis])

        meilleur = cli.ok("fit")
        ordres = {}
        # The export prints times and absorbances to 7 significant digits: the CLI
        # fitted the unrounded values, so the agreement is to about 1e-6.
        for ordre, y, signe in ((0, A, -1), (1, np.log(A), -1), (2, 1 / A, 1)):
            r = cli.ok("fit %d" % ordre)
            a, b, r2, ea, _, _ = droite_numpy(t, y)
            verifie(r["ordre"] == ordre, "ordre : %s" % r)
            proche(r["k"], signe * a, rel=1e-5, quoi="k d'ordre %d" % ordre)
            proche(r["ecartK"], ea, rel=1e-3, quoi="écart de k d'ordre %d" % ordre)
            proche(r["r2"], r2, rel=1e-6, quoi="R² d'ordre %d" % ordre)
            proche(r["debut"], t[0], rel=1e-6, quoi="début")
            proche(r["fin"], t[-1], rel=1e-6, quoi="fin")
            y0 = a * t[0] + b
            a0 = {0: y0, 1: math.exp(y0), 2: 1 / y0}[ordre]
            k = signe * a
            demi = {0: a0 / (2 * k), 1: math.log(2) / k, 2: 1 / (k * a0)}[ordre]
            proche(r["demiVie"], demi, rel=1e-5, quoi="t½ d'ordre %d" % ordre)
            ordres[ordre] = r
            verifie(r["ordres"] == meilleur["ordres"], "ordres : %s" % r)
        verifie([o["ordre"] for o in meilleur["ordres"]] == [0, 1, 2], "ordres listés")
        for o in meilleur["ordres"]:
            proche(o["r2"], ordres[o["ordre"]]["r2"], rel=0, quoi="R² listé")
        haut = max(ordres, key=lambda o: ordres[o]["r2"])
        verifie(meilleur["ordre"] == haut == 1, "ordre proposé %s, meilleur R² %s" %
                (meilleur["ordre"], haut))
        verifie(abs(meilleur["k"] - K) < 0.05 * K, "k = %s, simulé %s" % (meilleur["k"], K))
        print("cinétique %s : %d points entre %.1f et %.1f s, k = %.5f ± %.5f /s (simulé %g), "
              "t½ = %.1f s, R² = %s" % (modele, len(t), debut, fin, meilleur["k"],
                                        meilleur["ecartK"], K, meilleur["demiVie"],
                                        [round(o["r2"], 5) for o in meilleur["ordres"]]))
        r = cli.commande("fit 3")
        verifie(r["ok"] is False and "Ordre" in r["error"], "fit 3 : %s" % r)
        # "Copier les résultats": one quantity a line, 5 significant digits.
        lignes = dict(l.split(" : ", 1) for l in cli.ok("results")["text"].splitlines())
        verifie(lignes["Ordre"] == "1" and lignes["k"].endswith(" 1/s") and
                lignes["Demi-vie"].endswith(" s"), "résultats : %s" % lignes)
        proche(float(lignes["k"].split(" ")[0]), meilleur["k"], rel=1e-4, quoi="k copié")
        proche(float(lignes["Demi-vie"].split(" ")[0]), meilleur["demiVie"], rel=1e-4,
               quoi="t½ copiée")
        lignes = dict(l.split(" : ", 1) for l in cli.ok("results 2")["text"].splitlines())
        verifie(lignes["Ordre"] == "2", "résultats d'ordre 2 : %s" % lignes)
        cli.quitte()
    finally:
        sim.ferme()


def montee_numpy(t, A):
    """k, A_inf of A = A_inf - B exp(-k t) by least squares: for each k of a fine grid
    the line in (A_inf, B), the k of the least residual."""
    meilleur = None
    for k in np.linspace(0.001, 0.2, 19901):
        M = np.column_stack([np.ones_like(t), -np.exp(-k * t)])
        coef, res, _, _ = np.linalg.lstsq(M, A, rcond=None)
        r = float(np.sum((M @ coef - A) ** 2))
        if meilleur is None or r < meilleur[0]:
            meilleur = (r, k, coef[0])
    return meilleur[1], meilleur[2]


def cas_cinetique_lambdas(dossier, modele):
    """Two species (A -> B, K = 0.03 /s) followed at 610 nm, where the blue dye fades, and
    450 nm, where the yellow product rises, from the same readings: the CLI's fit at 610 nm
    and numpy's rise over the exported 450 nm column each find K within 2 %; one
    wavelength again gives today's two columns."""
    K = 0.03
    sim, cli = ouvre(dossier, modele, ["--noise", "0.3"])
    try:
        references(sim, cli, modele)
        r = cli.commande("kinetics-wavelengths 610 450")
        verifie(r["ok"] is False and "Cinétique" in r["error"], "hors cinétique : %s" % r)
        verifie("kinetics-wavelengths" not in cli.ok("limits")["limites"]["commandes"],
                "limits hors cinétique")
        cli.ok("mode cinetique")
        verifie("kinetics-wavelengths" in cli.ok("limits")["limites"]["commandes"],
                "limits en cinétique")
        r = cli.commande("kinetics-wavelengths 610 450 500 550")
        verifie(r["ok"] is False, "quatre longueurs d'onde : %s" % r)
        r = cli.ok("kinetics-wavelengths 610 450")
        verifie(len(r["lambdas"]) == 2 and abs(r["lambdas"][0] - 610) <= 1 and
                abs(r["lambdas"][1] - 450) <= 1, "lambdas : %s" % r)
        cli.ok("scan 60 20")
        sim.commande("reaction2 0.02 %g" % K)
        cli.ok("start")
        r = cli.ok("wait", 120)
        verifie(r["state"] == "terminee" and r["Nbre"] >= 18, "wait : %s" % r)
        n = r["Nbre"]
        # After the clipboard's preamble, the names' line: a column per wavelength.
        lignes = [l.split("\t") for l in cli.ok("clip")["text"].splitlines()[3:]]
        verifie(len(lignes[0]) == 3 and "450" in lignes[0][2], "en-tête : %s" % lignes[0])
        points = []
        for champs in lignes:
            try:
                points.append([float(c) for c in champs])
            except ValueError:
                pass
        verifie(len(points) == n, "clip : %d lignes pour %d points" % (len(points), n))
        t = np.array([p[0] for p in points])
        a610 = np.array([p[1] for p in points])
        a450 = np.array([p[2] for p in points])
        verifie(a610[-1] < a610[0] / 3 and a450[-1] > 3 * a450[0],
                "une bande tombe, l'autre monte : %s %s" % (a610, a450))
        f = cli.ok("fit 1")
        verifie(len(f["resultats"]) == 2 and abs(f["resultats"][1]["lambda"] - 450) <= 1,
                "fit : %s" % f)
        k610 = f["resultats"][0]["k"]
        verifie(f["k"] == k610, "le premier résultat est celui d'une seule longueur d'onde")
        k450, a_inf = montee_numpy(t, a450)
        for quoi, k in (("610 nm", k610), ("450 nm", k450)):
            verifie(abs(k - K) < 0.02 * K, "k à %s = %s, simulé %s" % (quoi, k, K))
        print("cinétique à deux longueurs d'onde %s : %d points, k(610) = %.5f, k(450) = %.5f "
              "(A∞ = %.3f), simulé %g" % (modele, n, k610, k450, a_inf, K))
        exports_lambdas(dossier, cli, points, lignes[0])
        # One wavelength: the program's kinetics as it always was, two columns.
        cli.ok("kinetics-wavelengths 610")
        verifie(len(cli.ok("clip")["text"].splitlines()[3].split("\t")) == 2, "une colonne")
        verifie("resultats" not in cli.ok("fit 1"), "fit à une longueur d'onde")
        cli.quitte()
    finally:
        sim.ferme()


def exports_lambdas(dossier, cli, points, noms):
    """Every export of a two-wavelength kinetics holds a column per wavelength: the CSV
    and the workbook (read by openpyxl, its chart a series per wavelength) the clipboard's
    values; the text export and the program's own file, opened again, give the run back
    with both series and the same text."""
    import csv
    import zipfile
    import openpyxl
    texte = cli.ok("clip")["text"]
    chemin = os.path.join(dossier, "lambdas.csv")
    cli.ok("export " + chemin)
    with open(chemin, encoding="utf-8-sig", newline="") as f:
        rangees = list(csv.reader(f))
    verifie(len(rangees[0]) == 3 and rangees[0][2] == "A (%s)" % noms[2][len("A ("):-1],
            "CSV : en-tête %s" % rangees[0])
    valeurs = [[float(c) for c in r] for r in rangees[1:]]
    verifie(np.allclose(valeurs, points, rtol=1e-6, atol=0), "CSV : valeurs")
    chemin = os.path.join(dossier, "lambdas.xlsx")
    cli.ok("export " + chemin)
    feuille = openpyxl.load_workbook(chemin)["Données"]
    cellules = [[c.value for c in r] for r in feuille.iter_rows(max_col=3)]
    verifie(cellules[0][2] == rangees[0][2], "classeur : en-tête %s" % cellules[0])
    verifie(np.allclose(cellules[1:], points, rtol=1e-6, atol=0), "classeur : valeurs")
    # The results: each further wavelength's fit under its name.
    resultats = {r[0]: r[1] for r in openpyxl.load_workbook(chemin)["Résultats"].iter_rows(
        min_row=2, values_only=True)}
    nom_k = "k (%s)" % noms[2][len("A ("):-1]
    verifie(isinstance(resultats.get(nom_k), float) and "k" in resultats,
            "classeur : %s absent de %s" % (nom_k, list(resultats)))
    with zipfile.ZipFile(chemin) as z:
        graphique = z.read("xl/charts/chart1.xml").decode()
    verifie(graphique.count("<c:ser>") == 2 and "$C$2:$C$%d" % (len(points) + 1) in graphique,
            "classeur : une série du graphique par longueur d'onde")
    # The text export and the program's own file read back.
    for nom in ("lambdas.txt", "lambdas.vilmaro"):
        chemin = os.path.join(dossier, nom)
        cli.ok(("save " if nom.endswith(".vilmaro") else "export ") + chemin)
        cli.ok("kinetics-wavelengths 610")
        verifie(len(cli.ok("clip")["text"].splitlines()[3].split("\t")) == 2, "une colonne")
        r = cli.ok("open " + chemin)
        verifie(r["Nbre"] == len(points), "%s : %s" % (nom, r))
        verifie(cli.ok("clip")["text"] == texte, "%s relu : autre texte" % nom)
        verifie(len(cli.ok("fit 1")["resultats"]) == 2, "%s relu : un ajustement par λ" % nom)


def pic_numpy(points):
    """The highest value (missing ones skipped) refined by numpy's parabola through it
    and its two neighbours; the ends as they are."""
    valeurs = [(i, l, a) for i, (l, a) in enumerate(points) if a is not None]
    i, l, a = max(valeurs, key=lambda v: v[2])
    if i == 0 or i == len(points) - 1 or None in (points[i - 1][1], points[i + 1][1]):
        return l, a
    x = np.array([points[j][0] for j in (i - 1, i, i + 1)])
    y = np.array([points[j][1] for j in (i - 1, i, i + 1)])
    p2, p1, p0 = np.polyfit(x - l, y, 2)
    u = -p1 / (2 * p2)
    return l + u, p0 - p1 * p1 / (4 * p2)


def cas_spectres(dossier, modele):
    """λmax of one spectrum against numpy's parabola, then a series against typed
    values: one maximum per stored spectrum, at the dye's band."""
    sim, cli = ouvre(dossier, modele, ["--noise", "1"])
    try:
        references(sim, cli, modele)
        cli.ok("mode spectre")
        r = cli.commande("peak")
        verifie(r["ok"] is False, "peak sans spectre : %s" % r)
        sim.commande("solution bleu 0.02")
        points = cli.ok("spectrum")["points"]
        r = cli.ok("peak")
        lm, am = pic_numpy(points)
        proche(r["lambdaMax"], lm, rel=1e-9, quoi="λmax")
        proche(r["aMax"], am, rel=1e-9, quoi="A(λmax)")
        verifie(abs(r["lambdaMax"] - 610) < 8 and "pics" not in r, "pic : %s" % r)
        cli.ok("transmittance on")
        cli.ok("spectrum")
        r = cli.commande("peak")
        verifie(r["ok"] is False and "transmittance" in r["error"], "peak en T : %s" % r)
        cli.ok("transmittance off")

        cli.ok("mode spectre-clavier")
        valeurs = (0.005, 0.01, 0.02)
        pics = []
        for c in valeurs:
            sim.commande("solution bleu %g" % c)
            points = cli.ok("spectrum")["points"]
            pics.append(pic_numpy(points))
            cli.ok("enter %g" % c)
        r = cli.ok("peak")
        verifie([p[0] for p in r["pics"]] == list(valeurs), "valeurs : %s" % r["pics"])
        for (c, lm, am), (lm_np, am_np) in zip(r["pics"], pics):
            proche(lm, lm_np, rel=1e-9, quoi="λmax de %g" % c)
            proche(am, am_np, rel=1e-9, quoi="A(λmax) de %g" % c)
            verifie(abs(lm - 610) < 12 and abs(am - EPSILON_610 * c) < 0.06,
                    "pic de %g : %s %s" % (c, lm, am))
        proche(r["lambdaMax"], pics[-1][0], rel=1e-9, quoi="dernier λmax")
        print("spectres %s : pics %s" % (modele, r["pics"]))
        cli.ok("mode clavier")
        verifie(cli.commande("peak")["ok"] is False, "peak en Clavier")
        cli.quitte()
    finally:
        sim.ferme()


def cas_sante(dossier, modele):
    """The health in "status": ages null before the references, then counted by the
    program's clock; saturation when the light rises above the blank's, too little light
    behind the black slide, and the lamp's drift at a new blank."""
    sim, cli = ouvre(dossier, modele, ["--noise", "0"])
    try:
        cli.ok("detect")
        s = cli.ok("status")["sante"]
        verifie(s == {"saturation": False, "lumiereFaible": 0, "blancAge": None,
                      "noirAge": None, "deriveLampe": None}, "avant les références : %s" % s)
        references(sim, cli, modele)
        time.sleep(1.2)
        s = cli.ok("status")["sante"]
        verifie(1 <= s["blancAge"] < 30 and s["noirAge"] > s["blancAge"] and
                s["deriveLampe"] is None, "après les références : %s" % s)
        cli.ok("mode spectre")
        sim.commande("solution bleu 0.01")
        cli.ok("spectrum")
        s = cli.ok("status")["sante"]
        verifie(s["saturation"] is False and s["lumiereFaible"] == 0, "spectre : %s" % s)
        sim.commande("solvant")
        sim.commande("lampe 1.5")
        cli.ok("spectrum")
        verifie(cli.ok("status")["sante"]["saturation"] is True, "lampe plus forte")
        sim.commande("lampe 1")
        sim.commande("noir")
        n = len(cli.ok("spectrum")["points"])
        s = cli.ok("status")["sante"]
        verifie(s["saturation"] is False and s["lumiereFaible"] == n, "noir : %s, %d" % (s, n))
        # A dim lamp (a twentieth, a five-hundredth of the blank's light): no absorbance,
        # the warning, no maximum; a clean solution up to A = 2 at 610 nm stays clear.
        sim.commande("solvant")
        for lampe in ("0.05", "0.002"):
            sim.commande("lampe " + lampe)
            valeurs = [a for _, a in cli.ok("spectrum")["points"]]
            s = cli.ok("status")["sante"]
            verifie(all(a is None for a in valeurs) and s["lumiereFaible"] == len(valeurs),
                    "lampe %s : %s" % (lampe, s))
            verifie(cli.commande("peak")["ok"] is False, "peak, lampe " + lampe)
        sim.commande("lampe 1")
        sim.commande("solution bleu %g" % (2 / EPSILON_610))
        cli.ok("spectrum")
        verifie(cli.ok("status")["sante"]["lumiereFaible"] == 0, "A = 2 à 610 nm")
        verifie(cli.ok("peak")["aMax"] > 1.9, "pic à A = 2")
        # A standard behind the black slide is refused with the low-light message.
        cli.ok("mode clavier")
        sim.commande("noir")
        cli.commande("measure")  # an entry takes the last live reading
        r = cli.commande("enter 0.01")
        verifie(r["ok"] is False and "lumière" in r["error"] and cli.ok("status")["Nbre"] == 0,
                "étalon dans le noir : %s" % r)
        sim.commande("solvant")
        cli.ok("measure")
        verifie(cli.ok("enter 0.01")["Nbre"] == 1, "étalon éclairé")
        # A new blank with a lamp 4 % weaker: the exposure search lengthens the exposure,
        # the light per unit of exposure fell by 4 %.
        sim.commande("solvant")
        sim.commande("lampe 0.96")
        verifie(cli.ok("blank", 120)["valid"] is True, "second blanc")
        s = cli.ok("status")["sante"]
        verifie(s["deriveLampe"] is not None and abs(s["deriveLampe"] + 4) < 0.5 and
                s["blancAge"] < 5, "dérive : %s" % s)
        print("santé %s : %s" % (modele, s))
        cli.quitte()
    finally:
        sim.ferme()


def etalons(sim, cli, serie):
    """Each (in the cuvette, typed) standard measured and entered; the absorbances."""
    lues = []
    for cuve, tape in serie:
        sim.commande("solution bleu %g" % cuve)
        cli.ok("measure")
        lues.append(cli.ok("enter %g" % tape)["absorbance"])
    return lues


def cas_serie_propre(dossier, modele):
    """Five clean standards of the blue dye, at several seeds of the simulator's noise:
    never a point off the line; the third typed 0.007 though the cuvette holds 0.0095:
    always that one. Then a wrong sixth, "Défaire", an unknown at 0.005 and "calcul":
    the slope and both concentrations come from the five standards kept."""
    propres = [(0.002 * k, 0.002 * k) for k in range(1, 6)]
    for graine in range(1, 5):
        sim, cli = ouvre(dossier, modele, ["--noise", "1", "--seed", str(graine)])
        try:
            references(sim, cli, modele)
            cli.ok("mode clavier")
            cli.ok("wavelength 610")
            sim.commande("solvant")
            verifie(cli.ok("beer-blank")["valid"] is True, "beer-blank")
            A = etalons(sim, cli, propres)
            r = cli.ok("fit")
            verifie(r["horsLigne"] == [], "graine %d, série propre : %s %s" % (graine, r, A))
            cli.ok("reset-data")
            faux = [(0.002, 0.002), (0.004, 0.004), (0.0095, 0.007), (0.008, 0.008),
                    (0.010, 0.010)]
            etalons(sim, cli, faux)
            r = cli.ok("fit")
            verifie(r["horsLigne"] == [3], "graine %d, étalon mal tapé : %s" % (graine, r))
            cli.ok("reset-data")
            A = etalons(sim, cli, propres + [(0.012, 0.009)])
            cli.ok("undo")
            c = np.array([t for _, t in propres])
            A = np.array(A[:5])
            a, b, _, _, _, s = droite_numpy(c, A)
            pente0 = A.sum() / c.sum()
            sim.commande("solution bleu 0.005")
            r = cli.ok("calcul")
            x = r["absorbance"]
            proche(r["pente"], pente0, quoi="pente après Défaire")
            proche(r["concentration"], x / pente0, quoi="concentration après Défaire")
            proche(r["droite"]["concentration"], (x - b) / a, quoi="droite après Défaire")
            verifie(abs(r["concentration"] - 0.005) < 0.0002, "c = %s" % r["concentration"])
            print("graine %d : pente %.3f, c = %.5f" % (graine, r["pente"], r["concentration"]))
            cli.quitte()
        finally:
            sim.ferme()


CAS = {"beer": cas_beer, "serie-propre": cas_serie_propre, "cinetique": cas_cinetique,
       "cinetique-lambdas": cas_cinetique_lambdas, "spectres": cas_spectres,
       "sante": cas_sante}


if __name__ == "__main__":
    sys.exit(L.lance_cas(CAS, "vilmaro-analyse-"))
