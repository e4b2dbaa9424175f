// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/ExportClasseur.h"

#include <xlsxwriter.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>

#include "export/EcritureFichier.h"
#include "export/ExportTableur.h"
#include "langue/Messages.h"
#include "modele/ProfilMode.h"
#include "systeme/Identite.h"
#include "systeme/RaisonSysteme.h"
#include "systeme/RemplacementFichier.h"

namespace vilmaro {

namespace {

// These names label the sheets and also serve as the sheet references of the chart ranges, so both
// uses rely on the same text.
constexpr const char* FeuilleDonnees = "Données";
constexpr const char* FeuilleResultats = "Résultats";
constexpr const char* FeuilleMesure = "Mesure";

// ValeurManquante, NaN and infinite values all count as missing and become empty cells.
bool present(double v) {
  return v != ValeurManquante && std::isfinite(v);
}

// What the sheets are written with; the library keeps the first error of a sheet's writes
// for the end, where the workbook says whether it was made.
class Redaction {
public:
  // Both formats belong to the workbook and are made once, before any sheet: bold for header
  // cells, the date pattern for date cells.
  explicit Redaction(lxw_workbook* classeur) : classeur_(classeur) {
    gras_ = workbook_add_format(classeur_);
    format_set_bold(gras_);
    date_ = workbook_add_format(classeur_);
    format_set_num_format(date_, "yyyy-mm-dd hh:mm:ss");
  }

  lxw_worksheet* feuille(const char* nom) { return workbook_add_worksheet(classeur_, nom); }
  lxw_chart* graphique(std::uint8_t type) { return workbook_add_chart(classeur_, type); }

  // A missing value is an empty cell, so that the column stays numeric. The library writes
  // 16 significant digits, more than spreadsheets show (15).
  void nombre(lxw_worksheet* f, lxw_row_t l, lxw_col_t c, double v) {
    // The comparison turns -0.0 into 0.0, so a negative zero is not written with its sign.
    if (present(v)) note(worksheet_write_number(f, l, c, v == 0 ? 0.0 : v, nullptr));
  }
  void texte(lxw_worksheet* f, lxw_row_t l, lxw_col_t c, const std::string& t, bool gras = false) {
    // An empty text writes no cell at all, leaving it blank rather than holding an empty string.
    if (!t.empty()) note(worksheet_write_string(f, l, c, t.c_str(), gras ? gras_ : nullptr));
  }
  // "YYYY/MM/DD HH:MM:SS" as a date cell; the text itself when it is not one.
  void date(lxw_worksheet* f, lxw_row_t l, lxw_col_t c, const std::string& t) {
    lxw_datetime d{};
    int annee = 0, mois = 0, jour = 0, heure = 0, minute = 0, seconde = 0;
    // All six fields must parse, or the text cell is written instead; a date without its time, for
    // instance, stays text. The widths cap each field's digits.
    if (std::sscanf(t.c_str(), "%4d/%2d/%2d %2d:%2d:%2d", &annee, &mois, &jour, &heure, &minute,
                    &seconde) == 6) {
      d = {annee, mois, jour, heure, minute, static_cast<double>(seconde)};
      note(worksheet_write_datetime(f, l, c, &d, date_));
    } else {
      texte(f, l, c, t);
    }
  }
  lxw_error erreur() const { return erreur_; }

private:
  void note(lxw_error e) {
    // Only the first error is kept. Later writes still run, and their errors are dropped.
    if (erreur_ == LXW_NO_ERROR) erreur_ = e;
  }

