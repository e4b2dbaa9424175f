// SPDX-License-Identifier: GPL-3.0-or-later
#include "analyse/Sante.h"

#include <algorithm>
#include <cmath>

#include "capteur/ModeleCapteur.h"
#include "capteur/PoseEmission.h"
#include "langue/Messages.h"
#include "modele/FormatNombre.h"
#include "modele/ValeurManquante.h"

namespace vilmaro {

namespace {

// Gives ValeurManquante when the reference was never taken, so that no age is made up.
double age(const std::optional<std::uint64_t>& instant, std::uint64_t maintenant) {
  if (!instant) return ValeurManquante;
  return AgeInstant(*instant, maintenant);
}

} // namespace

Tsante EvalueSante(const Tspectro& s, std::uint64_t maintenant) {
  Tsante r;
  const TsuiviMesures& suivi = s.suivi;
  // A flag left false gives no age even when an instant is recorded.
  r.blancAge = s.blancFait ? age(suivi.instantBlanc, maintenant) : ValeurManquante;
  r.noirAge = s.getNoirFait() ? age(suivi.instantNoir, maintenant) : ValeurManquante;
  r.deriveLampe = suivi.deriveLampe ? *suivi.deriveLampe : ValeurManquante;
  // With no measurement yet, only the reference ages and the lamp drift are filled in.
  if (!suivi.derniereMesure) return r;

  const bool beer = *suivi.derniereMesure == TLectureSpectro::lsBeer;
  // An emission spectrum read as a Beer point is still checked like an absorbance reading.
  if (s.isEmission && !beer) {
    r.emission = true;
    r.saturation = s.emissionSaturee();
    // A missing or too-low peak makes every point from blue to red, both included, faint: indices
    // 100..900 give 801.
    const double pic = s.picEmission();
    // The whole spectrum is too faint, every point of it.
    if (pic == ValeurManquante || pic < LumiereEmissionMini)
      r.lumiereFaible = s.getIndiceRouge() - s.getIndiceBleu() + 1;
    return r;
  }
  // A Beer reading looks only at the 7 points around its wavelength.
  const int debut = beer ? s.indiceBeer() - 3 : s.getIndiceBleu();
  const int fin = beer ? s.indiceBeer() + 3 : s.getIndiceRouge();
  const auto& brut = s.rangee(TcodeSpectre::csBrut);
  const std::int32_t niveau = saturation(s.pylex());
  // Stops at the first raw count at or above the exposure's saturation level.
  for (int j = debut; j <= fin && !r.saturation; ++j) r.saturation = brut[j] >= niveau;

  if (beer) {
    r.lumiereFaible = s.lumiereInsuffisanteBeer() ? 1 : 0;
  } else {
    // A dark beam makes every point of the window count as faint.
    const bool sombre = s.faisceauSombre(false);
    for (int j = debut; j <= fin; ++j)
      r.lumiereFaible += sombre || s.lumiereInsuffisante(static_cast<indiceSpectre>(j)) ? 1 : 0;
  }
  return r;
}

std::string TexteSante(const Tsante& sante) {
  std::string t;
  const auto ajoute = [&t](const std::string& etat) { t += (t.empty() ? "" : " · ") + etat; };
  if (sante.saturation)
    ajoute(Texte(sante.emission ? TMessage::SanteSaturationEmission : TMessage::SanteSaturation));
  if (sante.lumiereFaible > 0)
    ajoute(Texte(sante.emission ? TMessage::SanteLumiereFaibleEmission
                                : TMessage::SanteLumiereFaible));
  // The older of the two references is the one to take again.
  double age = -1;
  // In emission the blank is no reference, so only the dark's age counts. Starting from −1, no age
  // at all tells nothing.
  for (const double a : {sante.emission ? ValeurManquante : sante.blancAge, sante.noirAge})
    if (a != ValeurManquante && std::isfinite(a)) age = std::max(age, a);
  // The age is in seconds and is shown in whole minutes: 2100 s shows 35.
  if (age >= AgeMaxiReference)
    ajoute(Texte(TMessage::SanteReferenceAncienne,
                 {std::to_string(static_cast<long long>(age / 60))}));
  const double d = sante.deriveLampe;
  // The sign is dropped, so a fall of 2.4 % is told like a rise.
  if (d != ValeurManquante && std::isfinite(d) && std::fabs(d) >= SeuilDeriveLampe)
    ajoute(Texte(TMessage::SanteDeriveLampe, {FormatFixe(std::fabs(d), 3, 1)}));
  return t;
}

} // namespace vilmaro
