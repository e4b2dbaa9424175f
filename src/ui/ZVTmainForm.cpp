// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ZVTmainForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QGroupBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <utility>

#include "acquisition/ApresReferences.h"
#include "acquisition/FiltresSaisie.h"
#include "capteur/ModeleCapteur.h"
#include "export/RegistreIni.h"
#include "langue/Messages.h"
#include "liaison/DossierProgramme.h"
#include "liaison/UtilitairesPylex.h"
#include "qt/LienCurvalisQt.h"
#include "qt/ListePortsQt.h"
#include "qt/ServeurDDEQt.h"
#include "session/Limites.h"
#include "systeme/CadreFenetre.h"
#include "systeme/EmplacementReglages.h"
#include "systeme/Identite.h"
#include "ui/AboutBox.h"
#include "ui/AnalyseFenetre.h"
#include "ui/BlancBeerDlg.h"
#include "ui/BoutonsFleches.h"
#include "ui/DialogueEtalonnage.h"
#include "ui/EtiquetteRepliee.h"
#include "ui/FenetreClavier.h"
#include "ui/FenetreConstantes.h"
#include "ui/FenetreOptions.h"
#include "ui/GrilleClavier.h"
#include "ui/ImagesGraphe.h"
#include "ui/LambdaDlg.h"
#include "ui/LambdasCinetiqueDlg.h"
#include "ui/LienInstance.h"
#include "ui/Oscillo.h"
#include "ui/PanneauAbsent.h"
#include "ui/PanneauGraphe.h"
#include "ui/RaiesFenetre.h"
#include "ui/Sablier.h"
#include "ui/ZVTmainFormVues.h"

using vilmaro::TControleAcq;

namespace {

// The client size wanted at start; the constructor cuts it down to the screen.
constexpr int kLargeurClient = 968;
constexpr int kHauteurClient = 710;

// Adds a trailing "/" so that file names can be appended directly: "/opt/x" gives "/opt/x/",
// "/opt/x/" stays as it is, and an empty folder stays empty.
std::string avecBarre(const QString& dossier) {
  std::string d = dossier.toStdString();
  if (!d.empty() && d.back() != '/') d += '/';
  return d;
}

} // namespace

TZVTmainForm::TZVTmainForm(const TOptionsFenetre& options, QWidget* parent)
    : QMainWindow(parent), options_(options), aide_(options.dossierProgramme) {
  setObjectName(QStringLiteral("ZVTmainForm"));
  setWindowTitle(QString::fromStdString(vilmaro::Texte(vilmaro::TMessage::TitreFenetre)));
  setMinimumSize(vilmaro::kLargeurMinimale, vilmaro::kHauteurMinimale);
  dialogues_.setParent(this);

  // The controls first: the acquisition control writes to them when it is created.
  creeBarreOutils();
  creePanneauDroit();
  // creeSession builds the session that the later steps reach through acquisition(), liaison(),
  // detection() and formDDE().
  creeSession();
  creeCentre();
  // Ties the session to the plot view of Panel1, so it runs only after the widgets are built.
  creeObjets();
  creeDialogues();
  relieCommandes();
  // Both are made once the session and menuAnalyse_ exist; raies_ puts its item after
  // TableauPicsItem if the menu already holds it.
  analyse_ =
      new TAnalyseFenetre({this, *session_, Panel1->Oscillo(), menuAnalyse_, statusBar(),
                           equationsBeer_, panneau0_, [this](int v) { setPositionLambda(v); }});
  raies_ = new TRaiesFenetre(this, *session_, Panel1->Oscillo(), menuAnalyse_, panneau0_);

  // The size starts at 968×710, is cut to the available area less 40×80, then raised to the
  // minimum size: on a 1366×728 area it becomes 968×648.
  QSize taille(kLargeurClient, kHauteurClient);
  if (const QScreen* ecran = QGuiApplication::primaryScreen())
    taille = taille.boundedTo(ecran->availableGeometry().size() - QSize(40, 80));
  resize(taille.expandedTo(minimumSize()));
  // An application-wide filter, so eventFilter sees the keys and mouse releases of every object,
  // dialogs included; the tests on window() keep its key handling to this window where that
  // matters.
  qApp->installEventFilter(this);
}

