#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end test of the emission mode: vilmaro-cli against pylex-sim, on one model.

    emission_e2e.py --bin BUILD/bin emission MODEL

The light the program shows is checked against the simulator's own physics (sim/README.md:
dark + S x E x lamp x L(lambda) x T(lambda), clamped), with real noise: the dark alone as the
reference, the exposure chosen so that the highest point sits at 60-90 % of saturation, the
peak, a manual exposure, too much and too little light in the health, and the text and
JCAMP-DX exports read back.
"""

import math
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import liaison_e2e as L  # noqa: E402
from liaison_e2e import verifie  # noqa: E402


def attendus(modele, pose, transmission):
    """The counts the simulator's model gives each cell at that exposure, without noise."""
    return L.comptes(modele, pose, transmission)


def tolerance(modele, signal):
    """Five standard deviations of the simulator's noise (read-out and shot noise) in
    counts, plus the rounding of the counts."""
    plein = L.simule(modele)["compte_max"]
    return 5 * math.sqrt((0.0005 * plein) ** 2 + 1e-6 * max(signal, 0) * plein) + 1.5


def compare(modele, r, zero, transmission, quoi):
    """The spectrum's intensities against the simulator's counts. The program counts from
    its dark (zero) up to its model's saturation level, which the simulator does not know:
    that one scale is fitted, and must lie below the CCD's full scale. The points are
    consecutive CCD cells, labelled by the program's own wavelength scale (without a green
    reference, an uncalibrated one): the cell of the first one is the one that fits best.
    Returns the saturation level and the first point's cell."""
    points = r["points"]
    valeurs = [p[1] for p in points]
    verifie(all(v is not None for v in valeurs), "%s : valeurs manquantes" % quoi)
    comptes = attendus(modele, r["pose"], transmission)
    plein = L.simule(modele)["compte_max"]
    meilleur = None
    for j0 in range(0, 500 - len(points) + 1):
        signaux = [comptes[j0 + k] - zero for k in range(len(points))]
        # I = 100 (c - zero) / (sat - zero): the slope through the origin gives sat.
        pente = sum(v * s for v, s in zip(valeurs, signaux)) / sum(s * s for s in signaux)
        if not pente > 0:
            continue
        sat = zero + 100 / pente
        ecarts = [abs(v / 100 * (sat - zero) - s) / tolerance(modele, s)
                  for v, s in zip(valeurs, signaux)]
        if meilleur is None or max(ecarts) < meilleur[0]:
            meilleur = (max(ecarts), sat, j0, ecarts)
    verifie(meilleur is not None, "%s : aucune lumière" % quoi)
    pire, sat, j0, ecarts = meilleur
    k = ecarts.index(pire)
    verifie(pire <= 1, "%s : point %d (%.1f nm, cellule %d) : I = %s, %.2f fois l'écart permis" %
            (quoi, k, points[k][0], j0 + k, points[k][1], pire))
    verifie(0.8 * plein < sat < plein, "%s : saturation %.0f pour une pleine échelle de %d" %
            (quoi, sat, plein))
    return sat, j0


def etiquette(points, j0, cellule):
    """The program's wavelength at a (fractional) cell, between the labels of its points."""
    k = cellule - j0
    i = int(math.floor(k))
    return points[i][0] + (k - i) * (points[i + 1][0] - points[i][0])


def pic(points):
    return max(v for _, v in points)


def lit_texte(chemin):
    """The two-column text export: the names, the units, then (lambda, I) rows."""
    with open(chemin, "rb") as f:
        lignes = f.read().decode("cp1252").splitlines()
    i = next(n for n, l in enumerate(lignes) if l.endswith("\tI"))
    verifie(lignes[i + 1] == "nm\t%", "unités : %r" % lignes[i + 1])
    rangs = []
    for l in lignes[i + 3:]:
        champs = l.split("\t")
        if len(champs) != 2 or not champs[0]:
            break
        rangs.append((float(champs[0]), float(champs[1]) if champs[1] else None))
    return rangs


