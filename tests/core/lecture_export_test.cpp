// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "acquisition/Acquisition.h"
#include "export/EcritureFichier.h"
#include "export/LectureExport.h"
#include "export/SerieTabulee.h"
#include "fakes/SeparateursTest.h"
#include "modele/ValeurManquante.h"

using namespace vilmaro;

namespace {

// Builds the two-column text of one mode. Keyboard mode has six points, the last with
// ValeurManquante, plus two computed rows. Absolute time has 40 decaying points and two markers,
// one without a label. Any other mode has 501 points from 400 to 800 nm in steps of 0.8, with
// point 7 missing.
TTexteExport texte(TModeAcq mode, bool transmittance) {
  TTexteExport d;
  d.ModeAcq = mode;
  d.Y = transmittance ? TVoieExport{"T", "%", "transmittance"} : TVoieExport{"A", "", ""};
  // An emission spectrum's light, whatever the measurement chosen.
  if (mode == TModeAcq::AcqEmission) d.Y = {"I", "%", ""};
  switch (mode) {
  case TModeAcq::AcqClavier:
    d.X = {"Cu²", "mmol/L", "concentration en ions cuivre"};
    for (int i = 0; i < 5; ++i) d.points.push_back({0.2 * i, 0.123456 * i});
    d.points.push_back({1.5, ValeurManquante});
    d.calculs = {{0.75, 0.4}, {1.25e-7, 1.5e12}};
    break;
  case TModeAcq::AcqTempsAbs:
    d.X = {"t", "s", "durée"};
    for (int i = 0; i < 40; ++i) d.points.push_back({3.0 * i, 1.9 * std::exp(-0.01 * i)});
    // Marker positions are floats, so the error case below with a position of 1E276, readable as a
    // double, is refused when read.
    d.reperes = {{12.5f, "ajout du réactif"}, {61.25f, ""}};
    break;
  default:
    d.X = {"\u02C6", "nm", "Longueur d'onde"};
    for (int i = 0; i <= 500; ++i)
      d.points.push_back({400 + 0.8 * i, i == 7 ? ValeurManquante : 0.002 * i - 0.1});
    break;
  }
  d.pylex = Tpylex::oZVK;
  d.cheminExecutable = "/opt/vilmaro/bin/vilmaro";
  return d;
}

// Four spectra of 200 points from 400.4 nm in steps of 0.98. Spectrum k is 0.01·i·k, so the first
// is all zeros, and spectrum 2 lacks its first three values. The parameter is a time (0, 30, 60,
// 90 s) for a time series and a concentration otherwise.
TSerieSpectres serie(TModeAcq mode) {
  TSerieSpectres s;
  s.parametre = mode == TModeAcq::AcqTempsSpectre ? TVoieExport{"t", "s", "durée"}
                                                  : TVoieExport{"c", "mol/L", "concentration"};
  for (int i = 0; i < 200; ++i) s.lambdas.push_back(400.4 + 0.98 * i);
  for (int k = 0; k < 4; ++k) {
    std::vector<double> v;
    for (int i = 0; i < 200; ++i) v.push_back(k == 2 && i < 3 ? ValeurManquante : 0.01 * i * k);
    s.spectres.push_back(v);
    s.parametres.push_back(mode == TModeAcq::AcqTempsSpectre ? 30.0 * k : 0.002 * k);
  }
  s.pylex = Tpylex::oAmbulant;
  s.cheminExecutable = "/opt/vilmaro/bin/vilmaro";
  return s;
}

// Expects no error and falls back to an empty TExportLu, so a failed read shows up as mismatched
// fields rather than as an access to an empty optional.
TExportLu relu(const std::string& octets) {
  const auto r = LitExport(octets);
  EXPECT_EQ(r.erreur, "");
  return r.lu.value_or(TExportLu{});
}

} // namespace

