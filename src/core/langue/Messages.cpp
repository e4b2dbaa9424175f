#include "langue/Messages.h"

#include <array>

// Marks a source for Qt's lupdate, which reads it as QT_TRANSLATE_NOOP (see
// translations/CMakeLists.txt); the core's build sees the text alone.
#define TEXTE_CORE(contexte, texte) texte

namespace vilmaro {

namespace {

struct TDefinition {
  TMessage nom;
  std::string_view identifiant;
  std::string_view source;
};

#define MESSAGE(nom, texte)                                                                        \
  TDefinition {                                                                                    \
    TMessage::nom, #nom, texte                                                                     \
  }

constexpr std::array kMessages{
    MESSAGE(SuppressionAcquisition,
            TEXTE_CORE("Messages", "Suppression de l'acquisition courante")),
    MESSAGE(QuitterSansEnregistrer,
            TEXTE_CORE("Messages", "Données non enregistrées : quitter quand même ?")),
    MESSAGE(CurvalisAbsentSauverFichier,
            TEXTE_CORE("Messages", "Curvalis n'est pas installé : « Sauver » enregistre les "
                                   "données dans un fichier.")),
    MESSAGE(ResultatsCopies, TEXTE_CORE("Messages", "Résultats copiés")),
    MESSAGE(LangueAuProchainDemarrage,
            TEXTE_CORE("Messages", "La langue choisie s'appliquera au prochain démarrage.")),
    MESSAGE(RaisonAccesRefuse, TEXTE_CORE("Messages", "accès refusé")),
    MESSAGE(RaisonDossierIntrouvable, TEXTE_CORE("Messages", "dossier introuvable")),
    MESSAGE(RaisonLectureSeule, TEXTE_CORE("Messages", "support en lecture seule")),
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
    MESSAGE(CurvalisLancementImpossible, TEXTE_CORE("Messages", "Impossible de lancer %1")),
    MESSAGE(CurvalisTransfertNonExecute, TEXTE_CORE("Messages", "Transfert non exécuté")),
    MESSAGE(FichierTropGrand,
            TEXTE_CORE("Messages",
                       "Le fichier « %1 » est trop grand pour être des données de Vilmaro")),
    MESSAGE(FichierLectureImpossible,
            TEXTE_CORE("Messages", "Impossible de lire le fichier « %1 » : %2")),
    MESSAGE(FichierErreurDansFichier, TEXTE_CORE("Messages", "%1 (fichier « %2 »)")),
    MESSAGE(ModeClavier, TEXTE_CORE("Messages", "Absorbance=f(c)")),
    MESSAGE(ModeCinetique, TEXTE_CORE("Messages", "Cinétique")),
    MESSAGE(ModeSpectreTemps, TEXTE_CORE("Messages", "Spectre=f(temps)")),
    MESSAGE(ModeSpectre, TEXTE_CORE("Messages", "Spectrophotomètre")),
    MESSAGE(ModeSpectreClavier, TEXTE_CORE("Messages", "Spectre=f(param)")),
    MESSAGE(EtatAttenteSynchro,
            TEXTE_CORE("Messages", "Démarrage par barre d'espace ou bouton \"enregistrer\"")),
    MESSAGE(EtatEnregistrement, TEXTE_CORE("Messages", "Enregistrement en cours")),
    MESSAGE(EtatTerminee, TEXTE_CORE("Messages", "Acquisition terminée")),
    MESSAGE(TitreFenetre, TEXTE_CORE("Messages", "Spectrophotomètrie par Pylex")),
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
};

#undef MESSAGE

static_assert(kMessages.size() == static_cast<std::size_t>(TMessage::Nombre_),
              "one definition per message");

constexpr bool dansLOrdre() {
  for (std::size_t i = 0; i < kMessages.size(); ++i)
    if (static_cast<std::size_t>(kMessages[i].nom) != i) return false;
  return true;
}
static_assert(dansLOrdre(), "the definitions follow the enumeration's order");

TTraducteur& traducteur() {
  static TTraducteur t;
  return t;
}

} // namespace

std::string_view NomMessage(TMessage m) {
  return kMessages.at(static_cast<std::size_t>(m)).identifiant;
}

std::string_view SourceMessage(TMessage m) {
  return kMessages.at(static_cast<std::size_t>(m)).source;
}

void InstalleTraducteur(TTraducteur t) {
  traducteur() = std::move(t);
}

std::string Texte(TMessage m, std::initializer_list<std::string_view> valeurs) {
  const std::string_view source = SourceMessage(m);
  const std::string modele = traducteur() ? traducteur()(source) : std::string(source);
  std::string texte;
  texte.reserve(modele.size());
  for (std::size_t i = 0; i < modele.size(); ++i) {
    const char c = modele[i];
    if (c == '%' && i + 1 < modele.size() && modele[i + 1] >= '1' && modele[i + 1] <= '9') {
      const auto n = static_cast<std::size_t>(modele[i + 1] - '1');
      if (n < valeurs.size()) {
        texte += *(valeurs.begin() + n);
        ++i;
        continue;
      }
    }
    texte += c;
  }
  return texte;
}

} // namespace vilmaro
