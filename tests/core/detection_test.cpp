// SPDX-License-Identifier: GPL-3.0-or-later
// Detection of the interface on the serial ports, identification exchanges of
// every model, reset and utility loading, the model choice, the port numbers.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "capteur/ModeleCapteur.h"
#include "liaison/DetectionPylex.h"
#include "link_fakes.h"

namespace vilmaro {
namespace {

using test::FausseHorloge;
using test::FaussePort;
using test::FausseVue;

// Exercises TDetectionPylex over a TLiaisonPylex wired to a fake port, clock and view. It covers
// probing the serial ports in order, each model's identification replies, resets and utility
// loading, the model choice, closing during a probe, and the mapping from port numbers to device
// paths. The Detection fixture names ports 1 to 60 /dev/fauxN. A port answers only when it is the
// one chosen by interfaceSur, and then only to commands in its reply map. The clock's events call
// port.livre, which is how a reply reaches the link while detection waits. Utility images come
// from the folder named by VILMARO_DOSSIER_UTILITAIRES.
std::string dossierDonnees() {
  return VILMARO_DOSSIER_UTILITAIRES;
}

// Drops every posted message, so detection can post to a window without a real one.
class SansMessages : public IRecepteurMessages {
public:
  void posteMessage(std::uint32_t, std::uint32_t) override {}
};

// Port n maps to /dev/fauxN, the name the fixture registers and existants marks present.
std::string chemin(int n) {
  return "/dev/faux" + std::to_string(n);
}

class Detection : public ::testing::Test {
protected:
  // All numbers 1 to 60 are named, so which ports get opened depends only on the paths existants
  // marks present.
  Detection() {
    pompe.evenements = [this] { port.livre(); };
    port.repondeur = [this](const std::string& c) { return repond(c); };
    std::map<int, std::string> nommes;
    for (int n = 1; n <= 60; ++n) nommes[n] = chemin(n);
    ports = TCorrespondancePorts(nommes, nullptr);
  }
  // The interface sits on port ici and answers as model reponse says.
  std::string repond(const std::string& c) {
    // The reply depends on the path that is open at the moment, so the same command gets an answer
    // on one port and silence on all the others.
    if (port.chemin() != chemin(ici)) return "";
    const auto r = reponses.find(c);
    return r == reponses.end() ? "" : r->second;
  }
  void interfaceSur(int n, std::map<std::string, std::string> r) {
    ici = n;
    reponses = std::move(r);
  }
  void existants(std::initializer_list<int> numeros) {
    for (int n : numeros) port.existants.insert(chemin(n));
  }
  std::vector<std::string> chemins(std::initializer_list<int> numeros) {
    std::vector<std::string> v;
    for (int n : numeros) v.push_back(chemin(n));
    return v;
  }

