// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "plateforme/FichierReglages.h"
#include "systeme/CodePage.h"

namespace vilmaro {

// The settings file: an INI text read whole into memory and written back whole, so
// that sections, keys and lines the program does not know survive. Section and key
// names compare without letter case. Reals use the system decimal separator.
class TFichierIni : public IFichierReglages {
public:
  TFichierIni() = default;
  explicit TFichierIni(std::string chemin) : chemin_(std::move(chemin)) {}

  const std::string& chemin() const { return chemin_; }

  // Reads the file, of any size. False when it is missing or cannot be read (no
  // permission, not a regular file, a read error, a text that is not settings: see
  // ressembleADesReglages); the contents are then empty,
  // and for a file that is there erreur() names it and the reason.
  bool charge();
  // A file found at the path could not be read, by this or an earlier charge():
  // this object then never writes over it, for what it holds would be lost.
  bool illisible() const { return illisible_; }
  // Writes the file atomically: the old file stays whole until the new one is
  // complete on disk. False on failure, or for a file that could not be read,
  // with a French message in erreur() naming the file and the reason.
  bool enregistre();
  const std::string& erreur() const { return erreur_; }

  // The contents as UTF-8 text, and back (used by charge/enregistre and by tests).
  void lisTexte(const std::string& utf8);
  std::string texte() const;
  // The file's bytes in its encoding (a new file: Windows-1252, CR LF).
  std::string octets() const { return DepuisUtf8(texte(), encodage_); }
  void lisOctets(const std::string& octets);
  TEncodage encodage() const { return encodage_; }

  std::string ReadString(const std::string& section, const std::string& cle,
                         const std::string& defaut) const override;
  int ReadInteger(const std::string& section, const std::string& cle, int defaut) const override;
  bool ReadBool(const std::string& section, const std::string& cle, bool defaut) const override;
  double ReadFloat(const std::string& section, const std::string& cle,
                   double defaut) const override;
  bool ValueExists(const std::string& section, const std::string& cle) const override;

  void WriteString(const std::string& section, const std::string& cle,
                   const std::string& valeur) override;
  void WriteInteger(const std::string& section, const std::string& cle, int valeur) override;
  void WriteBool(const std::string& section, const std::string& cle, bool valeur) override;
  void WriteFloat(const std::string& section, const std::string& cle, double valeur) override;

private:
  struct Ligne {
    bool estCle = false;
    std::string cle;    // a key line's name
    std::string valeur; // its value; the whole line for other lines
  };
  struct Section {
    std::string nom;
    std::vector<Ligne> lignes;
  };

  const Ligne* trouve(const std::string& section, const std::string& cle) const;
  // Text of sections and keys: no NUL byte, nothing but comments before the first section.
  bool ressembleADesReglages() const;

  std::string chemin_;
  std::string erreur_;
  bool illisible_ = false;
  TEncodage encodage_ = TEncodage::Windows1252;
  std::vector<Ligne> entete_; // lines before the first section
  std::vector<Section> sections_;
};

// Compares two UTF-8 names without letter case (ASCII and Latin-1 letters).
bool MemeNom(const std::string& a, const std::string& b);

} // namespace vilmaro