TZVTmainForm::~TZVTmainForm() {
  // No event may reach eventFilter while the window is coming apart.
  qApp->removeEventFilter(this);
  // The controls outlive the core's objects by a moment: they call nothing more.
  ClavierGrid->filtreTouche = nullptr;
  ClavierGrid->entree = nullptr;
  ClavierGrid->selection = nullptr;
  ClavierGrid->texteEdition = nullptr;
  ClavierGrid->sortie = nullptr;
  // No further tick may call TimerTimer while the session is destroyed.
  minuterie_->setActive(false);
  // The link stops sending its dialog requests to lectures_, which goes with the window.
  if (session_) liaison().setDialogues(nullptr);
  // The plot outlives the session (Qt deletes the widgets after the members): it lets go
  // of the session's graph now.
  Panel1->Oscillo()->detache();
}

vilmaro::IVueAcquisition& TZVTmainForm::vueAcquisition() {
  return *vueAcq_;
}

QAction* TZVTmainForm::action(TControleAcq c) const {
  return controle(c).action;
}

// --- construction: the widgets in ZVTmainFormConstruction.cpp, the core's objects here

void TZVTmainForm::creeSession() {
  vueAcq_ = std::make_unique<VueAcq>(*this);
  vueLien_ = std::make_unique<VueLien>(*this);
  lectures_ = std::make_unique<Lectures>(*this);
  vueCycle_ = std::make_unique<Cycle>(*this);
  hote_ = std::make_unique<Hote>(*this);
  // Each tick of the Qt timer calls the acquisition's TimerTimer.
  minuterie_ = std::make_unique<TMinuterieQt>([this] { acquisition().TimerTimer(); });
  // With no device lister given in the options, the serial port lister is used.
  if (!options_.peripheriques) options_.peripheriques = peripheriquesSerie;
  // The session gets the platform services, the three views and the options; the program folder is
  // passed with its trailing slash.
  session_ = std::make_unique<vilmaro::TSession>(
      vilmaro::TPlateformeSession{port_, pompe_, dialogues_, *minuterie_, recepteur_, conversation_,
                                  lanceur_, pressePapiers_, *hote_},
      vilmaro::TVuesSession{*vueAcq_, *vueLien_, *vueCycle_},
      vilmaro::TOptionsSession{avecBarre(options_.dossierProgramme),
                               options_.cheminReglages.toStdString(), options_.peripheriques});
  // Each message from the receiver, with its two 32-bit words, goes to the link's messageZVK2.
  recepteur_.setTraitement([this](std::uint32_t message, std::uint32_t parametre) {
    liaison().messageZVK2(message, parametre);
  });
}

void TZVTmainForm::creeObjets() {
  session_->relieVueGraphe(Panel1->Oscillo()->vue());
}

void TZVTmainForm::creeDialogues() {
  // The dialogs themselves come on first use.
  session_->client().MajCurvalis(
      vilmaro::TRegistreIni(lienCurvalis::cheminRegistre().toStdString()),
      avecBarre(options_.dossierProgramme), options_.dossiers.defaut);
  // The executable's full path, made from the program folder and the executable's name.
  formDDE().cheminExecutable = avecBarre(options_.dossierProgramme) + vilmaro::nomExecutable();
  formDDE().dossierDonnees = options_.dossiers.donnees;
  // The server exists only when the options ask for it; each macro it receives is run by formDDE.
  if (options_.serveurDDE) {
    serveur_ = new ServeurDDEQt(this);
    serveur_->surMacro = [this](const std::vector<std::string>& macro) {
      formDDE().ServeurDDEExecuteMacro(macro);
    };
    serveur_->Ecoute(QStringLiteral("VILMARO"), QStringLiteral("ServeurDDE"));
  }
  // The link's dialog requests go to lectures_ until the destructor clears this.
  liaison().setDialogues(lectures_.get());
}

TFenetreConstantes* TZVTmainForm::constantesDlg() {
  // Built on the first request as a child of the window, then reused; the other dialog getters
  // below follow the same rule.
  if (constantesDlg_ == nullptr)
    constantesDlg_ = new TFenetreConstantes(session_->page(), dialogues_, aide_, this);
  return constantesDlg_;
}

TLambdaDlg* TZVTmainForm::lambdaDlg() {
  if (lambdaDlg_ == nullptr) lambdaDlg_ = new TLambdaDlg(liaison(), aide_, this);
  return lambdaDlg_;
}