// Every text variant of the two-column modes: the file, the clipboard's preamble,
// the analysis program's tail, in both decimal separators (the markers follow the user's).
TEST(LitExport, TheTextOfEachModeReadsBackToTheSameBytes) {
  // Each separator's pass keeps its SeparateursTest alive for the whole body; the 2 × 4 × 2 × 2 ×
  // 2 × 2 combinations are each read back in two encodings.
  for (const char separateur : {'.', ','}) {
    const SeparateursTest separateurs(separateur);
    for (const TModeAcq mode :
         {TModeAcq::AcqClavier, TModeAcq::AcqTempsAbs, TModeAcq::AcqSpectre, TModeAcq::AcqEmission})
      for (const bool transmittance : {false, true})
        for (const bool DDE : {false, true})
          for (const bool preambule : {false, true})
            for (const bool constante : {false, true}) {
              SCOPED_TRACE(testing::Message()
                           << NomModeAcq(mode) << " T=" << transmittance << " DDE=" << DDE
                           << " preambule=" << preambule << " constante=" << constante
                           << " sep=" << separateur);
              const TTexteExport d = texte(mode, transmittance);
              // The constant's value is kept as text with its spaces and comma. A new page is
              // chosen only with both a preamble and a constant, so every other case uses the
              // new-file choice.
              TPageExport page{"TP du mardi ; groupe 3", constante ? "Température" : "",
                               constante ? "°C" : "", constante ? " 21,5 " : "",
                               preambule && constante ? TChoixCurvalis::cfNouvellePage
                                                      : TChoixCurvalis::cfNouveauFichier};
              const auto lignes = LignesTexte(d, page, DDE, preambule);
              // The file is Windows-1252; a clipboard text saved elsewhere is UTF-8.
              for (const bool utf8 : {false, true}) {
                const std::string octets = utf8 ? JoindreLignes(lignes) : OctetsExport(lignes);
                const TExportLu lu = relu(octets);
                EXPECT_EQ(lu.genre, TGenreExport::geTexte);
                EXPECT_EQ(lu.ModeAcq, mode);
                EXPECT_EQ(lu.texte.X.nom, d.X.nom);
                EXPECT_EQ(lu.texte.X.unite, d.X.unite);
                EXPECT_EQ(lu.texte.X.signif, d.X.signif);
                EXPECT_EQ(lu.texte.Y.nom, d.Y.nom);
                EXPECT_EQ(lu.DDE, DDE);
                EXPECT_EQ(lu.avecPreambule, preambule);
                // The comment travels in the preamble only, so it is checked only when one is
                // written.
                if (preambule) {
                  EXPECT_EQ(lu.page.commentaire, page.commentaire);
                }
                // The model is read back only from a preamble that opens a new file.
                if (preambule && page.choix == TChoixCurvalis::cfNouveauFichier) {
                  EXPECT_EQ(lu.pylex, Tpylex::oZVK);
                }
                // The constant's name and the markers come back only in the DDE form.
                if (DDE && constante) {
                  EXPECT_EQ(lu.page.nomConstante, "Température");
                }
                if (DDE) {
                  EXPECT_EQ(lu.texte.reperes.size(), d.reperes.size());
                }
                // Keyboard mode's computed rows are read back as further points, 6 + 2 = 8; in the
                // other modes only d.points count, 40 or 501.
                const std::size_t rangees =
                    d.points.size() + (mode == TModeAcq::AcqClavier ? d.calculs.size() : 0);
                EXPECT_EQ(lu.texte.points.size(), rangees);
                // Writing what was read must give the same bytes, whichever of the two encodings
                // they came in.
                EXPECT_EQ(OctetsExportLu(lu), octets);
              }
            }
  }
}

TEST(LitExport, TheDataFileAndTheTabulatedSeriesReadBackToTheSameBytes) {
  // With 0 pages only the header is written, 1 page drops the second page that names the model,
  // and 4 keeps the series whole.
  for (const TModeAcq mode : {TModeAcq::AcqTempsSpectre, TModeAcq::AcqClavierSpectre})
    for (const bool transmittance : {false, true})
      for (const std::size_t pages : {0u, 1u, 4u}) {
        SCOPED_TRACE(testing::Message()
                     << NomModeAcq(mode) << " T=" << transmittance << " pages=" << pages);
        TSerieSpectres s = serie(mode);
        s.isTransmittance = transmittance;
        s.nomMesure = transmittance ? "T" : "A";
        // Spectra and parameters are cut together, so the two stay the same length.
        s.spectres.resize(pages);
        s.parametres.resize(pages);

        const std::string kvx = OctetsExport(LignesFichierCurvalis(s));
        const TExportLu lu = relu(kvx);
        EXPECT_EQ(lu.genre, TGenreExport::geCurvalis);
        EXPECT_EQ(lu.ModeAcq, mode);
        EXPECT_EQ(lu.serie.isTransmittance, transmittance);
        EXPECT_EQ(lu.serie.parametre.signif, s.parametre.signif);
        EXPECT_EQ(lu.serie.spectres.size(), pages);
        // With no page no wavelength is written, so none can be read back.
        if (pages > 0) {
          EXPECT_EQ(lu.serie.lambdas.size(), s.lambdas.size());
        }
        // The model appears only in the second page's comment.
        if (pages > 1) {
          EXPECT_EQ(lu.pylex, Tpylex::oAmbulant);
        }
        // Spectrum 2 begins with a missing value, which must come back as ValeurManquante and not
        // as zero.
        if (pages > 2) {
          EXPECT_EQ(lu.serie.spectres[2][0], ValeurManquante);
        }
        EXPECT_EQ(OctetsExportLu(lu), kvx);

        // The tabulated form of the same series is another genre, read by the same LitExport.
        const std::string tabulee = JoindreLignes(LignesSerieTabulee(s));
        const TExportLu lt = relu(tabulee);
        EXPECT_EQ(lt.genre, TGenreExport::geSerieTabulee);
        EXPECT_EQ(lt.ModeAcq, mode);
        EXPECT_EQ(lt.serie.parametre.nom, s.parametre.nom);
        EXPECT_EQ(lt.serie.parametre.unite, s.parametre.unite);
        EXPECT_EQ(lt.serie.parametres, s.parametres);
        EXPECT_EQ(OctetsExportLu(lt), tabulee);
      }
}

