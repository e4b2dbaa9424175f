// SPDX-License-Identifier: GPL-3.0-or-later
// Whatever the interface sends and whatever the settings file holds, the spectrum
// model's reference operations, readers and command builders must not crash, index
// outside its rows or leave their documented ranges.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "capteur/ModeleCapteur.h"
#include "modele/FichierReglagesMemoire.h"
#include "modele/ValeurManquante.h"

using namespace vilmaro;

namespace {

// std::abort makes the fuzzer record the input as a crash in any build, whereas NDEBUG would
// remove an assert.
void verifie(bool condition) {
  if (!condition) std::abort();
}

// Raw values: the decoders give 1..65536, -1..32767, 0..1024, 0..65535 or 0..255, but a
// lost byte or a corrupt frame may give anything.
std::int32_t valeurBrute(FuzzedDataProvider& d) {
  // Picks one of four ranges, so most values stay within bounded ranges while one case in four can
  // be any 32-bit value.
  switch (d.ConsumeIntegralInRange<int>(0, 3)) {
  case 0:
    return d.ConsumeIntegralInRange<std::int32_t>(0, 255);
  case 1:
    return d.ConsumeIntegralInRange<std::int32_t>(-1, 65536);
  case 2:
    return d.ConsumeIntegralInRange<std::int32_t>(9000, 12000);
  default:
    return d.ConsumeIntegral<std::int32_t>();
  }
}

// Chooses a reading kind from 0..7 and calls getLanceSpectre, then stores 0..520 points, past a
// full frame, so a row that overflows is exercised. Each point is either a fresh raw value or the
// shared background value.
void remplitRangee(Tspectro& s, FuzzedDataProvider& d) {
  const auto lecture = static_cast<TLectureSpectro>(d.ConsumeIntegralInRange<int>(0, 7));
  s.setLectureSpectro(lecture);
  s.getLanceSpectre();
  const int n = d.ConsumeIntegralInRange<int>(0, 520); // a ZVT frame holds 509 bytes
  const std::int32_t fond = valeurBrute(d);
  for (int j = 0; j < n; ++j) s.stockePoint(d.ConsumeBool() ? valeurBrute(d) : fond);
}

// Each key is independently absent, an integer, or a string of up to 12 characters, so load meets
// missing, mistyped and out-of-range settings.
void chargeReglages(Tspectro& s, FuzzedDataProvider& d) {
  FichierReglagesMemoire f;
  static const char* const cles[] = {"Pylex", "Vert", "Zero",          "Beer",     "couleur",
                                     "n",     "m",    "transmittance", "debutZVT", "finZVT"};
  for (const char* cle : cles) {
    if (!d.ConsumeBool()) continue;
    if (d.ConsumeBool())
      f.WriteInteger("Spectro", cle, d.ConsumeIntegral<int>());
    else
      f.WriteString("Spectro", cle, d.ConsumeRandomLengthString(12));
  }
  s.load("Spectro", f);
}

// The ranges the model must keep after every step. For example, ZVT allows an exposure up to 255
// and nbrePose 0..2, while other interfaces allow up to 98 and 1..50.
void verifieEtat(const Tspectro& s) {
  verifie(s.indiceVert <= indiceSpectreMax);
  verifie(s.debutSpectreZVT >= 4 && s.debutSpectreZVT <= 33);
  verifie(s.finSpectreZVT >= 299 && s.finSpectreZVT <= 492);
  verifie(s.indiceBeer() >= 3 && s.indiceBeer() <= 497);
  // The last cell of every spectrum row must stay 0.
  for (const auto& rangee : s.spectre) verifie(rangee[indiceSpectreMax] == 0);
  const int poseMax = s.pylex() == Tpylex::oZVT ? 255 : 98;
  verifie(s.pose() >= 0 && s.pose() <= poseMax);
  verifie(s.poseBeer() >= 0 && s.poseBeer() <= 255);
  if (s.pylex() == Tpylex::oZVT)
    verifie(s.nbrePose() >= 0 && s.nbrePose() <= 2);
  else
    verifie(s.nbrePose() >= 1 && s.nbrePose() <= 50);
}

// Any index, out of range included, must give either ValeurManquante or a non-NaN absorbance
// within 0..2, or 0..100 in transmittance.
void lit(Tspectro& s, FuzzedDataProvider& d) {
  const auto i = d.ConsumeIntegral<indiceSpectre>();
  const double a = s.getAbsorbance(i);
  if (a != ValeurManquante) {
    verifie(!std::isnan(a));
    verifie(s.isTransmittance ? (a >= 0 && a <= 100) : (a >= 0 && a <= 2));
  }
  s.getAffAbs(i);
  const double beer = s.AbsBeer();
  verifie(beer >= 0 && beer <= 1.9);
  // valeurAff is set to missing or to the Beer absorbance, so AffVoltmetre meets both cases.
  s.valeurAff = d.ConsumeBool() ? ValeurManquante : beer;
  s.AffVoltmetre();
  s.getLambda(i);
  // IndiceLambda must map any double the provider yields, extremes included, to an index below
  // NbrePointsLus.
  verifie(s.IndiceLambda(d.ConsumeFloatingPoint<double>()) < NbrePointsLus);
  verifie(s.getIndiceBleu() < NbrePointsLus && s.getIndiceRouge() < NbrePointsLus);
  s.getLambdaBeer();
}

} // namespace