TAboutBox* TZVTmainForm::aboutBox() {
  if (aboutBox_ == nullptr) {
    aboutBox_ = new TAboutBox(this);
    // The box asks for the version text each time it needs it, so the text reflects the interface
    // found last.
    aboutBox_->versionPylex = [this] { return texteVersionPylex(); };
  }
  return aboutBox_;
}

TFenetreClavier* TZVTmainForm::clavierDlg() {
  if (clavierDlg_ == nullptr) clavierDlg_ = new TFenetreClavier(acquisition().clavierDlg, this);
  return clavierDlg_;
}

TFenetreOptions* TZVTmainForm::optionsDlg() {
  if (optionsDlg_ == nullptr) {
    optionsDlg_ = new TFenetreOptions(acquisition().modeAcqDlg, aide_, this);
    // The options dialog can open the keyboard dialog, modally, over itself.
    optionsDlg_->demandeClavier = [this] { clavierDlg()->exec(); };
  }
  return optionsDlg_;
}

TEtalonSpectroDlg* TZVTmainForm::etalonDlg() {
  if (etalonDlg_ == nullptr) {
    etalonDlg_ = new TEtalonSpectroDlg(liaison(), aide_, this);
    etalonDlg_->etalonnageLampe = [this] { return session_->EtalonneParLampe(); };
  }
  return etalonDlg_;
}

void TZVTmainForm::relieEdit(QLineEdit* edit,
                             char32_t (vilmaro::TAcquisition::*touche)(char32_t,
                                                                       const std::string&),
                             void (vilmaro::TAcquisition::*sortie)(const std::string&)) {
  // The window filters the edit's keys: eventFilter passes each typed character through touche
  // before the edit sees it.
  edit->installEventFilter(this);
  // Typing goes through the acquisition's filter; Enter and leaving apply the text.
  connect(edit, &QLineEdit::editingFinished, this, [this, edit, sortie] {
    // editingFinished also comes on Return while the edit still has focus; Return has already gone
    // through the key filter as ToucheEntree, so only a loss of focus calls sortie here.
    if (!edit->hasFocus()) (acquisition().*sortie)(edit->text().toStdString());
  });
  filtresEdits_.push_back({edit, touche});
}

