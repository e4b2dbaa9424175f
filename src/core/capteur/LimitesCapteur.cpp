// SPDX-License-Identifier: GPL-3.0-or-later
#include "capteur/LimitesCapteur.h"

#include "capteur/ConstantesCapteur.h"
#include "capteur/LambdaTravail.h"
#include "capteur/ModeleCapteur.h"

namespace vilmaro {

// Only the exposure range depends on the model. A model whose poseMaxi is 98 gives an exposure
// range of 4..98.
TLimitesCapteur LimitesCapteur(const Tspectro& spectro) {
  return {
      {TLambdaTravail::Mini, TLambdaTravail::Maxi},
      {poseMini, static_cast<double>(spectro.profil().poseMaxi)},
      {lambdaFiltreVertMini, lambdaFiltreVertMaxi},
  };
}

} // namespace vilmaro
