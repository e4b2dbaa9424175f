<?xml version='1.0' encoding='utf-8'?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="fr_FR">
<context>
    <name>BoutonsDialogue</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Abandon</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>A&amp;ide</source>
        <translation>&amp;Help</translation>
    </message>
</context>
<context>
    <name>ImagesGraphe</name>
    <message>
        <source>Image PNG, taille du graphe (*.png)</source>
        <translation>PNG image, size of the plot (*.png)</translation>
    </message>
    <message>
        <source>Image PNG, échelle 2 pour écran haute densité (*.png)</source>
        <translation>PNG image, scale 2 for high-density screens (*.png)</translation>
    </message>
    <message>
        <source>Image PNG, taille choisie (*.png)</source>
        <translation>PNG image, chosen size (*.png)</translation>
    </message>
    <message>
        <source>Image SVG, vectorielle (*.svg)</source>
        <translation>SVG image, vector (*.svg)</translation>
    </message>
    <message>
        <source>Taille de l'image</source>
        <translation>Image size</translation>
    </message>
    <message>
        <source>2 × (écran haute densité)</source>
        <translation>2 × (high-density screen)</translation>
    </message>
    <message>
        <source>&amp;Largeur :</source>
        <translation>&amp;Width:</translation>
    </message>
    <message>
        <source>&amp;Hauteur :</source>
        <translation>&amp;Height:</translation>
    </message>
    <message>
        <source>É&amp;chelle :</source>
        <translation>&amp;Scale:</translation>
    </message>
    <message>
        <source>Enregistrer le graphe</source>
        <translation>Save the plot</translation>
    </message>
    <message>
        <source>Imprimer le graphe</source>
        <translation>Print the plot</translation>
    </message>
    <message>
        <source>d MMMM yyyy, HH:mm</source>
        <translation>d MMMM yyyy, HH:mm</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Suppression de l'acquisition courante</source>
        <translation>Delete the current acquisition</translation>
    </message>
    <message>
        <source>Données non enregistrées : quitter quand même ?</source>
        <translation>Data not saved: quit anyway?</translation>
    </message>
    <message>
        <source>Curvalis n'est pas installé : « Sauver » enregistre les données dans un fichier.</source>
        <translation>Curvalis is not installed: “Save” saves the data to a file.</translation>
    </message>
    <message>
        <source>Résultats copiés</source>
        <translation>Results copied</translation>
    </message>
    <message>
        <source>La langue choisie s'appliquera au prochain démarrage.</source>
        <translation>The chosen language will apply at the next start.</translation>
    </message>
    <message>
        <source>accès refusé</source>
        <translation>access denied</translation>
    </message>
    <message>
        <source>dossier introuvable</source>
        <translation>folder not found</translation>
    </message>
    <message>
        <source>support en lecture seule</source>
        <translation>read-only medium</translation>
    </message>
    <message>
        <source>plus de place sur le disque</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>fichier trop gros pour le support</source>
        <translation>file too large for the medium</translation>
    </message>
    <message>
        <source>c'est un dossier</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>nom trop long</source>
        <translation>name too long</translation>
    </message>
    <message>
        <source>un fichier du même nom existe déjà</source>
        <translation>a file of the same name exists already</translation>
    </message>
    <message>
        <source>trop de fichiers ouverts</source>
        <translation>too many open files</translation>
    </message>
    <message>
        <source>erreur d'entrée-sortie</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>trop de liens symboliques</source>
        <translation>too many symbolic links</translation>
    </message>
    <message>
        <source>ce n'est pas un fichier ordinaire</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>lien symbolique vers un fichier absent</source>
        <translation>symbolic link to a missing file</translation>
    </message>
    <message>
        <source>erreur système %1</source>
        <translation>system error %1</translation>
    </message>
    <message>
        <source>Impossible de lire les réglages « %1 » : %2</source>
        <translation>Cannot read the settings “%1”: %2</translation>
    </message>
    <message>
        <source>Réglages non enregistrés : « %1 » n'a pas pu être lu, il est laissé tel quel</source>
        <translation>Settings not saved: “%1” could not be read, it is left as it is</translation>
    </message>
    <message>
        <source>Impossible d'enregistrer les réglages dans « %1 » : %2</source>
        <translation>Cannot save the settings in “%1”: %2</translation>
    </message>
    <message>
        <source>Impossible de créer le fichier « %1 » : %2</source>
        <translation>Cannot create the file “%1”: %2</translation>
    </message>
    <message>
        <source>Impossible de lancer %1</source>
        <translation>Cannot start %1</translation>
    </message>
    <message>
        <source>Transfert non exécuté</source>
        <translation>Transfer not carried out</translation>
    </message>
    <message>
        <source>Le fichier « %1 » est trop grand pour être des données de Vilmaro</source>
        <translation>The file “%1” is too large to be Vilmaro data</translation>
    </message>
    <message>
        <source>Impossible de lire le fichier « %1 » : %2</source>
        <translation>Cannot read the file “%1”: %2</translation>
    </message>
    <message>
        <source>%1 (fichier « %2 »)</source>
        <translation>%1 (file “%2”)</translation>
    </message>
    <message>
        <source>Absorbance=f(c)</source>
        <translation>Absorbance=f(c)</translation>
    </message>
    <message>
        <source>Cinétique</source>
        <translation>Kinetics</translation>
    </message>
    <message>
        <source>Spectre=f(temps)</source>
        <translation>Spectrum=f(time)</translation>
    </message>
    <message>
        <source>Spectrophotomètre</source>
        <translation>Spectrophotometer</translation>
    </message>
    <message>
        <source>Spectre=f(param)</source>
        <translation>Spectrum=f(param)</translation>
    </message>
    <message>
        <source>Démarrage par barre d'espace ou bouton "enregistrer"</source>
        <translation>Start with the space bar or the "record" button</translation>
    </message>
    <message>
        <source>Enregistrement en cours</source>
        <translation>Recording</translation>
    </message>
    <message>
        <source>Acquisition terminée</source>
        <translation>Acquisition finished</translation>
    </message>
    <message>
        <source>%1.
