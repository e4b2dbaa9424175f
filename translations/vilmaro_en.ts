<?xml version="1.0" encoding="utf-8"?>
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
    <name>DialoguesQt</name>
    <message>
        <source>&amp;Oui</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Non</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>&amp;Enregistrer d&apos;abord</source>
        <translation>&amp;Save first</translation>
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
        <source>Taille de l&apos;image</source>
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
        <source>fichier en lecture seule</source>
        <translation>read-only file</translation>
    </message>
    <message>
        <source>le nom contient un caractère nul</source>
        <translation>the name holds a NUL character</translation>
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
        <source>c&apos;est un dossier</source>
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
        <source>erreur d&apos;entrée-sortie</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>trop de liens symboliques</source>
        <translation>too many symbolic links</translation>
    </message>
    <message>
        <source>ce n&apos;est pas un fichier ordinaire</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>lien symbolique vers un fichier absent</source>
        <translation>symbolic link to a missing file</translation>
    </message>
    <message>
        <source>ce n&apos;est pas un fichier de réglages</source>
        <translation>this is not a settings file</translation>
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
        <source>Réglages non enregistrés : « %1 » n&apos;a pas pu être lu, il est laissé tel quel</source>
        <translation>Settings not saved: “%1” could not be read, it is left as it is</translation>
    </message>
    <message>
        <source>Impossible d&apos;enregistrer les réglages dans « %1 » : %2</source>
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
        <source>Chargement d&apos;utilitaire en cours</source>
        <translation>Loading the utility</translation>
    </message>
    <message>
        <source>Impossible d&apos;utiliser le spectro</source>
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
        <source>|Cliquer &quot;Acquisition&quot; ou frapper la barre d&apos;espace pour démarrer l&apos;enregistrement</source>
        <translation>|Click &quot;Acquisition&quot; or press the space bar to start recording</translation>
    </message>
    <message>
        <source>Taper la valeur en haut à droite puis valider pour enregistrer le point courant</source>
        <translation>Type the value at the top right, then confirm to record the current point</translation>
    </message>
    <message>
        <source>Calcul impossible : aucun point de l&apos;étalonnage n&apos;est utilisable (pente nulle)</source>
        <translation>Cannot compute: no point of the calibration can be used (zero slope)</translation>
    </message>
    <message>
        <source>Calcul impossible : la liste des résultats est pleine</source>
        <translation>Cannot compute: the list of results is full</translation>
    </message>
    <message>
        <source>Acquisition</source>
        <translation>Acquisition</translation>
    </message>
    <message>
        <source>Calcul</source>
        <translation>Calculate</translation>
    </message>
    <message>
        <source>|Lance l&apos;acquisition</source>
        <translation>|Starts the acquisition</translation>
    </message>
    <message>
        <source>Calcul de la concentration de l&apos;absorbance courante</source>
        <translation>Calculates the concentration of the current absorbance</translation>
    </message>
    <message>
        <source>Acquérir le spectre</source>
        <translation>Acquire the spectrum</translation>
    </message>
    <message>
        <source>Impossible : étalonnage non effectué</source>
        <translation>Not possible: calibration not done</translation>
    </message>
    <message>
        <source>Acquisition en cours</source>
        <translation>Acquisition in progress</translation>
    </message>
    <message>
        <source>Curvalis : 7 points au moins</source>
        <translation>Curvalis: 7 points at least</translation>
    </message>
    <message>
        <source>Curvalis : 3 spectres au moins</source>
        <translation>Curvalis: 3 spectra at least</translation>
    </message>
    <message>
        <source>Curvalis : 3 points au moins</source>
        <translation>Curvalis: 3 points at least</translation>
    </message>
    <message>
        <source>Aucun spectre lu</source>
        <translation>No spectrum read</translation>
    </message>
    <message>
        <source>Clavier (%1)</source>
        <translation>Keyboard (%1)</translation>
    </message>
    <message>
        <source>Création d&apos;un repère</source>
        <translation>New marker</translation>
    </message>
    <message>
        <source>Signification</source>
        <translation>Meaning</translation>
    </message>
    <message>
        <source>Point non ajouté</source>
        <translation>Point not added</translation>
    </message>
    <message>
        <source>Deltat maxi entre deux points</source>
        <translation>Largest time step between two points</translation>
    </message>
    <message>
        <source>Intervalle de temps entre deux points</source>
        <translation>Time interval between two points</translation>
    </message>
    <message>
        <source>Ecart maxi d&apos;absorbance entre deux points</source>
        <translation>Largest absorbance step between two points</translation>
    </message>
    <message>
        <source>Durée de l&apos;acquisition</source>
        <translation>Duration of the acquisition</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Pente (droite par l&apos;origine)</source>
        <translation>Slope (line through the origin)</translation>
    </message>
    <message>
        <source>R² (droite par l&apos;origine)</source>
        <translation>R² (line through the origin)</translation>
    </message>
    <message>
        <source>Pente (moindres carrés)</source>
        <translation>Slope (least squares)</translation>
    </message>
    <message>
        <source>Ordonnée à l&apos;origine (moindres carrés)</source>
        <translation>Intercept (least squares)</translation>
    </message>
    <message>
        <source>R² (moindres carrés)</source>
        <translation>R² (least squares)</translation>
    </message>
    <message>
        <source>Points utilisés</source>
        <translation>Points used</translation>
    </message>
    <message>
        <source>Points hors de la droite</source>
        <translation>Points off the line</translation>
    </message>
    <message>
        <source>Points hors gamme</source>
        <translation>Points out of range</translation>
    </message>
    <message>
        <source>Absorbance mesurée</source>
        <translation>Measured absorbance</translation>
    </message>
    <message>
        <source>Concentration (droite par l&apos;origine)</source>
        <translation>Concentration (line through the origin)</translation>
    </message>
    <message>
        <source>Concentration (moindres carrés)</source>
        <translation>Concentration (least squares)</translation>
    </message>
    <message>
        <source>Ordre</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Demi-vie</source>
        <translation>Half-life</translation>
    </message>
    <message>
        <source>Début</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Fin</source>
        <translation>End</translation>
    </message>
    <message>
        <source>R² (ordre %1)</source>
        <translation>R² (order %1)</translation>
    </message>
    <message>
        <source>Pas de maximum : aucun spectre n&apos;a été lu</source>
        <translation>No maximum: no spectrum has been read</translation>
    </message>
    <message>
        <source>Pas de maximum : il se cherche sur l&apos;absorbance, pas sur la transmittance</source>
        <translation>No maximum: it is looked for on the absorbance, not on the transmittance</translation>
    </message>
    <message>
        <source>Pas de maximum : le spectre n&apos;a aucune valeur</source>
        <translation>No maximum: the spectrum has no value</translation>
    </message>
    <message>
        <source>Ajustement impossible : il faut au moins 3 points utilisables</source>
        <translation>No fit: at least 3 usable points are needed</translation>
    </message>
    <message>
        <source>Ajustement impossible : tous les points ont la même abscisse</source>
        <translation>No fit: all the points have the same abscissa</translation>
    </message>
    <message>
        <source>%1 et %2</source>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>Point %1 hors de la droite : refaire l&apos;étalon ?</source>
        <translation>Point %1 off the line: make that standard again?</translation>
    </message>
    <message>
        <source>Points %1 hors de la droite : refaire ces étalons ?</source>
        <translation>Points %1 off the line: make those standards again?</translation>
    </message>
    <message>
        <source>Point %1 hors gamme : diluer l&apos;étalon ?</source>
        <translation>Point %1 out of range: dilute the standard?</translation>
    </message>
    <message>
        <source>Points %1 hors gamme : diluer l&apos;étalon ?</source>
        <translation>Points %1 out of range: dilute the standard?</translation>
    </message>
    <message>
        <source>%1 ; %2</source>
        <translation>%1; %2</translation>
    </message>
    <message>
        <source>Ordre %1 (meilleur R²) : k = %2 %3</source>
        <translation>Order %1 (best R²): k = %2 %3</translation>
    </message>
    <message>
        <source>Ordre %1 : k = %2 %3</source>
        <translation>Order %1: k = %2 %3</translation>
    </message>
    <message>
        <source>Hors de la droite : %1</source>
        <translation>Off the line: %1</translation>
    </message>
    <message>
        <source>Hors gamme : %1</source>
        <translation>Out of range: %1</translation>
    </message>
    <message>
        <source>Par l&apos;origine :