  FausseHorloge pompe;
  FaussePort port;
  FausseVue vue;
  Tspectro spectro;
  TLiaisonPylex liaison{port, pompe, spectro, vue};
  TCorrespondancePorts ports;
  // Built from an empty PointsEntreeZVK2. The model-choice test shows that this removes oZVK2 from
  // the choices.
  TPiloteZVK2 sansPilote{PointsEntreeZVK2{}};
  SansMessages fenetre;
  // Declared after everything it is built from, so those members already exist when it is
  // constructed.
  TDetectionPylex detection{liaison, ports, sansPilote, fenetre,
                            TUtilitairesPylex::charge(dossierDonnees())};
  int ici = 0;
  std::map<std::string, std::string> reponses;
};

// The stored port 7 is tried first, then ports from 1 upward. Port 4 is absent and 5 is never
// reached because 3 answers. After success the port stays open at 9600 baud, WRESET is the last
// command, and the version loses its trailing carriage return.
TEST_F(Detection, StoredPortFirstThenTheOthersInOrder) {
  existants({1, 2, 3, 5, 7});
  interfaceSur(3, {{"WVERSION", "Pylex ZVT2 v2.1\r"}});
  detection.NumCom = 7;
  detection.DetectePylex();
  EXPECT_EQ(port.ouvertures, chemins({7, 1, 2, 3}));
  EXPECT_TRUE(detection.PylexPresent);
  EXPECT_EQ(detection.NumCom, 3);
  EXPECT_EQ(detection.VersionPylex, "Pylex ZVT2 v2.1");
  EXPECT_TRUE(port.estOuvert());
  EXPECT_FALSE(vue.absent);
  EXPECT_EQ(vue.statuts.back(), "Pylex présente");
  EXPECT_EQ(vue.changementsMode, 1);
  EXPECT_EQ(port.commandes.back(), "WRESET");
  EXPECT_FALSE(vue.sablierActif);
  EXPECT_EQ(port.baud_, 9600);
}

// 55 is opened as the stored port. The ordinary scan does not reach numbers above 50, so 56, which
// has the interface, is never opened, and the absent label names the stored port's path.
TEST_F(Detection, PortAbove50IsProbedOnlyAsTheStoredPort) {
  existants({55, 56});
  interfaceSur(56, {{"WVERSION", "ZVT2\r"}});
  detection.NumCom = 55;
  detection.DetectePylex();
  EXPECT_EQ(port.ouvertures, chemins({55}));
  EXPECT_FALSE(detection.PylexPresent);
  EXPECT_TRUE(vue.absent);
  EXPECT_EQ(vue.etiquetteAbsent, "Pylex ZVT II non connectée sur " + chemin(55));
  EXPECT_FALSE(port.estOuvert());
}

// With no port mapping at all, nothing is opened and the absent label falls back to COM1.
TEST_F(Detection, NoPortAtAllOpensNothingAndNamesTheLastPortNumber) {
  TCorrespondancePorts vide;
  TDetectionPylex d(liaison, vide, sansPilote, fenetre, TUtilitairesPylex{});
  d.DetectePylex();
  EXPECT_TRUE(port.ouvertures.empty());
  EXPECT_TRUE(vue.absent);
  EXPECT_EQ(vue.etiquetteAbsent, "Pylex ZVT II non connectée sur COM1");
  EXPECT_EQ(vue.statuts.front(), "Vérification présence de Pylex");
}

// A refused open shows the serial-port error status, written with its double space, and the scan
// moves on to port 2.
TEST_F(Detection, PortThatCannotBeOpenedIsReportedAndTheScanGoesOn) {
  existants({1, 2});
  port.refuses.insert(chemin(1));
  interfaceSur(2, {{"WVERSION", "ZVT2\r"}});
  detection.DetectePylex();
  EXPECT_TRUE(detection.PylexPresent);
  EXPECT_NE(std::find(vue.statuts.begin(), vue.statuts.end(), "Erreur  gestion voie série"),
            vue.statuts.end());
  EXPECT_EQ(detection.NumCom, 2);
}

// One identification case: the model set beforehand, the port's reply map, whether the interface
// should be found, the version kept, and the isPylexLab value expected afterwards.
struct CasIdentification {
  const char* nom;
  Tpylex modele;
  std::map<std::string, std::string> reponses;
  bool trouve;
  std::string version;
  bool isPylexLab;
};

class Identification : public Detection, public ::testing::WithParamInterface<CasIdentification> {};

// isPylexLab starts as the opposite of the expected value, so the check proves detection set it.
// For the binary model the port is switched to binary, and the test expects 115200 baud with \xDE
// as the first byte sent.
TEST_P(Identification, ReplyDecidesWhetherTheModelAnswered) {
  const CasIdentification& c = GetParam();
  spectro.setPylex(c.modele);
  spectro.isPylexLab = !c.isPylexLab;
  existants({1});
  interfaceSur(1, c.reponses);
  port.binaire = c.modele == Tpylex::oPylexLab;
  detection.DetectePylex();
  EXPECT_EQ(detection.PylexPresent, c.trouve);
  if (c.trouve) {
    EXPECT_EQ(detection.VersionPylex, c.version);
  }
  if (c.modele == Tpylex::oPylexLab) {
    EXPECT_EQ(port.baud_, 115200);
    EXPECT_EQ(spectro.isPylexLab, c.isPylexLab);
    EXPECT_EQ(port.envoye.substr(0, 1), "\xDE");
  }
}

// ZVK2lignes, with two lines where ZVK has three, is refused, and the accepted ZVK version joins
// its lines with no separator. Ambulant appends the ZIDENT reply to the version, and a version
// without -V is refused. The single-byte é in the ZVT2Accents reply comes back as UTF-8.
// isPylexLab is set only when the reply is exactly PYLEXLAB; mPYLEX2 PYLEXLAB leaves it false. A
// silent binary port is not found.
INSTANTIATE_TEST_SUITE_P(
    Modeles, Identification,
    ::testing::Values(
        CasIdentification{
            "ZVT2", Tpylex::oZVT2, {{"WVERSION", "ZVT2 3.0\r"}}, true, "ZVT2 3.0", false},
        CasIdentification{"ZVT2Accents",
                          Tpylex::oZVT2,
                          {{"WVERSION", "ZVT2 \xE9t\xE9\r"}},
                          true,
                          "ZVT2 \u00E9t\u00E9",
                          false},
        CasIdentification{
            "ZVT2autre", Tpylex::oZVT2, {{"WVERSION", "ZVK 1.0\r"}}, false, "", false},
        CasIdentification{
            "ZVK", Tpylex::oZVK, {{"YERR", "0\r\nPYLEX\r\nZVK 2\r\n"}}, true, "0PYLEXZVK 2", false},
        CasIdentification{"ZVK2lignes", Tpylex::oZVK, {{"YERR", "PYLEX\rZVK\r"}}, false, "", false},
        CasIdentification{"ZVT", Tpylex::oZVT, {{"XERR", "PYLEX ZVT\r"}}, true, "PYLEX ZVT", false},
        CasIdentification{"Ambulant",
                          Tpylex::oAmbulant,
                          {{"ZVERSION", "Ambulant-V3\r"}, {"ZIDENT", " n 42\r"}},
                          true,
                          "Ambulant-V3 n 42",
                          false},
        CasIdentification{
            "AmbulantSansV", Tpylex::oAmbulant, {{"ZVERSION", "Ambulant 3\r"}}, false, "", false},
        CasIdentification{
            "Lab2", Tpylex::oPylexLab, {{"\xDE", "mPYLEX2\r"}}, true, "mPYLEX2", false},
        CasIdentification{"LabDeux",
                          Tpylex::oPylexLab,
                          {{"\xDE", "mPYLEX2 PYLEXLAB\r"}},
                          true,
                          "mPYLEX2 PYLEXLAB",
                          false},
        CasIdentification{
            "Lab", Tpylex::oPylexLab, {{"\xDE", "PYLEXLAB\r"}}, true, "PYLEXLAB", true},
        CasIdentification{"LabMuet", Tpylex::oPylexLab, {}, false, "", false}),
    [](const auto& info) { return std::string(info.param.nom); });

// Without -V in the version reply no ZIDENT is sent, even though the port would answer it.
TEST_F(Detection, AmbulantWithoutDashVSendsNoIdent) {
  spectro.setPylex(Tpylex::oAmbulant);
  existants({1});
  interfaceSur(1, {{"ZVERSION", "Ambulant 3\r"}, {"ZIDENT", "x\r"}});
  detection.DetectePylex();
  EXPECT_EQ(port.commandes, std::vector<std::string>{"ZVERSION"});
}

// After YERR, the sequence is YRESET and four setup commands, then the low and high utility images
// exactly as loaded. Each image has ten lines starting with its yutil line, so the low image opens
// at index 6 and the high one at 16. The wait text is shown during the load and the wait is over
// afterwards.
TEST_F(Detection, ZvkResetSendsItsSetupAndBothUtilityImages) {
  spectro.setPylex(Tpylex::oZVK);
  existants({1});
  interfaceSur(1, {{"YERR", "a\rPYLEX\rZVK\r"}});
  detection.DetectePylex();
  ASSERT_TRUE(detection.PylexPresent);
  const auto u = TUtilitairesPylex::charge(dossierDonnees());
  std::vector<std::string> attendu{"YERR",     "YRESET",   "YBUFFER 0 16146 1024",
                                   "XSTOPS 0", "YINTEGER", "YCAL 2 1"};
  attendu.insert(attendu.end(), u.zvkBas.begin(), u.zvkBas.end());
  attendu.insert(attendu.end(), u.zvkHaut.begin(), u.zvkHaut.end());
  EXPECT_EQ(port.commandes, attendu);
  EXPECT_EQ(port.commandes[6], "yutil 0 L");
  EXPECT_EQ(port.commandes[16], "yutil 0 H");
  EXPECT_EQ(port.commandes.back(), ":00000001FF");
  EXPECT_TRUE(detection.utilSpectroCharge);
  EXPECT_EQ(vue.texteAttente, "Chargement d'utilitaire en cours");
  EXPECT_FALSE(vue.attente);
}

// Two commands come before the 23 utility lines, the first of which sits at index 2. The
// :00000001FF line is answered UTIL, which confirms the load. ResetPylexClick then sends only
// XRESET. With the confirmation removed, ReinitPylex sends 24 commands, reports the spectro
// unusable and leaves utilSpectroCharge false. Once the reply is restored, the same call succeeds.
TEST_F(Detection, ZvtUtilityIsSentOnceConfirmedAndRetriedAfterAFailure) {
  spectro.setPylex(Tpylex::oZVT);
  existants({1});
  interfaceSur(1, {{"XERR", "PYLEX\r"}, {":00000001FF", "UTIL\r"}});
  detection.DetectePylex();
  ASSERT_TRUE(detection.PylexPresent);
  EXPECT_EQ(port.commandes.size(), 2u + 23u);
  EXPECT_EQ(port.commandes[2], ":043E3B0012203521FB");
  EXPECT_TRUE(detection.utilSpectroCharge);
  EXPECT_TRUE(vue.messages.empty());

  port.commandes.clear();
  detection.ResetPylexClick();
  EXPECT_EQ(port.commandes, std::vector<std::string>{"XRESET"});

  detection.utilSpectroCharge = false;
  reponses.erase(":00000001FF");
  port.commandes.clear();
  detection.ReinitPylex();
  EXPECT_EQ(port.commandes.size(), 24u);
  EXPECT_FALSE(detection.utilSpectroCharge);
  EXPECT_EQ(vue.messages, std::vector<std::string>{"Impossible d'utiliser le spectro"});
  port.commandes.clear();
  reponses[":00000001FF"] = "UTIL\r";
  detection.ReinitPylex();
  EXPECT_EQ(port.commandes.size(), 24u);
  EXPECT_TRUE(detection.utilSpectroCharge);
}

// Switching the link to binary after detection must not stop ReinitPylex from reading the text
// UTIL reply.
TEST_F(Detection, ZvtUtilityReplyIsReadEvenAfterReadingsSwitchedToBinary) {
  spectro.setPylex(Tpylex::oZVT);
  existants({1});
  interfaceSur(1, {{"XERR", "PYLEX\r"}});
  detection.DetectePylex();
  liaison.PasseEnBinaire();
  reponses[":00000001FF"] = "UTIL\r";
  detection.ReinitPylex();
  EXPECT_TRUE(detection.utilSpectroCharge);
}

// Everything sent is the identification byte followed by l and six zero bytes.
TEST_F(Detection, PylexLabResetIsItsClearCommand) {
  spectro.setPylex(Tpylex::oPylexLab);
  port.binaire = true;
  existants({1});
  interfaceSur(1, {{"\xDE", "PYLEXLAB\r"}});
  detection.DetectePylex();
  EXPECT_EQ(port.envoye, std::string("\xDE") + std::string("l\0\0\0\0\0\0", 7));
}

// PreparePylexChoix removes oZVK2, reports the missing driver and falls back to oZVT2. ComBtnClick
// takes an item index: with five items left, 5 changes nothing and 4 selects oPylexLab. The view
// flags eteindre and deconnecter swap between the two clicks, and clicking 1 shows the absent
// panel.
TEST_F(Detection, ModelChoiceWithoutTheUsbDriver) {
  spectro.setPylex(Tpylex::oZVK2);
  detection.PreparePylexChoix();
  EXPECT_EQ(vue.choixRetires, std::vector<Tpylex>{Tpylex::oZVK2});
  EXPECT_EQ(vue.messages, std::vector<std::string>{"ZvkCommX.DLL non trouvé"});
  EXPECT_EQ(spectro.pylex(), Tpylex::oZVT2);
  EXPECT_EQ(vue.modeleChoisi, Tpylex::oZVT2);

  detection.ComBtnClick(5);
  EXPECT_EQ(spectro.pylex(), Tpylex::oZVT2) << "the sixth item does not exist";
  detection.ComBtnClick(4);
  EXPECT_EQ(spectro.pylex(), Tpylex::oPylexLab);
  EXPECT_FALSE(vue.eteindre);
  EXPECT_TRUE(vue.deconnecter);
  detection.ComBtnClick(1);
  EXPECT_TRUE(vue.eteindre);
  EXPECT_FALSE(vue.deconnecter);
  EXPECT_TRUE(vue.absent);
}

// perd simulates losing the open port during a reading. Detection clears PylexPresent, the reading
// stops, and the absent panel shows the loss message. ComBtnClick(0) then detects again, and the
// link is back in text mode.
TEST_F(Detection, LostPortShowsTheAbsentPanelAndTheNextDetectionWorks) {
  existants({1});
  interfaceSur(1, {{"WVERSION", "ZVT2\r"}});
  detection.DetectePylex();
  ASSERT_TRUE(detection.PylexPresent);
  liaison.LanceSpectre(TLectureSpectro::lsSpectre);
  port.perd("Voie série perdue");
  EXPECT_FALSE(detection.PylexPresent);
  EXPECT_FALSE(liaison.lectureEnCours());
  EXPECT_TRUE(vue.absent);
  EXPECT_EQ(vue.statuts.back(), "Voie série perdue");
  detection.ComBtnClick(0);
  EXPECT_TRUE(detection.PylexPresent);
  EXPECT_FALSE(vue.absent);
  EXPECT_FALSE(liaison.modeBinaire());
}

// With nothing detected, closing sends nothing. Once a ZVT is present with its utility confirmed,
// closing sends only XRESET.
TEST_F(Detection, ClosingResetsAZvtAndDoesNothingWhenAbsent) {
  spectro.setPylex(Tpylex::oZVT);
  detection.FermeturePylex();
  EXPECT_TRUE(port.envoye.empty());
  existants({1});
  interfaceSur(1, {{"XERR", "PYLEX\r"}, {":00000001FF", "UTIL\r"}});
  detection.DetectePylex();
  port.commandes.clear();
  detection.FermeturePylex();
  EXPECT_EQ(port.commandes, std::vector<std::string>{"XRESET"});
}

// Each case builds its own port, view, link and detection on the fixture's clock and rebinds the
// clock's events, so abandoning comes before delivery within the same event. Even an answer in
// that event loses: the first port is the only one opened, it is closed again, and no panel,
// hourglass or message is left.
TEST_F(Detection, ClosingDuringAProbeEndsItAtOnceAndProbesNoFurtherPort) {
  // The closing comes through the probe's first event: on a silent port among others,
  // and on the port whose interface answers in that same event.
  struct Cas {
    std::vector<int> existants;
    int interface;
  };
  for (const Cas& c : {Cas{{1, 2, 3}, 0}, Cas{{3}, 3}}) {
    SCOPED_TRACE(c.interface);
    FaussePort p;
    FausseVue v;
    Tspectro s;
    TLiaisonPylex l{p, pompe, s, v};
    TDetectionPylex d{l, ports, sansPilote, fenetre, TUtilitairesPylex{}};
    for (int n : c.existants) p.existants.insert(chemin(n));
    p.repondeur = [&](const std::string& commande) {
      return p.chemin() == chemin(c.interface) && commande == "WVERSION" ? "ZVT2\r" : "";
    };
    pompe.evenements = [&] {
      d.AbandonneDetection();
      p.livre();
    };
    const std::uint32_t debut = pompe.ticks();
    d.DetectePylex();
    EXPECT_LE(pompe.ticks(), debut + 1) << "a probe waits 18 ticks";
    EXPECT_EQ(p.ouvertures, std::vector<std::string>{chemin(c.existants.front())});
    EXPECT_FALSE(p.estOuvert());
    EXPECT_FALSE(d.PylexPresent);
    EXPECT_FALSE(v.absent) << "no panel on a window that closes";
    EXPECT_FALSE(v.sablierActif);
    EXPECT_TRUE(v.messages.empty());
    EXPECT_EQ(p.commandes, std::vector<std::string>{"WVERSION"}) << "nothing beyond the question";
  }
}

// The events close the window as soon as detection sets PylexPresent, which falls during the
// utility load, calling AbandonneDetection and then FermeturePylex. The load must then end at
// once, with XRESET as the last command, no present status, no mode change and no hourglass.
TEST_F(Detection, ClosingDuringTheZvtUtilityLoadEndsItWithTheClosingsReset) {
  spectro.setPylex(Tpylex::oZVT);
  existants({1});
  // The utility is never confirmed: its wait would last 24 ticks.
  interfaceSur(1, {{"XERR", "PYLEX\r"}});
  bool ferme = false;
  pompe.evenements = [&] {
    port.livre();
    if (!ferme && detection.PylexPresent) {
      ferme = true;
      // What the window's closing does.
      detection.AbandonneDetection();
      detection.FermeturePylex();
    }
  };
  const std::uint32_t debut = pompe.ticks();
  detection.DetectePylex();
  ASSERT_TRUE(ferme);
  // The probe and the utility's 300 ms before it, not its 24 ticks after.
  EXPECT_LE(pompe.ticks(), debut + 8);
  EXPECT_EQ(port.commandes.back(), "XRESET");
  EXPECT_TRUE(vue.messages.empty()) << "no question about the utility on closing";
  EXPECT_NE(vue.statuts.back(), "Pylex présente");
  EXPECT_EQ(vue.changementsMode, 0);
  EXPECT_FALSE(vue.sablierActif);
}

// Named numbers keep their paths. The machine devices, ordered by family and then number, fill the
// free numbers from 1 upward, skipping /dev/ttyUSB1, which is already number 3: USB2 gets 1, USB10
// 4, ACM0 5 and S0 6. A number with no path still has a COMn name. numeroPour gives the unmapped
// /dev/pts/4 the number 51, returns the same number when asked again, and keeps ttyS0 at 6.
// actualise keeps the 51.
TEST(CorrespondancePorts, NamedNumbersFirstThenMachineDevicesFillTheGaps) {
  TCorrespondancePorts p({{2, "/dev/pts/9"}, {3, "/dev/ttyUSB1"}}, [] {
    return std::vector<std::string>{"/dev/ttyS0", "/dev/ttyUSB1", "/dev/ttyACM0", "/dev/ttyUSB10",
                                    "/dev/ttyUSB2"};
  });
  EXPECT_EQ(p.chemin(1), "/dev/ttyUSB2");
  EXPECT_EQ(p.chemin(2), "/dev/pts/9");
  EXPECT_EQ(p.chemin(3), "/dev/ttyUSB1");
  EXPECT_EQ(p.chemin(4), "/dev/ttyUSB10");
  EXPECT_EQ(p.chemin(5), "/dev/ttyACM0");
  EXPECT_EQ(p.chemin(6), "/dev/ttyS0");
  EXPECT_EQ(p.chemin(7), "");
  EXPECT_EQ(p.nom(7), "COM7");
  EXPECT_EQ(p.numero("/dev/ttyS0"), 6);
  EXPECT_EQ(p.numeroPour("/dev/pts/4"), 51);
  EXPECT_EQ(p.numeroPour("/dev/pts/4"), 51);
  EXPECT_EQ(p.numeroPour("/dev/ttyS0"), 6);
  p.actualise();
  EXPECT_EQ(p.chemin(51), "/dev/pts/4");
}

// Families come in the order USB, ACM, S, rfcomm. Within a family numbers compare as numbers, so
// ttyS2 comes before ttyS10, and the duplicate ttyS2 appears once.
TEST(CorrespondancePorts, MachineOrderIsByFamilyThenNumber) {
  EXPECT_EQ(ordonnePeripheriques({"/dev/ttyS10", "/dev/rfcomm0", "/dev/ttyS2", "/dev/ttyACM1",
                                  "/dev/ttyUSB3", "/dev/ttyUSB0", "/dev/ttyS2"}),
            (std::vector<std::string>{"/dev/ttyUSB0", "/dev/ttyUSB3", "/dev/ttyACM1", "/dev/ttyS2",
                                      "/dev/ttyS10", "/dev/rfcomm0"}));
}

TEST(Utilitaires, ImagesOfTheProgramHaveTheirFixedLinesAndValidRecords) {
  const auto u = TUtilitairesPylex::charge(dossierDonnees());
  EXPECT_EQ(u.erreur, "");
  ASSERT_EQ(u.zvt.size(), 23u);
  EXPECT_EQ(u.zvt.front(), ":043E3B0012203521FB");
  EXPECT_EQ(u.zvt.back(), ":00000001FF");
  for (const auto* image : {&u.zvkBas, &u.zvkHaut}) {
    ASSERT_EQ(image->size(), 10u);
    EXPECT_EQ(image->back(), ":00000001FF");
    for (std::size_t i = 1; i < 8; ++i) EXPECT_EQ((*image)[i].size(), 75u);
    EXPECT_EQ((*image)[8].substr(0, 9), ":0698E000");
  }
  EXPECT_EQ(u.zvkBas.front(), "yutil 0 L");
  EXPECT_EQ(u.zvkHaut.front(), "yutil 0 H");
}

// The temporary folder gets a copy of the good ZVT image, a low ZVK image with a malformed record,
// and no high image. The loader keeps the ZVT lines, empties both ZVK images, and reports both
// errors in erreur. enregistrementHexValide accepts the record and rejects it when only the final
// pair of digits differs.
TEST(Utilitaires, MissingOrCorruptImageIsRefusedWithItsName) {
  const auto dossier = std::filesystem::temp_directory_path() / "vilmaro-utilitaires-test";
  std::filesystem::create_directories(dossier);
  const std::string d = dossier.string() + "/";
  std::filesystem::copy_file(dossierDonnees() + TUtilitairesPylex::kFichierZVT,
                             d + TUtilitairesPylex::kFichierZVT,
                             std::filesystem::copy_options::overwrite_existing);
  {
    std::ofstream f(d + TUtilitairesPylex::kFichierZVKBas);
    f << "yutil 0 L\n:2098000000\n:00000001FF\n";
  }
  std::filesystem::remove(d + TUtilitairesPylex::kFichierZVKHaut);
  const auto u = TUtilitairesPylex::charge(d);
  EXPECT_EQ(u.zvt.size(), 23u);
  EXPECT_TRUE(u.zvkBas.empty());
  EXPECT_TRUE(u.zvkHaut.empty());
  EXPECT_NE(u.erreur.find("Utilitaire incorrect"), std::string::npos);
  EXPECT_NE(u.erreur.find("Utilitaire introuvable"), std::string::npos);
  EXPECT_FALSE(enregistrementHexValide(":043E3B0012203521FC"));
  EXPECT_TRUE(enregistrementHexValide(":043E3B0012203521FB"));
  std::filesystem::remove_all(dossier);
}

} // namespace
} // namespace vilmaro