  lxw_workbook* classeur_;
  lxw_format* gras_ = nullptr;
  lxw_format* date_ = nullptr;
  lxw_error erreur_ = LXW_NO_ERROR;
};

bool enSerie(const TClasseur& c) {
  return profilMode(c.mode).exportation == TexportMode::exSerie;
}

bool enSpectre(const TClasseur& c) {
  return profilMode(c.mode).spectre();
}

// The data and their chart: lines for spectra, markers for points, each series over the
// cells of its column.
void donnees(Redaction& r, const TClasseur& c) {
  lxw_worksheet* f = r.feuille(FeuilleDonnees);
  // Row 0, the header, stays in view while the data scroll.
  worksheet_freeze_panes(f, 1, 0);
  std::string nomX, nomY;
  lxw_col_t colonnes = 0;
  // Counted once for the chart ranges. The header sits in row 0, so the data occupy rows
  // 1..lignes.
  const auto lignes = static_cast<lxw_row_t>(LignesClasseur(c));
  if (enSerie(c)) {
    const TSerieSpectres& s = c.serie;
    nomX = NomColonne({"λ", "nm", s.signifLambda});
    nomY = s.nomMesure + (s.isTransmittance ? " (%)" : "");
    r.texte(f, 0, 0, nomX, true);
    // Column 0 holds the wavelengths; spectrum k goes in column k+1.
    for (std::size_t i = 0; i < s.lambdas.size(); ++i)
      r.nombre(f, static_cast<lxw_row_t>(i + 1), 0, s.lambdas[i]);
    for (std::size_t k = 0; k < s.spectres.size(); ++k) {
      const auto col = static_cast<lxw_col_t>(k + 1);
      r.texte(f, 0, col, NomColonneSpectre(s, k), true);
      // Also bounded by the wavelengths: a spectrum longer than the wavelength list is cut to it,
      // and a shorter one leaves empty cells.
      for (std::size_t i = 0; i < s.spectres[k].size() && i < s.lambdas.size(); ++i)
        r.nombre(f, static_cast<lxw_row_t>(i + 1), col, s.spectres[k][i]);
    }
    // One column per spectrum plus the wavelength column, so three spectra give 4.
    colonnes = static_cast<lxw_col_t>(s.spectres.size() + 1);
  } else {
    const TTexteExport& d = c.points;
    nomX = NomColonne(d.X);
    nomY = NomColonne(d.Y);
    r.texte(f, 0, 0, nomX, true);
    r.texte(f, 0, 1, nomY, true);
    for (std::size_t i = 0; i < d.points.size(); ++i) {
      r.nombre(f, static_cast<lxw_row_t>(i + 1), 0, d.points[i].first);
      r.nombre(f, static_cast<lxw_row_t>(i + 1), 1, d.points[i].second);
    }
    colonnes = 2;
    // A kinetics at several wavelengths: a column, and a series of the chart, each.
    for (const TTexteExport::TserieExport& a : d.autres) {
      r.texte(f, 0, colonnes, NomColonne(a.colonne()), true);
      // Values past the last point are dropped, so every extra column ends with column 0's rows.
      for (std::size_t i = 0; i < a.valeurs.size() && i < d.points.size(); ++i)
        r.nombre(f, static_cast<lxw_row_t>(i + 1), colonnes, a.valeurs[i]);
      ++colonnes;
    }
  }
  // Every written column, from 0 to the last, gets width 14; colonnes is at least 1 here.
  worksheet_set_column(f, 0, static_cast<lxw_col_t>(colonnes - 1), 14, nullptr);
  // Without data rows no chart is made, and only the headers remain.
  if (lignes == 0) return;

  lxw_chart* g = r.graphique(enSpectre(c) ? LXW_CHART_SCATTER_STRAIGHT : LXW_CHART_SCATTER);
  // Column 0 is the shared abscissa, so the series start at column 1. Each series takes its name
  // from its own header cell.
  for (lxw_col_t col = 1; col < colonnes; ++col) {
    lxw_chart_series* serie = chart_add_series(g, nullptr, nullptr);
    chart_series_set_categories(serie, FeuilleDonnees, 1, 0, lignes, 0);
    chart_series_set_values(serie, FeuilleDonnees, 1, col, lignes, col);
    chart_series_set_name_range(serie, FeuilleDonnees, 0, col);
  }
  chart_title_set_name(g, std::string(SourceMessage(profilMode(c.mode).texte)).c_str());
  chart_axis_set_name(g->x_axis, nomX.c_str());
  chart_axis_set_name(g->y_axis, nomY.c_str());
  // Only one series exists when there are just columns 0 and 1, so no legend is shown.
  if (colonnes == 2) chart_legend_set_position(g, LXW_CHART_LEGEND_NONE);
  lxw_chart_options taille{};
  taille.x_scale = 1.5;
  taille.y_scale = 1.5;
  // Placed at row 1, one column past the last data column, leaving one empty column between them:
  // 4 data columns put the chart at column 5.
  worksheet_insert_chart_opt(f, 1, static_cast<lxw_col_t>(colonnes + 1), g, &taille);
}

void entetes(Redaction& r, lxw_worksheet* f, std::initializer_list<const char*> noms) {
  lxw_col_t c = 0;
  for (const char* n : noms) r.texte(f, 0, c++, n, true);
  // Column 0, the names, is wider (40) than the value columns (16).
  worksheet_set_column(f, 0, 0, 40, nullptr);
  worksheet_set_column(f, 1, static_cast<lxw_col_t>(noms.size() - 1), 16, nullptr);
}

void resultats(Redaction& r, const TClasseur& c) {
  lxw_worksheet* f = r.feuille(FeuilleResultats);
  entetes(r, f, {"Grandeur", "Valeur", "Unité", "Incertitude"});
  if (c.resultats.empty()) {
    // Without results the sheet still exists, with this one row under its headers.
    r.texte(f, 1, 0, "Aucun résultat : l'analyse du mode manque de données");
    return;
  }
  lxw_row_t l = 1;
  for (const TResultatClasseur& x : c.resultats) {
    r.texte(f, l, 0, x.nom);
    // A text, when present, takes the value's place; otherwise the number is written, and its cell
    // stays empty if the number is missing. The uncertainty cell is likewise empty for
    // ValeurManquante.
    if (!x.texte.empty())
      r.texte(f, l, 1, x.texte);
    else
      r.nombre(f, l, 1, x.valeur);
    r.texte(f, l, 2, x.unite);
    r.nombre(f, l, 3, x.incertitude);
    ++l;
  }
}

void mesure(Redaction& r, const TClasseur& c) {
  lxw_worksheet* f = r.feuille(FeuilleMesure);
  entetes(r, f, {"Grandeur", "Valeur", "Unité"});
  const TReleveMesure& m = c.releve;
  lxw_row_t l = 1;
  // Both helpers capture the row by reference and advance it after their last cell, so each call
  // fills the next row.
  const auto texte = [&](const char* nom, const std::string& valeur) {
    r.texte(f, l, 0, nom);
    r.texte(f, l++, 1, valeur);
  };
  const auto nombre = [&](const char* nom, double valeur, const char* unite) {
    r.texte(f, l, 0, nom);
    r.nombre(f, l, 1, valeur);
    r.texte(f, l++, 2, unite);
  };
  texte("Programme", "Vilmaro " + std::string(versionProgramme()));
  texte("Mode", std::string(SourceMessage(profilMode(c.mode).texte)));
  texte("Modèle", NomModelePylex(m.pylex));
  // Written directly rather than through the texte helper, so that the value goes through date
  // parsing.
  r.texte(f, l, 0, "Date");
  r.date(f, l++, 1, m.date);
  texte("Mesure", m.transmittance ? "Transmittance" : "Absorbance");
  nombre("Longueur d'onde de travail", m.lambdaTravail, "nm");
  nombre("Pose", m.pose, "");
  nombre("Poses sommées", m.nbrePose, "");
  nombre("Âge de la référence (blanc)", m.blancAge, "s");
  nombre("Âge du noir", m.noirAge, "s");
  if (!c.note.empty()) texte("Note", c.note);
  // The markers of a kinetics, which the text and the CSV files cannot keep.
  const std::vector<Trepere>& reperes = c.points.reperes;
  // Markers are written only for the point layout. A series workbook, or an empty marker list,
  // ends the sheet here.
  if (enSerie(c) || reperes.empty()) return;
  // One blank row separates the markers from the record above.
  ++l;
  r.texte(f, l++, 0, "Repères", true);
  r.texte(f, l, 0, NomColonne(c.points.X), true);
  r.texte(f, l++, 1, "Texte", true);
  for (const Trepere& x : reperes) {
    r.nombre(f, l, 0, x.Valeur);
    r.texte(f, l++, 1, x.Text);
  }
}

// The library's errors that come from the system carry its errno.
int numeroSysteme(lxw_error e, int numero) {
  // A nonzero result names a system cause for MessageCreationImpossible; 0 sends the caller to the
  // library's own message text.
  switch (e) {
  case LXW_ERROR_MEMORY_MALLOC_FAILED:
    return ENOMEM;
  case LXW_ERROR_CREATING_XLSX_FILE:
  case LXW_ERROR_CREATING_TMPFILE:
  case LXW_ERROR_READING_TMPFILE:
  case LXW_ERROR_ZIP_FILE_OPERATION:
  case LXW_ERROR_ZIP_PARAMETER_ERROR:
  case LXW_ERROR_ZIP_BAD_ZIP_FILE:
  case LXW_ERROR_ZIP_INTERNAL_ERROR:
  case LXW_ERROR_ZIP_FILE_ADD:
  case LXW_ERROR_ZIP_CLOSE:
    // EIO is reported when errno was left at 0.
    return numero != 0 ? numero : EIO;
  default:
    return 0;
  }
}

// The file the library writes, beside the one it will replace; removed on leaving.
class Brouillon {
public:
  // mkstemp replaces the six X and creates the file there, so the name is reserved in the target's
  // own folder.
  explicit Brouillon(const std::string& chemin) : chemin_(chemin + ".xlsx-XXXXXX") {
    // mkstemp rewrites the string in place, which the writable buffer from data() allows.
    const int fd = ::mkstemp(chemin_.data());
    if (fd < 0) {
      // On failure the path is cleared. The destructor then removes nothing, and the caller takes
      // the empty path as the failure signal.
      erreur_ = errno;
      chemin_.clear();
      return;
    }
    ::close(fd);
  }
  ~Brouillon() {
    // Runs on every return of EcritClasseur, after the bytes were read into memory, so no draft
    // file is left behind.
    if (!chemin_.empty()) ::unlink(chemin_.c_str());
  }
  Brouillon(const Brouillon&) = delete;
  Brouillon& operator=(const Brouillon&) = delete;