void TZVTmainForm::relieCommandes() {
  using A = vilmaro::TAcquisition;
  // The lambdas capture the acquisition's address, not the window.
  A* a = &acquisition();
  connect(action(TControleAcq::EnregistreBtn), &QAction::triggered, this,
          [a] { a->EnregistreBtnClick(); });
  connect(action(TControleAcq::StopBtn), &QAction::triggered, this, [a] { a->StopBtnClick(); });
  connect(action(TControleAcq::ResetBtn), &QAction::triggered, this,
          [a] { a->ResetBtnClick(true); });
  connect(action(TControleAcq::UndoBtn), &QAction::triggered, this, [a] { a->UndoBtnClick(); });
  connect(action(TControleAcq::RepereBtn), &QAction::triggered, this, [a] { a->RepereBtnClick(); });
  connect(action(TControleAcq::SauverBtn), &QAction::triggered, this,
          [this] { session_->SauverClick(); });
  // The menu item does the same as the toolbar's SauverBtn.
  connect(RegSaveItem, &QAction::triggered, this, [this] { session_->SauverClick(); });
  connect(action(TControleAcq::EnregistrerItem), &QAction::triggered, this,
          [this] { formDDE().FileSaveBtnClick(); });
  connect(action(TControleAcq::CopierItem), &QAction::triggered, this,
          [this] { formDDE().ClipSaveBtnClick(); });
  connect(action(TControleAcq::TableurItem), &QAction::triggered, this,
          [this] { formDDE().TableurBtnClick(); });
  connect(OuvrirItem, &QAction::triggered, this, [this] { Ouvrir(); });
  connect(NoteItem, &QAction::triggered, this, [this] { EditeNote(); });
  connect(ResultatsClipItem, &QAction::triggered, this, [this] { session_->CopieResultats(); });
  connect(AjusterItem, &QAction::triggered, this, [this] { session_->AjusteAxes(); });
  connect(GrapheSaveItem, &QAction::triggered, this, [this] {
    const QString nom =
        images_graphe::Enregistre(this, Panel1->Oscillo()->vue(), Panel1->Oscillo()->size());
    // An empty name means nothing was saved, and the status line is left as it was.
    if (!nom.isEmpty()) panneau0_->setText(tr("Graphe enregistré dans ") + nom);
    // After each export of the graph, the plot is brought back with a full redraw.
    Panel1->Oscillo()->Refresh();
  });
  connect(GrapheClipItem, &QAction::triggered, this, [this] {
    images_graphe::Copie(Panel1->Oscillo()->vue(), Panel1->Oscillo()->size());
    panneau0_->setText(tr("Graphe copié"));
    Panel1->Oscillo()->Refresh();
  });
  connect(ImprimeItem, &QAction::triggered, this, [this] {
    images_graphe::Imprime(this, Panel1->Oscillo()->vue(), ModeLabel->text());
    Panel1->Oscillo()->Refresh();
  });
  connect(AboutBtn, &QAction::triggered, this, &TZVTmainForm::HelpAbout);
  connect(HelpBtn, &QAction::triggered, this,
          [this] { aide_.ouvre(vilmaro::TContexteAide::Fenetre, this); });
  connect(ExitBtn, &QAction::triggered, this, &TZVTmainForm::close);
  connect(ResetPylex, &QAction::triggered, this, [this] { detection().ResetPylexClick(); });

  relieEdit(DureeEdit, &A::DureeEditKeyPress, &A::DureeEditExit);
  relieEdit(NbreEdit, &A::NbreEditKeyPress, &A::NbreEditExit);
  relieEdit(DeltatEdit, &A::DeltatEditKeyPress, &A::DeltatEditExit);
  connect(DureeSpin, &TBoutonsFleches::haut, this, [a] { a->DureeSpinUpClick(); });
  connect(DureeSpin, &TBoutonsFleches::bas, this, [a] { a->DureeSpinDownClick(); });
  connect(NbreSpin, &TBoutonsFleches::haut, this, [a] { a->NombreUpClick(); });
  connect(NbreSpin, &TBoutonsFleches::bas, this, [a] { a->NombreDownClick(); });
  connect(DeltatSpin, &TBoutonsFleches::haut, this, [a] { a->DeltatSpinUpClick(); });
  connect(DeltatSpin, &TBoutonsFleches::bas, this, [a] { a->DeltatSpinDownClick(); });
  // clicked carries the box's new check state.
  connect(TempsAutoCB, &QCheckBox::clicked, this, [a](bool coche) { a->TempsAutoCBClick(coche); });

  connect(EtalonBtn, &QPushButton::clicked, this, &TZVTmainForm::EtalonBtnClick);
  connect(LambdaBtn, &QToolButton::clicked, this, &TZVTmainForm::LambdaBtnClick);
  connect(LambdasCinetiqueBtn, &QPushButton::clicked, this, &TZVTmainForm::LambdasCinetiqueClick);
  connect(ZeroBtn, &QToolButton::clicked, this, &TZVTmainForm::ZeroBtnClick);
  connect(LambdaEdit, &QLineEdit::textEdited, this, [this](const QString& t) {
    // EditChange yields a value only for text it accepts; otherwise positionLambda_ keeps its last
    // accepted value, and the arrows step from there.
    if (const auto v = session_->lambdaTravail().EditChange(t.toStdString())) positionLambda_ = *v;
  });
  connect(LambdaUD, &TBoutonsFleches::haut, this, [this] { flecheLambda(1); });
  connect(LambdaUD, &TBoutonsFleches::bas, this, [this] { flecheLambda(-1); });

  // The keyboard grid calls back into the acquisition. Enter and leaving pass the text in column 0
  // of the acquisition's current row RowEdit; the destructor clears all five callbacks.
  ClavierGrid->filtreTouche = [a](char32_t c, int colonne, int ligne) {
    return a->ClavierGridKeyPress(c, colonne, ligne);
  };
  ClavierGrid->entree = [this, a] {
    a->ClavierGridKeyDown(static_cast<int>(vilmaro::ToucheEntree),
                          ClavierGrid->cellule(0, a->RowEdit));
  };
  ClavierGrid->selection = [a](int colonne, int ligne) {
    return a->ClavierGridSelectCell(colonne, ligne);
  };
  ClavierGrid->texteEdition = [a](int colonne, int ligne) {
    return a->ClavierGridGetEditText(colonne, ligne);
  };
  ClavierGrid->sortie = [this, a] { a->ClavierGridExit(ClavierGrid->cellule(0, a->RowEdit)); };

  // Vérifier searches with the model chosen at that moment, and a click on a model searches at
  // once with that model.
  connect(absent_, &TPanneauAbsent::verifierClique, this,
          [this] { chercheInterface(absent_->modeleSelectionne()); });
  connect(absent_, &TPanneauAbsent::modeleClique, this, &TZVTmainForm::chercheInterface);
  // Abandon runs the cycle's escape handling, then ends the event loop with exit code 0.
  connect(absent_, &TPanneauAbsent::abandonClique, this, [this] {
    cycle().EscapeBtnClick();
    QApplication::exit(0);
  });
}

