// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/FichierCurvalis.h"

#include <array>

#include "capteur/ProfilModele.h"
#include "modele/ValeurManquante.h"
#include "modele/ZVTUTIL.h"

namespace vilmaro {

namespace {

// Written both as the first variable's name and as the graph's X, so the two always match.
constexpr const char* kLambda = "ˆ"; // U+02C6, drawn as lambda; byte 88 in the file

std::string nomVariable(const TSerieSpectres& serie) {
  // This single letter names the second variable and also the graph's Y.
  return serie.isTransmittance ? "T" : "A";
}

} // namespace

std::string NombreExport(double x) {
  // Only the exact marker value becomes an empty field; every other number goes through
  // FloatToStrPoint.
  return x == ValeurManquante ? std::string() : FloatToStrPoint(x);
}

std::string NomModelePylex(Tpylex modele) {
  const auto i = static_cast<std::size_t>(modele);
  // An index at or beyond NbreModelesPylex yields an empty name without calling profilModele.
  return i < NbreModelesPylex ? profilModele(modele).nom : "";
}

std::string CommentaireAcquisition(Tpylex modele) {
  return "Acquisition par Vilmaro et " + NomModelePylex(modele);
}

void EcritEntete(const TSerieSpectres& serie, std::vector<std::string>& lignes) {
  const std::string y = nomVariable(serie);
  // In this header the number after each "£" or "&" matches the count of lines that follow it; for
  // example, "£2 NOM VAR" is followed by two names.
  lignes.insert(lignes.end(), {
                                  "MONTALBE CURVALIS WINDOWS 1.0",
                                  "£2 NOM VAR",
                                  kLambda,
                                  y,
                                  "£2 GENRE VAR",
                                  "0",
                                  "0",
                                  "£2 UNITE VAR",
                                  "nm",
                                  serie.isTransmittance ? "%" : "",
                                  "£2 SIGNIF VAR",
                                  serie.signifLambda,
                                  serie.nomMesure,
                                  "£1 NOM CONST",
                                  serie.parametre.nom,
                                  "£1 UNITE CONST",
                                  serie.parametre.unite,
                                  "£1 SIGNIF CONST",
                                  serie.parametre.signif,
                                  "£2 ACQUISITION",
                                  "EXTERNE",
                                  serie.cheminExecutable,
                                  "£0 GRAPHE VAR",
                                  "&1 X",
                                  kLambda,
                                  "&1 Y",
                                  y,
                                  "&1 TRACE",
                                  "1",
                                  "&1 MONDE",
                                  "1",
                              });
}

// Each page is n+5 lines long; for example, 401 wavelengths give 406 lines.
void EcritPage(const TSerieSpectres& serie, std::size_t k, std::vector<std::string>& lignes) {
  const std::size_t n = serie.lambdas.size();
  lignes.push_back("£1 PAGE COMMENT");
  // Only page 1 carries the acquisition comment; the other pages keep an empty line so every page
  // has the same shape.
  lignes.push_back(k == 1 ? CommentaireAcquisition(serie.pylex) : "");
  lignes.push_back("&" + std::to_string(n) + " VALEUR VAR");
  // When k has no stored spectrum, every value on the page is written as missing.
  const std::vector<double>* spectre = k < serie.spectres.size() ? &serie.spectres[k] : nullptr;
  for (std::size_t i = 0; i < n; ++i) {
    // A short row is written as missing values rather than read past its end.
    const double v = spectre != nullptr && i < spectre->size() ? (*spectre)[i] : ValeurManquante;
    lignes.push_back(NombreExport(serie.lambdas[i]) + "\t" + NombreExport(v));
  }
  lignes.push_back("&1 VALEUR CONST");
  lignes.push_back(
      NombreExport(k < serie.parametres.size() ? serie.parametres[k] : ValeurManquante));
}

std::vector<std::string> LignesFichierCurvalis(const TSerieSpectres& serie) {
  std::vector<std::string> lignes;
  EcritEntete(serie, lignes);
  // The header is written once, then the pages in order from 0; with no spectra the file is the
  // header alone.
  for (std::size_t k = 0; k < serie.spectres.size(); ++k) EcritPage(serie, k, lignes);
  return lignes;
}

} // namespace vilmaro