  const std::string& chemin() const { return chemin_; }
  int erreur() const { return erreur_; }

private:
  std::string chemin_;
  int erreur_ = 0;
};

} // namespace

std::size_t LignesClasseur(const TClasseur& classeur) {
  // Series mode counts wavelengths and the other modes count points. The extra kinetics columns
  // add no rows.
  return enSerie(classeur) ? classeur.serie.lambdas.size() : classeur.points.points.size();
}

bool EcritClasseur(const std::string& chemin, const TClasseur& classeur, std::string& erreur) {
  erreur.clear();
  // A NUL would end the path at c_str() and name another file, so the path is refused before any
  // file is made.
  if (chemin.find('\0') != std::string::npos) {
    erreur = MessageCreationImpossible(chemin, kCaractereNul);
    return false;
  }
  // Made first, so that every later return, whether it fails or succeeds, removes the draft.
  const Brouillon brouillon(chemin);
  if (brouillon.chemin().empty()) {
    erreur = MessageCreationImpossible(chemin, brouillon.erreur());
    return false;
  }
  lxw_workbook* classeurXlsx = workbook_new(brouillon.chemin().c_str());
  if (classeurXlsx == nullptr) {
    // The errno set by workbook_new is used when there is one, else ENOMEM.
    erreur = MessageCreationImpossible(chemin, errno != 0 ? errno : ENOMEM);
    return false;
  }
  lxw_error e = LXW_NO_ERROR;
  {
    // Scoped so the Redaction is gone before closing, since its format pointers belong to the
    // workbook that close frees.
    Redaction r(classeurXlsx);
    donnees(r, classeur);
    resultats(r, classeur);
    mesure(r, classeur);
    e = r.erreur();
  }
  // Closing writes the file and frees the workbook, whatever happened before.
  errno = 0;
  // errno is cleared just before this call, so a nonzero errno afterwards comes from closing.
  const lxw_error fermeture = workbook_close(classeurXlsx);
  // An error from the writes outranks one from closing.
  if (e == LXW_NO_ERROR) e = fermeture;
  if (e != LXW_NO_ERROR) {
    const int numero = numeroSysteme(e, errno);
    erreur = numero != 0 ? MessageCreationImpossible(chemin, numero)
                         : Texte(TMessage::ClasseurErreurBibliotheque, {chemin, lxw_strerror(e)});
    return false;
  }
  std::string octets;
  // The finished draft is read whole into memory, then handed to EcritFichierAtomique, which
  // writes it over the target.
  if (const int lu = LitFichier(brouillon.chemin(), octets); lu != 0) {
    erreur = MessageCreationImpossible(chemin, lu);
    return false;
  }
  return EcritFichierAtomique(chemin, octets, erreur);
}

} // namespace vilmaro
