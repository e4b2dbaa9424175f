// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>

#include "liaison/RecepteurMessages.h"

// Hands the USB link's messages 1040 and 1041 from its result thread to the
// user-interface thread, through the Qt event queue of this object's thread.
class RecepteurMessagesQt : public QObject, public vilmaro::IRecepteurMessages {
  Q_OBJECT
public:
  using Traitement = std::function<void(std::uint32_t message, std::uint32_t parametre)>;

  explicit RecepteurMessagesQt(QObject* parent = nullptr) : QObject(parent) {}
  // What the user-interface thread does with each message.
  void setTraitement(Traitement traitement) { traitement_ = std::move(traitement); }
  // Any thread.
  void posteMessage(std::uint32_t message, std::uint32_t parametre) override;

private:
  Traitement traitement_;
};
