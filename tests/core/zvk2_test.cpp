// SPDX-License-Identifier: GPL-3.0-or-later
// The USB link of the ZVK II over a fake driver: binding, open, version, sending,
// the result thread and its messages, and readings decoded through the link.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "capteur/ModeleCapteur.h"
#include "liaison/LiaisonPylex.h"
#include "liaison/ZVK2comp.h"
#include "link_fakes.h"

namespace vilmaro {
namespace {

// The fake driver: one device, bytes handed out in the batches the test queues.
struct Pilote {
  // m guards the fields that both the test thread and the result thread touch through the driver
  // functions.
  std::mutex m;
  // Every name SetPortOpen was asked to open, in order.
  std::vector<std::u16string> ouvertures;
  // The only name that opens: SetPortOpen gives handle 7 for it and 0 for any other name.
  std::u16string accepte = u"PylexZVK2-0";
  // Set by LanceTHREAD only when it gets handle 7, cleared by StopTHREAD, and reported by
  // IsRunTHREAD.
  bool reception = false;
  // Every byte passed to SendH8, joined in order; envois keeps the length of each call.
  std::string envoye;
  std::vector<int> envois;
  // Batches waiting to be read: GetLenH8 reports the size of the front one, and GetH8 takes bytes
  // from it and drops it once it is empty.
  std::deque<std::string> lots;
  // While set, GetLenH8 returns -1, which the link takes as a driver failure.
  bool panne = false;
  int arretsLents = 0;
  // Queued as a batch each time the exact text "WVERSION\r" is sent.
  std::string repondAuVersion = "ZVK2 v1.0\r";
};
// The free driver functions reach the fixture's state only through this pointer, which the fixture
// sets in its constructor and clears in its destructor.
Pilote* pilote = nullptr;

std::uint32_t SetPortOpen(const char16_t* nom) {
  std::lock_guard l(pilote->m);
  pilote->ouvertures.emplace_back(nom);
  return pilote->ouvertures.back() == pilote->accepte ? 7u : 0u;
}
std::int32_t ChangeVitesse(std::uint32_t, std::int32_t) {
  return 0;
}
std::int32_t LanceTHREAD(std::uint32_t h) {
  pilote->reception = h == 7;
  return 0;
}
std::int32_t IsRunTHREAD() {
  return pilote->reception ? 1 : 0;
}
std::int32_t StopTHREAD() {
  pilote->reception = false;
  return 0;
}
std::int32_t SetPortClose(std::uint32_t) {
  return 0;
}
// Records the bytes, answers a version request by queuing its reply, and returns n as if all were
// sent.
std::int32_t SendH8(const unsigned char* t, std::int32_t n) {
  std::lock_guard l(pilote->m);
  const std::string s(reinterpret_cast<const char*>(t), static_cast<std::size_t>(n));
  pilote->envoye += s;
  pilote->envois.push_back(n);
  if (s == "WVERSION\r") pilote->lots.push_back(pilote->repondAuVersion);
  return n;
}
std::int32_t EmptyBuffer() {
  return 0;
}
std::int32_t GetLenH8() {
  std::lock_guard l(pilote->m);
  if (pilote->panne) return -1;
  return pilote->lots.empty() ? 0 : static_cast<std::int32_t>(pilote->lots.front().size());
}
// Copies from the front batch only, never across two, so each call stops at a batch boundary: a
// 1000-byte batch read in calls of 512 comes out as 512 and then 488. The third argument is
// ignored.
std::int32_t GetH8(unsigned char* t, std::int32_t n, std::int32_t) {
  std::lock_guard l(pilote->m);
  if (pilote->lots.empty()) return 0;
  std::string& lot = pilote->lots.front();
  const auto k = std::min<std::size_t>(lot.size(), static_cast<std::size_t>(n));
  std::copy_n(lot.begin(), k, t);
  lot.erase(0, k);
  if (lot.empty()) pilote->lots.pop_front();
  return static_cast<std::int32_t>(k);
}
std::int32_t StopAcquiLENTE() {
  ++pilote->arretsLents;
  return 0;
}
std::int32_t Rien() {
  return 0;
}

// Every entry point gets a fake, and the version and generator points do nothing.
PointsEntreeZVK2 points() {
  PointsEntreeZVK2 p;
  p.SetPortOpen = SetPortOpen;
  p.ChangeVitesse = ChangeVitesse;
  p.LanceTHREAD = LanceTHREAD;
  p.IsRunTHREAD = IsRunTHREAD;
  p.StopTHREAD = StopTHREAD;
  p.SetPortClose = SetPortClose;
  p.SendH8 = SendH8;
  p.EmptyBuffer = EmptyBuffer;
  p.GetLenH8 = GetLenH8;
  p.GetH8 = GetH8;
  p.StopAcquiLENTE = StopAcquiLENTE;
  p.GetVersion = Rien;
  p.LanceGenerateur = Rien;
  p.StopGenerateur = Rien;
  return p;
}

// The window's message queue, filled by the result thread.
class File : public IRecepteurMessages {
public:
  // Runs on the result thread; the lock and the notify let attend, on the test thread, wake up.
  void posteMessage(std::uint32_t message, std::uint32_t parametre) override {
    std::lock_guard l(m_);
    messages_.emplace_back(message, parametre);
    cv_.notify_all();
  }
  // Waits (really) until n messages are queued or 2 s passed.
  bool attend(std::size_t n) {
    std::unique_lock l(m_);
    // The predicate guards against spurious wakeups. A timeout returns false, so that
    // ASSERT_TRUE(file.attend(n)) fails instead of hanging.
    return cv_.wait_for(l, std::chrono::seconds(2), [&] { return messages_.size() >= n; });
  }
  std::vector<std::pair<std::uint32_t, std::uint32_t>> prend() {
    std::lock_guard l(m_);
    // A moved-from vector is valid but unspecified, so clear leaves the queue surely empty for the
    // next wait.
    auto v = std::move(messages_);
    messages_.clear();
    return v;
  }

private:
  std::mutex m_;
  std::condition_variable cv_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> messages_;
};

class LienUSB : public ::testing::Test {
protected:
  LienUSB() {
    // pilote must be set before any driver call, since the fake functions read the state only
    // through it.
    pilote = &etat;
    pompe.dormirMaxMs = 1;
    spectro.setPylex(Tpylex::oZVK2);
    liaison.setZVK2(&zvk2);
  }
  ~LienUSB() override {
    // Close stops the reception before pilote is cleared, so no later driver call finds a null
    // pointer.
    zvk2.Close();
    pilote = nullptr;
  }
  void queueLot(const std::string& s) {
    std::lock_guard l(etat.m);
    etat.lots.push_back(s);
  }
  // The user-interface thread handles the queued messages.
  void traite(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& messages) {
    for (const auto& [m, p] : messages) liaison.messageZVK2(m, p);
  }

