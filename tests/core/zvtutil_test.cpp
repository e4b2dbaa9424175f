// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>

#include "fakes/SeparateursTest.h"
#include "modele/ZVTUTIL.h"

using namespace vilmaro;

namespace {

// The missing-value mark, which StrToFloatWin and DureeEnSecondes return for text they cannot
// read.
constexpr double VM = ValeurManquante;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// Replaces "." by the separator in an expected text.
std::string avec(std::string texte, char separateur) {
  for (char& c : texte) {
    if (c == '.') c = separateur;
  }
  return texte;
}

// Each TEST_P runs once with ',' and once with '.'. The guard is made in SetUp and released in
// TearDown, so it covers exactly one test.
class AvecSeparateur : public ::testing::TestWithParam<char> {
protected:
  void SetUp() override { garde_ = std::make_unique<SeparateursTest>(GetParam()); }
  void TearDown() override { garde_.reset(); }
  std::unique_ptr<SeparateursTest> garde_;
};

INSTANTIATE_TEST_SUITE_P(Separateurs, AvecSeparateur, ::testing::Values(',', '.'),
                         [](const auto& info) { return info.param == ',' ? "virgule" : "point"; });

struct CasNombre {
  const char* texte;
  double attendu;
};

// Either separator is accepted, spaces inside are dropped ("1 2" is 12), and one prefix letter may
// follow: " 2 k" is 2000 and "0,001k" is 1. Capital Y or Z, a second prefix, a prefix after an
// exponent, two separators, hex, inf and nan all give VM. 1E-999 gives 0 but 1E999 gives VM. The
// micro sign after a number gives 1e-6, while Greek mu does not.
TEST_P(AvecSeparateur, StrToFloatWinReadsTypedNumbers) {
  const CasNombre cas[] = {
      {"1.5", 1.5},      {"1,5", 1.5},      {" 2 k", 2000},  {"5m", 0.005},  {"3E", 3e18},
      {"5\u00B5", 5e-6}, {"7n", 7e-9},      {"1y", 1e-24},   {"4z", 4e-21},  {"2a", 2e-18},
      {"2f", 2e-15},     {"2p", 2e-12},     {"2M", 2e6},     {"2G", 2e9},    {"2T", 2e12},
      {"2P", 2e15},      {"-2.5e3", -2500}, {"+4", 4},       {".5", 0.5},    {"5.", 5},
      {"1E-999", 0},     {"1e+2", 100},     {"0,001k", 1},   {"\t12\n", 12}, {"", VM},
      {"   ", VM},       {"2Y", VM},        {"2Z", VM},      {"1.5.2", VM},  {"1,5,2", VM},
      {"1,5.2", VM},     {"abc", VM},       {"1e", VM},      {"e5", VM},     {".", VM},
      {"-", VM},         {"k", VM},         {"1E999", VM},   {"inf", VM},    {"nan", VM},
      {"0x10", VM},      {"1 2", 12},       {"2kk", VM},     {"1E5m", VM},   {"--1", VM},
      {"1e5.5", VM},     {"\u00B5", VM},    {"2\u03BC", VM},
  };
  for (const auto& c : cas) {
    EXPECT_DOUBLE_EQ(StrToFloatWin(c.texte), c.attendu) << "\"" << c.texte << "\"";
  }
}

// Only the first occurrence of the other separator is replaced, so with ',' "1.5" reads 1.5 but
// "1.000.000" keeps a second point and fails.
TEST(StrToFloatWin, OnlyTheFirstOtherSeparatorIsReplaced) {
  SeparateursTest virgule(',');
  EXPECT_DOUBLE_EQ(StrToFloatWin("1.5"), 1.5);
  EXPECT_EQ(StrToFloatWin("1.000.000"), VM);
  SeparateursTest point('.');
  EXPECT_DOUBLE_EQ(StrToFloatWin("1,5"), 1.5);
  EXPECT_EQ(StrToFloatWin("1,000,000"), VM);
}

struct CasGeneral {
  double x;
  int P;
  const char* attendu; // with "." standing for the separator
};

// The value is rounded to P significant digits, trailing zeros are dropped, and the result is
// written fixed from 1e-4 up to P digits before the separator. 99999.5 rounds to 100000, six
// digits, so it becomes 1E5, and 0.00001 becomes 1E-5. Exact ties go to even: 0.125 gives 0.12,
// 0.375 gives 0.38 and 2.5 gives 2. NaN gives a single space.
TEST_P(AvecSeparateur, FloatToStrPrecSwitchesToScientificAtItsBoundaries) {
  const CasGeneral cas[] = {
      {123456, 5, "1.2346E5"},
      {12345, 5, "12345"},
      {99999.4, 5, "99999"},
      {99999.5, 5, "1E5"},
      {0.0001, 5, "0.0001"},
      {0.00001, 5, "1E-5"},
      {0.00009999, 5, "9.999E-5"},
      {2e-12, 5, "2E-12"},
      {1e10, 5, "1E10"},
      {9.99999e9, 5, "1E10"},
      {-1.5, 5, "-1.5"},
      {0, 5, "0"},
      {1.0, 5, "1"},
      {100, 5, "100"},
      {0.1 + 0.2, 5, "0.3"},
      {0.125, 2, "0.12"},
      {0.375, 2, "0.38"},
      {2.5, 1, "2"},
      {3.5, 1, "4"},
      {-0.000123456, 3, "-0.000123"},
      {1e-100, 5, "1E-100"},
      {Inf, 5, "INF"},
      {-Inf, 5, "-INF"},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(FloatToStrPrec(c.x, c.P), avec(c.attendu, GetParam())) << c.x << " P=" << c.P;
  }
  EXPECT_EQ(FloatToStrPrec(NaN, 5), " ");
  EXPECT_EQ(FloatToStrWin(123456), avec("1.2346E5", GetParam()));
}

// Always a point, with 7 significant digits: 1234567.8 gives 1234568, and 12345678 switches to a
// two-digit exponent, 1.234568E07. NaN gives empty text.
TEST_P(AvecSeparateur, FloatToStrPointAlwaysWritesAPoint) {
  EXPECT_EQ(FloatToStrPoint(0.5), "0.5");
  EXPECT_EQ(FloatToStrPoint(1234567.8), "1234568");
  EXPECT_EQ(FloatToStrPoint(12345678), "1.234568E07");
  EXPECT_EQ(FloatToStrPoint(1e-5), "1E-05");
  EXPECT_EQ(FloatToStrPoint(0.0001), "0.0001");
  EXPECT_EQ(FloatToStrPoint(-2.25), "-2.25");
  EXPECT_EQ(FloatToStrPoint(1.0 / 3), "0.3333333");
  EXPECT_EQ(FloatToStrPoint(NaN), "");
  EXPECT_EQ(FloatToStrPoint(Inf), "INF");
}

struct CasFixe {
  double x;
  int P, D;
  const char* attendu;
};

// The value is rounded once, to the coarser of P significant digits and D decimals, then padded
// with zeros to D decimals: 0.9994 (P 3, D 2) gives 1.00, and 1.234 (P 3, D 3) gives 1.230. More
// than P digits before the separator turns scientific, so 999.6 gives 1E3. -0.001 loses its minus
// once rounded to 0.00, and D -1 acts as 0.
TEST_P(AvecSeparateur, FormatFixeRoundsOnceAndPadsDecimals) {
  const CasFixe cas[] = {
      {1.2345, 3, 2, "1.23"},  {0.9994, 3, 2, "1.00"}, {1.5, 5, 3, "1.500"},
      {1.234, 3, 3, "1.230"},  {998.6, 5, 0, "999"},   {999.6, 3, 0, "1E3"},
      {12345, 3, 0, "1.23E4"}, {-0.001, 3, 2, "0.00"}, {-1.5, 3, 1, "-1.5"},
      {2, 3, -1, "2"},         {0, 3, 2, "0.00"},      {0.125, 3, 2, "0.12"},
      {1e-30, 3, 2, "0.00"},   {Inf, 3, 2, "INF"},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(FormatFixe(c.x, c.P, c.D), avec(c.attendu, GetParam()))
        << c.x << " P=" << c.P << " D=" << c.D;
  }
}

// What a person reads on the screen: no "E", times to the tenth of a second.
TEST_P(AvecSeparateur, ReadableNumbersAndTimes) {
  const std::pair<double, const char*> lisibles[] = {
      {6.3612e-6, "6.36·10⁻⁶"}, {-5.3486e-6, "-5.35·10⁻⁶"}, {0.00123, "0.00123"},
      {54.36, "54.4"},          {1.5e7, "1.5·10⁷"},         {0, "0"}};
  // Three significant digits, with a power written as ·10 and superscripts instead of E; 54.36
  // gives 54.4.
  for (const auto& [x, attendu] : lisibles)
    EXPECT_EQ(FormatLisible(x, 3, GetParam()), avec(attendu, GetParam())) << x;
  const std::pair<double, const char*> temps[] = {
      {15.002, "15"}, {12.46, "12.5"}, {0.04, "0"}, {29.96, "30"}, {600.1, "600.1"}};
  // Times are rounded to tenths, and a trailing .0 is dropped: 29.96 gives 30 and 15.002 gives 15.
  for (const auto& [t, attendu] : temps)
    EXPECT_EQ(FormatSecondes(t, GetParam()), avec(attendu, GetParam())) << t;
}

// Each digit becomes its superscript, a negative value gets a superscript minus, and 0 gives empty
// text.
TEST(EntierExposant, WritesSuperscripts) {
  EXPECT_EQ(EntierExposant(-2), "\u207B\u00B2");
  EXPECT_EQ(EntierExposant(10), "\u00B9\u2070");
  EXPECT_EQ(EntierExposant(3), "\u00B3");
  EXPECT_EQ(EntierExposant(-1), "\u207B\u00B9");
  EXPECT_EQ(EntierExposant(456789), "\u2074\u2075\u2076\u2077\u2078\u2079");
  EXPECT_EQ(EntierExposant(0), "");
}

struct CasDuree {
  const char* texte;
  double attendu;
};

// Unit parts add up ("1j2h" is 86400 + 7200 = 93600, and in "1h30" the 30 counts as seconds,
// giving 3630). A bare number is seconds, while empty text or 0 gives 0.1. Letters before a number
// are skipped ("xh5" is 5), and "2.5j" falls back to 0.1. In clock form, "5:30" gives 330 but
// "12:30" gives 45000. Malformed clock forms give 0, whereas unreadable text gives VM.
TEST_P(AvecSeparateur, DureeEnSecondesReadsUnitsAndTimes) {
  const CasDuree cas[] = {
      {"2min30", 150},  {"1h30", 3630}, {"5ms", 0.005},      {"1j2h", 93600},
      {"", 0.1},        {"0", 0.1},     {"90", 90},          {"90s", 90},
      {"1.5min", 90},   {"1,5min", 90}, {"20\u00B5s", 2e-5}, {" 2 h ", 7200},
      {"xh5", 5},       {"min5", 5},    {"1j", 86400},       {"j3", 3},
      {"2.5j", 0.1},    {"abc", VM},    {"1:00:00", 3600},   {"5:30", 330},
      {"12:30", 45000}, {"0:00:01", 1}, {"1j2:00", 93600},   {"23:59:59", 86399},
      {"25:00", 0},     {"1:60", 0},    {"1:2:3:4", 0},      {"a:b", 0},
      {":", 0},         {"1:", 0},
  };
  for (const auto& c : cas) {
    EXPECT_NEAR(DureeEnSecondes(c.texte), c.attendu, 1e-9 * (1 + std::fabs(c.attendu)))
        << "\"" << c.texte << "\"";
  }
  EXPECT_EQ(DureeEnSecondes("abc"), VM);
}

// Both the decimal separator and the time separator come from the system: with ':' "1:00:00,5" is
// 3600.5, and once the time separator is '.', "1:00" gives 0.
TEST(DureeEnSecondes, TimesUseTheSystemSeparators) {
  SeparateursTest virgule(',', ':');
  EXPECT_NEAR(DureeEnSecondes("1:00:00,5"), 3600.5, 1e-9);
  SeparateursTest pointHeure('.', '.');
  EXPECT_EQ(DureeEnSecondes("1:00"), 0); // a colon is not this system's time separator
}

// Only the time of day counts, in either order: 25 h apart gives 3600, and reversed ends give the
// same 10. The difference is cut to whole milliseconds, so 2999 µs gives 0.002.
TEST(SecondesEntre, CountsOnlyTheTimeOfDay) {
  using namespace std::chrono;
  const system_clock::time_point t0{};
  EXPECT_DOUBLE_EQ(SecondesEntre(t0, t0 + milliseconds(1500)), 1.5);
  EXPECT_DOUBLE_EQ(SecondesEntre(t0, t0 + hours(25)), 3600);
  EXPECT_DOUBLE_EQ(SecondesEntre(t0 + seconds(10), t0), 10);
  EXPECT_DOUBLE_EQ(SecondesEntre(t0, t0 + microseconds(2999)), 0.002);
  const double depuis = SecondesDepuis(system_clock::now() - seconds(2));
  EXPECT_GE(depuis, 2);
  EXPECT_LT(depuis, 60);
}

// PosDepuis searches from a 0-based start and answers with a 1-based position, or 0 when nothing
// is found or the start is past the end: in "abcb", "b" is at 2 from start 0 and at 4 from start
// 2. A negative start searches from the beginning. ChiffreDe gives 0 for any non-digit.
TEST(PetitsOutils, PosDepuisChiffreDeSupprimeBlancsOrdonneReels) {
  EXPECT_EQ(PosDepuis("b", "abcb", 0), 2);
  EXPECT_EQ(PosDepuis("b", "abcb", 2), 4);
  EXPECT_EQ(PosDepuis("cb", "abcb", 1), 3);
  EXPECT_EQ(PosDepuis("x", "abc", 0), 0);
  EXPECT_EQ(PosDepuis("a", "abc", 9), 0);
  EXPECT_EQ(PosDepuis("a", "abc", -4), 1);

  EXPECT_EQ(ChiffreDe('7'), 7);
  EXPECT_EQ(ChiffreDe('0'), 0);
  EXPECT_EQ(ChiffreDe('a'), 0);

  std::string t = "\t a b\n\x01\xC3\xA9";
  // Spaces, tabs, newlines and control bytes are removed, while bytes of 0x80 and above stay, so é
  // survives.
  SupprimeBlancs(t);
  EXPECT_EQ(t, "ab\xC3\xA9"); // the bytes of a UTF-8 character stay

  double a = 2, b = 1;
  // The two values are swapped unless a <= b already holds, so a NaN first value always moves to
  // b.
  OrdonneReels(a, b);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  OrdonneReels(a, b);
  EXPECT_EQ(a, 1);
  a = NaN;
  b = 1;
  OrdonneReels(a, b);
  EXPECT_EQ(a, 1);
  EXPECT_TRUE(std::isnan(b));
}

} // namespace
