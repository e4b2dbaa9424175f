// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "export/ExportJcamp.h"
#include "export/FormDDE.h"
#include "fakes/FauxExport.h"
#include "fakes/FichiersTest.h"
#include "modele/ValeurManquante.h"
#include "systeme/Identite.h"

using namespace vilmaro;

namespace {

std::vector<std::string> lignes(const std::string& texte) {
  std::vector<std::string> l;
  for (std::size_t debut = 0; debut < texte.size();) {
    const auto fin = texte.find("\r\n", debut);
    EXPECT_NE(fin, std::string::npos) << "every line ends with CR LF";
    if (fin == std::string::npos) break;
    l.push_back(texte.substr(debut, fin - debut));
    debut = fin + 2;
  }
  return l;
}

// The data table's lines: those after the line that announces it, up to "##END=".
std::vector<std::string> table(const std::vector<std::string>& l, const std::string& annonce) {
  std::vector<std::string> t;
  bool dedans = false;
  for (const auto& x : l) {
    if (x == "##END=") dedans = false;
    if (dedans) t.push_back(x);
    if (x == annonce) dedans = true;
  }
  return t;
}

TReleveMesure releve() {
  TReleveMesure r;
  r.mode = TModeAcq::AcqSpectre;
  r.pylex = Tpylex::oZVT2;
  r.date = "2024/03/05 14:07:09";
  r.pose = 20;
  r.nbrePose = 24;
  r.blancAge = 12.5;
  r.noirAge = ValeurManquante;
  return r;
}

TTexteExport spectre(std::vector<double> valeurs, double premier = 400, double pas = 0.8) {
  TTexteExport t;
  t.ModeAcq = TModeAcq::AcqSpectre;
  for (std::size_t i = 0; i < valeurs.size(); ++i)
    t.points.push_back({premier + pas * static_cast<double>(i), valeurs[i]});
  return t;
}

} // namespace

// A whole file: the record as labels, a missing value as "?", a tiny value without an
// exponent (readers split "1e-05" at its "-"), the extremes over the values present.
TEST(ExportJcamp, ASpectrumIsOneBlockWithItsRecord) {
  const std::string octets =
      OctetsJcamp(spectre({ValeurManquante, 0.25, 1.5e-5, -0.0, 2}, 400, 0.5), releve());
  const std::vector<std::string> attendu = {
      "##TITLE=Spectre",
      "##JCAMP-DX=4.24",
      "##DATA TYPE=UV/VIS SPECTRUM",
      "##ORIGIN=Vilmaro " + std::string(versionProgramme()),
      "##OWNER=",
      "##LONGDATE=2024/03/05 14:07:09",
      "##SPECTROMETER/DATA SYSTEM=Pylex ZVT II",
      "##$MODELE=Pylex ZVT II",
      "##$DATE=2024/03/05 14:07:09",
      "##$POSE=20",
      "##$NBRE POSES=24",
      "##$AGE BLANC (S)=12.5",
      "##$AGE NOIR (S)=?",
      "##XUNITS=NANOMETERS",
      "##YUNITS=ABSORBANCE",
      "##XFACTOR=1",
      "##YFACTOR=1",
      "##FIRSTX=400",
      "##LASTX=402",
      "##MINY=0",
      "##MAXY=2",
      "##NPOINTS=5",
      "##DELTAX=0.5",
      "##XYDATA=(X++(Y..Y))",
      "400 ? 0.25 0.000015 0 2",
      "##END=",
  };
  EXPECT_EQ(lignes(octets), attendu);
}

