// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "acquisition/Acquisition.h"
#include "acquisition/VueAcquisition.h"
#include "affichage/Graphe.h"
#include "capteur/LambdaTravail.h"
#include "export/ClientCurvalis.h"
#include "export/ConstantePage.h"
#include "export/FormDDE.h"
#include "export/HoteExport.h"
#include "export/SourceExportZVT.h"
#include "liaison/CorrespondancePorts.h"
#include "liaison/DetectionPylex.h"
#include "liaison/LiaisonPylex.h"
#include "liaison/VueLiaison.h"
#include "liaison/zvk2_dynamique.h"
#include "qt/ConversationDDEQt.h"
#include "qt/DialoguesQt.h"
#include "qt/LanceurCurvalisQt.h"
#include "qt/MinuterieQt.h"
#include "qt/PompeEvenementsQt.h"
#include "qt/PortSerieQt.h"
#include "qt/PressePapiersQt.h"
#include "qt/RecepteurMessagesQt.h"
#include "session/CycleFenetre.h"
#include "session/Reglages.h"
#include "session/Session.h"
#include "session/SourceLiaison.h"
#include "systeme/DossiersCurvalis.h"
#include "systeme/FichierIni.h"
#include "ui/Aide.h"

class QAction;
class QTimer;
class TLienInstance;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QCheckBox;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QToolBar;
class QToolButton;
class ServeurDDEQt;
class TAboutBox;
class TAnalyseFenetre;
class TRaiesFenetre;
class TBlancBeerDlg;
class TBoutonsFleches;
class TEtalonSpectroDlg;
class TFenetreClavier;
class TFenetreConstantes;
class TFenetreOptions;
class TGrilleClavier;
class TLambdaDlg;
class TPanneauAbsent;
class TPanneauAttente;
class TPanneauGraphe;

// Where the program finds its files.
struct TOptionsFenetre {
  // The settings file; empty: none (nothing read, nothing saved).
  QString cheminReglages;
  // The program's folder: the USB driver library, the utilities, the help.
  QString dossierProgramme;
  // The analysis program's folders (start-up computes them).
  vilmaro::TdossiersCurvalis dossiers;
  // This program's server of the analysis-program link; off for tests that run
  // several windows.
  bool serveurDDE = true;
  // The machine's serial devices, listed before each detection (the system's list
  // when empty).
  std::function<std::vector<std::string>()> peripheriques;
};

// The main window "Spectrophotométrie par Pylex". It owns the core's objects (link,
// detection, acquisition control, graph, export), lays out their controls and shows
// what they say through the core's view interfaces. It holds no logic of its own.
class TZVTmainForm : public QMainWindow {
  Q_OBJECT
public:
  explicit TZVTmainForm(const TOptionsFenetre& options = {}, QWidget* parent = nullptr);
  ~TZVTmainForm() override;

  vilmaro::TSession& session() { return *session_; }
  vilmaro::TAcquisition& acquisition() { return session_->acquisition(); }
  vilmaro::TdonneesRun& donnees() { return session_->donnees(); }
  vilmaro::TgrapheZVT& graphe() { return session_->graphe(); }
  vilmaro::TDetectionPylex& detection() { return session_->detection(); }
  vilmaro::TLiaisonPylex& liaison() { return session_->liaison(); }
  vilmaro::TCycleFenetre& cycle() { return session_->cycle(); }
  vilmaro::IVueAcquisition& vueAcquisition();
  vilmaro::TFormDDE& formDDE() { return session_->formDDE(); }
  TAide& aide() { return aide_; }
  // The dialogs, each built the first time it is asked for (not with the window:
  // they were a good part of its start-up) and kept.
  TEtalonSpectroDlg* etalonDlg();
  TLambdaDlg* lambdaDlg();
  TFenetreOptions* optionsDlg();
  TFenetreClavier* clavierDlg();
  TFenetreConstantes* constantesDlg();
  TAboutBox* aboutBox();
  // Created the first time the Beer blank is asked for; null until then.
  TBlancBeerDlg* blancBeerDlg() const { return blancBeerDlg_; }
  TPanneauAbsent* panneauAbsent() const { return absent_; }
  TGrilleClavier* grilleClavier() const { return ClavierGrid; }
  QAction* action(vilmaro::TControleAcq controle) const;
  int positionLambdaUD() const { return positionLambda_; }
  // The analyses' menu items, notice, health strip and table.
  TAnalyseFenetre* analyse() const { return analyse_; }
  // "Raies…": the lines' labels and table.
  TRaiesFenetre* raies() const { return raies_; }

