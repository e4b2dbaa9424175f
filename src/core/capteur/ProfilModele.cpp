// SPDX-License-Identifier: GPL-3.0-or-later
#include "capteur/ProfilModele.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

namespace vilmaro {

namespace {

constexpr std::int32_t kIntMini = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kIntMaxi = std::numeric_limits<std::int32_t>::max();
// Capacity of the identification text.
constexpr std::size_t kLongueurVersion = 255;
constexpr std::uint32_t kTicksIdentification = 18;
constexpr std::uint32_t kTicksIdent = 6;

bool contient(const std::string& texte, const char* motif) {
  return texte.find(motif) != std::string::npos;
}

void ajouteOctet(std::string& s, std::int64_t v) {
  s.push_back(static_cast<char>(static_cast<unsigned char>(v & 0xFF)));
}

// Little-endian, as the PylexLab reads its binary commands.
void ajouteMot16(std::string& s, std::int64_t v) {
  ajouteOctet(s, v);
  ajouteOctet(s, v >> 8);
}

std::uint16_t mot(std::uint8_t premier, std::uint8_t second) {
  return static_cast<std::uint16_t>(premier | (second << 8));
}

// --- the points: the first byte received is the low one

std::int32_t pointComplement16(std::uint8_t premier, std::uint8_t second) {
  return 65536 - mot(premier, second);
}

std::int32_t pointZVK(std::uint8_t premier, std::uint8_t second) {
  const std::int32_t w = mot(premier, second);
  return w > 32767 ? -1 : 32767 - w;
}

std::int32_t pointAmbulant(std::uint8_t premier, std::uint8_t second) {
  // A left-aligned 10-bit value; 1024 - v cannot wrap since v <= 1023.
  const std::uint16_t v = static_cast<std::uint16_t>(4 * second + (premier >> 6));
  return static_cast<std::uint16_t>(1024 - v);
}

std::int32_t pointZVT(std::uint8_t premier, std::uint8_t /*second*/) {
  return 255 - premier;
}

std::int32_t pointPylexLab(std::uint8_t premier, std::uint8_t second) {
  return static_cast<std::uint16_t>(4096 - mot(premier, second));
}

// --- the frames: what a stretch shifted by a lost and an added byte looks like

// Word k of a two-byte frame, read from its first byte (decalage 0) or one byte on.
std::int32_t motTrame(std::span<const std::uint8_t> t, std::size_t k, std::size_t decalage) {
  return t[2 * k + decalage] | (t[2 * k + decalage + 1] << 8);
}

// The CCD's neighbouring points differ by little: a frame's high bytes change slowly and its
// low bytes carry the noise. In a stretch shifted by one byte the halves swap, and read one
// byte on that stretch becomes the smooth one. Each step weighs how much smoother it is read
// one byte on; a run of steps that adds up to kSeuilDecalage is a shifted stretch. A step
// weighs at most kPoidsMaxi, so that the CCD's own steps (the newer one read at the older
// clock drops every eighth cell) cannot add up alone.
constexpr double kPoidsMaxi = 4;
constexpr double kSeuilDecalage = 13;
constexpr double kBruitMot = 16; // counts below which a step is no evidence

double pasMedian(std::span<const std::uint8_t> t);

// Read one byte on, a shifted stretch is the spectrum itself, whose steps are the noise's
// where it changes slowly: a step far above the frame's noise read one byte on is no
// evidence for a shift (the sharp flanks of a lamp's lines, read either way).
constexpr double kPasDecaleBruits = 8;

bool alignementConstant(std::span<const std::uint8_t> t) {
  const std::size_t mots = t.size() / 2;
  const double pasLisse = kBruitMot + kPasDecaleBruits * pasMedian(t);
  double somme = 0;
  for (std::size_t k = 0; k + 3 <= mots; ++k) {
    const double pas = std::abs(motTrame(t, k + 1, 0) - motTrame(t, k, 0));
    const double pasDecale = std::abs(motTrame(t, k + 1, 1) - motTrame(t, k, 1));
    double poids = std::log2((pas + kBruitMot) / (pasDecale + kBruitMot));
    if (pasDecale > pasLisse) poids = std::min(poids, 0.0);
    somme = std::max(0.0, somme + std::clamp(poids, -kPoidsMaxi, kPoidsMaxi));
    if (somme >= kSeuilDecalage) return false;
  }
  return true;
}

// A lamp's line stands as far out of its neighbours as a few shifted words do, but on flanks
// of its own: leaving out the window's end words that are not far (a narrow line's tails,
// each between its neighbours), a neighbour of what is left differs from the word beyond it
// by more than the frame's noise (the median step between neighbouring words), where the
// neighbours of a shifted stretch in a smooth run are as flat as the noise.
constexpr double kFlancBruits = 4;

double pasMedian(std::span<const std::uint8_t> t) {
  const std::size_t mots = t.size() / 2;
  std::vector<std::int32_t> pas;
  pas.reserve(mots);
  for (std::size_t k = 0; k + 1 < mots; ++k)
    pas.push_back(std::abs(motTrame(t, k + 1, 0) - motTrame(t, k, 0)));
  if (pas.empty()) return 0;
  std::nth_element(pas.begin(), pas.begin() + static_cast<long>(pas.size() / 2), pas.end());
  return pas[pas.size() / 2];
}

bool raieDeLampe(std::span<const std::uint8_t> t, std::size_t a, std::size_t longueur,
                 std::int32_t milieu, std::int32_t ecart, double seuil) {
  const std::size_t mots = t.size() / 2;
  auto w = [&](std::size_t k) { return motTrame(t, k, 0); };
  auto entre = [&](std::size_t k, std::size_t x, std::size_t y) {
    return std::min(w(x), w(y)) <= w(k) && w(k) <= std::max(w(x), w(y));
  };
  std::size_t debut = a, fin = a + longueur; // the window is [debut, fin)
  if (std::abs(w(debut) - milieu) <= ecart && entre(debut, debut - 1, debut + 1)) ++debut;
  if (fin - debut > 1 && std::abs(w(fin - 1) - milieu) <= ecart && entre(fin - 1, fin - 2, fin))
    --fin;
  if (debut < 2 || fin + 1 >= mots) return false;
  return std::abs(w(debut - 1) - w(debut - 2)) >= seuil || std::abs(w(fin) - w(fin + 1)) >= seuil;
}

// A stretch of a few bytes gives too few steps: its two to five words then stand far (more
// than ecart) from the words on either side, which agree with each other and lie on no
// line's flanks; one of them may land near by chance. A single such word is the CCD's own
// (a hot cell, a dropped one).
bool sansEclat(std::span<const std::uint8_t> t, std::int32_t ecart) {
  const std::size_t mots = t.size() / 2;
  std::optional<double> seuilFlanc; // measured when a stretch first stands out
  for (std::size_t longueur = 2; longueur <= 5; ++longueur) {
    const std::size_t eclatsMini = longueur == 2 ? 2 : longueur - 1;
    for (std::size_t a = 1; a + longueur < mots; ++a) {
      const std::int32_t avant = motTrame(t, a - 1, 0);
      const std::int32_t apres = motTrame(t, a + longueur, 0);
      if (std::abs(avant - apres) > ecart / 4) continue;
      const std::int32_t milieu = (avant + apres) / 2;
      std::size_t eclats = 0;
      for (std::size_t k = a; k < a + longueur; ++k)
        eclats += std::abs(motTrame(t, k, 0) - milieu) > ecart;
      if (eclats < eclatsMini) continue;
      if (!seuilFlanc) seuilFlanc = std::max(kBruitMot / 2, kFlancBruits * pasMedian(t));
      if (!raieDeLampe(t, a, longueur, milieu, ecart, *seuilFlanc)) return false;
    }
  }
  return true;
}

bool trameMots16(std::span<const std::uint8_t> t) {
  return alignementConstant(t) && sansEclat(t, 4096);
}

bool trameZVK(std::span<const std::uint8_t> t) {
  return alignementConstant(t) && sansEclat(t, 2048);
}

bool tramePylexLab(std::span<const std::uint8_t> t) {
  return alignementConstant(t) && sansEclat(t, 256);
}

// Its 10 bits are left-aligned: the first byte's low six bits are always 0, and a shifted
// stretch puts a second byte there. (Its counts are too coarse for the steps' evidence.)
bool trameAmbulant(std::span<const std::uint8_t> t) {
  for (std::size_t i = 0; i < t.size(); i += 2)
    if ((t[i] & 0x3F) != 0) return false;
  return sansEclat(t, 4096);
}

// One byte a point leaves no redundancy: a stretch shifted by one cell stays as smooth as the
// CCD, so a lost byte cannot be seen, only an added one when it stands out of its neighbours.
// The CCD's neighbouring cells differ by less than a count of noise where the light changes
// slowly, and a cell lies between its two neighbours where it changes fast (a dye's edge, the
// masked cells' edge): a cell more than kEclatZVT outside them is no cell of its own.
constexpr int kAccordZVT = 3;
constexpr int kEclatZVT = 4;

bool trameZVT(std::span<const std::uint8_t> t) {
  for (std::size_t i = 1; i + 1 < t.size(); ++i) {
    const int avant = t[i - 1];
    const int apres = t[i + 1];
    const int point = t[i];
    if (std::abs(avant - apres) <= kAccordZVT) {
      if (std::abs(2 * point - avant - apres) > 2 * kEclatZVT) return false;
    } else if (point < std::min(avant, apres) - kEclatZVT ||
               point > std::max(avant, apres) + kEclatZVT) {
      return false;
    }
  }
  return true;
}

// --- the identification exchanges

Tidentification identifieZVT2(IEchangeIdentification& e) {
  Tidentification r;
  r.trouve = e.echange("WVERSION", 1, kTicksIdentification) && contient(e.reponse(), "ZVT2");
  r.version = e.reponse();
  return r;
}

Tidentification identifieZVK(IEchangeIdentification& e) {
  Tidentification r;
  r.trouve = e.echange("YERR", 3, kTicksIdentification) && contient(e.reponse(), "PYLEX") &&
             contient(e.reponse(), "ZVK");
  r.version = e.reponse();
  return r;
}

Tidentification identifieZVT(IEchangeIdentification& e) {
  Tidentification r;
  r.trouve = e.echange("XERR", 1, kTicksIdentification) && contient(e.reponse(), "PYLEX");
  r.version = e.reponse();
  return r;
}

// The version, then the identity appended to it.
Tidentification identifieAmbulant(IEchangeIdentification& e) {
  Tidentification r;
  e.viderEntree();
  r.trouve = e.echange("ZVERSION", 1, kTicksIdentification) && contient(e.reponse(), "Ambulant") &&
             contient(e.reponse(), "-V");
  r.version = e.reponse();
  if (r.trouve) {
    e.echange("ZIDENT", 1, kTicksIdent);
    r.version += e.reponse();
    if (r.version.size() > kLongueurVersion) r.version.resize(kLongueurVersion);
  }
  r.trouve = r.trouve && e.voieOuverte();
  return r;
}

// One byte asks; the later variant answers its own name.
Tidentification identifiePylexLab(IEchangeIdentification& e) {
  Tidentification r;
  e.viderEntree();
  r.variante = false;
  if (e.echange(std::string_view("\xDE", 1), 1, kTicksIdentification)) {
    if (contient(e.reponse(), "mPYLEX2")) {
      r.trouve = true;
    } else if (contient(e.reponse(), "PYLEXLAB")) {
      r.trouve = true;
      r.variante = true;
    }
  }
  r.version = e.reponse();
  return r;
}

// --- the commands

std::string horlogeZVT2(int points, int dt, bool) {
  return "WPE 1 " + std::to_string(points) + " " + std::to_string(dt) + " 1 8";
}
std::string horlogeZVK2(int points, int dt, bool) {
  return "WPE 1 " + std::to_string(points) + " " + std::to_string(dt) + " 1 4";
}
std::string horlogeZVK(int points, int dt, bool) {
  return "YPE " + std::to_string(points) + " 0 0 " + std::to_string(dt) + " A 2";
}
std::string horlogeAmbulant(int points, int dt, bool) {
  return "ZAPL1 0 " + std::to_string(points) + " " + std::to_string(dt) + " 1";
}
std::string horlogePylexLab(int points, int dt, bool variante) {
  std::string c;
  ajouteOctet(c, 0x69);
  ajouteOctet(c, 0x01);
  ajouteMot16(c, points);
  ajouteMot16(c, dt);
  ajouteOctet(c, 0x01); // 1 on 24 bits
  ajouteOctet(c, 0x00);
  ajouteOctet(c, 0x00);
  if (variante) ajouteOctet(c, 0x01);
  ajouteOctet(c, 0x00);
  return c;
}

std::string lectureW(int n, int p) {
  return "WSPECTRO " + std::to_string(n) + " " + std::to_string(p);
}
std::string lectureZVK(int n, int p) {
  return "YTELE A 0 " + std::to_string(p) + " " + std::to_string(n); // exposure first
}
std::string lectureAmbulant(int n, int p) {
  return "ZSPECTRO " + std::to_string(n) + " " + std::to_string(p);
}
std::string lectureZVT(int n, int p) {
  return "XUTIL1 " + std::to_string(n) + " " + std::to_string(p) + " 1 244";
}
std::string lecturePylexLab(int n, int p) {
  std::string c;
  ajouteOctet(c, 0x17);
  ajouteOctet(c, n);
  ajouteMot16(c, p);
  return c;
}

constexpr std::string_view kArmementPylexLab("l\0\0\0\0\0\0", 7);
constexpr std::string_view kPreparationZVK[] = {"YBUFFER 0 16146 1024", "XSTOPS 0", "YINTEGER",
                                                "YCAL 2 1"};

constexpr TzoneNoir kZoneNoir16{16, 484, 65535, 469, 16, 484};
constexpr TplageEntiers kNoirFait16{1025, 16383};
constexpr TplageEntiers kZeroPlausible16{1000, kIntMaxi};

// In the order of Tpylex, which the settings file stores.
constexpr std::array<TprofilModele, NbreModelesPylex> kProfils{{
    {.modele = Tpylex::oZVT2,
     .nom = "Pylex ZVT II",
     .itemChoix = TMessage::ChoixZVT2,
     .nomCourt = "ZVT2",
     .voie = TvoiePylex::serie,
     .vitesse = 9600,
     .finDeLigne = true,
     .commandeReset = "WRESET",
     .commandeBinaire = "WBIN",
     .commandeArmement = {},
     .pauseArmementMs = 0,
     .commandeApresLancement = "",
     .resetALaFermeture = false,
     .conseilDebrancher = false,
     .utilitaire = TutilitairePylex::aucun,
     .commandesPreparation = {},
     .identifie = identifieZVT2,
     .octetsTrame = 1000,
     .octetsParPoint = 2,
     .valeurPoint = pointComplement16,
     .motMaxi = 65535,
     .trameVraisemblable = trameMots16,
     .saturation = 58500,
     .signalMini = 100,
     .pleineEchelle = 65535,
     .zoneNoir = kZoneNoir16,
     .noirFait = kNoirFait16,
     .zeroPlausible = kZeroPlausible16,
     .poseMaxi = 98,
     .poseUnique = false,
     .reglageBlanc = TreglageBlanc::progressif,
     .commandeHorloge = horlogeZVT2,
     .commandeLecture = lectureW},
    {.modele = Tpylex::oZVK,
     .nom = "Pylex ZVK",
     .itemChoix = TMessage::ChoixZVK,
     .nomCourt = "ZVK",
     .voie = TvoiePylex::serie,
     .vitesse = 9600,
     .finDeLigne = true,
     .commandeReset = "YRESET",
     .commandeBinaire = "YBIN",
     .commandeArmement = {},
     .pauseArmementMs = 0,
     .commandeApresLancement = "YUTIL 0 I 38912",
     .resetALaFermeture = false,
     .conseilDebrancher = false,
     .utilitaire = TutilitairePylex::imageZVK,
     .commandesPreparation = kPreparationZVK,
     .identifie = identifieZVK,
     .octetsTrame = 1000,
     .octetsParPoint = 2,
     .valeurPoint = pointZVK,
     .motMaxi = 32767,
     .trameVraisemblable = trameZVK,
     .saturation = 30600,
     .signalMini = 50,
     .pleineEchelle = 32767,
     .zoneNoir = kZoneNoir16,
     .noirFait = kNoirFait16,
     .zeroPlausible = kZeroPlausible16,
     .poseMaxi = 98,
     .poseUnique = false,
     .reglageBlanc = TreglageBlanc::progressif,
     .commandeHorloge = horlogeZVK,
     .commandeLecture = lectureZVK},
    {.modele = Tpylex::oAmbulant,
     .nom = "Pylex Ambulant II",
     .itemChoix = TMessage::ChoixAmbulant,
     .nomCourt = "Ambulant",
     .voie = TvoiePylex::serie,
     .vitesse = 9600,
     .finDeLigne = true,
     .commandeReset = "ZRESET",
     .commandeBinaire = "ZBIN",
     .commandeArmement = {},
     .pauseArmementMs = 0,
     .commandeApresLancement = "",
     .resetALaFermeture = false,
     .conseilDebrancher = false,
     .utilitaire = TutilitairePylex::aucun,
     .commandesPreparation = {},
     .identifie = identifieAmbulant,
     .octetsTrame = 1000,
     .octetsParPoint = 2,
     .valeurPoint = pointAmbulant,
     .motMaxi = 65535,
     .trameVraisemblable = trameAmbulant,
     .saturation = 968,
     .signalMini = 10,
     .pleineEchelle = 1024,
     .zoneNoir = TzoneNoir{16, 484, 1024, 469, 16, 484},
     .noirFait = TplageEntiers{1, kIntMaxi},
     .zeroPlausible = TplageEntiers{128, kIntMaxi},
     .poseMaxi = 98,
     .poseUnique = false,
     .reglageBlanc = TreglageBlanc::ambulant,
     .commandeHorloge = horlogeAmbulant,
     .commandeLecture = lectureAmbulant},
    {.modele = Tpylex::oZVT,
     .nom = "Pylex ZVT",
     .itemChoix = TMessage::ChoixZVT,
     .nomCourt = "ZVT",
     .voie = TvoiePylex::serie,
     .vitesse = 9600,
     .finDeLigne = true,
     .commandeReset = "XRESET",
     .commandeBinaire = "XBIN",
     .commandeArmement = {},
     .pauseArmementMs = 0,
     .commandeApresLancement = "",
     .resetALaFermeture = true,
     .conseilDebrancher = false,
     .utilitaire = TutilitairePylex::imageZVT,
     .commandesPreparation = {},
     .identifie = identifieZVT,
     .octetsTrame = 509,
     .octetsParPoint = 1,
     .valeurPoint = pointZVT,
     .motMaxi = 65535,
     .trameVraisemblable = trameZVT,
     .saturation = 235,
     .signalMini = 3,
     .pleineEchelle = 256,
     .zoneNoir = kZoneNoir16,
     .noirFait = TplageEntiers{1, 127},
     .zeroPlausible = TplageEntiers{kIntMini, 128},
     .poseMaxi = 255,
     .poseUnique = true,
     .reglageBlanc = TreglageBlanc::uneFois,
     .commandeHorloge = nullptr,
     .commandeLecture = lectureZVT},
    // The mean of its dark divides by 473, not by the 471 points summed.
    {.modele = Tpylex::oPylexLab,
     .nom = "Pylex Lab",
     .itemChoix = TMessage::ChoixPylexLab,
     .nomCourt = "PylexLab",
     .voie = TvoiePylex::serie,
     .vitesse = 115200,
     .finDeLigne = false,
     .commandeReset = "",
     .commandeBinaire = "",
     .commandeArmement = kArmementPylexLab,
     .pauseArmementMs = 50,
     .commandeApresLancement = "",
     .resetALaFermeture = false,
     .conseilDebrancher = true,
     .utilitaire = TutilitairePylex::aucun,
     .commandesPreparation = {},
     .identifie = identifiePylexLab,
     .octetsTrame = 1000,
     .octetsParPoint = 2,
     .valeurPoint = pointPylexLab,
     .motMaxi = 4096,
     .trameVraisemblable = tramePylexLab,
     .saturation = 3840,
     .signalMini = 40,
     .pleineEchelle = 4095,
     .zoneNoir = TzoneNoir{22, 492, 4095, 473, 20, 492},
     .noirFait = TplageEntiers{65, 1023},
     .zeroPlausible = TplageEntiers{512, kIntMaxi},
     .poseMaxi = 98,
     .poseUnique = false,
     .reglageBlanc = TreglageBlanc::progressif,
     .commandeHorloge = horlogePylexLab,
     .commandeLecture = lecturePylexLab},
    {.modele = Tpylex::oZVK2,
     .nom = "Pylex ZVK II",
     .itemChoix = TMessage::ChoixZVK2,
     .nomCourt = "ZVK2",
     .voie = TvoiePylex::usb,
     .vitesse = 9600,
     .finDeLigne = true,
     .commandeReset = "WRESET",
     .commandeBinaire = "WBIN",
     .commandeArmement = {},
     .pauseArmementMs = 0,
     .commandeApresLancement = "",
     .resetALaFermeture = false,
     .conseilDebrancher = false,
     .utilitaire = TutilitairePylex::aucun,
     .commandesPreparation = {},
     .identifie = nullptr,
     .octetsTrame = 1000,
     .octetsParPoint = 2,
     .valeurPoint = pointComplement16,
     .motMaxi = 65535,
     .trameVraisemblable = trameMots16,
     .saturation = 58500,
     .signalMini = 100,
     .pleineEchelle = 65535,
     .zoneNoir = kZoneNoir16,
     .noirFait = kNoirFait16,
     .zeroPlausible = kZeroPlausible16,
     .poseMaxi = 98,
     .poseUnique = false,
     .reglageBlanc = TreglageBlanc::progressif,
     .commandeHorloge = horlogeZVK2,
     .commandeLecture = lectureW},
}};

constexpr bool rangesDansLOrdre() {
  for (std::size_t i = 0; i < kProfils.size(); ++i)
    if (static_cast<std::size_t>(kProfils[i].modele) != i) return false;
  return true;
}
static_assert(rangesDansLOrdre(), "one row per model, in the order of Tpylex");

} // namespace

const TprofilModele& profilModele(Tpylex modele) {
  const auto i = static_cast<std::size_t>(modele);
  return kProfils[i < kProfils.size() ? i : 0];
}

bool trameRecevable(const TprofilModele& profil, std::span<const std::uint8_t> trame) {
  if (profil.octetsParPoint == 2) {
    for (std::size_t i = 0; i + 1 < trame.size(); i += 2)
      if (motTrame(trame, i / 2, 0) > profil.motMaxi) return false;
  }
  return profil.trameVraisemblable == nullptr || profil.trameVraisemblable(trame);
}

bool modeleDeNomCourt(std::string_view nom, Tpylex& modele) {
  for (const TprofilModele& p : kProfils) {
    if (nom == p.nomCourt) {
      modele = p.modele;
      return true;
    }
  }
  return false;
}

} // namespace vilmaro
