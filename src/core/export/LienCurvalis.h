// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// What the link with the analysis program needs from the platform. A conversation
// is opened to a (service, topic) pair, executes macros and is closed; the program
// is found through per-user registry values and started without a shell.
namespace vilmaro {

// One client conversation with a server of the analysis-program link.
class IConversationDDE {
public:
  virtual ~IConversationDDE() = default;
  // Opens the conversation; false when no server answers for that pair.
  virtual bool Ouvre(const std::string& service, const std::string& sujet) = 0;
  // Executes one macro without waiting for the server to carry it out; true when
  // the server accepted it.
  virtual bool ExecuteMacro(const std::string& macro) = 0;
  virtual void Ferme() = 0;
};

// Starting the analysis program.
class ILanceurCurvalis {
public:
  virtual ~ILanceurCurvalis() = default;
  // Whether a copy of the analysis program runs (its named lock is held).
  virtual bool EnMarche() = 0;
  // Starts the executable, with no argument and no shell; true when it started.
  virtual bool Lance(const std::string& executable) = 0;
};

// The current user's registry values, read by key path ("Software\Curvalis") and name.
class IRegistre {
public:
  virtual ~IRegistre() = default;
  // Empty when the key or the value does not exist.
  virtual std::string LitChaine(const std::string& cle, const std::string& nom) const = 0;
};

} // namespace vilmaro