  // Members are built in declaration order: etat, binding, pompe and file come before zvk2, which
  // takes them, and liaison comes last because it takes port, pompe, spectro and vue.
  Pilote etat;
  TPiloteZVK2 binding{points()};
  test::FausseHorloge pompe;
  File file;
  TZVK2 zvk2{binding, pompe, file};
  test::FaussePort port;
  test::FausseVue vue;
  Tspectro spectro;
  TLiaisonPylex liaison{port, pompe, spectro, vue};
};

// A driver library missing from the folder makes TPiloteZVK2 absent, with a reason that contains
// "absent". A set of entry points with a single null one also counts as absent, and then its
// points read back null.
TEST(PiloteZVK2, MissingFileOrEntryPointMeansAbsent) {
  TPiloteZVK2 absent("/nonexistent-folder/");
  EXPECT_FALSE(absent.present());
  EXPECT_NE(absent.raisonAbsence().find("absent"), std::string::npos);
  PointsEntreeZVK2 p = points();
  p.StopGenerateur = nullptr;
  TPiloteZVK2 incomplet(p);
  EXPECT_FALSE(incomplet.present());
  EXPECT_EQ(incomplet.points().SetPortOpen, nullptr);
  TPiloteZVK2 complet(points());
  EXPECT_TRUE(complet.present());
}

// Before Open, Version gives the not-plugged text. Open tries the names in order, -0 then -1.
// Version asks once, 9 bytes with the CR, keeps the reply without its CR, and answers again from
// it. Setoutput sends its text as it is.
TEST_F(LienUSB, OpensOnTheSecondNameAndReadsTheVersionOnce) {
  EXPECT_EQ(zvk2.Version(), "ZVK II non branchée ?");
  etat.accepte = u"PylexZVK2-1";
  EXPECT_TRUE(zvk2.Open());
  EXPECT_EQ(etat.ouvertures, (std::vector<std::u16string>{u"PylexZVK2-0", u"PylexZVK2-1"}));
  EXPECT_EQ(zvk2.Version(), "ZVK2 v1.0");
  EXPECT_EQ(zvk2.Version(), "ZVK2 v1.0");
  EXPECT_EQ(etat.envois, std::vector<int>{9}) << "WVERSION with its CR, asked once";
  zvk2.Setoutput("W");
  EXPECT_EQ(etat.envois.back(), 1);
  EXPECT_EQ(etat.envoye, "WVERSION\rW");
}

// 500 little-endian words with the value 65536 - (100 + i) are split into batches of 300, 300 and
// 400 bytes. Each batch posts one message whose parameter packs the thread's number and the byte
// count, and then an end message with 0 follows. The link decodes each word w as 65536 - w, so the
// raw row reads 100 at 0 and 599 at 499.
TEST_F(LienUSB, ReadingInBatchesPostsOneMessagePerBatchThenTheEnd) {
  ASSERT_TRUE(zvk2.Open());
  std::string t;
  for (int i = 0; i < 500; ++i) {
    const int w = 65536 - (100 + i);
    t.push_back(static_cast<char>(w & 0xFF));
    t.push_back(static_cast<char>(w >> 8));
  }
  liaison.LanceSpectre(TLectureSpectro::lsSpectre);
  EXPECT_NE(etat.envoye.find("WBIN\rWPE 1 500 52 1 4\rWSPECTRO "), std::string::npos);
  queueLot(t.substr(0, 300));
  queueLot(t.substr(300, 300));
  queueLot(t.substr(600));
  ASSERT_TRUE(file.attend(4));
  const auto messages = file.prend();
  ASSERT_EQ(messages.size(), 4u);
  const std::uint16_t n = zvk2.threadCourant();
  EXPECT_EQ(messages[0], std::make_pair(kMessageOctetsZVK2, parametreMessageZVK2(n, 300)));
  EXPECT_EQ(messages[1], std::make_pair(kMessageOctetsZVK2, parametreMessageZVK2(n, 300)));
  EXPECT_EQ(messages[2], std::make_pair(kMessageOctetsZVK2, parametreMessageZVK2(n, 400)));
  EXPECT_EQ(messages[3], std::make_pair(kMessageFinZVK2, parametreMessageZVK2(n, 0)));
  traite(messages);
  EXPECT_FALSE(liaison.lectureEnCours());
  EXPECT_EQ(liaison.nbreFinLectures(), 1u);
  EXPECT_EQ(spectro.rangee(TcodeSpectre::csBrut)[0], 100);
  EXPECT_EQ(spectro.rangee(TcodeSpectre::csBrut)[499], 599);
  EXPECT_FALSE(zvk2.threadExiste());
  EXPECT_EQ(zvk2.getChar(), 0) << "nothing beyond the received bytes";
}

// A 1000-byte frame is taken whole, and the thread ends. A byte queued after its three messages
// stays in the driver, where handling the end finds it and refuses the frame (nbreRejets + 1). The
// frame alone is accepted, and in both cases the driver's line is left empty.
TEST_F(LienUSB, AByteTheDriverHoldsAfterTheFrameRefusesIt) {
  ASSERT_TRUE(zvk2.Open());
  for (const bool suite : {false, true}) {
    SCOPED_TRACE(suite ? "one byte more" : "the frame alone");
    const std::uint64_t rejets = liaison.nbreRejets();
    liaison.LanceSpectre(TLectureSpectro::lsSpectre);
    queueLot(std::string(1000, '\x40'));
    // The thread takes its 1000 bytes (512 + 488) and ends; the next lot stays in the driver.
    ASSERT_TRUE(file.attend(3));
    if (suite) queueLot("\x55");
    traite(file.prend());
    EXPECT_FALSE(liaison.lectureEnCours());
    EXPECT_EQ(liaison.nbreRejets(), rejets + (suite ? 1u : 0u));
    // The refused frame's line is emptied: the driver holds nothing for the next reading.
    EXPECT_EQ(GetLenH8(), 0);
  }
  EXPECT_EQ(vue.statuts.back(), "Trame de Pylex corrompue : lecture abandonnée");
}

// Asking for a thread while one still collects keeps the current one, with the same number.
// StopThreadZresul ends it and calls StopAcquiLENTE exactly once.
TEST_F(LienUSB, NoSecondThreadWhileOneStillCollects) {
  ASSERT_TRUE(zvk2.Open());
  zvk2.LanceThreadZresul(1000);
  const std::uint16_t premier = zvk2.threadCourant();
  queueLot(std::string(10, 'a'));
  ASSERT_TRUE(file.attend(1));
  zvk2.LanceThreadZresul(1000);
  EXPECT_EQ(zvk2.threadCourant(), premier);
  zvk2.StopThreadZresul();
  EXPECT_FALSE(zvk2.threadExiste());
  EXPECT_EQ(etat.arretsLents, 1);
}

// Handling the saturated blank's end relaunches the reading under a new thread number, so the old
// thread's end, which carries the old number, is ignored. The good batch that follows completes
// the blank, and a second end is counted.
TEST_F(LienUSB, RelaunchFromTheLastBatchGetsItsOwnThreadAndIgnoresTheOldEnd) {
  ASSERT_TRUE(zvk2.Open());
  spectro.zeroSpectro = 2000;
  spectro.setPoseBeer(11);
  liaison.LanceSpectre(TLectureSpectro::lsBlancBeer);
  std::string sature;
  // The little-endian bytes 01 00 make the word 1, which decodes as 65536 - 1 = 65535.
  for (int i = 0; i < 500; ++i) sature += std::string("\x01\x00", 2); // 65535: too bright
  queueLot(sature);
  // 1000 bytes come in two transfers (512 + 488), then the thread's end: take all
  // three, or the old end would be read with the new reading's first bytes.
  ASSERT_TRUE(file.attend(3));
  const auto premiers = file.prend();
  ASSERT_EQ(premiers.size(), 3u);
  EXPECT_EQ(premiers[2].first, kMessageFinZVK2);
  const std::uint16_t premier = zvk2.threadCourant();
  traite(premiers); // ends the reading and relaunches it, then the old thread's 1041
  EXPECT_TRUE(liaison.lectureEnCours());
  EXPECT_NE(zvk2.threadCourant(), premier);
  EXPECT_TRUE(zvk2.threadExiste()) << "the relaunched reading keeps its thread";
  std::string bon;
  // The bytes 30 2F make 0x2F30 = 12080, which decodes as 65536 - 12080 = 53456.
  for (int i = 0; i < 500; ++i) bon += std::string("\x30\x2F", 2); // 53456: accepted
  queueLot(bon);
  ASSERT_TRUE(file.attend(3));
  traite(file.prend());
  EXPECT_FALSE(liaison.lectureEnCours());
  EXPECT_TRUE(spectro.blancBeerFait);
  EXPECT_EQ(liaison.nbreFinLectures(), 2u);
}

// Stopping in the middle of a reading ends its thread. The next reading's 0xFFFF words decode as
// 65536 - 65535 = 1, so a 1 at index 0 shows that none of the 400 bytes of 0x10 were mixed in.
TEST_F(LienUSB, AbandonEndsTheThreadSoTheNextReadingStartsClean) {
  ASSERT_TRUE(zvk2.Open());
  liaison.LanceSpectre(TLectureSpectro::lsSpectre);
  queueLot(std::string(400, '\x10'));
  ASSERT_TRUE(file.attend(1));
  traite(file.prend());
  liaison.ArretLecture();
  EXPECT_FALSE(liaison.lectureEnCours());
  EXPECT_FALSE(zvk2.threadExiste());
  liaison.LanceSpectre(TLectureSpectro::lsSpectre);
  queueLot(std::string(1000, '\xFF'));
  ASSERT_TRUE(file.attend(2));
  traite(file.prend());
  EXPECT_FALSE(liaison.lectureEnCours());
  EXPECT_EQ(spectro.rangee(TcodeSpectre::csBrut)[0], 1);
}

// Once panne is set after the first batch, GetLenH8 returns -1. The thread then posts a second
// message, and handling it calls the lost-device callback, ends the reading and shows the
// not-plugged status.
TEST_F(LienUSB, DriverFailureEndsTheReadingAndSaysTheDeviceIsGone) {
  bool perdu = false;
  liaison.surPerteVoie([&] { perdu = true; });
  ASSERT_TRUE(zvk2.Open());
  liaison.LanceSpectre(TLectureSpectro::lsSpectre);
  queueLot(std::string(200, '\x10'));
  ASSERT_TRUE(file.attend(1));
  {
    std::lock_guard l(etat.m);
    etat.panne = true;
  }
  ASSERT_TRUE(file.attend(2));
  traite(file.prend());
  EXPECT_TRUE(perdu);
  EXPECT_FALSE(liaison.lectureEnCours());
  EXPECT_EQ(vue.statuts.back(), "ZVK II non branchée ?");
}

// Close stops the driver's reception and waits at least 2000 ms in all on the fake clock. After
// that, asking for a result thread starts nothing.
TEST_F(LienUSB, CloseStopsTheDriverReception) {
  ASSERT_TRUE(zvk2.Open());
  zvk2.Close();
  EXPECT_FALSE(zvk2.ouvert());
  EXPECT_EQ(IsRunTHREAD(), 0);
  EXPECT_GE(pompe.attentesMs, 2000u);
  zvk2.LanceThreadZresul(1000);
  EXPECT_FALSE(zvk2.threadExiste()) << "nothing without a device";
}

} // namespace
} // namespace vilmaro