// lambdaFiltreVert is a global, so each input sets it and the end restores the default, keeping
// one input from affecting the next.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  FuzzedDataProvider d(donnees, taille);
  // The green filter's wavelength comes unclamped from the settings.
  lambdaFiltreVert =
      d.ConsumeBool() ? d.ConsumeIntegralInRange<int>(-100000, 100000) : lambdaFiltreVertDefaut;
  Tspectro s;
  if (d.ConsumeBool()) chargeReglages(s, d);
  s.couleurSpectro = static_cast<TcouleurSpectro>(d.ConsumeIntegralInRange<int>(0, 2));
  s.isTransmittance = d.ConsumeBool();
  s.isPylexLab = d.ConsumeBool();

  // At most 64 operations per input, fewer when the bytes run out; verifieEtat checks the state
  // after each one.
  for (int pas = 0; pas < 64 && d.remaining_bytes() > 0; ++pas) {
    switch (d.ConsumeIntegralInRange<int>(0, 15)) {
    case 0:
      remplitRangee(s, d);
      break;
    case 1:
      s.affecteNoir();
      break;
    case 2:
      s.affecteVert();
      break;
    case 3:
      s.debutBlanc();
      break;
    case 4:
      s.affecteBlanc();
      break;
    case 5:
      s.affecteBlancManuel();
      break;
    case 6:
      s.affecteBlancBeer();
      break;
    case 7:
      lit(s, d);
      break;
    case 8:
      s.setIndiceBeer(d.ConsumeIntegral<indiceSpectre>());
      break;
    case 9:
      s.setLambdaBeer(d.ConsumeIntegral<int>());
      break;
    case 10:
      s.setPose(d.ConsumeIntegral<int>());
      break;
    case 11:
      s.setPoseBeer(d.ConsumeIntegral<int>());
      break;
    case 12:
      s.MinMax(d.ConsumeIntegral<int>(), d.ConsumeIntegral<int>());
      break;
    case 13:
      s.setPylex(static_cast<Tpylex>(d.ConsumeIntegralInRange<int>(0, 7)));
      break;
    case 14: {
      // For ZVT the timing command must be empty, and a launch command must never be empty.
      const std::string timing = s.getCommande();
      const std::string lecture = d.ConsumeBool() ? s.getLanceBeer() : s.getLanceSpectre();
      verifie(!lecture.empty());
      verifie(s.pylex() != Tpylex::oZVT || timing.empty());
      break;
    }
    // Case 15: storing and then loading into a fresh model must keep the interface model.
    default: {
      FichierReglagesMemoire f;
      s.store("Spectro", f);
      Tspectro t;
      t.load("Spectro", f);
      verifie(t.pylex() == s.pylex());
      break;
    }
    }
    verifieEtat(s);
  }
  // Reached only when no check aborted.
  lambdaFiltreVert = lambdaFiltreVertDefaut;
  return 0;
}
