// SPDX-License-Identifier: GPL-3.0-or-later
// The logic of the calibration, wavelength and Beer blank dialogs, driven through
// the link with a fake port: buttons, refreshes, relaunch ends and closing.

#include <gtest/gtest.h>

#include <utility>

#include "capteur/ModeleCapteur.h"
#include "liaison/DialoguesReferences.h"
#include "liaison/LiaisonPylex.h"
#include "link_fakes.h"

namespace vilmaro {
namespace {

// Records what the calibration dialog shows: redraw count, last button state, exposure and its
// count, blank ticks, hourglass state and messages in order.
class FausseVueEtalon : public VueEtalonnage {
public:
  void redessine() override { ++dessins; }
  void boutons(const EtatBoutonsEtalon& e) override { etat = e; }
  void exposition(int p, int n) override {
    pose = p;
    nbre = n;
  }
  void blancCoche() override { ++coches; }
  void sablier(bool a) override { sablierActif = a; }
  void message(const std::string& t) override { messages.push_back(t); }
  int dessins = 0, pose = 0, nbre = 0, coches = 0;
  bool sablierActif = false;
  EtatBoutonsEtalon etat;
  std::vector<std::string> messages;
};

// Records the wavelength dialog's redraws, its two button states and the wavelength last shown.
class FausseVueLambda : public VueChoixLambda {
public:
  void redessine() override { ++dessins; }
  void boutons(bool s, bool f) override {
    spectre = s;
    fermer = f;
  }
  void position(int l) override { lambda = l; }
  int dessins = 0, lambda = 0;
  bool spectre = false, fermer = false;
};

class FausseVueBeer : public VueBlancBeer {
public:
  void boutons(bool a) override { actifs = a; }
  void message(const std::string& t) override { messages.push_back(t); }
  // True at first, so a test sees the buttons go off and come back on.
  bool actifs = true;
  std::vector<std::string> messages;
};

// Builds one ZVT II frame reading v at all 500 points: each point is the word 65536 - v, low byte
// first; v = 3000 gives 62536 = 0xF448, sent as 0x48 then 0xF4.
std::string trameZVT2(std::int32_t v) {
  std::string t;
  const int w = 65536 - v;
  for (int i = 0; i < 500; ++i) {
    t.push_back(static_cast<char>(w & 0xFF));
    t.push_back(static_cast<char>((w >> 8) & 0xFF));
  }
  return t;
}

class Dialogues : public ::testing::Test {
protected:
  Dialogues() {
    port.ouvrir("/dev/pylex", 9600);
    liaison.setDialogues(&dialogues);
    // Each pass of the fake clock delivers what the port has received, so a dialog waiting on the
    // clock sees the frames arrive.
    pompe.evenements = [this] { port.livre(); };
    spectro.setPose(11);
  }
  void lit(std::int32_t v) { port.recoit(trameZVT2(v)); }