Le programme démarre avec les réglages par défaut ; ce fichier ne sera pas modifié.</source>
        <translation>%1.
The program starts with the default settings; this file will not be changed.</translation>
    </message>
    <message>
        <source>Spectrophotomètrie par Pylex</source>
        <translation>Spectrophotometry with Pylex</translation>
    </message>
    <message>
        <source>Vérification présence de Pylex</source>
        <translation>Checking that Pylex is there</translation>
    </message>
    <message>
        <source>%1 non connectée sur %2</source>
        <translation>%1 not connected on %2</translation>
    </message>
    <message>
        <source>Erreur  gestion voie série</source>
        <translation>Serial line error</translation>
    </message>
    <message>
        <source>Pylex présente</source>
        <translation>Pylex found</translation>
    </message>
    <message>
        <source>Chargement d'utilitaire en cours</source>
        <translation>Loading the utility</translation>
    </message>
    <message>
        <source>Impossible d'utiliser le spectro</source>
        <translation>Cannot use the spectrometer</translation>
    </message>
    <message>
        <source>ZvkCommX.DLL non trouvé</source>
        <translation>ZvkCommX.DLL not found</translation>
    </message>
    <message>
        <source>Valeur mesurée incorrecte</source>
        <translation>Incorrect measured value</translation>
    </message>
    <message>
        <source>Nombre mal écrit</source>
        <translation>Badly written number</translation>
    </message>
    <message>
        <source>|Cliquer "Acquisition" ou frapper la barre d'espace pour démarrer l'enregistrement</source>
        <translation>|Click "Acquisition" or press the space bar to start recording</translation>
    </message>
    <message>
        <source>Taper la valeur en haut à droite puis valider pour enregistrer le point courant</source>
        <translation>Type the value at the top right, then confirm to record the current point</translation>
    </message>
    <message>
        <source>Calcul impossible : aucun point de l'étalonnage n'est utilisable (pente nulle)</source>
        <translation>Cannot compute: no point of the calibration can be used (zero slope)</translation>
    </message>
    <message>
        <source>Calcul impossible : la liste des résultats est pleine</source>
        <translation>Cannot compute: the list of results is full</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>À propos</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Acquisition par Pylex et Vilmaro</source>
        <translation>Acquisition with Pylex and Vilmaro</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Programme Vilmaro pour Linux</source>
        <translation>Vilmaro for Linux</translation>
    </message>
    <message>
        <source>Spectrophotométrie avec les interfaces Pylex et leur spectromètre CCD</source>
        <translation>Spectrophotometry with the Pylex interfaces and their CCD spectrometer</translation>
    </message>
    <message>
        <source>Page du programme : %1</source>
        <translation>Program page: %1</translation>
    </message>
    <message>
        <source>Version à jour</source>
        <translation>Latest version</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Impossible d'accéder à </source>
        <translation>Cannot reach </translation>
    </message>
