// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "capteur/ConstantesCapteur.h"
#include "capteur/ProfilModele.h"
#include "modele/ValeurU.h"
#include "modele/ZVTDEF.h"
#include "plateforme/FichierReglages.h"

namespace vilmaro {

// One raw row of CCD counts, points 0..500.
using RangeeSpectre = std::array<std::int32_t, NbrePointsSpectre>;

// When the references were taken (ms of the platform's clock), how bright the
// blank was and what was measured last, for the measurement's health and analyses.
struct TsuiviMesures {
  std::optional<std::uint64_t> instantBlanc;
  std::optional<std::uint64_t> instantNoir;
  // Dark-corrected blank summed over the points read, with its exposure; 0 = none.
  double sommeBlanc = 0;
  int poseBlanc = 0;
  int nbrePoseBlanc = 0;
  // The blank before the one being taken, to which the new one compares.
  double sommeBlancAvant = 0;
  int poseBlancAvant = 0;
  int nbrePoseBlancAvant = 0;
  bool blancEnCours = false;
  // Relative change (%) of the blank's light per unit of exposure from the previous
  // blank's (the ZVT: of its sum, at the same exposure only).
  std::optional<double> deriveLampe;
  // The last measurement (a spectrum or a Beer reading) whose raw row stands.
  std::optional<TLectureSpectro> derniereMesure;
  bool spectreLu = false; // vecteurAff holds a spectrum read in this run's mode
  // The exposure the last emission spectrum was read at (the next may take another).
  int poseEmission = 0;
  // A series read from a file is shown: the live spectrum that vecteurAff receives is
  // none of its spectra, so it is neither drawn nor named.
  bool directMasque = false;
  // Points of the spectrum in vecteurAff missing for too little light: its maximum may
  // be among them and is not offered.
  int pointsSombres = 0;
};

// Seconds from instant to maintenant (ms of the platform's clock), 0 for an instant to
// come. An instant before the clock's start (a reference read back from a file, older
// than this run of the program) is kept modulo 2^64 and still gives its age.
double AgeInstant(std::uint64_t instant, std::uint64_t maintenant);
// A wavelength scale fitted on a lamp's lines: lambda = a + b i + c i^2 at point i, and
// when it was made ("2026-03-14 10:05", the computer's local time).
struct TechelleLampe {
  std::array<double, 3> coefficients{};
  std::string date;
};

// The CCD spectrometer: raw readings, the blank, dark and green references, the
// exposure settings and the wavelength calibration. It is also the graph's ordinate
// channel "A": vecteurAff receives the absorbance spectrum, ValeurCourante the Beer
// absorbance.
//
// A reading: the link sets lectureSpectro, builds the launch command (which sets
// indice to 0), stores each decoded point with stockePoint, and at the end calls the
// operation of the kind (affecteBlanc, affecteNoir, affecteVert, affecteBlancBeer,
// affecteBlancManuel, or reads getAbsorbance / AbsBeer).
class Tspectro : public TCourbe {
public:
  Tspectro();

  // --- properties
  std::string getNomSpectro() const;
  Tpylex pylex() const { return Fpylex; }
  // What sets the model apart.
  const TprofilModele& profil() const { return profilModele(Fpylex); }
  // Records the model and brings the exposure fields into its ranges.
  void setPylex(Tpylex modele);
  indiceSpectre getIndiceBleu() const;  // point of 400 nm
  indiceSpectre getIndiceRouge() const; // point of 800 nm
  TLectureSpectro lectureSpectro() const { return FlectureSpectro; }
  // Records the kind of the reading under way and chooses the row it fills.
  void setLectureSpectro(TLectureSpectro lecture);
  bool abandonBlanc() const { return FabandonBlanc; }
  int pose() const { return Fpose; }
  int poseBeer() const { return FposeBeer; }
  int nbrePose() const { return FnbrePose; }
  int nbrePoseBeer() const { return FnbrePoseBeer; }
  double getPasLambda() const;
  int getLambdaBeer() const;
  void setLambdaBeer(int lambda);
  indiceSpectre indiceBeer() const { return FindiceBeer; }
  void setIndiceBeer(indiceSpectre i);
  bool getVertFait() const { return indiceVert != 0; }
  bool getNoirFait() const;