%1
Moindres carrés :
%2</source>
        <translation>Through the origin:
%1
Least squares:
%2</translation>
    </message>
    <message>
        <source>%1 (dernier)</source>
        <translation>%1 (last)</translation>
    </message>
    <message>
        <source>%1 spectres</source>
        <translation>%1 spectra</translation>
    </message>
    <message>
        <source>Le tableau des maxima est celui d&apos;une série de spectres</source>
        <translation>The table of maxima is that of a series of spectra</translation>
    </message>
    <message>
        <source>Saturation : refaire la référence</source>
        <translation>Saturation: take the reference again</translation>
    </message>
    <message>
        <source>Trop peu de lumière : vérifier la cuve</source>
        <translation>Too little light: check the cell</translation>
    </message>
    <message>
        <source>Référence ancienne de %1 min : la refaire</source>
        <translation>Reference %1 min old: take it again</translation>
    </message>
    <message>
        <source>Lampe : dérive de %1 % depuis le dernier blanc</source>
        <translation>Lamp: %1 % drift since the last blank</translation>
    </message>
    <message>
        <source>Pas de maximum sur le graphe</source>
        <translation>No maximum on the plot</translation>
    </message>
    <message>
        <source>λmax = %1 nm hors de %2 à %3 nm : longueur d&apos;onde de travail inchangée</source>
        <translation>λmax = %1 nm outside %2 to %3 nm: working wavelength unchanged</translation>
    </message>
    <message>
        <source>Longueur d&apos;onde de travail : %1 nm (λmax)</source>
        <translation>Working wavelength: %1 nm (λmax)</translation>
    </message>
    <message>
        <source>Ligne %1 : %2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message>
        <source>fichier vide</source>
        <translation>empty file</translation>
    </message>
    <message>
        <source>fin de fichier inattendue (fichier tronqué)</source>
        <translation>unexpected end of file (truncated file)</translation>
    </message>
    <message>
        <source>ligne non terminée (fichier tronqué)</source>
        <translation>unfinished line (truncated file)</translation>
    </message>
    <message>
        <source>« %1 » attendu</source>
        <translation>“%1” expected</translation>
    </message>
    <message>
        <source>nombre illisible « %1 »</source>
        <translation>unreadable number “%1”</translation>
    </message>
    <message>
        <source>nombre de lignes illisible</source>
        <translation>unreadable number of lines</translation>
    </message>
    <message>
        <source>plus de %1 lignes annoncées</source>
        <translation>more than %1 lines announced</translation>
    </message>
    <message>
        <source>« A » ou « T » attendu</source>
        <translation>“A” or “T” expected</translation>
    </message>
    <message>
        <source>plus de %1 spectres</source>
        <translation>more than %1 spectra</translation>
    </message>
    <message>
        <source>plus de %1 points</source>
        <translation>more than %1 points</translation>
    </message>
    <message>
        <source>plus de %1 points dans ce mode</source>
        <translation>more than %1 points in this mode</translation>
    </message>
    <message>
        <source>commentaire de l&apos;acquisition attendu</source>
        <translation>comment of the acquisition expected</translation>
    </message>
    <message>
        <source>ligne vide attendue</source>
        <translation>empty line expected</translation>
    </message>
    <message>
        <source>le spectre n&apos;a pas le nombre de points du premier</source>
        <translation>the spectrum does not have the first one&apos;s number of points</translation>
    </message>
    <message>
        <source>deux nombres séparés par une tabulation attendus</source>
        <translation>two numbers separated by a tab expected</translation>
    </message>
    <message>
        <source>longueur d&apos;onde différente de celle du premier spectre</source>
        <translation>wavelength different from the first spectrum&apos;s</translation>
    </message>
    <message>
        <source>%1 colonnes attendues</source>
        <translation>%1 columns expected</translation>
    </message>
    <message>
        <source>les noms des deux grandeurs attendus</source>
        <translation>the names of the two quantities expected</translation>
    </message>
    <message>
        <source>les unités des deux grandeurs attendues</source>
        <translation>the units of the two quantities expected</translation>
    </message>
    <message>
        <source>les significations des deux grandeurs attendues</source>
        <translation>the meanings of the two quantities expected</translation>
    </message>
    <message>
        <source>nom de la constante attendu</source>
        <translation>name of the constant expected</translation>
    </message>
    <message>
        <source>valeur de la constante attendue</source>
        <translation>value of the constant expected</translation>
    </message>
    <message>
        <source>aucun repère annoncé</source>
        <translation>no marker announced</translation>
    </message>
    <message>
        <source>position et texte du repère attendus</source>
        <translation>position and text of the marker expected</translation>
    </message>
    <message>
        <source>position du repère attendue</source>
        <translation>position of the marker expected</translation>
    </message>
    <message>
        <source>position du repère hors limites</source>
        <translation>position of the marker out of bounds</translation>
    </message>
    <message>
        <source>ligne en trop après les repères</source>
        <translation>extra line after the markers</translation>
    </message>
    <message>
        <source>Fichier Curvalis</source>
        <translation>Curvalis file</translation>
    </message>
    <message>
        <source>Fichier texte</source>
        <translation>Text file</translation>
    </message>
    <message>
        <source>Fichier tableur</source>
        <translation>Spreadsheet file</translation>
    </message>
    <message>
        <source>Enregistrer les données</source>
        <translation>Save the data</translation>
    </message>
    <message>
        <source>Enregistrer pour tableur</source>
        <translation>Save for a spreadsheet</translation>
    </message>
    <message>
        <source>Le fichier « %1 » existe déjà. Voulez-vous le remplacer ?</source>
        <translation>The file “%1” exists already. Do you want to replace it?</translation>
    </message>
    <message>
        <source>spectro noir reconnu ?</source>
        <translation>black spectro recognised?</translation>
    </message>
    <message>
        <source>spectro bleu reconnu ?</source>
        <translation>blue spectro recognised?</translation>
    </message>
    <message>
        <source>spectro bleu (noir avant mai 2005)</source>
        <translation>blue spectro (black before May 2005)</translation>
    </message>
    <message>
        <source>spectro noir après mai 2005</source>
        <translation>black spectro after May 2005</translation>
    </message>
    <message>
        <source>ZVT II prise G</source>
        <translation>ZVT II left socket</translation>
    </message>
    <message>
        <source>ZVK     prise D</source>
        <translation>ZVK     right socket</translation>
    </message>
    <message>
        <source>Ambulant</source>
        <translation>Ambulant</translation>
    </message>
    <message>
        <source>ZVT    prise D</source>
        <translation>ZVT    right socket</translation>
    </message>
    <message>
        <source>Pylex Lab</source>
        <translation>Pylex Lab</translation>
    </message>
    <message>
        <source>ZVK II prise G</source>
        <translation>ZVK II left socket</translation>
    </message>
    <message>
        <source>fichier absent : %1</source>
        <translation>file missing: %1</translation>
    </message>
    <message>
        <source>chargement impossible : %1</source>
        <translation>cannot load: %1</translation>
    </message>
    <message>
        <source>point d&apos;entrée manquant dans %1</source>
        <translation>entry point missing in %1</translation>
    </message>
    <message>
        <source>point d&apos;entrée manquant</source>
        <translation>entry point missing</translation>
    </message>
    <message>
        <source>Utilitaire introuvable : %1</source>
        <translation>Utility not found: %1</translation>
    </message>
    <message>
        <source>Utilitaire incorrect : %1</source>
        <translation>Faulty utility: %1</translation>
    </message>
    <message>
        <source>Impossible de faire le blanc</source>
        <translation>Cannot take the blank</translation>
    </message>
    <message>
        <source>Impossible de faire le noir</source>
        <translation>Cannot take the dark reference</translation>
    </message>
    <message>
        <source>Curseur : ˆ=%1 nm ; %2</source>
        <translation>Cursor: ˆ=%1 nm; %2</translation>
    </message>
    <message>
        <source>ZVK II non branchée ?</source>
        <translation>ZVK II not plugged in?</translation>
    </message>
    <message>
        <source>Acquisition par Pylex pour Curvalis</source>
        <translation>Acquisition by Pylex for Curvalis</translation>
    </message>
    <message>
        <source>fit %1 : l&apos;ordre se choisit en mode Cinétique</source>
        <translation>fit %1: the order is chosen in Kinetics mode</translation>
    </message>
    <message>
        <source>fit : modes Clavier et Cinétique seulement</source>
        <translation>fit: Keyboard and Kinetics modes only</translation>
    </message>
    <message>
        <source>Ordre inconnu : %1 (0, 1 ou 2)</source>
        <translation>Unknown order: %1 (0, 1 or 2)</translation>
    </message>
    <message>
        <source>peak : modes spectre seulement</source>
        <translation>peak: spectrum modes only</translation>
    </message>
    <message>
        <source>open FICHIER</source>
        <translation>open FILE</translation>
    </message>
    <message>
        <source>Ouverture annulée</source>
        <translation>Opening cancelled</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Unité</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Valeur</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Trame de Pylex corrompue : lecture abandonnée</source>
        <translation>Corrupted Pylex frame: reading given up</translation>
    </message>
    <message>
        <source>Lecture trop lente : la trame de Pylex n&apos;est pas arrivée dans le temps prévu, lecture abandonnée</source>
        <translation>Reading too slow: the Pylex frame did not arrive in the expected time, reading given up</translation>
    </message>
    <message>
        <source>Pas de réponse de Pylex : lecture abandonnée</source>
        <translation>No answer from Pylex: reading given up</translation>
    </message>
    <message>
        <source>Valeur manquante après %1</source>
        <translation>Missing value after %1</translation>
    </message>
    <message>
        <source>Modèle inconnu : %1 (%2)</source>
        <translation>Unknown model: %1 (%2)</translation>
    </message>
    <message>
        <source>Numéro de port : de 1 à %1 (%2)</source>
        <translation>Port number: from 1 to %1 (%2)</translation>
    </message>
    <message>
        <source>Séparateur décimal : &quot;,&quot; ou &quot;.&quot;</source>
        <translation>Decimal separator: &quot;,&quot; or &quot;.&quot;</translation>
    </message>
    <message>
        <source>vilmaro-cli [--model ZVT2|ZVK|Ambulant|ZVT|PylexLab|ZVK2] [--port N|CHEMIN]
            [--settings FICHIER] [--separator ,|.]
