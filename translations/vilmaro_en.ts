<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="fr_FR">
<context>
    <name>Messages</name>
    <message>
        <source>Suppression de l&apos;acquisition courante</source>
        <translation>Delete the current acquisition</translation>
    </message>
    <message>
        <source>Données non enregistrées : quitter quand même ?</source>
        <translation>Data not saved: quit anyway?</translation>
    </message>
    <message>
        <source>Curvalis n&apos;est pas installé : « Sauver » enregistre les données dans un fichier.</source>
        <translation>Curvalis is not installed: “Save” saves the data to a file.</translation>
    </message>
    <message>
        <source>Résultats copiés</source>
        <translation>Results copied</translation>
    </message>
    <message>
        <source>La langue choisie s&apos;appliquera au prochain démarrage.</source>
        <translation>The chosen language will apply at the next start.</translation>
    </message>
</context>
</TS>
