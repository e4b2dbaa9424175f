// The commands that set the CCD timing and start a reading, and the exposure setters.
#include <algorithm>
#include <cstdint>
#include <string>

#include "capteur/Arrondi.h"
#include "capteur/ModeleCapteur.h"

namespace vilmaro {

namespace {

void ajouteOctet(std::string& s, std::int64_t v) {
  s.push_back(static_cast<char>(static_cast<unsigned char>(v & 0xFF)));
}

// Little-endian, as the PylexLab reads its binary commands.
void ajouteMot16(std::string& s, std::int64_t v) {
  ajouteOctet(s, v);
  ajouteOctet(s, v >> 8);
}

constexpr int NbrePointsCCD = 500;

} // namespace

std::string Tspectro::getCommande() {
  if (couleurSpectro == TcouleurSpectro::csBleu) deltatCCD = 52;
  if (couleurSpectro == TcouleurSpectro::csNoirNew) deltatCCD = 32;
  const std::string points = std::to_string(NbrePointsCCD);
  const std::string dt = std::to_string(deltatCCD);
  switch (Fpylex) {
  case Tpylex::oZVT2:
    return "WPE 1 " + points + " " + dt + " 1 8";
  case Tpylex::oZVK:
    return "YPE " + points + " 0 0 " + dt + " A 2";
  case Tpylex::oAmbulant:
    return "ZAPL1 0 " + points + " " + dt + " 1";
  case Tpylex::oZVT:
    deltatCCD = 52; // the ZVT takes no timing command
    return {};
  case Tpylex::oPylexLab: {
    std::string c;
    ajouteOctet(c, 0x69);
    ajouteOctet(c, 0x01);
    ajouteMot16(c, NbrePointsCCD);
    ajouteMot16(c, deltatCCD);
    ajouteOctet(c, 0x01); // 1 on 24 bits
    ajouteOctet(c, 0x00);
    ajouteOctet(c, 0x00);
    if (isPylexLab) ajouteOctet(c, 0x01);
    ajouteOctet(c, 0x00);
    return c;
  }
  case Tpylex::oZVK2:
    return "WPE 1 " + points + " " + dt + " 1 4";
  }
  return {};
}

std::string Tspectro::commandeLecture(int n, int p) const {
  const std::string tn = std::to_string(n);
  const std::string tp = std::to_string(p);
  switch (Fpylex) {
  case Tpylex::oZVT2:
  case Tpylex::oZVK2:
    return "WSPECTRO " + tn + " " + tp;
  case Tpylex::oZVK:
    return "YTELE A 0 " + tp + " " + tn; // exposure first
  case Tpylex::oAmbulant:
    return "ZSPECTRO " + tn + " " + tp;
  case Tpylex::oZVT:
    return "XUTIL1 " + tn + " " + tp + " 1 244";
  case Tpylex::oPylexLab: {
    std::string c;
    ajouteOctet(c, 0x17);
    ajouteOctet(c, n);
    ajouteMot16(c, p);
    return c;
  }
  }
  return {};
}

std::string Tspectro::getLanceSpectre() {
  if (estZVT())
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
  if (!estZVT()) FnbrePoseBeer = 0;
  std::string c = commandeLecture(FnbrePoseBeer, FposeBeer);
  indice = 0;
  return c;
}

void Tspectro::setPose(int p) {
  p = std::min(p, estZVT() ? 255 : 98);
  p = std::max(p, 4);
  Fpose = p;
  if (estZVT()) return;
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

void Tspectro::setPoseBeer(int p) {
  p = std::min(p, estZVT() ? 255 : 98);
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
