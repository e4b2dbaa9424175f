// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/TexteExport.h"

#include "modele/ProfilMode.h"
#include "modele/ZVTUTIL.h"

namespace vilmaro {

// The cell is stripped of blanks before it is tested; a cell that converts to ValeurManquante
// counts as not a number, and in either case nothing, not even the empty line, is added.
void AjouteConstante(const TPageExport& page, std::vector<std::string>& lignes) {
  std::string cellule = page.valeurConstante;
  SupprimeBlancs(cellule);
  if (cellule.empty() || page.nomConstante.empty()) return;
  const double valeur = StrToFloatWin(cellule);
  if (valeur == ValeurManquante) return;
  lignes.push_back("");
  lignes.push_back(page.nomConstante);
  lignes.push_back(page.uniteConstante);
  lignes.push_back(FloatToStrPoint(valeur));
}

TVoieExport TTexteExport::TserieExport::colonne() const {
  TVoieExport c = voie;
  // Only a series read at a wavelength gets the suffix: name "A" with lambda 450 becomes "A (450
  // nm)"; the unit and significance stay as they are.
  if (lambda) c.nom += " (" + NombreExport(*lambda) + " nm)";
  return c;
}

std::vector<std::string> LignesTexte(const TTexteExport& donnees, const TPageExport& page, bool DDE,
                                     bool avecPreambule) {
  std::vector<std::string> lignes;
  if (avecPreambule) {
    lignes.push_back(donnees.cheminExecutable);
    lignes.push_back(
        page.choix == TChoixCurvalis::cfNouvellePage ? "" : CommentaireAcquisition(donnees.pylex));
    lignes.push_back(page.commentaire);
  }
  const TVoieExport& X = donnees.X;
  const TVoieExport& Y = donnees.Y;
  // The further series (a kinetics at several wavelengths): a column each, named with
  // its wavelength.
  std::string noms, unites, signifs;
  // Each extra column's strings begin with a tab, so they follow Y's on the three header lines.
  for (const TTexteExport::TserieExport& a : donnees.autres) {
    noms += "\t" + a.colonne().nom;
    unites += "\t" + a.voie.unite;
    signifs += "\t" + a.voie.signif;
  }
  lignes.push_back(X.nom + "\t" + Y.nom + noms);
  lignes.push_back(X.unite + "\t" + Y.unite + unites);
  lignes.push_back(X.signif + "\t" + Y.signif + signifs);
  for (std::size_t k = 0; k < donnees.points.size(); ++k) {
    const auto& [x, y] = donnees.points[k];
    std::string ligne = NombreExport(x) + "\t" + NombreExport(y);
    // A series shorter than the points leaves its cell empty.
    for (const TTexteExport::TserieExport& a : donnees.autres)
      ligne += "\t" + (k < a.valeurs.size() ? NombreExport(a.valeurs[k]) : std::string());
    lignes.push_back(ligne);
  }
  if (profilMode(donnees.ModeAcq).analyse == TanalyseMode::amDroiteBeer)
    for (const auto& [c, a] : donnees.calculs)
      lignes.push_back(NombreExport(c) + "\t" + NombreExport(a));
  if (DDE) {
    AjouteConstante(page, lignes);
    lignes.push_back("&1 NOMX");
    lignes.push_back(X.nom);
    lignes.push_back("&1 NOMY");
    lignes.push_back(Y.nom);
    if (!donnees.reperes.empty()) {
      // The count after "&" is the number of lines that follow, as with "&1 NOMX"; markers use
      // FormatGeneral and the local decimal separator, not NombreExport.
      lignes.push_back("&" + std::to_string(donnees.reperes.size()) + " REPERE");
      for (const auto& r : donnees.reperes)
        lignes.push_back(FormatGeneral(r.Valeur, 7, 2, SeparateurDecimal()) + "\t" + r.Text);
    }
  }
  return lignes;
}

} // namespace vilmaro