  // A second start handed its arguments over: the window comes to the front and
  // the arguments, if any, go to the clipboard.
  void recoitArguments(const QString& texte);
  // A second start was given a data file: the window comes to the front and the file
  // opens as by "Ouvrir…"; while a dialog or a box is open, once it is closed.
  void recoitFichier(const QString& fichier);
  // What the running copy's socket hears goes to the two above.
  void relieInstance(TLienInstance& lien);
  // "Ouvrir…" (Ctrl+O): the file (asked for when empty) becomes the current run, after
  // the usual question; a file that cannot be read shows why and changes nothing.
  vilmaro::TissueOuverture Ouvrir(const QString& chemin = {});
  // "Note…": the run's free note, edited in a small dialog; kept in the program's own file.
  void EditeNote();
  // The system asks the program to end: the open dialogs close, then the window,
  // as if the user had closed them.
  void arretDemande();

  // The commands of the window, as their buttons run them.
  void EtalonBtnClick();
  void LambdaBtnClick();
  // The wavelengths a kinetics reads beside the working one.
  void LambdasCinetiqueClick();
  void ZeroBtnClick();
  void HelpAbout();

protected:
  bool event(QEvent* evenement) override;
  bool eventFilter(QObject* objet, QEvent* evenement) override;
  void showEvent(QShowEvent* evenement) override;
  void closeEvent(QCloseEvent* evenement) override;
  void resizeEvent(QResizeEvent* evenement) override;

private:
  class VueAcq;
  class VueLien;
  class Lectures;
  class Cycle;
  class Hote;
  friend class VueAcq;
  friend class VueLien;
  friend class Lectures;
  friend class Cycle;
  friend class Hote;

  struct Controle {
    QWidget* widget = nullptr;
    QAction* action = nullptr;
    // Shown and hidden with it (the label of a labelled edit).
    QWidget* compagnon = nullptr;
    // A toolbar button's empty place, shown while the button is hidden in a mode
    // that may show it (placeDuMode).
    QAction* place = nullptr;
    bool placeDuMode = true;
  };
  static constexpr std::size_t kNbreControles =
      static_cast<std::size_t>(vilmaro::TControleAcq::CouleursPB) + 1;

  // Built in this order by the constructor.
  void creeBarreOutils();
  void creePanneauDroit();
  void creeCentre();
  void creeSession();
  void creeObjets();
  void creeDialogues();
  void relieCommandes();
  void relieEdit(QLineEdit* edit,
                 char32_t (vilmaro::TAcquisition::*touche)(char32_t, const std::string&),
                 void (vilmaro::TAcquisition::*sortie)(const std::string&));
  // The calibration dialog itself, which the acquisition opens (OuvreEtalonnage).
  void executeEtalonnage();

  void premiereActivation();
  void placePanneaux();
  void setLegende(const QString& legende);
  Controle& controle(vilmaro::TControleAcq c) { return controles_[static_cast<std::size_t>(c)]; }
  const Controle& controle(vilmaro::TControleAcq c) const {
    return controles_[static_cast<std::size_t>(c)];
  }
  void setPositionLambda(int v);
  void flecheLambda(int pas);
  void chercheInterface(int modele);
  QString texteVersionPylex() const;

  TOptionsFenetre options_;
  // The platform under the session, the window's views of it, then the session.
  PompeEvenementsQt pompe_;
  PortSerieQt port_;
  DialoguesQt dialogues_;
  std::unique_ptr<TMinuterieQt> minuterie_;
  RecepteurMessagesQt recepteur_;
  TAide aide_;
  std::unique_ptr<VueAcq> vueAcq_;
  std::unique_ptr<VueLien> vueLien_;
  std::unique_ptr<Lectures> lectures_;
  std::unique_ptr<Cycle> vueCycle_;
  std::unique_ptr<Hote> hote_;
  PressePapiersQt pressePapiers_;
  ConversationDDEQt conversation_;
  LanceurCurvalisQt lanceur_;
  std::unique_ptr<vilmaro::TSession> session_;
  ServeurDDEQt* serveur_ = nullptr;

