#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace vilmaro {

// The core's texts that a person reads, by name. French is their source and, untranslated,
// what they say; the window and the CLI translate them (through Qt's translation files:
// the core stays free of Qt). What goes into a file never comes from here, so that a
// file's contents never depend on the language.
enum class TMessage : std::uint16_t {
  SuppressionAcquisition,
  QuitterSansEnregistrer,
  CurvalisAbsentSauverFichier,
  ResultatsCopies,
  LangueAuProchainDemarrage,
  RaisonAccesRefuse,
  RaisonDossierIntrouvable,
  RaisonLectureSeule,
  RaisonDisquePlein,
  RaisonFichierTropGros,
  RaisonEstUnDossier,
  RaisonNomTropLong,
  RaisonFichierExiste,
  RaisonTropDeFichiers,
  RaisonEntreeSortie,
  RaisonTropDeLiens,
  RaisonPasFichierOrdinaire,
  RaisonLienSansCible,
  RaisonErreurSysteme,
  ReglagesIllisibles,
  ReglagesNonEnregistresIllisibles,
  ReglagesNonEnregistres,
  ReglagesParDefaut,
  FichierCreationImpossible,
  CurvalisLancementImpossible,
  CurvalisTransfertNonExecute,
  FichierTropGrand,
  FichierLectureImpossible,
  FichierErreurDansFichier,
  ModeClavier,
  ModeCinetique,
  ModeSpectreTemps,
  ModeSpectre,
  ModeSpectreClavier,
  EtatAttenteSynchro,
  EtatEnregistrement,
  EtatTerminee,
  TitreFenetre,
  VerificationPresence,
  PylexNonConnectee,
  ErreurVoieSerie,
  PylexPresente,
  ChargementUtilitaire,
  SpectroInutilisable,
  PiloteUSBAbsent,
  ValeurIncorrecte,
  NombreMalEcrit,
  InviteDemarrage,
  InviteClavier,
  CalculPenteNulle,
  CalculListePleine,
  Nombre_ // the count, not a message
};

// The message's name ("SuppressionAcquisition") and its French source ("%1" ... "%9" for
// the values it is given).
std::string_view NomMessage(TMessage m);
std::string_view SourceMessage(TMessage m);

// The message in the language spoken, its "%1" ... "%9" replaced by valeurs in order.
std::string Texte(TMessage m, std::initializer_list<std::string_view> valeurs = {});

// Translates a French source into the language spoken. One for the whole program, set
// by its face before it shows any text; none: French.
using TTraducteur = std::function<std::string(std::string_view source)>;
void InstalleTraducteur(TTraducteur traducteur);

// The translation context of these messages in the translation files.
inline constexpr const char* kContexteMessages = "Messages";

} // namespace vilmaro
