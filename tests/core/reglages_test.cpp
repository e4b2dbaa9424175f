// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "affichage/Graphe.h"
#include "capteur/ConstantesCapteur.h"
#include "fakes/SeparateursTest.h"
#include "modele/ProfilMode.h"
#include "session/Reglages.h"
#include "systeme/FichierIni.h"

using namespace vilmaro;

namespace {

// Stands in for the window: keeps the crosshair, state and geometry, and logs each state or
// geometry setter in ordre so the test can check the order of the calls.
class FenetreFausse : public IFenetreReglages {
public:
  bool avecReticule() const override { return reticule; }
  void setAvecReticule(bool a) override { reticule = a; }
  TetatFenetre etatFenetre() const override { return etat; }
  void setEtatFenetre(TetatFenetre e) override {
    etat = e;
    ordre.push_back("etat");
  }
  TgeometrieFenetre geometrie() const override { return geo; }
  void setGeometrie(const TgeometrieFenetre& g) override {
    geo = g;
    ordre.push_back("geometrie");
  }
  bool reticule = true;
  TetatFenetre etat = TetatFenetre::efNormal;
  // The geometry a load keeps when a stored value is unreadable; its hauteur is 600.
  TgeometrieFenetre geo{600, 806, 40, 50};
  std::vector<std::string> ordre;
};

// The objects of one run of the program, at their creation values.
struct Programme {
  // Declared before valeurs, which holds references to all the other members and is therefore
  // built last.
  TdonneesRun donnees;
  TgrapheZVT graphe{donnees};
  int NumCom = 1;
  std::string nom, unite, comm;
  double deltaAbsMax = 0.1;
  FenetreFausse fenetre;
  TchoixLangue langue = TchoixLangue::Automatique;
  TvaleursReglages valeurs{donnees, graphe, NumCom, nom, unite, comm, deltaAbsMax, fenetre, langue};
  Programme() {
    // Creation values: a scan of 120 in 40 intervals, the step of 3 that the defaults test expects
    // after a load.
    donnees.baseDeTemps().setDureeBalayage(120);
    graphe.setNbreInter(40);
  }
};

struct FiltreVertRestaure {
  // Puts the shared green filter back at its default when the test ends, whatever its outcome, so
  // no other test sees the changed value.
  ~FiltreVertRestaure() { lambdaFiltreVert = lambdaFiltreVertDefaut; }
};

// A settings file read from text, as if loaded from disk.
TFichierIni depuisTexte(const std::string& texte) {
  TFichierIni f;
  f.lisTexte(texte);
  return f;
}

// Gives the section names in written order: the text is split on CRLF and each line starting with
// '[' loses its first and last character, so "[COM]\r\nNum=1\r\n" gives {"COM"}.
std::vector<std::string> sections(const std::string& texte) {
  std::vector<std::string> s;
  std::size_t debut = 0;
  while (debut < texte.size()) {
    const std::size_t fin = texte.find("\r\n", debut);
    const std::string ligne = texte.substr(debut, fin - debut);
    if (!ligne.empty() && ligne.front() == '[') s.push_back(ligne.substr(1, ligne.size() - 2));
    // A last line without CRLF is still read, then the loop stops.
    if (fin == std::string::npos) break;
    debut = fin + 2;
  }
  return s;
}

} // namespace

