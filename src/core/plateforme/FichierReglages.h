// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vilmaro {

// A settings file of sections and keys (names compared without case). Reals are
// read and written with the system decimal separator; a value that cannot be read
// gives the default.
class IFichierReglages {
public:
  virtual ~IFichierReglages() = default;
  virtual std::string ReadString(const std::string& section, const std::string& cle,
                                 const std::string& defaut) const = 0;
  virtual int ReadInteger(const std::string& section, const std::string& cle,
                          int defaut) const = 0;
  virtual bool ReadBool(const std::string& section, const std::string& cle,
                        bool defaut) const = 0;
  virtual double ReadFloat(const std::string& section, const std::string& cle,
                           double defaut) const = 0;
  virtual bool ValueExists(const std::string& section, const std::string& cle) const = 0;

  virtual void WriteString(const std::string& section, const std::string& cle,
                           const std::string& valeur) = 0;
  virtual void WriteInteger(const std::string& section, const std::string& cle, int valeur) = 0;
  virtual void WriteBool(const std::string& section, const std::string& cle, bool valeur) = 0;
  virtual void WriteFloat(const std::string& section, const std::string& cle, double valeur) = 0;
};

} // namespace vilmaro