  // --- wavelength scale
  // The green filter's point and step, or the lamp's scale when one was fitted since the
  // last green reference.
  double getLambda(indiceSpectre i) const;
  const std::optional<TechelleLampe>& echelleLampe() const { return FechelleLampe; }
  // The lamp's scale replaces the green filter's until the next green reference; the
  // working wavelength stays where it was.
  void appliqueEchelleLampe(const TechelleLampe& echelle);
  indiceSpectre IndiceLambda(double l) const;

  // --- results
  // Absorbance (or transmittance in %) around point i, ValeurManquante when the light
  // is too weak, the transmittance above 100 % or the absorbance negative.
  double getAbsorbance(indiceSpectre i) const;
  std::string getAffAbs(indiceSpectre i) const;
  // The light entering the spectrometer at point i, as a percentage of the model's
  // saturation above the dark level: 100·(raw − dark)/(saturation − dark), from that one
  // CCD point (no smoothing, so that a lamp's line keeps its width); missing before a dark.
  double getIntensite(indiceSpectre i) const;
  // The highest intensity of the raw row from 400 to 800 nm (missing before a dark), and
  // whether a raw count there reached the model's saturation.
  double picEmission() const;
  bool emissionSaturee() const;
  // After an emission reading: the exposure of the next one, so that its highest point
  // sits between 60 and 90 % of saturation (PoseEmissionSuivante), unless it was set by
  // hand. Whether it changed.
  bool ajustePoseEmission();
  // A value of the spectrum as a person reads it, in the user's number format:
  // "A=0,510" (three decimals, no power of ten), "T=45,7 %", "A=Erreur" when missing.
  std::string TexteLecture(double valeur) const;
  // Whether the absorbance around point i is missing for too little light: the sample's
  // or the blank's dark-corrected light over the point's 7 points is at most the
  // model's least signal, or the sample lets through less than FractionLumiereMini of
  // the blank's light.
  bool lumiereInsuffisante(indiceSpectre i) const;
  // Whether the whole reading in the raw row has too little light: even its brightest
  // point from 400 to 800 nm lets through less than FractionFaisceauMini of the blank's
  // light. beer: the reading was taken at the Beer exposure, against the Beer blank.
  bool faisceauSombre(bool beer) const;
  // For a Beer reading: no blank light above the least signal at its 7 points, or the
  // whole reading dark. A sample that only absorbs strongly at the working wavelength
  // is not dark: it reads at the ceiling.
  bool lumiereInsuffisanteBeer() const;
  // Absorbance at the working wavelength, in 0..1.9; ValeurManquante when the light is
  // too low (lumiereInsuffisanteBeer).
  double AbsBeer() const;
  // The absorbance at point i from the same Beer reading (a kinetics at several
  // wavelengths): the blank row brought to the Beer exposure by the Beer blank's light, as
  // faisceauSombre does; AbsBeer itself at the working wavelength.
  double AbsBeerEn(indiceSpectre i) const;
  std::string AffVoltmetre() override;
  // The readout of any value: "  Erreur" when missing, "45.7 %" or "1.23".
  std::string AffVoltmetre(double valeur) const;

  // --- storing a reading
  // Stores a decoded point at the write position of the reading under way and
  // advances it; points past 499 are counted but not kept.
  void stockePoint(std::int32_t valeur);

  // --- references
  void affecteNoir();
  void affecteVert();
  void affecteVertZVT();
  void debutBlanc();
  void affecteBlanc();
  void affecteBlancManuel();
  void affecteBlancBeer();
  // A dark or a blank was accepted at this instant; nouveau: a blank taken anew
  // (the automatic blank's new start is told by debutBlanc).
  void noteNoir(std::uint64_t instant);
  void noteBlanc(std::uint64_t instant, bool nouveau = false);
  TsuiviMesures suivi;

