// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own file at the level of its bytes: numbers read back bit for bit, texts in
// UTF-8 and every field of a run through the writer and the reader.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "fichier/FichierVilmaro.h"
#include "modele/ValeurManquante.h"

using namespace vilmaro;

namespace {

TrunVilmaro runGarni() {
  TrunVilmaro r;
  r.programme = "test";
  r.date = 1765000000000;
  r.mode = TModeAcq::AcqTempsAbs;
  r.Nbre = 3;
  r.voieAbscisse = 1;
  r.voies[1] = TvoieVilmaro{"t", "s", "durée", 0, 120, true, 3, 6, {0, 3, 6}};
  // Values whose shortest writing is not their first one, the missing value, the smallest
  // normal and subnormal doubles, and a negative zero.
  r.voies[3] = TvoieVilmaro{"A",
                            "",
                            "absorbance",
                            -0.1,
                            1.9,
                            true,
                            0.1 + 0.2,
                            1.0 / 3,
                            {0.1 + 0.2, ValeurManquante, std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::denorm_min(), -0.0, 1e300, 2.5e-7}};
  r.reperes = {{12.5f, "ajout d'acide « HCl »"}, {0.1f, ""}};
  r.references.modele = Tpylex::oZVK;
  r.references.indiceVert = 154;
  r.references.lambdaFiltreVert = 534;
  r.references.deltatCCD = 52;
  r.references.rangees[0] = {1, 2, 3000000};
  r.references.dateBlanc = 1764999990000;
  r.references.deriveLampe = -0.25;
  r.references.derniereMesure = 4;
  r.spectres = {{0.5, 0.25}, {}};
  r.sombres = {0, 2};
  r.duree = 120;
  r.deltat = 3;
  r.nombre = 40;
  r.deltaAbsMax = 0.1;
  r.ordre = 1;
  r.pente = 51.2;
  r.calculs = {{0.001, 0.0512}};
  r.note = "Groupe 3 — cuve n° 2\nligne deux";
  return r;
}

std::uint64_t bits(double v) {
  return std::bit_cast<std::uint64_t>(v);
}

} // namespace

TEST(FichierVilmaro, EveryFieldReadsBackAndNumbersBitForBit) {
  const TrunVilmaro avant = runGarni();
  const std::string octets = OctetsVilmaro(avant);
  // The format's mark opens the file: the desktop's type knows it by that.
  EXPECT_EQ(octets.rfind("{\n \"format\": \"vilmaro\",\n \"version\": 1,", 0), 0u) << octets;
  EXPECT_TRUE(EstFichierVilmaro(octets));
  const TlectureVilmaro lu = LitVilmaro(octets);
  ASSERT_TRUE(lu.run) << lu.erreur;
  const TrunVilmaro& r = *lu.run;
  const auto& a = avant.voies[3].valeurs;
  const auto& b = r.voies[3].valeurs;
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(bits(a[i]), bits(b[i])) << i;
  EXPECT_EQ(bits(r.voies[3].valeurCourante), bits(0.1 + 0.2));
  EXPECT_EQ(bits(r.voies[3].valeurAff), bits(1.0 / 3));
  EXPECT_EQ(r.mode, TModeAcq::AcqTempsAbs);
  EXPECT_EQ(r.Nbre, 3);
  EXPECT_EQ(r.voies[1].signif, "durée");
  ASSERT_EQ(r.reperes.size(), 2u);
  EXPECT_EQ(r.reperes[0].Valeur, 12.5f);
  EXPECT_EQ(r.reperes[1].Valeur, 0.1f);
  EXPECT_EQ(r.reperes[0].Text, "ajout d'acide « HCl »");
  EXPECT_EQ(r.references.modele, Tpylex::oZVK);
  EXPECT_EQ(r.references.rangees[0], (std::vector<std::int32_t>{1, 2, 3000000}));
  EXPECT_EQ(r.references.dateBlanc, avant.references.dateBlanc);
  EXPECT_FALSE(r.references.dateNoir);
  EXPECT_EQ(r.references.deriveLampe, -0.25);
  EXPECT_EQ(r.references.derniereMesure, 4);
  EXPECT_EQ(r.spectres, avant.spectres);
  EXPECT_EQ(r.sombres, avant.sombres);
  EXPECT_EQ(r.ordre, 1);
  EXPECT_EQ(r.calculs, avant.calculs);
  EXPECT_EQ(r.note, avant.note);
  // Written again, the same bytes.
  EXPECT_EQ(OctetsVilmaro(r), octets);
}

