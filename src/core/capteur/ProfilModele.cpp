#include "capteur/ProfilModele.h"

#include <array>
#include <limits>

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

constexpr TzoneNoir kZoneNoir16{16, 484, 65535, 469, 16, 484};
constexpr TplageEntiers kNoirFait16{1025, 16383};
constexpr TplageEntiers kZeroPlausible16{1000, kIntMaxi};

// In the order of Tpylex, which the settings file stores.
constexpr std::array<TprofilModele, NbreModelesPylex> kProfils{{
    {Tpylex::oZVT2,
     "Pylex ZVT II",
     "ZVT II prise G",
     "ZVT2",
     TvoiePylex::serie,
     9600,
     true,
     "WRESET",
     "WBIN",
     {},
     0,
     "",
     false,
     false,
     TutilitairePylex::aucun,
     identifieZVT2,
     1000,
     2,
     pointComplement16,
     65535,
     58500,
     100,
     65535,
     kZoneNoir16,
     kNoirFait16,
     kZeroPlausible16,
     98,
     false,
     TreglageBlanc::progressif,
     horlogeZVT2,
     lectureW},
    {Tpylex::oZVK,
     "Pylex ZVK",
     "ZVK     prise D",
     "ZVK",
     TvoiePylex::serie,
     9600,
     true,
     "YRESET",
     "YBIN",
     {},
     0,
     "YUTIL 0 I 38912",
     false,
     false,
     TutilitairePylex::imageZVK,
     identifieZVK,
     1000,
     2,
     pointZVK,
     32767,
     30600,
     50,
     32767,
     kZoneNoir16,
     kNoirFait16,
     kZeroPlausible16,
     98,
     false,
     TreglageBlanc::progressif,
     horlogeZVK,
     lectureZVK},
    {Tpylex::oAmbulant,
     "Pylex Ambulant II",
     "Ambulant",
     "Ambulant",
     TvoiePylex::serie,
     9600,
     true,
     "ZRESET",
     "ZBIN",
     {},
     0,
     "",
     false,
     false,
     TutilitairePylex::aucun,
     identifieAmbulant,
     1000,
     2,
     pointAmbulant,
     65535,
     968,
     10,
     1024,
     TzoneNoir{16, 484, 1024, 469, 16, 484},
     TplageEntiers{1, kIntMaxi},
     TplageEntiers{128, kIntMaxi},
     98,
     false,
     TreglageBlanc::ambulant,
     horlogeAmbulant,
     lectureAmbulant},
    {Tpylex::oZVT,
     "Pylex ZVT",
     "ZVT    prise D",
     "ZVT",
     TvoiePylex::serie,
     9600,
     true,
     "XRESET",
     "XBIN",
     {},
     0,
     "",
     true,
     false,
     TutilitairePylex::imageZVT,
     identifieZVT,
     509,
     1,
     pointZVT,
     65535,
     235,
     3,
     256,
     kZoneNoir16,
     TplageEntiers{1, 127},
     TplageEntiers{kIntMini, 128},
     255,
     true,
     TreglageBlanc::uneFois,
     nullptr,
     lectureZVT},
    // The mean of its dark divides by 473, not by the 471 points summed.
    {Tpylex::oPylexLab,
     "Pylex Lab",
     "Pylex Lab",
     "PylexLab",
     TvoiePylex::serie,
     115200,
     false,
     "",
     "",
     kArmementPylexLab,
     50,
     "",
     false,
     true,
     TutilitairePylex::aucun,
     identifiePylexLab,
     1000,
     2,
     pointPylexLab,
     4096,
     3840,
     40,
     4095,
     TzoneNoir{22, 492, 4095, 473, 20, 492},
     TplageEntiers{65, 1023},
     TplageEntiers{512, kIntMaxi},
     98,
     false,
     TreglageBlanc::progressif,
     horlogePylexLab,
     lecturePylexLab},
    {Tpylex::oZVK2,
     "Pylex ZVK II",
     "ZVK II prise G",
     "ZVK2",
     TvoiePylex::usb,
     9600,
     true,
     "WRESET",
     "WBIN",
     {},
     0,
     "",
     false,
     false,
     TutilitairePylex::aucun,
     nullptr,
     1000,
     2,
     pointComplement16,
     65535,
     58500,
     100,
     65535,
     kZoneNoir16,
     kNoirFait16,
     kZeroPlausible16,
     98,
     false,
     TreglageBlanc::progressif,
     horlogeZVK2,
     lectureW},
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
