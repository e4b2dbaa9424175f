// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "acquisition/Balayage.h"
#include "acquisition/BeerLambert.h"
#include "acquisition/ClavierDlg.h"
#include "acquisition/ControlesAcq.h"
#include "acquisition/ModeAcqDlg.h"
#include "affichage/VueGraphe.h"
#include "analyse/Ajustement.h"
#include "analyse/Couleur.h"
#include "analyse/Sante.h"
#include "capteur/FinLecture.h"
#include "langue/Messages.h"
#include "modele/ProfilMode.h"
#include "modele/ZVTDEF.h"

namespace vilmaro {

class TdonneesRun;
class TgrapheZVT;
class Tspectro;
class IVueAcquisition;
class ISourceLecture;
class IMinuterie;
class IPompeEvenements;
class IDialogues;

// What became of a value typed into the keyboard grid.
enum class TissueSaisie {
  isEnregistree, // a new point or spectrum is stored
  isModifiee,    // an earlier row's value changed
  isRefusee,     // not a number, out of range, or the reading is missing: message says why
  isSansEffet    // nothing typed, or no row to take it
};

struct TresultatSaisie {
  TissueSaisie issue = TissueSaisie::isSansEffet;
  std::string message; // French, when refused
};

// Why the acquisition resumes after a dialog.
enum class TrepriseAcq {
  raConservation, // the dialog changed nothing the stored data depend on
  raEffacement,   // the stored data no longer fit (the keyboard quantity changed)
  raInterruption  // the reading under way was given up: a run in progress stops waiting
};

// The acquisition control held by the main window: the current mode, the periodic
// reading through the timer, when a point or a spectrum is stored and when a run
// ends, the toolbar of each mode and state, clearing and shortening the data, the
// scan box, the keyboard entries and the Beer-Lambert results. The run's data are the
// session's (TdonneesRun), which the acquisition changes and the graph only reads. The
// acquisition keeps the state of the window's controls it drives (controles()) and
// tells the view; typed texts come in as arguments. Its operations are verbs
// (Acquiert, Arrete, Choisit...), which the window's handlers forward to.
class TAcquisition {
  // First: the scan box works through it.
  TControlesAcq vue_;

public:
  static constexpr int PeriodeTimer = 2000; // ms
  static constexpr int NbreMaxiClavier = static_cast<int>(LignesClavierMaxi);
  static constexpr int NbreMaxiSpectres = static_cast<int>(SpectresSerieMaxi);
  static constexpr int LignesClavier = 34; // rows 0 and 1 are the header
  static constexpr int PremiereLigneClavier = 2;
  static constexpr int DerniereLigneClavier = LignesClavier - 1;
  static constexpr int TicksSpectreMax = 18; // wait for a single spectrum, in 55 ms ticks
  static constexpr double MaxiAbsorbance = 1.9;
  static constexpr double MaxiTransmittance = 100;
  static constexpr double MaxiIntensite = 100; // % of saturation
  // How early a tick may come and still take the point due at its time (s).
  static constexpr double AvanceTick = 0.05;

  static constexpr TMessage MessageValeurIncorrecte = TMessage::ValeurIncorrecte;
  static constexpr TMessage MessageNombreMalEcrit = TMessage::NombreMalEcrit;
  static constexpr TMessage MessageSuppression = TMessage::SuppressionAcquisition;
  static constexpr TMessage MessageQuitter = TMessage::QuitterSansEnregistrer;

  // Sets the window's creation values: mode "Spectre", state eaTerminee, 40
  // intervals over 120 s, the timer stopped at its period. pylexPresent: whether
  // the interface answered, as the detection keeps it.
  TAcquisition(TdonneesRun& donnees, TgrapheZVT& graphe, IVueAcquisition& vue,
               ISourceLecture& source, IMinuterie& minuterie, IPompeEvenements& pompe,
               IDialogues& dialogues, const bool& pylexPresent);
  TAcquisition(const TAcquisition&) = delete;
  TAcquisition& operator=(const TAcquisition&) = delete;