  // --- commands and exposure (bytes: the PylexLab commands hold zero bytes)
  std::string getCommande(); // WPE: the CCD timing command
  // The CCD clock the next timing command takes: a chosen generation forces its own, a
  // model that takes no timing command has the older one, "auto" keeps what was found.
  int horlogeCCD() const;
  // The generation chosen (the calibration dialog's radio group, the CLI's
  // "generation"): the clock follows at once.
  void choisitGeneration(TcouleurSpectro couleur);
  std::string getLanceSpectre(); // lectureCCD: starts an ordinary reading
  std::string getLanceBeer();    // lectureBeer: starts a Beer reading
  void setPose(int p);
  void setPoseBeer(int p);
  // Largest peak allowed at exposure oldP if the exposure is to become newP.
  int MinMax(int oldP, int newP) const;

  // --- settings (always the section "Spectro")
  void load(const std::string& Avoie, const IFichierReglages& fichier) override;
  void store(const std::string& Avoie, IFichierReglages& fichier) const override;

  // The exposures as a file saved them, with their counts (the blank found them).
  void restaurePoses(int pose, int nbrePose, int poseBeer, int nbrePoseBeer);

  // Raw rows indexed by TcodeSpectre (blank, other readings, dark).
  std::array<RangeeSpectre, NbreCodesSpectre> spectre{};
  int debutSpectreZVT = 16;       // first useful CCD point on the ZVT
  int finSpectreZVT = 484;        // last useful CCD point on the ZVT
  indiceSpectre indiceVert = 154; // best point of the green filter; 0 = none
  TcouleurSpectro couleurSpectro = TcouleurSpectro::csAuto;
  bool blancFait = false;
  bool blancBeerFait = false;
  int zeroSpectro = 0; // dark level; 0 = no dark reference (none before one is taken or read)
  int blancBeer = 0;   // blank summed over the 7 Beer points at the Beer exposure; 0 = none
  int compteurBlanc = 0;
  int minBlancDicho = 0;
  int maxBlancDicho = 0;
  int minBlancZVT = 0;
  int maxBlancZVT = 0;
  int deltatCCD = 52; // CCD clock: 52 older generation, 32 newer
  int indice = 0;     // write position of the reading under way
  TcodeSpectre codeSpectre = TcodeSpectre::csBlanc;
  bool isTransmittance = false;
  // The mode reads the light entering the spectrometer: a spectrum read is its
  // intensity (getIntensite), not an absorbance. The acquisition sets it with the mode.
  bool isEmission = false;
  // The exposure was set by hand (the manual test at P): emission keeps it.
  bool poseFixe = false;
  bool isPylexLab = false;

  RangeeSpectre& rangee(TcodeSpectre code) { return spectre[static_cast<std::size_t>(code)]; }
  const RangeeSpectre& rangee(TcodeSpectre code) const {
    return spectre[static_cast<std::size_t>(code)];
  }

private:
  bool poseUnique() const { return profil().poseUnique; }
  // Dark-corrected sums of the sample (S) and the blank (B) over the 7 points around
  // i, and the least each must exceed.
  struct SommesLumiere {
    double S = 0;
    double B = 0;
    double seuil = 0;
  };
  SommesLumiere sommesAutour(indiceSpectre i) const;
  bool poseBeerExiste() const;
  void oublieBlancBeer();
  void raffineZoneZVT();
  void reconnaitGenerationBlanc();
  // Exposure steps after a blank reading.
  void etapeBlancAmbulant();
  void etapeBlancProgressive();
  void debutDichotomie();
  void etapeDichotomie();
  void etapeBlancZVT();
  void etapeBlancBeer();
  std::string commandeLecture(int n, int p) const;

  int Fpose = 11;
  int FposeBeer = 0;
  int FnbrePose = 22;
  int FnbrePoseBeer = 0;
  bool FabandonBlanc = false;
  TLectureSpectro FlectureSpectro = TLectureSpectro::lsBlanc;
  indiceSpectre FindiceBeer = 358;
  std::optional<TechelleLampe> FechelleLampe;
  Tpylex Fpylex = Tpylex::oZVT2;
};

} // namespace vilmaro