// A data file of the most spectra, in Windows-1252, is decoded by blocks of lines: the
// pages' « £ », in every block, and the rest read back the same.
TEST(LitExport, ALargeWindows1252FileReadsBackToTheSameBytes) {
  // Every spectrum and every point the constants allow, each worth 0.5; the parameter's name and
  // meaning hold non-ASCII characters.
  TSerieSpectres s = serie(TModeAcq::AcqClavierSpectre);
  s.parametre = {"cé", "mol/L", "concentration en ions cuivre(ΙΙ) ajoutée"};
  s.lambdas.clear();
  for (std::size_t i = 0; i < NbrePointsSpectre; ++i) s.lambdas.push_back(400 + 0.8 * i);
  s.spectres.assign(TAcquisition::NbreMaxiSpectres, std::vector<double>(NbrePointsSpectre, 0.5));
  s.parametres.assign(TAcquisition::NbreMaxiSpectres, 0.25);
  const std::string kvx = OctetsExport(LignesFichierCurvalis(s));
  // The size guard keeps the test meaningful: the file must be larger than 128 KiB.
  ASSERT_GT(kvx.size(), 2u * 64 * 1024);
  const TExportLu lu = relu(kvx);
  // The bytes come from OctetsExport, not UTF-8, and the reader must record that for the rewrite
  // to match.
  EXPECT_FALSE(lu.utf8);
  EXPECT_EQ(lu.serie.parametre.nom, "cé");
  EXPECT_EQ(lu.serie.spectres.size(), s.spectres.size());
  EXPECT_EQ(OctetsExportLu(lu), kvx);
}

// The series' quantity keeps its name and unit through the tabulated text whatever
// brackets the name holds.
TEST(LitExport, TheSeriesQuantitysNameAndUnitReadBackAsWritten) {
  // Each name holds brackets that could be taken for the unit's, such as "a (b)" with no unit or
  // an unclosed "T(K"; the text must still keep apart what is name and what is unit.
  const std::pair<std::string, std::string> cas[] = {{"c", "mol/L"},    {"c", ""},     {"x ()", ""},
                                                     {"x ()", "mol/L"}, {"a (b)", ""}, {"T(K", ""}};
  for (const auto& [nom, unite] : cas) {
    SCOPED_TRACE(nom + " | " + unite);
    TSerieSpectres s = serie(TModeAcq::AcqClavierSpectre);
    s.parametre.nom = nom;
    s.parametre.unite = unite;
    const std::string tabulee = JoindreLignes(LignesSerieTabulee(s));
    const TExportLu lu = relu(tabulee);
    EXPECT_EQ(lu.serie.parametre.nom, nom);
    EXPECT_EQ(lu.serie.parametre.unite, unite);
    EXPECT_EQ(OctetsExportLu(lu), tabulee);
  }
}