// --- commands of the window

void TZVTmainForm::EtalonBtnClick() {
  acquisition().OuvreEtalonnage();
}

void TZVTmainForm::executeEtalonnage() {
  // A tick waiting for its live reading gives up instead of starting the timer
  // again: no live reading may replace a reference reading.
  session_->AvantReferences();
  // AvantReferences before the modal dialog and ApresReferences after it surround every reference
  // reading; exec blocks until the dialog closes.
  TEtalonSpectroDlg* d = etalonDlg();
  d->logique().ouverture();
  d->exec();
  session_->ApresReferences();
}

void TZVTmainForm::LambdaBtnClick() {
  session_->AvantReferences();
  TLambdaDlg* d = lambdaDlg();
  d->logique().ouverture();
  d->exec();
  // The lambda chosen in the dialog is shown, bounded, before the session resumes.
  setPositionLambda(donnees().spectro().getLambdaBeer());
  session_->ApresReferences();
}

void TZVTmainForm::LambdasCinetiqueClick() {
  using vilmaro::TcommandeSession;
  // A non-empty refusal text from the session stops the command and is shown as an error.
  if (const std::string r = RefusCommande(*session_, TcommandeSession::LambdasCinetique);
      !r.empty()) {
    dialogues_.AfficheErreur(r);
    return;
  }
  std::vector<double> actuelles;
  // Index 0 is left out: with three series, actuelles holds the lambdas of series 1 and 2.
  for (std::size_t k = 1; k < donnees().series().size(); ++k)
    actuelles.push_back(acquisition().LambdaSerie(k));
  const vilmaro::TLimite l = vilmaro::Limites(*session_).lambdaTravail;
  TLambdasCinetiqueDlg d(l.mini, l.maxi, actuelles, this);
  // The chosen lambdas are applied only when the dialog is accepted.
  if (d.exec() != QDialog::Accepted) return;
  acquisition().ChoisitLambdasCinetique(d.lambdas());
  Panel1->Oscillo()->Refresh();
}

void TZVTmainForm::ZeroBtnClick() {
  if (blancBeerDlg_ == nullptr) {
    blancBeerDlg_ = new TBlancBeerDlg(liaison(), this);
    blancBeerDlg_->restaureTimer = [this](bool actif) { session_->ApresBlancBeer(actif); };
  }
  // AvantBlancBeer reports whether the timer was running; the dialog shows that state and hands it
  // back through restaureTimer when it ends.
  const bool timer = session_->AvantBlancBeer();
  blancBeerDlg_->logique().ouverture();
  blancBeerDlg_->logique().affichage(timer);
  blancBeerDlg_->exec();
}

void TZVTmainForm::HelpAbout() {
  // The acquisition is suspended for as long as the modal box stays open.
  acquisition().SuspendAcq();
  aboutBox()->exec();
  acquisition().ReprendAcq();
}

void TZVTmainForm::chercheInterface(int modele) {
  detection().ComBtnClick(modele);
}

void TZVTmainForm::setPositionLambda(int v) {
  // borne clamps to the working range, and the result is truncated to an int: with a range of 380
  // to 780, v = 900 gives 780.
  positionLambda_ =
      static_cast<int>(vilmaro::Limites(*session_).lambdaTravail.borne(static_cast<double>(v)));
  LambdaEdit->setText(QString::number(positionLambda_));
}

void TZVTmainForm::flecheLambda(int pas) {
  // Steps by pas from the current position, clamped; at an edge the step gives the same value, and
  // then nothing is sent.
  const int v = static_cast<int>(
      vilmaro::Limites(*session_).lambdaTravail.borne(static_cast<double>(positionLambda_ + pas)));
  if (v == positionLambda_) return;
  setPositionLambda(v);
  session_->lambdaTravail().UDChanging(v);
}

