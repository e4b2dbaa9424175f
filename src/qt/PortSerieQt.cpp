// SPDX-License-Identifier: GPL-3.0-or-later
#include "PortSerieQt.h"

#include <QDeadlineTimer>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// French reason for a failure of the port at chemin.
std::string raison(QSerialPort::SerialPortError code, const std::string& chemin) {
  switch (code) {
  case QSerialPort::DeviceNotFoundError:
    return "Voie série introuvable : " + chemin;
  case QSerialPort::PermissionError:
    return "Voie série " + chemin + " occupée ou accès refusé";
  case QSerialPort::OpenError:
    return "Voie série " + chemin + " déjà ouverte";
  case QSerialPort::ResourceError:
    return "Voie série " + chemin + " perdue (interface débranchée ?)";
  case QSerialPort::WriteError:
    return "Voie série " + chemin + " perdue (erreur d'écriture)";
  case QSerialPort::ReadError:
    return "Voie série " + chemin + " perdue (erreur de lecture)";
  default:
    return "Erreur  gestion voie série " + chemin;
  }
}

} // namespace

PortSerieQt::PortSerieQt(QObject* parent) : QObject(parent) {
  connect(&port_, &QSerialPort::readyRead, this, &PortSerieQt::appelle);
  connect(&port_, &QSerialPort::errorOccurred, this, &PortSerieQt::surErreur);
}

PortSerieQt::~PortSerieQt() {
  // No callback may run into a link that is being destroyed.
  port_.disconnect(this);
  port_.close();
}

bool PortSerieQt::ouvrir(const std::string& chemin, int baud) {
  fermer();
  erreur_.clear();
  chemin_ = chemin;
  port_.setPortName(QString::fromStdString(chemin));
  port_.setBaudRate(baud);
  port_.setDataBits(QSerialPort::Data8);
  port_.setParity(QSerialPort::NoParity);
  port_.setStopBits(QSerialPort::OneStop);
  port_.setFlowControl(QSerialPort::NoFlowControl);
  if (!port_.open(QIODevice::ReadWrite)) {
    erreur_ = raison(port_.error(), chemin);
    port_.clearError();
    return false;
  }
  // A pseudo-terminal has no modem lines; the refusal is harmless.
  port_.setDataTerminalReady(true);
  port_.setRequestToSend(true);
  port_.clearError();
  erreur_.clear();
  return true;
}

void PortSerieQt::fermer() {
  if (port_.isOpen()) port_.close();
}

bool PortSerieQt::estOuvert() const {
  return port_.isOpen();
}

void PortSerieQt::setBaud(int baud) {
  port_.setBaudRate(baud);
}

void PortSerieQt::envoyer(const std::string& octets) {
  if (!port_.isOpen() || octets.empty()) return;
  port_.write(octets.data(), static_cast<qint64>(octets.size()));
  port_.flush();
}

bool PortSerieQt::octetDisponible() {
  return port_.isOpen() && port_.bytesAvailable() > 0;
}

unsigned char PortSerieQt::lireOctet() {
  char c = 0;
  if (!port_.isOpen() || !port_.getChar(&c)) return 0;
  return static_cast<unsigned char>(c);
}

bool PortSerieQt::attendOctet(int ms) {
  const QDeadlineTimer fin(ms);
  // waitForReadyRead emits readyRead itself: the link is told not to act on it.
  while (port_.isOpen() && port_.bytesAvailable() == 0 && !fin.hasExpired())
    port_.waitForReadyRead(static_cast<int>(std::max<qint64>(1, fin.remainingTime())));
  return port_.isOpen() && port_.bytesAvailable() > 0;
}

void PortSerieQt::viderEntree() {
  if (!port_.isOpen()) return;
  port_.clear(QSerialPort::Input);
  port_.readAll();
}

int PortSerieQt::octetsEnSortie() {
  if (!port_.isOpen()) return 0;
  // Writes whatever the line takes now, without blocking, so that a wait for an
  // empty output buffer also progresses while events are not handled.
  port_.flush();
  return static_cast<int>(port_.bytesToWrite());
}

void PortSerieQt::surDonneesDisponibles(std::function<void()> rappel) {
  rappel_ = std::move(rappel);
}

std::string PortSerieQt::erreur() const {
  return erreur_;
}

bool PortSerieQt::existe(const std::string& chemin) const {
  if (chemin.empty()) return false;
  const int fd = ::open(chemin.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  // Held by another program: it exists all the same.
  return errno == EACCES || errno == EBUSY;
}

void PortSerieQt::surErreur(QSerialPort::SerialPortError code) {
  if (code == QSerialPort::NoError) return;
  // Modem-line requests refused by a pseudo-terminal, a timeout: nothing lost.
  if (code == QSerialPort::UnsupportedOperationError || code == QSerialPort::TimeoutError) {
    port_.clearError();
    return;
  }
  if (!port_.isOpen()) return; // failures of open() are reported by ouvrir()
  erreur_ = raison(code, chemin_);
  if (code == QSerialPort::ResourceError || code == QSerialPort::ReadError ||
      code == QSerialPort::WriteError) {
    port_.close();
    port_.clearError();
    appelle();
  }
}

void PortSerieQt::appelle() {
  if (rappel_) rappel_();
}
