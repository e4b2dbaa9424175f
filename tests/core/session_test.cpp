// SPDX-License-Identifier: GPL-3.0-or-later
// The session's readings for a command: read the sample now and wait for it, and wait
// for the readings a reference command starts, over the real link and the port stand-in.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "FauxAcquisition.h"
#include "fakes/FauxExport.h"
#include "liaison/RecepteurMessages.h"
#include "link_fakes.h"
#include "modele/ValeurManquante.h"
#include "session/Limites.h"
#include "session/Session.h"

namespace vilmaro {
namespace {

// Receiver whose posteMessage ignores both arguments, so anything the session posts through it has
// no effect in these tests.
class RecepteurMuet : public IRecepteurMessages {
public:
  void posteMessage(std::uint32_t, std::uint32_t) override {}
};

// Window settings with fixed answers: the crosshair is on, the state is efNormal and the geometry
// is default-built; every setter ignores its argument.
class FenetreFausse : public IFenetreReglages {
public:
  bool avecReticule() const override { return true; }
  void setAvecReticule(bool) override {}
  TetatFenetre etatFenetre() const override { return TetatFenetre::efNormal; }
  void setEtatFenetre(TetatFenetre) override {}
  TgeometrieFenetre geometrie() const override { return {}; }
  void setGeometrie(const TgeometrieFenetre&) override {}
};

// A ZVT2 frame of 500 equal counts.
std::string trame(std::int32_t v) {
  // Each count v is sent as 65536 - v, low byte first. For v = 30000, w = 35536 = 0x8AD0, giving
  // the bytes 0xD0 then 0x8A. So 500 counts make 1000 bytes, substr(0, 600) is a frame cut after
  // 300 counts, and a trailing "\x55" makes it one byte too long.
  const int w = 65536 - v;
  std::string t;
  for (int i = 0; i < 500; ++i) {
    t.push_back(static_cast<char>(w & 0xFF));
    t.push_back(static_cast<char>((w >> 8) & 0xFF));
  }
  return t;
}

// Message handed to port.perd when the link is dropped; the voie_perdue case expects the reading's
// message to be exactly this text.
constexpr const char* kPerte = "Voie série /dev/pylex perdue (interface débranchée ?)";

class LectureSession : public ::testing::Test {
protected:
  // Every test starts with the port open and the interface already marked present, so no detection
  // is needed before a reading.
  LectureSession() {
    port.ouvrir("/dev/pylex", 9600);
    session.detection().PylexPresent = true;
    // The interface answers each read command with what the test says, delivered
    // when events run.
    port.repondeur = [this](const std::string& commande) -> std::string {
      // rfind(..., 0) is a prefix test, so only commands beginning with WSPECTRO count as reads.
      // Every other command gets an empty answer. Each read logs whether the timer was active,
      // which lets tests count reads and check the timer was off. Answers are used front first,
      // and an empty queue gives an empty answer.
      if (commande.rfind("WSPECTRO", 0) != 0) return {};
      timerPendantLecture.push_back(minuterie.active);
      if (reponses.empty()) return {};
      std::string r = reponses.front();
      reponses.erase(reponses.begin());
      return r;
    };
    // Each pump first delivers the port's pending bytes. perteApres > 0 is checked before the
    // decrement, so 0 never loses the port. A value of 3 loses it on the third pump, after that
    // pump's bytes were delivered.
    pompe.evenements = [this] {
      port.livre();
      if (perteApres > 0 && --perteApres == 0) port.perd(kPerte);
    };
  }
  Tspectro& spectro() { return session.donnees().spectro(); }

  test::FausseHorloge pompe;
  test::FaussePort port;
  faux::Dialogues dialogues;
  faux::Minuterie minuterie;
  RecepteurMuet recepteur;
  FausseConversation conversation;
  FauxLanceur lanceur;
  FauxPressePapiers pressePapiers;
  FauxHote hote;
  faux::Vue vueAcq;
  test::FausseVue vue;
  FenetreFausse fenetre;
  // Declared after every fake it is given, so all of them are built before the session.
  TSession session{TPlateformeSession{port, pompe, dialogues, minuterie, recepteur, conversation,
                                      lanceur, pressePapiers, hote},
                   TVuesSession{vueAcq, vue, fenetre}, TOptionsSession{"/nonexistent/", "", {}}};