QString TZVTmainForm::texteVersionPylex() const {
  const vilmaro::TDetectionPylex& d = session_->detection();
  // Version, then "COM" and the port number, then the device path if the port list knows one: for
  // example "2.1 COM3 (/dev/ttyUSB0)".
  QString t =
      QString::fromStdString(d.VersionPylex) + QStringLiteral(" COM") + QString::number(d.NumCom);
  const std::string chemin = session_->ports().chemin(d.NumCom);
  if (!chemin.empty()) t += QStringLiteral(" (%1)").arg(QString::fromStdString(chemin));
  return t;
}

void TZVTmainForm::arretDemande() {
  // Any modal dialog is closed first, and the call comes back 100 ms later until none is left;
  // only then does the window close.
  if (QWidget* modal = QApplication::activeModalWidget()) {
    if (auto* d = qobject_cast<QDialog*>(modal))
      d->reject();
    else
      modal->close();
    // Its event loop ends once control gets back to it.
    QTimer::singleShot(100, this, &TZVTmainForm::arretDemande);
    return;
  }
  // arretSysteme_ makes closeEvent skip FormCloseQuery, so this close cannot be refused.
  arretSysteme_ = true;
  close();
}

void TZVTmainForm::recoitArguments(const QString& texte) {
  // Arguments from another instance go to the clipboard; the window is brought forward in either
  // case.
  if (!texte.isEmpty()) QGuiApplication::clipboard()->setText(texte);
  hote_->PrendFocus();
}

void TZVTmainForm::recoitFichier(const QString& fichier) {
  hote_->PrendFocus();
  // Only the latest file is kept: a second request before the first is opened replaces it.
  fichierEnAttente_ = fichier;
  if (attenteFichier_ == nullptr) {
    attenteFichier_ = new QTimer(this);
    // Every 200 ms the timer checks whether a modal dialog is still open.
    attenteFichier_->setInterval(200);
    connect(attenteFichier_, &QTimer::timeout, this, [this] {
      // Opening under a dialog would change the run it shows, or nest its question.
      if (QApplication::activeModalWidget() != nullptr || fichierEnAttente_.isEmpty()) return;
      attenteFichier_->stop();
      // The pending name is cleared before opening, so a request that arrives during Ouvrir
      // restarts the timer and is handled on a later tick.
      const QString f = std::exchange(fichierEnAttente_, QString());
      Ouvrir(f);
    });
  }
  attenteFichier_->start();
}

void TZVTmainForm::relieInstance(TLienInstance& lien) {
  // Without arguments an empty text is passed, which leaves the clipboard untouched.
  connect(&lien, &TLienInstance::demande, this, [this](bool avecArguments, const QString& texte) {
    recoitArguments(avecArguments ? texte : QString());
  });
  connect(&lien, &TLienInstance::ouverture, this, &TZVTmainForm::recoitFichier);
}

vilmaro::TissueOuverture TZVTmainForm::Ouvrir(const QString& chemin) {
  std::string nom = chemin.toStdString();
  // An empty path asks the host for a file; a cancelled or empty choice returns ioAnnule without
  // touching the session.
  if (nom.empty()) {
    const auto choisi = hote_->DemandeOuverture();
    if (!choisi || choisi->empty()) return vilmaro::TissueOuverture::ioAnnule;
    nom = *choisi;
  }
  const vilmaro::TresultatOuverture r = session_->Ouvre(nom);
  // A refusal shows the session's error; only a successful open updates the status line and
  // redraws the plot.
  if (r.issue == vilmaro::TissueOuverture::ioRefuse) dialogues_.AfficheErreur(r.erreur);
  if (r.issue == vilmaro::TissueOuverture::ioOuvert) {
    panneau0_->setText(tr("Données ouvertes : ") + QString::fromStdString(nom));
    Panel1->Oscillo()->Refresh();
  }
  return r.issue;
}

void TZVTmainForm::EditeNote() {
  QInputDialog dialogue(this);
  dialogue.setObjectName(QStringLiteral("NoteDlg"));
  dialogue.setWindowTitle(tr("Note de la mesure"));
  dialogue.setLabelText(tr("Note gardée avec la mesure dans le fichier Vilmaro :"));
  dialogue.setOption(QInputDialog::UsePlainTextEditForTextInput);
  dialogue.setTextValue(QString::fromStdString(session_->note()));
  // The note changes only when the dialog is accepted.
  if (dialogue.exec() == QDialog::Accepted) session_->note() = dialogue.textValue().toStdString();
}

// --- events

void TZVTmainForm::setLegende(const QString& legende) {
  // Compared first, so a repeated hint does not set the title again.
  if (windowTitle() != legende) setWindowTitle(legende);
}