Une commande par ligne sur l&apos;entrée standard, une ligne JSON par réponse.</source>
        <translation>vilmaro-cli [--model ZVT2|ZVK|Ambulant|ZVT|PylexLab|ZVK2] [--port N|PATH]
            [--settings FILE] [--separator ,|.]
One command per line on standard input, one JSON line per answer.</translation>
    </message>
    <message>
        <source>Option inconnue : %1</source>
        <translation>Unknown option: %1</translation>
    </message>
    <message>
        <source>Commande inconnue : %1</source>
        <translation>Unknown command: %1</translation>
    </message>
    <message>
        <source>Ligne trop longue (plus de %1 octets), ignorée : %2</source>
        <translation>Line too long (over %1 bytes), ignored: %2</translation>
    </message>
    <message>
        <source>Ligne refusée : elle contient un caractère nul (octet %1)</source>
        <translation>Line refused: it holds a NUL character (byte %1)</translation>
    </message>
    <message>
        <source>sortie standard fermée : les commandes suivantes ne sont pas exécutées</source>
        <translation>standard output closed: the following commands are not run</translation>
    </message>
    <message>
        <source>Pylex non connectée</source>
        <translation>Pylex not connected</translation>
    </message>
    <message>
        <source>Le noir doit avoir été fait</source>
        <translation>The dark must have been taken</translation>
    </message>
    <message>
        <source>Le blanc doit avoir été fait</source>
        <translation>The blank must have been taken</translation>
    </message>
    <message>
        <source>La référence verte doit avoir été faite</source>
        <translation>The green reference must have been taken</translation>
    </message>
    <message>
        <source>Le noir et le blanc doivent avoir été faits</source>
        <translation>The dark and the blank must have been taken</translation>
    </message>
    <message>
        <source>Pas de balayage dans ce mode</source>
        <translation>No scan in this mode</translation>
    </message>
    <message>
        <source>En temps automatique, la durée est l&apos;écart d&apos;absorbance : deltaabs</source>
        <translation>Under automatic timing, the duration is the absorbance step: deltaabs</translation>
    </message>
    <message>
        <source>scan DUREE INTERVALLES</source>
        <translation>scan DURATION INTERVALS</translation>
    </message>
    <message>
        <source>Durée mal écrite : %1</source>
        <translation>Badly written duration: %1</translation>
    </message>
    <message>
        <source>Nombre d&apos;intervalles mal écrit : %1</source>
        <translation>Badly written number of intervals: %1</translation>
    </message>
    <message>
        <source>Le temps automatique est propre au mode Cinétique</source>
        <translation>Automatic timing belongs to the Kinetics mode</translation>
    </message>
    <message>
        <source>En saisie au clavier, les points viennent de enter</source>
        <translation>In keyboard entry, points come from enter</translation>
    </message>
    <message>
        <source>Acquisition déjà lancée : stop ou reset-data</source>
        <translation>Acquisition already started: stop or reset-data</translation>
    </message>
    <message>
        <source>Pas d&apos;acquisition en cours</source>
        <translation>No acquisition under way</translation>
    </message>
    <message>
        <source>L&apos;acquisition n&apos;est pas terminée dans sa durée : stop</source>
        <translation>The acquisition did not end within its duration: stop</translation>
    </message>
    <message>
        <source>Pas de saisie au clavier dans ce mode</source>
        <translation>No keyboard entry in this mode</translation>
    </message>
    <message>
        <source>Nombre maximal de points atteint</source>
        <translation>Maximum number of points reached</translation>
    </message>
    <message>
        <source>Rien à défaire</source>
        <translation>Nothing to undo</translation>
    </message>
    <message>
        <source>Pas de données à effacer</source>
        <translation>No data to clear</translation>
    </message>
    <message>
        <source>Les repères sont propres au mode Cinétique</source>
        <translation>Markers belong to the Kinetics mode</translation>
    </message>
    <message>
        <source>Calcul : mode Clavier seulement</source>
        <translation>Calculation: Keyboard mode only</translation>
    </message>
    <message>
        <source>Calcul impossible : au moins 4 points et Beer-Lambert</source>
        <translation>Calculation impossible: at least 4 points and Beer-Lambert</translation>
    </message>
    <message>
        <source>Calcul non fait</source>
        <translation>Calculation not done</translation>
    </message>
    <message>
        <source>export FICHIER</source>
        <translation>export FILE</translation>
    </message>
    <message>
        <source>Pas de données à enregistrer</source>
        <translation>No data to save</translation>
    </message>
    <message>
        <source>Données non enregistrées</source>
        <translation>Data not saved</translation>
    </message>
    <message>
        <source>export FICHIER.png|FICHIER.svg [LARGEUR HAUTEUR]</source>
        <translation>export FILE.png|FILE.svg [WIDTH HEIGHT]</translation>
    </message>
    <message>
        <source>Pas de données à copier</source>
        <translation>No data to copy</translation>
    </message>
    <message>
        <source>Rien n&apos;a été copié</source>
        <translation>Nothing was copied</translation>
    </message>
    <message>
        <source>pilote USB : %1</source>
        <translation>USB driver: %1</translation>
    </message>
    <message>
        <source>message : %1</source>
        <translation>message: %1</translation>
    </message>
    <message>
        <source>réglages non enregistrés : %1</source>
        <translation>settings not saved: %1</translation>
    </message>
    <message>
        <source>Axes ajustés aux données</source>
        <translation>Axes fitted to the data</translation>
    </message>
    <message>
        <source>Pas de données à ajuster</source>
        <translation>No data to fit the axes to</translation>
    </message>
    <message>
        <source>Ce fichier ne garde pas les repères (%1) : rouvert, l&apos;ajustement couvrira toute la mesure. Enregistrer quand même ?</source>
        <translation>This file keeps no markers (%1): reopened, the fit will cover the whole run. Save anyway?</translation>
    </message>
    <message>
        <source>Spectre=f(clavier)</source>
        <translation>Spectrum=f(keyboard)</translation>
    </message>
    <message>
        <source>Démarrage par barre d&apos;espace ou bouton &quot;Acquisition&quot;</source>
        <translation>Start with the space bar or the &quot;Acquisition&quot; button</translation>
    </message>
    <message>
        <source>Spectrophotométrie par Pylex</source>
        <translation>Spectrophotometry with Pylex</translation>
    </message>
    <message>
        <source>Durée</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>entre les repères %1 et %2</source>
        <translation>between markers %1 and %2</translation>
    </message>
    <message>
        <source>ˆvert</source>
        <translation>ˆgreen</translation>
    </message>
    <message>
        <source>ˆmesure</source>
        <translation>ˆmeasure</translation>
    </message>
    <message>
        <source>indéfini</source>
        <translation>undefined</translation>
    </message>
    <message>
        <source>R² indéfini</source>
        <translation>R² undefined</translation>
    </message>
    <message>
        <source>Longueur d&apos;onde hors de %1 à %2 nm</source>
        <translation>Wavelength outside %1 to %2 nm</translation>
    </message>
    <message>
        <source>Temps de pose hors de %1 à %2</source>
        <translation>Exposure time outside %1 to %2</translation>
    </message>
    <message>
        <source>Filtre vert hors de %1 à %2 nm</source>
        <translation>Green filter outside %1 to %2 nm</translation>
    </message>
    <message>
        <source>Durée hors de %1 à %2 s</source>
        <translation>Duration outside %1 to %2 s</translation>
    </message>
    <message>
        <source>Nombre d&apos;intervalles hors de %1 à %2</source>
        <translation>Number of intervals outside %1 to %2</translation>
    </message>
    <message>
        <source>Écart d&apos;absorbance maximal hors de %1 à %2</source>
        <translation>Largest absorbance step outside %1 to %2</translation>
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
        <source>Spectre</source>
        <translation>Spectrum</translation>
    </message>
    <message>
        <source>Spectres JCAMP-DX</source>
        <translation>JCAMP-DX spectra</translation>
    </message>
    <message>
        <source>Pas de fichier JCAMP-DX dans ce mode : il ne garde que des spectres</source>
        <translation>No JCAMP-DX file in this mode: it holds spectra only</translation>
    </message>
    <message>
        <source>Pas de fichier JCAMP-DX : aucun spectre n&apos;a été lu</source>
        <translation>No JCAMP-DX file: no spectrum has been read</translation>
    </message>
    <message>
        <source>Le fichier « %1 » n&apos;a pas été ouvert : %2. Rien n&apos;a changé.</source>
        <translation>The file “%1” was not opened: %2. Nothing has changed.</translation>
    </message>
    <message>
        <source>il est abîmé (%1)</source>
        <translation>it is damaged (%1)</translation>
    </message>
    <message>
        <source>ce n&apos;est pas un fichier de Vilmaro</source>
        <translation>it is not a Vilmaro file</translation>
    </message>
    <message>
        <source>il vient d&apos;une version plus récente du programme (format %1 ; celle-ci lit jusqu&apos;au format %2)</source>
        <translation>it comes from a newer version of the program (format %1; this one reads up to format %2)</translation>
    </message>
    <message>
        <source>ses valeurs sont imbriquées plus profond que %1 niveaux</source>
        <translation>its values are nested deeper than %1 levels</translation>
    </message>
    <message>
        <source>il contient plus de %1 valeurs</source>
        <translation>it holds more than %1 values</translation>
    </message>
    <message>
        <source>il lui manque « %1 »</source>
        <translation>“%1” is missing</translation>
    </message>
    <message>
        <source>« %1 » n&apos;a pas le type attendu</source>
        <translation>“%1” does not have the expected type</translation>
    </message>
    <message>
        <source>« %1 » est hors de sa plage</source>
        <translation>“%1” is out of its range</translation>
    </message>
    <message>
        <source>Fichier Vilmaro (toute la mesure)</source>
        <translation>Vilmaro file (the whole measurement)</translation>
    </message>
    <message>
        <source>save FICHIER.vilmaro</source>
        <translation>save FILE.vilmaro</translation>
    </message>
    <message>
        <source>Impossible d&apos;écrire le classeur « %1 » : %2 (libxlsxwriter)</source>
        <translation>Cannot write the workbook “%1”: %2 (libxlsxwriter)</translation>
    </message>
    <message>
        <source>Classeur</source>
        <translation>Workbook</translation>
    </message>
    <message>
        <source>Émission</source>
        <translation>Emission</translation>
    </message>
    <message>
        <source>Saturation : éloigner la source de la fente</source>
        <translation>Saturation: move the source away from the slit</translation>
    </message>
    <message>
        <source>Trop peu de lumière : approcher la source de la fente</source>
        <translation>Too little light: bring the source closer to the slit</translation>
    </message>
    <message>
        <source>absorbance « A », transmittance « T » ou intensité « I » attendue en seconde colonne</source>
        <translation>absorbance “A”, transmittance “T” or intensity “I” expected in the second column</translation>
    </message>
    <message>
        <source>Une à trois longueurs d&apos;onde pour la cinétique</source>
        <translation>One to three wavelengths for the kinetics</translation>
    </message>
    <message>
        <source>Plusieurs longueurs d&apos;onde : mode Cinétique seulement</source>
        <translation>Several wavelengths: Kinetics mode only</translation>
    </message>
    <message>
        <source>couleur absorbée</source>
        <translation>absorbed colour</translation>
    </message>
    <message>
        <source>couleur perçue</source>
        <translation>perceived colour</translation>
    </message>
    <message>
        <source>couleur perçue : sRGB %1, %2, %3</source>
        <translation>perceived colour: sRGB %1, %2, %3</translation>
    </message>
    <message>
        <source>couleurs</source>
        <translation>colours</translation>
    </message>
    <message>
        <source>colour : modes spectre seulement, sur un spectre d&apos;absorbance</source>
        <translation>colour: spectrum modes only, on an absorbance spectrum</translation>
    </message>
    <message>
        <source>Étalonnage par lampe impossible : aucune raie du mercure (la raie verte de 546,07 nm manque)</source>
        <translation>Lamp calibration impossible: no mercury line (the green line at 546.07 nm is missing)</translation>
    </message>
    <message>
        <source>Étalonnage par lampe impossible : %1 raie(s) du mercure trouvée(s) (%2 nm), il en faut au moins 3</source>
        <translation>Lamp calibration impossible: %1 mercury line(s) found (%2 nm), at least 3 are needed</translation>
    </message>
    <message>
        <source>Étalonnage par lampe refusé : une raie est à %1 nm de l&apos;échelle ajustée (au plus %2 nm)</source>
        <translation>Lamp calibration refused: a line lies %1 nm from the fitted scale (at most %2 nm)</translation>
    </message>
    <message>
        <source>Échelle des longueurs d&apos;onde : filtre vert (%1 nm)</source>
        <translation>Wavelength scale: green filter (%1 nm)</translation>
    </message>
    <message>
        <source>Échelle des longueurs d&apos;onde : lampe à vapeur de mercure, le %1</source>
        <translation>Wavelength scale: mercury vapour lamp, on %1</translation>
    </message>
    <message>
        <source>Échelle des longueurs d&apos;onde : aucune référence (le filtre vert est à faire)</source>
        <translation>Wavelength scale: no reference (the green filter is still to do)</translation>
    </message>
    <message>
        <source>Raies du mercure trouvées : %1</source>
        <translation>Mercury lines found: %1</translation>
    </message>
    <message>
        <source>%1 nm au point %2</source>
        <translation>%1 nm at point %2</translation>
    </message>
    <message>
        <source>Plus grand écart d&apos;une raie à l&apos;échelle : %1 nm</source>
        <translation>Largest distance of a line from the scale: %1 nm</translation>
    </message>
    <message>
        <source>λ (nm)	I (%)	Élément	λ réf. (nm)</source>
        <translation>λ (nm)	I (%)	Element	λ ref. (nm)</translation>
    </message>
    <message>
        <source>Élément reconnu : %1</source>
        <translation>Element recognised: %1</translation>
    </message>
    <message>
        <source>Aucun élément reconnu</source>
        <translation>No element recognised</translation>
    </message>
    <message>
        <source>Aucune raie : le spectre n&apos;a pas de maximum</source>
        <translation>No line: the spectrum has no maximum</translation>
    </message>
    <message>
        <source>Les raies se cherchent dans la lumière d&apos;une source : choisir le mode « Émission »</source>
        <translation>Lines are sought in the light of a source: choose the “Emission” mode</translation>
    </message>
    <message>
        <source>Ajustement de %1 :</source>
        <translation>Fit of %1:</translation>
    </message>
    <message>
        <source>« %1 (λ nm) » attendu en colonne %2</source>
        <translation>“%1 (λ nm)” expected in column %2</translation>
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
        <source>Impossible d&apos;accéder à </source>
        <translation>Cannot reach </translation>
    </message>
    <message>
        <source>Logiciel libre : vous pouvez le partager et le modifier selon les termes de la licence publique générale GNU, version 3 ou ultérieure. Il est fourni sans aucune garantie.</source>
        <translation>Free software: you may share and change it under the terms of the GNU General Public License, version 3 or later. It comes with no warranty at all.</translation>
    </message>
