// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/FormDDE.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>

#include "export/EcritureFichier.h"
#include "export/ExportJcamp.h"
#include "export/ExportTableur.h"
#include "export/SerieTabulee.h"
#include "export/ServeurDDE.h"
#include "fichier/FichierVilmaro.h"
#include "modele/ProfilMode.h"
#include "modele/ValeurManquante.h"
#include "plateforme/Dialogues.h"

namespace vilmaro {

namespace {

bool modeSerie(TModeAcq mode) {
  // Decides whether an export produces the series file or the text.
  return profilMode(mode).exportation == TexportMode::exSerie;
}

bool existe(const std::string& chemin) {
  struct stat s {};
  // Any entry the path names counts as existing, whatever its type.
  return ::stat(chemin.c_str(), &s) == 0;
}

// Hourglass for the length of an export.
class Sablier {
public:
  // Turns the hourglass on here, and the destructor turns it off on every return or exception.
  explicit Sablier(IHoteExport& hote) : hote_(hote) { hote_.setSablier(true); }
  ~Sablier() { hote_.setSablier(false); }
  Sablier(const Sablier&) = delete;
  Sablier& operator=(const Sablier&) = delete;

private:
  IHoteExport& hote_;
};

} // namespace

TFormatFichier FormatFichier(TModeAcq mode) {
  TFormatFichier f{Texte(TMessage::FormatVilmaro), ExtensionVilmaro};
  if (modeSerie(mode))
    f.autres.emplace_back(Texte(TMessage::FormatCurvalis), "kvx");
  else
    f.autres.emplace_back(Texte(TMessage::FormatTexte), "txt");
  // The own format always comes first, then either .kvx or .txt, with .jdx added only in spectrum
  // modes.
  if (profilMode(mode).spectre()) f.autres.emplace_back(Texte(TMessage::FormatJcamp), "jdx");
  return f;
}

TFormDDE::TFormDDE(ISourceExport& source, TConstantePage& constantes, IHoteExport& hote,
                   IPressePapiers& pressePapiers, IDialogues& dialogues, TClientCurvalis& client)
    : source_(source), constantes_(constantes), hote_(hote), pressePapiers_(pressePapiers),
      dialogues_(dialogues), client_(client) {}

bool TFormDDE::ecrit(const std::string& chemin, const std::vector<std::string>& lignes,
                     bool signaler) {
  std::string erreur;
  // dernierFichier_ is set only on success. Passing signaler as false lets a caller try another
  // place without showing an error.
  if (!EcritFichierAtomique(chemin, OctetsExport(lignes), erreur)) {
    if (signaler) dialogues_.AfficheErreur(erreur);
    return false;
  }
  dernierFichier_ = chemin;
  return true;
}

void TFormDDE::envoieMacro() {
  // The result is kept so RegSaveBtnClick can check that the macro was executed.
  dernierResultat_ = client_.EnvoieMacro(constantes_.choix == TChoixCurvalis::cfNouvellePage
                                             ? TMacroCurvalis::mcClipAdd
                                             : TMacroCurvalis::mcClipLoad);
}

bool TFormDDE::EnvoieDonnees(bool DDE, const std::string& nomFichier) {
  const Sablier sablier(hote_);
  // Cleared before exporting, so a clipboard export or a failed write leaves it empty.
  dernierFichier_.clear();
  return modeSerie(source_.ModeAcq()) ? EcritFichierCurvalis(DDE, nomFichier)
                                      : EcritTexte(DDE, nomFichier);
}

bool TFormDDE::EcritTexte(bool DDE, const std::string& nomFichier) {
  TTexteExport donnees = source_.Texte();
  donnees.cheminExecutable = cheminExecutable;
  // The last argument is true when the text goes to the clipboard.
  const auto lignes = LignesTexte(donnees, constantes_.Page(), DDE, nomFichier.empty());
  if (!nomFichier.empty()) {
    if (!ecrit(nomFichier, lignes, true)) return false;
  } else {
    pressePapiers_.setTexte(JoindreLignes(lignes));
    if (DDE) envoieMacro();
  }
  // Set after every successful text export, so the next macro sent is mcClipAdd.
  constantes_.choix = TChoixCurvalis::cfNouvellePage;
  return true;
}

bool TFormDDE::EcritFichierCurvalis(bool DDE, const std::string& nomFichier) {
  TSerieSpectres serie = source_.Serie();
  serie.cheminExecutable = cheminExecutable;
  // With neither DDE nor a name, the series goes to the clipboard as tab-separated text. No macro
  // is sent and the page choice is unchanged.
  if (!DDE && nomFichier.empty()) {
    pressePapiers_.setTexte(JoindreLignes(LignesSerieTabulee(serie)));
    return true;
  }
  const auto lignes = LignesFichierCurvalis(serie);
  if (DDE) {
    // Beside the executable when its folder is writable, else in the data folder.
    const std::string aCote = ChangeExtension(cheminExecutable, ".kvx");
    // The spot beside the executable is tried first, and its error is shown only when there is no
    // data folder to fall back on. The data folder's file reuses the executable's name.
    const bool place =
        ecrit(aCote, lignes, dossierDonnees.empty()) ||
        (!dossierDonnees.empty() &&
         ecrit(dossierDonnees + NomSansExtension(cheminExecutable) + ".kvx", lignes, true));
    // The macro goes out only once a file is in place.
    if (!place) return false;
    envoieMacro();
    return true;
  }
  const std::string chemin = ChangeExtension(nomFichier, ".kvx");
  // The save dialog asked about the name typed, which may have another extension.
  if (chemin != nomFichier && existe(chemin) &&
      !dialogues_.DemandeConfirmation(Texte(TMessage::RemplacerFichier, {chemin})))
    return false;
  return ecrit(chemin, lignes, true);
}

void TFormDDE::enregistre(bool fait) {
  // Does nothing when the command failed or no callback is set.
  if (fait && apresEnregistrement) apresEnregistrement();
}

std::size_t TFormDDE::ReperesPerdusEnFichier() const {
  // The series file has no markers to lose (its modes place none); the text keeps them
  // only on the way to the analysis program.
  return modeSerie(source_.ModeAcq()) ? 0 : source_.Texte().reperes.size();
}

bool TFormDDE::accepteSansReperes() {
  const std::size_t n = ReperesPerdusEnFichier();
  // With no markers to lose, no dialog is shown.
  return n == 0 || dialogues_.DemandeConfirmation(
                       Texte(TMessage::ReperesNonEnregistres, {std::to_string(n)}));
}

void TFormDDE::FileSaveBtnClick() {
  // Acquisition is paused during the dialog and the write, and every path below resumes it.
  hote_.SuspendAcq();
  const auto nom = hote_.DemandeFichier(FormatFichier(source_.ModeAcq()));
  if (!nom || nom->empty()) {
    hote_.ReprendAcq();
    return;
  }
  // The program's own file keeps everything; the others are asked about the markers they lose.
  if (ExtensionMinuscule(*nom) == ExtensionVilmaro && ecritVilmaro) {
    enregistre(ecritVilmaro(*nom));
  } else if (accepteSansReperes()) {
    // The spectra kept as JCAMP-DX are not the data file: the run is still to be saved.
    if (ExtensionMinuscule(*nom) == "jdx") {
      // EcritJcamp checks the refusal again. Its result is not passed to enregistre, so
      // apresEnregistrement is not called for JCAMP.
      if (const std::string refus = RefusJcamp(); !refus.empty())
        dialogues_.AfficheErreur(refus);
      else
        EcritJcamp(*nom);
    } else {
      enregistre(EnvoieDonnees(false, *nom));
    }
  }
  hote_.ReprendAcq();
}

std::string TFormDDE::RefusJcamp() const {
  const TprofilMode& profil = profilMode(source_.ModeAcq());
  if (!profil.spectre()) return Texte(TMessage::JcampHorsSpectre);
  // aucun is true when no element, read through the given accessor, holds a measured value; an
  // empty container counts as having none.
  const auto aucun = [](const auto& valeurs, auto valeur) {
    return std::none_of(valeurs.begin(), valeurs.end(), [&](const auto& v) {
      const double y = valeur(v);
      return y != ValeurManquante && std::isfinite(y);
    });
  };
  if (profil.serie()) {
    const TSerieSpectres serie = source_.Serie();
    // Zero stored spectra also make all_of true, so an empty series is refused.
    if (serie.lambdas.empty() ||
        std::all_of(serie.spectres.begin(), serie.spectres.end(),
                    [&](const auto& s) { return aucun(s, [](double y) { return y; }); }))
      return Texte(TMessage::JcampSansSpectre);
  } else if (aucun(source_.Texte().points, [](const auto& p) { return p.second; })) {
    return Texte(TMessage::JcampSansSpectre);
  }
  return {};
}

bool TFormDDE::EcritJcamp(const std::string& chemin) {
  const Sablier sablier(hote_);
  dernierFichier_.clear();
  derniersBlocs_ = 0;
  if (const std::string refus = RefusJcamp(); !refus.empty()) {
    dialogues_.AfficheErreur(refus);
    return false;
  }
  const TReleveMesure releve = source_.Releve();
  // A single spectrum counts as one block.
  std::size_t blocs = 1;
  std::string octets;
  if (profilMode(source_.ModeAcq()).serie()) {
    const TSerieSpectres serie = source_.Serie();
    blocs = serie.spectres.size();
    octets = OctetsJcamp(serie, releve);
  } else {
    octets = OctetsJcamp(source_.Texte(), releve);
  }
  std::string erreur;
  if (!EcritFichierAtomique(chemin, octets, erreur)) {
    dialogues_.AfficheErreur(erreur);
    return false;
  }
  dernierFichier_ = chemin;
  // Reset to 0 at the start, so a refusal or a failed write reports no blocks.
  derniersBlocs_ = blocs;
  return true;
}

bool TFormDDE::EcritTableur(const std::string& chemin) {
  const Sablier sablier(hote_);
  dernierFichier_.clear();
  const auto lignes = modeSerie(source_.ModeAcq()) ? LignesTableur(source_.Serie())
                                                   : LignesTableur(source_.Texte());
  std::string erreur;
  if (!EcritFichierAtomique(chemin, OctetsTableur(lignes), erreur)) {
    dialogues_.AfficheErreur(erreur);
    return false;
  }
  dernierFichier_ = chemin;
  return true;
}

bool TFormDDE::EcritClasseur(const std::string& chemin) {
  const Sablier sablier(hote_);
  dernierFichier_.clear();
  // Zeroed first, so a failed write reports no rows.
  dernieresLignes_ = 0;
  TClasseur classeur;
  classeur.mode = source_.ModeAcq();
  if (modeSerie(classeur.mode))
    classeur.serie = source_.Serie();
  else
    classeur.points = source_.Texte();
  classeur.resultats = source_.Resultats();
  classeur.releve = source_.Releve();
  std::string erreur;
  // Qualified so it calls the free workbook writer rather than this member of the same name.
  if (!vilmaro::EcritClasseur(chemin, classeur, erreur)) {
    dialogues_.AfficheErreur(erreur);
    return false;
  }
  dernierFichier_ = chemin;
  dernieresLignes_ = LignesClasseur(classeur);
  return true;
}

void TFormDDE::TableurBtnClick() {
  hote_.SuspendAcq();
  // The workbook first: its cells are numbers in every spreadsheet, whatever its locale.
  const TFormatFichier tableur{Texte(TMessage::FormatClasseur),
                               "xlsx",
                               Texte(TMessage::TitreEnregistrerTableur),
                               {{Texte(TMessage::FormatTableur), "csv"}}};
  // Any extension other than csv, including the default xlsx, writes the workbook, which keeps the
  // markers and needs no confirmation.
  if (const auto nom = hote_.DemandeFichier(tableur); nom && !nom->empty()) {
    // Only the CSV file loses the markers.
    if (ExtensionMinuscule(*nom) != "csv")
      EcritClasseur(*nom);
    else if (accepteSansReperes())
      EcritTableur(*nom);
  }
  hote_.ReprendAcq();
}

void TFormDDE::ClipSaveBtnClick() {
  enregistre(EnvoieDonnees(false, ""));
}

void TFormDDE::RegSaveBtnClick() {
  hote_.SuspendAcq();
  const bool ok = hote_.ExecuteConstantes(constantes_);
  // Series modes export even when the constants dialog returns false.
  if (ok || modeSerie(source_.ModeAcq())) {
    // Data the analysis program refused or never got are not saved.
    enregistre(EnvoieDonnees(true, "") && dernierResultat_ == TResultatMacro::rmExecutee);
  }
  // Resuming keeps the data just exported: only a change that invalidates it clears it.
  hote_.ReprendAcq();
}

void TFormDDE::SauverClick(const std::string& refusCurvalis, bool fichierPossible) {
  // When the analysis program is missing but a file is possible, the reason is shown only once per
  // object before the save dialog. When no file is possible, the refusal check and the send still
  // run.
  if (!client_.Installe() && fichierPossible) {
    if (!sansCurvalisDit_) {
      sansCurvalisDit_ = true;
      dialogues_.AfficheErreur(Texte(MessageSansCurvalis));
    }
    FileSaveBtnClick();
    return;
  }
  if (!refusCurvalis.empty()) {
    dialogues_.AfficheErreur(refusCurvalis);
    return;
  }
  RegSaveBtnClick();
}

void TFormDDE::ServeurDDEExecuteMacro(const std::vector<std::string>& macro) {
  // Any exception, including one from PrendFocus, is caught and ignored.
  try {
    if (MacroDonneLeFocus(macro)) hote_.PrendFocus();
  } catch (...) {
    // A macro from outside never disturbs the program.
  }
}

} // namespace vilmaro