bool TZVTmainForm::event(QEvent* evenement) {
  if (evenement->type() == QEvent::StatusTip) {
    // The hint goes to the caption, as the program always showed it.
    const auto* tip = static_cast<QStatusTipEvent*>(evenement);
    // Returning true keeps QMainWindow from putting the hint in the status bar.
    setLegende(QString::fromStdString(vilmaro::LegendeConseil(tip->tip().toStdString())));
    return true;
  }
  return QMainWindow::event(evenement);
}

bool TZVTmainForm::eventFilter(QObject* objet, QEvent* evenement) {
  const QEvent::Type type = evenement->type();
  if (type == QEvent::KeyPress) {
    auto* touche = static_cast<QKeyEvent*>(evenement);
    auto* widget = qobject_cast<QWidget*>(objet);
    // The window sees its keys before its controls: the space bar.
    if (widget != nullptr && widget->window() == this && touche->key() == Qt::Key_Space &&
        !touche->isAutoRepeat() && touche->modifiers() == Qt::NoModifier &&
        QApplication::activeModalWidget() == nullptr) {
      // The space bar goes to the acquisition only with no modifier, no auto-repeat and no modal
      // dialog open. When FormKeyDown takes it, the focused control never sees it; otherwise it
      // goes on to the control.
      if (acquisition().FormKeyDown(static_cast<int>(vilmaro::ToucheEspace))) return true;
    }
    // Up and Down in an edit with arrow buttons: a click on its arrows.
    if ((touche->key() == Qt::Key_Up || touche->key() == Qt::Key_Down) &&
        touche->modifiers() == Qt::NoModifier) {
      for (const auto& [edit, fleches] :
           {std::pair{LambdaEdit, LambdaUD}, std::pair{DureeEdit, DureeSpin},
            std::pair{NbreEdit, NbreSpin}, std::pair{DeltatEdit, DeltatSpin}}) {
        // Only the edit's own arrows react, and only while they are visible and enabled; emitting
        // haut or bas runs the same handlers as a click.
        if (objet != edit || !fleches->isVisible() || !fleches->isEnabled()) continue;
        if (touche->key() == Qt::Key_Up)
          emit fleches->haut();
        else
          emit fleches->bas();
        return true;
      }
    }
    // Down (or Alt+Down) on a toolbar button with a menu ("Sauver"): its arrow.
    if (auto* b = qobject_cast<QToolButton*>(objet);
        b != nullptr && b->parentWidget() == ToolBar1 && b->isEnabled() &&
        b->popupMode() == QToolButton::MenuButtonPopup && touche->key() == Qt::Key_Down &&
        (touche->modifiers() & ~Qt::AltModifier) == Qt::NoModifier) {
      // The toolbar button's menu opens as if its arrow had been clicked.
      b->showMenu();
      return true;
    }
    // Return on a button of the window ("λ", "λ₀", "Etalonnage", the toolbar's), the
    // mode box or the keyboard box: a click on it.
    const bool entree = touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter;
    // The casts leave out check boxes and radio buttons, and nothing happens while a modal dialog
    // is open.
    if (auto* b = qobject_cast<QAbstractButton*>(objet);
        entree && b != nullptr && b->window() == this && b->isEnabled() && b->isVisible() &&
        (qobject_cast<QToolButton*>(b) != nullptr || qobject_cast<QPushButton*>(b) != nullptr) &&
        QApplication::activeModalWidget() == nullptr) {
      b->click();
      return true;
    }
    if (entree && objet == ModeGB) {
      acquisition().ModeItemClick();
      return true;
    }
    if (entree && objet == ClavierGB) {
      acquisition().ClavierGBClick();
      return true;
    }
    // F1: the help at the keyword of the box that has the focus.
    if (widget != nullptr && widget->window() == this && touche->key() == Qt::Key_F1) {
      // The first matching box wins: a widget inside BalayageGB gets the Balayage help even if it
      // is also inside ModeGB.
      if (BalayageGB->isAncestorOf(widget))
        aide_.ouvre(vilmaro::TContexteAide::Balayage, this);
      else if (ModeGB->isAncestorOf(widget) || widget == ModeGB)
        aide_.ouvre(vilmaro::TContexteAide::ModeAcquisition, this);
      else
        aide_.ouvre(vilmaro::TContexteAide::Fenetre, this);
      return true;
    }
    // Filters the keys of the edits registered by relieEdit.
    for (const FiltreEdit& f : filtresEdits_) {
      if (objet != f.edit) continue;
      // Tab and Shift+Tab move the focus on: no typing to filter.
      if (touche->key() == Qt::Key_Tab || touche->key() == Qt::Key_Backtab) return false;
      const QString texte = touche->text();
      if (!entree && texte.isEmpty()) return false; // arrows, deletion
      // Return is passed as ToucheEntree; any other key passes the first UTF-16 unit of its text.
      const char32_t c = entree ? vilmaro::ToucheEntree : texte.at(0).unicode();
      const char32_t garde = (acquisition().*f.touche)(c, f.edit->text().toStdString());
      // The acquisition's answer decides: 0 drops the key, the same character lets the edit take
      // it, and any other character is inserted in its place, so answering "," with "." puts "."
      // in the edit.
      if (garde == 0) return true;
      if (garde != c) {
        f.edit->insert(QString(QChar(static_cast<char16_t>(garde))));
        return true;
      }
      return false;
    }
  }
  if (type == QEvent::MouseButtonRelease) {
    const auto* souris = static_cast<QMouseEvent*>(evenement);
    if (souris->button() == Qt::LeftButton) {
      // A left release on the mode box or its labels opens the mode choice, as Return on ModeGB
      // does.
      if (objet == ModeGB || objet == ModeLabel || objet == GenerationLabel) {
        acquisition().ModeItemClick();
        return true;
      }
      if (objet == ClavierGB) {
        acquisition().ClavierGBClick();
        return true;
      }
    }
  }
  return QMainWindow::eventFilter(objet, evenement);
}

