// SPDX-License-Identifier: GPL-3.0-or-later
#include "capteur/ModeleCapteur.h"

#include <algorithm>
#include <cmath>

#include "capteur/Arrondi.h"
#include "langue/Messages.h"
#include "modele/FormatNombre.h"
#include "modele/ValeurManquante.h"
#include "modele/ZVTUTIL.h"

namespace vilmaro {

Tspectro::Tspectro() : TCourbe("A", "", "") {
  // The green reference must exist before the working point is set, or it is ignored.
  indiceVert = 154;
  setIndiceBeer(358);
}

std::string Tspectro::getNomSpectro() const {
  switch (couleurSpectro) {
  case TcouleurSpectro::csAuto:
    return Texte(deltatCCD == 32 ? TMessage::SpectroNoirReconnu : TMessage::SpectroBleuReconnu);
  case TcouleurSpectro::csBleu:
    return Texte(TMessage::SpectroBleu);
  case TcouleurSpectro::csNoirNew:
    return Texte(TMessage::SpectroNoirNouveau);
  }
  return {};
}

void Tspectro::setPylex(Tpylex modele) {
  // An unknown model is the first one.
  Fpylex = profilModele(modele).modele;
  if (!poseUnique()) {
    if (Fpose > 98) Fpose = 98;
    if (FnbrePose < 1) FnbrePose = 22;
  } else if (FnbrePose > 2) {
    FnbrePose = 2;
  }
}

void Tspectro::setLectureSpectro(TLectureSpectro lecture) {
  FlectureSpectro = lecture;
  switch (lecture) {
  case TLectureSpectro::lsBlanc:
  case TLectureSpectro::lsBlancManuel:
    codeSpectre = TcodeSpectre::csBlanc;
    break;
  case TLectureSpectro::lsNoir:
    codeSpectre = TcodeSpectre::csNoir;
    break;
  default:
    codeSpectre = TcodeSpectre::csBrut;
    break;
  }
}

bool Tspectro::getNoirFait() const {
  return profil().noirFait.contient(zeroSpectro);
}

// --- wavelength scale

double Tspectro::getPasLambda() const {
  if (poseUnique()) return finSpectreZVT < 400 ? 1.6 : 0.8;
  return deltatCCD == 32 ? 0.98 : 0.8;
}

double Tspectro::getLambda(indiceSpectre i) const {
  if (FechelleLampe) {
    const auto& [a, b, c] = FechelleLampe->coefficients;
    const double x = static_cast<double>(i);
    return a + (b + c * x) * x;
  }
  // Without a green reference the scale is the fixed one IndiceLambda uses, so that a
  // point read back gives the wavelength it was chosen for.
  if (indiceVert == 0) return static_cast<double>(i) + 350;
  return getPasLambda() * (static_cast<int>(i) - static_cast<int>(indiceVert)) + lambdaFiltreVert;
}

indiceSpectre Tspectro::IndiceLambda(double l) const {
  // Rounded before the green point is added, so that halves go to the even step.
  double n = indiceVert == 0 ? std::nearbyint(l) - 350 // 400 nm at point 50, 800 nm at point 450
                             : std::nearbyint((l - lambdaFiltreVert) / getPasLambda()) + indiceVert;
  if (FechelleLampe) {
    // The point whose wavelength is l on the lamp's curve: Newton's steps from its line.
    const auto& [a, b, c] = FechelleLampe->coefficients;
    double x = (l - a) / b;
    for (int k = 0; k < 6 && std::isfinite(x); ++k)
      x -= (a + (b + c * x) * x - l) / (b + 2 * c * x);
    n = std::nearbyint(x);
  }
  // Without a green reference too: a wavelength below 350 nm must not wrap around to a
  // point far outside the arrays.
  if (!(n >= 0)) return 0;
  if (n > NbrePointsLus - 1) return NbrePointsLus - 1;
  return static_cast<indiceSpectre>(n);
}

void Tspectro::appliqueEchelleLampe(const TechelleLampe& echelle) {
  const int lambda = getLambdaBeer();
  FechelleLampe = echelle;
  setLambdaBeer(lambda);
}

indiceSpectre Tspectro::getIndiceBleu() const {
  indiceSpectre i = IndiceLambda(400);
  if (poseUnique() && i < debutSpectreZVT) i = static_cast<indiceSpectre>(debutSpectreZVT);
  return i;
}

indiceSpectre Tspectro::getIndiceRouge() const {
  indiceSpectre i = IndiceLambda(800);
  if (poseUnique() && i > finSpectreZVT) i = static_cast<indiceSpectre>(finSpectreZVT);
  return i;
}

void Tspectro::setIndiceBeer(indiceSpectre i) {
  if (indiceVert == 0) return;
  i = std::max(i, getIndiceBleu());
  i = std::max<indiceSpectre>(i, 3);
  i = std::min(i, getIndiceRouge());
  i = std::min<indiceSpectre>(i, 497);
  // The Beer sums read three points on each side: a scale whose 800 nm lies below
  // point 3 (an odd filter wavelength from the settings) must not push it off the row.
  i = std::max<indiceSpectre>(i, 3);
  FindiceBeer = i;
  oublieBlancBeer();
}

void Tspectro::setLambdaBeer(int lambda) {
  if (lambda >= 400 && lambda <= 800) setIndiceBeer(IndiceLambda(lambda));
}

int Tspectro::getLambdaBeer() const {
  return static_cast<int>(arrondiPair(getLambda(FindiceBeer)));
}

// --- results

Tspectro::SommesLumiere Tspectro::sommesAutour(indiceSpectre i) const {
  int lo = static_cast<int>(i) - 3;
  int hi = static_cast<int>(i) + 3;
  if (lo < 0) {
    lo = 0;
    hi = 2 * i;
  }
  if (hi > NbrePointsLus - 1) {
    hi = NbrePointsLus - 1;
    lo = NbrePointsLus - 7;
  }
  const auto& brut = rangee(TcodeSpectre::csBrut);
  const auto& blanc = rangee(TcodeSpectre::csBlanc);
  SommesLumiere r;
  for (int j = lo; j <= hi; ++j) {
    r.S += static_cast<double>(brut[j]) - zeroSpectro;
    r.B += static_cast<double>(blanc[j]) - zeroSpectro;
  }
  r.seuil = static_cast<double>(hi - lo + 1) * signalMini(Fpylex);
  return r;
}

namespace {

bool sombre(double S, double B, double seuil) {
  return S <= seuil || B <= seuil || S < FractionLumiereMini * B;
}

} // namespace

bool Tspectro::lumiereInsuffisante(indiceSpectre i) const {
  const SommesLumiere l = sommesAutour(i);
  return sombre(l.S, l.B, l.seuil);
}

bool Tspectro::faisceauSombre(bool beer) const {
  // The blank row brought to the Beer exposure by the Beer blank's light.
  double echelle = 1;
  if (beer && blancBeerFait && blancBeer > 0) {
    const double b = sommesAutour(FindiceBeer).B;
    if (b > 0) echelle = blancBeer / b;
  }
  bool compare = false;
  for (int i = getIndiceBleu(); i <= getIndiceRouge(); ++i) {
    const SommesLumiere l = sommesAutour(static_cast<indiceSpectre>(i));
    if (l.B <= l.seuil) continue; // no blank light here to compare with
    compare = true;
    if (l.S >= FractionFaisceauMini * echelle * l.B) return false;
  }
  return compare;
}

bool Tspectro::lumiereInsuffisanteBeer() const {
  const SommesLumiere l = sommesAutour(FindiceBeer);
  const double B = blancBeerFait && blancBeer > 0 ? blancBeer : l.B;
  // A dye too strong for the working wavelength still lets the rest of the beam through:
  // it reads at the ceiling, flagged out of range, rather than as a dark cuvette.
  return B <= l.seuil || faisceauSombre(true);
}

double Tspectro::getAbsorbance(indiceSpectre i) const {
  const auto [S, B, t] = sommesAutour(i);
  if (sombre(S, B, t)) return ValeurManquante;
  const double r = S / B;
  if (isTransmittance) {
    const double T = 100 * r;
    if (!(T <= 100)) return ValeurManquante;
    return T;
  }
  const double A = -std::log10(r);
  if (A > 2) return 2;
  if (A < 0) return ValeurManquante;
  return A;
}

double Tspectro::getIntensite(indiceSpectre i) const {
  if (!getNoirFait()) return ValeurManquante;
  const double plage = static_cast<double>(saturation(Fpylex)) - zeroSpectro;
  if (!(plage > 0) || i >= NbrePointsLus) return ValeurManquante;
  const double brut = rangee(TcodeSpectre::csBrut)[i];
  return 100 * (brut - zeroSpectro) / plage;
}

std::string Tspectro::getAffAbs(indiceSpectre i) const {
  const double v = getAbsorbance(i);
  // A missing value reads as missing, as in the other readouts.
  if (v == ValeurManquante) return (isTransmittance ? "T=" : "A=") + Texte(TMessage::ValeurErreur);
  if (isTransmittance) return "T=" + std::to_string(arrondiPair(v)) + "%";
  return "A=" + FloatToStrPoint(v);
}

std::string Tspectro::TexteLecture(double valeur) const {
  const std::string nom = isTransmittance ? "T=" : "A=";
  if (valeur == ValeurManquante || !std::isfinite(valeur))
    return nom + Texte(TMessage::ValeurErreur);
  if (isTransmittance) return nom + FormatFixe(valeur, 4, 1) + " %";
  return nom + FormatFixe(valeur, 4, 3);
}

double Tspectro::AbsBeer() const {
  if (lumiereInsuffisanteBeer()) return ValeurManquante;
  const auto& brut = rangee(TcodeSpectre::csBrut);
  const auto& blanc = rangee(TcodeSpectre::csBlanc);
  double B = 0;
  double S = 0;
  for (int j = FindiceBeer - 3; j <= FindiceBeer + 3; ++j) {
    B += static_cast<double>(blanc[j]) - zeroSpectro;
    S += static_cast<double>(brut[j]) - zeroSpectro;
  }
  if (blancBeerFait && blancBeer > 0) B = blancBeer;
  if (S == 0) return 0; // the division fails
  const double r = B / S;
  if (!(r > 0)) return 0; // the logarithm fails
  const double A = std::log10(r);
  if (!(A <= PlafondAbsorbanceBeer)) return PlafondAbsorbanceBeer;
  if (A < 0) return 0;
  return A;
}

double Tspectro::AbsBeerEn(indiceSpectre i) const {
  if (i == FindiceBeer) return AbsBeer();
  i = std::clamp<indiceSpectre>(i, 3, 497);
  double echelle = 1;
  if (blancBeerFait && blancBeer > 0) {
    const double b = sommesAutour(FindiceBeer).B;
    if (b > 0) echelle = blancBeer / b;
  }
  const SommesLumiere l = sommesAutour(i);
  const double B = l.B * echelle;
  if (B <= l.seuil || faisceauSombre(true)) return ValeurManquante;
  if (l.S == 0) return 0;
  const double r = B / l.S;
  if (!(r > 0)) return 0;
  const double A = std::log10(r);
  if (!(A <= PlafondAbsorbanceBeer)) return PlafondAbsorbanceBeer;
  return std::max(A, 0.0);
}

std::string Tspectro::AffVoltmetre() {
  return AffVoltmetre(valeurAff);
}

std::string Tspectro::AffVoltmetre(double valeur) const {
  if (valeur == ValeurManquante) return "  " + Texte(TMessage::ValeurErreur);
  if (isTransmittance) return FormatFixe(valeur, 3, 1) + " %";
  return FormatFixe(valeur, 3, 2);
}

void Tspectro::stockePoint(std::int32_t valeur) {
  if (indice >= 0 && indice < NbrePointsLus) rangee(codeSpectre)[indice] = valeur;
  ++indice;
}

} // namespace vilmaro
