#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The English translation is whole and up to date: lupdate run over the sources into a
copy of translations/vilmaro_en.ts finds no text that is new, gone or left unfinished.

usage: verifie_traductions.py LUPDATE TS SOURCES_LIST"""
import os, shutil, subprocess, sys, tempfile
import xml.etree.ElementTree as ET

lupdate, ts, liste = sys.argv[1:4]
with tempfile.TemporaryDirectory() as d:
    copie = os.path.join(d, os.path.basename(ts))
    shutil.copy(ts, copie)
    sources = [s for s in open(liste, encoding='utf-8').read().split(';') if s.strip()]
    r = subprocess.run([lupdate, '-source-language', 'fr_FR', '-target-language', 'en_GB',
                        '-locations', 'none', '-tr-function-alias',
                        'QT_TRANSLATE_NOOP+=TEXTE_CORE', *sources, '-ts', copie],
                       capture_output=True, text=True)
    if r.returncode != 0:
        sys.exit('lupdate a échoué :\n' + r.stdout + r.stderr)
    fautes = []
    for ctx in ET.parse(copie).getroot().iter('context'):
        nom = ctx.find('name').text
        for m in ctx.iter('message'):
            t = m.find('translation')
            etat = t.get('type')
            if etat in ('unfinished', 'vanished', 'obsolete') or not (t.text or '').strip():
                fautes.append(f'{nom}: [{etat or "vide"}] {m.find("source").text!r}')
    if fautes:
        print(f'{len(fautes)} texte(s) à traduire ou à retirer de {ts} '
              '(cmake --build build --target update_translations, puis traduire) :')
        print('\n'.join(fautes))
        sys.exit(1)
    print('traduction anglaise complète')
