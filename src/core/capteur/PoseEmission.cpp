// SPDX-License-Identifier: GPL-3.0-or-later
// The emission spectrum's exposure: the light of the source, read at each step, sets the next.
#include "capteur/PoseEmission.h"

#include <algorithm>
#include <cmath>

#include "capteur/ModeleCapteur.h"
#include "modele/ValeurManquante.h"

namespace vilmaro {

namespace {

// The largest step at once: a dark reading (a slide, the source switched off) would
// else send the exposure to its end, and the next light to saturation.
constexpr double FacteurMaxi = 8;

} // namespace

int PoseEmissionSuivante(int pose, double picPourcent, bool sature, int poseMin, int poseMax) {
  const int bornee = std::clamp(pose, poseMin, poseMax);
  const bool dansFenetre =
      !sature && picPourcent >= PicEmissionMini && picPourcent <= PicEmissionMaxi;
  if (dansFenetre || picPourcent == ValeurManquante || std::isnan(picPourcent)) return bornee;
  double facteur = 0;
  if (sature)
    facteur = 1.0 / 3; // the height above saturation is unknown: well down, then refined
  else if (picPourcent <= PicEmissionVise / FacteurMaxi)
    facteur = FacteurMaxi;
  else
    facteur = PicEmissionVise / picPourcent;
  int suivante = static_cast<int>(std::lround(pose * facteur));
  // A step always moves: at short exposures the rounding would else keep it.
  if (facteur > 1) suivante = std::max(suivante, pose + 1);
  if (facteur < 1) suivante = std::min(suivante, pose - 1);
  return std::clamp(suivante, poseMin, poseMax);
}

double Tspectro::picEmission() const {
  double pic = ValeurManquante;
  for (int i = getIndiceBleu(); i <= getIndiceRouge(); ++i) {
    const double v = getIntensite(static_cast<indiceSpectre>(i));
    if (v != ValeurManquante && (pic == ValeurManquante || v > pic)) pic = v;
  }
  return pic;
}

bool Tspectro::emissionSaturee() const {
  const auto& brut = rangee(TcodeSpectre::csBrut);
  const std::int32_t niveau = saturation(Fpylex);
  for (int i = getIndiceBleu(); i <= getIndiceRouge(); ++i)
    if (brut[static_cast<std::size_t>(i)] >= niveau) return true;
  return false;
}

bool Tspectro::ajustePoseEmission() {
  if (poseFixe || !getNoirFait()) return false;
  const int avant = Fpose;
  setPose(
      PoseEmissionSuivante(Fpose, picEmission(), emissionSaturee(), poseMini, profil().poseMaxi));
  return Fpose != avant;
}

} // namespace vilmaro