void TZVTmainForm::showEvent(QShowEvent* evenement) {
  QMainWindow::showEvent(evenement);
  // The floating panels are centred again on every show.
  placePanneaux();
  // What follows runs on the first show only.
  if (activationFaite_) return;
  activationFaite_ = true;
  // The first activation runs once the window shows: the detection lets events run.
  QTimer::singleShot(0, this, &TZVTmainForm::premiereActivation);
}

void TZVTmainForm::premiereActivation() {
  QFont f = font();
  // The point size comes from the heights of the frame and of the client area.
  f.setPointSize(vilmaro::TaillePoliceFenetre(frameGeometry().height(), geometry().height()));
  setFont(f);
  if (const QScreen* ecran = screen()) {
    const QRect zone = ecran->availableGeometry();
    // Centres the frame, not just the client area, in the screen's available area.
    move(zone.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
  }
  cycle().FormActivate();
}

void TZVTmainForm::closeEvent(QCloseEvent* evenement) {
  // Unless a stop was asked, the cycle may refuse the close, and ignore then keeps the window
  // open.
  if (!arretSysteme_ && !cycle().FormCloseQuery()) {
    evenement->ignore();
    return;
  }
  cycle().FormClose();
  if (serveur_ != nullptr) serveur_->Arrete();
  // The override cursor is removed, so no hourglass outlives the window.
  curseurSablier(false);
  QMainWindow::closeEvent(evenement);
}

void TZVTmainForm::recadre() {
  // Acts only after a stored geometry has been read, and only in the normal state: a maximized or
  // minimized window is left alone.
  if (!geometrieLue_ || windowState() != Qt::WindowNoState) return;
  const QSize cadre = frameGeometry().size() - geometry().size();
  // The stored geometry is applied again only when the frame's size differs from the last one
  // applied.
  if (cadre == cadreApplique_) return;
  vueCycle_->setGeometrie(*geometrieLue_);
}

void TZVTmainForm::resizeEvent(QResizeEvent* evenement) {
  QMainWindow::resizeEvent(evenement);
  // The status panel's width follows the window's width.
  panneau0_->setFixedWidth(vilmaro::LargeurPanneau0(width()));
  placePanneaux();
}

void TZVTmainForm::placePanneaux() {
  QWidget* centre = centralWidget();
  if (centre == nullptr) return;
  for (QWidget* p : {static_cast<QWidget*>(absent_), static_cast<QWidget*>(attente_)}) {
    // Each panel is sized to its hint but never past the central widget, then centred horizontally
    // at a third of the height: in a 900×600 centre, a 400×150 panel goes to (250, 150).
    const QSize t = p->sizeHint().boundedTo(centre->size());
    p->resize(t);
    p->move((centre->width() - t.width()) / 2, (centre->height() - t.height()) / 3);
  }
}
