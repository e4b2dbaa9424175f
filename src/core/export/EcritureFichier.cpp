// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/EcritureFichier.h"
#include "langue/Messages.h"

#include "systeme/CodePage.h"
#include "systeme/RaisonSysteme.h"
#include "systeme/RemplacementFichier.h"

namespace vilmaro {

namespace {

// Only '/' is taken as a separator. The result indexes the file name's first character, and is 0
// when there is no folder.
std::string::size_type debutNom(const std::string& chemin) {
  const auto barre = chemin.find_last_of('/');
  return barre == std::string::npos ? 0 : barre + 1;
}

} // namespace

std::string JoindreLignes(const std::vector<std::string>& lignes) {
  std::string texte;
  std::size_t taille = 0;
  // Reserved once for each line plus its two end bytes, so the appends below do not reallocate.
  for (const auto& l : lignes) taille += l.size() + 2;
  texte.reserve(taille);
  for (const auto& l : lignes) {
    texte += l;
    texte += "\r\n";
  }
  return texte;
}

std::string OctetsExport(const std::vector<std::string>& lignes) {
  // The lines are joined in UTF-8 first, then the whole text is converted to Windows-1252 bytes.
  return DepuisUtf8(JoindreLignes(lignes), TEncodage::Windows1252);
}

std::string MessageCreationImpossible(const std::string& chemin, int numeroErreur) {
  return Texte(TMessage::FichierCreationImpossible, {chemin, RaisonSysteme(numeroErreur)});
}

bool EcritFichierAtomique(const std::string& chemin, const std::string& octets,
                          std::string& erreur) {
  erreur.clear();
  // RemplaceFichier gives 0 on success, otherwise the error number the message explains.
  const int e = RemplaceFichier(chemin, octets);
  if (e != 0) erreur = MessageCreationImpossible(chemin, e);
  return e == 0;
}

std::string ExtensionMinuscule(const std::string& chemin) {
  const auto nom = debutNom(chemin);
  const auto point = chemin.find_last_of('.');
  // A dot before the name's start belongs to a folder, so "a.b/c" has no extension. For "a/b.CSV"
  // the name starts at 2 and the dot is at 3, giving "csv".
  if (point == std::string::npos || point < nom) return {};
  std::string extension = chemin.substr(point + 1);
  for (char& c : extension)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return extension;
}

std::string ChangeExtension(const std::string& chemin, const std::string& extension) {
  const auto nom = debutNom(chemin);
  const auto point = chemin.find_last_of('.');
  // The dot goes with the old extension, so the new one must carry its own: ("a/b.txt", ".csv")
  // and ("a/b", ".csv") both give "a/b.csv".
  if (point == std::string::npos || point < nom) return chemin + extension;
  return chemin.substr(0, point) + extension;
}

std::string DossierDe(const std::string& chemin) {
  return chemin.substr(0, debutNom(chemin));
}

std::string NomSansExtension(const std::string& chemin) {
  const std::string nom = chemin.substr(debutNom(chemin));
  // Searched in the name alone, so dots in folders are ignored. A name whose only dot is its first
  // character, like ".x", gives an empty result.
  const auto point = nom.find_last_of('.');
  return point == std::string::npos ? nom : nom.substr(0, point);
}

} // namespace vilmaro
