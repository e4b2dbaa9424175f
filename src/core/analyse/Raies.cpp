// SPDX-License-Identifier: GPL-3.0-or-later
#include "analyse/Raies.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <sstream>

#include "analyse/Ajustement.h"
#include "langue/Messages.h"
#include "modele/FormatNombre.h"
#include "modele/ValeurManquante.h"

extern const char kTexteRaies[];

namespace vilmaro {

namespace {

bool present(double v) {
  return v != ValeurManquante && std::isfinite(v);
}

// A local maximum must rise this part of the highest above the deeper of the valleys that
// part it from any higher point: the noise on a broad band makes no line.
constexpr double FractionProeminence = 0.02;

double proeminence(std::span<const double> v, std::size_t i) {
  auto creux = [&](int pas) {
    double bas = v[i];
    for (int j = static_cast<int>(i) + pas; j >= 0 && j < static_cast<int>(v.size()); j += pas) {
      if (!present(v[j]) || v[j] > v[i]) break;
      bas = std::min(bas, v[j]);
    }
    return bas;
  };
  return v[i] - std::max(creux(-1), creux(1));
}

// Where the spectrum falls to half of `haut` on each side of point i, by linear
// interpolation between points, or the hollow before a neighbouring line; the width between
// those wavelengths (nm), infinite when a side does not fall that low before a missing value
// or an end.
double largeurMiHauteur(std::span<const double> lambdas, std::span<const double> v,
                        std::size_t i, double haut) {
  const double moitie = haut / 2;
  auto cote = [&](int pas) {
    for (int j = static_cast<int>(i); j + pas >= 0 && j + pas < static_cast<int>(v.size());
         j += pas) {
      const int k = j + pas;
      if (!present(v[k]) || !present(lambdas[k])) break;
      // A neighbouring line rises before this one falls to half: the hollow between them.
      if (v[k] > v[j]) return lambdas[j];
      if (v[k] <= moitie) {
        const double f = (v[j] - moitie) / (v[j] - v[k]);
        return lambdas[j] + f * (lambdas[k] - lambdas[j]);
      }
    }
    return std::numeric_limits<double>::quiet_NaN();
  };
  const double largeur = std::abs(cote(1) - cote(-1));
  return std::isfinite(largeur) ? largeur : std::numeric_limits<double>::infinity();
}

} // namespace

std::vector<TraieReference> LitRaiesReference(std::string_view texte) {
  std::vector<TraieReference> table;
  std::istringstream lignes{std::string(texte)};
  for (std::string ligne; std::getline(lignes, ligne);) {
    if (ligne.empty() || ligne[0] == '#') continue;
    std::istringstream champs(ligne);
    champs.imbue(std::locale::classic());
    TraieReference r;
    if (champs >> r.element >> r.lambda) {
      if (!(champs >> r.intensite)) r.intensite = 1;
      table.push_back(r);
    }
  }
  return table;
}

const std::vector<TraieReference>& RaiesReference() {
  static const std::vector<TraieReference> table = LitRaiesReference(kTexteRaies);
  return table;
}

Traies TrouveRaies(std::span<const double> lambdas, std::span<const double> intensites) {
  return TrouveRaies(lambdas, intensites, RaiesReference());
}

Traies TrouveRaies(std::span<const double> lambdas, std::span<const double> intensites,
                   std::span<const TraieReference> references) {
  Traies r;
  const std::size_t n = std::min(lambdas.size(), intensites.size());
  const auto v = intensites.first(n);
  auto utilisable = [&](std::size_t i) { return present(v[i]) && present(lambdas[i]); };
  double haut = 0;
  for (std::size_t i = 0; i < n; ++i)
    if (utilisable(i)) haut = std::max(haut, v[i]);
  if (!(haut > 0)) return r;
  for (std::size_t i = 1; i + 1 < n; ++i) {
    if (!utilisable(i - 1) || !utilisable(i) || !utilisable(i + 1)) continue;
    // The first point of a flat top is the maximum.
    if (!(v[i] > v[i - 1] && v[i] >= v[i + 1])) continue;
    if (v[i] < FractionRaieMini * haut || proeminence(v, i) < FractionProeminence * haut) continue;
    TraieTrouvee t;
    t.indice = i;
    const Tpic p = PicParabole(lambdas.subspan(i - 1, 3), v.subspan(i - 1, 3));
    t.lambda = p.lambdaMax;
    t.intensite = p.aMax;
    const double courbure = v[i - 1] - 2 * v[i] + v[i + 1];
    t.position = static_cast<double>(i);
    if (courbure < 0) t.position += std::clamp(0.5 * (v[i - 1] - v[i + 1]) / courbure, -0.5, 0.5);
    t.largeur = largeurMiHauteur(lambdas, v, i, t.intensite);
    double meilleur = EcartRaieMaxi;
    for (const TraieReference& ref : references) {
      if (!(t.largeur <= LargeurRaieMaxi)) break;
      const double e = std::abs(ref.lambda - t.lambda);
      if (e <= meilleur) {
        meilleur = e;
        t.reference = ref;
      }
    }
    r.raies.push_back(t);
  }
  std::sort(r.raies.begin(), r.raies.end(),
            [](const TraieTrouvee& a, const TraieTrouvee& b) { return a.lambda < b.lambda; });
  // The element of the most strong lines; between equals, the one whose lines are brighter.
  std::map<std::string, std::pair<int, double>> voix;
  for (const TraieTrouvee& t : r.raies)
    if (t.reference && t.intensite >= FractionRaieForte * haut) {
      auto& [nombre, somme] = voix[t.reference->element];
      ++nombre;
      somme += t.intensite;
    }
  std::pair<int, double> meilleur{0, 0};
  for (const auto& [element, v] : voix)
    if (v > meilleur) {
      meilleur = v;
      r.element = element;
    }
  return r;
}

namespace {

// The brightest found line (no band) within ecart of lambda, none if none.
const TraieTrouvee* plusForte(const Traies& raies, double lambda, double ecart) {
  const TraieTrouvee* m = nullptr;
  for (const TraieTrouvee& t : raies.raies)
    if (t.largeur <= LargeurRaieMaxi && std::abs(t.lambda - lambda) <= ecart &&
        (!m || t.intensite > m->intensite))
      m = &t;
  return m;
}

// Least squares of y on 1, x (, x^2), centred on the mean of x for a well-posed system.
std::vector<double> moindresCarres(const std::vector<double>& x, const std::vector<double>& y,
                                   int degre) {
  const int k = degre + 1;
  double m = 0;
  for (const double xi : x) m += xi;
  m /= static_cast<double>(x.size());
  std::array<std::array<double, 4>, 3> s{};
  for (std::size_t j = 0; j < x.size(); ++j) {
    const double u = x[j] - m;
    const std::array<double, 3> base{1, u, u * u};
    for (int a = 0; a < k; ++a) {
      for (int b = 0; b < k; ++b) s[a][b] += base[a] * base[b];
      s[a][3] += base[a] * y[j];
    }
  }
  // Gauss-Jordan with partial pivoting on the k x k system.
  for (int c = 0; c < k; ++c) {
    int p = c;
    for (int l = c + 1; l < k; ++l)
      if (std::abs(s[l][c]) > std::abs(s[p][c])) p = l;
    std::swap(s[c], s[p]);
    if (s[c][c] == 0) return {};
    for (int l = 0; l < k; ++l) {
      if (l == c) continue;
      const double f = s[l][c] / s[c][c];
      for (int j = c; j < 4; ++j) s[l][j] -= f * s[c][j];
    }
  }
  std::array<double, 3> u{};
  for (int c = 0; c < k; ++c) u[c] = s[c][3] / s[c][c];
  // Back from x - m to x.
  std::vector<double> coef{u[0] - u[1] * m + u[2] * m * m, u[1] - 2 * u[2] * m};
  if (degre == 2) coef.push_back(u[2]);
  return coef;
}

std::string nm(double l) {
  return FormatFixe(l, 6, 2);
}

} // namespace

TetalonnageLampe EtalonneLampe(const Traies& raies) {
  TetalonnageLampe e;
  constexpr double EcartVert = 15; // how far the scale in use may be off
  const TraieTrouvee* vert = plusForte(raies, LambdasEtalonHg[2], EcartVert);
  if (vert) {
    const double decalage = vert->lambda - LambdasEtalonHg[2];
    for (const double ref : LambdasEtalonHg)
      if (const TraieTrouvee* t = plusForte(raies, ref + decalage, EcartRaieMaxi))
        e.raies.push_back({t->position, t->lambda, ref});
    // The yellow pair: two lines about 2 nm apart, or one where they merge.
    std::vector<const TraieTrouvee*> jaunes;
    for (const TraieTrouvee& t : raies.raies)
      if (t.largeur <= LargeurRaieMaxi && std::abs(t.lambda - (LambdaJauneHg + decalage)) <= 3.5)
        jaunes.push_back(&t);
    std::sort(jaunes.begin(), jaunes.end(),
              [](auto a, auto b) { return a->intensite > b->intensite; });
    if (jaunes.size() >= 2) {
      const TraieTrouvee* bas =
          std::min(jaunes[0], jaunes[1], [](auto a, auto b) { return a->lambda < b->lambda; });
      const TraieTrouvee* haut = bas == jaunes[0] ? jaunes[1] : jaunes[0];
      const double ecart = haut->lambda - bas->lambda;
      if (ecart >= 1.2 && ecart <= 3.2) {
        e.raies.push_back({bas->position, bas->lambda, JauneHgBas});
        e.raies.push_back({haut->position, haut->lambda, JauneHgHaut});
      } else {
        jaunes.resize(1);
      }
    }
    if (jaunes.size() == 1)
      e.raies.push_back({jaunes[0]->position, jaunes[0]->lambda, LambdaJauneHg});
  }
  std::sort(e.raies.begin(), e.raies.end(),
            [](const TraieEtalon& a, const TraieEtalon& b) { return a.position < b.position; });
  if (e.raies.size() < 3) {
    std::string trouvees;
    for (const TraieEtalon& r : e.raies)
      trouvees += (trouvees.empty() ? "" : ", ") + nm(r.lambdaReference);
    e.erreur = Texte(e.raies.empty() ? TMessage::EtalonnageLampeAucuneRaie
                                     : TMessage::EtalonnageLampeRaiesInsuffisantes,
                     {std::to_string(e.raies.size()), trouvees});
    return e;
  }
  std::vector<double> x, y;
  for (const TraieEtalon& r : e.raies) {
    x.push_back(r.position);
    y.push_back(r.lambdaReference);
  }
  e.coefficients = moindresCarres(x, y, e.raies.size() >= 4 ? 2 : 1);
  if (e.coefficients.empty()) {
    e.erreur = Texte(TMessage::EtalonnageLampeRaiesInsuffisantes, {"0", ""});
    return e;
  }
  for (const TraieEtalon& r : e.raies)
    e.residuMax = std::max(e.residuMax,
                           std::abs(LambdaEchelle(e.coefficients, r.position) - r.lambdaReference));
  if (e.residuMax > ResiduEtalonMaxi)
    e.erreur = Texte(TMessage::EtalonnageLampeResidu, {nm(e.residuMax), nm(ResiduEtalonMaxi)});
  return e;
}

double LambdaEchelle(std::span<const double> coefficients, double position) {
  double l = 0;
  double p = 1;
  for (const double c : coefficients) {
    l += c * p;
    p *= position;
  }
  return l;
}

} // namespace vilmaro
