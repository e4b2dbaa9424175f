// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Units of measure: a name as written, a power of ten and seven SI exponents.
namespace vilmaro {

// Kind of a dimensionless unit.
enum class TuniteSansDim : std::uint8_t { tuVide, tuDegre, tuRadian, tuDecibel, tuPourCent };

// Exponents of m, kg, s, A, K, mol, cd, in that order.
inline constexpr int NbreDimensions = 7;
using TDimension = std::array<std::int8_t, NbreDimensions>;
enum IndiceDimension : int {
  dimLongueur,
  dimMasse,
  dimTemps,
  dimCourant,
  dimTemperature,
  dimQuantite,
  dimLumiere
};

class Tunite {
public:
  Tunite(); // Create: calls Init
  virtual ~Tunite() = default;
  Tunite(const Tunite&) = default;
  Tunite& operator=(const Tunite&) = default;

  // Empty correct dimensionless unit; nom empty.
  void Init();
  // Name, power and exponents only (the table rows are built with it).
  void setUniteComplet(const std::string& nu, int p, std::int8_t d1, std::int8_t d2, std::int8_t d3,
                       std::int8_t d4, std::int8_t d5, std::int8_t d6, std::int8_t d7);
  // Copies everything but nom.
  void RecopieUnite(const Tunite& U);
  // RecopieUnite, then nom.
  void Assign(const Tunite& U);

  // The unit's name as written (or as NomAff rebuilt it).
  const std::string& nomUnite() const { return FnomUnite; }
  // Reads a unit name: prefixes, products ("." or juxtaposed), "/" (inverts every
  // later factor), one-digit exponents, a leading "1E<n> ". Never throws: a name that
  // cannot be read leaves Correct false.
  void setNomUnite(const std::string& nu);

  // Product rule: this := this x B.
  void Multiplie(const Tunite& B);

  // Name to show after a number divided by 10^puissValeur: a prefix (km, µs), a
  // known unit of the same dimension, a spelled-out dimension or a 10ⁿ form. When
  // the unit was not given by name it rewrites the stored name.
  std::string NomAff(int puissValeur);
  // Three significant digits, an engineering prefix and the unit: "1.23 mV".
  std::string formatUnite(double nombre);
  // Two numbers sharing one prefix: "<mini> +<maxi> <unit>".
  std::string formatUniteDouble(double mini, double maxi);
  // A number against a display scale Exposant (a power of ten, exponent a multiple of
  // 3) with 5 - NbreAvantVirgule decimals.
  std::string FormatUniteExp(double Nombre, double Exposant, int NbreAvantVirgule);
  // nom + "=" + formatUnite(nombre).
  virtual std::string NomValeurUnite(double nombre);

  bool Correct = true;
  bool Adaptable = false;
  bool UniteDonnee = false;
  bool Indifferent = false;
  TuniteSansDim SansDim = TuniteSansDim::tuVide;
  TDimension Dimension{};
  std::int32_t Puissance = 0;
  // Name of the quantity that carries this unit ("concentration").
  std::string nom;

protected:
  std::string FnomUnite;
};

// The tables of known units, built on first use and kept until exit. Lookup takes
// the first row whose name is equal, case-sensitive.
const std::vector<Tunite>& UnitesSI();
const std::vector<Tunite>& UnitesAutres();

// A duration for display: "250 ms" below 1 s, whole seconds below 300 s, "0:06:40"
// below an hour, "01h30" below a day, "1j 03h" beyond.
std::string FormatTemps(double x);

// Rounds a magnitude to 1, 2 or 5 times a power of ten (3..5 give 5, 6 and above 10),
// keeping the sign; 0 below 1e-6.
double Arrondi125(double x);

} // namespace vilmaro
