#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the seed inputs of fuzz_ini, fuzz_reglages and fuzz_liaison into
fuzz/corpus/<target>/: settings files as the program writes them (in each encoding
it reads), and for the link the identification replies of every model and whole
frames encoded as each interface encodes its points. The link's inputs follow the
layout its target reads them in: bytes taken from the front (replies, frames) and
choices taken from the back. The models, and their index in the settings, are those of
vilmaro-cli's "models".

    fuzz/graines.py [--bin BUILD/bin]
"""
import argparse
import math
import pathlib
import sys

ICI = pathlib.Path(__file__).resolve().parent
CORPUS = ICI / "corpus"
sys.path.insert(0, str(ICI.parent / "tests" / "e2e"))
import liaison_e2e as L  # noqa: E402


def ecrit(cible, nom, octets):
    dossier = CORPUS / cible
    dossier.mkdir(parents=True, exist_ok=True)
    (dossier / nom).write_bytes(octets)


# --- settings files

REGLAGES = """[Filtre]
Vert=534
[COM]
Num=3
[Reticule]
Actif=1
[Affichage]
Beer=1
Grille=0
DimPoint=4
[Constante]
Comm=TP n°3 ; été
Nom=V
Unité=mL
[Acquisition]
Mode=1
[Balayage]
Durée=600
Nombre=20
deltaAbsMax={delta}
[Window]
State=0
Height=600
Width=806
Top=40
Left=50
[Spectro]
Pylex={pylex}
Vert=154
Zero=10421
Beer=358
n=22
m=11
transmittance=0
couleur=0
[Clavier]
Nom=c
Unite=mol/L
Signif=concentration
Mini=0
Maxi={maxi}
Active=0
[Ports]
COM3=/dev/ttyUSB0
"""

# Values the corrections must catch: unknown model, mode and window state, a dark
# level the model cannot give, points outside the spectrum, an empty range.
MAUVAIS = """; réglages abîmés
[Pylex]
Type=3
[Spectro]
Pylex=9
Vert=600
Zero=900
Beer=-4
couleur=7
n=-3
m=4000
debutZVT=1
finZVT=999
[Acquisition]
Mode=7
[Window]
State=5
[Affichage]
DimPoint=99
[Balayage]
Durée=1e308
Nombre=0
[Clavier]
Mini=3
Maxi=3
[Filtre]
Vert=-2147483648
"""


def crlf(texte):
    return texte.replace("\n", "\r\n")


def fichiers_reglages():
    virgule = crlf(REGLAGES.format(delta="0,05", pylex=3, maxi="0,1")).encode("cp1252")
    point = crlf(REGLAGES.format(delta="0.05", pylex=0, maxi="0.1")).encode("cp1252")
    utf8 = b"\xef\xbb\xbf" + REGLAGES.format(delta="0.1", pylex=4, maxi="14").encode("utf-8")
    utf16 = b"\xff\xfe" + crlf(REGLAGES.format(delta="0,1", pylex=2, maxi="5")).encode("utf-16-le")
    mauvais = crlf(MAUVAIS).encode("cp1252")
    # The first byte of each input: bit 0 chooses "," as the system separator.
    return {
        "francais": b"\x01" + virgule,
        "point": b"\x00" + point,
        "utf8_bom": b"\x00" + utf8,
        "utf16le_bom": b"\x01" + utf16,
        "mauvais": b"\x01" + mauvais,
    }


def graines_ini():
    for nom, octets in fichiers_reglages().items():
        ecrit("fuzz_ini", nom, octets)
    # A large file: "GRAND" asks the target for one huge line after the text.
    ecrit("fuzz_ini", "grand", b"\x02GRAND" + crlf("[Constante]\nComm=été ").encode("cp1252") + b"\x90\x81 ")
    # "GRAND" and nothing after it: the huge line has no bytes to repeat (it once
    # made the target loop for ever).
    ecrit("fuzz_ini", "grand_vide", b"\xffGRAND")
    ecrit("fuzz_ini", "utf16be_bom", b"\x00" + b"\xfe\xff" + crlf("[Spectro]\nPylex=5\n").encode("utf-16-be"))


def graines_reglages():
    for nom, octets in fichiers_reglages().items():
        ecrit("fuzz_reglages", nom, octets)


# --- the link


def mot_pour(modele, c):
    """The word whose decoding gives c, as the interface encodes it."""
    if modele in ("ZVT2", "ZVK2"):
        return (65536 - c) & 0xFFFF
    if modele == "ZVK":
        return (32767 - c) & 0xFFFF
    if modele == "Ambulant":
        v = (1024 - c) & 0x3FF
        return ((v & 3) << 6) | ((v >> 2) << 8)
    if modele == "PylexLab":
        return (4096 - c) & 0xFFFF
    raise ValueError(modele)


# Dark level and full scale of each model's counts.
ECHELLE = {"ZVT2": (10400, 58000), "ZVK": (5200, 30000), "Ambulant": (160, 960),
           "ZVT": (8, 230), "PylexLab": (700, 3800), "ZVK2": (10400, 58000)}


def spectre(modele, absorbance):
    """500 counts: a lamp's bell-shaped light through a sample, over the dark level."""
    noir, plein = ECHELLE[modele]
    points = []
    for i in range(500):
        lampe = math.exp(-((i - 250) / 140.0) ** 2)
        echantillon = 10 ** (-absorbance * math.exp(-((i - 300) / 30.0) ** 2))
        points.append(int(noir + (plein - noir) * 0.8 * lampe * echantillon))
    return points