</context>
<context>
    <name>TAide</name>
    <message>
        <source>Aide</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Fichier d'aide introuvable : %1</source>
        <translation>Help file not found: %1</translation>
    </message>
    <message>
        <source>Impossible d'ouvrir l'aide : %1</source>
        <translation>Cannot open the help: %1</translation>
    </message>
</context>
<context>
    <name>TAnalyseFenetre</name>
    <message>
        <source>Ordre de la cinétique</source>
        <translation>Order of the kinetics</translation>
    </message>
    <message>
        <source>Ordre : auto (meilleur R²)</source>
        <translation>Order: auto (best R²)</translation>
    </message>
    <message>
        <source>Ordre : 0</source>
        <translation>Order: 0</translation>
    </message>
    <message>
        <source>Ordre : 1</source>
        <translation>Order: 1</translation>
    </message>
    <message>
        <source>Ordre : 2</source>
        <translation>Order: 2</translation>
    </message>
    <message>
        <source>λmax comme longueur d'onde de travail</source>
        <translation>λmax as the working wavelength</translation>
    </message>
    <message>
        <source>Tableau des maxima…</source>
        <translation>Table of the maxima…</translation>
    </message>
    <message>
        <source>Analyse</source>
        <translation>Analysis</translation>
    </message>
    <message>
        <source>État de la mesure</source>
        <translation>State of the measurement</translation>
    </message>
    <message>
        <source>Maxima des spectres</source>
        <translation>Maxima of the spectra</translation>
    </message>
    <message>
        <source>Copier</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Tableau des maxima copié</source>
        <translation>Table of the maxima copied</translation>
    </message>
</context>
<context>
    <name>TBlancBeerDlg</name>
    <message>
        <source>Blanc</source>
        <translation>Blank</translation>
    </message>
    <message>
        <source>Mettre une cuve avec le solvant et cliquer sur "Référence"</source>
        <translation>Put in a cuvette with the solvent and click "Reference"</translation>
    </message>
    <message>
        <source>Référence</source>
        <translation>Reference</translation>
    </message>
    <message>
        <source>Tracé en blanc</source>
        <translation>Drawn in white</translation>
    </message>
    <message>
        <source>&amp;Fermer</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>TBoutonsFleches</name>
    <message>
        <source>haut</source>
        <translation>up</translation>
    </message>
    <message>
        <source>bas</source>
        <translation>down</translation>
    </message>
    <message>
        <source>plus</source>
        <translation>more</translation>
    </message>
    <message>
        <source>moins</source>
        <translation>less</translation>
    </message>
</context>
<context>
    <name>TDialogueEtalonnage</name>
    <message>
        <source>Fait</source>
        <translation>Done</translation>
    </message>
</context>
<context>
    <name>TEtalonSpectroDlg</name>
    <message>
        <source>Etalonnage du spectrophotomètre</source>
        <translation>Spectrophotometer calibration</translation>
    </message>
    <message>
        <source>Référence</source>
        <translation>Reference</translation>
    </message>
    <message>
        <source>Tracé en blanc</source>
        <translation>Drawn in white</translation>
    </message>
    <message>
        <source>Noir</source>
        <translation>Dark</translation>
    </message>
    <message>
        <source>Tracé en noir</source>
        <translation>Drawn in black</translation>
    </message>
    <message>
        <source>Vert</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Le blanc doit avoir été fait</source>
        <translation>The blank must have been taken</translation>
    </message>
    <message>
        <source>Mettre une cuve avec le solvant et cliquer sur "Référence"</source>
        <translation>Put in a cuvette with the solvent and click "Reference"</translation>
    </message>
    <message>
        <source>Mettre la diapositive noire et cliquer sur "Noir"</source>
        <translation>Put in the black slide and click "Dark"</translation>
    </message>
    <message>
        <source>Après avoir fait le blanc, mettre la diapositive verte et cliquer sur "Vert"</source>
        <translation>After the blank, put in the green slide and click "Green"</translation>
    </message>
    <message>
        <source>&amp;Fermer</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>&amp;Aide</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Mode manuel</source>
        <translation>Manual mode</translation>
    </message>
    <message>
        <source>Mesure</source>
        <translation>Measure</translation>
    </message>
    <message>
        <source>Absorbance</source>
        <translation>Absorbance</translation>
    </message>
    <message>
        <source>Transmittance</source>
        <translation>Transmittance</translation>
    </message>
    <message>
        <source>Filtre vert (usuellement 534 nm)</source>
        <translation>Green filter (usually 534 nm)</translation>
    </message>
    <message>
        <source>Comment lire le graphe</source>
        <translation>How to read the plot</translation>
    </message>
    <message>
        <source>Le graphe ci-dessous représente la mesure brute de l'intensité lumineuse
