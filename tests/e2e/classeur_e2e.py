#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end tests of the workbook export: vilmaro-cli against pylex-sim writes a run of each
mode as .xlsx; pandas and openpyxl (an independent reader) read it back. Every cell of
"Données" must be a number (or empty where the CLI answers null) equal to what the CLI answered
for the same run, or to its CSV export where the CLI gives no point by point answer; the
"Résultats" sheet must hold what "fit" and "peak" answer, "Mesure" the measurement's record;
the file must hold a native scatter chart over the data's cells.

    classeur_e2e.py --bin BUILD/bin CASE [MODEL]
"""

import datetime
import math
import os
import re
import stat
import sys
import time
import zipfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import liaison_e2e as L  # noqa: E402
from liaison_e2e import verifie  # noqa: E402
from jcamp_e2e import references_pose  # noqa: E402
from modes_e2e import ouvre  # noqa: E402

import openpyxl  # noqa: E402
import pandas  # noqa: E402

FEUILLES = ["Données", "Résultats", "Mesure"]

# The workbook holds 16 significant digits (spreadsheets show 15); the CSV file 7.
PRECISION_CLASSEUR = 1e-15
PRECISION_CSV = 5e-7


def proche(lu, attendu, precision=PRECISION_CLASSEUR):
    if attendu is None:
        return lu is None
    return lu is not None and math.isclose(lu, attendu, rel_tol=precision, abs_tol=1e-300)


def lettre(colonne):
    """The spreadsheet's name of a 0-based column (up to 702 columns)."""
    if colonne < 26:
        return chr(ord("A") + colonne)
    return chr(ord("A") + colonne // 26 - 1) + chr(ord("A") + colonne % 26)


def exporte(cli, chemin, lignes):
    r = cli.ok("export " + chemin)
    verifie(r == {"ok": True, "file": chemin, "lignes": lignes},
            "export : %s, attendu %d lignes" % (r, lignes))
    return lit_classeur(chemin)


def lit_classeur(chemin):
    """The three sheets as openpyxl reads them: "Données" as its header and its rows (each cell
    a number or None: any text below the header fails), the two others as {name: row}."""
    classeur = openpyxl.load_workbook(chemin)
    verifie(classeur.sheetnames == FEUILLES, "feuilles : %s" % classeur.sheetnames)
    donnees = list(classeur["Données"].iter_rows(values_only=True))
    entete, lignes = list(donnees[0]), [list(l) for l in donnees[1:]]
    for i, ligne in enumerate(lignes):
        for j, v in enumerate(ligne):
            verifie(v is None or (isinstance(v, (int, float)) and not isinstance(v, bool)),
                    "Données %s%d : %r n'est pas un nombre" % (lettre(j), i + 2, v))
    # pandas through openpyxl: every column numeric, as a data-frame reader takes it.
    tableau = pandas.read_excel(chemin, sheet_name="Données", engine="openpyxl")
    verifie(list(tableau.columns) == entete, "pandas : colonnes %s" % list(tableau.columns))
    for nom in tableau.columns:
        verifie(pandas.api.types.is_numeric_dtype(tableau[nom]),
                "pandas : colonne %r lue comme %s" % (nom, tableau[nom].dtype))

    def table(nom, colonnes):
        f = list(classeur[nom].iter_rows(values_only=True))
        verifie(list(f[0][:len(colonnes)]) == colonnes, "%s : en-tête %s" % (nom, list(f[0])))
        return {l[0]: l for l in f[1:] if l and l[0] is not None}

    resultats = table("Résultats", ["Grandeur", "Valeur", "Unité", "Incertitude"])
    mesure = table("Mesure", ["Grandeur", "Valeur", "Unité"])
    return entete, lignes, resultats, mesure, classeur


def verifie_graphique(chemin, lignes, colonnes, lignes_droites):
    """The native chart: a scatter chart in the file, one series a data column, its x the first
    column's cells and its y its own, lines for spectra and markers alone for points."""
    with zipfile.ZipFile(chemin) as z:
        noms = z.namelist()
        verifie("xl/charts/chart1.xml" in noms and "xl/drawings/drawing1.xml" in noms,
                "pas de graphique : %s" % noms)
        xml = z.read("xl/charts/chart1.xml").decode()
    verifie("<c:scatterChart>" in xml, "graphique d'un autre type : %s" % xml[:300])
    style = re.search(r'<c:scatterStyle val="(\w+)"/>', xml)
    verifie(style and style.group(1) == ("lineMarker"), "style %s" % (style and style.group(1)))
    # A line series draws no marker; a point series no line.
    sans_marque = xml.count('<c:marker><c:symbol val="none"/></c:marker>')
    sans_ligne = xml.count('<a:ln w="28575"><a:noFill/></a:ln>')
    attendu_x = "'Données'!$A$2:$A$%d" % (lignes + 1)
    series = re.findall(r"<c:xVal><c:numRef><c:f>([^<]+)</c:f>.*?<c:yVal><c:numRef><c:f>([^<]+)"
                        r"</c:f>", xml, re.S)
    attendu = [(attendu_x, "'Données'!$%s$2:$%s$%d" % (lettre(c), lettre(c), lignes + 1))
               for c in range(1, colonnes)]
    verifie(series == attendu, "séries %s, attendu %s" % (series, attendu))
    if lignes_droites:
        verifie(sans_marque == len(attendu) and sans_ligne == 0,
                "spectres : %d sans marque, %d sans ligne" % (sans_marque, sans_ligne))
    else:
        verifie(sans_ligne == len(attendu) and sans_marque == 0,
                "points : %d sans marque, %d sans ligne" % (sans_marque, sans_ligne))


def verifie_mesure(mesure, modele, mode, pose, cli):
    statut = cli.ok("status")
    verifie(str(mesure["Programme"][1]).startswith("Vilmaro "), "programme %s" % (mesure["Programme"],))
    verifie(mesure["Mode"][1] == mode, "mode %s, attendu %s" % (mesure["Mode"][1], mode))
    verifie(mesure["Modèle"][1] == L.texte(modele), "modèle %s" % mesure["Modèle"][1])
    date = mesure["Date"][1]
    verifie(isinstance(date, datetime.datetime) and
            abs((datetime.datetime.now() - date).total_seconds()) < 600, "date %r" % date)
    verifie(mesure["Mesure"][1] == "Absorbance", "mesure %s" % mesure["Mesure"][1])
    verifie(mesure["Longueur d'onde de travail"][1:3] == (statut["lambdaBeer"], "nm"),
            "longueur d'onde %s, status %s" % (mesure["Longueur d'onde de travail"],
                                               statut["lambdaBeer"]))
    verifie(mesure["Pose"][1] == pose, "pose %s, attendu %s" % (mesure["Pose"][1], pose))
    for age in ("Âge de la référence (blanc)", "Âge du noir"):
        verifie(isinstance(mesure[age][1], (int, float)) and 0 <= mesure[age][1] < 600 and
                mesure[age][2] == "s", "%s : %s" % (age, mesure[age],))


def valeur(resultats, nom):
    verifie(nom in resultats, "Résultats : pas de %r dans %s" % (nom, list(resultats)))
    return resultats[nom][1]


def verifie_resultats(resultats, attendus):
    """attendus: {name: (value, unit, uncertainty)}, None where the cell is empty."""
    for nom, (v, unite, incertitude) in attendus.items():
        l = resultats.get(nom)
        verifie(l is not None, "Résultats : pas de %r dans %s" % (nom, list(resultats)))
        verifie(proche(l[1], v) and (l[2] or "") == unite and proche(l[3], incertitude),
                "Résultats %r : %s, attendu %s %s ± %s" % (nom, l[1:4], v, unite, incertitude))


def lit_csv(cli, chemin):
    verifie(cli.ok("export " + chemin)["file"] == chemin, "export csv")
    return pandas.read_csv(chemin)


def compare_csv(lignes, tableau, quoi):
    """The workbook's rows against the CSV export of the same run, cell for cell."""
    verifie(len(lignes) == len(tableau) and all(len(l) == len(tableau.columns) for l in lignes),
            "%s : %d lignes, le CSV %d" % (quoi, len(lignes), len(tableau)))
    for i, (l, r) in enumerate(zip(lignes, tableau.itertuples(index=False))):
        for j, (v, c) in enumerate(zip(l, r)):
            c = None if pandas.isna(c) else c
            verifie(proche(v, c, PRECISION_CSV) if c is not None else v is None,
                    "%s %s%d : %s, le CSV %s" % (quoi, lettre(j), i + 2, v, c))


def cas_clavier(dossier, modele):
    """Beer-Lambert standards typed at the keyboard, then "Calcul": the concentrations and
    absorbances the CLI answered, the lines of "fit", the unknown's concentration."""
    sim, cli = ouvre(dossier, modele, ["--noise", "1"])
    try:
        pose = references_pose(sim, cli, modele)
        cli.ok("mode clavier")
        cli.ok("wavelength 610")
        sim.commande("solvant")
        cli.ok("beer-blank")
        points = []
        for c in (0.005, 0.01, 0.015, 0.02):
            sim.commande("solution bleu %g" % c)
            cli.ok("measure")
            points.append([c, cli.ok("enter %g" % c)["absorbance"]])
        sim.commande("solution bleu 0.012")
        calcul = cli.ok("calcul")
        fit = cli.ok("fit")
        chemin = os.path.join(dossier, "clavier.xlsx")
        entete, lignes, resultats, mesure, _ = exporte(cli, chemin, len(points))
        unite = re.fullmatch(r"c \((.+)\)", entete[0])
        verifie(unite and entete[1] == "A", "en-tête %s" % entete)
        uc = unite.group(1)
        for i, ((c, a), l) in enumerate(zip(points, lignes)):
            verifie(proche(l[0], c) and proche(l[1], a), "ligne %d : %s, attendu %s" % (i, l, (c, a)))
        d, o = fit["droite"], fit["origine"]
        u = "L/mol" if uc == "mol/L" else "L/mmol" if uc == "mmol/L" else "1/(%s)" % uc
        verifie_resultats(resultats, {
            "Pente (droite par l'origine)": (o["pente"], u, None),
            "R² (droite par l'origine)": (o["r2"], "", None),
            "Pente (moindres carrés)": (d["pente"], u, d["ecartPente"]),
            "Ordonnée à l'origine (moindres carrés)": (d["ordonnee"], "", d["ecartOrdonnee"]),
            "R² (moindres carrés)": (d["r2"], "", None),
            "Points utilisés": (4, "", None),
            "Absorbance mesurée": (calcul["absorbance"], "", None),
            "Concentration (droite par l'origine)": (calcul["concentration"], uc, None),
            "Concentration (moindres carrés)": (calcul["droite"]["concentration"], uc,
                                                calcul["droite"]["incertitude"]),
        })
        verifie_mesure(mesure, modele, "Absorbance=f(c)", pose, cli)
        verifie_graphique(chemin, len(points), 2, False)
        tableau = lit_csv(cli, os.path.join(dossier, "clavier.csv"))
        compare_csv(lignes, tableau, "clavier")
        cli.quitte()
    finally:
        sim.ferme()


def cas_cinetique(dossier, modele):
    """A fading dye over 30 s with two markers: the rows are the CSV export's, the markers
    (which the CSV file loses) are in "Mesure", the results are those of "fit"."""
    sim, cli = ouvre(dossier, modele, ["--noise", "1"])
    try:
        pose = references_pose(sim, cli, modele)
        cli.ok("mode cinetique")
        cli.ok("wavelength 610")
        cli.ok("scan 30 10")
        sim.commande("reaction bleu 0.02 0.02")
        cli.ok("start")
        # The fits use the points between the two markers.
        cli.ok("marker début")
        time.sleep(12)
        cli.ok("marker ajout, « 2 mL »")
        r = cli.ok("wait", 90)
        verifie(r["Nbre"] >= 9, "wait : %s" % r)
        reperes = cli.ok("markers")["markers"]
        fit = cli.ok("fit")
        chemin = os.path.join(dossier, "cinetique.xlsx")
        entete, lignes, resultats, mesure, classeur = exporte(cli, chemin, r["Nbre"])
        verifie(entete[:2] == ["t (s)", "A"], "en-tête %s" % entete)
        compare_csv(lignes, lit_csv(cli, os.path.join(dossier, "cinetique.csv")), "cinétique")
        unites = {0: "absorbance/s", 1: "1/s", 2: "1/(absorbance·s)"}
        attendus = {"Ordre": (fit["ordre"], "", None),
                    "k": (fit["k"], unites[fit["ordre"]], fit["ecartK"]),
                    "Demi-vie": (fit["demiVie"], "s", None), "R²": (fit["r2"], "", None),
                    "Début": (fit["debut"], "s", None), "Fin": (fit["fin"], "s", None)}
        for o in fit["ordres"]:
            attendus["k (ordre %d)" % o["ordre"]] = (o["k"], unites[o["ordre"]], None)
            attendus["R² (ordre %d)" % o["ordre"]] = (o["r2"], "", None)
        verifie_resultats(resultats, attendus)
        verifie_mesure(mesure, modele, "Cinétique", pose, cli)
        # The markers' table under the record: its header, then time and text.
        f = [l[:2] for l in classeur["Mesure"].iter_rows(values_only=True)]
        i = f.index(("Repères", None))
        verifie(f[i + 1] == ("t (s)", "Texte"), "en-tête des repères %s" % (f[i + 1],))
        lus = [[t, texte or ""] for t, texte in f[i + 2:]]
        verifie(len(lus) == len(reperes) and
                all(abs(a[0] - b[0]) < 1e-6 and a[1] == b[1] for a, b in zip(lus, reperes)),
                "repères %s, attendu %s" % (lus, reperes))
        verifie_graphique(chemin, r["Nbre"], 2, False)
        cli.quitte()
    finally:
        sim.ferme()


def verifie_spectres(lignes, spectres, quoi):
    """Columns 1.. of the rows against the CLI's spectra ([[λ, value], ...] each)."""
    for k, points in enumerate(spectres):
        verifie(len(points) == len(lignes), "%s %d : %d points, %d lignes" %
                (quoi, k, len(points), len(lignes)))
        for i, ((l, v), ligne) in enumerate(zip(points, lignes)):
            verifie(proche(ligne[0], l) and proche(ligne[k + 1], v),
                    "%s %d, ligne %d : %s, le CLI %s" % (quoi, k, i, (ligne[0], ligne[k + 1]),
                                                         (l, v)))


def cas_spectre(dossier, modele):
    """One spectrum with noise (where a transparent point's absorbance is missing, its cell is
    empty): its points are those "spectrum" answered, λmax that of "peak"."""
    sim, cli = ouvre(dossier, modele, ["--noise", "1"])
    try:
        pose = references_pose(sim, cli, modele)
        cli.ok("mode spectre")
        sim.commande("solution bleu 0.02")
        points = cli.ok("spectrum")["points"]
        pic = cli.ok("peak")
        chemin = os.path.join(dossier, "spectre.xlsx")
        entete, lignes, resultats, mesure, _ = exporte(cli, chemin, len(points))
        verifie(entete[:2] == ["λ (nm)", "A"], "en-tête %s" % entete)
        verifie_spectres(lignes, [points], "spectre")
        verifie_resultats(resultats, {"λmax": (pic["lambdaMax"], "nm", None),
                                      "A(λmax)": (pic["aMax"], "", None)})
        verifie_mesure(mesure, modele, "Spectrophotomètre", pose, cli)
        verifie_graphique(chemin, len(points), 2, True)
        compare_csv(lignes, lit_csv(cli, os.path.join(dossier, "spectre.csv")), "spectre")
        cli.quitte()
    finally:
        sim.ferme()


def cas_spectre_clavier(dossier, modele):
    """Spectra against typed concentrations: a column per spectrum under "c = ... mmol/L",
    each the spectrum read before its entry; a λmax per spectrum as "peak" gives them."""
    sim, cli = ouvre(dossier, modele, ["--noise", "0"])
    try:
        pose = references_pose(sim, cli, modele)
        cli.ok("mode spectre-clavier")
        valeurs = (0.005, 0.01, 0.02)
        lus = []
        for c in valeurs:
            sim.commande("solution bleu %g" % c)
            lus.append(cli.ok("spectrum")["points"])
            cli.ok("enter %g" % c)
        pic = cli.ok("peak")
        chemin = os.path.join(dossier, "serie.xlsx")
        entete, lignes, resultats, mesure, _ = exporte(cli, chemin, len(lus[0]))
        uc = re.fullmatch(r"c = [0-9.]+ (.+)", entete[1])
        verifie(uc and entete == ["λ (nm)"] + ["c = %g %s" % (c, uc.group(1)) for c in valeurs],
                "en-tête %s" % entete)
        verifie_spectres(lignes, lus, "spectre")
        attendus = {"λmax": (pic["lambdaMax"], "nm", None), "A(λmax)": (pic["aMax"], "", None)}
        for c, l, a in pic["pics"]:
            attendus["λmax (c = %g %s)" % (c, uc.group(1))] = (l, "nm", None)
            attendus["A(λmax) (c = %g %s)" % (c, uc.group(1))] = (a, "", None)
        verifie_resultats(resultats, attendus)
        verifie_mesure(mesure, modele, "Spectre=f(clavier)", pose, cli)
        verifie_graphique(chemin, len(lignes), 1 + len(valeurs), True)
        compare_csv(lignes, lit_csv(cli, os.path.join(dossier, "serie.csv")), "série")
        cli.quitte()
    finally:
        sim.ferme()


def cas_spectre_temps(dossier, modele):
    """Spectra in time: a column per stored spectrum under "t = ... s", the rows those of the
    CSV export, a λmax per spectrum as "peak" gives them."""
    sim, cli = ouvre(dossier, modele, ["--noise", "0"])
    try:
        pose = references_pose(sim, cli, modele)
        cli.ok("mode spectre-temps")
        cli.ok("scan 30 3")
        sim.commande("reaction bleu 0.02 0.02")
        cli.ok("start")
        verifie(cli.ok("wait", 60)["Nbre"] == 3, "série incomplète")
        pic = cli.ok("peak")
        chemin = os.path.join(dossier, "temps.xlsx")
        tableau = lit_csv(cli, os.path.join(dossier, "temps.csv"))
        entete, lignes, resultats, mesure, _ = exporte(cli, chemin, len(tableau))
        verifie(entete == list(tableau.columns) and len(entete) == 4 and
                all(re.fullmatch(r"t = [0-9.]+ s", e) for e in entete[1:]), "en-tête %s" % entete)
        compare_csv(lignes, tableau, "série en temps")
        attendus = {"λmax": (pic["lambdaMax"], "nm", None), "A(λmax)": (pic["aMax"], "", None)}
        temps = [float(e[4:-2]) for e in entete[1:]]
        verifie(len(temps) == len(pic["pics"]) and
                all(math.isclose(a, p[0], rel_tol=PRECISION_CSV, abs_tol=1e-9)
                    for a, p in zip(temps, pic["pics"])), "colonnes %s, pics %s" % (temps, pic))
        verifie_resultats(resultats, attendus)
        verifie(sum(1 for n in resultats if n.startswith("λmax (t = ")) == 3,
                "maxima de la série : %s" % list(resultats))
        verifie_mesure(mesure, modele, "Spectre=f(temps)", pose, cli)
        verifie_graphique(chemin, len(lignes), 4, True)
        cli.quitte()
    finally:
        sim.ferme()


def cas_refus(dossier, modele):
    """A workbook that cannot be written answers why and leaves nothing: a folder that does not
    exist, a "folder" that is a file, a folder this user may not write (not for root), a file
    nobody may write (which stays as it was)."""
    sim, cli = ouvre(dossier, modele)
    try:
        references_pose(sim, cli, modele)
        cli.ok("mode spectre")
        cli.ok("spectrum")
        sortie = os.path.join(dossier, "sortie")
        os.mkdir(sortie)
        fichier = os.path.join(sortie, "un-fichier")
        with open(fichier, "wb") as f:
            f.write(b"x")
        lecture_seule = os.path.join(sortie, "ancien.xlsx")
        with open(lecture_seule, "wb") as f:
            f.write(b"ancien")
        os.chmod(lecture_seule, 0o444)
        cas = [(os.path.join(sortie, "absent", "a.xlsx"), "dossier introuvable"),
               (os.path.join(fichier, "a.xlsx"), "dossier introuvable"),
               (lecture_seule, "fichier en lecture seule")]
        if os.geteuid() != 0:
            ferme = os.path.join(sortie, "ferme")
            os.mkdir(ferme, 0o555)
            cas.append((os.path.join(ferme, "a.xlsx"), "."))
        for chemin, raison in cas:
            r = cli.commande("export " + chemin)
            verifie(r["ok"] is False and r["error"].startswith(
                    "Impossible de créer le fichier « %s » : " % chemin) and
                    re.search(raison, r["error"]), "%s : %s" % (chemin, r))
        with open(lecture_seule, "rb") as f:
            verifie(f.read() == b"ancien", "le fichier en lecture seule a changé")
        restes = sorted(os.listdir(sortie))
        verifie(restes == sorted(["un-fichier", "ancien.xlsx"] +
                                 (["ferme"] if os.geteuid() != 0 else [])),
                "fichiers laissés : %s" % restes)
        # The same command then writes where it may.
        bon = os.path.join(sortie, "bon.xlsx")
        verifie(cli.ok("export " + bon)["file"] == bon and zipfile.is_zipfile(bon), "bon.xlsx")
        verifie(stat.S_IMODE(os.stat(bon).st_mode) & 0o600 == 0o600, "mode de bon.xlsx")
        cli.quitte()
    finally:
        sim.ferme()


CAS = {"clavier": cas_clavier, "cinetique": cas_cinetique, "spectre": cas_spectre,
       "spectre-clavier": cas_spectre_clavier, "spectre-temps": cas_spectre_temps,
       "refus": cas_refus}


if __name__ == "__main__":
    sys.exit(L.lance_cas(CAS, "vilmaro-classeur-"))
