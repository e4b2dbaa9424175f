// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "capteur/ConstantesCapteur.h"
#include "modele/Repere.h"
#include "modele/ZVTDEF.h"

namespace vilmaro {

class TAcquisition;
class TaffichageAnalyse;
class TdonneesRun;
class TgrapheZVT;

// The program's own file (".vilmaro"): the whole run and its measurement as UTF-8 JSON,
// so that opening it gives back what was there. Its format number grows with each change
// that an older reader could not follow; an older program refuses a newer file.
inline constexpr int VersionFichierVilmaro = 1;
inline constexpr const char* ExtensionVilmaro = "vilmaro";

// What a reader accepts before it looks inside: far above a run of 32 spectra.
inline constexpr long long TailleMaxiVilmaro = 64LL * 1024 * 1024;
inline constexpr int ProfondeurMaxiVilmaro = 8;
inline constexpr std::size_t ValeursMaxiVilmaro = 200000;

// One channel: its name, unit, range and recorded values (up to the last one that is not 0).
struct TvoieVilmaro {
  std::string nom;
  std::string unite;
  std::string signif;
  double mini = 0;
  double maxi = 0;
  bool active = false;
  double valeurCourante = 0;
  double valeurAff = 0;
  std::vector<double> valeurs;
};

// A further series of a kinetics at several wavelengths: the wavelength it is read at
// and its channel.
struct TserieVilmaro {
  double lambda = 0;
  TvoieVilmaro voie;
};

// The spectrometer's references and exposure as the run was measured with them.
struct TreferencesVilmaro {
  Tpylex modele = Tpylex::oZVT2;
  int zeroSpectro = 0;
  bool blancFait = false;
  bool blancBeerFait = false;
  int blancBeer = 0;
  int indiceVert = 0;
  int lambdaFiltreVert = 0;
  int couleurSpectro = 0;
  int deltatCCD = 0;
  int pose = 0;
  int nbrePose = 0;
  int poseBeer = 0;
  int nbrePoseBeer = 0;
  int indiceBeer = 0;
  int debutSpectreZVT = 0;
  int finSpectreZVT = 0;
  // Raw rows: blank, other readings, dark.
  std::array<std::vector<std::int32_t>, NbreCodesSpectre> rangees;
  // Wall-clock dates (ms since 1970) of the blank and the dark.
  std::optional<std::int64_t> dateBlanc;
  std::optional<std::int64_t> dateNoir;
  double sommeBlanc = 0;
  int poseBlanc = 0;
  int nbrePoseBlanc = 0;
  double sommeBlancAvant = 0;
  int poseBlancAvant = 0;
  int nbrePoseBlancAvant = 0;
  std::optional<double> deriveLampe;
  std::optional<int> derniereMesure;
};

// The whole run, read or to be written: filled before anything of the program changes.
struct TrunVilmaro {
  int version = VersionFichierVilmaro;
  std::string programme; // the version that wrote it
  std::int64_t date = 0; // when it was written (ms since 1970)
  TModeAcq mode = TModeAcq::AcqClavier;
  int Nbre = 0;
  int voieAbscisse = 0;
  std::array<TvoieVilmaro, NbreVoies> voies;
  // Beyond the spectrum channel (a kinetics at several wavelengths); optional in the file.
  std::vector<TserieVilmaro> series;
  std::vector<Trepere> reperes;
  bool isTransmittance = false;
  TreferencesVilmaro references;
  // The stored spectra of a series, each up to its last value that is not 0.
  std::vector<std::vector<double>> spectres;
  std::vector<int> sombres;
  bool spectreLu = false;
  bool directMasque = false;
  int pointsSombres = 0;
  // The scan.
  double duree = 0;
  double deltat = 0;
  int nombre = 0;
  bool automatique = false;
  double deltaAbsMax = 0;
  // The analysis choices and the calibration's results.
  std::optional<int> ordre;
  double pente = 0;
  std::vector<std::pair<double, double>> calculs; // concentration, absorbance
  std::string nomConstante;
  std::string uniteConstante;
  std::string commentaire;
  std::string note;
};

// What the program holds of a run, for capture and installation in one place.
struct TpartiesRun {
  TdonneesRun& donnees;
  TAcquisition& acquisition;
  TgrapheZVT& graphe;
  TaffichageAnalyse& analyse;
  std::string& note;
};

// The run as it stands; maintenant: ms of the acquisition's clock (the references'
// instants become dates).
TrunVilmaro CaptureRun(const TpartiesRun& parties, std::uint64_t maintenant);
// Its file's bytes (numbers written so that they read back to the same doubles).
std::string OctetsVilmaro(const TrunVilmaro& run);

struct TlectureVilmaro {
  std::optional<TrunVilmaro> run;
  std::string erreur; // French, why the bytes are refused (without the file's name)
};
// Reads the bytes, bounded in depth and count, every field checked.
TlectureVilmaro LitVilmaro(std::string_view octets);
// Whether these bytes are meant as the program's file (a JSON object), not an export.
bool EstFichierVilmaro(std::string_view octets);

// The run read becomes the current one; cannot fail. The references come back only
// when the file's model is the one in use (they belong to that interface).
void InstalleRun(const TrunVilmaro& run, const TpartiesRun& parties, std::uint64_t maintenant);

} // namespace vilmaro
