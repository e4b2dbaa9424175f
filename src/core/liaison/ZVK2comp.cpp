// SPDX-License-Identifier: GPL-3.0-or-later
#include "liaison/ZVK2comp.h"

#include <algorithm>
#include <chrono>

#include "langue/Messages.h"

namespace vilmaro {

namespace {

constexpr std::uint32_t kTicksFinThread = 18;
constexpr std::uint32_t kTicksVersion = 9;
constexpr std::uint32_t kTicksEnvoi = 5;
constexpr std::uint32_t kTicksVidage = 18;

bool depasse(IPompeEvenements& pompe, std::uint32_t debut, std::uint32_t n) {
  return pompe.ticks() > debut + n;
}

} // namespace

TZVK2::TZVK2(const TPiloteZVK2& pilote, IPompeEvenements& pompe, IRecepteurMessages& fenetre)
    : pilote_(pilote.points()), pompe_(pompe), FhandleWindow(fenetre) {}

TZVK2::~TZVK2() {
  Close();
  // A thread that outlived the bounded wait has its stop flag: it ends soon.
  Fstop.store(true);
  if (FThreadResul.joinable()) FThreadResul.join();
}

bool TZVK2::Open() {
  if (pilote_.SetPortOpen == nullptr) return false;
  if (FhandleZVK2 == 0) {
    FhandleZVK2 = pilote_.SetPortOpen(u"PylexZVK2-0");
    if (FhandleZVK2 == 0) FhandleZVK2 = pilote_.SetPortOpen(u"PylexZVK2-1");
    if (FhandleZVK2 != 0) {
      pompe_.attendreMs(100);
      pilote_.ChangeVitesse(FhandleZVK2, 1);
      pompe_.attendreMs(500);
      pilote_.LanceTHREAD(FhandleZVK2);
      pompe_.attendreMs(100);
    }
  }
  return FhandleZVK2 != 0 && pilote_.IsRunTHREAD() == 1;
}

void TZVK2::Close() {
  StopThreadZresul();
  if (FhandleZVK2 != 0 && pilote_.IsRunTHREAD() == 1) {
    pilote_.StopTHREAD();
    pompe_.attendreMs(2000);
  }
  if (FhandleZVK2 != 0) {
    pilote_.SetPortClose(FhandleZVK2);
    pompe_.attendreMs(100);
  }
  FhandleZVK2 = 0;
}

std::string TZVK2::Version() {
  if (FhandleZVK2 == 0) return Texte(TMessage::ZVK2NonBranchee);
  if (Fversion.empty()) {
    Setoutput("WVERSION");
    const std::uint32_t debut = pompe_.ticks();
    bool fin = false;
    while (!fin && !depasse(pompe_, debut, kTicksVersion)) {
      const int m = prendOctets(DataGet.data());
      if (m < 0) break;
      for (int i = 0; i < m && !fin; ++i) {
        const unsigned char c = DataGet[static_cast<std::size_t>(i)];
        if (c == 13)
          fin = true;
        else if (c >= 32 && Fversion.size() < 255)
          Fversion.push_back(static_cast<char>(c));
      }
      if (m == 0 && !fin) pompe_.attendreMs(1);
    }
  }
  return Fversion;
}

void TZVK2::Setoutput(const std::string& commande) {
  if (FhandleZVK2 == 0) return;
  const std::size_t longueur = std::min<std::size_t>(commande.size(), kTailleTransfert - 1);
  std::copy_n(commande.begin(), longueur, DataGet.begin());
  DataGet[longueur] = 13;
  // A one-character command goes without its carriage return.
  const int n = static_cast<int>(longueur) + (longueur > 1 ? 1 : 0);
  pilote_.SendH8(DataGet.data(), n);
  pompe_.attendreMs(n);
  const std::uint32_t debut = pompe_.ticks();
  while (pilote_.EmptyBuffer() != 0 && !depasse(pompe_, debut, kTicksEnvoi)) pompe_.attendreMs(1);
}

unsigned char TZVK2::getChar() {
  if (Findex >= Fnbre.load(std::memory_order_acquire)) return 0;
  return Fdata[static_cast<std::size_t>(Findex++)];
}

bool TZVK2::octetDisponible() const {
  return Findex < Fnbre.load(std::memory_order_acquire);
}

bool TZVK2::octetApres(int ms) {
  const std::uint64_t fin = pompe_.millisecondes() + static_cast<std::uint64_t>(std::max(0, ms));
  for (;;) {
    if (octetDisponible()) return true;
    // The driver is read only once the thread is done with it.
    if (FhandleZVK2 != 0 && termine_.load(std::memory_order_acquire) && pilote_.GetLenH8() > 0)
      return true;
    if (pompe_.millisecondes() >= fin) return false;
    pompe_.attendreMs(1);
  }
}

int TZVK2::prendOctets(unsigned char* tampon) {
  const int n = pilote_.GetLenH8();
  if (n < 0) return -1;
  if (n == 0) return 0;
  const int m = pilote_.GetH8(tampon, std::min(n, kTailleTransfert), 0);
  if (m < 0 || m > kTailleTransfert) return -1;
  return m;
}

void TZVK2::LanceThreadZresul(int nbre) {
  if (FhandleZVK2 == 0) return;
  nbre = std::clamp(nbre, 0, kTailleDonnees);
  if (FThreadResul.joinable() && !termine_.load(std::memory_order_acquire)) {
    // A thread that already holds all its bytes, or was asked to stop, is about
    // to end: wait for it, so that the new reading gets its own thread. One still
    // collecting takes the new count and no second thread starts.
    const bool finissant = Fstop.load() || Fnbre.load() >= FnbreResul.load();
    if (!finissant || !attendFinThread(kTicksFinThread)) {
      FnbreResul.store(nbre);
      return;
    }
  }
  libereThread();
  FnbreResul.store(nbre);
  // Reset before the start, which orders these writes before the thread's reads.
  Fnbre.store(0);
  Findex = 0;
  Fstop.store(false);
  echec_.store(false);
  termine_.store(false);
  const std::uint16_t numero = ++numeroThread_;
  FThreadResul = std::thread([this, numero] { boucleResultats(numero); });
}

void TZVK2::boucleResultats(std::uint16_t numero) {
  std::array<unsigned char, kTailleTransfert> tampon{};
  bool echec = false;
  do {
    const int m = prendOctets(tampon.data());
    const int recus = Fnbre.load(std::memory_order_relaxed);
    if (m < 0 || recus + m > kTailleDonnees) {
      echec = true;
      break;
    }
    if (m > 0) {
      std::copy_n(tampon.begin(), m, Fdata.begin() + recus);
      Fnbre.store(recus + m, std::memory_order_release);
      FhandleWindow.posteMessage(kMessageOctetsZVK2,
                                 parametreMessageZVK2(numero, static_cast<std::uint16_t>(m)));
    } else {
      // A reception that the driver ended (device gone) brings nothing more.
      if (pilote_.IsRunTHREAD() != 1) {
        echec = true;
        break;
      }
      // Nothing waited: yield the processor briefly instead of spinning.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  } while (Fnbre.load(std::memory_order_relaxed) < FnbreResul.load() && !Fstop.load());
  echec_.store(echec, std::memory_order_release);
  const bool arrete = Fstop.load();
  termine_.store(true, std::memory_order_release);
  if (!arrete) FhandleWindow.posteMessage(kMessageFinZVK2, parametreMessageZVK2(numero, 0));
}

bool TZVK2::attendFinThread(std::uint32_t ticksMax) {
  const std::uint32_t debut = pompe_.ticks();
  while (!termine_.load(std::memory_order_acquire) && !depasse(pompe_, debut, ticksMax))
    pompe_.attendreMs(1);
  return termine_.load(std::memory_order_acquire);
}

void TZVK2::libereThread() {
  if (FThreadResul.joinable() && termine_.load(std::memory_order_acquire)) FThreadResul.join();
}

void TZVK2::StopThreadZresul() {
  if (FhandleZVK2 == 0 || !FThreadResul.joinable()) return;
  Fstop.store(true);
  const bool incomplet = Fnbre.load(std::memory_order_acquire) < FnbreResul.load();
  if (incomplet) pilote_.StopAcquiLENTE();
  const bool fini = attendFinThread(kTicksFinThread);
  // A thread that did not end still calls the driver: do not read beside it.
  if (incomplet && fini) FlushInBuffer();
  libereThread();
}

void TZVK2::FlushInBuffer() {
  if (FhandleZVK2 == 0) return;
  // The result thread takes the bytes itself; never read beside it.
  if (FThreadResul.joinable() && !termine_.load(std::memory_order_acquire)) return;
  const std::uint32_t debut = pompe_.ticks();
  int m = 0;
  do {
    pompe_.attendreMs(20);
    m = prendOctets(DataGet.data());
  } while (m > 0 && !depasse(pompe_, debut, kTicksVidage));
}

} // namespace vilmaro