</context>
<context>
    <name>TAide</name>
    <message>
        <source>Aide</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Fichier d&apos;aide introuvable : %1</source>
        <translation>Help file not found: %1</translation>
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
        <source>λmax comme longueur d&apos;onde de travail</source>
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
        <source>Mettre une cuve avec le solvant et cliquer sur &quot;Référence&quot;</source>
        <translation>Put in a cuvette with the solvent and click &quot;Reference&quot;</translation>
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
        <source>Mettre une cuve avec le solvant et cliquer sur &quot;Référence&quot;</source>
        <translation>Put in a cuvette with the solvent and click &quot;Reference&quot;</translation>
    </message>
    <message>
        <source>Mettre la diapositive noire et cliquer sur &quot;Noir&quot;</source>
        <translation>Put in the black slide and click &quot;Dark&quot;</translation>
    </message>
    <message>
        <source>Après avoir fait le blanc, mettre la diapositive verte et cliquer sur &quot;Vert&quot;</source>
        <translation>After the blank, put in the green slide and click &quot;Green&quot;</translation>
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
        <source>Le graphe ci-dessous représente la mesure brute de l&apos;intensité lumineuse
La ligne blanche représente le &quot;blanc&quot; : ce doit être une courbe en cloche (comme la jaune)
La ligne grise représente le &quot;noir&quot; : les autres courbes doivent être au dessus
La ligne verte est la réponse du filtre vert
En cas de problème essayer de régler le temps de pose manuellement (bouton mode manuel)</source>
        <translation>The plot below shows the raw measurement of the light intensity
