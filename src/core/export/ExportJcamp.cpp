// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/ExportJcamp.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <optional>

#include "modele/ProfilMode.h"
#include "modele/ValeurManquante.h"
#include "systeme/Identite.h"

namespace vilmaro {

namespace {

// Lines of the data tables stay within JCAMP's 80 columns.
constexpr std::size_t LargeurLigne = 80;

// A value counts as measured only when it is neither the ValeurManquante marker nor NaN or
// infinite; every writer below tests this before it uses a value.
bool present(double v) {
  return v != ValeurManquante && std::isfinite(v);
}

// The shortest text that reads back as the same double, "." whatever the locale, without
// an exponent (readers that take "-" as the start of the next number would split
// "1e-05"); "?" for a missing value.
std::string nombre(double v) {
  if (!present(v)) return "?";
  // The comparison is also true for -0.0, so both zeros print "0".
  if (v == 0) return "0"; // never "-0"
  char tampon[400];
  // Fixed format with no precision gives the shortest digits that read back exactly, e.g. 1e-05
  // becomes "0.00001". The 400 bytes hold the longest fixed forms: about 309 digits for the
  // largest double and about 326 characters for the smallest subnormal.
  const auto r = std::to_chars(tampon, tampon + sizeof tampon, v, std::chars_format::fixed);
  return std::string(tampon, r.ptr);
}

// A spectrum as the file holds it: its wavelengths, its values (already in the file's
// unit), its title and the labels that belong to it alone.
struct TBloc {
  std::string titre;
  // Borrowed, not owned: the vector pointed to must outlive every use of the block.
  const std::vector<double>* lambdas = nullptr;
  std::vector<double> valeurs;
  // Whole lines that already begin with "##", written as they stand before the data.
  std::vector<std::string> labelsPropres;
};

class Redaction {
public:
  void label(const std::string& nom, const std::string& valeur) {
    // For example, label("XUNITS", "NANOMETERS") appends "##XUNITS=NANOMETERS" and a CR LF.
    texte_ += "##" + nom + "=" + valeur + "\r\n";
  }
  void ligne(const std::string& l) { texte_ += l + "\r\n"; }
  // Callable only on an rvalue, as std::move(r).texte(), because it moves the text out and leaves
  // the writer spent.
  std::string texte() && { return std::move(texte_); }

private:
  std::string texte_;
};

void entete(Redaction& r, const std::string& titre, const std::string& type,
            const TReleveMesure& releve) {
  // TITLE is written first because each JCAMP block opens with it. LONGDATE is skipped when the
  // date is empty.
  r.label("TITLE", titre);
  r.label("JCAMP-DX", "4.24");
  r.label("DATA TYPE", type);
  r.label("ORIGIN", "Vilmaro " + std::string(versionProgramme()));
  r.label("OWNER", "");
  if (!releve.date.empty()) r.label("LONGDATE", releve.date);
}

// The wavelengths are one constant step apart (the scale is linear): the compact table
// with its abscissa per line applies; otherwise every pair is written.
bool equidistants(const std::vector<double>& x) {
  if (x.size() < 2) return false;
  // The step is taken from the two ends. For example, 401 points from 400 to 800 nm give a step of
  // (800-400)/400 = 1.
  const double pas = (x.back() - x.front()) / static_cast<double>(x.size() - 1);
  // Also rejects a NaN step and wavelengths that decrease or stay constant.
  if (!(pas > 0)) return false;
  for (std::size_t i = 1; i < x.size(); ++i)
    if (std::abs(x[i] - x[i - 1] - pas) > 1e-9 * pas) return false;
  return true;
}

// Expects at least one wavelength and one value, since it reads x.front(), y.front() and x[n-1].
void donnees(Redaction& r, const TBloc& bloc, const TReleveMesure& releve) {
  const std::vector<double>& x = *bloc.lambdas;
  const std::vector<double>& y = bloc.valeurs;
  // A row shorter than the wavelengths truncates the table, and NPOINTS and LASTX then describe
  // only the n points written.
  const std::size_t n = std::min(x.size(), y.size());
  r.label("XUNITS", "NANOMETERS");
  // Emission takes precedence over transmittance.
  r.label("YUNITS", releve.emission        ? "ARBITRARY UNITS"
                    : releve.transmittance ? "TRANSMITTANCE"
                                           : "ABSORBANCE");
  r.label("XFACTOR", "1");
  r.label("YFACTOR", "1");
  r.label("FIRSTX", nombre(x.front()));
  r.label("LASTX", nombre(x[n - 1]));
  // Left empty when every value is missing, so MINY and MAXY are then omitted rather than given a
  // false number.
  std::optional<double> mini, maxi;
  for (std::size_t i = 0; i < n; ++i) {
    if (!present(y[i])) continue;
    mini = std::min(mini.value_or(y[i]), y[i]);
    maxi = std::max(maxi.value_or(y[i]), y[i]);
  }
  if (present(y.front())) r.label("FIRSTY", nombre(y.front()));
  if (mini) r.label("MINY", nombre(*mini));
  if (maxi) r.label("MAXY", nombre(*maxi));
  r.label("NPOINTS", std::to_string(n));
  // Only the n written wavelengths are tested for even spacing, so trailing wavelengths without
  // values cannot force the pair table.
  const std::vector<double> xs(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(n));
  if (equidistants(xs)) {
    r.label("DELTAX", nombre((xs.back() - xs.front()) / static_cast<double>(n - 1)));
    r.label("XYDATA", "(X++(Y..Y))");
    std::size_t i = 0;
    while (i < n) {
      // Each line starts with the wavelength of its first value, e.g. "400 0.12 0.13 …", and the
      // next line starts at the wavelength of the next unwritten value.
      std::string l = nombre(xs[i]);
      // At least one value a line, then as many as fit.
      do {
        l += " " + nombre(y[i]);
        ++i;
      } while (i < n && l.size() + 1 + nombre(y[i]).size() <= LargeurLigne);
      r.ligne(l);
    }
  } else {
    r.label("XYPOINTS", "(XY..XY)");
    // The fallback writes one "x, y" pair per line.
    for (std::size_t i = 0; i < n; ++i) r.ligne(nombre(xs[i]) + ", " + nombre(y[i]));
  }
}

void bloc(Redaction& r, const TBloc& b, const TReleveMesure& releve, std::size_t id) {
  entete(r, b.titre, "UV/VIS SPECTRUM", releve);
  // An id of 0 marks a standalone spectrum with no BLOCK_ID; inside a link block the ids run from
  // 1 to n.
  if (id > 0) r.label("BLOCK_ID", std::to_string(id));
  const std::string modele = NomModelePylex(releve.pylex);
  r.label("SPECTROMETER/DATA SYSTEM", modele);
  r.label("$MODELE", modele);
  // Unlike LONGDATE, $DATE is written even when the date is empty.
  r.label("$DATE", releve.date);
  r.label("$POSE", std::to_string(releve.pose));
  r.label("$NBRE POSES", std::to_string(releve.nbrePose));
  r.label("$AGE BLANC (S)", nombre(releve.blancAge));
  r.label("$AGE NOIR (S)", nombre(releve.noirAge));
  // The block's own labels come after the shared ones and before the data.
  for (const auto& l : b.labelsPropres) r.ligne(l);
  donnees(r, b, releve);
  r.label("END", "");
}

std::vector<double> enUnite(std::vector<double> v, const TReleveMesure& releve) {
  // The program's transmittance is in %; the file's is a fraction.
  if (releve.transmittance && !releve.emission)
    for (double& y : v)
      if (present(y)) y /= 100;
  // The vector is taken by value and scaled in place. For example, 45 % becomes 0.45, missing
  // values stay missing, and emission values are never divided.
  return v;
}

} // namespace

std::string OctetsJcamp(const TTexteExport& spectre, const TReleveMesure& releve) {
  std::vector<double> lambdas, valeurs;
  for (const auto& [x, y] : spectre.points) {
    lambdas.push_back(x);
    valeurs.push_back(y);
  }
  // Returns an empty string with no header at all when there are no points.
  if (lambdas.empty()) return {};
  Redaction r;
  // The block points at the local lambdas, which outlive the call to bloc.
  bloc(r, {"Spectre", &lambdas, enUnite(std::move(valeurs), releve), {}}, releve, 0);
  return std::move(r).texte();
}

std::string OctetsJcamp(const TSerieSpectres& serie, const TReleveMesure& releve) {
  if (serie.lambdas.empty() || serie.spectres.empty()) return {};
  const TVoieExport& p = serie.parametre;
  // Chooses the time labels or the typed-value labels for every block.
  const bool temps = profilMode(releve.mode).temps();
  const std::string nom = p.nom.empty() ? p.signif : p.nom;
  const std::string unite = p.unite.empty() ? "" : " " + p.unite;
  Redaction r;
  const std::size_t n = serie.spectres.size();
  entete(r, "Serie de " + std::to_string(n) + " spectres", "LINK", releve);
  r.label("BLOCKS", std::to_string(n));
  for (std::size_t k = 0; k < n; ++k) {
    // A spectrum with no parameter of its own gets "?" in its title and labels.
    const double v = k < serie.parametres.size() ? serie.parametres[k] : ValeurManquante;
    // For example: "Spectre 2 : t = 10 s".
    TBloc b{"Spectre " + std::to_string(k + 1) + " : " + nom + " = " + nombre(v) + unite,
            &serie.lambdas,
            enUnite(serie.spectres[k], releve),
            {}};
    if (temps) {
      b.labelsPropres = {"##$TEMPS=" + nombre(v), "##$UNITE TEMPS=" + p.unite};
    } else {
      b.labelsPropres = {"##$GRANDEUR SAISIE=" + nom, "##$UNITE SAISIE=" + p.unite,
                         "##$VALEUR SAISIE=" + nombre(v)};
    }
    bloc(r, b, releve, k + 1);
  }
  // Closes the link block after the n inner blocks, each of which ended with its own END.
  r.label("END", "");
  return std::move(r).texte();
}

std::string DateReleve() {
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  // Uses the POSIX reentrant form, which fills a caller-owned struct.
  localtime_r(&t, &local);
  char tampon[32];
  // The 19 characters of this format fit in the 32 bytes, including the terminator.
  std::strftime(tampon, sizeof tampon, "%Y/%m/%d %H:%M:%S", &local);
  return tampon;
}

} // namespace vilmaro