La ligne blanche représente le "blanc" : ce doit être une courbe en cloche (comme la jaune)
La ligne grise représente le "noir" : les autres courbes doivent être au dessus
La ligne verte est la réponse du filtre vert
En cas de problème essayer de régler le temps de pose manuellement (bouton mode manuel)</source>
        <translation>The plot below shows the raw measurement of the light intensity
The white line is the "blank": it must be a bell curve (like the yellow one)
The grey line is the "dark": the other curves must lie above it
The green line is the green filter's response
If something is wrong, try setting the exposure time by hand (manual mode button)</translation>
    </message>
    <message>
        <source>Temps de pose</source>
        <translation>Exposure time</translation>
    </message>
    <message>
        <source>Temps de pose entre 4 et 98</source>
        <translation>Exposure time between 4 and 98</translation>
    </message>
    <message>
        <source>Cliquer ici pour tester le temps de pose</source>
        <translation>Click here to test the exposure time</translation>
    </message>
    <message>
        <source>Mettre une cuve avec le solvant puis cliquer </source>
        <translation>Put in a cuvette with the solvent, then click </translation>
    </message>
    <message>
        <source>Génération du spectro</source>
        <translation>Spectrometer generation</translation>
    </message>
    <message>
        <source>Reconnaissance automatique</source>
        <translation>Automatic recognition</translation>
    </message>
    <message>
        <source>bleu ou noir avant 2004</source>
        <translation>blue or black, before 2004</translation>
    </message>
    <message>
        <source>noir récent après 2004</source>
        <translation>recent black, after 2004</translation>
    </message>
    <message>
        <source>Nombre de poses</source>
        <translation>Number of exposures</translation>
    </message>
</context>
<context>
    <name>TFenetreClavier</name>
    <message>
        <source>Entrée de données au clavier</source>
        <translation>Keyboard data entry</translation>
    </message>
    <message>
        <source>&amp;Grandeur physique</source>
        <translation>&amp;Physical quantity</translation>
    </message>
    <message>
        <source>&amp;Symbole</source>
        <translation>&amp;Symbol</translation>
    </message>
    <message>
        <source>&amp;Unité</source>
        <translation>&amp;Unit</translation>
    </message>
    <message>
        <source>&amp;Signif.</source>
        <translation>&amp;Meaning</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Maximum</translation>
    </message>
</context>
<context>
    <name>TFenetreConstantes</name>
    <message>
        <source>	Renseignements sur la page courante</source>
        <translation>	About the current page</translation>
    </message>
    <message>
        <source>Paramètre</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Constante de la page</source>
        <translation>Page constant</translation>
    </message>
    <message>
        <source>&amp;Commentaire</source>
        <translation>&amp;Comment</translation>
    </message>
    <message>
        <source>Données vers &amp;Curvalis</source>
        <translation>Data to &amp;Curvalis</translation>
    </message>
    <message>
        <source>Nouveau &amp;fichier</source>
        <translation>New &amp;file</translation>
    </message>
    <message>
        <source>Nouvelle &amp;page</source>
        <translation>New &amp;page</translation>
    </message>
