// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "export/ClientCurvalis.h"
#include "export/ConstantePage.h"
#include "export/HoteExport.h"

namespace vilmaro {

class IDialogues;

// What "Enregistrer les données" writes in a mode: first the program's own file, which
// keeps the whole run; then the text file, or in the spectrum-series modes the analysis
// program's data file; in every spectrum mode JCAMP-DX too.
TFormatFichier FormatFichier(TModeAcq mode);

// The export of the current data: the entry point, the three commands of the
// "Sauver" menu and the macros of this program's server.
class TFormDDE {
public:
  TFormDDE(ISourceExport& source, TConstantePage& constantes, IHoteExport& hote,
           IPressePapiers& pressePapiers, IDialogues& dialogues, TClientCurvalis& client);

  // The program's executable (the clipboard preamble and the series file's name) and
  // the user's data folder (with its "/"), where the series file goes when the
  // executable's folder is not writable.
  std::string cheminExecutable;
  std::string dossierDonnees;
  // Told after each command that took the data: the file written, the clipboard
  // filled, or the analysis program's macro executed.
  std::function<void()> apresEnregistrement;
  // Writes the program's own file (the whole run) to this path; false when nothing was
  // written (the error has been shown). Set by the session, which holds the run.
  std::function<bool(const std::string&)> ecritVilmaro;

  // The spectrum-series modes write the data file, the others the text. With DDE the
  // macro follows. False when nothing was exported (the error has been shown).
  bool EnvoieDonnees(bool DDE, const std::string& nomFichier);
  // The text of the three other modes, to the file, or to the clipboard without a
  // name; then the radio group says "Nouvelle &page".
  bool EcritTexte(bool DDE, const std::string& nomFichier);
  // The data file: beside the executable (DDE) or nomFichier with ".kvx". Without
  // either, the series goes to the clipboard as tab-separated text.
  bool EcritFichierCurvalis(bool DDE, const std::string& nomFichier);

  // The run for spreadsheets to this file (UTF-8, ".csv"); false when nothing was written
  // (the error has been shown).
  bool EcritTableur(const std::string& chemin);
  // The run as a workbook to this file (".xlsx": data, results, the measurement's record and
  // a chart); false when nothing was written (the error has been shown).
  bool EcritClasseur(const std::string& chemin);
  // The rows of data the last workbook holds.
  std::size_t DernieresLignes() const { return dernieresLignes_; }

  // The spectra as JCAMP-DX to this file (".jdx"); false when nothing was written (the
  // error has been shown). RefusJcamp: why it cannot be written now, or nothing.
  std::string RefusJcamp() const;
  bool EcritJcamp(const std::string& chemin);
  // The spectra the last JCAMP-DX file holds.
  std::size_t DerniersBlocs() const { return derniersBlocs_; }

  // "Enregistrer les données", "Copier les données", "Sauver" / "Données vers Curvalis",
  // "Enregistrer pour tableur…".
  void FileSaveBtnClick();
  void ClipSaveBtnClick();
  void RegSaveBtnClick();
  void TableurBtnClick();
  // "Sauver" as its button runs it: to the analysis program, unless refusCurvalis
  // says why not (empty: the data are enough). With no analysis program installed
  // the data go to a file as "Enregistrer les données" writes them (fichierPossible:
  // that command may run now), and the first time says why.
  void SauverClick(const std::string& refusCurvalis, bool fichierPossible);
  static constexpr TMessage MessageSansCurvalis = TMessage::CurvalisAbsentSauverFichier;

  // A macro received by this program's server; any failure is swallowed.
  void ServeurDDEExecuteMacro(const std::vector<std::string>& macro);

  // How many markers a file of this mode leaves out (the text and the CSV file keep none,
  // the workbook keeps them): the file commands ask before saving without them.
  std::size_t ReperesPerdusEnFichier() const;

  // The file the last export wrote, empty after a clipboard export.
  const std::string& DernierFichier() const { return dernierFichier_; }
  // The result of the last macro sent.
  TResultatMacro DernierResultatMacro() const { return dernierResultat_; }

private:
  // No markers to lose, or the user saves without them.
  bool accepteSansReperes();
  void enregistre(bool fait);
  bool ecrit(const std::string& chemin, const std::vector<std::string>& lignes, bool signaler);
  void envoieMacro();

  ISourceExport& source_;
  TConstantePage& constantes_;
  IHoteExport& hote_;
  IPressePapiers& pressePapiers_;
  IDialogues& dialogues_;
  TClientCurvalis& client_;
  std::string dernierFichier_;
  TResultatMacro dernierResultat_ = TResultatMacro::rmSansMacro;
  bool sansCurvalisDit_ = false;
  std::size_t derniersBlocs_ = 0;
  std::size_t dernieresLignes_ = 0;
};

} // namespace vilmaro
