// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/SerieTabulee.h"

#include "modele/ValeurManquante.h"

namespace vilmaro {

namespace {

std::string nomEtUnite(const std::string& nom, const std::string& unite) {
  // A name that itself ends in ")" keeps an empty "()": read back, the last brackets are
  // the unit's.
  return unite.empty() && !nom.ends_with(")") ? nom : nom + " (" + unite + ")";
}

} // namespace

std::vector<std::string> LignesSerieTabulee(const TSerieSpectres& serie) {
  std::vector<std::string> lignes;
  std::string entete =
      nomEtUnite("λ", "nm") + " \\ " + nomEtUnite(serie.parametre.nom, serie.parametre.unite);
  for (std::size_t k = 0; k < serie.spectres.size(); ++k)
    entete +=
        "\t" + NombreExport(k < serie.parametres.size() ? serie.parametres[k] : ValeurManquante);
  lignes.push_back(std::move(entete));
  for (std::size_t i = 0; i < serie.lambdas.size(); ++i) {
    std::string ligne = NombreExport(serie.lambdas[i]);
    for (const auto& spectre : serie.spectres)
      ligne += "\t" + NombreExport(i < spectre.size() ? spectre[i] : ValeurManquante);
    lignes.push_back(std::move(ligne));
  }
  return lignes;
}

} // namespace vilmaro
