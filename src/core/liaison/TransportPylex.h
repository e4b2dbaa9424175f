// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "plateforme/PompeEvenements.h"
#include "plateforme/PortSerie.h"

namespace vilmaro {

class TZVK2;

// The line that carries the interface's bytes, as the link uses it: the serial
// port, or the USB driver library's link. The model's profile says which.
class ITransportPylex {
public:
  virtual ~ITransportPylex() = default;
  // Sends one command; finDeLigne: a serial command ends with a carriage return
  // (the USB link adds its own).
  virtual void envoie(const std::string& ordre, bool finDeLigne) = 0;
  virtual bool octetDisponible() = 0;
  // The next received byte; call only when octetDisponible().
  virtual std::uint8_t lireOctet() = 0;
  // After a frame's last byte: whether one more comes within ms.
  virtual bool octetApres(int ms) = 0;
  // The line failed (during that wait): no byte can come any more.
  virtual bool perdue() const = 0;
  // Drops what an abandoned reading left on the line.
  virtual void vide() = 0;
  // A reading of that many bytes has been asked for.
  virtual void lanceReception(int octets) = 0;
  // The binary bytes come through the data-available event, not by messages.
  virtual bool binaireParEvenements() const = 0;
};

// Waits n ticks without handling events.
void attendTicks(IPompeEvenements& pompe, std::uint32_t n);

class TTransportSerie final : public ITransportPylex {
public:
  TTransportSerie(IPortSerie& port, IPompeEvenements& pompe) : port_(port), pompe_(pompe) {}
  void envoie(const std::string& ordre, bool finDeLigne) override;
  bool octetDisponible() override { return port_.octetDisponible(); }
  std::uint8_t lireOctet() override { return port_.lireOctet(); }
  bool octetApres(int ms) override { return port_.attendOctet(ms); }
  bool perdue() const override { return !port_.estOuvert() && !port_.erreur().empty(); }
  void vide() override;
  void lanceReception(int /*octets*/) override {}
  bool binaireParEvenements() const override { return true; }

private:
  IPortSerie& port_;
  IPompeEvenements& pompe_;
};

// The USB link once the detection has created it; until then nothing goes nor comes.
class TTransportUSB final : public ITransportPylex {
public:
  void setZVK2(TZVK2* zvk2) { zvk2_ = zvk2; }
  TZVK2* zvk2() const { return zvk2_; }
  void envoie(const std::string& ordre, bool finDeLigne) override;
  bool octetDisponible() override;
  std::uint8_t lireOctet() override;
  // The driver delivers in batches: a byte after the frame may come with the next.
  bool octetApres(int ms) override;
  bool perdue() const override { return false; }
  void vide() override;
  void lanceReception(int octets) override;
  bool binaireParEvenements() const override { return false; }

private:
  TZVK2* zvk2_ = nullptr;
};

} // namespace vilmaro
