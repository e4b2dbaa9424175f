// SPDX-License-Identifier: GPL-3.0-or-later
#include "liaison/TransportPylex.h"

#include "liaison/ZVK2comp.h"

namespace vilmaro {

namespace {

constexpr std::uint32_t kTicksPauseArret = 2;
// Longest abandon of a reading: an interface that keeps sending cannot hold it.
constexpr std::uint32_t kTicksMaxArret = 18;

} // namespace

void attendTicks(IPompeEvenements& pompe, std::uint32_t n) {
  const std::uint32_t debut = pompe.ticks();
  while (pompe.ticks() <= debut + n) pompe.attendreMs(5);
}

void TTransportSerie::envoie(const std::string& ordre, bool finDeLigne) {
  if (port_.estOuvert()) port_.envoyer(finDeLigne ? ordre + '\r' : ordre);
}

void TTransportSerie::vide() {
  const std::uint32_t debut = pompe_.ticks();
  do {
    port_.viderEntree();
    attendTicks(pompe_, kTicksPauseArret);
    pompe_.laisserPasser();
  } while (port_.octetDisponible() && pompe_.ticks() <= debut + kTicksMaxArret);
}

void TTransportUSB::envoie(const std::string& ordre, bool /*finDeLigne*/) {
  if (zvk2_ != nullptr) zvk2_->Setoutput(ordre);
}

bool TTransportUSB::octetDisponible() {
  return zvk2_ != nullptr && zvk2_->octetDisponible();
}

std::uint8_t TTransportUSB::lireOctet() {
  return zvk2_ != nullptr ? zvk2_->getChar() : 0;
}

bool TTransportUSB::octetApres(int ms) {
  return zvk2_ != nullptr && zvk2_->octetApres(ms);
}

void TTransportUSB::vide() {
  if (zvk2_ == nullptr) return;
  // The result thread of the abandoned reading would keep the next reading's
  // bytes: end it before flushing.
  zvk2_->StopThreadZresul();
  zvk2_->FlushInBuffer();
}

void TTransportUSB::lanceReception(int octets) {
  if (zvk2_ != nullptr) zvk2_->LanceThreadZresul(octets);
}

} // namespace vilmaro