// Files the program did not write, damaged or cut: the line that is wrong, nothing read.
// A kinetics at several wavelengths: a column more per wavelength, named with it, read back
// as the further series and written again to the same bytes.
TEST(LitExport, AKineticsAtSeveralWavelengthsReadsBackItsColumns) {
  for (const bool transmittance : {false, true})
    for (const bool DDE : {false, true})
      for (const bool preambule : {false, true}) {
        SCOPED_TRACE(testing::Message()
                     << "T=" << transmittance << " DDE=" << DDE << " preambule=" << preambule);
        TTexteExport d = texte(TModeAcq::AcqTempsAbs, transmittance);
        // Two further wavelengths, each with a copy of Y's channel and its own values, the fourth
        // of them missing.
        for (const double lambda : {450.25, 531.0}) {
          auto& a = d.autres.emplace_back();
          a.voie = d.Y;
          a.lambda = lambda;
          for (std::size_t k = 0; k < d.points.size(); ++k)
            a.valeurs.push_back(k == 3 ? ValeurManquante : lambda / 1000 + 0.01 * k);
        }
        const std::string octets = OctetsExport(LignesTexte(d, TPageExport{}, DDE, preambule));
        const TExportLu lu = relu(octets);
        EXPECT_EQ(lu.ModeAcq, TModeAcq::AcqTempsAbs);
        ASSERT_EQ(lu.texte.autres.size(), 2u);
        for (std::size_t s = 0; s < 2; ++s) {
          EXPECT_EQ(lu.texte.autres[s].lambda, d.autres[s].lambda);
          EXPECT_EQ(lu.texte.autres[s].voie.nom, d.Y.nom);
          EXPECT_EQ(lu.texte.autres[s].voie.unite, d.Y.unite);
          const auto& v = lu.texte.autres[s].valeurs;
          ASSERT_EQ(v.size(), d.autres[s].valeurs.size());
          for (std::size_t k = 0; k < v.size(); ++k)
            EXPECT_NEAR(v[k], d.autres[s].valeurs[k], 1e-6) << k; // written to 7 digits
        }
        EXPECT_EQ(OctetsExportLu(lu), octets);
      }
}

