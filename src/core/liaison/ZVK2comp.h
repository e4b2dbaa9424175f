// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "liaison/RecepteurMessages.h"
#include "liaison/zvk2_dynamique.h"
#include "plateforme/PompeEvenements.h"

namespace vilmaro {

// The USB link of the ZVK II: sends commands through the driver library and
// collects the bytes of one reading on a result thread of its own, which posts
// message 1040 after each batch and 1041 when it ends without a stop request.
// The user-interface thread reads the bytes with getChar; the count Fnbre is
// published (release) after the bytes it covers and read with acquire.
class TZVK2 {
public:
  static constexpr int kTailleDonnees = 60001;
  static constexpr int kTailleTransfert = 512;

  // Create: no device, empty version, messages to fenetre.
  TZVK2(const TPiloteZVK2& pilote, IPompeEvenements& pompe, IRecepteurMessages& fenetre);
  ~TZVK2(); // Close
  TZVK2(const TZVK2&) = delete;
  TZVK2& operator=(const TZVK2&) = delete;

  bool Open();
  void Close();
  std::string Version();
  // The write-only property output: sends one command.
  void Setoutput(const std::string& commande);
  unsigned char getChar();
  void LanceThreadZresul(int nbre);
  void StopThreadZresul();
  void FlushInBuffer();

  // Received bytes not yet taken by getChar.
  bool octetDisponible() const;
  // After a reading's last byte: whether one more comes within ms, taken by the result
  // thread or, once that thread has its count and ends, waiting in the driver.
  bool octetApres(int ms);
  bool ouvert() const { return FhandleZVK2 != 0; }
  // Number of the result thread started last (see parametreMessageZVK2).
  std::uint16_t threadCourant() const { return numeroThread_; }
  // A result thread exists (running, or ended and not released yet).
  bool threadExiste() const { return FThreadResul.joinable(); }
  // The last result thread ended on a failure of the driver (device gone).
  bool echecThread() const { return echec_.load(std::memory_order_acquire); }
  int nbreRecus() const { return Fnbre.load(std::memory_order_acquire); }

private:
  // Takes at most kTailleTransfert waiting bytes into tampon: their number, or
  // -1 when the driver fails.
  int prendOctets(unsigned char* tampon);
  void boucleResultats(std::uint16_t numero);
  bool attendFinThread(std::uint32_t ticksMax);
  void libereThread();

  const PointsEntreeZVK2& pilote_;
  IPompeEvenements& pompe_;

  // Fields in the link's own order.
  std::uint32_t FhandleZVK2 = 0;
  std::thread FThreadResul;
  IRecepteurMessages& FhandleWindow;
  std::string Fversion;
  std::array<unsigned char, kTailleTransfert> DataGet{}; // user-interface thread only
  std::atomic<int> Fnbre{0};
  int Findex = 0;
  std::atomic<int> FnbreResul{0};
  std::atomic<bool> Fstop{false};
  std::array<unsigned char, kTailleDonnees> Fdata{};

  std::atomic<bool> termine_{true};
  std::atomic<bool> echec_{false};
  std::uint16_t numeroThread_ = 0;
};

} // namespace vilmaro