  std::array<Controle, kNbreControles> controles_{};
  // The scan edits and their typing filters.
  struct FiltreEdit {
    QLineEdit* edit;
    char32_t (vilmaro::TAcquisition::*touche)(char32_t, const std::string&);
  };
  std::vector<FiltreEdit> filtresEdits_;
  int positionLambda_ = 500;
  bool activationFaite_ = false;
  // The size and place read from the settings, while the window manager may still
  // add its frame (its size was unknown, or changed, when they were applied), and
  // the frame's extra size they were applied with.
  std::optional<vilmaro::TgeometrieFenetre> geometrieLue_;
  QSize cadreApplique_;
  void recadre();
  // The system asked the program to end: nobody is there to answer a question.
  bool arretSysteme_ = false;

  // Toolbar.
  QToolBar* ToolBar1 = nullptr;
  QToolButton* SauverBtn = nullptr;
  QAction* RegSaveItem = nullptr;
  QAction* ResultatsClipItem = nullptr;
  QToolButton* AnalyseBtn = nullptr;
  QAction* AjusterItem = nullptr;
  QAction* OuvrirItem = nullptr;
  QAction* NoteItem = nullptr;
  // The file a second start handed over while a dialog was open; the last one wins.
  QString fichierEnAttente_;
  QTimer* attenteFichier_ = nullptr;
  QAction* GrapheSaveItem = nullptr;
  QAction* GrapheClipItem = nullptr;
  QAction* ImprimeItem = nullptr;
  QAction* AboutBtn = nullptr;
  QAction* HelpBtn = nullptr;
  QAction* ExitBtn = nullptr;
  QAction* ResetPylex = nullptr;
  // Plot.
  TPanneauGraphe* Panel1 = nullptr;
  QProgressBar* ProgressBar = nullptr;
  QLabel* panneau0_ = nullptr;
  QLabel* panneau1_ = nullptr;
  // Right panel.
  QWidget* PanneauDroit = nullptr;
  QGroupBox* ModeGB = nullptr;
  QLabel* ModeLabel = nullptr;
  QLabel* GenerationLabel = nullptr;
  QGroupBox* BalayageGB = nullptr;
  QLineEdit* DureeEdit = nullptr;
  QLineEdit* NbreEdit = nullptr;
  QLineEdit* DeltatEdit = nullptr;
  TBoutonsFleches* DureeSpin = nullptr;
  TBoutonsFleches* NbreSpin = nullptr;
  TBoutonsFleches* DeltatSpin = nullptr;
  QCheckBox* TempsAutoCB = nullptr;
  QPushButton* LambdasCinetiqueBtn = nullptr;
  QGroupBox* SpectroGB = nullptr;
  QPushButton* EtalonBtn = nullptr;
  QLineEdit* LambdaEdit = nullptr;
  TBoutonsFleches* LambdaUD = nullptr;
  QToolButton* LambdaBtn = nullptr;
  QToolButton* ZeroBtn = nullptr;
  QGroupBox* ClavierGB = nullptr;
  TGrilleClavier* ClavierGrid = nullptr;
  QTableWidget* beerCalcGrid = nullptr;
  QLabel* equationsBeer_ = nullptr;
  QMenu* menuSauver_ = nullptr;
  QMenu* menuAnalyse_ = nullptr;
  TAnalyseFenetre* analyse_ = nullptr;
  TRaiesFenetre* raies_ = nullptr;
  // Floating panels.
  TPanneauAbsent* absent_ = nullptr;
  TPanneauAttente* attente_ = nullptr;
  // Dialogs, created on first use and never destroyed.
  TFenetreConstantes* constantesDlg_ = nullptr;
  TLambdaDlg* lambdaDlg_ = nullptr;
  TAboutBox* aboutBox_ = nullptr;
  TFenetreClavier* clavierDlg_ = nullptr;
  TFenetreOptions* optionsDlg_ = nullptr;
  TEtalonSpectroDlg* etalonDlg_ = nullptr;
  TBlancBeerDlg* blancBeerDlg_ = nullptr;
};