</context>
<context>
    <name>TFenetreOptions</name>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Mode d'acquisition</source>
        <translation>Acquisition mode</translation>
    </message>
    <message>
        <source>Clavier</source>
        <translation>Keyboard</translation>
    </message>
    <message>
        <source>Cinétique A=f(temps)</source>
        <translation>Kinetics A=f(time)</translation>
    </message>
    <message>
        <source>Spectre=f(temps)</source>
        <translation>Spectrum=f(time)</translation>
    </message>
    <message>
        <source>Spectre</source>
        <translation>Spectrum</translation>
    </message>
    <message>
        <source>Spectre=f(clavier)</source>
        <translation>Spectrum=f(keyboard)</translation>
    </message>
    <message>
        <source>Grille</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>Génération du spectro</source>
        <translation>Spectrometer generation</translation>
    </message>
    <message>
        <source>Reconnaissance automatique</source>
        <translation>Automatic recognition</translation>
    </message>
    <message>
        <source>bleu ou noir avant mai 2005</source>
        <translation>blue or black, before May 2005</translation>
    </message>
    <message>
        <source>noir après mai 2005</source>
        <translation>black, after May 2005</translation>
    </message>
    <message>
        <source>Taille des motifs</source>
        <translation>Mark size</translation>
    </message>
    <message>
        <source>Automatique (langue du système)</source>
        <translation>Automatic (the system's language)</translation>
    </message>
    <message>
        <source>&amp;Langue</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>Langue</source>
        <translation>Language</translation>
    </message>
</context>
<context>
    <name>TGrilleClavier</name>
    <message>
        <source>Valeurs tapées au clavier</source>
        <translation>Values typed on the keyboard</translation>
    </message>
</context>
<context>
    <name>TLambdaDlg</name>
    <message>
        <source>Choix de la longeur d'onde de travail</source>
        <translation>Choice of the working wavelength</translation>
    </message>
    <message>
        <source>Tracé en bleu|Lecture du spectre brut</source>
        <translation>Drawn in blue|Reads the raw spectrum</translation>
    </message>
    <message>
        <source>Visualiser le spectre</source>
        <translation>Show the spectrum</translation>
    </message>
    <message>
        <source>&amp;Aide</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Fermer</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Longueur d'onde (nm)</source>
        <translation>Wavelength (nm)</translation>
    </message>
    <message>
        <source>Longueur d'onde</source>
        <translation>Wavelength</translation>
    </message>
    <message>
        <source>Cliquer sur le graphe pour définir la longueur d'onde</source>
        <translation>Click on the plot to set the wavelength</translation>
    </message>
    <message>
        <source>En gris la réponse brute au blanc</source>
        <translation>In grey, the raw response to the blank</translation>
    </message>
    <message>
        <source>Mesure</source>
        <translation>Measure</translation>
    </message>
    <message>
        <source>Absorbance</source>
        <translation>Absorbance</translation>
    </message>
    <message>
        <source>Transmittance</source>
        <translation>Transmittance</translation>
    </message>
</context>
<context>
    <name>TOscillo</name>
    <message>
        <source>Graphe</source>
        <translation>Plot</translation>
    </message>
</context>
<context>
    <name>TPanneauAbsent</name>
    <message>
        <source>Pylex non connectée</source>
        <translation>Pylex not connected</translation>
    </message>
    <message>
        <source>Eteindre Pylex pendant 5 s puis rallumer</source>
        <translation>Switch Pylex off for 5 s, then on again</translation>
    </message>
    <message>
        <source>Déconnecter Pylex Lab puis le reconnecter</source>
        <translation>Unplug Pylex Lab, then plug it in again</translation>
    </message>
    <message>
        <source>Vérifier puis cliquer ici</source>
        <translation>Check, then click here</translation>
    </message>
    <message>
        <source>Abandon</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Pylex</source>
        <translation>Pylex</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
</context>
<context>
    <name>TPanneauAttente</name>
    <message>
        <source>Patientez</source>
        <translation>Please wait</translation>
    </message>
</context>
<context>
    <name>TZVTmainForm</name>
    <message>
        <source>Acquisition</source>
        <translation>Acquisition</translation>
    </message>
    <message>
        <source>|Lance l'acquisition</source>
        <translation>|Starts the acquisition</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>|Arrêt de l'acquisition</source>
        <translation>|Stops the acquisition</translation>
    </message>
    <message>
        <source>RàZ</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>|Remise à zéro</source>
        <translation>|Clears the data</translation>
    </message>
    <message>
        <source>Défaire</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>|Suppression de la dernière acquisition</source>
        <translation>|Deletes the last acquisition</translation>
    </message>
    <message>
        <source>Repère</source>
        <translation>Marker</translation>
    </message>
    <message>
        <source>|Ajoute un repère à l'instant présent</source>
        <translation>|Adds a marker at the present time</translation>
    </message>
    <message>
        <source>Enregistrer les données</source>
        <translation>Save the data</translation>
    </message>
    <message>
        <source>Copier les données</source>
        <translation>Copy the data</translation>
    </message>
    <message>
        <source>Enregistrer pour tableur…</source>
        <translation>Save for a spreadsheet…</translation>
    </message>
    <message>
        <source>Données vers Curvalis</source>
        <translation>Data to Curvalis</translation>
    </message>
    <message>
        <source>Copier les résultats</source>
        <translation>Copy the results</translation>
    </message>
    <message>
        <source>Enregistrer le graphe…</source>
        <translation>Save the plot…</translation>
    </message>
    <message>
        <source>Copier le graphe</source>
        <translation>Copy the plot</translation>
    </message>
    <message>
        <source>Imprimer…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>Sauver</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Enregistre (Curvalis)|Envoi des données courantes vers Curvalis</source>
        <translation>Save (Curvalis)|Sends the current data to Curvalis</translation>
    </message>
    <message>
        <source>A propos</source>
        <translation>About</translation>
    </message>
    <message>
        <source>|Version du programme et de l'interface</source>
        <translation>|Version of the program and of the interface</translation>
    </message>
    <message>
        <source>Aide</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>|Aide du programme</source>
        <translation>|The program's help</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>|Fin du programme</source>
        <translation>|Ends the program</translation>
    </message>
    <message>
        <source>|Réinitialiser Pylex</source>
        <translation>|Reset Pylex</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Clic -&gt; options|Clic pour changer le mode d'acquisition</source>
        <translation>Click -&gt; options|Click to change the acquisition mode</translation>
    </message>
    <message>
        <source>Spectrophotomètre</source>
        <translation>Spectrophotometer</translation>
    </message>
    <message>
        <source>Balayage</source>
        <translation>Scan</translation>
    </message>
    <message>
        <source>Durée</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>Nombre</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>δt (s)</source>
        <translation>δt (s)</translation>
    </message>
    <message>
        <source>automatique</source>
        <translation>automatic</translation>
    </message>
    <message>
        <source>Etalonnage</source>
        <translation>Calibration</translation>
    </message>
    <message>
        <source>|Noir, référence et filtre vert du spectrophotomètre</source>
        <translation>|Dark, reference and green filter of the spectrometer</translation>
    </message>
    <message>
        <source>Longueur d'onde (nm)</source>
        <translation>Wavelength (nm)</translation>
    </message>
    <message>
        <source>Longueur d'onde</source>
        <translation>Wavelength</translation>
    </message>
    <message>
        <source>|Choix de lambda sur le spectre</source>
        <translation>|Choice of lambda on the spectrum</translation>
    </message>
    <message>
        <source>Choix de lambda sur le spectre</source>
        <translation>Choice of lambda on the spectrum</translation>
    </message>
    <message>
        <source>Blanc|Zéro d'absorbance</source>
        <translation>Blank|Absorbance zero</translation>
    </message>
    <message>
        <source>Zéro d'absorbance</source>
        <translation>Absorbance zero</translation>
    </message>
    <message>
        <source>Clavier</source>
        <translation>Keyboard</translation>
    </message>
    <message>
        <source>Clic -&gt; modif.|Clic pour modifier la grandeur entrée au clavier</source>
        <translation>Click -&gt; edit|Click to change the quantity typed on the keyboard</translation>
    </message>
    <message>
        <source>Graphe enregistré dans </source>
        <translation>Plot saved in </translation>
    </message>
    <message>
        <source>Graphe copié</source>
        <translation>Plot copied</translation>
    </message>
    <message>
        <source>Ouvrir…</source>
        <translation>Open…</translation>
    </message>
    <message>
        <source>Données ouvertes : </source>
        <translation>Data opened: </translation>
    </message>
    <message>
        <source>Ouvrir des données</source>
        <translation>Open data</translation>
    </message>
    <message>
        <source>Données Vilmaro (*.kvx *.txt)</source>
        <translation>Vilmaro data (*.kvx *.txt)</translation>
    </message>
    <message>
        <source>Fichier Curvalis (*.kvx)</source>
        <translation>Curvalis file (*.kvx)</translation>
    </message>
    <message>
        <source>Fichier texte (*.txt)</source>
        <translation>Text file (*.txt)</translation>
    </message>
    <message>
        <source>Tous les fichiers (*)</source>
        <translation>All files (*)</translation>
    </message>
</context>
</TS>