TEST(Reglages, EveryValueComesBackAfterASaveAndARead) {
  const FiltreVertRestaure restaure;
  // Decimals are written with a comma here, as the saved "0,05" shows.
  const SeparateursTest virgule(',');
  Programme a;
  lambdaFiltreVert = 540;
  a.fenetre.reticule = false;
  a.NumCom = 7;
  a.nom = "V";
  a.unite = "mL";
  // Accents and the semicolon in the comment must come back unchanged.
  a.comm = "TP n°3 ; été";
  a.graphe.avecBeer = false;
  a.graphe.quadrillage = true;
  a.donnees.ModeAcq = TModeAcq::AcqTempsAbs;
  a.donnees.baseDeTemps().setDureeBalayage(600);
  a.graphe.setNbreInter(20);
  a.graphe.DimPoint = 2;
  a.donnees.entreeClavier().nom = "pH";
  a.donnees.entreeClavier().setNomUnite("");
  a.donnees.entreeClavier().signif = "acidité";
  a.donnees.entreeClavier().setMini(1);
  a.donnees.entreeClavier().setMaxi(14);
  Tspectro& s = a.donnees.spectro();
  s.setPylex(Tpylex::oZVK);
  s.indiceVert = 160;
  s.zeroSpectro = 2000;
  s.isTransmittance = true;
  s.couleurSpectro = TcouleurSpectro::csNoirNew;
  a.fenetre.etat = TetatFenetre::efMaximise;
  a.fenetre.geo = {700, 900, 10, 20};
  a.deltaAbsMax = 0.05;

  TFichierIni f;
  SauveReglages(f, a.valeurs);
  EXPECT_NE(f.texte().find("Durée=600\r\n"), std::string::npos);
  EXPECT_NE(f.texte().find("deltaAbsMax=0,05\r\n"), std::string::npos);
  // Reset before the load, so 540 afterwards can only come from the file.
  lambdaFiltreVert = lambdaFiltreVertDefaut;

  Programme b;
  ChargeReglages(depuisTexte(f.texte()), b.valeurs);
  EXPECT_EQ(lambdaFiltreVert, 540);
  EXPECT_FALSE(b.fenetre.reticule);
  EXPECT_EQ(b.NumCom, 7);
  EXPECT_EQ(b.nom, "V");
  EXPECT_EQ(b.unite, "mL");
  EXPECT_EQ(b.comm, "TP n°3 ; été");
  EXPECT_FALSE(b.graphe.avecBeer);
  EXPECT_TRUE(b.graphe.quadrillage);
  EXPECT_EQ(b.donnees.ModeAcq, TModeAcq::AcqTempsAbs);
  EXPECT_DOUBLE_EQ(b.donnees.baseDeTemps().DureeBalayage(), 600);
  EXPECT_EQ(b.graphe.NbreInter(), 20);
  // The step is recomputed from the loaded values: 600 over 20 intervals gives 30.
  EXPECT_DOUBLE_EQ(b.donnees.baseDeTemps().Deltat, 30);
  EXPECT_EQ(b.graphe.DimPoint, 2);
  EXPECT_EQ(b.donnees.entreeClavier().nom, "pH");
  EXPECT_EQ(b.donnees.entreeClavier().signif, "acidité");
  EXPECT_DOUBLE_EQ(b.donnees.entreeClavier().Maxi(), 14);
  const Tspectro& r = b.donnees.spectro();
  EXPECT_EQ(r.pylex(), Tpylex::oZVK);
  EXPECT_EQ(r.indiceVert, 160);
  EXPECT_EQ(r.zeroSpectro, 2000);
  EXPECT_TRUE(r.isTransmittance);
  EXPECT_EQ(r.couleurSpectro, TcouleurSpectro::csNoirNew);
  EXPECT_EQ(b.fenetre.etat, TetatFenetre::efMaximise);
  EXPECT_EQ(b.fenetre.geo, (TgeometrieFenetre{700, 900, 10, 20}));
  // The state changes before the window is moved and sized.
  EXPECT_EQ(b.fenetre.ordre, (std::vector<std::string>{"etat", "geometrie"}));
  EXPECT_DOUBLE_EQ(b.deltaAbsMax, 0.05);
}

// The language setting is written once chosen, read back, and chosen at the next start;
// a file that never had it gets no key.
TEST(Reglages, TheLanguageChosenComesBackAtTheNextStart) {
  Programme a;
  TFichierIni sans;
  SauveReglages(sans, a.valeurs);
  // Automatique on a file without the key writes none.
  EXPECT_EQ(sans.texte().find("Langue"), std::string::npos);

  a.langue = TchoixLangue::Anglais;
  TFichierIni f;
  SauveReglages(f, a.valeurs);
  EXPECT_NE(f.texte().find("Langue=en\r\n"), std::string::npos);
  Programme b;
  ChargeReglages(depuisTexte(f.texte()), b.valeurs);
  EXPECT_EQ(b.langue, TchoixLangue::Anglais);
  // The stored "en" decides, though the other arguments given are French.
  EXPECT_EQ(
      ChoisitLangue(f.ReadString(kSectionLangue, kCleLangue, ""), {"fr", "", "", "fr_FR.UTF-8"}),
      TLangue::Anglais);
  // Back to "automatique": the key stays, saying so.
  b.langue = TchoixLangue::Automatique;
  // g starts from a text already holding the key, so going back to Automatique writes "auto"
  // rather than dropping it.
  TFichierIni g = depuisTexte(f.texte());
  SauveReglages(g, b.valeurs);
  EXPECT_NE(g.texte().find("Langue=auto\r\n"), std::string::npos);
}