The white line is the &quot;blank&quot;: it must be a bell curve (like the yellow one)
The grey line is the &quot;dark&quot;: the other curves must lie above it
The green line is the green filter&apos;s response
If something is wrong, try setting the exposure time by hand (manual mode button)</translation>
    </message>
    <message>
        <source>Temps de pose</source>
        <translation>Exposure time</translation>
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
        <source>Nombre de poses</source>
        <translation>Number of exposures</translation>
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
        <source>Temps de pose entre %1 et %2</source>
        <translation>Exposure time between %1 and %2</translation>
    </message>
    <message>
        <source>Etalonnage par lampe</source>
        <translation>Calibration with a lamp</translation>
    </message>
    <message>
        <source>Lampe à mercure</source>
        <translation>Mercury lamp</translation>
    </message>
    <message>
        <source>Après le noir, tenir un tube fluorescent devant la fente et cliquer</source>
        <translation>After the dark, hold a fluorescent tube before the slit and click</translation>
    </message>
</context>
<context>
    <name>TFenetreAide</name>
    <message>
        <source>Aide</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Précédente</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Revenir à l&apos;endroit précédent (%1)</source>
        <translation>Go back to the previous place (%1)</translation>
    </message>
    <message>
        <source>Suivante</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>Retourner à l&apos;endroit suivant (%1)</source>
        <translation>Go forward to the next place (%1)</translation>
    </message>
    <message>
        <source>Sommaire</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Chercher dans la page</source>
        <translation>Search the page</translation>
    </message>
    <message>
        <source>Occurrence précédente</source>
        <translation>Previous match</translation>
    </message>
    <message>
        <source>Occurrence suivante</source>
        <translation>Next match</translation>
    </message>
    <message>
        <source>Ce lien ne mène à aucune page de l&apos;aide, il n&apos;est pas suivi : %1</source>
        <translation>This link leads to no page of the help, it is not followed: %1</translation>
    </message>
    <message>
        <source>Ouvert hors du programme (navigateur ou messagerie) : %1</source>
        <translation>Opened outside the program (web browser or mail): %1</translation>
    </message>
    <message>
        <source>Aucun programme du bureau n&apos;a pu ouvrir %1</source>
        <translation>No program of the desktop could open %1</translation>
    </message>
    <message>
        <source>Lien hors de l&apos;aide : un clic ouvre %1 dans le programme du bureau</source>
        <translation>Link out of the help: a click opens %1 in the desktop&apos;s program</translation>
    </message>
    <message>
        <source>« %1 » n&apos;est pas dans cette page.</source>
        <translation>“%1” is not on this page.</translation>
    </message>
    <message>
        <source>Occurrence %1 sur %2</source>
        <translation>Match %1 of %2</translation>
    </message>
    <message>
        <source>%1, reprise à l&apos;autre bout de la page</source>
        <translation>%1, wrapped round the page</translation>
    </message>
    <message>
        <source>Le début de l&apos;aide (%1)</source>
        <translation>The start of the help (%1)</translation>
    </message>
    <message>
        <source>Chercher (%1)</source>
        <translation>Search (%1)</translation>
    </message>
    <message>
        <source>Occurrence précédente (%1)</source>
        <translation>Previous match (%1)</translation>
    </message>
    <message>
        <source>Occurrence suivante (%1, Entrée)</source>
        <translation>Next match (%1, Enter)</translation>
    </message>
    <message>
        <source>Occurrences dans cette page : %1</source>
        <translation>Matches on this page: %1</translation>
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
        <source>Mode d&apos;acquisition</source>
        <translation>Acquisition mode</translation>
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
        <translation>Automatic (the system&apos;s language)</translation>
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
        <source>Choix de la longeur d&apos;onde de travail</source>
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
        <source>Longueur d&apos;onde (nm)</source>
        <translation>Wavelength (nm)</translation>
    </message>
    <message>
        <source>Longueur d&apos;onde</source>
        <translation>Wavelength</translation>
    </message>
    <message>
        <source>Cliquer sur le graphe pour définir la longueur d&apos;onde</source>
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
    <name>TLambdasCinetiqueDlg</name>
    <message>
        <source>Longueurs d&apos;onde supplémentaires</source>
        <translation>Further wavelengths</translation>
    </message>
    <message>
        <source>La cinétique lit aussi l&apos;absorbance à ces longueurs d&apos;onde, dans le même spectre que la longueur d&apos;onde de travail.</source>
        <translation>The kinetics also reads the absorbance at these wavelengths, from the same spectrum as the working wavelength.</translation>
    </message>
    <message>
        <source>aucune</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Longueur d&apos;onde %1</source>
        <translation>Wavelength %1</translation>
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
    <name>TRaiesFenetre</name>
    <message>
        <source>Raies…</source>
        <translation>Lines…</translation>
    </message>
    <message>
        <source>Raies d&apos;émission</source>
        <translation>Emission lines</translation>
    </message>
    <message>
        <source>Copier</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Tableau des raies copié</source>
        <translation>Table of lines copied</translation>
    </message>
