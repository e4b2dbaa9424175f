// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSerialPort>

#include <functional>
#include <string>

#include "plateforme/PortSerie.h"

// The serial port of the link over QSerialPort, opened by device path.
// Pseudo-terminals refuse DTR/RTS: that refusal is not an error here.
// When the device fails while open (unplugged, the far end of a pseudo-terminal
// closed), the port closes itself, keeps a French reason in erreur() and calls
// the data callback once more, so that the link notices at once.
class PortSerieQt : public QObject, public vilmaro::IPortSerie {
  Q_OBJECT
public:
  explicit PortSerieQt(QObject* parent = nullptr);
  ~PortSerieQt() override;

  bool ouvrir(const std::string& chemin, int baud) override;
  void fermer() override;
  bool estOuvert() const override;
  void setBaud(int baud) override;
  void envoyer(const std::string& octets) override;
  bool octetDisponible() override;
  unsigned char lireOctet() override;
  bool attendOctet(int ms) override;
  void viderEntree() override;
  int octetsEnSortie() override;
  void surDonneesDisponibles(std::function<void()> rappel) override;
  std::string erreur() const override;
  bool existe(const std::string& chemin) const override;

private:
  void surErreur(QSerialPort::SerialPortError code);
  void appelle();

  QSerialPort port_;
  std::function<void()> rappel_;
  std::string chemin_;
  std::string erreur_;
};