  test::FausseHorloge pompe;
  test::FaussePort port;
  test::FausseVue vue;
  Tspectro spectro;
  // Declared after the port, clock, spectro and view it refers to, and before the dialogs built on
  // it, so each member is constructed after what it needs.
  TLiaisonPylex liaison{port, pompe, spectro, vue};
  FausseVueEtalon vueEtalon;
  FausseVueLambda vueLambda;
  FausseVueBeer vueBeer;
  TEtalonnage etalonnage{liaison, vueEtalon};
  TChoixLambda lambda{liaison, vueLambda};
  TBlancBeer blancBeer{liaison, vueBeer};
  TDialoguesReferences dialogues{etalonnage, lambda, blancBeer};
};

TEST_F(Dialogues, DarkThenBlankThenGreenEnableTheNextButtons) {
  spectro.zeroSpectro = 0;
  etalonnage.ouverture();
  etalonnage.activation();
  EXPECT_EQ(vueEtalon.etat, (EtatBoutonsEtalon{true, false, false, true, true}));

  // The click turns the dark button off and the hourglass on until a frame answers.
  etalonnage.NoirBtnClick();
  EXPECT_FALSE(vueEtalon.etat.noir);
  EXPECT_TRUE(vueEtalon.sablierActif);
  lit(3000);
  EXPECT_TRUE(spectro.getNoirFait());
  EXPECT_EQ(vueEtalon.etat, (EtatBoutonsEtalon{true, true, false, true, true}));
  EXPECT_FALSE(vueEtalon.sablierActif);
  EXPECT_TRUE(vueEtalon.messages.empty());

  etalonnage.BlancBtnClick();
  EXPECT_EQ(vueEtalon.etat, (EtatBoutonsEtalon{false, false, false, false, false}));
  // The first blank frame is not final: the blank is read again and the buttons stay off until the
  // second one.
  lit(54000);
  EXPECT_TRUE(liaison.lectureEnCours());
  EXPECT_EQ(vueEtalon.etat, (EtatBoutonsEtalon{false, false, false, false, false}))
      << "buttons stay disabled while the blank is read again";
  lit(54000);
  EXPECT_FALSE(liaison.lectureEnCours());
  EXPECT_TRUE(spectro.blancFait);
  EXPECT_EQ(vueEtalon.etat, (EtatBoutonsEtalon{true, true, true, true, true}));
  EXPECT_EQ(vueEtalon.pose, spectro.pose());

  etalonnage.VertBtnClick();
  EXPECT_TRUE(etalonnage.vertEnCours);
  std::string t = trameZVT2(4000);
  // Point 200 reads 65536 - 0x4000 = 49152 against 4000 elsewhere, and the green index lands on
  // it.
  t[2 * 200] = '\x00';
  t[2 * 200 + 1] = '\x40'; // point 200: 65536 - 0x4000 = 49152
  port.recoit(t);
  EXPECT_EQ(spectro.indiceVert, 200);
}

TEST_F(Dialogues, FailedDarkIsReportedAndAbandonedBlankIsKept) {
  etalonnage.NoirBtnClick();
  // A dark reading of 60000 gives one message and leaves the reference button off.
  lit(60000); // not a plausible dark level
  EXPECT_EQ(vueEtalon.messages, std::vector<std::string>{"Impossible de faire le noir"});
  EXPECT_FALSE(vueEtalon.etat.reference);

  spectro.setPylex(Tpylex::oAmbulant);
  spectro.zeroSpectro = 100;
  vueEtalon.messages.clear();
  etalonnage.BlancBtnClick();
  // Each frame is all zero words; the loop stops once the reading ends, after at most 40 frames so
  // the test ends even if relaunching never does.
  for (int i = 0; i < 40 && liaison.lectureEnCours(); ++i) {
    std::string t;
    for (int j = 0; j < 500; ++j) t += std::string("\x00\x00", 2); // 1024: saturated
    port.recoit(t);
  }
  EXPECT_FALSE(liaison.lectureEnCours());
  EXPECT_EQ(vueEtalon.messages, std::vector<std::string>{"Impossible de faire le blanc"});
  EXPECT_TRUE(spectro.blancFait) << "the last blank reading is used as it stands";
  EXPECT_EQ(vueEtalon.coches, 1);
}

TEST_F(Dialogues, ManualTestTicksTheBlankAtOnceAndUsesTheChosenExposure) {
  // The manual test ticks the blank and sets the exposure at once; the blank is done only after a
  // frame.
  etalonnage.BlancManuelBtnClick(20);
  EXPECT_EQ(vueEtalon.coches, 1);
  EXPECT_EQ(spectro.pose(), 20);
  EXPECT_FALSE(spectro.blancFait);
  lit(30000);
  EXPECT_TRUE(spectro.blancFait);
  // The command sent carries the exposure count and the chosen exposure of 20.
  const std::string lecture = "WSPECTRO " + std::to_string(spectro.nbrePose()) + " 20\r";
  EXPECT_NE(port.envoye.find(lecture), std::string::npos);
}

TEST_F(Dialogues, ClosingDuringTheBlankWaitsForTheReadingThenStopsRelaunching) {
  spectro.zeroSpectro = 2000;
  etalonnage.BlancBtnClick();
  pompe.evenements = [this] {
    // Only the third pass of the clock delivers a frame, so fermeture must keep pumping while it
    // waits.
    if (pompe.passages == 3) lit(65000);
  };
  EXPECT_TRUE(etalonnage.fermeture());
  EXPECT_TRUE(etalonnage.sortie);
  EXPECT_FALSE(liaison.lectureEnCours());
  EXPECT_EQ(spectro.compteurBlanc, 1);
  // Searching again past the first WSPECTRO finds none: the close stopped the relaunch.
  EXPECT_EQ(port.envoye.find("WSPECTRO", port.envoye.find("WSPECTRO") + 1), std::string::npos)
      << "no relaunch after the close";
}

TEST_F(Dialogues, ClosingWhileTheInterfaceIsSilentIsBounded) {
  etalonnage.BlancBtnClick();
  const std::uint32_t debut = pompe.ticks();
  EXPECT_TRUE(etalonnage.fermeture());
  EXPECT_FALSE(liaison.lectureEnCours());
  // Measured on the fake clock: with no frame ever arriving, fermeture still returns within
  // kTicksFermeture plus 4 ticks.
  EXPECT_LE(pompe.ticks(), debut + TEtalonnage::kTicksFermeture + 4);
}

TEST_F(Dialogues, ActivationBringsTheSettingsWithinTheSpinEdits) {
  lambdaFiltreVert = 600;
  etalonnage.activation();
  // 600 is brought down to 550; the global is reset afterwards since other tests read it.
  EXPECT_EQ(lambdaFiltreVert, 550);
  lambdaFiltreVert = lambdaFiltreVertDefaut;
  spectro.setPylex(Tpylex::oZVT);
  // ZVT exposure goes up to 255, and a value within it goes straight to the spectro.
  EXPECT_EQ(etalonnage.poseMax(), 255);
  etalonnage.poseSEChange(200);
  EXPECT_EQ(spectro.pose(), 200);
}

TEST_F(Dialogues, BeerBlankGivesUpAfter32RefreshesOnTheOrdinaryBlank) {
  spectro.zeroSpectro = 2000;
  spectro.setPose(30);
  blancBeer.ouverture();
  blancBeer.BlancBtnClick();
  EXPECT_FALSE(vueBeer.actifs);
  int lectures = 0;
  // The bound of 60 keeps the loop finite; frames of 1000, below the zero of 2000, never give a
  // valid blank.
  while (liaison.lectureEnCours() && lectures < 60) {
    lit(1000); // below the dark: never valid
    ++lectures;
  }
  // 33 readings, the first and 32 refreshes; then the failure message, a Beer blank of 0 marked
  // done at exposure 30, the buttons back on and the counter reset.
  EXPECT_EQ(lectures, 33);
  EXPECT_EQ(vueBeer.messages, std::vector<std::string>{"Impossible de faire le blanc"});
  EXPECT_TRUE(spectro.blancBeerFait);
  EXPECT_EQ(spectro.blancBeer, 0);
  EXPECT_EQ(spectro.poseBeer(), 30);
  EXPECT_TRUE(vueBeer.actifs);
  EXPECT_EQ(blancBeer.compteur, 0);
}

TEST_F(Dialogues, BeerBlankDialogClosedStopsItsRelaunches) {
  spectro.zeroSpectro = 2000;
  blancBeer.affichage(true);
  blancBeer.BlancBtnClick();
  // One invalid frame leaves a relaunched reading running until FermerClick stops it.
  lit(1000);
  EXPECT_TRUE(liaison.lectureEnCours());
  blancBeer.FermerClick();
  EXPECT_FALSE(liaison.lectureEnCours());
  EXPECT_TRUE(blancBeer.fermeture());
  EXPECT_TRUE(blancBeer.sortieBeer);
  // Opening again clears the exit flag set by the close.
  blancBeer.ouverture();
  EXPECT_FALSE(blancBeer.sortieBeer);
}

TEST_F(Dialogues, WavelengthDialogReadsOnlyWithAllReferences) {
  spectro.zeroSpectro = 2000;
  lambda.ouverture();
  lambda.activation();
  // Without the blank the spectrum button is off and closing is allowed; the click starts no
  // reading and the cursor text is empty.
  EXPECT_FALSE(vueLambda.spectre);
  EXPECT_TRUE(vueLambda.fermer);
  lambda.spectreBtnClick();
  EXPECT_FALSE(liaison.lectureEnCours());
  EXPECT_EQ(lambda.texteCurseur(250), "");

  spectro.blancFait = true;
  spectro.rangee(TcodeSpectre::csBlanc).fill(42000);
  // A done blank of 42000 at every point, refreshed through MaJ, turns the spectrum button on.
  lambda.MaJ();
  EXPECT_TRUE(vueLambda.spectre);
  lambda.spectreBtnClick();
  EXPECT_TRUE(liaison.lectureEnCours());
  // The dialog cannot close while its reading runs; the frame ends it.
  EXPECT_FALSE(lambda.peutFermer());
  lit(22000);
  EXPECT_TRUE(lambda.peutFermer());
  EXPECT_TRUE(vueLambda.fermer);
  // Point 154 shows 534 nm together with the absorbance text of that point.
  const std::string attendu =
      "Curseur : \u02C6=534 nm ; " +
      spectro.TexteLecture(spectro.getAbsorbance(static_cast<indiceSpectre>(154)));
  EXPECT_EQ(lambda.texteCurseur(154), attendu);

  // A click on the plot: the field shows the wavelength measured (within the
  // up-down's range) and the plot is redrawn for its "mesure" line.
  for (const auto& [point, nm] : {std::pair{0, 450}, {500, 700}, {236, 600}}) {
    const int dessins = vueLambda.dessins;
    lambda.clicGraphe(point);
    EXPECT_EQ(vueLambda.lambda, spectro.getLambdaBeer()) << point;
    EXPECT_EQ(vueLambda.lambda, nm) << point;
    EXPECT_GT(vueLambda.dessins, dessins) << point;
  }
  lambda.LambdaUDChanging(651);
  EXPECT_EQ(spectro.indiceBeer(), spectro.IndiceLambda(651));
}

TEST(LambdaTapee, OnlyThreeDigitsWithinTheLimits) {
  EXPECT_EQ(lambdaTapee("650"), 650);
  EXPECT_EQ(lambdaTapee("450"), 450);
  EXPECT_EQ(lambdaTapee("700"), 700);
  // Only three digits from 450 to 700 pass: one digit too few or too many, 449, 701, a letter, a
  // leading space, an empty text or a sign give no value.
  for (const char* t : {"65", "6500", "449", "701", "6a0", " 65", "", "-50"})
    EXPECT_EQ(lambdaTapee(t), std::nullopt) << t;
}

} // namespace
} // namespace vilmaro