</context>
<context>
    <name>TZVTmainForm</name>
    <message>
        <source>Acquisition</source>
        <translation>Acquisition</translation>
    </message>
    <message>
        <source>|Lance l&apos;acquisition</source>
        <translation>|Starts the acquisition</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>|Arrêt de l&apos;acquisition</source>
        <translation>|Stops the acquisition</translation>
    </message>
    <message>
        <source>RàZ</source>
        <translation>Clear</translation>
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
        <source>|Ajoute un repère à l&apos;instant présent</source>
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
        <source>|Version du programme et de l&apos;interface</source>
        <translation>|Version of the program and of the interface</translation>
    </message>
    <message>
        <source>Aide</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>|Aide du programme</source>
        <translation>|The program&apos;s help</translation>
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
        <source>Clic -&gt; options|Clic pour changer le mode d&apos;acquisition</source>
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
        <source>Longueur d&apos;onde (nm)</source>
        <translation>Wavelength (nm)</translation>
    </message>
    <message>
        <source>Longueur d&apos;onde</source>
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
        <source>Blanc|Zéro d&apos;absorbance</source>
        <translation>Blank|Absorbance zero</translation>
    </message>
    <message>
        <source>Zéro d&apos;absorbance</source>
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
    <message>
        <source>Ajuster les axes aux données</source>
        <translation>Fit the axes to the data</translation>
    </message>
    <message>
        <source>Analyse</source>
        <translation>Analysis</translation>
    </message>
    <message>
        <source>|Analyses, graphe en image et impression</source>
        <translation>|Analyses, the plot as an image, printing</translation>
    </message>
    <message>
        <source>Réinit.</source>
        <translation>Reset Pylex</translation>
    </message>
    <message>
        <source>Note de la mesure</source>
        <translation>Measurement note</translation>
    </message>
    <message>
        <source>Note gardée avec la mesure dans le fichier Vilmaro :</source>
        <translation>Note kept with the measurement in the Vilmaro file:</translation>
    </message>
    <message>
        <source>Note…</source>
        <translation>Note…</translation>
    </message>
    <message>
        <source>Données Vilmaro (*.vilmaro *.kvx *.txt)</source>
        <translation>Vilmaro data (*.vilmaro *.kvx *.txt)</translation>
    </message>
    <message>
        <source>Fichier Vilmaro (*.vilmaro)</source>
        <translation>Vilmaro file (*.vilmaro)</translation>
    </message>
    <message>
        <source>Longueurs d&apos;onde…</source>
        <translation>Wavelengths…</translation>
    </message>
    <message>
        <source>|Longueurs d&apos;onde supplémentaires lues par la cinétique</source>
        <translation>|Further wavelengths the kinetics reads</translation>
    </message>
</context>
</TS>