// Transmittance is shown in % and written as the fraction JCAMP means; the values keep
// every digit, and the table's lines stay within 80 columns, each starting at the
// wavelength of its first value.
TEST(ExportJcamp, LongSpectraKeepEveryDigitWithinTheLineWidth) {
  std::vector<double> valeurs;
  for (int i = 0; i < 501; ++i) valeurs.push_back(100.0 / 3 + i * 0.1234567891);
  auto r = releve();
  r.transmittance = true;
  const auto l = lignes(OctetsJcamp(spectre(valeurs), r));
  EXPECT_NE(std::find(l.begin(), l.end(), "##YUNITS=TRANSMITTANCE"), l.end());
  std::size_t n = 0;
  for (const std::string& ligne : table(l, "##XYDATA=(X++(Y..Y))")) {
    EXPECT_LE(ligne.size(), 80u) << ligne;
    EXPECT_EQ(ligne.find_first_of("eE"), std::string::npos) << ligne;
    std::vector<double> nombres;
    for (std::size_t debut = 0; debut < ligne.size();) {
      const auto fin = std::min(ligne.find(' ', debut), ligne.size());
      double v = 0;
      std::from_chars(ligne.data() + debut, ligne.data() + fin, v);
      nombres.push_back(v);
      debut = fin + 1;
    }
    ASSERT_GE(nombres.size(), 2u);
    EXPECT_DOUBLE_EQ(nombres[0], 400 + 0.8 * static_cast<double>(n));
    for (std::size_t k = 1; k < nombres.size(); ++k, ++n)
      EXPECT_EQ(nombres[k], valeurs[n] / 100) << "point " << n;
  }
  EXPECT_EQ(n, valeurs.size());
}

// An emission spectrum is a source's light in % of saturation: arbitrary units, written
// as shown even with the transmittance chosen for the absorbance modes.
TEST(ExportJcamp, AnEmissionSpectrumIsWrittenInArbitraryUnits) {
  auto r = releve();
  r.mode = TModeAcq::AcqEmission;
  r.emission = true;
  r.transmittance = true;
  const auto l = lignes(OctetsJcamp(spectre({12.5, 74.75, 3}, 540, 1), r));
  EXPECT_NE(std::find(l.begin(), l.end(), "##YUNITS=ARBITRARY UNITS"), l.end());
  EXPECT_NE(std::find(l.begin(), l.end(), "##MAXY=74.75"), l.end());
  EXPECT_EQ(table(l, "##XYDATA=(X++(Y..Y))"), std::vector<std::string>{"540 12.5 74.75 3"});
}

// A scale whose steps differ (a fitted curve) cannot be the compact table: every point
// is written with its own wavelength.
TEST(ExportJcamp, AnUnevenScaleWritesEveryPair) {
  TTexteExport t;
  t.points = {{400, 0.1}, {400.8, 0.2}, {401.7, ValeurManquante}};
  const auto l = lignes(OctetsJcamp(t, releve()));
  EXPECT_EQ(table(l, "##XYPOINTS=(XY..XY)"),
            (std::vector<std::string>{"400, 0.1", "400.8, 0.2", "401.7, ?"}));
  EXPECT_EQ(std::find(l.begin(), l.end(), "##XYDATA=(X++(Y..Y))"), l.end());
}