  // Answers to the coming WSPECTRO reads, consumed in order.
  std::vector<std::string> reponses;
  // One entry per read command: the timer's state at that moment.
  std::vector<bool> timerPendantLecture;
  int perteApres = 0; // the port is lost at that event (0: never)
};

// DetectePylex runs a first-start detection. On the third event pump FormClose is called, and
// detection must stop at once. Only /dev/ttyS0 gets opened, at most one tick passes, the port ends
// closed and no "absent" notice is shown.
TEST_F(LectureSession, ClosingDuringTheFirstDetectionDoesNotWaitForItsProbe) {
  // A first start: the machine's two serial devices, nothing on them.
  port.fermer();
  port.ouvertures.clear();
  session.detection().PylexPresent = false;
  // Two serial devices are listed and both exist on the fake port, so without the close both would
  // be probed.
  session.ports() = TCorrespondancePorts({}, [] {
    return std::vector<std::string>{"/dev/ttyS0", "/dev/ttyS1"};
  });
  port.existants = {"/dev/ttyS0", "/dev/ttyS1"};
  int passages = 0;
  bool ferme = false;
  pompe.evenements = [&] {
    // Only the third pass closes; earlier passes do nothing, and later ones are not reached
    // because detection returns.
    if (++passages != 3) return;
    session.cycle().FormClose();
    ferme = true;
  };
  const std::uint32_t debut = pompe.ticks();
  session.detection().DetectePylex();
  ASSERT_TRUE(ferme);
  EXPECT_LE(pompe.ticks(), debut + 1) << "each probe waits 18 ticks";
  EXPECT_EQ(port.ouvertures, std::vector<std::string>{"/dev/ttyS0"});
  EXPECT_FALSE(port.estOuvert());
  EXPECT_FALSE(vue.absent);
}

// One reading scenario: the bytes answered to the read, the pump at which the port is lost (0:
// never), and the issue, rejection and message expected.
struct CasLecture {
  const char* nom;
  std::string reponse;
  int perteApres;
  TissueLecture issue;
  TRejetLecture rejet;
  std::string message;
};

// Google Test prints a parameter with this overload, so a failing case shows only its name.
void PrintTo(const CasLecture& c, std::ostream* os) {
  *os << c.nom;
}

class LitMaintenant : public LectureSession, public ::testing::WithParamInterface<CasLecture> {};

TEST_P(LitMaintenant, ReadsTheSampleWithTheTimerOffAndTellsHowTheReadingEnded) {
  const CasLecture c = GetParam();
  reponses = {c.reponse};
  perteApres = c.perteApres;
  // The timer starts active so the test can check it is off during the read and restored after. A
  // nonzero ValeurCourante shows whether a rejection really overwrote it.
  minuterie.active = true;
  spectro().ValeurCourante = 0.25;
  const std::uint64_t debut = pompe.ms;

  const TfinLecture fin = session.LitMaintenant(TLectureSpectro::lsBeer);

  EXPECT_EQ(fin.issue, c.issue);
  EXPECT_EQ(fin.rejet, c.rejet);
  EXPECT_EQ(fin.message, c.message);
  EXPECT_FALSE(session.liaison().lectureEnCours());
  // Exactly one WSPECTRO read was made, and the timer was inactive while it ran.
  EXPECT_EQ(timerPendantLecture, std::vector<bool>{false});
  // The value read, or missing when the link gave the reading up: never the last one's.
  if (fin.faite()) {
    EXPECT_DOUBLE_EQ(spectro().ValeurCourante, spectro().AbsBeer());
  }
  if (fin.issue == TissueLecture::ilRejetee) {
    EXPECT_EQ(spectro().ValeurCourante, ValeurManquante);
  }
  // Only a lost link clears the interface's presence; a rejected frame leaves it present.
  EXPECT_EQ(session.PylexPresent(), c.issue != TissueLecture::ilVoiePerdue);
  if (c.issue == TissueLecture::ilVoiePerdue) {
    EXPECT_TRUE(session.absentAffiche());
    EXPECT_FALSE(minuterie.active) << "the lost interface stopped the acquisition";
  } else {
    EXPECT_TRUE(minuterie.active) << "the timer is back as it was";
  }
  // Within the reading's own bound (past its launch commands), not the whole wait's.
  EXPECT_LE(pompe.ms, debut + delaiLectureMs(spectro(), TLectureSpectro::lsBeer) + 500);
}

// The cases in order: a full 1000-byte frame; 1001 bytes; no bytes; a frame cut at 600 bytes that
// never completes; and the same cut frame with the port lost at the third pump. The name generator
// uses nom, so each case is named after it.
INSTANTIATE_TEST_SUITE_P(
    Issues, LitMaintenant,
    ::testing::Values(
        CasLecture{"lue", trame(30000), 0, TissueLecture::ilFaite, TRejetLecture::aucun, ""},
        CasLecture{"trame_corrompue", trame(30000) + "\x55", 0, TissueLecture::ilRejetee,
                   TRejetLecture::trameCorrompue, "Trame de Pylex corrompue : lecture abandonnée"},
        CasLecture{"sans_reponse", "", 0, TissueLecture::ilRejetee, TRejetLecture::sansReponse,
                   "Pas de réponse de Pylex : lecture abandonnée"},
        CasLecture{"trame_interrompue", trame(30000).substr(0, 600), 0, TissueLecture::ilRejetee,
                   TRejetLecture::lectureLente,
                   "Lecture trop lente : la trame de Pylex n'est pas arrivée dans le temps prévu, "
                   "lecture abandonnée"},
        CasLecture{"voie_perdue", trame(30000).substr(0, 600), 3, TissueLecture::ilVoiePerdue,
                   TRejetLecture::aucun, kPerte}),
    [](const auto& info) { return std::string(info.param.nom); });

// zeroSpectro 2000 supplies the dark and setPose sets the exposure. lanceBlanc starts a blank and
// launches its read, and LitReferences returns only once the relaunch it triggers has ended too.
TEST_F(LectureSession, ReferenceReadingsEndWithTheirLastRelaunch) {
  // A blank of 53000 over a dark of 2000 is accepted, then read once more at its
  // exposure: the command waits for both, and a spoiled second frame fails it.
  spectro().zeroSpectro = 2000;
  spectro().setPose(11);
  const auto lanceBlanc = [this](FnFinLecture fin) {
    spectro().debutBlanc();
    session.liaison().LanceSpectre(TLectureSpectro::lsBlanc, std::move(fin));
  };
  // Two frames for two reads. Count 10 of the blank row must hold 53100, the relaunch's value, not
  // the first frame's 53000.
  reponses = {trame(53000), trame(53100)};
  TfinLecture fin = session.LitReferences(lanceBlanc);
  EXPECT_TRUE(fin.faite());
  EXPECT_EQ(timerPendantLecture.size(), 2u);
  EXPECT_EQ(spectro().rangee(TcodeSpectre::csBlanc)[10], 53100);

  timerPendantLecture.clear();
  // The first frame is good and the second has one byte too many, so the whole command is rejected
  // even though the first read succeeded.
  reponses = {trame(53000), trame(53100) + "\x55"};
  fin = session.LitReferences(lanceBlanc);
  EXPECT_EQ(timerPendantLecture.size(), 2u);
  EXPECT_EQ(fin.issue, TissueLecture::ilRejetee);
  EXPECT_EQ(fin.message, "Trame de Pylex corrompue : lecture abandonnée");
}

// Demarre is only tried once RefusDemarrage gives rdAucun. That needs the spectrum mode, a dark
// (zeroSpectro), a blank (blancFait) and a green index set, with MajBoutons run after.
TEST_F(LectureSession, StartRefusesWhatTheButtonWouldNotOfferAndGivesUpALateSpectrum) {
  session.donnees().ModeAcq = TModeAcq::AcqClavierSpectre;
  EXPECT_EQ(session.RefusDemarrage(), TrefusDemarrage::rdModeClavier);
  session.donnees().ModeAcq = TModeAcq::AcqSpectre;
  session.acquisition().ChangeModeAcq();
  EXPECT_EQ(session.RefusDemarrage(), TrefusDemarrage::rdReferences);
  spectro().zeroSpectro = 2000;
  spectro().blancFait = true;
  spectro().indiceVert = 150;
  session.acquisition().MajBoutons();
  ASSERT_EQ(session.RefusDemarrage(), TrefusDemarrage::rdAucun);

  // In time: the spectrum is read.
  reponses = {trame(30000)};
  EXPECT_TRUE(session.Demarre().faite());
  EXPECT_EQ(timerPendantLecture.size(), 1u);

  // Its frame still coming when the button's short wait ends: the command gives the
  // reading up rather than leave it running under the next one.
  reponses = {trame(30000).substr(0, 600)};
  const TfinLecture fin = session.Demarre();
  EXPECT_EQ(fin.issue, TissueLecture::ilAbandonnee);
  EXPECT_EQ(fin.message, "Pas de réponse de Pylex : lecture abandonnée");
  EXPECT_FALSE(session.liaison().lectureEnCours());
}

TEST_F(LectureSession, LimitsFollowTheModelAndTheMode) {
  struct Cas {
    Tpylex modele;
    TModeAcq mode;
    TLimite pose;
    TLimite nombre;
  };
  // Exposure bounds depend on the model (98 for oZVT2, 255 for oZVT). The count bound drops from
  // 1024 to 32 in the spectrum-series mode. The other limits are checked as the same in every row.
  const Cas cas[] = {
      {Tpylex::oZVT2, TModeAcq::AcqTempsAbs, {4, 98}, {3, 1024}},
      {Tpylex::oZVT, TModeAcq::AcqTempsAbs, {4, 255}, {3, 1024}},
      {Tpylex::oZVT2, TModeAcq::AcqTempsSpectre, {4, 98}, {3, 32}}, // a spectrum an interval
  };
  for (const Cas& c : cas) {
    spectro().setPylex(c.modele);
    session.donnees().ModeAcq = c.mode;
    session.acquisition().ChangeModeAcq();
    const TLimites l = Limites(session);
    EXPECT_EQ(l.pose, c.pose) << static_cast<int>(c.modele);
    EXPECT_EQ(l.nombre, c.nombre) << static_cast<int>(c.mode);
    EXPECT_EQ(l.lambdaTravail, (TLimite{450, 700}));
    EXPECT_EQ(l.filtreVert, (TLimite{520, 550}));
    EXPECT_EQ(l.duree, (TLimite{30, 14400}));
    EXPECT_EQ(l.deltaAbs, (TLimite{0.01, 0.2}));
  }
}

TEST_F(LectureSession, CommandsFollowTheReferencesAndTheRun) {
  // RefusCommande gives the reason a command is refused, or an empty string when it is allowed.
  const auto refus = [this](TcommandeSession c) { return RefusCommande(session, c); };
  session.donnees().ModeAcq = TModeAcq::AcqTempsAbs;
  session.acquisition().ChangeModeAcq();
  spectro().indiceVert = 0; // no green reference yet
  // The references in their order.
  EXPECT_EQ(refus(TcommandeSession::Blanc), "Le noir doit avoir été fait");
  EXPECT_EQ(refus(TcommandeSession::Vert), "Le blanc doit avoir été fait");
  // A lamp's lines: in the light of a source, above the dark; an absorbance spectrum is
  // no source's light.
  for (const TModeAcq m : {TModeAcq::AcqTempsAbs, TModeAcq::AcqSpectre}) {
    session.donnees().ModeAcq = m;
    session.acquisition().ChangeModeAcq();
    EXPECT_EQ(refus(TcommandeSession::Raies), "Les raies se cherchent dans la lumière d'une "
                                              "source : choisir le mode « Émission »");
  }
  session.donnees().ModeAcq = TModeAcq::AcqEmission;
  session.acquisition().ChangeModeAcq();
  // With no dark yet (zeroSpectro not set), line calibration is refused even in emission mode.
  EXPECT_EQ(refus(TcommandeSession::EtalonnageRaies), "Le noir doit avoir été fait");
  spectro().zeroSpectro = 2000;
  EXPECT_EQ(refus(TcommandeSession::Raies), "");
  EXPECT_EQ(refus(TcommandeSession::EtalonnageRaies), "");
  session.donnees().ModeAcq = TModeAcq::AcqTempsAbs;
  session.acquisition().ChangeModeAcq();
  EXPECT_EQ(refus(TcommandeSession::Blanc), "");
  EXPECT_EQ(refus(TcommandeSession::Vert), "Le blanc doit avoir été fait");
  EXPECT_EQ(refus(TcommandeSession::LongueurOnde), "La référence verte doit avoir été faite");
  // The kinetics' wavelengths move the working point too.
  EXPECT_EQ(refus(TcommandeSession::LambdasCinetique), "La référence verte doit avoir été faite");
  spectro().blancFait = true;
  EXPECT_EQ(refus(TcommandeSession::Vert), "");
  // The kinetics' box, and what a run allows.
  EXPECT_EQ(refus(TcommandeSession::Balayage), "");
  EXPECT_EQ(refus(TcommandeSession::TempsAuto), "");
  EXPECT_EQ(refus(TcommandeSession::Stop), "Pas d'acquisition en cours");
  EXPECT_EQ(refus(TcommandeSession::Saisie), "Pas de saisie au clavier dans ce mode");
  // A running automatic acquisition makes Balayage refused; the exact text is not checked, only
  // that it is not empty.
  session.acquisition().TempsAutoCBClick(true);
  EXPECT_NE(refus(TcommandeSession::Balayage), "");
  session.acquisition().TempsAutoCBClick(false);
  session.donnees().ModeAcq = TModeAcq::AcqSpectre;
  session.acquisition().ChangeModeAcq();
  EXPECT_EQ(refus(TcommandeSession::Balayage), "Pas de balayage dans ce mode");
  EXPECT_EQ(refus(TcommandeSession::LambdasCinetique),
            "Plusieurs longueurs d'onde : mode Cinétique seulement");
  // Without the interface, nothing that reads.
  session.detection().PylexPresent = false;
  EXPECT_EQ(refus(TcommandeSession::Mesure), "Pylex non connectée");
  EXPECT_EQ(refus(TcommandeSession::Balayage), "Pas de balayage dans ce mode");
}

TEST_F(LectureSession, AnEntryWithEveryRowTakenChangesTheLastPoint) {
  session.donnees().ModeAcq = TModeAcq::AcqClavier;
  session.acquisition().ChangeModeAcq();
  spectro().ValeurCourante = 0.3; // the last live reading
  // Types "0.001" … "0.009", "0.000" in a cycle (i % 10), one per allowed row, and each must be
  // stored as a new entry.
  for (int i = 1; i <= TAcquisition::NbreMaxiClavier; ++i)
    ASSERT_EQ(session.acquisition().SaisitValeur("0.00" + std::to_string(i % 10)).issue,
              TissueSaisie::isEnregistree)
        << i;
  ASSERT_EQ(session.donnees().Nbre, 32);
  EXPECT_EQ(RefusCommande(session, TcommandeSession::Saisie), "");
  // With every row taken, an entry replaces the last point (index 31): the count stays at 32.
  EXPECT_EQ(session.acquisition().SaisitValeur("0.0777").issue, TissueSaisie::isModifiee);
  EXPECT_EQ(session.donnees().Nbre, 32);
  EXPECT_EQ(session.donnees().entreeClavier().vecteurAff[31], 0.0777);
}

} // namespace
} // namespace vilmaro
