// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "fakes/FichiersTest.h"
#include "fakes/SeparateursTest.h"
#include "modele/FormatNombre.h"
#include "modele/ValeurManquante.h"
#include "modele/uniteKer.h"

using namespace vilmaro;

namespace {

// Each call starts from a default unit, so nothing read by an earlier case can leak into the next
// one.
Tunite lue(const std::string& nom) {
  Tunite u;
  u.setNomUnite(nom);
  return u;
}

// A unit given by its dimension only (as a computed unit is), not by a name.
Tunite dimension(int p, TDimension d) {
  // The name is left empty and the seven exponents go over in TDimension order (m kg s A K mol
  // cd), as a computed unit would carry them.
  Tunite u;
  u.setUniteComplet("", p, d[0], d[1], d[2], d[3], d[4], d[5], d[6]);
  return u;
}

// The expected result of reading one name: its power of ten, its seven exponents and the
// UniteDonnee flag the reader should set.
struct CasLecture {
  const char* nom;
  int puissance;
  TDimension dimension; // m kg s A K mol cd
  bool uniteDonnee;
};

// A prefix is raised with its factor and a quotient flips the sign: "km2" gives (10^3)^2 = 10^6;
// "mol/L" gives -(-3) = 3 because L is 10^-3 m³; "mmol/L" gives -3 + 3 = 0; "ms-1" is read as the
// millisecond, so (-3)(-1) = 3 on s^-1 rather than metre times second.
TEST(LectureUnite, ReadsPrefixesProductsQuotientsAndExponents) {
  const CasLecture cas[] = {
      {"", 0, {0, 0, 0, 0, 0, 0, 0}, false},
      {"nm", -9, {1, 0, 0, 0, 0, 0, 0}, true},
      {"km2", 6, {2, 0, 0, 0, 0, 0, 0}, true},
      {"m/s2", 0, {1, 0, -2, 0, 0, 0, 0}, true},
      {"J/kg.K", 0, {2, 0, -2, 0, -1, 0, 0}, true},
      {"mmol/L", 0, {-3, 0, 0, 0, 0, 1, 0}, true},
      {"L", -3, {3, 0, 0, 0, 0, 0, 0}, false},
      {"mol/L", 3, {-3, 0, 0, 0, 0, 1, 0}, false},
      {"W", 0, {2, 1, -3, -2, 0, 0, 0}, false}, // the first "W" row: the ohm
      {"Wm", 0, {3, 1, -3, -2, 0, 0, 0}, false},
      {"Nm", 0, {2, 1, -2, 0, 0, 0, 0}, true}, // N times m
      {"N.m", 0, {2, 1, -2, 0, 0, 0, 0}, false},
      {"kW", 3, {2, 1, -3, -2, 0, 0, 0}, true},
      {"\u00B5m", -6, {1, 0, 0, 0, 0, 0, 0}, true},
      {"ms-1", 3, {0, 0, -1, 0, 0, 0, 0}, true},
      {"m^2", 0, {2, 0, 0, 0, 0, 0, 0}, true},
      {"m^-1", 0, {-1, 0, 0, 0, 0, 0, 0}, true},
      {"m+2", 0, {2, 0, 0, 0, 0, 0, 0}, true},
      {"m-.s", 0, {1, 0, 1, 0, 0, 0, 0}, true}, // a sign without a digit has no effect
      {"m/s/s", 0, {1, 0, -2, 0, 0, 0, 0}, true},
      {"s/m2", 0, {-2, 0, 1, 0, 0, 0, 0}, true}, // "/" in front of a later factor only
      {"1E-3 m", -3, {1, 0, 0, 0, 0, 0, 0}, true},
      {"1E3 m/s", 3, {1, 0, -1, 0, 0, 0, 0}, true},
      {"1E+2 kg", 2, {0, 1, 0, 0, 0, 0, 0}, true},
      {"J/\u00B0C", 0, {2, 1, -2, 0, -1, 0, 0}, true},
      {"mbar", 2, {-1, 1, -2, 0, 0, 0, 0}, true},
      {"kHz", 3, {0, 0, -1, 0, 0, 0, 0}, true},
      {"m\u00B2", 0, {2, 0, 0, 0, 0, 0, 0}, true},          // superscripts read back
      {"A.m\u207B\u00B3", 0, {-3, 0, 0, 1, 0, 0, 0}, true}, // as NomAff spells them
  };
  // Besides the numbers, nomUnite must give back the exact text that was read, superscripts and
  // spaces included.
  for (const auto& c : cas) {
    const Tunite u = lue(c.nom);
    EXPECT_TRUE(u.Correct) << c.nom;
    EXPECT_EQ(u.Puissance, c.puissance) << c.nom;
    EXPECT_EQ(u.Dimension, c.dimension) << c.nom;
    EXPECT_EQ(u.UniteDonnee, c.uniteDonnee) << c.nom;
    EXPECT_EQ(u.nomUnite(), c.nom);
  }
}

// Unknown symbols, dangling signs or operators, an unclosed parenthesis, a space between factors,
// bytes that are not UTF-8 and an overflowing power all must fail quietly: Correct false,
// UniteDonnee true, and the typed text kept for both nomUnite and NomAff.
TEST(LectureUnite, RejectsWithoutThrowingAndKeepsTheName) {
  const char* rejetes[] = {
      "min",
      "Pa.s",
      "mol.L-1",
      "m.",
      "m^",
      "W/(m.K",
      "kg m",
      "m/",
      "m-",
      "m^+",
      "1E--5 m",
      "xyz",
      "k\u03A9",
      "m**2",
      "(m)",
      "m..s",
      "1E99999999999 m",
      "\xFF\xFEm",
      "mz2",
      "m{1",
      "m\u00B9\u2070",
  };
  for (const char* nom : rejetes) {
    Tunite u;
    EXPECT_NO_THROW(u.setNomUnite(nom)) << nom;
    EXPECT_FALSE(u.Correct) << nom;
    EXPECT_TRUE(u.UniteDonnee) << nom;
    EXPECT_EQ(u.nomUnite(), nom);
    EXPECT_EQ(u.NomAff(0), nom); // still shown as typed
  }
}

// The limit is on the summed exponent, not on each factor: fifteen "m9" factors pass one at a time
// but add up to 135 on the metre.
TEST(LectureUnite, ExponentsBeyondTheirRangeAreRejected) {
  std::string nom = "m9";
  for (int i = 0; i < 14; ++i) nom += ".m9"; // 135 > 127
  EXPECT_FALSE(lue(nom).Correct);
  // The power itself is an int: INT_MAX plus the 3 of "k" is expected to fail, while INT_MAX on
  // its own with a plain metre is still accepted.
  EXPECT_FALSE(lue("1E2147483647 km").Correct);
  EXPECT_TRUE(lue("1E2147483647 m").Correct);
}

// A prefix keeps the radian kind (mrad is tuRadian at 10^-3), but a square, a quotient or a
// product with the degree turns the kind into tuVide.
TEST(LectureUnite, DimensionlessKindsAndFlags) {
  const Tunite mrad = lue("mrad");
  EXPECT_TRUE(mrad.Correct);
  EXPECT_EQ(mrad.SansDim, TuniteSansDim::tuRadian);
  EXPECT_EQ(mrad.Puissance, -3);
  EXPECT_EQ(lue("%").SansDim, TuniteSansDim::tuPourCent);
  EXPECT_EQ(lue("rad2").SansDim, TuniteSansDim::tuVide);
  EXPECT_EQ(lue("/rad").SansDim, TuniteSansDim::tuVide);
  EXPECT_EQ(lue("rad.\u00B0").SansDim, TuniteSansDim::tuVide);

  // A name read after a failure starts again from a clean unit.
  Tunite u;
  // "Pa.s" is one of the rejected names, so this checks that reading "V" into the same object
  // clears Correct and the dimension before it starts.
  u.setNomUnite("Pa.s");
  u.setNomUnite("V");
  EXPECT_TRUE(u.Correct);
  EXPECT_EQ(u.Dimension, (TDimension{2, 1, -3, -1, 0, 0, 0}));
}

// RecopieUnite is expected to copy the unit (its name, power and flags) while leaving the
// destination's quantity name nom alone; Assign copies nom as well.
TEST(LectureUnite, RecopieAndAssign) {
  Tunite source = lue("km");
  source.nom = "distance";
  Tunite copie;
  copie.nom = "autre";
  copie.RecopieUnite(source);
  EXPECT_EQ(copie.nomUnite(), "km");
  EXPECT_EQ(copie.Puissance, 3);
  EXPECT_TRUE(copie.UniteDonnee);
  EXPECT_EQ(copie.nom, "autre");
  copie.Assign(source);
  EXPECT_EQ(copie.nom, "distance");
}

// The sizes and rows are fixed so that any change to the tables shows up here; row 18 holds the
// watt, while reading "W" gives the earlier ohm row, so a lookup by name stops at the first row
// that matches.
TEST(TablesUnites, RowsAsBuilt) {
  ASSERT_EQ(UnitesSI().size(), 31u);
  ASSERT_EQ(UnitesAutres().size(), 9u);
  EXPECT_EQ(UnitesSI()[15].nomUnite(), "s");
  EXPECT_EQ(UnitesSI()[18].nomUnite(), "W");
  EXPECT_EQ(UnitesSI()[18].Dimension, (TDimension{2, 1, -3, 0, 0, 0, 0}));
  EXPECT_EQ(UnitesAutres()[3].Puissance, 5);
  for (const Tunite& u : UnitesSI()) {
    EXPECT_TRUE(u.Correct);
    EXPECT_FALSE(u.UniteDonnee);
  }
}

// A name to read, the power of ten held by the value, and the text NomAff is expected to show for
// both together.
struct CasNomAff {
  const char* nom;
  int puissValeur;
  const char* attendu;
};

// The unit's power and the value's power are added before a prefix is picked: "nm" with 3 is 10^-6
// m, µm; "L" with 0 is 10^-3 m³, dm³. When no prefix fits (10^1, 10^21, or a name too long to
// keep) the power is written as "10ⁿ " in front.
TEST(NomAff, PrefixedAndPowerOfTenForms) {
  const CasNomAff cas[] = {
      {"", 0, ""},
      {"", 3, "10\u00B3 "},
      {"nm", 0, "nm"},
      {"nm", 3, "\u00B5m"},
      {"nm", -3, "pm"},
      {"L", 0, "dm\u00B3"},
      {"L", 3, "m\u00B3"},
      {"L", 6, "ML"}, // 10^3 m³ is no prefixed metre cubed: the table name is prefixed
      {"mol/L", 0, "mol/L"},
      {"mol/L", -3, "mmol/L"},
      {"V", 3, "kV"},
      {"V", -3, "mV"},
      {"V", 1, "10\u00B9 V"},
      {"V", 21, "10\u00B2\u00B9 V"},
      {"s", -3, "ms"},
      {"s", 0, "s"},
      {"W", 3, "kW"},
      {"lm", 0, "cd"}, // the first row of that dimension
      {"km", 0, "km"},
      {"km", -3, "m"},
      {"kg", 3, "Mg"},
      {"mrad", 0, "mrad"},
      {"mrad", 3, "rad"},
      {"%", 0, "%"},
      {"m/s2", 0, "m/s2"},
      {"m/s2", 3, "10\u00B3 m/s2"},
      {"N/s", 3, "kNs\u207B\u00B9"},
      {"A.K.K/kg.s.m.m.m", 3, "10\u00B3 A.K.K/kg.s.m.m.m"},
      {"A.K.K/kg.s.m.m.m.m", 3, "10\u00B3 S.I."},
      {"Pa.s", 0, "Pa.s"},
      {"Pa.s", 3, "10\u00B3 Pa.s"},
  };
  // Each case reads a fresh unit, because NomAff may rewrite the name it shows.
  for (const auto& c : cas) {
    Tunite u = lue(c.nom);
    EXPECT_EQ(u.NomAff(c.puissValeur), c.attendu) << c.nom << " " << c.puissValeur;
  }
}

TEST(NomAff, SpellsOutADimensionWithoutAName) {
  Tunite acceleration = dimension(0, {1, 0, -2, 0, 0, 0, 0});
  // Without a name, the exponents are spelled in TDimension order with superscript powers, and a
  // power of one has none.
  EXPECT_EQ(acceleration.NomAff(0), "m.s\u207B\u00B2");
  EXPECT_EQ(acceleration.nomUnite(), "m.s\u207B\u00B2"); // the name is rewritten
  EXPECT_EQ(acceleration.NomAff(3), "10\u00B3 m.s\u207B\u00B2");

  Tunite molaire = dimension(0, {0, -1, 0, 0, 0, 1, 0});
  EXPECT_EQ(molaire.NomAff(0), "mol.kg\u207B\u00B9");
  EXPECT_EQ(dimension(0, {0, 2, 0, 0, 0, 0, 3}).NomAff(0), "kg\u00B2.cd\u00B3");
  EXPECT_EQ(dimension(0, {0, 0, 0, 0, -1, -2, 0}).NomAff(0), "K\u207B\u00B9.mol\u207B\u00B2");

  // The spelled name reads back to the same dimension.
  EXPECT_EQ(lue(acceleration.nomUnite()).Dimension, acceleration.Dimension);

  Tunite watt = dimension(0, {2, 1, -3, 0, 0, 0, 0});
  EXPECT_EQ(watt.NomAff(-3), "mW");
  // The power -9 on m³ is (10^-3 m)^3, so the cube takes the milli prefix: mm³.
  Tunite volume = dimension(-9, {3, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(volume.NomAff(0), "mm\u00B3");
  Tunite sansNom = dimension(0, {0, 0, 0, 0, 0, 0, 0});
  sansNom.SansDim = TuniteSansDim::tuDegre;
  EXPECT_EQ(sansNom.NomAff(-3), "m\u00B0");
  EXPECT_EQ(sansNom.nomUnite(), "\u00B0");

  // A unit that is not Correct still shows its power of ten, followed by "?".
  Tunite fausse;
  fausse.Correct = false;
  EXPECT_EQ(fausse.NomAff(3), "10\u00B3 ?");
}

struct CasFormat {
  const char* unite;
  double nombre;
  const char* attendu;
};

TEST(FormatUnite, ThreeDigitsAndAPrefix) {
  SeparateursTest point('.');
  const CasFormat cas[] = {
      {"V", 998.6, "999 V"},
      {"V", 999.4, "1.00 kV"},
      {"V", 0.5, "500 mV"},
      {"V", 0.00123, "1.23 mV"},
      {"V", -1500, "-1.50 kV"},
      {"V", 12.345, "12.3 V"},
      {"V", 5, "5.00 V"},
      {"V", 0, "0 V"},
      {"V", 1e-13, "0 V"},
      {"V", 2e12, "???"},
      {"V", ValeurManquante, ""},
      {"V", 0.9989, "999 mV"},
      {"V", 1e12, "1.00 TV"},
      {"V", 2e-12, "2.00 pV"},
      {"hPa", 1013.5, "1014 hPa"},
      {"hPa", 1012.5, "1012 hPa"},
      {"", 1500, "1.50 10\u00B3 "},
      {"L", 0.25, "250 cm\u00B3"},
      {"mol/L", 0.0025, "2.50 mmol/L"},
  };
  for (const auto& c : cas) {
    Tunite u = lue(c.unite);
    EXPECT_EQ(u.formatUnite(c.nombre), c.attendu) << c.unite << " " << c.nombre;
  }
}

// The decimal separator comes from the SeparateursTest set in this scope, not from the C locale;
// NomValeurUnite puts nom and "=" in front of the formatted value.
TEST(FormatUnite, UsesTheSystemSeparator) {
  SeparateursTest virgule(',');
  Tunite v = lue("V");
  EXPECT_EQ(v.formatUnite(0.00123), "1,23 mV");
  v.nom = "U";
  EXPECT_EQ(v.NomValeurUnite(1.5), "U=1,50 V");
}

// The C locale of a French desktop, as a Qt program sets it at start-up: made with
// localedef in a temporary folder when the system has none; C again at the end.
class LocaleFrancaise {
public:
  // The system's French locale is tried first; only when it is missing and the temporary folder
  // exists is one built with localedef, LOCPATH pointed at that folder, and the switch tried
  // again.
  LocaleFrancaise() {
    if (std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") == nullptr && !dossier_.chemin().empty()) {
      const std::string commande =
          "localedef -i fr_FR -f UTF-8 '" + dossier_.chemin() + "fr_FR.UTF-8' >/dev/null 2>&1";
      // The exit code is ignored because localedef may return 1 on warnings and still write the
      // locale; virgule() tells whether the switch worked.
      [[maybe_unused]] const int r = std::system(commande.c_str()); // warnings give 1
      ::setenv("LOCPATH", dossier_.chemin().c_str(), 1);
      std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    }
  }
  // The C locale and an unset LOCPATH are restored so the tests that run later format numbers
  // under C again.
  ~LocaleFrancaise() {
    std::setlocale(LC_NUMERIC, "C");
    ::unsetenv("LOCPATH");
  }
  LocaleFrancaise(const LocaleFrancaise&) = delete;
  LocaleFrancaise& operator=(const LocaleFrancaise&) = delete;
  // The switch is judged by its effect: the C library's decimal point becomes a comma.
  bool virgule() const { return *std::localeconv()->decimal_point == ','; }

private:
  // A member is built before the constructor body runs, so the folder already exists when
  // localedef is called.
  test::TDossierTemporaire dossier_{"locale"};
};

// The plot's cursor readout under that locale: "t=10,1 s", not "t=10,1,0 s".
TEST(FormatUnite, TheDesktopsCLocaleChangesNothing) {
  const LocaleFrancaise fr;
  if (!fr.virgule()) GTEST_SKIP() << "no French locale could be made";
  SeparateursTest virgule(',');
  Tunite t = lue("s");
  t.nom = "t";
  // If the locale's comma got into the digits before the separator was swapped, the readout would
  // come out doubled; three significant digits give "10,1" here and "2,50" below.
  EXPECT_EQ(t.NomValeurUnite(10.1), "t=10,1 s");
  EXPECT_EQ(t.NomValeurUnite(2.5), "t=2,50 s");
  // An explicit '.' must override the locale: 1234.5678 with two decimals gives "1234.57".
  EXPECT_EQ(FormatFixe(1234.5678, 6, 2, '.'), "1234.57");
}

TEST(FormatUnite, DoubleAndExp) {
  SeparateursTest point('.');
  Tunite v = lue("V");
  // A negative second value is shown as a spread with the first value's prefix (5000 and -1000
  // give "5.0 +-1.0 kV"), while the hPa pair is shown as a range.
  EXPECT_EQ(v.formatUniteDouble(8, -2), "8.0 +-2.0 V");
  EXPECT_EQ(v.formatUniteDouble(5000, -1000), "5.0 +-1.0 kV");
  EXPECT_EQ(v.formatUniteDouble(-20, 50), "-20 +50 V");
  EXPECT_EQ(lue("hPa").formatUniteDouble(990.4, 1030.6), "990..1031 hPa");

  EXPECT_EQ(v.FormatUniteExp(1.234, 1, 2), "1.230 V");
  EXPECT_EQ(v.FormatUniteExp(0.0123, 1e-3, 3), "12.30 mV");
  EXPECT_EQ(v.FormatUniteExp(2500, 1e3, 2), "2.500 kV");
  EXPECT_EQ(v.FormatUniteExp(ValeurManquante, 1, 2), "");
  // A scale of zero is handled like a scale of one.
  EXPECT_EQ(v.FormatUniteExp(1.5, 0, 2), "1.500 V"); // a scale that is not a power of ten
  EXPECT_EQ(lue("hPa").FormatUniteExp(1013.2, 1, 2), "1013 hPa");
}

struct CasTemps {
  double x;
  const char* attendu;
};

// Below one second a prefix is used, up to about 300 s whole seconds with no unit, then h:mm:ss.
// From an hour, whole hours and minutes are kept (7300 s is 02h01), and from about a day, days and
// hours; 86399 s already shows as "1j 00h".
TEST(FormatTemps, AcrossItsRanges) {
  SeparateursTest point('.');
  const CasTemps cas[] = {
      {0.25, "250 ms"},  {0, "0 s"},         {0.0005, "500 \u00B5s"}, {45.6, "46"},
      {1, "1"},          {299.4, "299"},     {400, "0:06:40"},        {3599, "0:59:59"},
      {3600, "01h00"},   {5400, "01h30"},    {7300, "02h01"},         {100000, "1j 03h"},
      {86399, "1j 00h"}, {200000, "2j 07h"},
  };
  for (const auto& c : cas) EXPECT_EQ(FormatTemps(c.x), c.attendu) << c.x;
}

// The result is not simply the nearest value: 0.0034 goes to 0.005 and 5.5 to 10. The sign is
// kept, and a very small value gives 0.
TEST(Arrondi125, RoundsToOneTwoFive) {
  const std::pair<double, double> cas[] = {
      {0.0034, 0.005}, {-7, -10}, {2.4, 2},   {1e-7, 0},  {1, 1},      {2.6, 5},
      {4.5, 5},        {5.5, 10}, {150, 200}, {250, 200}, {0.16, 0.2}, {-0.03, -0.05},
  };
  for (const auto& [x, attendu] : cas) EXPECT_DOUBLE_EQ(Arrondi125(x), attendu) << x;
}

} // namespace