TEST(Reglages, ClosingInSpectreKeepsTheScan) {
  // "Spectre" holds the graph's number at its 500 points; the file keeps the
  // scan's, so the next kinetics does not take a point every 0.24 s.
  Programme a;
  a.donnees.baseDeTemps().setDureeBalayage(120);
  a.donnees.baseDeTemps().Deltat = 3;
  // 500 intervals in the graph, yet the file gets 40, the scan's 120 over its step of 3, and the
  // step reads back as 3.
  a.graphe.setNbreInter(500);
  a.donnees.ModeAcq = TModeAcq::AcqSpectre;
  TFichierIni f;
  SauveReglages(f, a.valeurs);
  EXPECT_NE(f.texte().find("Nombre=40\r\n"), std::string::npos) << f.texte();
  Programme b;
  ChargeReglages(depuisTexte(f.texte()), b.valeurs);
  EXPECT_DOUBLE_EQ(b.donnees.baseDeTemps().Deltat, 3);
}

TEST(Reglages, ANewFileHasItsSectionsAndKeysInTheWritingOrder) {
  Programme p;
  TFichierIni f;
  SauveReglages(f, p.valeurs);
  const std::string t = f.texte();
  // A new file gets its sections in this order, and each key pair below keeps its relative order.
  EXPECT_EQ(sections(t),
            (std::vector<std::string>{"Filtre", "COM", "Reticule", "Affichage", "Constante",
                                      "Acquisition", "Balayage", "Window", "Spectro", "Clavier"}));
  const auto avant = [&t](const char* a, const char* b) { return t.find(a) < t.find(b); };
  EXPECT_TRUE(avant("Beer=", "Grille="));
  EXPECT_TRUE(avant("Comm=", "Nom="));
  EXPECT_TRUE(avant("Nombre=", "deltaAbsMax="));
  EXPECT_TRUE(avant("State=", "Height="));
  EXPECT_TRUE(avant("transmittance=", "couleur="));
  // The [Pylex] section is not written.
  EXPECT_EQ(t.find("[Pylex]"), std::string::npos);
  // Not on the ZVT II.
  EXPECT_EQ(t.find("debutZVT"), std::string::npos);

  p.donnees.spectro().setPylex(Tpylex::oZVT);
  TFichierIni zvt;
  SauveReglages(zvt, p.valeurs);
  // The ZVT model gets its start and end keys, one after the other, as 16 and 484.
  EXPECT_NE(zvt.texte().find("debutZVT=16\r\nfinZVT=484\r\n"), std::string::npos);
}

TEST(Reglages, UnknownSectionsAndKeysSurviveASave) {
  Programme p;
  TFichierIni f =
      depuisTexte("[Ports]\r\nCOM1=/tmp/pylex\r\n[Spectro]\r\nautre=5\r\nPylex=0\r\n[Filtre]\r\n"
                  "Vert=534\r\nNote=à garder\r\n");
  // Saving into a loaded file rewrites the known keys; the unknown ones stay and [Ports] stays
  // first.
  SauveReglages(f, p.valeurs);
  EXPECT_EQ(f.ReadString("Ports", "COM1", ""), "/tmp/pylex");
  EXPECT_EQ(f.ReadString("Spectro", "autre", ""), "5");
  EXPECT_EQ(f.ReadString("Filtre", "Note", ""), "à garder");
  EXPECT_EQ(f.texte().rfind("[Ports]", 0), 0u);
}

