// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "export/FichierCurvalis.h"
#include "export/TexteExport.h"
#include "modele/ZVTDEF.h"

// Reading back what the exports wrote: the analysis program's data file, the two-column
// text (with or without its preamble and the analysis program's tail) and the tabulated
// series, into the run they came from.
namespace vilmaro {

// Which writer made the file.
enum class TGenreExport {
  geCurvalis,     // the ".kvx" data file of the two series modes
  geTexte,        // the two columns of "Clavier", "Cinétique" and "Spectre"
  geSerieTabulee, // a spectrum series as tab-separated columns
};

// A file read back, as its writer was given it.
struct TExportLu {
  TGenreExport genre = TGenreExport::geTexte;
  TModeAcq ModeAcq = TModeAcq::AcqClavier;
  // geTexte: the rows (in "Clavier" the standards, and the "Calcul" results written
  // after them, told apart by the standards' line), the page, and the writer's two
  // choices.
  TTexteExport texte;
  TPageExport page;
  bool DDE = false;
  bool avecPreambule = false;
  // geCurvalis, geSerieTabulee.
  TSerieSpectres serie;
  // The interface model the file names (the data file's second page, the text's
  // preamble); none when it names none.
  std::optional<Tpylex> pylex;
  // The file held UTF-8 (the clipboard's texts saved by another program), not
  // Windows-1252.
  bool utf8 = false;
};

// The lines that made the file, written again by its own writer.
std::vector<std::string> LignesExportLu(const TExportLu& lu);
// The file's bytes written again (line ends and code page as read).
std::string OctetsExportLu(const TExportLu& lu);

struct TResultatLecture {
  std::optional<TExportLu> lu;
  // "Ligne N : ..." in the language spoken when a line is wrong; empty when read.
  std::string erreur;
};

// The bytes of a file this program wrote. Anything else, a damaged or a truncated
// file, gives the message of the first line that is wrong.
TResultatLecture LitExport(const std::string& octets);

// A field of an exported number: empty is a missing value; "," or "." as separator.
// None when the text is not a number as the exports write them.
std::optional<double> NombreLu(const std::string& champ);

} // namespace vilmaro
