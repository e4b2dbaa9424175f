// SPDX-License-Identifier: GPL-3.0-or-later
// Keyboard entries: typing, validating a free or an existing row, the range and
// number messages, the 32-point grid, "Défaire", and the keyboard-quantity dialog.

#include <gtest/gtest.h>

#include <utility>

#include "FauxAcquisition.h"
#include "acquisition/FiltresSaisie.h"
#include "modele/FormatNombre.h"
#include "modele/ValeurManquante.h"
#include "modele/ZVTUTIL.h"

namespace vilmaro {
namespace {

using C = TControleAcq;

// Fixture giving each test a fresh fake bench. The source reads the absorbance field at each
// reading through the lambda, so a test can change that field before the next tick.
class Clavier : public ::testing::Test {
protected:
  void SetUp() override {
    // Tests that type "0.05" need '.' as the separator. Tests about ',' switch it themselves after
    // SetUp.
    setSeparateurDecimal('.');
    banc.source.absorbance = [this] { return absorbance; };
  }
  void mode(TModeAcq m) {
    banc.mode(m);
    banc.tick(); // one live reading (or spectrum)
  }
  TentreeClavier& clavier() { return banc.donnees.entreeClavier(); }
  faux::Banc banc;
  double absorbance = 0.123456;
};

// Grid cells are addressed as (column, row). Rows 0 and 1 hold the symbol and the unit, and point
// n sits on row n + 2. Column 1 shows the live absorbance, rounded here from 0.123456 to
// "0.12346".
TEST_F(Clavier, SaisieValideeStockeLePoint) {
  mode(TModeAcq::AcqClavier);
  EXPECT_EQ(banc.vue.colonnesClavier, 2);
  EXPECT_EQ(banc.vue.cellule(0, 0), "c");
  EXPECT_EQ(banc.vue.cellule(0, 1), "mol/L");
  EXPECT_EQ(banc.vue.texte(C::ClavierGB), "Clavier (c)");
  EXPECT_EQ(banc.vue.celluleCourante, std::make_pair(0, 2));

  banc.saisit("0.05");
  ASSERT_EQ(banc.donnees.Nbre, 1);
  EXPECT_EQ(clavier().vecteurAff[0], 0.05);
  EXPECT_EQ(banc.donnees.spectro().vecteurAff[0], 0.123456);
  EXPECT_EQ(banc.vue.cellule(1, 2), "0.12346");
  // After one point the editor moves to the next free row, 2 + 1 = 3.
  EXPECT_EQ(banc.acq.RowEdit, 3);
  EXPECT_EQ(banc.vue.celluleCourante, std::make_pair(0, 3));
  EXPECT_TRUE(banc.dialogues.erreurs.empty());
  // The editor opening on that row shows the stored values.
  EXPECT_EQ(banc.acq.ClavierGridGetEditText(0, 2), "0.05");
  EXPECT_EQ(banc.acq.ClavierGridGetEditText(1, 2), "0.12346");
  EXPECT_EQ(banc.acq.ClavierGridGetEditText(0, 3), "");
}

// Range messages follow the current separator. A value below the minimum (-0,01) gets the same
// message as one above the maximum (0,2). Each rejected entry leaves the point count at 0 and the
// editor on row 2.
TEST_F(Clavier, SaisiesRefusees) {
  mode(TModeAcq::AcqClavier);
  setSeparateurDecimal(',');
  struct Cas {
    const char* texte;
    const char* message;
  };
  const Cas cas[] = {
      {"0,2", "0< c <0,1"},
      {"-0,01", "0< c <0,1"},
      {"", "Nombre mal écrit"},
      {"1,2,3", "Nombre mal écrit"},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.texte);
    banc.dialogues.erreurs.clear();
    banc.saisit(k.texte);
    ASSERT_EQ(banc.dialogues.erreurs.size(), 1u);
    EXPECT_EQ(banc.dialogues.erreurs[0], k.message);
    EXPECT_EQ(banc.donnees.Nbre, 0);
    EXPECT_EQ(banc.acq.RowEdit, 2);
  }
  EXPECT_EQ(clavier().ValeurCourante, ValeurManquante);
  // Leaving the grid (Tab, a click elsewhere): an empty free row is no entry, a typed
  // one is validated.
  for (const auto& [texte, erreurs] : {std::pair{"", 0u}, {"  ", 0u}, {"abc", 1u}, {"0,5", 1u}}) {
    SCOPED_TRACE(texte);
    banc.dialogues.erreurs.clear();
    banc.vue.tape(banc.acq.RowEdit, texte);
    banc.acq.ClavierGridExit(texte);
    EXPECT_EQ(banc.dialogues.erreurs.size(), erreurs);
    EXPECT_EQ(banc.donnees.Nbre, 0);
  }
}

TEST_F(Clavier, FrappeDansLaGrille) {
  // "1,5E-2" typed where the separator is ".": the comma becomes the separator.
  std::string texte;
  // FiltreClavierGrid returns 0 for a refused key. The comma is turned into the current separator,
  // and stray letters are dropped while E is kept.
  for (char32_t c : std::u32string(U"1,5E-2xyz")) {
    const char32_t r = FiltreClavierGrid(c, 0, 2);
    if (r != 0) texte += static_cast<char>(r);
  }
  EXPECT_EQ(texte, "1.5E-2");
  mode(TModeAcq::AcqClavier);
  banc.saisit(texte);
  ASSERT_EQ(banc.donnees.Nbre, 1);
  EXPECT_DOUBLE_EQ(clavier().vecteurAff[0], 0.015);

  // Digits, signs, e/E and these key codes pass through unchanged in column 0 on a data row.
  for (char32_t c : {U'0', U'+', U'-', U'e', U'E', char32_t{8}, char32_t{12}, char32_t{35},
                     char32_t{36}, char32_t{37}, char32_t{39}})
    EXPECT_EQ(FiltreClavierGrid(c, 0, 5), c) << static_cast<int>(c);
  for (char32_t c : {U'a', U'x', U'k', U' ', U'/'}) EXPECT_EQ(FiltreClavierGrid(c, 0, 5), 0u);
  // Neither the absorbance column nor a header row accepts typing.
  EXPECT_EQ(FiltreClavierGrid(U'5', 1, 5), 0u);
  EXPECT_EQ(FiltreClavierGrid(U'5', 0, 0), 0u);
}

// With three points on rows 2 to 4, correcting row 2 replaces point 0 without adding one. The grid
// is redrawn, and the editor goes back to the free row, 2 + 3 = 5.
TEST_F(Clavier, CorrectionDUneLigneExistante) {
  mode(TModeAcq::AcqClavier);
  banc.saisit("0.01");
  banc.saisit("0.02");
  banc.saisit("0.03");
  // Column 1 cannot be selected for editing.
  EXPECT_FALSE(banc.acq.ClavierGridSelectCell(1, 2));
  ASSERT_TRUE(banc.acq.ClavierGridSelectCell(0, 2));
  banc.vue.tape(2, "0.015");
  const int redessins = banc.vue.redessins;
  banc.acq.ValideSaisie(banc.vue.cellule(0, banc.acq.RowEdit), true);
  EXPECT_EQ(banc.donnees.Nbre, 3);
  EXPECT_EQ(clavier().vecteurAff[0], 0.015);
  EXPECT_GT(banc.vue.redessins, redessins);
  EXPECT_EQ(banc.acq.RowEdit, 5);
}

// Points 0 to 31 fill rows 2 to 33. No row 34 is opened, so RowEdit stays on 33.
TEST_F(Clavier, TrenteDeuxPointsAuPlus) {
  mode(TModeAcq::AcqClavier);
  for (int i = 0; i < 32; ++i) banc.saisit(FloatToStrWin(0.001 * (i + 1)));
  ASSERT_EQ(banc.donnees.Nbre, 32);
  // The editor is on the last row, which holds point 31: a value there changes it.
  EXPECT_EQ(banc.acq.RowEdit, 33);
  banc.saisit("0.09");
  EXPECT_EQ(banc.donnees.Nbre, 32);
  EXPECT_EQ(clavier().vecteurAff[31], 0.09);
  // A 33rd point stored directly goes into the 33rd slot and is not counted.
  clavier().ValeurCourante = 0.07;
  EXPECT_TRUE(banc.acq.AjoutePoint());
  EXPECT_EQ(banc.donnees.Nbre, 32);
  EXPECT_EQ(clavier().vecteurAff[32], 0.07);
  EXPECT_EQ(clavier().vecteurAff[31], 0.09);
}

// With the live reading missing, the point is refused, the reason is shown in panel 1 and the
// absorbance cell stays empty.
TEST_F(Clavier, PointRefuseSansMesure) {
  mode(TModeAcq::AcqClavier);
  banc.donnees.spectro().ValeurCourante = ValeurManquante;
  banc.saisit("0.05");
  EXPECT_EQ(banc.donnees.Nbre, 0);
  // The fake's rows hold no light: the reading is missing for too little of it.
  EXPECT_EQ(banc.vue.panneaux[1], "Trop peu de lumière : vérifier la cuve");
  EXPECT_EQ(banc.vue.cellule(1, 2), "");
  // A tick supplies a fresh reading, so the same entry is then accepted and the panel clears.
  banc.tick();
  banc.saisit("0.05");
  EXPECT_EQ(banc.donnees.Nbre, 1);
  EXPECT_EQ(banc.vue.panneaux[1], "");
}

// Undo drops the last point and refits the line. For the four kept points the concentrations sum
// to 0.01 + 0.02 + 0.03 + 0.04 = 0.1, so Pente is ΣA / 0.1. The freed row 6 is blanked and becomes
// the editor row.
TEST_F(Clavier, Defaire) {
  mode(TModeAcq::AcqClavier);
  for (const char* v : {"0.01", "0.02", "0.03", "0.04", "0.05"}) banc.saisit(v);
  const double pente = banc.acq.Beer.Pente;
  banc.acq.UndoBtnClick();
  EXPECT_EQ(banc.donnees.Nbre, 4);
  // The line of the 4 points kept: their summed absorbances over 0.1.
  double SA = 0;
  for (std::size_t j = 0; j < 4; ++j) SA += banc.donnees.spectro().vecteurAff[j];
  EXPECT_NE(banc.acq.Beer.Pente, pente);
  EXPECT_NEAR(banc.acq.Beer.Pente, SA / 0.1, 1e-12);
  EXPECT_EQ(banc.acq.RowEdit, 6);
  EXPECT_EQ(banc.vue.cellule(0, 6), "");
  EXPECT_EQ(banc.vue.cellule(1, 6), "");
  EXPECT_EQ(banc.vue.celluleCourante, std::make_pair(0, 6));
  // Five undos on four points: the extra one leaves the count at 0, and the Undo button is hidden
  // once nothing is stored.
  for (int i = 0; i < 5; ++i) banc.acq.UndoBtnClick();
  EXPECT_EQ(banc.donnees.Nbre, 0);
  EXPECT_FALSE(banc.vue.estVisible(C::UndoBtn));
}

// In spectrum mode the grid has a single column. Each typed value stores the whole current
// spectrum alongside it.
TEST_F(Clavier, SpectreParValeurTapee) {
  mode(TModeAcq::AcqClavierSpectre);
  EXPECT_EQ(banc.vue.colonnesClavier, 1);
  banc.saisit("0.05");
  ASSERT_EQ(banc.donnees.Nbre, 1);
  EXPECT_EQ(clavier().vecteurAff[0], 0.05);
  const auto& serie = banc.donnees.spectres();
  EXPECT_EQ(serie.valeurs(0)[10], banc.donnees.spectro().vecteurAff[10]);
  EXPECT_EQ(serie.valeurs(0)[500], 0);
  // A tick before each entry gives every point its own reading. The 32-point limit and last-row
  // overwrite hold here too.
  for (int i = 1; i < 32; ++i) {
    banc.tick();
    banc.saisit(FloatToStrWin(0.001 * i));
  }
  ASSERT_EQ(banc.donnees.Nbre, 32);
  EXPECT_EQ(banc.acq.RowEdit, 33);
  banc.saisit("0.099");
  EXPECT_EQ(banc.donnees.Nbre, 32);
  EXPECT_EQ(clavier().vecteurAff[31], 0.099);
}

// Mini and maxi are shown with the ',' separator. Opening the dialog without OK leaves modifie
// false.
TEST_F(Clavier, DialogueDeLaGrandeur) {
  setSeparateurDecimal(',');
  TClavierDlg dlg(clavier());
  clavier().setMaxi(0.125);
  const TChampsClavier champs = dlg.FormActivate();
  EXPECT_EQ(champs.symbole, "c");
  EXPECT_EQ(champs.unite, "mol/L");
  EXPECT_EQ(champs.signif, "concentration");
  EXPECT_EQ(champs.mini, "0");
  EXPECT_EQ(champs.maxi, "0,125");
  EXPECT_FALSE(dlg.modifie());

  // The name is cut to 8 characters. An empty minimum gives 0, and the unreadable maximum "abc"
  // gives 0.1.
  dlg.OKBtnClick({"pHmètre123", "mmol/L", "acidité", "", "abc"});
  EXPECT_EQ(clavier().nom, "pHmètre1"); // 8 characters
  EXPECT_EQ(clavier().nomUnite(), "mmol/L");
  EXPECT_EQ(clavier().signif, "acidité");
  EXPECT_EQ(clavier().Mini(), 0);
  EXPECT_EQ(clavier().Maxi(), 0.1);
  EXPECT_TRUE(dlg.modifie());
  // A minimum above the maximum is accepted.
  dlg.FormActivate();
  dlg.OKBtnClick({"pHmètre1", "mmol/L", "acidité", "5", "1"});
  EXPECT_EQ(clavier().Mini(), 5);
  EXPECT_EQ(clavier().Maxi(), 1);
  // OK with fields equal to the stored ones reports no modification.
  dlg.FormActivate();
  dlg.OKBtnClick({"pHmètre1", "mmol/L", "acidité", "5", "1"});
  EXPECT_FALSE(dlg.modifie());
  // DebutUtf8 counts characters, not bytes. "µ" takes two bytes, so "µµ" is four.
  EXPECT_EQ(DebutUtf8("µµµ", 2), "µµ");
}

// The dialog opened by a click on the keyboard box, with three points stored.
TEST_F(Clavier, DialogueGardeOuEffaceLesPoints) {
  // Each case builds its own bench with three points, so the cases share no state. Only a changed
  // unit clears the points. No question is asked, the timer stays running, and the editor lands on
  // row 2 + remaining points.
  struct Cas {
    const char* nom;
    bool ok;
    const char* unite;
    int nbreApres;
  };
  const Cas cas[] = {
      {"abandon", false, "mol/L", 3},
      {"OK sans changement", true, "mol/L", 3},
      {"OK avec une autre unité", true, "g/L", 0},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    faux::Banc b;
    b.mode(TModeAcq::AcqClavier);
    b.tick();
    for (const char* v : {"0.01", "0.02", "0.03"}) b.saisit(v);
    // The callback stands in for the dialog and returns whether OK was pressed.
    b.vue.clavier = [&](TClavierDlg& d) {
      TChampsClavier champs = d.FormActivate();
      champs.unite = k.unite;
      if (k.ok) d.OKBtnClick(champs);
      return k.ok;
    };
    b.acq.ClavierGBClick();
    EXPECT_EQ(b.donnees.Nbre, k.nbreApres);
    EXPECT_EQ(b.vue.cellule(0, 1), k.unite);
    EXPECT_TRUE(b.dialogues.questions.empty());
    EXPECT_TRUE(b.minuterie.active);
    EXPECT_EQ(b.acq.RowEdit, 2 + k.nbreApres);
  }
  // A selection request in the header opens the same dialog.
  int ouvertures = 0;
  banc.mode(TModeAcq::AcqClavier);
  // The comma operator counts the opening, then returns false as if the dialog were cancelled.
  banc.vue.clavier = [&](TClavierDlg&) { return ++ouvertures, false; };
  // Selecting a header cell is refused but opens the quantity dialog.
  EXPECT_FALSE(banc.acq.ClavierGridSelectCell(0, 0));
  EXPECT_EQ(ouvertures, 1);
}

} // namespace
} // namespace vilmaro