TEST(Reglages, BadStoredValuesAreCorrected) {
  const FiltreVertRestaure restaure;
  struct Cas {
    std::string texte;
    char separateur;
    std::function<void(Programme&)> verifie;
  };
  const std::vector<Cas> cas = {
      // The green filter stays one the calibration dialog offers.
      {"[Filtre]\nVert=2147483647\n", '.', [](Programme&) { EXPECT_EQ(lambdaFiltreVert, 550); }},
      {"[Filtre]\nVert=900\n", '.', [](Programme&) { EXPECT_EQ(lambdaFiltreVert, 550); }},
      {"[Filtre]\nVert=-40\n", '.', [](Programme&) { EXPECT_EQ(lambdaFiltreVert, 520); }},
      {"[Filtre]\nVert=527\n", '.', [](Programme&) { EXPECT_EQ(lambdaFiltreVert, 527); }},
      {"[Spectro]\nPylex=5\n", '.',
       [](Programme& p) { EXPECT_EQ(p.donnees.spectro().pylex(), Tpylex::oZVK2); }},
      {"[Spectro]\nPylex=6\n", '.',
       [](Programme& p) { EXPECT_EQ(p.donnees.spectro().pylex(), Tpylex::oZVT2); }},
      // The model of Pylex/Type is superseded by Spectro/Pylex, absent here.
      {"[Pylex]\nType=3\n", '.',
       [](Programme& p) { EXPECT_EQ(p.donnees.spectro().pylex(), Tpylex::oZVT2); }},
      {"[Spectro]\nPylex=0\nZero=900\n", '.',
       [](Programme& p) { EXPECT_EQ(p.donnees.spectro().zeroSpectro, 0); }},
      {"[Balayage]\nDurée=0,5\n", ',',
       [](Programme& p) { EXPECT_DOUBLE_EQ(p.donnees.baseDeTemps().DureeBalayage(), 30); }},
      {"[Balayage]\nDurée=abc\nNombre=2000\n", '.',
       [](Programme& p) {
         EXPECT_DOUBLE_EQ(p.donnees.baseDeTemps().DureeBalayage(), 120);
         EXPECT_EQ(p.graphe.NbreInter(), 1024);
       }},
      {"[Spectro]\nPylex=3\ndebutZVT=1\nfinZVT=999\n", '.',
       [](Programme& p) {
         EXPECT_EQ(p.donnees.spectro().debutSpectreZVT, 4);
         EXPECT_EQ(p.donnees.spectro().finSpectreZVT, 484);
       }},
      {"[Acquisition]\nMode=7\n[Window]\nState=9\n", '.',
       [](Programme& p) {
         EXPECT_EQ(p.donnees.ModeAcq, TModeAcq::AcqClavier);
         EXPECT_EQ(p.fenetre.etat, TetatFenetre::efNormal);
       }},
      {"[Acquisition]\nMode=-1\n[Window]\nState=-2\nHeight=x\n", '.',
       [](Programme& p) {
         EXPECT_EQ(p.donnees.ModeAcq, TModeAcq::AcqClavier);
         EXPECT_EQ(p.fenetre.etat, TetatFenetre::efNormal);
         EXPECT_EQ(p.fenetre.geo.hauteur, 600); // the current value
       }},
      {"[Affichage]\nDimPoint=100000\n", '.',
       [](Programme& p) { EXPECT_EQ(p.graphe.DimPoint, 5); }},
      {"[Spectro]\nVert=9999\n", '.',
       [](Programme& p) { EXPECT_EQ(p.donnees.spectro().indiceVert, 0); }},
  };
  // Each case loads into a fresh Programme with its own decimal separator; these texts use bare
  // "\n" line ends and are still read.
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.texte);
    const SeparateursTest separateur(c.separateur);
    Programme p;
    ChargeReglages(depuisTexte(c.texte), p.valeurs);
    c.verifie(p);
  }
}

TEST(Reglages, EveryModeOfTheTableComesBackAndNoOther) {
  for (const TprofilMode& m : profilsModes()) {
    SCOPED_TRACE(m.nom);
    Programme a;
    a.donnees.ModeAcq = m.mode;
    TFichierIni f;
    SauveReglages(f, a.valeurs);
    Programme b;
    // Loaded into a Programme set to spectrum mode, so a mode that did not come back would show
    // for every other entry of the table.
    b.donnees.ModeAcq = TModeAcq::AcqSpectre;
    ChargeReglages(depuisTexte(f.texte()), b.valeurs);
    EXPECT_EQ(b.donnees.ModeAcq, m.mode);
  }
  // The index just past the table is no mode: the first one's.
  Programme p;
  p.donnees.ModeAcq = TModeAcq::AcqSpectre;
  // The mode index one past the end of the table.
  const std::string passe = std::to_string(profilsModes().size());
  ChargeReglages(depuisTexte("[Acquisition]\nMode=" + passe + "\n"), p.valeurs);
  // The table's first mode, not the spectrum mode the Programme started in.
  EXPECT_EQ(p.donnees.ModeAcq, profilsModes()[0].mode);
}