  // --- modes and state
  void ChangeModeAcq();
  // After the interface is found: ChangeModeAcq, unless there are points, which stay
  // (a run cut by a lost line ends with them); only the user's RàZ clears them.
  void ApresDetection();
  // The interface is gone: the acquisition stops where it is (a reading it was
  // waiting for cannot come); a run in progress ends with its points, which stay
  // and can be saved; the commands that need the interface hide.
  void InterfacePerdue();
  // A whole spectrum was read: in "Spectre" there is now something to save.
  void SpectreLu();
  // "Sauver" to the analysis program: its own number of points. The message says
  // why not, empty when it may.
  std::string RefusCurvalis() const;
  // An export took the data as they stand (file, clipboard or the analysis
  // program): clearing them loses nothing until a point or a spectrum changes them.
  void DonneesEnregistrees();
  // There are points (in "Spectre", a spectrum read) that no export has taken since
  // they last changed.
  bool DonneesNonEnregistrees() const;
  // Before something clears the data: true when nothing unsaved would be lost, the
  // user answers "Oui" to the question, or answers "Enregistrer d'abord" and the
  // save (enregistreAvantPerte) took the data. A save refused, failed or cancelled
  // answers false: nothing is lost and the action does not go on.
  bool AccepteLaPerte(TMessage question);
  // Saves the data as "Sauver" does; set by the session.
  std::function<void()> enregistreAvantPerte;
  // A run read back from a file now fills the channels (the mode already set up by
  // ChangeModeAcq): it ends as a finished run, counts as saved, and the keyboard grid
  // shows its rows.
  void DonneesOuvertes();
  void MajPanneauMode();
  void InitModeAcq();
  void MajBoutons();

  // --- timer and readings
  void TimerTimer();
  void LectureCourante();
  // Stores one point of every active channel; false when the measured value is
  // missing or the vectors are full.
  bool AjoutePoint();
  // The measured spectrum as the next page: at the current time, or in a series at
  // the instant its reading started.
  void AjouteSpectre();
  void AjouteSpectre(double temps);

  // --- commands
  // The faces' widget handlers (named after the controls the window wires) only
  // forward to the verbs, which the CLI and the core call.
  // "Acquisition" in each mode: a spectrum read ("Spectre"), the run started (waiting
  // for its start), the Beer-Lambert calculation ("Clavier" with its line).
  void Acquiert();
  void EnregistreBtnClick() { Acquiert(); }
  // In the "Spectre" mode, the last spectrum that button read: empty while its reading is
  // still under way past the button's bounded wait.
  const std::optional<TfinLecture>& finSpectreUnique() const { return spectreUnique_.fin(); }
  void DebutCinetique();
  // The wavelengths a kinetics run reads beyond the working wavelength (two at most), a
  // series each: stored, drawn, fitted and exported beside the first; the points already
  // taken have none there. Leaving the kinetics drops them. Each is read at the scale's
  // point nearest to it. Both faces call this once RefusCommande allows it.
  void ChoisitLambdasCinetique(const std::vector<double>& autres);
  // The wavelength series s of the run was read at (0: the working wavelength).
  double LambdaSerie(std::size_t s) const;
  void DebutSpectreTemps();
  // The run ends here, its points kept.
  void Arrete();
  void StopBtnClick() { Arrete(); }
  // The data cleared and the mode set up again; demande: asked by the user (button or
  // space bar), who confirms first.
  void RemetAZero(bool demande);
  void ResetBtnClick(bool demande) { RemetAZero(demande); }
  void RazDonnees();
  // The last point (or spectrum) dropped.
  void Defait();
  void UndoBtnClick() { Defait(); }
  // A marker at the time since the run's start, with the text the view asks for.
  void PoseRepere();
  void RepereBtnClick() { PoseRepere(); }
  // The space bar (key code 32) acts on the first visible of "Acquisition", "RàZ",
  // "Stop", as a click on it would: a disabled "Acquisition" takes the key and does
  // nothing. True when the key was taken.
  bool FormKeyDown(int touche);
  // Fixed or automatic times: the box's new state, the mode set up again.
  void ChoisitTempsAuto(bool automatique);
  void TempsAutoCBClick(bool coche) { ChoisitTempsAuto(coche); }
  // The options dialog, then a new mode or the acquisition resumed.
  void ModeItemClick();

