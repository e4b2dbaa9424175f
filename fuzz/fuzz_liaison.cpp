// SPDX-License-Identifier: GPL-3.0-or-later
// Whatever the interface sends, the link must not crash, store outside the spectrum
// rows or wait without end: the identification replies of the detection, the text
// reply collector, and the binary frames of every model with launches, abandons,
// dialogs closing and the port failing in between. A whole frame must decode to
// each model's values.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

#include "../tests/core/link_fakes.h"
#include "ConversionsChargees.h"
#include "capteur/ModeleCapteur.h"
#include "capteur/ProfilModele.h"
#include "liaison/DecodagePylex.h"
#include "liaison/DetectionPylex.h"

using namespace vilmaro;
using test::FausseHorloge;
using test::FaussePort;
using test::FausseVue;
using test::FauxDialogues;

namespace {

void verifie(bool condition) {
  if (!condition) std::abort();
}

class SansMessages : public IRecepteurMessages {
public:
  void posteMessage(std::uint32_t, std::uint32_t) override {}
};

const TUtilitairesPylex& utilitaires() {
  static const TUtilitairesPylex u = TUtilitairesPylex::charge(
      (std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / "utilitaires")
          .string() +
      "/");
  return u;
}

std::string chemin(int n) {
  return "/dev/faux" + std::to_string(n);
}

// A point as each model's interface encodes it, computed apart from the link.
std::int32_t pointAttendu(Tpylex modele, std::uint8_t premier, std::uint8_t second) {
  const std::int32_t w = premier + 256 * second;
  switch (modele) {
  case Tpylex::oZVK:
    return w > 32767 ? -1 : 32767 - w;
  case Tpylex::oAmbulant:
    return 1024 - (4 * second + (premier >> 6));
  case Tpylex::oPylexLab:
    return ((4096 - w) % 65536 + 65536) % 65536;
  case Tpylex::oZVT:
    return 255 - premier;
  default:
    return 65536 - w;
  }
}

// A frame holding a word its model cannot send: the ZVK's counts stop at 32767, the
// PylexLab's at 4096.
bool horsPlage(Tpylex modele, const std::string& octets) {
  const std::int32_t maxi = modele == Tpylex::oZVK        ? 32767
                            : modele == Tpylex::oPylexLab ? 4096
                                                          : -1;
  if (maxi < 0) return false;
  for (std::size_t i = 0; i + 1 < octets.size(); i += 2) {
    const std::int32_t w =
        static_cast<std::uint8_t>(octets[i]) + 256 * static_cast<std::uint8_t>(octets[i + 1]);
    if (w > maxi) return true;
  }
  return false;
}

// What a found interface must have said.
bool reponseReconnue(Tpylex modele, const std::string& version) {
  const auto a = [&](const char* t) { return version.find(t) != std::string::npos; };
  switch (modele) {
  case Tpylex::oZVT2:
    return a("ZVT2");
  case Tpylex::oZVK:
    return a("PYLEX") && a("ZVK");
  case Tpylex::oAmbulant:
    return a("Ambulant") && a("-V");
  case Tpylex::oZVT:
    return a("PYLEX");
  case Tpylex::oPylexLab:
    return a("mPYLEX2") || a("PYLEXLAB");
  case Tpylex::oZVK2:
    return false; // no driver here
  }
  return false;
}

std::size_t caracteres(const std::string& utf8) {
  std::size_t n = 0;
  for (const char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

struct Banc {
  FausseHorloge pompe;
  FaussePort port;
  FausseVue vue;
  FauxDialogues dialogues;
  Tspectro spectro;
  TLiaisonPylex liaison{port, pompe, spectro, vue};
  TCorrespondancePorts ports{{{1, chemin(1)}, {2, chemin(2)}, {3, chemin(3)}, {51, chemin(51)}},
                             nullptr};
  TPiloteZVK2 sansPilote{PointsEntreeZVK2{}};
  SansMessages fenetre;
  TDetectionPylex detection{liaison, ports, sansPilote, fenetre, utilitaires()};

  explicit Banc(Tpylex modele) {
    spectro.setPylex(modele);
    liaison.setDialogues(&dialogues);
    pompe.evenements = [this] { port.livre(); };
  }
  Tpylex modele() const { return spectro.pylex(); }
  void ouvre() {
    if (!port.estOuvert()) port.ouvrir(chemin(1), vitessePylex(modele()));
  }
  // Bytes arriving from the interface: on the serial port, or for the USB model
  // as the result thread hands them to the binary decoder.
  // A closed port receives nothing.
  void recoit(const std::string& octets) {
    if (modele() != Tpylex::oZVK2) {
      if (port.estOuvert()) port.recoit(octets);
      return;
    }
    for (const char c : octets)
      if (liaison.lectureEnCours()) liaison.DecodeMot(static_cast<std::uint8_t>(c));
  }

  void verifieEtat() const {
    verifie(liaison.chaineLue().size() <= TLiaisonPylex::kLongueurChaine);
    verifie(liaison.indexOctet() == 0 || liaison.indexOctet() == 1);
    verifie(spectro.indice >= 0 && spectro.indice <= (modele() == Tpylex::oZVT ? 509 : 500));
    for (const auto& rangee : spectro.spectre) verifie(rangee[indiceSpectreMax] == 0);
    verifie(spectro.indiceVert <= indiceSpectreMax);
    verifie(spectro.indiceBeer() >= 3 && spectro.indiceBeer() <= 497);
    const bool zvt = modele() == Tpylex::oZVT;
    verifie(spectro.pose() >= 0 && spectro.pose() <= (zvt ? 255 : 98));
    verifie(spectro.poseBeer() >= 0 && spectro.poseBeer() <= 255);
    if (zvt)
      verifie(spectro.nbrePose() >= 0 && spectro.nbrePose() <= 2);
    else
      verifie(spectro.nbrePose() >= 1 && spectro.nbrePose() <= 50);
  }
};

// Detection with the interface answering each command with bytes of the input.
void detection(Banc& b, FuzzedDataProvider& d) {
  const int existants = d.ConsumeIntegralInRange(0, 4);
  for (int n = 1; n <= existants; ++n) b.port.existants.insert(chemin(n == 4 ? 51 : n));
  b.detection.NumCom = d.ConsumeIntegralInRange(0, 60);
  b.port.binaire = b.modele() == Tpylex::oPylexLab;
  b.port.repondeur = [&d](const std::string&) { return d.ConsumeRandomLengthString(80); };
  b.detection.DetectePylex();
  b.port.repondeur = nullptr;
  b.port.aLivrer.clear();
  verifie(caracteres(b.detection.VersionPylex) <= TLiaisonPylex::kLongueurChaine);
  if (b.detection.PylexPresent) {
    verifie(reponseReconnue(b.modele(), b.detection.VersionPylex));
    verifie(b.port.estOuvert());
  }
  verifie(b.vue.sablierActif == false);
}

// The text collector against what it must keep.
void texte(Banc& b, FuzzedDataProvider& d) {
  b.ouvre();
  b.liaison.attacheTexte();
  b.liaison.videTexte();
  const std::string octets = d.ConsumeRandomLengthString(700);
  const std::size_t coupe = d.ConsumeIntegralInRange<std::size_t>(0, octets.size());
  b.recoit(octets.substr(0, coupe));
  b.recoit(octets.substr(coupe));
  if (b.modele() == Tpylex::oZVK2) return;
  std::string attendu;
  int lignes = 0;
  for (const char c : octets) {
    const auto o = static_cast<unsigned char>(c);
    if (o >= 32 && attendu.size() < TLiaisonPylex::kLongueurChaine) attendu.push_back(c);
    if (o == 13) ++lignes;
  }
  verifie(b.liaison.chaineLue() == attendu);
  verifie(b.liaison.nbreLignes() == lignes);
}

// One whole frame, in two pieces, for a reading that is not relaunched: each
// point is the model's value of its bytes, and the reading ends once.
void trame(Banc& b, FuzzedDataProvider& d) {
  static constexpr TLectureSpectro kinds[] = {TLectureSpectro::lsSpectre, TLectureSpectro::lsBeer,
                                              TLectureSpectro::lsPose, TLectureSpectro::lsNoir};
  const TLectureSpectro lecture = kinds[d.ConsumeIntegralInRange(0, 3)];
  b.dialogues.sortieE = b.dialogues.sortieL = false;
  b.ouvre();
  b.liaison.LanceSpectre(lecture);
  const bool zvt = b.modele() == Tpylex::oZVT;
  const std::size_t taille = zvt ? kOctetsTrameZVT : kOctetsTrameMot;
  std::string octets = d.ConsumeBytesAsString(taille);
  octets.resize(taille, '\0');
  const std::uint64_t fins = b.liaison.nbreFinLectures();
  const std::uint64_t rejets = b.liaison.nbreRejets();
  const auto& rangee = b.spectro.rangee(lecture == TLectureSpectro::lsNoir ? TcodeSpectre::csNoir
                                                                           : TcodeSpectre::csBrut);
  const auto avant = rangee;
  const std::size_t coupe = d.ConsumeIntegralInRange<std::size_t>(0, taille - 1);
  b.recoit(octets.substr(0, coupe));
  verifie(b.liaison.lectureEnCours());
  b.recoit(octets.substr(coupe));
  verifie(!b.liaison.lectureEnCours());
  const bool recevable = trameRecevable(
      b.spectro.profil(), std::span(reinterpret_cast<const std::uint8_t*>(octets.data()), taille));
  // A word the model cannot send is never taken for a reading.
  verifie(!(horsPlage(b.modele(), octets) && recevable));
  if (!recevable) {
    // A word the model cannot send, or a stretch its profile judges shifted: the frame is
    // refused and the row keeps its last whole reading.
    verifie(b.liaison.nbreFinLectures() == fins && b.liaison.nbreRejets() == rejets + 1);
    verifie(rangee == avant);
    return;
  }
  verifie(b.liaison.nbreFinLectures() == fins + 1);
  for (std::size_t i = 0; i < NbrePointsLus; ++i) {
    const auto premier = static_cast<std::uint8_t>(octets[zvt ? i : 2 * i]);
    const auto second = static_cast<std::uint8_t>(zvt ? 0 : octets[2 * i + 1]);
    verifie(rangee[i] == pointAttendu(b.modele(), premier, second));
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  fuzz::gardeConversionsChargees();
  FuzzedDataProvider d(donnees, taille);
  const auto modele =
      static_cast<Tpylex>(d.ConsumeIntegralInRange<int>(0, static_cast<int>(NbreModelesPylex) - 1));
  Banc b(modele);
  if (d.ConsumeBool()) {
    detection(b, d);
    b.verifieEtat();
    texte(b, d);
    b.verifieEtat();
  }
  b.ouvre();
  for (int pas = 0; pas < 64 && d.remaining_bytes() > 0; ++pas) {
    switch (d.ConsumeIntegralInRange(0, 8)) {
    case 0:
      b.ouvre();
      b.liaison.LanceSpectre(static_cast<TLectureSpectro>(d.ConsumeIntegralInRange(0, 7)));
      break;
    case 1:
      b.recoit(d.ConsumeRandomLengthString(1200));
      break;
    case 2:
      trame(b, d);
      break;
    case 3:
      b.liaison.ArretLecture();
      verifie(!b.liaison.lectureEnCours() || b.spectro.indice >= 500);
      break;
    case 4: {
      const auto drapeaux = d.ConsumeIntegral<std::uint8_t>();
      b.dialogues.sortieE = drapeaux & 1;
      b.dialogues.sortieL = drapeaux & 2;
      b.dialogues.sortieB = drapeaux & 4;
      break;
    }
    case 5:
      if (d.ConsumeBool())
        b.liaison.PasseEnBinaire();
      else
        b.liaison.attacheTexte();
      break;
    case 6:
      // The device goes away: the reading is abandoned and the absent panel shows.
      if (b.modele() != Tpylex::oZVK2 && b.port.estOuvert()) {
        b.port.perd("Périphérique débranché");
        verifie(!b.liaison.lectureEnCours() && !b.port.estOuvert() && b.vue.absent);
        b.ouvre();
      }
      break;
    case 7:
      b.spectro.blancFait = d.ConsumeBool();
      b.spectro.blancBeerFait = d.ConsumeBool();
      b.spectro.setPose(d.ConsumeIntegralInRange(-10, 300));
      break;
    default:
      texte(b, d);
      break;
    }
    b.verifieEtat();
  }
  return 0;
}
