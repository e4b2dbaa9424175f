// SPDX-License-Identifier: GPL-3.0-or-later
// The serial link: text replies, frame decoding per model, the end of a reading
// for every kind with its relaunch rules, launching and abandoning a reading.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "capteur/ModeleCapteur.h"
#include "liaison/LiaisonPylex.h"
#include "link_fakes.h"
#include "modele/ValeurManquante.h"

namespace vilmaro {
namespace {

using test::FausseHorloge;
using test::FaussePort;
using test::FausseVue;
using test::FauxDialogues;

// A frame of 500 values encoded with the inverse of each model's formula.
std::string trame(Tpylex modele, const std::vector<std::int32_t>& valeurs) {
  // Builds the frame point by point. Each value goes through the inverse of the model's decoding
  // and is sent low byte first; for example, 1000 on a ZVT2 gives the word 65536 - 1000 = 64536 =
  // 0xFC18, sent as 0x18 then 0xFC.
  std::string t;
  for (std::int32_t v : valeurs) {
    int w = 0;
    switch (modele) {
    case Tpylex::oZVK:
      // On a ZVK the word is 32767 minus the value, so 0 is sent as 0xFF 0x7F.
      w = 32767 - v;
      break;
    case Tpylex::oAmbulant:
      // The Ambulant's count sits in the word's upper ten bits: 1 becomes 1023 << 6 = 0xFFC0, and
      // the low six bits carry nothing the decoder keeps.
      w = (1024 - v) << 6;
      break;
    case Tpylex::oPylexLab:
      // Masked to 16 bits, so values above 4096 wrap: 64632 gives 4096 - 64632 = -60536, which
      // masks to 5000 = 0x1388.
      w = (4096 - v) & 0xFFFF;
      break;
    case Tpylex::oZVT:
      // A ZVT point is one byte, 255 minus the value, so it skips the two-byte output below.
      t.push_back(static_cast<char>(255 - v));
      continue;
    default:
      // ZVT2 and any other model use 65536 minus the value; 0 would give 65536, sent as 0x00 0x00,
      // the same bytes as the value 65536.
      w = 65536 - v;
      break;
    }
    t.push_back(static_cast<char>(w & 0xFF));
    t.push_back(static_cast<char>((w >> 8) & 0xFF));
  }
  // The ZVT frame ends with nine bytes after its 500 points, 509 bytes in all, so a reading only
  // ends once they are in.
  if (modele == Tpylex::oZVT) t.append(std::string(9, '\x7F'));
  return t;
}

std::string trameConstante(Tpylex modele, std::int32_t v) {
  // All 500 points at one value, the form most end-of-reading tests feed.
  return trame(modele, std::vector<std::int32_t>(500, v));
}

class Liaison : public ::testing::Test {
protected:
  // The port is opened before any test runs, so the link can send and receive from the start.
  Liaison() {
    port.ouvrir("/dev/pylex", 9600);
    liaison.setDialogues(&dialogues);
    // Each pass of the pump delivers what the far end answered, so replies reach the link only
    // while it lets events run.
    pompe.evenements = [this] { port.livre(); };
  }
  void modele(Tpylex m) { spectro.setPylex(m); }
  // Launches commands of the reading, counted by the read command they end with.
  int lancements(const std::string& motif) const {
    // Counts every place the pattern occurs in all bytes sent so far, stepping one byte past each
    // hit; with "WSPECTRO" this counts the launches of ZVT2 readings.
    int n = 0;
    for (std::size_t p = port.envoye.find(motif); p != std::string::npos;
         p = port.envoye.find(motif, p + 1))
      ++n;
    return n;
  }

