#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end test of the solution's colour: vilmaro-cli against pylex-sim. The CLI
answers the spectrum ("spectrum"); an independent reference, Debian's python3-colormath,
turns that very spectrum into a colour (its own 10 nm tables of the D65 illuminant and
the CIE 1931 2° observer, its own sRGB); the CLI's "colour" must agree within
ΔE2000 ≤ 1.

    couleur_e2e.py --bin BUILD/bin CASE [MODEL]
"""

import os
import sys
import xml.etree.ElementTree as ET

import numpy

# colormath 3.0 still calls numpy.asscalar, which newer numpy dropped.
if not hasattr(numpy, "asscalar"):
    numpy.asscalar = lambda a: a.item()

from colormath.color_conversions import convert_color  # noqa: E402
from colormath.color_diff import delta_e_cie2000  # noqa: E402
from colormath.color_objects import LabColor, SpectralColor, XYZColor, sRGBColor  # noqa: E402

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import liaison_e2e as L  # noqa: E402
from liaison_e2e import verifie  # noqa: E402
from modes_e2e import ouvre, references  # noqa: E402

DELTA_E_MAX = 1.0


def transmittances(points):
    """T(λ) at colormath's wavelengths, 340..830 nm every 10 nm: 10^-A between the
    spectrum's points, a missing point taking the line between its present neighbours;
    T = 1 outside 400..800 nm and outside the spectrum."""
    presents = [(l, a) for l, a in points if a is not None]
    verifie(presents, "spectre sans valeur")
    lambdas = numpy.array([p[0] for p in presents])
    A = numpy.array([p[1] for p in presents])
    debut, fin = points[0][0], points[-1][0]
    T = {}
    for l in range(340, 840, 10):
        dedans = 400 <= l <= 800 and debut <= l <= fin
        T["spec_%dnm" % l] = 10 ** -numpy.interp(l, lambdas, A) if dedans else 1.0
    return T


def reference(points):
    """colormath's XYZ (Y = 1 for the white), its clipped sRGB and the colour's Lab."""
    xyz = convert_color(SpectralColor(observer="2", illuminant="d65", **transmittances(points)),
                        XYZColor)
    rgb = convert_color(xyz, sRGBColor)
    rgb = sRGBColor(rgb.clamped_rgb_r, rgb.clamped_rgb_g, rgb.clamped_rgb_b)
    return xyz, rgb, convert_color(rgb, LabColor)


def compare(cli, nom, points):
    """The CLI's colour of the spectrum just read against colormath's."""
    c = cli.ok("colour")["couleur"]
    xyz, rgb, lab = reference(points)
    lab_cli = convert_color(sRGBColor(*c["rgb"], is_upscaled=True), LabColor)
    de = delta_e_cie2000(lab, lab_cli)
    s = xyz.xyz_x + xyz.xyz_y + xyz.xyz_z
    x, y = xyz.xyz_x / s, xyz.xyz_y / s
    print("%-22s CLI rgb %-16s x %.4f y %.4f  colormath rgb %s x %.4f y %.4f  ΔE2000 %.2f  %s"
          % (nom, c["rgb"], c["x"], c["y"], list(rgb.get_upscaled_value_tuple()), x, y, de,
             {k: c[k] for k in c if k.startswith("lambda") or k == "complementaire"}))
    verifie(de <= DELTA_E_MAX, "%s : ΔE2000 %.2f" % (nom, de))
    # Beyond the clipping of sRGB, the chromaticity itself.
    verifie(abs(c["x"] - x) < 0.005 and abs(c["y"] - y) < 0.005,
            "%s : x, y %s %s contre %s %s" % (nom, c["x"], c["y"], x, y))
    return c


def cas_solutions(dossier, modele):
    """Blue, red, a mixture, the solvent and a dense blue, each against colormath; the
    dominant, complementary and absorbed wavelengths where they tell; the refusals."""
    sim, cli = ouvre(dossier, modele, ["--noise", "1", "--seed", "7"])
    try:
        references(sim, cli, modele)
        cli.ok("mode clavier")
        r = cli.commande("colour")
        verifie(r["ok"] is False and "spectre" in r["error"], "colour en Clavier : %s" % r)
        cli.ok("mode spectre")
        r = cli.commande("colour")
        verifie(r["ok"] is False and "spectre" in r["error"], "colour sans spectre : %s" % r)
        couleurs = {}
        for nom, cuve in (("bleu 0.02", "solution bleu 0.02"),
                          ("rouge 0.3", "solution rouge 0.3"),
                          ("mélange 0.008 0.2", "solution melange 0.008 0.2"),
                          ("solvant", "solvant"),
                          ("bleu dense 0.08", "solution bleu 0.08")):
            sim.commande(cuve)
            couleurs[nom] = compare(cli, nom, cli.ok("spectrum")["points"])

        bleu = couleurs["bleu 0.02"]
        verifie(bleu["rgb"][2] > bleu["rgb"][0] and 470 < bleu["lambdaDominante"] < 500
                and abs(bleu["lambdaAbsorbee"] - 610) < 8 and "complementaire" not in bleu,
                "bleu : %s" % bleu)
        # The permanganate-like dye absorbs the green: a purple.
        rouge = couleurs["rouge 0.3"]
        verifie(rouge["lambdaDominante"] is None and 500 < rouge["complementaire"] < 560
                and abs(rouge["lambdaAbsorbee"] - 525) < 8, "rouge : %s" % rouge)
        solvant = couleurs["solvant"]
        verifie(all(v >= 250 for v in solvant["rgb"]), "solvant : %s" % solvant)
        dense = couleurs["bleu dense 0.08"]
        verifie(dense["rgb"][2] > dense["rgb"][0] and sum(dense["rgb"]) < sum(bleu["rgb"]),
                "dense : %s" % dense)
        # Its band's top too dark to read: the colour stands, λmax is not offered, as for
        # "peak".
        verifie(dense["lambdaAbsorbee"] is None and cli.commande("peak")["ok"] is False,
                "dense, λmax : %s" % dense)

        # The transmittance shown: the colour of the same light.
        sim.commande("solution bleu 0.02")
        cli.ok("spectrum")
        en_a = cli.ok("colour")["couleur"]
        # The plot's picture shows it: the swatch and the circle's middle in that colour,
        # the texts beside them.
        svg = os.path.join(dossier, "couleur.svg")
        cli.ok("export %s 800 600" % svg)
        racine = ET.parse(svg).getroot()
        teinte = "#%02x%02x%02x" % tuple(en_a["rgb"])
        remplis = [e for e in racine.iter() if e.get("fill") == teinte]
        textes = [e.text for e in racine.iter() if e.tag.endswith("text")]
        verifie(len(remplis) >= 2 and "couleur perçue" in textes and "couleur absorbée" in textes,
                "image : %d formes %s, textes %s" % (len(remplis), teinte, textes))
        cli.ok("transmittance on")
        cli.ok("spectrum")
        en_t = cli.ok("colour")["couleur"]
        cli.ok("transmittance off")
        verifie(all(abs(a - b) <= 3 for a, b in zip(en_a["rgb"], en_t["rgb"])),
                "A %s, T %s" % (en_a, en_t))
        cli.quitte()
    finally:
        sim.ferme()


CAS = {"solutions": cas_solutions}


if __name__ == "__main__":
    sys.exit(L.lance_cas(CAS, "vilmaro-couleur-"))
