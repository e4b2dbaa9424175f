// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

namespace vilmaro {

// A serial port as the link uses it. Bytes are chars; a string may hold zeros.
class IPortSerie {
public:
  virtual ~IPortSerie() = default;
  // Opens the device at path at the given speed, 8 bits, no parity, 1 stop bit.
  // Returns false with a readable reason in erreur() when it cannot.
  virtual bool ouvrir(const std::string& chemin, int baud) = 0;
  virtual void fermer() = 0;
  virtual bool estOuvert() const = 0;
  virtual void setBaud(int baud) = 0;
  virtual void envoyer(const std::string& octets) = 0;
  // True when at least one received byte waits.
  virtual bool octetDisponible() = 0;
  // Takes the next waiting byte; call only when octetDisponible().
  virtual unsigned char lireOctet() = 0;
  // Waits at most ms, without handling events, for a received byte; true when one
  // waits. The data callback may run during the wait.
  virtual bool attendOctet(int ms) = 0;
  // Drops whatever was received and not read yet.
  virtual void viderEntree() = 0;
  // Bytes written but not yet sent.
  virtual int octetsEnSortie() = 0;
  // Called (on the event loop) when bytes have arrived.
  virtual void surDonneesDisponibles(std::function<void()> rappel) = 0;
  // Last error in French, empty when none.
  virtual std::string erreur() const = 0;
  // Whether a device exists at path (the port-existence test).
  virtual bool existe(const std::string& chemin) const = 0;
};

} // namespace vilmaro
