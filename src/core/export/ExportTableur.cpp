// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/ExportTableur.h"

#include <cmath>

#include "modele/ZVTUTIL.h"

namespace vilmaro {

namespace {

std::string champ(const std::string& texte) {
  if (texte.find_first_of(",\"\r\n") == std::string::npos) return texte;
  std::string cite = "\"";
  for (const char c : texte) {
    if (c == '"') cite += '"';
    cite += c;
  }
  return cite + '"';
}

// Infinite values are no measurement either: an empty field keeps the column numeric.
std::string nombre(double x) {
  return std::isfinite(x) ? NombreExport(x) : std::string();
}

} // namespace

std::string NomColonne(const TVoieExport& voie) {
  // The wavelength's "ˆ" is the analysis program's glyph for λ: other programs show it as is.
  const std::string nom = voie.nom == "ˆ" ? "λ" : voie.nom.empty() ? voie.signif : voie.nom;
  return voie.unite.empty() ? nom : nom + " (" + voie.unite + ")";
}

std::string NomColonneSpectre(const TSerieSpectres& serie, std::size_t k) {
  const std::string nom =
      serie.parametre.nom.empty() ? serie.parametre.signif : serie.parametre.nom;
  const std::string unite = serie.parametre.unite.empty() ? "" : " " + serie.parametre.unite;
  const double p = k < serie.parametres.size() ? serie.parametres[k] : ValeurManquante;
  const std::string valeur = nombre(p);
  return nom + " = " + (valeur.empty() ? std::string("?") : valeur + unite);
}

std::string EnteteTableur(const TVoieExport& voie) {
  return champ(NomColonne(voie));
}

std::vector<std::string> LignesTableur(const TTexteExport& donnees) {
  std::vector<std::string> lignes;
  lignes.reserve(donnees.points.size() + 1);
  std::string entete = EnteteTableur(donnees.X) + "," + EnteteTableur(donnees.Y);
  // The further series (a kinetics at several wavelengths): a column each.
  for (const TTexteExport::TserieExport& a : donnees.autres)
    entete += "," + EnteteTableur(a.colonne());
  lignes.push_back(std::move(entete));
  for (std::size_t k = 0; k < donnees.points.size(); ++k) {
    const auto& [x, y] = donnees.points[k];
    std::string ligne = nombre(x) + "," + nombre(y);
    for (const TTexteExport::TserieExport& a : donnees.autres)
      ligne += "," + (k < a.valeurs.size() ? nombre(a.valeurs[k]) : std::string());
    lignes.push_back(std::move(ligne));
  }
  return lignes;
}

std::vector<std::string> LignesTableur(const TSerieSpectres& serie) {
  std::vector<std::string> lignes;
  lignes.reserve(serie.lambdas.size() + 1);
  std::string entete = EnteteTableur({"λ", "nm", serie.signifLambda});
  for (std::size_t k = 0; k < serie.spectres.size(); ++k)
    entete += "," + champ(NomColonneSpectre(serie, k));
  lignes.push_back(std::move(entete));
  for (std::size_t i = 0; i < serie.lambdas.size(); ++i) {
    std::string ligne = nombre(serie.lambdas[i]);
    for (const auto& spectre : serie.spectres)
      ligne += "," + (i < spectre.size() ? nombre(spectre[i]) : std::string());
    lignes.push_back(std::move(ligne));
  }
  return lignes;
}

std::string OctetsTableur(const std::vector<std::string>& lignes) {
  // The byte-order mark tells spreadsheets the file is UTF-8: without it, a French
  // LibreOffice or Excel reads "λ" as "Î»" and takes the numbers for text.
  std::string texte = "\xEF\xBB\xBF";
  for (const auto& l : lignes) {
    texte += l;
    texte += '\n';
  }
  return texte;
}

} // namespace vilmaro