def trame(modele, points):
    if modele == "ZVT":
        return bytes(255 - p for p in points) + bytes([0x7F] * 9)
    octets = bytearray()
    for p in points:
        w = mot_pour(modele, p)
        octets += bytes([w & 0xFF, w >> 8])
    return bytes(octets)


class Entree:
    """Bytes read from the front (strings, frames) and choices read from the back."""

    def __init__(self):
        self.devant = bytearray()
        self.derriere = []

    def choix(self, *octets):
        self.derriere += octets

    def entier16(self, v):
        self.derriere += [v >> 8, v & 0xFF]

    def chaine(self, texte):
        # A backslash is doubled; a backslash and another byte end the string.
        self.devant += texte.replace(b"\\", b"\\\\") + b"\\;"

    def brut(self, octets):
        self.devant += octets

    def octets(self):
        return bytes(self.devant) + bytes(reversed(self.derriere))


def reponses_identification(modele):
    """Replies to the commands of a detection that finds the model, in order."""
    if modele == "ZVT2":
        return [b"PYLEX ZVT2 V2.41\r\n", b""]
    if modele == "ZVK":
        # YERR, then the reset's five commands and the utility's 20 lines.
        return [b"PYLEX\r\nZVK V3.12\r\nERR 0\r\n"] + [b""] * 25
    if modele == "Ambulant":
        return [b"PYLEX Ambulant II-V2.05\r\n", b"IDENT 10425\r\n", b""]
    if modele == "ZVT":
        # XERR, XRESET, then the utility's 23 lines, the last one confirmed.
        return [b"PYLEX ZVT ERR 0\r\n", b""] + [b""] * 22 + [b"UTIL OK\r\n"]
    if modele == "PylexLab":
        return [b"PYLEXLAB V1.30\r\n", b""]
    return []


def graines_liaison():
    for m, modele in enumerate(L.modeles()):
        # A reading of one whole frame, cut in two, then an abandon.
        e = Entree()
        e.choix(m, 0)
        e.choix(2, 0)  # a frame, for a spectrum
        e.brut(trame(modele, spectre(modele, 0.8)))
        e.entier16(400)
        e.choix(3)
        ecrit("fuzz_liaison", f"trame_{modele}", e.octets())

        # Detection on port 1, replies of the model, the text collector, then a Beer
        # reading and a blank that is relaunched.
        e = Entree()
        e.choix(m, 1, 1, 1)
        for r in reponses_identification(modele):
            e.chaine(r)
        texte = b"PYLEX \x01OK\r\n\r"
        e.chaine(texte)
        e.choix(len(texte) // 2)
        e.choix(2, 1)  # a frame, for a Beer reading
        e.brut(trame(modele, spectre(modele, 0.3)))
        e.entier16(999 if modele != "ZVT" else 508)
        e.choix(0, 0)  # a blank reading, then its frame in pieces
        e.choix(1)
        e.chaine(trame(modele, spectre(modele, 0.0)))
        ecrit("fuzz_liaison", f"detection_{modele}", e.octets())


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", default=str(ICI.parent / "build" / "bin"))
    L.BIN = str(pathlib.Path(parser.parse_args().bin).resolve())
    graines_ini()
    graines_reglages()
    graines_liaison()