TEST(FichierVilmaro, NonFiniteNumbersAndBadUtf8StillWrite) {
  TrunVilmaro r = runGarni();
  r.voies[3].valeurs = {std::nan(""), std::numeric_limits<double>::infinity()};
  r.note = std::string("caf\xe9", 4); // Windows-1252, not UTF-8
  const TlectureVilmaro lu = LitVilmaro(OctetsVilmaro(r));
  ASSERT_TRUE(lu.run) << lu.erreur;
  EXPECT_TRUE(std::isnan(lu.run->voies[3].valeurs[0]));
  EXPECT_TRUE(std::isnan(lu.run->voies[3].valeurs[1]));
  EXPECT_EQ(lu.run->note, "caf\xef\xbf\xbd");
}

TEST(FichierVilmaro, OutOfRangeIndexesAreRefusedByName) {
  const std::string bon = OctetsVilmaro(runGarni());
  const struct {
    std::string avant, apres, pourquoi;
  } cas[] = {
      {"\"indiceVert\": 154", "\"indiceVert\": 501",
       "« references.indiceVert » est hors de sa plage"},
      {"\"modele\": \"ZVK\"", "\"modele\": \"ZVK9\"", "« references.modele » est hors de sa plage"},
      {"\"ordre\": 1", "\"ordre\": 3", "« analyse.ordre » est hors de sa plage"},
      {"\"voieAbscisse\": 1", "\"voieAbscisse\": -1", "« voieAbscisse » est hors de sa plage"},
      {"\"Nbre\": 3", "\"Nbre\": 3.5", "« Nbre » n'a pas le type attendu"},
  };
  for (const auto& c : cas) {
    std::string octets = bon;
    const auto p = octets.find(c.avant);
    ASSERT_NE(p, std::string::npos) << c.avant;
    octets.replace(p, c.avant.size(), c.apres);
    const TlectureVilmaro lu = LitVilmaro(octets);
    EXPECT_FALSE(lu.run) << c.apres;
    EXPECT_EQ(lu.erreur, c.pourquoi);
  }
}

// A kinetics at several wavelengths writes its further series in a field of their own,
// which a run of one wavelength does not write (its file keeps its bytes), and which a
// reader bounds and checks like the rest.
TEST(FichierVilmaro, FurtherWavelengthsAreAnOptionalFieldReadBackAsWritten) {
  const std::string un = OctetsVilmaro(runGarni());
  EXPECT_EQ(un.find("\"series\""), std::string::npos);
  TrunVilmaro avant = runGarni();
  avant.series = {
      {450.25,
       TvoieVilmaro{"A", "", "absorbance", 0, 2, true, 0.3, 0.3, {0.1, ValeurManquante, 0.3}}},
      {531, TvoieVilmaro{"A", "", "absorbance", 0, 2, true, 0, 0, {0.5}}}};
  const std::string octets = OctetsVilmaro(avant);
  const TlectureVilmaro lu = LitVilmaro(octets);
  ASSERT_TRUE(lu.run) << lu.erreur;
  ASSERT_EQ(lu.run->series.size(), 2u);
  EXPECT_EQ(lu.run->series[0].lambda, 450.25);
  EXPECT_EQ(lu.run->series[0].voie.valeurs, avant.series[0].voie.valeurs);
  EXPECT_EQ(lu.run->series[1].voie.valeurs, avant.series[1].voie.valeurs);
  EXPECT_EQ(OctetsVilmaro(*lu.run), octets);
  // The field's own checks: no more series than a kinetics reads, a wavelength.
  TrunVilmaro trop = avant;
  trop.series.push_back(avant.series[1]);
  EXPECT_FALSE(LitVilmaro(OctetsVilmaro(trop)).run);
  std::string sansLambda = octets;
  sansLambda.replace(sansLambda.find("\"lambda\": 450.25"), 16, "\"lambda\": -1");
  const TlectureVilmaro refuse = LitVilmaro(sansLambda);
  EXPECT_FALSE(refuse.run);
  EXPECT_EQ(refuse.erreur, "« series.lambda » est hors de sa plage");
}
