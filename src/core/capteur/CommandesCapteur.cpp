// SPDX-License-Identifier: GPL-3.0-or-later
// The commands that set the CCD timing and start a reading, and the exposure setters.
#include <algorithm>
#include <cstdint>
#include <string>

#include "capteur/Arrondi.h"
#include "capteur/ConstantesCapteur.h"
#include "capteur/ModeleCapteur.h"

namespace vilmaro {

namespace {

constexpr int NbrePointsCCD = 500;

} // namespace

int Tspectro::horlogeCCD() const {
  if (profil().commandeHorloge == nullptr) return 52;
  if (couleurSpectro == TcouleurSpectro::csBleu) return 52;
  if (couleurSpectro == TcouleurSpectro::csNoirNew) return 32;
  return deltatCCD;
}

void Tspectro::choisitGeneration(TcouleurSpectro couleur) {
  couleurSpectro = couleur;
  deltatCCD = horlogeCCD();
}

std::string Tspectro::getCommande() {
  deltatCCD = horlogeCCD();
  const TprofilModele& p = profil();
  if (p.commandeHorloge == nullptr) return {};
  return p.commandeHorloge(NbrePointsCCD, deltatCCD, isPylexLab);
}

std::string Tspectro::commandeLecture(int n, int p) const {
  return profil().commandeLecture(n, p);
}

std::string Tspectro::getLanceSpectre() {
  if (poseUnique())
    FnbrePose = 0;
  else if (FnbrePose <= 0)
    FnbrePose = 22;
  std::string c = commandeLecture(FnbrePose, Fpose);
  indice = 0;
  return c;
}

std::string Tspectro::getLanceBeer() {
  if (!poseBeerExiste()) {
    // No Beer exposure yet: an ordinary reading, and no Beer blank to compare with.
    std::string c = getLanceSpectre();
    blancBeer = 0;
    blancBeerFait = false;
    return c;
  }
  if (!poseUnique()) FnbrePoseBeer = 0;
  std::string c = commandeLecture(FnbrePoseBeer, FposeBeer);
  indice = 0;
  return c;
}

void Tspectro::setPose(int p) {
  p = std::min(p, profil().poseMaxi);
  p = std::max(p, poseMini);
  Fpose = p;
  if (poseUnique()) return;
  // The count i in 1..b for which i x p x 0.0104 lies nearest a whole number. The
  // distances are compared exactly, in millionths, so the first of equal counts wins.
  const int b = std::clamp(500 / p, 1, 50);
  FnbrePose = 1;
  std::int64_t meilleur = 1000000;
  for (int i = 1; i <= b; ++i) {
    const std::int64_t x = std::int64_t{i} * p * 10400; // in millionths
    const std::int64_t reste = x % 1000000;
    const std::int64_t d = std::min(reste, 1000000 - reste);
    if (d < meilleur) {
      FnbrePose = i;
      meilleur = d;
    }
  }
}

void Tspectro::restaurePoses(int pose, int nbrePose, int poseBeer, int nbrePoseBeer) {
  Fpose = pose;
  FnbrePose = nbrePose;
  FposeBeer = poseBeer;
  FnbrePoseBeer = nbrePoseBeer;
}

void Tspectro::setPoseBeer(int p) {
  p = std::min(p, profil().poseMaxi);
  p = std::max(p, 2);
  FposeBeer = p;
}

int Tspectro::MinMax(int oldP, int newP) const {
  const double sat = saturation(Fpylex);
  const std::int64_t plafond = arrondiPair(0.94 * sat);
  if (newP == 0) return sature32(plafond);
  const std::int64_t cible = arrondiPair(static_cast<double>(oldP) * 0.98 * sat / newP);
  return sature32(std::min(plafond, cible));
}

} // namespace vilmaro
