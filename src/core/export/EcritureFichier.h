// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// Exported files: lines joined with CR LF, Windows-1252 bytes, written atomically.
namespace vilmaro {

// Every line followed by carriage return and line feed (the last one too).
std::string JoindreLignes(const std::vector<std::string>& lignes);

// The bytes of an exported text file: the lines joined, then Windows-1252.
std::string OctetsExport(const std::vector<std::string>& lignes);

// Replaces the file atomically (RemplaceFichier). On failure nothing of the new text
// is left and erreur holds a French message naming the file.
bool EcritFichierAtomique(const std::string& chemin, const std::string& octets,
                          std::string& erreur);

// The text a failed creation shows: "Impossible de créer le fichier « chemin » : reason".
std::string MessageCreationImpossible(const std::string& chemin, int numeroErreur);

// The path with its extension (after the last dot of the file name) replaced by
// extension, or extension appended when the name has none. "" gives extension alone.
// The file name's extension without its dot, in lower case ("csv" for "a/b.CSV"); empty
// without one.
std::string ExtensionMinuscule(const std::string& chemin);

std::string ChangeExtension(const std::string& chemin, const std::string& extension);

// The folder part of a path, with its trailing "/", or "" for a bare name.
std::string DossierDe(const std::string& chemin);
// The file name without folder and without extension ("/a/Curvalis.exe": "Curvalis").
std::string NomSansExtension(const std::string& chemin);

} // namespace vilmaro