  // --- around dialogs
  void SuspendAcq();
  void ReprendAcq(TrepriseAcq raison = TrepriseAcq::raConservation);

  // --- scan box
  void CalculeBalayage(int which) { Balayage.CalculeBalayage(which); }
  void MajNombre();
  void MajDuree(int which);
  void MajDeltat();
  void DureeSpinUpClick();
  void DureeSpinDownClick();
  void NombreUpClick();
  void NombreDownClick();
  void DeltatSpinUpClick();
  void DeltatSpinDownClick();
  // Key presses give the character to insert or 0; Enter applies the edit's text.
  char32_t DureeEditKeyPress(char32_t c, const std::string& texte);
  char32_t NbreEditKeyPress(char32_t c, const std::string& texte);
  char32_t DeltatEditKeyPress(char32_t c, const std::string& texte);
  // A typed duration, number of intervals or interval applied as leaving its edit does:
  // the scan box keeps its old value for a text it cannot read.
  void ChoisitDuree(const std::string& texte);
  void ChoisitNombre(const std::string& texte);
  void ChoisitDeltat(const std::string& texte);
  // Leaving an edit applies its text.
  void DureeEditExit(const std::string& texte) { ChoisitDuree(texte); }
  void NbreEditExit(const std::string& texte) { ChoisitNombre(texte); }
  void DeltatEditExit(const std::string& texte) { ChoisitDeltat(texte); }

  // --- keyboard entries
  // The text typed in the edited row (RowEdit): read, checked, stored. A refusal
  // also shows its message box.
  TresultatSaisie ValideSaisie(const std::string& texte, bool refocus);
  // A value typed in the free row and validated: with every row taken (32 points) that is
  // the last row, which holds the last point, and its value changes (isModifiee).
  TresultatSaisie SaisitValeur(const std::string& texte);
  // The free row ready for an entry, holding texte (what a refused reading leaves for a
  // retry).
  void PrepareSaisie(const std::string& texte = {});
  // In the keyboard modes, the free row ready again once a dialog (the Beer blank) has
  // taken the user away: the next standard is typed there.
  void ReprendSaisie();
  char32_t ClavierGridKeyPress(char32_t c, int colonne, int ligne);
  // A key in the grid's editor, with the editor's text.
  void ClavierGridKeyDown(int touche, const std::string& texte);
  // Whether the cell may be selected; a request in row 0 opens the quantity dialog.
  bool ClavierGridSelectCell(int colonne, int ligne);
  std::string ClavierGridGetEditText(int colonne, int ligne);
  // The focus left the grid; texte: the edited row's. A value taken moves the
  // editor to the next free row.
  void ClavierGridExit(const std::string& texte);
  // The keyboard-quantity dialog.
  void ClavierGBClick();

  // --- Beer-Lambert results, at every repaint in "Clavier": the results grid
  // rewritten, and the results and the slope for the plot view to draw.
  TresultatsBeer RafraichitBeer();

  // --- analyses of the recorded run, for the window and the CLI alike
  // "Clavier": the calibration over the stored points.
  TanalyseBeer AnalyseEtalonnage() const;
  // "Cinétique": the three orders over the points between the last two markers.
  // Of the run's series serie (0: the spectrum channel).
  TanalyseCinetique AnalyseReaction(std::optional<TordreCinetique> ordre = std::nullopt,
                                    std::size_t serie = 0) const;
  // Why the last spectrum has no λmax to offer (none read, or a transmittance); empty
  // when it has.
  std::string RefusLambdaMax() const;
  // The maximum of the last spectrum read, over 400..800 nm; erreur: RefusLambdaMax's, or
  // why that spectrum has none.
  Tpic PicDernierSpectre() const;
  // The series modes: the maximum of each stored spectrum against its time or typed value.
  std::vector<TpicSerie> PicsSerie() const;
  // The colour of the light through the last spectrum read (a transmittance is turned
  // back into its absorbance); erreur when none was read.
  TcouleurSpectre CouleurDernierSpectre() const;
  // The series modes: the colour of each stored spectrum, oldest first.
  std::vector<TcouleurSpectre> CouleursSerie() const;
  // The last measurement's health now.
  Tsante SanteMesure() const;