def lit_jcamp(chemin):
    """The labels and the (X++(Y..Y)) points of a one-block JCAMP-DX file."""
    labels, ys, xs = {}, [], []
    with open(chemin, encoding="ascii") as f:
        donnees = False
        for l in f.read().splitlines():
            if l.startswith("##"):
                cle, _, valeur = l[2:].partition("=")
                labels[cle] = valeur
                donnees = cle == "XYDATA"
                continue
            if donnees and l.strip():
                champs = l.split()
                xs.append(float(champs[0]))
                ys.extend(None if c == "?" else float(c) for c in champs[1:])
    return labels, xs, ys


def cas_emission(dossier, modele):
    sim = L.Simulateur(dossier, modele, ["--noise", "1", "--seed", "7"])
    usb = L.par_usb(modele)
    cli = L.Cli(dossier, modele, ports=None if usb else {3: sim.lien}, num=3, env=sim.env)
    try:
        verifie(cli.ok("detect")["found"] is True, "detect")
        verifie(cli.ok("mode emission")["mode"] == "emission", "mode emission")
        # Without a dark there is no level to count the light from.
        r = cli.commande("spectrum")
        verifie(r["ok"] is False and "noir" in r["error"].lower(), "spectrum sans noir : %s" % r)
        sim.commande("noir")
        zero = cli.ok("dark")["zero"]
        # The dark alone: no blank, no green filter.
        r = cli.ok("status")
        verifie(r["mode"] == "emission" and r["noir"] is True and r["blanc"] is False, "status : %s" % r)
        verifie("spectrum" in cli.ok("limits")["limites"]["commandes"], "limits sans spectrum")

        sim.commande("solvant")
        r = cli.ok("spectrum")
        sat, j0 = compare(modele, r, zero, L.solvant, "lampe seule")
        verifie(60 <= pic(r["points"]) <= 90, "pose %s : plus haut point à %.1f %%" % (r["pose"], pic(r["points"])))
        p = cli.ok("peak")
        # The lamp's bell peaks at 600 nm, in the simulator's cell (600 - 410) / 0.8; its top
        # is flat, so the peak may lie wherever the light is within the noise of the top.
        attendu = etiquette(r["points"], j0, (600 - 410) / 0.8)
        comptes = attendus(modele, r["pose"], L.solvant)
        haut = max(comptes)
        plats = [r["points"][j - j0][0] for j in range(j0, j0 + len(r["points"]))
                 if comptes[j] >= haut - 2 * tolerance(modele, haut - zero)]
        verifie(min(plats) - 1 <= p["lambdaMax"] <= max(plats) + 1 and
                min(plats) <= attendu <= max(plats),
                "peak : %s, attendu %.1f dans %.1f..%.1f nm" % (p, attendu, min(plats), max(plats)))
        verifie(abs(p["aMax"] - pic(r["points"])) < 1, "peak %s pour un plus haut point à %s" %
                (p, pic(r["points"])))
        lampe_seule = r
        # A source's light is no solution's colour.
        c = cli.commande("colour")
        verifie(c["ok"] is False and "colour" in c["error"], "colour en émission : %s" % c)

        # Through a blue dye: the lamp's light less what it absorbs, the exposure re-chosen.
        sim.commande("solution bleu 0.01")
        r = cli.ok("spectrum")
        sat_bleu, _ = compare(modele, r, zero, L.bleu(0.01), "bleu 0,01 mmol/L")
        verifie(abs(sat_bleu - sat) <= 0.01 * sat, "saturation %s puis %s" % (sat, sat_bleu))
        verifie(60 <= pic(r["points"]) <= 90, "bleu : plus haut point à %.1f %%" % pic(r["points"]))
        verifie(r["pose"] > lampe_seule["pose"], "la pose ne suit pas la lumière : %s puis %s" %
                (lampe_seule["pose"], r["pose"]))

        # The exports: the intensity under its own name, read back as it was shown.
        texte = os.path.join(dossier, "emission.txt")
        cli.ok("export " + texte)
        rangs = lit_texte(texte)
        verifie(len(rangs) == len(r["points"]), "%d rangs exportés pour %d points" %
                (len(rangs), len(r["points"])))
        for (l, v), (lp, vp) in zip(rangs, r["points"]):
            verifie(abs(l - lp) < 0.01 and abs(v - vp) < 1e-3 * max(1, abs(vp)),
                    "export : %s au lieu de %s" % ((l, v), (lp, vp)))
        jdx = os.path.join(dossier, "emission.jdx")
        verifie(cli.ok("export " + jdx)["blocs"] == 1, "export jdx")
        labels, xs, ys = lit_jcamp(jdx)
        verifie(labels.get("YUNITS") == "ARBITRARY UNITS", "YUNITS=%s" % labels.get("YUNITS"))
        verifie(labels.get("XUNITS") == "NANOMETERS", "XUNITS=%s" % labels.get("XUNITS"))
        verifie(int(labels["$POSE"]) == r["pose"], "$POSE=%s, pose %s" % (labels["$POSE"], r["pose"]))
        verifie(len(ys) == len(r["points"]) == int(labels["NPOINTS"]), "%d valeurs JCAMP" % len(ys))
        for y, (_, v) in zip(ys, r["points"]):
            verifie(abs(y - v) < 1e-6 * max(1, abs(v)), "JCAMP : %s au lieu de %s" % (y, v))
        csv = os.path.join(dossier, "emission.csv")
        cli.ok("export " + csv)
        with open(csv, encoding="utf-8-sig") as f:
            lignes = f.read().splitlines()
        verifie(lignes[0].split(",")[1] == "I (%)" and len(lignes) == len(r["points"]) + 1,
                "tableur : %s, %d lignes" % (lignes[0], len(lignes)))
        png = os.path.join(dossier, "emission.png")
        verifie(cli.ok("export " + png)["width"] == 1280 and os.path.getsize(png) > 1000, "image")
        # Opened again, the file is an emission spectrum.
        o = cli.ok("open " + texte)
        verifie(o["mode"] == "emission", "open : %s" % o)
        relu = os.path.join(dossier, "emission-relu.txt")
        cli.ok("export " + relu)
        with open(texte, "rb") as a, open(relu, "rb") as b:
            verifie(a.read() == b.read(), "l'export relu diffère de l'export")

        # The exposure set by hand stays, whatever the light.
        cli.ok("blank-manual 10")
        r = cli.ok("spectrum")
        verifie(r["pose"] == 10, "pose à la main : %s" % r["pose"])
        compare(modele, r, zero, L.bleu(0.01), "pose 10")
        cli.ok("mode spectre")
        cli.ok("mode emission")

        # Too much light even at the shortest exposure, then too little at the longest.
        sim.commande("solvant")
        sim.commande("lampe 200")
        r = cli.ok("spectrum")
        sante = cli.ok("status")["sante"]
        verifie(r["pose"] == cli.ok("limits")["limites"]["pose"][0] and sante["saturation"] is True,
                "lampe 200 : pose %s, santé %s" % (r["pose"], sante))
        sim.commande("lampe 0.003")
        r = cli.ok("spectrum")
        sante = cli.ok("status")["sante"]
        verifie(r["pose"] == cli.ok("limits")["limites"]["pose"][1] and pic(r["points"]) < 5 and
                sante["lumiereFaible"] > 0 and sante["saturation"] is False,
                "lampe 0,003 : pose %s, pic %.1f, santé %s" % (r["pose"], pic(r["points"]), sante))
        sim.commande("lampe 1")
        r = cli.ok("spectrum")
        sante = cli.ok("status")["sante"]
        verifie(sante["lumiereFaible"] == 0 and sante["saturation"] is False and
                60 <= pic(r["points"]) <= 90, "lampe 1 : santé %s, pic %.1f" %
                (sante, pic(r["points"])))
        verifie(cli.quitte() == 0, "code de sortie")
        print("emission %s : zéro %s, saturation %.0f, poses %s et %s" %
              (modele, zero, sat, lampe_seule["pose"], r["pose"]))
    finally:
        sim.ferme()


CAS = {"emission": cas_emission}

if __name__ == "__main__":
    sys.exit(L.lance_cas(CAS, "vilmaro-emission-"))
