// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocalSocket>
#include <memory>

#include "export/LienCurvalis.h"

// A client conversation of the analysis-program link over a local socket (see
// LienCurvalisQt.h). Every wait is bounded and blocks the caller, as the link's
// own waits do.
class ConversationDDEQt : public vilmaro::IConversationDDE {
public:
  static constexpr int kDelaiConnexionMs = 1000;
  static constexpr int kDelaiReponseMs = 5000;

  bool Ouvre(const std::string& service, const std::string& sujet) override;
  bool ExecuteMacro(const std::string& macro) override;
  void Ferme() override;

private:
  std::unique_ptr<QLocalSocket> socket_;
};