  // The calibration dialog through the view, marked shown while it runs; the
  // toolbar then follows the references it took.
  void OuvreEtalonnage();
  // The controls as the acquisition set them, and the view through them.
  const TControlesAcq& controles() const { return vue_; }
  TControlesAcq& controles() { return vue_; }

  // Seconds since an instant of the event pump's clock (whole days dropped), and
  // between two of its instants.
  double SecondesDepuis(std::uint64_t instant) const;
  double SecondesEntreInstants(std::uint64_t debut, std::uint64_t fin) const;
  bool referencesFaites() const;
  bool PylexPresent() const { return present_; }
  // The spectrum channel's name, unit and range for the mode and the measurement
  // chosen: "I (%)" in emission, "T (%)" in transmittance, else "A".
  void NommeMesure();

  TetatAcq etatAcq = TetatAcq::eaTerminee;
  int RowEdit = PremiereLigneClavier;
  std::uint64_t DebutAcquisition = 0; // ms of the event pump's clock
  std::uint64_t InstantDebut = 0;
  double oldValeurAbs = -1;
  // Page constant and comment of the export.
  std::string nomConstante;
  std::string uniteConstante;
  std::string commentaire;

  // The scan (with deltaAbsMax) and the Beer-Lambert fit (Pente, NbreCalc,
  // AbsCalc, ConcCalc).
  TBalayage Balayage;
  TBeerLambert Beer;
  TmodeAcqDlg modeAcqDlg;
  TClavierDlg clavierDlg;

private:
  TModeAcq mode() const;
  const TprofilMode& profil() const;
  Tspectro& spectro();
  const Tspectro& spectro() const;
  bool modeClavier() const;
  bool modeTemps() const; // kinetics or spectrum series
  // The keyboard grid has the absorbance column: points against typed values.
  bool colonneAbsorbance() const;
  // Records of the run: its points or spectra, the one read for a spectrum alone.
  int nbreReleves() const;
  void appliqueTimer();
  void limiteMesure();
  void activeSpins(bool actifs);
  void prepareGrille();
  void reprendSansEffacer();
  // lance: when the tick's reading started, the instant a point is taken at.
  void TempsFixe(std::uint64_t lance);
  // Fixed timing: the timer waits for the next point's time (or its own period,
  // if that comes first), from a schedule that starts with the run.
  void programmeTick();
  bool tempsFixeEnCours() const;
  void TempsAuto();
  void finCapacite();
  void tickSpectre();
  void Calcul();
  // "Clavier": the line over the points kept now, and every result's concentration
  // with it (after a point is added, undone or edited).
  void recalculePente();
  // Lets events run until the reading ends or the timer has been stopped
  // (avecTimer), or until the tick count passed ticksMax.
  void attendLecture(bool avecTimer, int ticksMax = -1);

  TdonneesRun& donnees_;
  TgrapheZVT& graphe_;
  ISourceLecture& source_;
  IMinuterie& minuterie_;
  IPompeEvenements& pompe_;
  IDialogues& dialogues_;
  const bool& present_;
  bool tickEnCours_ = false;
  bool spectreLu_ = false;  // "Spectre": a spectrum was read in this mode
  bool enregistre_ = false; // exported since the data last changed
  bool sauverCurvalis_ = false;
  // Counts SuspendAcq, so a wait can tell that a dialog or the closing window took
  // the acquisition over meanwhile.
  std::uint64_t suspensions_ = 0;
  TattenteLecture spectreUnique_;
};

} // namespace vilmaro