  FausseHorloge pompe;
  FaussePort port;
  FausseVue vue;
  FauxDialogues dialogues;
  Tspectro spectro;
  // Declared after the port, pump, spectrometer and view it refers to, so those are built first,
  // since members are initialised in declaration order.
  TLiaisonPylex liaison{port, pompe, spectro, vue};
};

TEST_F(Liaison, TextRepliesKeepPrintableBytesCountReturnsAndStopAt255) {
  // Only the CR ends a line; the LF is dropped along with other non-printable bytes, so "AB\r\nC"
  // reads as "ABC" with one line.
  port.recoit(std::string("AB\r\nC"));
  EXPECT_EQ(liaison.chaineLue(), "ABC");
  EXPECT_EQ(liaison.nbreLignes(), 1);

  liaison.videTexte();
  // The 300 printable bytes are cut at 255, the control byte 0x01 is dropped, and each of the two
  // CRs counts as a line.
  port.recoit(std::string(300, 'x') + "\x01\r\r");
  EXPECT_EQ(liaison.chaineLue(), std::string(255, 'x'));
  EXPECT_EQ(liaison.nbreLignes(), 2);
}

TEST_F(Liaison, OneDataEventTakesEveryWaitingByteEvenBeyondTheBufferSize) {
  // Three buffers' worth of bytes arrive in one event, so the link must keep reading until the
  // port is empty rather than stop after one buffer.
  port.recoit(std::string(3 * TLiaisonPylex::kTailleTampon, 'x') + "\r");
  EXPECT_EQ(liaison.nbreLignes(), 1);
  EXPECT_FALSE(port.octetDisponible());
}

TEST_F(Liaison, CommandsEndWithCarriageReturnExceptPylexLabAndNothingWithoutPort) {
  // The default model appends a CR, so "WVERSION" goes out as nine bytes.
  liaison.ecritPylex("WVERSION");
  modele(Tpylex::oPylexLab);
  // A PylexLab command is raw bytes and goes out as given, adding the tenth byte.
  liaison.ecritPylex(std::string("\xDE", 1));
  EXPECT_EQ(port.envoye, std::string("WVERSION\r\xDE", 10));
  // With the port closed, the ZVT2 command sends nothing and the total stays at ten bytes.
  port.fermer();
  modele(Tpylex::oZVT2);
  liaison.ecritPylex("WRESET");
  EXPECT_EQ(port.envoye.size(), 10u);
}

struct CasMot {
  Tpylex modele;
  unsigned char bas, haut;
  std::int32_t valeur;
};

class DecodageMot : public Liaison, public ::testing::WithParamInterface<CasMot> {};

TEST_P(DecodageMot, FirstPointOfAFrameDecodesToTheModelsValue) {
  const CasMot c = GetParam();
  modele(c.modele);
  // No replier is set, so the launch commands get no answer and only the two bytes given next
  // arrive.
  liaison.LanceSpectre(TLectureSpectro::lsSpectre);
  port.recoit(std::string{static_cast<char>(c.bas), static_cast<char>(c.haut)});
  // The first point is decoded as soon as its two bytes are in; indice counts stored points, and
  // the reading goes on.
  EXPECT_EQ(spectro.rangee(TcodeSpectre::csBrut)[0], c.valeur);
  EXPECT_EQ(spectro.indice, 1);
  EXPECT_TRUE(liaison.lectureEnCours());
}

// Cases traced against the encoder. ZVT2 reads 65536 minus the little-endian word (0x0000 gives
// 65536, 0xFFFF gives 1). ZVK gives 32767 for 0x0000 and 0 for 0x7FFF, while both 0x8000 and
// 0xFFFF read -1. The Ambulant ignores the low six bits (0x003F reads like 0x0000, as 1024).
// PylexLab wraps, so 0x1388 reads 64632.
INSTANTIATE_TEST_SUITE_P(
    Modeles, DecodageMot,
    ::testing::Values(
        CasMot{Tpylex::oZVT2, 0x00, 0x00, 65536}, CasMot{Tpylex::oZVT2, 0xFF, 0xFF, 1},
        CasMot{Tpylex::oZVT2, 0x00, 0x80, 32768}, CasMot{Tpylex::oZVK, 0xFF, 0x7F, 0},
        CasMot{Tpylex::oZVK, 0x00, 0x00, 32767}, CasMot{Tpylex::oZVK, 0x00, 0x80, -1},
        CasMot{Tpylex::oZVK, 0xFF, 0xFF, -1}, CasMot{Tpylex::oAmbulant, 0xC0, 0xFF, 1},
        CasMot{Tpylex::oAmbulant, 0x00, 0x00, 1024}, CasMot{Tpylex::oAmbulant, 0x3F, 0x00, 1024},
        CasMot{Tpylex::oPylexLab, 0x00, 0x00, 4096}, CasMot{Tpylex::oPylexLab, 0x00, 0x10, 0},
        CasMot{Tpylex::oPylexLab, 0x88, 0x13, 64632}));

TEST_F(Liaison, TwoByteReadingEndsOnItsThousandthByteOnceOnAQuietLine) {
  std::vector<std::int32_t> v(500);
  // Values 1000 + 7i are all distinct, so each point is shown to land at its own index.
  for (int i = 0; i < 500; ++i) v[i] = 1000 + 7 * i;
  const std::string t = trame(Tpylex::oZVT2, v);
  liaison.LanceSpectre(TLectureSpectro::lsBeer);
  // 999 bytes leave the last word one byte short, so nothing ends yet.
  port.recoit(t.substr(0, 999));
  EXPECT_TRUE(liaison.lectureEnCours());
  EXPECT_EQ(liaison.nbreFinLectures(), 0u);
  port.recoit(t.substr(999));
  EXPECT_FALSE(liaison.lectureEnCours());
  EXPECT_EQ(liaison.nbreFinLectures(), 1u);
  // The frame counted as whole once the line stayed quiet after it.
  EXPECT_EQ(port.attentesOctet.size(), 1u);
  EXPECT_EQ(liaison.nbreRejets(), 0u);
  const auto& brut = spectro.rangee(TcodeSpectre::csBrut);
  EXPECT_TRUE(std::equal(v.begin(), v.end(), brut.begin()));
  // The row holds more than 500 entries; the one past the frame stays 0.
  EXPECT_EQ(brut[500], 0);
  EXPECT_EQ(spectro.indice, 500);
  // A Beer reading also sets the current value to the Beer absorbance of the stored row.
  EXPECT_DOUBLE_EQ(spectro.ValeurCourante, spectro.AbsBeer());
}

TEST_F(Liaison, ZvtFrameStoresFiveHundredBytesAndEndsOnThe509th) {
  modele(Tpylex::oZVT);
  liaison.LanceSpectre(TLectureSpectro::lsSpectre);
  // A frame the ZVT can send: its last cells see no light (byte 255, count 0).
  std::string t(509, '\x10');
  // Byte 0 is 0, stored as 255 - 0 = 255.
  t[0] = '\x00';
  // Bytes 499 to 508 are 0xFF, so point 499 reads 0; the nine bytes from 500 on are the frame's
  // tail.
  std::fill(t.begin() + 499, t.end(), '\xFF');
  port.recoit(t.substr(0, 508));
  EXPECT_TRUE(liaison.lectureEnCours());
  // indice counts every byte received, the tail included, so 508 bytes give 508 while the reading
  // stays open.
  EXPECT_EQ(spectro.indice, 508);
  port.recoit(t.substr(508));
  EXPECT_FALSE(liaison.lectureEnCours());
  EXPECT_EQ(liaison.nbreFinLectures(), 1u);
  const auto& brut = spectro.rangee(TcodeSpectre::csBrut);
  EXPECT_EQ(brut[0], 255);
  EXPECT_EQ(brut[499], 0);
  EXPECT_EQ(brut[1], 255 - 0x10);
  // Only 500 points are stored; the tail bytes leave the row past them at 0.
  EXPECT_EQ(brut[500], 0);
}

TEST_F(Liaison, BytesOutsideAReadingAreDiscardedAndALostByteShiftsTheFrame) {
  // With no reading launched, bytes are read off the port and thrown away.
  port.recoit("\x01\x02\x03");
  EXPECT_EQ(spectro.indice, 0);
  EXPECT_FALSE(port.octetDisponible());
  // A frame that lost its first byte pairs every later byte with the wrong one.
  std::string t = trame(Tpylex::oZVT2, std::vector<std::int32_t>(500, 0x0201));
  liaison.LanceSpectre(TLectureSpectro::lsSpectre);
  port.recoit(t.substr(1));
  EXPECT_TRUE(liaison.lectureEnCours());
  EXPECT_EQ(spectro.indice, 499);
  EXPECT_EQ(spectro.rangee(TcodeSpectre::csBrut)[0], 65536 - 0xFFFD);
}

TEST_F(Liaison, LaunchSendsTheModelsCommandsInOrder) {
  struct Cas {
    Tpylex modele;
    std::vector<std::string> commandes;
  };
  for (const Cas& c :
       {Cas{Tpylex::oZVT2, {"WBIN", "WPE 1 500 52 1 8", "WSPECTRO 35 11"}},
        Cas{Tpylex::oZVK, {"YBIN", "YPE 500 0 0 52 A 2", "YTELE A 0 11 35", "YUTIL 0 I 38912"}},
        Cas{Tpylex::oAmbulant, {"ZBIN", "ZAPL1 0 500 52 1", "ZSPECTRO 35 11"}},
        Cas{Tpylex::oZVT, {"XBIN", "XUTIL1 0 11 1 244"}}}) {
    // Each model gets a fresh spectrometer, port and link, so commands from other cases don't mix;
    // the exposure is 11 for all.
    Tspectro s;
    s.setPylex(c.modele);
    s.setPose(11);
    FaussePort p;
    p.ouvrir("/dev/x", 9600);
    // The fake port only splits what is sent into commands at CRs when a replier is set, so an
    // empty one is installed to fill p.commandes.
    p.repondeur = [](const std::string&) { return std::string(); };
    TLiaisonPylex l(p, pompe, s, vue);
    l.LanceSpectre(TLectureSpectro::lsSpectre);
    EXPECT_EQ(p.commandes, c.commandes) << static_cast<int>(c.modele);
    EXPECT_TRUE(l.lectureEnCours());
    // Once launched, the link is in binary mode, taking frames rather than text lines.
    EXPECT_TRUE(l.modeBinaire());
  }
}

TEST_F(Liaison, PylexLabLaunchPausesAroundItsClearCommand) {
  modele(Tpylex::oPylexLab);
  spectro.setPose(11);
  // Only the waits made by the launch are measured, as the difference from the count taken before
  // it.
  const std::uint64_t avant = pompe.attentesMs;
  liaison.LanceSpectre(TLectureSpectro::lsSpectre);
  // The PylexLab launch sends the spectrometer's command, then an 'l' followed by six zero bytes,
  // then four more bytes, with no CR anywhere.
  const std::string attendu =
      spectro.getCommande() + std::string("l\0\0\0\0\0\0", 7) + std::string("\x17\x23\x0B\x00", 4);
  EXPECT_EQ(port.envoye, attendu);
  // The launch spends 100 ms in all waiting through the pump.
  EXPECT_EQ(pompe.attentesMs - avant, 100u);
}

TEST_F(Liaison, BeerReadingUsesTheBeerCommandOnlyWithAValidBeerBlank) {
  spectro.setPose(11);
  port.repondeur = [](const std::string&) { return std::string(); };
  liaison.LanceSpectre(TLectureSpectro::lsBeer);
  // Without a valid Beer blank, a Beer reading uses the ordinary exposure command.
  EXPECT_EQ(port.commandes.back(), "WSPECTRO 35 11");
  spectro.setPoseBeer(20);
  spectro.blancBeerFait = true;
  liaison.LanceSpectre(TLectureSpectro::lsBeer);
  // Once the Beer blank is valid, the Beer exposure set by setPoseBeer is used instead.
  EXPECT_EQ(port.commandes.back(), "WSPECTRO 0 20");
  spectro.blancBeerFait = false;
  // A Beer blank reading uses the Beer exposure even while no Beer blank is valid.
  liaison.LanceSpectre(TLectureSpectro::lsBlancBeer);
  EXPECT_EQ(port.commandes.back(), "WSPECTRO 0 20");
}

// Blank of 53000 counts over a dark of 2000: the stepwise step accepts it at once.
class FinDeLecture : public Liaison {
protected:
  FinDeLecture() {
    spectro.zeroSpectro = 2000;
    spectro.setPose(11);
  }
  // Feeds one whole constant frame, in one data event, for the model set at the time of the call.
  void lit(std::int32_t v) { port.recoit(trameConstante(spectro.pylex(), v)); }
};

TEST_F(FinDeLecture, AcceptedBlankIsReadOnceMoreAndThatReadingOnlyRefreshes) {
  spectro.debutBlanc();
  liaison.LanceSpectre(TLectureSpectro::lsBlanc);
  // 53000 is accepted at once: blancFait is set, the counter goes to 1, and a second WSPECTRO is
  // sent to read the blank once more.
  lit(53000);
  EXPECT_TRUE(spectro.blancFait);
  EXPECT_EQ(spectro.compteurBlanc, 1);
  EXPECT_TRUE(liaison.lectureEnCours()) << "the accepted blank is read once more";
  EXPECT_EQ(lancements("WSPECTRO"), 2);
  // The second reading of the accepted blank goes into the blank row with no new launch and no
  // change to the counter; each of the two readings refreshed the calibration dialog.
  lit(53100);
  EXPECT_FALSE(liaison.lectureEnCours());
  EXPECT_EQ(spectro.compteurBlanc, 1);
  EXPECT_EQ(lancements("WSPECTRO"), 2);
  EXPECT_EQ(dialogues.majEtalon, 2);
  EXPECT_EQ(spectro.rangee(TcodeSpectre::csBlanc)[10], 53100);
}

TEST_F(FinDeLecture, BlankThatNeverConvergesIsAbandonedAfter33Evaluations) {
  // The Ambulant's step lowers a saturated blank's exposure without end.
  modele(Tpylex::oAmbulant);
  // A dark of 100 under a full count of 1024.
  spectro.zeroSpectro = 100;
  spectro.debutBlanc();
  liaison.LanceSpectre(TLectureSpectro::lsBlanc);
  int lectures = 0;
  // The loop is capped at 100 so that a link that never gives up cannot hang the test.
  while (liaison.lectureEnCours() && lectures < 100) {
    lit(1024); // saturated at every exposure
    ++lectures;
  }
  // Each of the 33 readings is evaluated and refreshes the dialog; after the 33rd the search is
  // abandoned and no reading follows.
  EXPECT_EQ(lectures, 33);
  EXPECT_TRUE(spectro.abandonBlanc());
  EXPECT_EQ(dialogues.majEtalon, 33);
}

TEST_F(FinDeLecture, ZvtBlankIsRelaunchedOnlyWhileNotAccepted) {
  modele(Tpylex::oZVT);
  // ZVT counts are one byte, so its dark is set to 20.
  spectro.zeroSpectro = 20;
  spectro.debutBlanc();
  liaison.LanceSpectre(TLectureSpectro::lsBlanc);
  lit(250); // too bright: relaunched
  EXPECT_FALSE(spectro.blancFait);
  EXPECT_TRUE(liaison.lectureEnCours());
  lit(225); // within 215..235: accepted, not read again
  EXPECT_TRUE(spectro.blancFait);
  EXPECT_FALSE(liaison.lectureEnCours());
  EXPECT_EQ(dialogues.majEtalon, 2);
}

TEST_F(FinDeLecture, ClosingCalibrationDialogEvaluatesWithoutRelaunchOrRefresh) {
  // The calibration dialog is closing for all the readings below.
  dialogues.sortieE = true;
  spectro.debutBlanc();
  liaison.LanceSpectre(TLectureSpectro::lsBlanc);
  // The blank is still evaluated (counter at 1) but is neither relaunched nor shown.
  lit(65000);
  EXPECT_EQ(spectro.compteurBlanc, 1);
  EXPECT_FALSE(liaison.lectureEnCours());
  EXPECT_EQ(dialogues.majEtalon, 0);

  liaison.LanceSpectre(TLectureSpectro::lsNoir);
  lit(3000);
  // A dark reading is still stored while the dialog closes.
  EXPECT_EQ(spectro.zeroSpectro, 3000);
  EXPECT_EQ(dialogues.majEtalon, 0);

  // A green search from index 0 with the blank row left untouched: the reading ends without a
  // relaunch.
  spectro.indiceVert = 0;
  liaison.LanceSpectre(TLectureSpectro::lsVert);
  lit(100);
  EXPECT_FALSE(liaison.lectureEnCours());

  liaison.LanceSpectre(TLectureSpectro::lsBlancManuel);
  // Cleared after the launch, so only the end of this reading could set it again.
  spectro.blancFait = false;
  lit(50000);
  EXPECT_FALSE(spectro.blancFait) << "a closing dialog does not accept a manual blank";
}

TEST_F(FinDeLecture, DarkAndManualBlankRefreshTheCalibrationDialog) {
  liaison.LanceSpectre(TLectureSpectro::lsNoir);
  lit(3000);
  EXPECT_EQ(spectro.zeroSpectro, 3000);
  EXPECT_EQ(dialogues.majEtalon, 1);
  liaison.LanceSpectre(TLectureSpectro::lsBlancManuel);
  lit(40000);
  EXPECT_TRUE(spectro.blancFait);
  EXPECT_EQ(spectro.rangee(TcodeSpectre::csBlanc)[0], 40000);
  EXPECT_EQ(dialogues.majEtalon, 2);
  EXPECT_FALSE(liaison.lectureEnCours());
}

TEST_F(FinDeLecture, GreenIsRelaunchedUntilAGreenPointIsFound) {
  spectro.zeroSpectro = 2000;
  spectro.rangee(TcodeSpectre::csBlanc).fill(50000);
  spectro.indiceVert = 0;
  liaison.LanceSpectre(TLectureSpectro::lsVert);
  // 2000 minus the dark of 2000 is 0 at every point, so no point shows light through the filter
  // and the search is relaunched.
  lit(2000); // no light through the filter: no ratio above 0
  EXPECT_FALSE(spectro.getVertFait());
  EXPECT_TRUE(liaison.lectureEnCours());
  std::vector<std::int32_t> v(500, 2500);
  // A single bright point at 234 is the one the search finds.
  v[234] = 30000;
  port.recoit(trame(Tpylex::oZVT2, v));
  EXPECT_EQ(spectro.indiceVert, 234);
  EXPECT_FALSE(liaison.lectureEnCours());
  // Both the failed and the successful green readings refresh the calibration dialog.
  EXPECT_EQ(dialogues.majEtalon, 2);
}

TEST_F(FinDeLecture, SpectrumFillsTheDisplayVectorAndPoseRefreshesTheWavelengthDialog) {
  spectro.rangee(TcodeSpectre::csBlanc).fill(42000);
  liaison.LanceSpectre(TLectureSpectro::lsSpectre);
  // Each point is 22000 - 2000 = 20000 over a blank of 42000 - 2000 = 40000, so the absorbance is
  // -log10(0.5), about 0.301.
  lit(22000);
  EXPECT_EQ(vue.spectresLus, 1);
  for (indiceSpectre i : {0, 250, 499})
    EXPECT_DOUBLE_EQ(spectro.vecteurAff[i], spectro.getAbsorbance(i));
  EXPECT_NEAR(spectro.vecteurAff[250], -std::log10(20000.0 / 40000.0), 1e-9);

  // An exposure reading refreshes the wavelength dialog, but not once that dialog is closing.
  liaison.LanceSpectre(TLectureSpectro::lsPose);
  lit(22000);
  EXPECT_EQ(dialogues.majLambda, 1);
  dialogues.sortieL = true;
  liaison.LanceSpectre(TLectureSpectro::lsPose);
  lit(22000);
  EXPECT_EQ(dialogues.majLambda, 1);
}

TEST_F(FinDeLecture, BeerBlankIsRelaunchedUntilValidUnlessItsDialogCloses) {
  spectro.setPoseBeer(11);
  liaison.LanceSpectre(TLectureSpectro::lsBlancBeer);
  lit(65000); // v > saturation: too bright, relaunched with a shorter exposure
  EXPECT_FALSE(spectro.blancBeerFait);
  // The relaunch lowers the Beer exposure from 11 to 10.
  EXPECT_EQ(spectro.poseBeer(), 10);
  EXPECT_TRUE(liaison.lectureEnCours());
  EXPECT_EQ(dialogues.majBeer, 1);
  dialogues.sortieB = true;
  // No new launch here: the relaunched reading is still under way, and with its dialog closing its
  // end neither relaunches nor refreshes.
  lit(65000);
  EXPECT_FALSE(liaison.lectureEnCours());
  EXPECT_EQ(dialogues.majBeer, 1);
  dialogues.sortieB = false;
  liaison.LanceSpectre(TLectureSpectro::lsBlancBeer);
  // Over the dark of 2000, 54000 is accepted, and the Beer blank is stored as 7 times the counts
  // above the dark: 7 × 52000 = 364000.
  lit(54000);
  EXPECT_TRUE(spectro.blancBeerFait);
  EXPECT_FALSE(liaison.lectureEnCours());
  EXPECT_EQ(spectro.blancBeer, 7 * (54000 - 2000));
}

TEST_F(FinDeLecture, ZvtBeerBlankIsEvaluatedOnceAndRefreshes) {
  modele(Tpylex::oZVT);
  spectro.zeroSpectro = 20;
  spectro.setPoseBeer(100);
  liaison.LanceSpectre(TLectureSpectro::lsBlancBeer);
  // 250 over a dark of 20 is not valid, yet the ZVT Beer blank is not relaunched.
  lit(250);
  EXPECT_FALSE(spectro.blancBeerFait);
  EXPECT_FALSE(liaison.lectureEnCours());
  EXPECT_EQ(dialogues.majBeer, 1);
}

TEST_F(Liaison, AbandonFlushesStopsTheTimerAndEndsTheReading) {
  liaison.LanceSpectre(TLectureSpectro::lsSpectre);
  // Three bytes put the reading mid-frame, so stopping it cannot let it finish.
  port.recoit("\x01\x02\x03");
  const int timer = vue.arretsTimer;
  liaison.ArretLecture();
  EXPECT_EQ(vue.arretsTimer, timer + 1);
  EXPECT_FALSE(liaison.lectureEnCours());
  EXPECT_GE(port.vidages, 1);
  // The pause between flushes is a real wait of 2 ticks.
  EXPECT_GE(pompe.attentesMs, 110u);
}

// 503 ZVT bytes hold all 500 points, so ArretLecture lets the reading finish rather than flushing
// the port.
TEST_F(Liaison, AbandonLeavesAReadingWhoseLastPointIsStored) {
  modele(Tpylex::oZVT);
  liaison.LanceSpectre(TLectureSpectro::lsSpectre);
  port.recoit(std::string(503, '\x20'));
  ASSERT_EQ(spectro.indice, 503);
  liaison.ArretLecture();
  EXPECT_TRUE(liaison.lectureEnCours());
  EXPECT_EQ(port.vidages, 0);
}

// A frame spoiled on the line: how it comes, for which model and kind of reading.
struct CasTrameCorrompue {
  const char* nom;
  Tpylex modele;
  TLectureSpectro lecture;
  // Point 100 of the frame takes this value (the model's inverse formula).
  std::optional<std::int32_t> point100;
  std::string suite;     // bytes in the same burst right after the frame
  std::string pendant;   // bytes that come while the link checks the line is quiet
  std::uint64_t pauseMs; // pause of the line halfway through the frame
  // A reading that rises across the CCD, with a little noise, whose byte 501 is lost and
  // a zero byte added at 601: the words between are shifted by one byte.
  bool decalee = false;
};

class TrameCorrompue : public Liaison, public ::testing::WithParamInterface<CasTrameCorrompue> {
protected:
  // A blank reading stores into the blank row and every other kind into the raw row; the test
  // checks that this row is left as it was.
  TcodeSpectre code() const {
    return GetParam().lecture == TLectureSpectro::lsBlanc ? TcodeSpectre::csBlanc
                                                          : TcodeSpectre::csBrut;
  }
};

TEST_P(TrameCorrompue, IsGivenUpUnusedAndTheNextReadingIsClean) {
  const CasTrameCorrompue c = GetParam();
  modele(c.modele);
  // Set beforehand to show that a spoiled blank does not clear a blank already made.
  spectro.blancFait = true;
  // What the last whole reading left.
  RangeeSpectre avant{};
  // The distinct values 100 + i make any point written by the spoiled frame show.
  for (int i = 0; i < 500; ++i) avant[i] = 100 + i;
  spectro.rangee(code()) = avant;
  spectro.ValeurCourante = 0.25;
  std::fill_n(spectro.vecteurAff.begin(), 500, 0.5);

  // Every point is 200 unless the case overrides point 100 or asks for a shifted frame.
  std::vector<std::int32_t> v(500, 200);
  if (c.point100) v[100] = *c.point100;
  const std::int32_t pleine = profilModele(c.modele).pleineEchelle;
  if (c.decalee)
    for (int i = 0; i < 500; ++i) v[i] = pleine / 8 + pleine / 2 * i / 500 + (i * 7919) % 5;
  std::string t = trame(c.modele, v);
  if (c.decalee) {
    // Erasing byte 501 and inserting a zero at 601 keeps the frame at 1000 bytes. Words 250 to 300
    // take the wrong bytes and words from 301 on are aligned again, so only the values betray the
    // fault.
    t.erase(501, 1);
    t.insert(601, 1, '\0');
  }
  if (!c.pendant.empty())
    port.pendantAttente = [&](int) {
      port.recus.insert(port.recus.end(), c.pendant.begin(), c.pendant.end());
      port.pendantAttente = nullptr;
    };
  liaison.LanceSpectre(c.lecture);
  // The frame comes in two data events, the first 400 bytes and then the rest, with the case's
  // pause between them and its trailing bytes in the second.
  port.recoit(t.substr(0, 400));
  pompe.ms += c.pauseMs;
  port.recoit(t.substr(400) + c.suite);

  EXPECT_FALSE(liaison.lectureEnCours());
  EXPECT_EQ(liaison.nbreFinLectures(), 0u);
  EXPECT_EQ(liaison.nbreRejets(), 1u);
  EXPECT_EQ(liaison.dernierRejet(), TRejetLecture::trameCorrompue);
  ASSERT_FALSE(vue.statuts.empty());
  EXPECT_EQ(vue.statuts.back(), "Trame de Pylex corrompue : lecture abandonnée");
  // The stored row keeps what the last whole reading left.
  EXPECT_EQ(spectro.rangee(code()), avant);
  EXPECT_TRUE(spectro.blancFait);
  if (c.lecture == TLectureSpectro::lsBeer) {
    // A refused Beer reading leaves the current value missing rather than keeping 0.25.
    EXPECT_EQ(spectro.ValeurCourante, ValeurManquante);
  }
  if (c.lecture == TLectureSpectro::lsSpectre) {
    // A refused spectrum marks the display points missing rather than keeping 0.5.
    EXPECT_EQ(spectro.vecteurAff[0], ValeurManquante);
    EXPECT_EQ(spectro.vecteurAff[499], ValeurManquante);
  }
  // Nothing reaches the view or the calibration dialog.
  EXPECT_EQ(vue.spectresLus, 0);
  EXPECT_EQ(dialogues.majEtalon, 0);
  // What was left on the line is gone: the next reading starts clean.
  EXPECT_FALSE(port.octetDisponible());
  EXPECT_GE(port.vidages, 1);

  // A clean frame of 150 afterwards decodes whole, showing that no byte of the spoiled one was
  // left behind.
  const std::vector<std::int32_t> propre(500, 150);
  liaison.LanceSpectre(TLectureSpectro::lsSpectre);
  port.recoit(trame(c.modele, propre));
  EXPECT_EQ(liaison.nbreFinLectures(), 1u);
  EXPECT_EQ(liaison.nbreRejets(), 1u);
  EXPECT_EQ(spectro.rangee(TcodeSpectre::csBrut)[100], 150);
  EXPECT_EQ(spectro.rangee(TcodeSpectre::csBrut)[499], 150);
}

// Ways a frame is spoiled: an extra byte after it, a byte during the quiet check, stray bytes
// after a blank or a ZVT frame, a point set to -1 on a ZVK or 64632 on a PylexLab, a 2100 ms pause
// halfway through an Ambulant frame, and frames whose middle words are shifted by a byte.
INSTANTIATE_TEST_SUITE_P(
    Fautes, TrameCorrompue,
    ::testing::Values(
        CasTrameCorrompue{
            "ZVT2_octet_ajoute", Tpylex::oZVT2, TLectureSpectro::lsBeer, {}, "\x55", "", 0},
        CasTrameCorrompue{"ZVT2_octet_pendant_le_silence",
                          Tpylex::oZVT2,
                          TLectureSpectro::lsSpectre,
                          {},
                          "",
                          "\x55",
                          0},
        CasTrameCorrompue{
            "ZVT2_blanc_parasite", Tpylex::oZVT2, TLectureSpectro::lsBlanc, {}, "12345678", "", 0},
        CasTrameCorrompue{
            "ZVT_parasite", Tpylex::oZVT, TLectureSpectro::lsBeer, {}, "abcdefgh", "", 0},
        CasTrameCorrompue{"ZVK_hors_plage", Tpylex::oZVK, TLectureSpectro::lsBeer, -1, "", "", 0},
        CasTrameCorrompue{"PylexLab_hors_plage", Tpylex::oPylexLab, TLectureSpectro::lsSpectre,
                          64632, "", "", 0},
        CasTrameCorrompue{"Ambulant_fin_hors_cadence",
                          Tpylex::oAmbulant,
                          TLectureSpectro::lsBeer,
                          {},
                          "",
                          "",
                          2100},
        CasTrameCorrompue{
            "ZVT2_decalee", Tpylex::oZVT2, TLectureSpectro::lsSpectre, {}, "", "", 0, true},
        CasTrameCorrompue{
            "Ambulant_decalee", Tpylex::oAmbulant, TLectureSpectro::lsBeer, {}, "", "", 0, true},
        CasTrameCorrompue{
            "ZVK_decalee", Tpylex::oZVK, TLectureSpectro::lsBlanc, {}, "", "", 0, true}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST_F(Liaison, FrameAtTheLinesPaceWithAShortPauseIsWhole) {
  // 1000 bytes at 9600 baud take 1042 ms; a pause within the margin is no fault.
  const std::string t = trameConstante(Tpylex::oZVT2, 500);
  liaison.LanceSpectre(TLectureSpectro::lsSpectre);
  port.recoit(t.substr(0, 500));
  // The pause leaves the whole frame 10 ms inside the line's time plus the margin.
  pompe.ms += 1042 + TLiaisonPylex::kMargeCadenceMs - 10;
  port.recoit(t.substr(500));
  EXPECT_EQ(liaison.nbreFinLectures(), 1u);
  EXPECT_EQ(liaison.nbreRejets(), 0u);
}

// How a frame comes on the line, and a byte that may follow it.
struct CasSilence {
  const char* nom;
  Tpylex modele;
  std::size_t rafale;                     // bytes delivered together
  std::uint64_t periode;                  // ms between two deliveries
  std::uint64_t pauseMs;                  // pause of the line halfway through the frame
  std::optional<std::uint64_t> suivantMs; // a byte this long after the frame's last
  int attente;                            // the quiet line the link waits for (ms)
};

class SilenceFinTrame : public Liaison, public ::testing::WithParamInterface<CasSilence> {};

TEST_P(SilenceFinTrame, WaitFollowsTheLinesDeliveryAndAByteWithinItRefusesTheFrame) {
  const CasSilence c = GetParam();
  modele(c.modele);
  std::optional<int> attendu;
  // Stands in for the wait for a quiet line: a following byte that comes within the wait is put on
  // the port and the clock moves by its delay; otherwise the clock moves by the whole wait.
  port.pendantAttente = [&](int ms) {
    // The wait lasts until the byte comes or its time is up.
    if (c.suivantMs && *c.suivantMs <= static_cast<std::uint64_t>(ms)) {
      pompe.ms += *c.suivantMs;
      port.recus.push_back('\x55');
    } else {
      pompe.ms += static_cast<std::uint64_t>(ms);
    }
  };
  const std::string t = trameConstante(c.modele, 200);
  liaison.LanceSpectre(TLectureSpectro::lsSpectre);
  // The exposure before the first byte is no gap of the frame.
  pompe.ms += 400;
  // Delivers the frame in lots of rafale bytes, periode ms apart.
  for (std::size_t i = 0; i < t.size(); i += c.rafale) {
    if (i > 0) pompe.ms += c.periode;
    // The pause goes before the first lot that starts at or past half the frame; with lots of 32,
    // that is before byte 512, since 480 is below 500.
    if (i > 0 && i - c.rafale < t.size() / 2 && i >= t.size() / 2) pompe.ms += c.pauseMs;
    port.recoit(t.substr(i, c.rafale));
  }
  EXPECT_FALSE(liaison.lectureEnCours());
  // The link waits for quiet exactly once, after the last byte, for the case's time.
  EXPECT_EQ(port.attentesOctet, std::vector<int>{c.attente});
  // A byte within the wait refuses the frame: with the whole ZVT2 frame at once, a byte 3 ms later
  // falls within the 3 ms wait, while one 4 ms later does not.
  const bool refusee = c.suivantMs && *c.suivantMs <= static_cast<std::uint64_t>(c.attente);
  EXPECT_EQ(liaison.nbreRejets(), refusee ? 1u : 0u);
  EXPECT_EQ(liaison.nbreFinLectures(), refusee ? 0u : 1u);
  if (refusee) {
    EXPECT_EQ(vue.statuts.back(), "Trame de Pylex corrompue : lecture abandonnée");
  }
}

// The expected waits trace the delivery: bytes 1 ms apart on a 9600 line give 3 ms, PylexLab at
// 115200 stops at its 2 ms floor, lots every 16 ms give 17, one pause mid-frame leaves the wait as
// for a steady line, and lots 150 ms apart stop at the ceiling.
INSTANTIATE_TEST_SUITE_P(
    Lignes, SilenceFinTrame,
    ::testing::Values(
        // A byte a character after the last one, at the line's pace (1.04 ms at 9600).
        CasSilence{"ZVT2_octet_par_octet_puis_un_de_plus", Tpylex::oZVT2, 1, 1, 0, 1, 3},
        CasSilence{"ZVT_octet_par_octet_sans_suite", Tpylex::oZVT, 1, 1, 0, {}, 3},
        // One event for the whole frame: two characters at the line's speed.
        CasSilence{"ZVT2_tout_ensemble", Tpylex::oZVT2, 1000, 0, 0, 3, 3},
        CasSilence{"ZVT2_tout_ensemble_octet_apres_le_silence", Tpylex::oZVT2, 1000, 0, 0, 4, 3},
        // 115200 baud: the floor.
        CasSilence{"PylexLab_par_milliseconde_puis_un_de_plus", Tpylex::oPylexLab, 12, 1, 0, 1, 2},
        CasSilence{"PylexLab_tout_ensemble", Tpylex::oPylexLab, 1000, 0, 0, {}, 2},
        // An adapter that hands its bytes over every 16 ms: the next lot is awaited.
        CasSilence{"Ambulant_par_lots_de_16_ms", Tpylex::oAmbulant, 32, 16, 0, 16, 17},
        CasSilence{"PylexLab_par_lots_de_16_ms", Tpylex::oPylexLab, 64, 16, 0, 17, 17},
        // A pause of the machine itself mid-frame is no rhythm of the port's.
        CasSilence{"ZVT2_une_pause_de_30_ms_puis_un_de_plus", Tpylex::oZVT2, 1, 1, 30, 1, 3},
        CasSilence{"ZVK_une_pause_de_900_ms", Tpylex::oZVK, 10, 1, 900, {}, 3},
        // Lots further apart than the ceiling: the wait stops there.
        CasSilence{"ZVT2_par_lots_de_150_ms",
                   Tpylex::oZVT2,
                   100,
                   150,
                   0,
                   {},
                   TLiaisonPylex::kSilencePlafondMs}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST_F(Liaison, ReadingBoundIsTheFrameAtTheLinesSpeedPlusTheExposurePlusAMargin) {
  // ZVT2 at an exposure of 11 x 35 units of 104 us (41 ms), 1000 bytes at 9600
  // baud (1042 ms), 3 s of margin.
  spectro.setPose(11);
  ASSERT_EQ(spectro.nbrePose(), 35);
  // Each term is rounded up to whole ms: 385 units of 104 us are 40.04 ms, giving 41, and 1000
  // bytes at 9600 baud take 1041.7 ms, giving 1042.
  EXPECT_EQ(delaiLectureMs(spectro, TLectureSpectro::lsSpectre), 1042u + 41u + 3000u);
  modele(Tpylex::oPylexLab);
  // At 115200 baud the 1000 bytes take 86.8 ms, giving 87.
  EXPECT_EQ(delaiLectureMs(spectro, TLectureSpectro::lsSpectre), 87u + 41u + 3000u);
  // The ZVT's Beer exposure is a 16-bit value: up to 6.8 s.
  modele(Tpylex::oZVT);
  spectro.setPoseBeer(255);
  spectro.blancBeerFait = true;
  const std::uint64_t zvt = delaiLectureMs(spectro, TLectureSpectro::lsBeer);
  EXPECT_GT(zvt, delaiLectureMs(spectro, TLectureSpectro::lsSpectre));
  // The ZVT's 509-byte frame takes 530.2 ms at 9600 baud, giving 531, with 2 ms as the middle
  // term.
  EXPECT_EQ(delaiLectureMs(spectro, TLectureSpectro::lsSpectre), 531u + 2u + 3000u);
}

TEST_F(Liaison, TricklingLineIsGivenUpAtItsBoundAsTooSlow) {
  spectro.ValeurCourante = 0.25;
  // Kept to show that a reading given up as too slow leaves the raw row untouched.
  const RangeeSpectre avant = spectro.rangee(TcodeSpectre::csBrut);
  const std::string t = trameConstante(Tpylex::oZVT2, 700);
  liaison.LanceSpectre(TLectureSpectro::lsBeer);
  const std::uint64_t debut = pompe.ms;
  const std::uint64_t borne = delaiLectureMs(spectro, TLectureSpectro::lsBeer);
  // Ten bytes every 100 ms: the frame would take 10 s.
  std::size_t envoyes = 0;
  std::uint64_t abandon = 0;
  while (liaison.lectureEnCours() && envoyes < t.size()) {
    // Records the clock at the delivery about to be made, so after the loop it holds the time of
    // the delivery that ended the reading.
    abandon = pompe.ms;
    port.recoit(t.substr(envoyes, 10));
    envoyes += 10;
    pompe.ms += 100;
  }
  EXPECT_FALSE(liaison.lectureEnCours());
  EXPECT_LT(envoyes, t.size());
  // The reading is given up at the first delivery past the bound, no later than one 100 ms period
  // after it.
  EXPECT_GT(abandon, debut + borne);
  EXPECT_LE(abandon, debut + borne + 100);
  EXPECT_EQ(liaison.nbreFinLectures(), 0u);
  EXPECT_EQ(liaison.dernierRejet(), TRejetLecture::lectureLente);
  ASSERT_FALSE(vue.statuts.empty());
  EXPECT_EQ(vue.statuts.back().rfind("Lecture trop lente : ", 0), 0u);
  EXPECT_EQ(spectro.ValeurCourante, ValeurManquante);
  EXPECT_EQ(spectro.rangee(TcodeSpectre::csBrut), avant);
}

TEST_F(Liaison, SilentLineIsGivenUpByTheWaitsOnceItsBoundHasPassed) {
  liaison.LanceSpectre(TLectureSpectro::lsSpectre);
  // With no byte at all, surveilleLecture ends the reading as unanswered once its bound has
  // passed.
  pompe.ms += delaiLectureMs(spectro, TLectureSpectro::lsSpectre) + 1;
  liaison.surveilleLecture();
  EXPECT_FALSE(liaison.lectureEnCours());
  EXPECT_EQ(liaison.dernierRejet(), TRejetLecture::sansReponse);
  EXPECT_EQ(vue.statuts.back(), "Pas de réponse de Pylex : lecture abandonnée");
  // A line that stopped in the middle of a frame.
  liaison.LanceSpectre(TLectureSpectro::lsSpectre);
  port.recoit("\x01\x02\x03");
  // Exactly at the bound the reading runs on; one ms past it, a reading whose bytes had begun to
  // arrive is given up as too slow rather than as unanswered.
  const std::uint64_t borne = pompe.ms + delaiLectureMs(spectro, TLectureSpectro::lsSpectre);
  pompe.ms = borne;
  liaison.surveilleLecture();
  EXPECT_TRUE(liaison.lectureEnCours());
  pompe.ms = borne + 1;
  liaison.surveilleLecture();
  EXPECT_FALSE(liaison.lectureEnCours());
  EXPECT_EQ(liaison.dernierRejet(), TRejetLecture::lectureLente);
  // Also a ZVT frame with its points in but its last cells missing.
  modele(Tpylex::oZVT);
  liaison.LanceSpectre(TLectureSpectro::lsSpectre);
  // 505 bytes hold all 500 points but only five of the nine tail bytes; this reading is also given
  // up at its bound, as the third rejection.
  port.recoit(std::string(505, '\x20'));
  pompe.ms += delaiLectureMs(spectro, TLectureSpectro::lsSpectre) + 1;
  liaison.surveilleLecture();
  EXPECT_FALSE(liaison.lectureEnCours());
  EXPECT_EQ(liaison.nbreRejets(), 3u);
}

TEST_F(Liaison, AbandonIsBoundedWhenTheInterfaceKeepsSending) {
  liaison.LanceSpectre(TLectureSpectro::lsSpectre);
  // Every pump pass now adds a byte, so the line never goes quiet while the link flushes it.
  pompe.evenements = [this] { port.recus.push_back('\x55'); };
  const std::uint32_t debut = pompe.ticks();
  liaison.ArretLecture();
  EXPECT_FALSE(liaison.lectureEnCours());
  // Even so, the abandon takes at most 22 ticks of 55 ms.
  EXPECT_LE(pompe.ticks(), debut + 22);
}

TEST_F(Liaison, StoppingLetsAFrameUnderCheckFinishGivingUpEndsItUnused) {
  const std::string t = trameConstante(Tpylex::oZVT2, 500);
  // Runs once stopping with ArretLecture and once giving up with AbandonneLecture, on the same
  // link.
  for (const bool abandon : {false, true}) {
    SCOPED_TRACE(abandon ? "AbandonneLecture" : "ArretLecture");
    const std::uint64_t fins = liaison.nbreFinLectures();
    // The call comes while the frame's last byte is in and the line is watched.
    port.pendantAttente = [&](int) {
      port.pendantAttente = nullptr;
      if (abandon)
        liaison.AbandonneLecture();
      else
        liaison.ArretLecture();
    };
    liaison.LanceSpectre(TLectureSpectro::lsSpectre);
    port.recoit(t);
    EXPECT_FALSE(liaison.lectureEnCours());
    // Stopping lets the frame end as a reading; giving up ends it with no new reading counted.
    EXPECT_EQ(liaison.nbreFinLectures(), fins + (abandon ? 0u : 1u));
    // Only the frame that was let finish reached the view.
    EXPECT_EQ(vue.spectresLus, 1);
  }
  // Mid-frame, giving up restores the row and the bytes that follow feed nothing.
  const RangeeSpectre avant = spectro.rangee(TcodeSpectre::csBrut);
  liaison.LanceSpectre(TLectureSpectro::lsSpectre);
  // 301 bytes leave the 151st point half in, so one byte waits for its partner.
  port.recoit(trameConstante(Tpylex::oZVT2, 900).substr(0, 301));
  EXPECT_EQ(liaison.indexOctet(), 1);
  // Giving up clears that pending byte and puts the raw row back as it was.
  liaison.AbandonneLecture();
  EXPECT_FALSE(liaison.lectureEnCours());
  EXPECT_EQ(liaison.indexOctet(), 0);
  EXPECT_EQ(spectro.rangee(TcodeSpectre::csBrut), avant);
  // The rest of the frame arrives after the reading is given up and is discarded, leaving the row
  // unchanged.
  port.recoit(trameConstante(Tpylex::oZVT2, 900).substr(301));
  EXPECT_EQ(spectro.rangee(TcodeSpectre::csBrut), avant);
  EXPECT_FALSE(liaison.lectureEnCours());
}

TEST_F(Liaison, PortLostMidReadingEndsItAndReportsTheReason) {
  bool perdu = false;
  // The link calls this callback when the port is lost.
  liaison.surPerteVoie([&] { perdu = true; });
  liaison.LanceSpectre(TLectureSpectro::lsSpectre);
  port.recoit(trameConstante(Tpylex::oZVT2, 1000).substr(0, 400));
  // perd closes the port and fires the data event, which is how the link learns of the loss
  // mid-frame.
  port.perd("Voie série /dev/pylex perdue (interface débranchée ?)");
  EXPECT_FALSE(liaison.lectureEnCours());
  EXPECT_TRUE(perdu);
  ASSERT_FALSE(vue.statuts.empty());
  EXPECT_EQ(vue.statuts.back(), "Voie série /dev/pylex perdue (interface débranchée ?)");
  EXPECT_EQ(liaison.nbreFinLectures(), 0u);
}

TEST_F(Liaison, WaitForLinesEndsOnTheLinesOrOnItsBound) {
  // Only WVERSION is answered, and its reply is delivered on the pump's next pass.
  port.repondeur = [](const std::string& c) { return c == "WVERSION" ? "ZVT2 v1\r" : ""; };
  liaison.ecritPylex("WVERSION");
  liaison.videTexte();
  // Waits up to 18 ticks for one line; the reply arrives while the link lets events run.
  EXPECT_TRUE(liaison.attendLignes(1, 18));
  EXPECT_EQ(liaison.chaineLue(), "ZVT2 v1");
  liaison.ecritPylex("RIEN");
  liaison.videTexte();
  const std::uint32_t debut = pompe.ticks();
  // With no reply, the wait runs out and reports false; the clock then reads 19 ticks on.
  EXPECT_FALSE(liaison.attendLignes(1, 18));
  EXPECT_EQ(pompe.ticks(), debut + 19);
}

// The ways a reading ends, as its launcher hears them.
enum class FinTest { trame, octetEnTrop, silence, arret, abandon, perte };

struct CasFin {
  const char* nom;
  FinTest fin;
  TissueLecture issue;
  TRejetLecture rejet;
  const char* message;
};

// Lets gtest name each case by its name field in its output.
void PrintTo(const CasFin& c, std::ostream* os) {
  *os << c.nom;
}

class FinAuLanceur : public Liaison, public ::testing::WithParamInterface<CasFin> {
protected:
  const std::string trame_ = trameConstante(Tpylex::oZVT2, 500);
  // Ends the reading in the given way: the whole frame, the frame with one byte too many, silence
  // past the bound, or 300 bytes followed by stopping, giving up or losing the port.
  void termine(FinTest f) {
    switch (f) {
    case FinTest::trame:
      port.recoit(trame_);
      break;
    case FinTest::octetEnTrop:
      port.recoit(trame_ + "\x55");
      break;
    case FinTest::silence:
      pompe.ms += delaiLectureMs(spectro, TLectureSpectro::lsSpectre) + 1;
      liaison.surveilleLecture();
      break;
    // Stopping mid-frame cannot let the reading finish, so its launcher hears it abandoned, as
    // with giving up.
    case FinTest::arret:
      port.recoit(trame_.substr(0, 300));
      liaison.ArretLecture();
      break;
    case FinTest::abandon:
      port.recoit(trame_.substr(0, 300));
      liaison.AbandonneLecture();
      break;
    case FinTest::perte:
      port.recoit(trame_.substr(0, 300));
      port.perd("Voie série perdue");
      break;
    }
  }
};

TEST_P(FinAuLanceur, HearsItsReadingEndOnceWithItsIssue) {
  const CasFin c = GetParam();
  bool perdu = false;
  liaison.surPerteVoie([&] { perdu = true; });
  std::vector<TfinLecture> fins;
  int spectresAlorsLus = -1;
  bool perduAlors = false;
  // At the moment it is called, the callback records the end, how many spectra the view has seen
  // and whether the lost-line callback has run, so the test can check what happened before it.
  liaison.LanceSpectre(TLectureSpectro::lsSpectre, [&](const TfinLecture& f) {
    fins.push_back(f);
    spectresAlorsLus = vue.spectresLus;
    perduAlors = perdu;
  });
  EXPECT_TRUE(fins.empty());
  termine(c.fin);
  ASSERT_EQ(fins.size(), 1u);
  EXPECT_EQ(fins[0].issue, c.issue);
  EXPECT_EQ(fins[0].rejet, c.rejet);
  EXPECT_EQ(fins[0].message, c.message);
  EXPECT_FALSE(liaison.lectureEnCours());
  // The spectrum is stored and shown, the lost line handled, before the launcher hears.
  EXPECT_EQ(spectresAlorsLus, c.issue == TissueLecture::ilFaite ? 1 : 0);
  EXPECT_EQ(perduAlors, c.issue == TissueLecture::ilVoiePerdue);
  // Nothing later reaches it again.
  liaison.LanceSpectre(TLectureSpectro::lsSpectre);
  liaison.AbandonneLecture();
  EXPECT_EQ(fins.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Issues, FinAuLanceur,
    ::testing::Values(
        CasFin{"faite", FinTest::trame, TissueLecture::ilFaite, TRejetLecture::aucun, ""},
        CasFin{"corrompue", FinTest::octetEnTrop, TissueLecture::ilRejetee,
               TRejetLecture::trameCorrompue, "Trame de Pylex corrompue : lecture abandonnée"},
        CasFin{"sans_reponse", FinTest::silence, TissueLecture::ilRejetee,
               TRejetLecture::sansReponse, "Pas de réponse de Pylex : lecture abandonnée"},
        CasFin{"arret", FinTest::arret, TissueLecture::ilAbandonnee, TRejetLecture::aucun, ""},
        CasFin{"abandon", FinTest::abandon, TissueLecture::ilAbandonnee, TRejetLecture::aucun, ""},
        CasFin{"voie_perdue", FinTest::perte, TissueLecture::ilVoiePerdue, TRejetLecture::aucun,
               "Voie série perdue"}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST_F(FinDeLecture, RelaunchedReadingsEndOnceForTheirLauncherAndANewLaunchEndsTheOldOne) {
  std::vector<TissueLecture> blanc;
  spectro.debutBlanc();
  // The callback is passed with the launch and belongs to that reading, relaunches included.
  liaison.LanceSpectre(TLectureSpectro::lsBlanc,
                       [&](const TfinLecture& f) { blanc.push_back(f.issue); });
  lit(53000);
  ASSERT_TRUE(liaison.lectureEnCours()) << "the accepted blank is read once more";
  // The accepted blank is read once more under the same launch, so nothing is reported yet.
  EXPECT_TRUE(blanc.empty());
  lit(53100);
  EXPECT_EQ(blanc, std::vector<TissueLecture>{TissueLecture::ilFaite});

  // A launch over a reading under way gives that one up; the new one is its own.
  std::vector<TissueLecture> premiere, seconde;
  liaison.LanceSpectre(TLectureSpectro::lsBeer,
                       [&](const TfinLecture& f) { premiere.push_back(f.issue); });
  // Launching again while the first Beer reading is under way gives that one up at once.
  liaison.LanceSpectre(TLectureSpectro::lsBeer,
                       [&](const TfinLecture& f) { seconde.push_back(f.issue); });
  EXPECT_EQ(premiere, std::vector<TissueLecture>{TissueLecture::ilAbandonnee});
  lit(30000);
  // The frame that follows belongs to the second reading only.
  EXPECT_EQ(premiere.size(), 1u);
  EXPECT_EQ(seconde, std::vector<TissueLecture>{TissueLecture::ilFaite});
}

} // namespace
} // namespace vilmaro