// A series is a link block holding one block per stored spectrum, each with the record,
// its number and its own time or typed value.
TEST(ExportJcamp, ASeriesIsALinkBlockOfOneBlockPerSpectrum) {
  TSerieSpectres s;
  s.lambdas = {400, 400.8, 401.6};
  s.spectres = {{0.1, 0.2, 0.3}, {1.1, ValeurManquante, 1.3}};
  s.parametres = {0, 30.5};
  struct Cas {
    TModeAcq mode;
    TVoieExport parametre;
    std::vector<std::string> propres; // the second block's own labels
  };
  const Cas cas[] = {
      {TModeAcq::AcqTempsSpectre, {"t", "s", "durée"}, {"##$TEMPS=30.5", "##$UNITE TEMPS=s"}},
      {TModeAcq::AcqClavierSpectre,
       {"c", "mmol/L", "concentration"},
       {"##$GRANDEUR SAISIE=c", "##$UNITE SAISIE=mmol/L", "##$VALEUR SAISIE=30.5"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.parametre.nom);
    s.parametre = c.parametre;
    auto r = releve();
    r.mode = c.mode;
    const auto l = lignes(OctetsJcamp(s, r));
    ASSERT_GE(l.size(), 5u);
    EXPECT_EQ(l[0], "##TITLE=Serie de 2 spectres");
    EXPECT_EQ(l[2], "##DATA TYPE=LINK");
    EXPECT_EQ(std::count(l.begin(), l.end(), "##BLOCKS=2"), 1);
    EXPECT_EQ(std::count(l.begin(), l.end(), "##DATA TYPE=UV/VIS SPECTRUM"), 2);
    EXPECT_EQ(std::count(l.begin(), l.end(), "##$MODELE=Pylex ZVT II"), 2);
    EXPECT_EQ(std::count(l.begin(), l.end(), "##END="), 3); // two blocks and the link
    EXPECT_EQ(l.back(), "##END=");
    const auto deuxieme = std::find(l.begin(), l.end(), "##BLOCK_ID=2");
    ASSERT_NE(deuxieme, l.end());
    EXPECT_EQ(*(deuxieme - 6),
              "##TITLE=Spectre 2 : " + c.parametre.nom + " = 30.5 " + c.parametre.unite);
    for (const auto& propre : c.propres)
      EXPECT_NE(std::find(deuxieme, l.end(), propre), l.end()) << propre;
    EXPECT_NE(std::find(deuxieme, l.end(), "400 1.1 ? 1.3"), l.end());
  }
}

namespace {

class Source : public ISourceExport {
public:
  TModeAcq ModeAcq() const override { return mode; }
  TTexteExport Texte() const override { return texte; }
  TSerieSpectres Serie() const override { return serie; }
  TReleveMesure Releve() const override { return releve(); }
  TModeAcq mode = TModeAcq::AcqTempsSpectre;
  TTexteExport texte = spectre({0.1, 0.2});
  TSerieSpectres serie;
};

struct AvecSource {
  Source source;
};
struct Banc : AvecSource, BancExport {
  Banc() : BancExport(source) {}
};

} // namespace

// Only spectra with a value go to the file; a refusal shows why and writes nothing.
TEST(EcritJcamp, RefusesWithoutASpectrumAndWritesNothing) {
  const test::TDossierTemporaire temporaire("jcamp");
  const std::string chemin = temporaire.chemin() + "a.jdx";
  struct Cas {
    const char* nom;
    TModeAcq mode;
    std::vector<std::vector<double>> spectres;
    TMessage refus;
  };
  const Cas cas[] = {
      {"cinetique", TModeAcq::AcqTempsAbs, {{0.1}}, TMessage::JcampHorsSpectre},
      {"clavier", TModeAcq::AcqClavier, {{0.1}}, TMessage::JcampHorsSpectre},
      {"serie vide", TModeAcq::AcqTempsSpectre, {}, TMessage::JcampSansSpectre},
      {"serie sans valeur",
       TModeAcq::AcqClavierSpectre,
       {{ValeurManquante}},
       TMessage::JcampSansSpectre},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Banc b;
    b.source.mode = c.mode;
    b.source.serie.lambdas = {400};
    b.source.serie.spectres = c.spectres;
    EXPECT_EQ(b.dde.RefusJcamp(), Texte(c.refus));
    EXPECT_FALSE(b.dde.EcritJcamp(chemin));
    EXPECT_EQ(b.dialogues.erreurs, std::vector<std::string>{Texte(c.refus)});
    EXPECT_NE(::access(chemin.c_str(), F_OK), 0);
  }
  Banc b;
  b.source.mode = TModeAcq::AcqSpectre;
  b.source.texte = spectre({ValeurManquante, ValeurManquante});
  EXPECT_EQ(b.dde.RefusJcamp(), Texte(TMessage::JcampSansSpectre));
}

// "Enregistrer les données" with a ".jdx" name writes JCAMP-DX, not the series data file
// beside it, and leaves the run unsaved: the program cannot read the spectra back.
TEST(EcritJcamp, TheSaveDialogsJdxNameWritesTheSpectra) {
  const test::TDossierTemporaire temporaire("jcamp");
  const std::string d = temporaire.chemin();
  Banc b;
  b.source.serie.lambdas = {400, 400.8};
  b.source.serie.spectres = {{0.1, 0.2}, {0.3, 0.4}, {0.5, 0.6}};
  b.source.serie.parametres = {0, 10, 20};
  int enregistrements = 0;
  b.dde.apresEnregistrement = [&] { ++enregistrements; };
  b.hote.fichier = d + "serie.JDX";
  b.dde.FileSaveBtnClick();
  EXPECT_TRUE(b.dialogues.erreurs.empty());
  EXPECT_EQ(b.dde.DernierFichier(), d + "serie.JDX");
  EXPECT_EQ(b.dde.DerniersBlocs(), 3u);
  EXPECT_EQ(::access((d + "serie.kvx").c_str(), F_OK), -1);
  const std::string texte = test::LitFichier(d + "serie.JDX");
  EXPECT_EQ(texte.rfind("##TITLE=Serie de 3 spectres\r\n", 0), 0u);
  EXPECT_EQ(enregistrements, 0);
}