TEST(Reglages, AnEmptyOrCorruptFileGivesTheDefaults) {
  const FiltreVertRestaure restaure;
  std::string bruit;
  // 300000 bytes of a fixed pattern, the same on every run.
  for (int i = 0; i < 300000; ++i) bruit += static_cast<char>((i * 131 + i / 7) & 0xFF);
  for (const std::string& octets :
       {std::string(), bruit, "[Filtre]\nVert=" + std::string(900000, '9') + "\n"}) {
    Programme p;
    TFichierIni f;
    f.lisOctets(octets);
    ChargeReglages(f, p.valeurs);
    // Each file gives all the defaults: 534 for the filter, COM number 1, avecBeer on, keyboard
    // mode, 40 intervals with a step of 3 (120 over 40), the ZVT2 model, key entry "c" and a step
    // of 0.1.
    EXPECT_EQ(lambdaFiltreVert, 534);
    EXPECT_EQ(p.NumCom, 1);
    EXPECT_TRUE(p.graphe.avecBeer);
    EXPECT_EQ(p.donnees.ModeAcq, TModeAcq::AcqClavier);
    EXPECT_EQ(p.graphe.NbreInter(), 40);
    EXPECT_DOUBLE_EQ(p.donnees.baseDeTemps().Deltat, 3);
    EXPECT_EQ(p.donnees.spectro().pylex(), Tpylex::oZVT2);
    EXPECT_EQ(p.donnees.entreeClavier().nom, "c");
    EXPECT_DOUBLE_EQ(p.deltaAbsMax, 0.1);
  }
}

TEST(Reglages, TheAbsorbanceStepIsReadWithinTheBoundsOfItsEdit) {
  const FiltreVertRestaure restaure;
  // The absorbance step is held to 0.01–0.2: -3 and 0 give 0.01, 7 gives 0.2, and "1e400", beyond
  // a double's range, gives the default 0.1.
  for (const auto& [texte, attendu] : {std::pair{"-3", 0.01},
                                       {"0", 0.01},
                                       {"0.05", 0.05},
                                       {"0.2", 0.2},
                                       {"7", 0.2},
                                       {"1e400", 0.1}}) {
    SCOPED_TRACE(texte);
    Programme p;
    TFichierIni f = depuisTexte(std::string("[Balayage]\r\ndeltaAbsMax=") + texte + "\r\n");
    ChargeReglages(f, p.valeurs);
    EXPECT_DOUBLE_EQ(p.deltaAbsMax, attendu);
    SauveReglages(f, p.valeurs);
    // Whatever was read, the saved step is never negative.
    EXPECT_EQ(f.texte().find("deltaAbsMax=-"), std::string::npos);
  }
}

TEST(Reglages, AFileWithAByteOrderMarkIsReadAndWrittenBackInItsEncoding) {
  Programme p;
  TFichierIni f;
  // A UTF-8 file starting with the byte order mark.
  f.lisOctets("\xEF\xBB\xBF[Balayage]\r\nDurée=600\r\n[Constante]\r\nUnité=µL\r\n");
  ChargeReglages(f, p.valeurs);
  EXPECT_DOUBLE_EQ(p.donnees.baseDeTemps().DureeBalayage(), 600);
  EXPECT_EQ(p.unite, "µL");
  SauveReglages(f, p.valeurs);
  const std::string octets = f.octets();
  // Saved back with its mark and UTF-8 text, starting with the section as it was read.
  EXPECT_EQ(octets.rfind("\xEF\xBB\xBF[Balayage]\r\nDurée=600\r\n", 0), 0u);
  EXPECT_NE(octets.find("Unité=µL\r\n"), std::string::npos);

  // A new file: Windows-1252 without a mark ("é" is E9).
  TFichierIni neuf;
  SauveReglages(neuf, p.valeurs);
  EXPECT_NE(neuf.octets().find("Dur\xE9"
                               "e=600\r\n"),
            std::string::npos);
  // A new file has no byte order mark at its start.
  EXPECT_NE(neuf.octets().substr(0, 3), "\xEF\xBB\xBF");
}