TEST(LitExport, AnythingElseNamesTheWrongLine) {
  // A time series of four 200-point pages and a 40-point kinetics are the sound files that the
  // damaged cases start from.
  TSerieSpectres s = serie(TModeAcq::AcqTempsSpectre);
  const std::string kvx = OctetsExport(LignesFichierCurvalis(s));
  const std::string txt =
      OctetsExport(LignesTexte(texte(TModeAcq::AcqTempsAbs, false), TPageExport{}, false, false));
  // The second page's first wavelength differs from the first page's.
  std::string autreLambda = kvx;
  {
    const std::string motif = "\r\n400.4\t";
    const auto premier = autreLambda.find(motif);
    const auto second = autreLambda.find(motif, premier + 1);
    autreLambda.replace(second, motif.size(), "\r\n400.5\t");
  }
  std::string rangeeFausse = txt;
  rangeeFausse.replace(rangeeFausse.find("\r\n3\t"), 4, "\r\n3x\t");
  std::string rangeeCourte = txt;
  rangeeCourte.replace(rangeeCourte.find("\r\n6\t"), 4, "\r\n6");
  // A kinetics one point over the mode's 1025, and much more after it.
  std::string tropDePoints = "t\tA\r\ns\t\r\ndurée\t\r\n";
  for (int i = 0; i < 3000; ++i) tropDePoints += std::to_string(i) + "\t0.5\r\n";
  // A tabulated series of one spectrum with a row of many columns.
  std::string colonnes = "λ (nm) \\ t (s)\t0\n400\t0.1\n401";
  for (int i = 0; i < 5000; ++i) colonnes += "\t0.2";
  colonnes += "\n";
  // A header of 40 parameter columns, more than the limit of 32 spectra.
  std::string spectres = "λ (nm) \\ t (s)";
  for (int i = 0; i < 40; ++i) spectres += "\t" + std::to_string(i);
  spectres += "\n400" + std::string(40, '\t') + "\n";

  struct Cas {
    std::string nom;
    std::string octets;
    std::string message;
  };
  // An empty message only requires the error to name a line: where a cut inside a row fails
  // depends on the byte it falls on.
  const std::vector<Cas> cas = {
      {"empty", "", "Ligne 1 : fichier vide"},
      {"some other text", "Bonjour\r\n", "Ligne 2 : fin de fichier inattendue (fichier tronqué)"},
      {"a spreadsheet", "t (s),A\r\n0,0.1\r\n", "Ligne 2 : commentaire de l'acquisition attendu"},
      {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 17),
       "Ligne 2 : commentaire de l'acquisition attendu"},
      {"the header cut", kvx.substr(0, 200),
       "Ligne 21 : fin de fichier inattendue (fichier tronqué)"},
      {"cut inside a row", kvx.substr(0, kvx.size() - 300), ""},
      {"cut at a line end", kvx.substr(0, kvx.rfind("&1 VALEUR CONST")),
       "Ligne 850 : fin de fichier inattendue (fichier tronqué)"},
      {"a wavelength changed", autreLambda,
       "Ligne 240 : longueur d'onde différente de celle du premier spectre"},
      {"a number damaged", rangeeFausse, "Ligne 5 : nombre illisible « 3x »"},
      {"a row without its tab", rangeeCourte,
       "Ligne 6 : deux nombres séparés par une tabulation attendus"},
      {"a count that is no number",
       kvx.substr(0, kvx.find("&200 VALEUR VAR")) + "&2x0 VALEUR VAR\r\n",
       "Ligne 34 : nombre de lignes illisible"},
      {"a marker beyond a float's range (found by fuzzing)",
       "t\tA\r\ns\t\r\ndurée\t\r\n0\t0.1\r\n&1 NOMX\r\nt\r\n&1 NOMY\r\nA\r\n&1 "
       "REPERE\r\n1E276\tx\r\n",
       "Ligne 10 : position du repère hors limites"},
      {"one point too many for the mode", tropDePoints,
       "Ligne 1029 : plus de 1025 points dans ce mode"},
      {"a row of too many columns", colonnes, "Ligne 3 : 2 colonnes attendues"},
      {"a series of too many spectra", spectres, "Ligne 1 : plus de 32 spectres"},
      {"a measure that is neither A nor T nor I", "t\tpH\r\ns\t\r\ndurée\t\r\n0\t7\r\n",
       "Ligne 1 : absorbance « A », transmittance « T » ou intensité « I » attendue en seconde "
       "colonne"},
      {"a further column of another quantity",
       "t\tA\tB (450 nm)\r\ns\t\t\r\ndurée\t\t\r\n0\t0.1\t0.2\r\n",
       "Ligne 1 : « A (λ nm) » attendu en colonne 3"},
      {"a further wavelength that is no number",
       "t\tA\tA (bleu nm)\r\ns\t\t\r\ndurée\t\t\r\n0\t0.1\t0.2\r\n",
       "Ligne 1 : « A (λ nm) » attendu en colonne 3"},
      {"a further wavelength outside a kinetics",
       "c\tA\tA (450 nm)\r\nmol/L\t\t\r\nc\t\t\r\n0\t0.1\t0.2\r\n",
       "Ligne 1 : « A (λ nm) » attendu en colonne 3"},
      {"a row without its further column", "t\tA\tA (450 nm)\r\ns\t\t\r\ndurée\t\t\r\n0\t0.1\r\n",
       "Ligne 4 : 3 colonnes attendues"},
      {"more wavelengths than a kinetics reads",
       "t\tA\tA (450 nm)\tA (500 nm)\tA (550 nm)\r\ns\t\t\t\t\r\ndurée\t\t\t\t\r\n",
       "Ligne 1 : les noms des deux grandeurs attendus"},
      {"an intensity against time", "t\tI\r\ns\t%\r\ndurée\t\r\n0\t7\r\n",
       "Ligne 1 : absorbance « A », transmittance « T » ou intensité « I » attendue en seconde "
       "colonne"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const auto r = LitExport(c.octets);
    // No case may yield a partial result along with its error.
    EXPECT_FALSE(r.lu.has_value());
    if (c.message.empty())
      EXPECT_TRUE(r.erreur.starts_with("Ligne ")) << r.erreur;
    else
      EXPECT_EQ(r.erreur, c.message);
  }
}

TEST(NombreLu, WhatTheExportsWriteWithEitherSeparator) {
  // An empty field is a missing value, not a failure, since the exports write missing points that
  // way.
  EXPECT_EQ(NombreLu(""), ValeurManquante);
  EXPECT_EQ(NombreLu("-0.5"), -0.5);
  EXPECT_EQ(NombreLu("0,5"), 0.5);
  EXPECT_EQ(NombreLu("1.2346E5"), 1.2346e5);
  EXPECT_EQ(NombreLu("1E-07"), 1e-7);
  // Only the forms the exports write are accepted: a capital E, no sign but minus, no space,
  // digits on both sides of a single separator, and a finite value, so 1E999 is refused.
  for (const char* faux :
       {"1e5", "0x10", "inf", "nan", " 1", "1 ", "+1", "1.", ".5", "1E", "1,2,3", "2k", "1E999"})
    EXPECT_FALSE(NombreLu(faux).has_value()) << faux;
}
