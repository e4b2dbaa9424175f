// SPDX-License-Identifier: GPL-3.0-or-later
#include "langue/Messages.h"

#include <array>

// Marks a source for Qt's lupdate, which reads it as QT_TRANSLATE_NOOP (see
// translations/CMakeLists.txt); the core's build sees the text alone.
#define TEXTE_CORE(contexte, texte) texte

namespace vilmaro {

namespace {

// One row of the table: the message's enumerator, its spelling as a string, and its French source
// text. Both views point into string literals, which live as long as the program, so NomMessage
// and SourceMessage can hand them out and callers may keep them.
struct TDefinition {
  TMessage nom;
  std::string_view identifiant;
  std::string_view source;
};

// Builds a row from an enumerator and a text, taking the identifier's spelling with the # operator
// so that it always matches the enumerator. With TEXTE_CORE reduced to its text,
// MESSAGE(ResultatsCopies, TEXTE_CORE("Messages", "Résultats copiés")) becomes
// TDefinition{TMessage::ResultatsCopies, "ResultatsCopies", "Résultats copiés"}. The "Messages"
// context matters only to lupdate; this build drops it.
#define MESSAGE(nom, texte)                                                                        \
  TDefinition {                                                                                    \
    TMessage::nom, #nom, texte                                                                     \
  }

// The element type and the count are deduced from the initializers, and every lookup indexes this
// array by the enumerator's value. So a new message needs its row at the same position as its new
// TMessage enumerator (before Nombre_); the two static_asserts below refuse anything else. A
// text's %1 to %9 are filled in by Texte. The text itself is exactly what the translator receives,
// so editing a French source changes what the translator is asked for.
constexpr std::array kMessages{
    MESSAGE(SuppressionAcquisition,
            TEXTE_CORE("Messages", "Suppression de l'acquisition courante")),
    MESSAGE(QuitterSansEnregistrer,
            TEXTE_CORE("Messages", "Données non enregistrées : quitter quand même ?")),
    MESSAGE(CurvalisAbsentSauverFichier,
            TEXTE_CORE("Messages", "Curvalis n'est pas installé : « Sauver » enregistre les "
                                   "données dans un fichier.")),
    MESSAGE(ResultatsCopies, TEXTE_CORE("Messages", "Résultats copiés")),
    MESSAGE(AxesAjustes, TEXTE_CORE("Messages", "Axes ajustés aux données")),
    MESSAGE(AjusterSansDonnees, TEXTE_CORE("Messages", "Pas de données à ajuster")),
    MESSAGE(ReperesNonEnregistres,
            TEXTE_CORE("Messages", "Ce fichier ne garde pas les repères (%1) : rouvert, "
                                   "l'ajustement couvrira toute la mesure. Enregistrer "
                                   "quand même ?")),
    MESSAGE(LangueAuProchainDemarrage,
            TEXTE_CORE("Messages", "La langue choisie s'appliquera au prochain démarrage.")),
    MESSAGE(RaisonAccesRefuse, TEXTE_CORE("Messages", "accès refusé")),
    MESSAGE(RaisonDossierIntrouvable, TEXTE_CORE("Messages", "dossier introuvable")),
    MESSAGE(RaisonLectureSeule, TEXTE_CORE("Messages", "support en lecture seule")),
    MESSAGE(RaisonFichierLectureSeule, TEXTE_CORE("Messages", "fichier en lecture seule")),
    MESSAGE(RaisonCaractereNul, TEXTE_CORE("Messages", "le nom contient un caractère nul")),
    MESSAGE(RaisonDisquePlein, TEXTE_CORE("Messages", "plus de place sur le disque")),
    MESSAGE(RaisonFichierTropGros, TEXTE_CORE("Messages", "fichier trop gros pour le support")),
    MESSAGE(RaisonEstUnDossier, TEXTE_CORE("Messages", "c'est un dossier")),
    MESSAGE(RaisonNomTropLong, TEXTE_CORE("Messages", "nom trop long")),
    MESSAGE(RaisonFichierExiste, TEXTE_CORE("Messages", "un fichier du même nom existe déjà")),
    MESSAGE(RaisonTropDeFichiers, TEXTE_CORE("Messages", "trop de fichiers ouverts")),
    MESSAGE(RaisonEntreeSortie, TEXTE_CORE("Messages", "erreur d'entrée-sortie")),
    MESSAGE(RaisonTropDeLiens, TEXTE_CORE("Messages", "trop de liens symboliques")),
    MESSAGE(RaisonPasFichierOrdinaire, TEXTE_CORE("Messages", "ce n'est pas un fichier ordinaire")),
    MESSAGE(RaisonLienSansCible, TEXTE_CORE("Messages", "lien symbolique vers un fichier absent")),
    MESSAGE(RaisonPasDesReglages, TEXTE_CORE("Messages", "ce n'est pas un fichier de réglages")),
    MESSAGE(RaisonErreurSysteme, TEXTE_CORE("Messages", "erreur système %1")),
    MESSAGE(ReglagesIllisibles,
            TEXTE_CORE("Messages", "Impossible de lire les réglages « %1 » : %2")),
    MESSAGE(
        ReglagesNonEnregistresIllisibles,
        TEXTE_CORE("Messages",
                   "Réglages non enregistrés : « %1 » n'a pas pu être lu, il est laissé tel quel")),
    MESSAGE(ReglagesNonEnregistres,
            TEXTE_CORE("Messages", "Impossible d'enregistrer les réglages dans « %1 » : %2")),
    MESSAGE(ReglagesParDefaut,
            TEXTE_CORE("Messages", "%1.\nLe programme démarre avec les réglages par défaut ; ce "
                                   "fichier ne sera pas modifié.")),
    MESSAGE(FichierCreationImpossible,
            TEXTE_CORE("Messages", "Impossible de créer le fichier « %1 » : %2")),
    MESSAGE(ClasseurErreurBibliotheque,
            TEXTE_CORE("Messages", "Impossible d'écrire le classeur « %1 » : %2 (libxlsxwriter)")),
    MESSAGE(CurvalisLancementImpossible, TEXTE_CORE("Messages", "Impossible de lancer %1")),
    MESSAGE(CurvalisTransfertNonExecute, TEXTE_CORE("Messages", "Transfert non exécuté")),
    MESSAGE(FichierTropGrand,
            TEXTE_CORE("Messages",
                       "Le fichier « %1 » est trop grand pour être des données de Vilmaro")),
    MESSAGE(FichierLectureImpossible,
            TEXTE_CORE("Messages", "Impossible de lire le fichier « %1 » : %2")),
    MESSAGE(FichierErreurDansFichier, TEXTE_CORE("Messages", "%1 (fichier « %2 »)")),
    MESSAGE(VilmaroRefuse,
            TEXTE_CORE("Messages", "Le fichier « %1 » n'a pas été ouvert : %2. Rien n'a changé.")),
    MESSAGE(VilmaroPasJson, TEXTE_CORE("Messages", "il est abîmé (%1)")),
    MESSAGE(VilmaroPasVilmaro, TEXTE_CORE("Messages", "ce n'est pas un fichier de Vilmaro")),
    MESSAGE(VilmaroVersionRecente,
            TEXTE_CORE("Messages", "il vient d'une version plus récente du programme (format %1 ; "
                                   "celle-ci lit jusqu'au format %2)")),
    MESSAGE(VilmaroTropImbrique,
            TEXTE_CORE("Messages", "ses valeurs sont imbriquées plus profond que %1 niveaux")),
    MESSAGE(VilmaroTropDeValeurs, TEXTE_CORE("Messages", "il contient plus de %1 valeurs")),
    MESSAGE(VilmaroChampManquant, TEXTE_CORE("Messages", "il lui manque « %1 »")),
    MESSAGE(VilmaroChampType, TEXTE_CORE("Messages", "« %1 » n'a pas le type attendu")),
    MESSAGE(VilmaroChampHorsPlage, TEXTE_CORE("Messages", "« %1 » est hors de sa plage")),
    MESSAGE(ModeClavier, TEXTE_CORE("Messages", "Absorbance=f(c)")),
    MESSAGE(ModeCinetique, TEXTE_CORE("Messages", "Cinétique")),
    MESSAGE(ModeSpectreTemps, TEXTE_CORE("Messages", "Spectre=f(temps)")),
    MESSAGE(ModeSpectre, TEXTE_CORE("Messages", "Spectrophotomètre")),
    MESSAGE(ModeSpectreClavier, TEXTE_CORE("Messages", "Spectre=f(clavier)")),
    MESSAGE(ModeEmission, TEXTE_CORE("Messages", "Émission")),
    MESSAGE(ChoixModeClavier, TEXTE_CORE("Messages", "Clavier")),
    MESSAGE(ChoixModeCinetique, TEXTE_CORE("Messages", "Cinétique A=f(temps)")),
    MESSAGE(ChoixModeSpectre, TEXTE_CORE("Messages", "Spectre")),
    MESSAGE(EtatAttenteSynchro,
            TEXTE_CORE("Messages", "Démarrage par barre d'espace ou bouton \"Acquisition\"")),
    MESSAGE(EtatEnregistrement, TEXTE_CORE("Messages", "Enregistrement en cours")),
    MESSAGE(EtatTerminee, TEXTE_CORE("Messages", "Acquisition terminée")),
    MESSAGE(TitreFenetre, TEXTE_CORE("Messages", "Spectrophotométrie par Pylex")),
    MESSAGE(VerificationPresence, TEXTE_CORE("Messages", "Vérification présence de Pylex")),
    MESSAGE(PylexNonConnectee, TEXTE_CORE("Messages", "%1 non connectée sur %2")),
    MESSAGE(ErreurVoieSerie, TEXTE_CORE("Messages", "Erreur  gestion voie série")),
    MESSAGE(PylexPresente, TEXTE_CORE("Messages", "Pylex présente")),
    MESSAGE(ChargementUtilitaire, TEXTE_CORE("Messages", "Chargement d'utilitaire en cours")),
    MESSAGE(SpectroInutilisable, TEXTE_CORE("Messages", "Impossible d'utiliser le spectro")),
    MESSAGE(PiloteUSBAbsent, TEXTE_CORE("Messages", "ZvkCommX.DLL non trouvé")),
    MESSAGE(ValeurIncorrecte, TEXTE_CORE("Messages", "Valeur mesurée incorrecte")),
    MESSAGE(NombreMalEcrit, TEXTE_CORE("Messages", "Nombre mal écrit")),
    MESSAGE(InviteDemarrage, TEXTE_CORE("Messages", "|Cliquer \"Acquisition\" ou frapper la barre "
                                                    "d'espace pour démarrer l'enregistrement")),
    MESSAGE(InviteClavier,
            TEXTE_CORE(
                "Messages",
                "Taper la valeur en haut à droite puis valider pour enregistrer le point courant")),
    MESSAGE(CalculPenteNulle,
            TEXTE_CORE(
                "Messages",
                "Calcul impossible : aucun point de l'étalonnage n'est utilisable (pente nulle)")),
    MESSAGE(CalculListePleine,
            TEXTE_CORE("Messages", "Calcul impossible : la liste des résultats est pleine")),
    MESSAGE(LegendeAcquisition, TEXTE_CORE("Messages", "Acquisition")),
    MESSAGE(LegendeCalcul, TEXTE_CORE("Messages", "Calcul")),
    MESSAGE(HintLanceAcquisition, TEXTE_CORE("Messages", "|Lance l'acquisition")),
    MESSAGE(HintCalculConcentration,
            TEXTE_CORE("Messages", "Calcul de la concentration de l'absorbance courante")),
    MESSAGE(HintAcquerirSpectre, TEXTE_CORE("Messages", "Acquérir le spectre")),
    MESSAGE(HintEtalonnageNonEffectue,
            TEXTE_CORE("Messages", "Impossible : étalonnage non effectué")),
    MESSAGE(AcquisitionEnCours, TEXTE_CORE("Messages", "Acquisition en cours")),
    MESSAGE(CurvalisSeptPoints, TEXTE_CORE("Messages", "Curvalis : 7 points au moins")),
    MESSAGE(CurvalisTroisSpectres, TEXTE_CORE("Messages", "Curvalis : 3 spectres au moins")),
    MESSAGE(CurvalisTroisPoints, TEXTE_CORE("Messages", "Curvalis : 3 points au moins")),
    MESSAGE(AucunSpectreLu, TEXTE_CORE("Messages", "Aucun spectre lu")),
    MESSAGE(CadreClavier, TEXTE_CORE("Messages", "Clavier (%1)")),
    MESSAGE(RepereTitre, TEXTE_CORE("Messages", "Création d'un repère")),
    MESSAGE(RepereSignification, TEXTE_CORE("Messages", "Signification")),
    MESSAGE(PointNonAjoute, TEXTE_CORE("Messages", "Point non ajouté")),
    MESSAGE(HintDeltatMaxi, TEXTE_CORE("Messages", "Deltat maxi entre deux points")),
    MESSAGE(HintIntervalle, TEXTE_CORE("Messages", "Intervalle de temps entre deux points")),
    MESSAGE(HintEcartAbsorbanceMaxi,
            TEXTE_CORE("Messages", "Ecart maxi d'absorbance entre deux points")),
    MESSAGE(HintDureeAcquisition, TEXTE_CORE("Messages", "Durée de l'acquisition")),
    MESSAGE(LibelleDuree, TEXTE_CORE("Messages", "Durée")),
    MESSAGE(ValeurErreur, TEXTE_CORE("Messages", "Erreur")),
    MESSAGE(ValeurIndefinie, TEXTE_CORE("Messages", "indéfini")),
    MESSAGE(R2Indefini, TEXTE_CORE("Messages", "R² indéfini")),
    MESSAGE(LigneResultat, TEXTE_CORE("Messages", "%1 : %2")),
    MESSAGE(ResultatPenteOrigine, TEXTE_CORE("Messages", "Pente (droite par l'origine)")),
    MESSAGE(ResultatR2Origine, TEXTE_CORE("Messages", "R² (droite par l'origine)")),
    MESSAGE(ResultatPenteMoindresCarres, TEXTE_CORE("Messages", "Pente (moindres carrés)")),
    MESSAGE(ResultatOrdonneeMoindresCarres,
            TEXTE_CORE("Messages", "Ordonnée à l'origine (moindres carrés)")),
    MESSAGE(ResultatR2MoindresCarres, TEXTE_CORE("Messages", "R² (moindres carrés)")),
    MESSAGE(ResultatPointsUtilises, TEXTE_CORE("Messages", "Points utilisés")),
    MESSAGE(ResultatPointsHorsLigne, TEXTE_CORE("Messages", "Points hors de la droite")),
    MESSAGE(ResultatPointsHorsGamme, TEXTE_CORE("Messages", "Points hors gamme")),
    MESSAGE(ResultatAbsorbanceMesuree, TEXTE_CORE("Messages", "Absorbance mesurée")),
    MESSAGE(ResultatConcentrationOrigine,
            TEXTE_CORE("Messages", "Concentration (droite par l'origine)")),
    MESSAGE(ResultatConcentrationMoindresCarres,
            TEXTE_CORE("Messages", "Concentration (moindres carrés)")),
    MESSAGE(ResultatOrdre, TEXTE_CORE("Messages", "Ordre")),
    MESSAGE(ResultatDemiVie, TEXTE_CORE("Messages", "Demi-vie")),
    MESSAGE(ResultatDebut, TEXTE_CORE("Messages", "Début")),
    MESSAGE(ResultatFin, TEXTE_CORE("Messages", "Fin")),
    MESSAGE(ResultatR2Ordre, TEXTE_CORE("Messages", "R² (ordre %1)")),
    MESSAGE(PicAucunSpectre, TEXTE_CORE("Messages", "Pas de maximum : aucun spectre n'a été lu")),
    MESSAGE(
        PicTransmittance,
        TEXTE_CORE("Messages",
                   "Pas de maximum : il se cherche sur l'absorbance, pas sur la transmittance")),
    MESSAGE(PicSpectreVide,
            TEXTE_CORE("Messages", "Pas de maximum : le spectre n'a aucune valeur")),
    MESSAGE(CouleurAbsorbee, TEXTE_CORE("Messages", "couleur absorbée")),
    MESSAGE(CouleurPercue, TEXTE_CORE("Messages", "couleur perçue")),
    MESSAGE(CouleurDescription, TEXTE_CORE("Messages", "couleur perçue : sRGB %1, %2, %3")),
    MESSAGE(LegendeCouleurs, TEXTE_CORE("Messages", "couleurs")),
    MESSAGE(RaiesModesSpectre,
            TEXTE_CORE("Messages", "Les raies se cherchent dans la lumière d'une source : "
                                   "choisir le mode « Émission »")),
    MESSAGE(EtalonnageLampeAucuneRaie,
            TEXTE_CORE("Messages", "Étalonnage par lampe impossible : aucune raie du mercure "
                                   "(la raie verte de 546,07 nm manque)")),
    MESSAGE(EtalonnageLampeRaiesInsuffisantes,
            TEXTE_CORE("Messages", "Étalonnage par lampe impossible : %1 raie(s) du mercure "
                                   "trouvée(s) (%2 nm), il en faut au moins 3")),
    MESSAGE(EtalonnageLampeResidu,
            TEXTE_CORE("Messages", "Étalonnage par lampe refusé : une raie est à %1 nm de "
                                   "l'échelle ajustée (au plus %2 nm)")),
    MESSAGE(EchelleFiltreVert,
            TEXTE_CORE("Messages", "Échelle des longueurs d'onde : filtre vert (%1 nm)")),
    MESSAGE(EchelleLampe,
            TEXTE_CORE("Messages", "Échelle des longueurs d'onde : lampe à vapeur de mercure, "
                                   "le %1")),
    MESSAGE(EchelleAucune,
            TEXTE_CORE("Messages", "Échelle des longueurs d'onde : aucune référence (le filtre "
                                   "vert est à faire)")),
    MESSAGE(EtalonnageLampeRaiesTrouvees, TEXTE_CORE("Messages", "Raies du mercure trouvées : %1")),
    MESSAGE(EtalonnageLampeRaie, TEXTE_CORE("Messages", "%1 nm au point %2")),
    MESSAGE(EtalonnageLampeResiduMax,
            TEXTE_CORE("Messages", "Plus grand écart d'une raie à l'échelle : %1 nm")),
    MESSAGE(RaiesEntetes, TEXTE_CORE("Messages", "λ (nm)\tI (%)\tÉlément\tλ réf. (nm)")),
    MESSAGE(RaiesElement, TEXTE_CORE("Messages", "Élément reconnu : %1")),
    MESSAGE(RaiesAucunElement, TEXTE_CORE("Messages", "Aucun élément reconnu")),
    MESSAGE(RaiesAucune, TEXTE_CORE("Messages", "Aucune raie : le spectre n'a pas de maximum")),
    MESSAGE(
        AjustementPointsInsuffisants,
        TEXTE_CORE("Messages", "Ajustement impossible : il faut au moins 3 points utilisables")),
    MESSAGE(AjustementAbscissesEgales,
            TEXTE_CORE("Messages", "Ajustement impossible : tous les points ont la même abscisse")),
    MESSAGE(ListeEtDernier, TEXTE_CORE("Messages", "%1 et %2")),
    MESSAGE(AvisHorsLignePoint,
            TEXTE_CORE("Messages", "Point %1 hors de la droite : refaire l'étalon ?")),
    MESSAGE(AvisHorsLignePoints,
            TEXTE_CORE("Messages", "Points %1 hors de la droite : refaire ces étalons ?")),
    MESSAGE(AvisHorsGammePoint, TEXTE_CORE("Messages", "Point %1 hors gamme : diluer l'étalon ?")),
    MESSAGE(AvisHorsGammePoints,
            TEXTE_CORE("Messages", "Points %1 hors gamme : diluer l'étalon ?")),
    MESSAGE(AvisEtAvis, TEXTE_CORE("Messages", "%1 ; %2")),
    MESSAGE(LegendeOrdreChoisi, TEXTE_CORE("Messages", "Ordre %1 (meilleur R²) : k = %2 %3")),
    MESSAGE(LegendeOrdre, TEXTE_CORE("Messages", "Ordre %1 : k = %2 %3")),
    MESSAGE(LegendeEntreReperes, TEXTE_CORE("Messages", "entre les repères %1 et %2")),
    MESSAGE(LegendeAjustementDe, TEXTE_CORE("Messages", "Ajustement de %1 :")),
    // "ˆ" is drawn as lambda on the reference plots.
    MESSAGE(MarqueLambdaVert, TEXTE_CORE("Messages", "ˆvert")),
    MESSAGE(MarqueLambdaMesure, TEXTE_CORE("Messages", "ˆmesure")),
    MESSAGE(LegendeHorsLigne, TEXTE_CORE("Messages", "Hors de la droite : %1")),
    MESSAGE(LegendeHorsGamme, TEXTE_CORE("Messages", "Hors gamme : %1")),
    MESSAGE(EquationsEtalonnage,
            TEXTE_CORE("Messages", "Par l'origine :\n%1\nMoindres carrés :\n%2")),
    MESSAGE(LegendeDernier, TEXTE_CORE("Messages", "%1 (dernier)")),
    MESSAGE(LegendeSpectres, TEXTE_CORE("Messages", "%1 spectres")),
    MESSAGE(TableauPicsHorsSerie,
            TEXTE_CORE("Messages", "Le tableau des maxima est celui d'une série de spectres")),
    MESSAGE(SanteSaturation, TEXTE_CORE("Messages", "Saturation : refaire la référence")),
    MESSAGE(SanteLumiereFaible, TEXTE_CORE("Messages", "Trop peu de lumière : vérifier la cuve")),
    MESSAGE(SanteSaturationEmission,
            TEXTE_CORE("Messages", "Saturation : éloigner la source de la fente")),
    MESSAGE(SanteLumiereFaibleEmission,
            TEXTE_CORE("Messages", "Trop peu de lumière : approcher la source de la fente")),
    MESSAGE(SanteReferenceAncienne,
            TEXTE_CORE("Messages", "Référence ancienne de %1 min : la refaire")),
    MESSAGE(SanteDeriveLampe,
            TEXTE_CORE("Messages", "Lampe : dérive de %1 % depuis le dernier blanc")),
    MESSAGE(LambdaSansMaximum, TEXTE_CORE("Messages", "Pas de maximum sur le graphe")),
    MESSAGE(LambdaHorsLimites,
            TEXTE_CORE("Messages",
                       "λmax = %1 nm hors de %2 à %3 nm : longueur d'onde de travail inchangée")),
    MESSAGE(LambdaTravailChoisie,
            TEXTE_CORE("Messages", "Longueur d'onde de travail : %1 nm (λmax)")),
    MESSAGE(LectureLigne, TEXTE_CORE("Messages", "Ligne %1 : %2")),
    MESSAGE(LectureFichierVide, TEXTE_CORE("Messages", "fichier vide")),
    MESSAGE(LectureFinInattendue,
            TEXTE_CORE("Messages", "fin de fichier inattendue (fichier tronqué)")),
    MESSAGE(LectureLigneNonTerminee,
            TEXTE_CORE("Messages", "ligne non terminée (fichier tronqué)")),
    MESSAGE(LectureAttendu, TEXTE_CORE("Messages", "« %1 » attendu")),
    MESSAGE(LectureNombreIllisible, TEXTE_CORE("Messages", "nombre illisible « %1 »")),
    MESSAGE(LectureNombreDeLignes, TEXTE_CORE("Messages", "nombre de lignes illisible")),
    MESSAGE(LectureTropDeLignes, TEXTE_CORE("Messages", "plus de %1 lignes annoncées")),
    MESSAGE(LectureAbsorbanceOuTransmittance, TEXTE_CORE("Messages", "« A » ou « T » attendu")),
    MESSAGE(LectureTropDeSpectres, TEXTE_CORE("Messages", "plus de %1 spectres")),
    MESSAGE(LectureTropDePoints, TEXTE_CORE("Messages", "plus de %1 points")),
    MESSAGE(LectureTropDePointsMode, TEXTE_CORE("Messages", "plus de %1 points dans ce mode")),
    MESSAGE(LectureCommentaire, TEXTE_CORE("Messages", "commentaire de l'acquisition attendu")),
    MESSAGE(LectureLigneVide, TEXTE_CORE("Messages", "ligne vide attendue")),
    MESSAGE(LecturePointsDuSpectre,
            TEXTE_CORE("Messages", "le spectre n'a pas le nombre de points du premier")),
    MESSAGE(LectureDeuxNombres,
            TEXTE_CORE("Messages", "deux nombres séparés par une tabulation attendus")),
    MESSAGE(LectureLongueurOnde,
            TEXTE_CORE("Messages", "longueur d'onde différente de celle du premier spectre")),
    MESSAGE(LectureColonnes, TEXTE_CORE("Messages", "%1 colonnes attendues")),
    MESSAGE(LectureNoms, TEXTE_CORE("Messages", "les noms des deux grandeurs attendus")),
    MESSAGE(LectureUnites, TEXTE_CORE("Messages", "les unités des deux grandeurs attendues")),
    MESSAGE(LectureSignifications,
            TEXTE_CORE("Messages", "les significations des deux grandeurs attendues")),
    MESSAGE(LectureSecondeColonne,
            TEXTE_CORE("Messages",
                       "absorbance « A », transmittance « T » ou intensité « I » attendue en "
                       "seconde colonne")),
    MESSAGE(LectureColonneLambda, TEXTE_CORE("Messages", "« %1 (λ nm) » attendu en colonne %2")),
    MESSAGE(LectureNomConstante, TEXTE_CORE("Messages", "nom de la constante attendu")),
    MESSAGE(LectureValeurConstante, TEXTE_CORE("Messages", "valeur de la constante attendue")),
    MESSAGE(LectureAucunRepere, TEXTE_CORE("Messages", "aucun repère annoncé")),
    MESSAGE(LectureRepere, TEXTE_CORE("Messages", "position et texte du repère attendus")),
    MESSAGE(LecturePositionRepere, TEXTE_CORE("Messages", "position du repère attendue")),
    MESSAGE(LectureRepereHorsLimites, TEXTE_CORE("Messages", "position du repère hors limites")),
    MESSAGE(LectureLigneEnTrop, TEXTE_CORE("Messages", "ligne en trop après les repères")),
    MESSAGE(FormatCurvalis, TEXTE_CORE("Messages", "Fichier Curvalis")),
    MESSAGE(FormatTexte, TEXTE_CORE("Messages", "Fichier texte")),
    MESSAGE(FormatClasseur, TEXTE_CORE("Messages", "Classeur")),
    MESSAGE(FormatTableur, TEXTE_CORE("Messages", "Fichier tableur")),
    MESSAGE(FormatJcamp, TEXTE_CORE("Messages", "Spectres JCAMP-DX")),
    MESSAGE(FormatVilmaro, TEXTE_CORE("Messages", "Fichier Vilmaro (toute la mesure)")),
    MESSAGE(JcampHorsSpectre,
            TEXTE_CORE("Messages", "Pas de fichier JCAMP-DX dans ce mode : il ne garde que des "
                                   "spectres")),
    MESSAGE(JcampSansSpectre,
            TEXTE_CORE("Messages", "Pas de fichier JCAMP-DX : aucun spectre n'a été lu")),
    MESSAGE(TitreEnregistrerDonnees, TEXTE_CORE("Messages", "Enregistrer les données")),
    MESSAGE(TitreEnregistrerTableur, TEXTE_CORE("Messages", "Enregistrer pour tableur")),
    MESSAGE(RemplacerFichier,
            TEXTE_CORE("Messages", "Le fichier « %1 » existe déjà. Voulez-vous le remplacer ?")),
    MESSAGE(SpectroNoirReconnu, TEXTE_CORE("Messages", "spectro noir reconnu ?")),
    MESSAGE(SpectroBleuReconnu, TEXTE_CORE("Messages", "spectro bleu reconnu ?")),
    MESSAGE(SpectroBleu, TEXTE_CORE("Messages", "spectro bleu (noir avant mai 2005)")),
    MESSAGE(SpectroNoirNouveau, TEXTE_CORE("Messages", "spectro noir après mai 2005")),
    MESSAGE(ChoixZVT2, TEXTE_CORE("Messages", "ZVT II prise G")),
    MESSAGE(ChoixZVK, TEXTE_CORE("Messages", "ZVK     prise D")),
    MESSAGE(ChoixAmbulant, TEXTE_CORE("Messages", "Ambulant")),
    MESSAGE(ChoixZVT, TEXTE_CORE("Messages", "ZVT    prise D")),
    MESSAGE(ChoixPylexLab, TEXTE_CORE("Messages", "Pylex Lab")),
    MESSAGE(ChoixZVK2, TEXTE_CORE("Messages", "ZVK II prise G")),
    MESSAGE(PiloteFichierAbsent, TEXTE_CORE("Messages", "fichier absent : %1")),
    MESSAGE(PiloteChargementImpossible, TEXTE_CORE("Messages", "chargement impossible : %1")),
    MESSAGE(PilotePointEntreeManquantDans,
            TEXTE_CORE("Messages", "point d'entrée manquant dans %1")),
    MESSAGE(PilotePointEntreeManquant, TEXTE_CORE("Messages", "point d'entrée manquant")),
    MESSAGE(UtilitaireIntrouvable, TEXTE_CORE("Messages", "Utilitaire introuvable : %1")),
    MESSAGE(UtilitaireIncorrect, TEXTE_CORE("Messages", "Utilitaire incorrect : %1")),
    MESSAGE(BlancImpossible, TEXTE_CORE("Messages", "Impossible de faire le blanc")),
    MESSAGE(NoirImpossible, TEXTE_CORE("Messages", "Impossible de faire le noir")),
    MESSAGE(CurseurLambda, TEXTE_CORE("Messages", "Curseur : ˆ=%1 nm ; %2")),
    MESSAGE(ZVK2NonBranchee, TEXTE_CORE("Messages", "ZVK II non branchée ?")),
    MESSAGE(LegendeSansConseil, TEXTE_CORE("Messages", "Acquisition par Pylex pour Curvalis")),
    MESSAGE(CliFitOrdreHorsCinetique,
            TEXTE_CORE("Messages", "fit %1 : l'ordre se choisit en mode Cinétique")),
    MESSAGE(CliFitModes, TEXTE_CORE("Messages", "fit : modes Clavier et Cinétique seulement")),
    MESSAGE(CliOrdreInconnu, TEXTE_CORE("Messages", "Ordre inconnu : %1 (0, 1 ou 2)")),
    MESSAGE(CliPeakModes, TEXTE_CORE("Messages", "peak : modes spectre seulement")),
    MESSAGE(
        CliColourModes,
        TEXTE_CORE("Messages", "colour : modes spectre seulement, sur un spectre d'absorbance")),
    MESSAGE(CliOpenUsage, TEXTE_CORE("Messages", "open FICHIER")),
    MESSAGE(CliOuvertureAnnulee, TEXTE_CORE("Messages", "Ouverture annulée")),
    MESSAGE(CliSaveUsage, TEXTE_CORE("Messages", "save FICHIER.vilmaro")),
    MESSAGE(EnteteNom, TEXTE_CORE("Messages", "Nom")),
    MESSAGE(EnteteUnite, TEXTE_CORE("Messages", "Unité")),
    MESSAGE(EnteteValeur, TEXTE_CORE("Messages", "Valeur")),
    MESSAGE(RejetTrameCorrompue,
            TEXTE_CORE("Messages", "Trame de Pylex corrompue : lecture abandonnée")),
    MESSAGE(RejetLectureLente,
            TEXTE_CORE("Messages", "Lecture trop lente : la trame de Pylex n'est pas arrivée dans "
                                   "le temps prévu, lecture abandonnée")),
    MESSAGE(RejetSansReponse,
            TEXTE_CORE("Messages", "Pas de réponse de Pylex : lecture abandonnée")),
    MESSAGE(CliValeurManquante, TEXTE_CORE("Messages", "Valeur manquante après %1")),
    MESSAGE(CliModeleInconnu, TEXTE_CORE("Messages", "Modèle inconnu : %1 (%2)")),
    MESSAGE(CliNumeroPort, TEXTE_CORE("Messages", "Numéro de port : de 1 à %1 (%2)")),
    MESSAGE(CliSeparateur, TEXTE_CORE("Messages", "Séparateur décimal : \",\" ou \".\"")),
    MESSAGE(CliAide,
            TEXTE_CORE("Messages",
                       "vilmaro-cli [--model ZVT2|ZVK|Ambulant|ZVT|PylexLab|ZVK2] [--port "
                       "N|CHEMIN]\n            [--settings FICHIER] [--separator ,|.]\nUne "
                       "commande par ligne sur l'entrée standard, une ligne JSON par réponse.")),
    MESSAGE(CliOptionInconnue, TEXTE_CORE("Messages", "Option inconnue : %1")),
    MESSAGE(CliCommandeInconnue, TEXTE_CORE("Messages", "Commande inconnue : %1")),
    MESSAGE(CliLigneTropLongue,
            TEXTE_CORE("Messages", "Ligne trop longue (plus de %1 octets), ignorée : %2")),
    MESSAGE(CliCaractereNul,
            TEXTE_CORE("Messages", "Ligne refusée : elle contient un caractère nul (octet %1)")),
    MESSAGE(CliSortieFermee,
            TEXTE_CORE("Messages", "sortie standard fermée : les commandes suivantes ne sont "
                                   "pas exécutées")),
    MESSAGE(CliPylexNonConnectee, TEXTE_CORE("Messages", "Pylex non connectée")),
    MESSAGE(CliNoirAFaire, TEXTE_CORE("Messages", "Le noir doit avoir été fait")),
    MESSAGE(CliNombreMalEcrit, TEXTE_CORE("Messages", "Nombre mal écrit")),
    MESSAGE(CliBlancAFaire, TEXTE_CORE("Messages", "Le blanc doit avoir été fait")),
    MESSAGE(CliLambdaHorsPlage, TEXTE_CORE("Messages", "Longueur d'onde hors de %1 à %2 nm")),
    MESSAGE(CliLambdasCinetiqueNombre,
            TEXTE_CORE("Messages", "Une à trois longueurs d'onde pour la cinétique")),
    MESSAGE(CliLambdasCinetiqueMode,
            TEXTE_CORE("Messages", "Plusieurs longueurs d'onde : mode Cinétique seulement")),
    MESSAGE(CliPoseHorsPlage, TEXTE_CORE("Messages", "Temps de pose hors de %1 à %2")),
    MESSAGE(CliFiltreVertHorsPlage, TEXTE_CORE("Messages", "Filtre vert hors de %1 à %2 nm")),
    MESSAGE(CliDureeHorsPlage, TEXTE_CORE("Messages", "Durée hors de %1 à %2 s")),
    MESSAGE(CliNombreHorsPlage, TEXTE_CORE("Messages", "Nombre d'intervalles hors de %1 à %2")),
    MESSAGE(CliDeltaAbsHorsPlage,
            TEXTE_CORE("Messages", "Écart d'absorbance maximal hors de %1 à %2")),
    MESSAGE(CliVertAFaire, TEXTE_CORE("Messages", "La référence verte doit avoir été faite")),
    MESSAGE(CliNoirBlancAFaire,
            TEXTE_CORE("Messages", "Le noir et le blanc doivent avoir été faits")),
    MESSAGE(CliPasDeBalayage, TEXTE_CORE("Messages", "Pas de balayage dans ce mode")),
    MESSAGE(CliAcquisitionEnCours, TEXTE_CORE("Messages", "Acquisition en cours")),
    MESSAGE(CliDureeAutomatique,
            TEXTE_CORE("Messages",
                       "En temps automatique, la durée est l'écart d'absorbance : deltaabs")),
    MESSAGE(CliScanUsage, TEXTE_CORE("Messages", "scan DUREE INTERVALLES")),
    MESSAGE(CliDureeMalEcrite, TEXTE_CORE("Messages", "Durée mal écrite : %1")),
    MESSAGE(CliIntervallesMalEcrits, TEXTE_CORE("Messages", "Nombre d'intervalles mal écrit : %1")),
    MESSAGE(CliTempsAutoCinetique,
            TEXTE_CORE("Messages", "Le temps automatique est propre au mode Cinétique")),
    MESSAGE(CliSaisieParEnter,
            TEXTE_CORE("Messages", "En saisie au clavier, les points viennent de enter")),
    MESSAGE(CliEtalonnageNonEffectue,
            TEXTE_CORE("Messages", "Impossible : étalonnage non effectué")),
    MESSAGE(CliDejaLancee, TEXTE_CORE("Messages", "Acquisition déjà lancée : stop ou reset-data")),
    MESSAGE(CliPasAcquisition, TEXTE_CORE("Messages", "Pas d'acquisition en cours")),
    MESSAGE(CliPasTerminee,
            TEXTE_CORE("Messages", "L'acquisition n'est pas terminée dans sa durée : stop")),
    MESSAGE(CliPasDeSaisie, TEXTE_CORE("Messages", "Pas de saisie au clavier dans ce mode")),
    MESSAGE(CliMaxiPoints, TEXTE_CORE("Messages", "Nombre maximal de points atteint")),
    MESSAGE(CliRienADefaire, TEXTE_CORE("Messages", "Rien à défaire")),
    MESSAGE(CliPasDeDonneesAEffacer, TEXTE_CORE("Messages", "Pas de données à effacer")),
    MESSAGE(CliReperesCinetique,
            TEXTE_CORE("Messages", "Les repères sont propres au mode Cinétique")),
    MESSAGE(CliCalculClavier, TEXTE_CORE("Messages", "Calcul : mode Clavier seulement")),
    MESSAGE(CliCalculImpossible,
            TEXTE_CORE("Messages", "Calcul impossible : au moins 4 points et Beer-Lambert")),
    MESSAGE(CliCalculNonFait, TEXTE_CORE("Messages", "Calcul non fait")),
    MESSAGE(CliExportUsage, TEXTE_CORE("Messages", "export FICHIER")),
    MESSAGE(CliPasDeDonneesAEnregistrer, TEXTE_CORE("Messages", "Pas de données à enregistrer")),
    MESSAGE(CliDonneesNonEnregistrees, TEXTE_CORE("Messages", "Données non enregistrées")),
    MESSAGE(CliExportImageUsage,
            TEXTE_CORE("Messages", "export FICHIER.png|FICHIER.svg [LARGEUR HAUTEUR]")),
    MESSAGE(CliPasDeDonneesACopier, TEXTE_CORE("Messages", "Pas de données à copier")),
    MESSAGE(CliRienCopie, TEXTE_CORE("Messages", "Rien n'a été copié")),
    MESSAGE(CliJournalPilote, TEXTE_CORE("Messages", "pilote USB : %1")),
    MESSAGE(CliJournalMessage, TEXTE_CORE("Messages", "message : %1")),
    MESSAGE(CliJournalReglages, TEXTE_CORE("Messages", "réglages non enregistrés : %1")),
};

#undef MESSAGE

// A row missing or in excess stops the build here, instead of making at() throw for the last
// enumerators when the program runs.
static_assert(kMessages.size() == static_cast<std::size_t>(TMessage::Nombre_),
              "one definition per message");

// Evaluated at compile time by the static_assert below. It checks that row i holds the enumerator
// whose value is i. If AxesAjustes were written before ResultatsCopies, the check would fail at
// the first of the two indexes. It also fails when the enumerators are not numbered 0, 1, 2…
// without gaps.
constexpr bool dansLOrdre() {
  // Stops at the first row whose enumerator does not match its position.
  for (std::size_t i = 0; i < kMessages.size(); ++i)
    if (static_cast<std::size_t>(kMessages[i].nom) != i) return false;
  // Reached only when every row sits at its enumerator's value.
  return true;
}
// Together with the count check, this makes indexing by static_cast always land on the row of the
// message asked for. NomMessage and SourceMessage need no search.
static_assert(dansLOrdre(), "the definitions follow the enumeration's order");

// A function-local static gives one translator shared by every call to Texte and
// InstalleTraducteur. It is built on first use, whatever the order in which other statics start.
// Until one is installed it is default-constructed, and Texte calls it only when it tests true.
TTraducteur& traducteur() {
  // Initialised once, on the first call, even if several threads get here at once. Later
  // assignments replace its content in place.
  static TTraducteur t;
  return t;
}

} // namespace

// Returns the enumerator's spelling, for example "ResultatsCopies" for TMessage::ResultatsCopies.
// at() throws std::out_of_range for Nombre_ or any value cast past it, rather than reading beyond
// the table.
std::string_view NomMessage(TMessage m) {
  return kMessages.at(static_cast<std::size_t>(m)).identifiant;
}

// The French text before translation and before its %n are replaced: the same text that Texte
// hands to the translator.
std::string_view SourceMessage(TMessage m) {
  return kMessages.at(static_cast<std::size_t>(m)).source;
}

// Replaces the shared translator; taking it by value lets a caller pass a temporary, which is then
// moved in. Texte uses it from the next call on, and strings already returned keep the language
// they were made in. Installing one that tests false brings back the French sources.
void InstalleTraducteur(TTraducteur t) {
  traducteur() = std::move(t);
}

// First translates the source, then fills the placeholders of the translated text. A translation
// may therefore put %2 before %1, and each value still lands where its number says. For
// VilmaroVersionRecente with {"2", "1"}, the result reads "…format 2 ; celle-ci lit jusqu'au
// format 1)". Values beyond the highest placeholder are ignored: ResultatsCopies with {"x"} gives
// "Résultats copiés".
std::string Texte(TMessage m, std::initializer_list<std::string_view> valeurs) {
  const std::string_view source = SourceMessage(m);
  // Without a translator, or with one that tests false, the source itself is the model. The
  // translated string is copied into modele, so the loop reads a string that this function owns.
  const std::string modele = traducteur() ? traducteur()(source) : std::string(source);
  std::string texte;
  // The result is usually about as long as the model. It grows past it only when the values are
  // longer than their two-character placeholders.
  texte.reserve(modele.size());
  for (std::size_t i = 0; i < modele.size(); ++i) {
    const char c = modele[i];
    // Only a '%' followed by a digit from 1 to 9 is a placeholder. "%0", "%%", a trailing '%' and
    // a '%' before a space are copied as they are. In SanteDeriveLampe, "dérive de %1 % depuis"
    // with {"3"} gives "dérive de 3 % depuis".
    if (c == '%' && i + 1 < modele.size() && modele[i + 1] >= '1' && modele[i + 1] <= '9') {
      // The digit picks a value from 1: "%1" is the first value and "%2" the second. Only one
      // digit is read, so "%10" would be the first value followed by a '0'.
      const auto n = static_cast<std::size_t>(modele[i + 1] - '1');
      // With too few values, the placeholder stays as written. LigneResultat, "%1 : %2", with
      // {"Pente"} gives "Pente : %2".
      if (n < valeurs.size()) {
        // A value is inserted as it is and never scanned again, so a value that itself contains
        // "%1" is not replaced.
        texte += *(valeurs.begin() + n);
        // Steps over the digit so that it is not copied after the value.
        ++i;
        continue;
      }
    }
    // Every other byte is copied unchanged, including the bytes of accented letters, since only
    // '%' and the byte after it are examined.
    texte += c;
  }
  return texte;
}

} // namespace vilmaro
